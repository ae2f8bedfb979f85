// The results' CSV.
#include "results.h"

#include <cstring>

namespace clipdemo {

// Writes the rows as CSV text, the text fields through csv_field and the step cut out of the
// address by step_of. csv_field puts the ' before a formula first and looks for characters to
// quote after, so =1,2 becomes "'=1,2" with its double quotes.
std::string csv_field(const std::string &given) {
    // A spreadsheet takes a field that begins so for a formula.
    std::string text = !given.empty() && strchr("=+-@\t\r", given[0]) ? "'" + given : given;
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? "\"\"" : std::string(1, c);
    return quoted + "\"";
}

std::string step_of(const std::string &address) {
    size_t at = 0;
    while ((at = address.find("step=", at)) != std::string::npos) {
        // Only a whole field name counts: in ?laststep=9&step=4 the first match follows a t and is
        // passed over, the second gives 4.
        if (at > 0 && (address[at - 1] == '?' || address[at - 1] == '&')) {
            size_t from = at + 5;
            // Without a later & the count is huge, and substr stops at the end of the address.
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
               (r.revealed ? r.answer == r.right ? "1" : "0" : "") + "," + csv_field(r.student) + "," +
               csv_field(r.time) + "\r\n";
    return csv;
}

}  // namespace clipdemo
