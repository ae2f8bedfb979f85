// A verdict as the command line says it.
#include <cstdio>

#include "../platform/system/say.h"
#include "report.h"

namespace clipdemo {

namespace {

// Outside text, escaped and cut short.
std::string Shown(const std::string &text, bool more = false) {
    const size_t most = 240;
    return escaped(text.size() > most ? text.substr(0, most) : text) + (more || text.size() > most ? "..." : "");
}

std::string Quote(const std::string &text, bool more = false) { return "\"" + Shown(text, more) + "\""; }

std::string Joined(const std::vector<std::string> &parts, const std::string &between, const std::string &before = "") {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? between : "") + before + parts[i];
    return s;
}

// What the student's program did, for a verdict with a failure.
std::string Failure(const Algorithm &a, const Verdict::Failure &f) { return f.reason == "run" ? f.said : a.failed(f); }

std::string Named(const Algorithm &a, const Verdict &v) {
    for (int i = 0; i < a.nmistakes; ++i)
        if (v.mistake == a.mistakes[i].name) return a.mistakes[i].short_name;
    return v.mistake;
}

// The head of a report: the case, and the question its program read.
std::string Head(const Algorithm &a, const Verdict &v, const std::string &what) {
    std::string question = a.question({v.name, v.input}), head = v.name + ": " + what + ".\n";
    for (size_t at = 0; at < question.size();) {
        size_t end = question.find('\n', at);
        head += "  " + question.substr(at, end - at + 1);
        at = end + 1;
    }
    return head;
}

std::string Or(const Algorithm &a, const std::string &corner) { return corner.empty() ? std::string("no ") + a.corner : corner; }

}  // namespace

std::string verdict_line(const Algorithm &a, const Verdict &v) {
    if (v.agrees) return v.name + ": agrees";
    if (!v.failure.reason.empty()) return v.name + ": your program " + Failure(a, v.failure);
    return v.name + ": " + a.differs(v) + ": yours " + Or(a, v.first_yours) + ", the reference's " + Or(a, v.first_reference) +
           (v.mistake.empty() ? "" : " (" + Named(a, v) + ")");
}

std::string verdict_report(const Algorithm &a, const Verdict &v) {
    if (v.agrees) return "";
    if (!v.failure.reason.empty())
        return Head(a, v, "your program " + Failure(a, v.failure)) +
               (v.wrote.empty() ? "" : "  it wrote: " + Quote(v.wrote, v.wrote_more) + "\n");
    std::string report = Head(a, v, a.differs(v)) + "  yours:     " + v.line + ":" + Shown(v.yours_text) +
                         "\n  reference: " + v.line + ":" + Joined(v.reference, "", " ") +
                         "\n  the first " + a.corner + " that differs: yours " + Or(a, v.first_yours) + ", the reference's " +
                         Or(a, v.first_reference) + "\n  the reference's " + a.around + ":\n" +
                         Joined(v.reference_edges, "\n", "    ") + (v.reference_edges.empty() ? "" : "\n");
    if (!v.mistake.empty()) report += "  " + a.said(v) + "\n";
    return report;
}

}  // namespace clipdemo
