// The results' CSV.
#include "results.h"

namespace clipdemo {

std::string csv_field(const std::string &text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + "\"";
}

std::string step_of(const std::string &address) {
    size_t at = 0;
    while ((at = address.find("step=", at)) != std::string::npos) {
        if (at > 0 && (address[at - 1] == '?' || address[at - 1] == '&')) {
            size_t from = at + 5;
            return address.substr(from, address.find('&', from) - from);
        }
        at += 5;
    }
    return "";
}

std::string results_csv(const std::vector<ResultRow> &rows) {
    std::string csv = "round,question,address,step,answer,right,student,time\r\n";
    for (const ResultRow &r : rows)
        csv += std::to_string(r.round) + "," + csv_field(r.question) + "," + csv_field(r.address) + "," +
               csv_field(step_of(r.address)) + "," + std::to_string(r.answer) + "," +
               (r.revealed ? r.answer == r.right ? "1" : "0" : "") + "," + r.student + "," + r.time + "\r\n";
    return csv;
}

}  // namespace clipdemo
