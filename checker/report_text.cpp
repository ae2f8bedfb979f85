// A verdict as the command line says it.
#include <cstdio>

#include "../platform/say.h"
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

std::string Text(Point p) {
    char s[40];
    snprintf(s, sizeof s, "%.9g,%.9g", p.x, p.y);
    return s;
}

// What the student's program did, for a verdict with a failure.
std::string Failure(const Algorithm &a, const Verdict::Failure &f) {
    if (f.reason == "nothing") return "wrote nothing";
    if (f.reason == "twice") return "wrote two " + f.line + " lines";
    if (f.reason == "unreadable")
        return "wrote a " + f.line + " line that does not read: " + Quote(f.corner) + " is not a corner X,Y";
    if (f.reason == "missing") {
        std::vector<std::string> names(a.pictures + 1, a.pictures + a.npictures);
        return "wrote no line for the side " + Joined(f.lines, ", ") + " (lines " + Joined(names, ":, ") + ":)";
    }
    return f.said;
}

std::string What(const Verdict &v) { return "the " + v.line + " side differs"; }

std::string Named(const Algorithm &a, const Verdict &v) {
    for (int i = 0; i < a.nmistakes; ++i)
        if (v.mistake == a.mistakes[i].name) return a.mistakes[i].short_name;
    return v.mistake;
}

// The head of a report: the case, its window and polygon.
std::string Head(const Verdict &v, const std::string &what) {
    char window[32];
    snprintf(window, sizeof window, "%d,%d,%d,%d", v.window.left, v.window.top, v.window.right, v.window.bottom);
    std::string polygon;
    for (Point p : v.polygon) polygon += " " + Text(p);
    return v.name + ": " + what + ".\n  window: " + window + "\n  polygon:" + polygon + "\n";
}

std::string Or(const std::string &corner) { return corner.empty() ? "no corner" : corner; }

}  // namespace

std::string verdict_line(const Algorithm &a, const Verdict &v) {
    if (v.agrees) return v.name + ": agrees";
    if (!v.failure.reason.empty()) return v.name + ": your program " + Failure(a, v.failure);
    return v.name + ": " + What(v) + ": yours " + Or(v.first_yours) + ", the reference's " + Or(v.first_reference) +
           (v.mistake.empty() ? "" : " (" + Named(a, v) + ")");
}

std::string verdict_report(const Algorithm &a, const Verdict &v) {
    if (v.agrees) return "";
    if (!v.failure.reason.empty())
        return Head(v, "your program " + Failure(a, v.failure)) +
               (v.wrote.empty() ? "" : "  it wrote: " + Quote(v.wrote, v.wrote_more) + "\n");
    std::string report = Head(v, What(v)) + "  yours:     " + v.line + ":" + Shown(v.yours_text) +
                         "\n  reference: " + v.line + ":" + Joined(v.reference, "", " ") +
                         "\n  the first corner that differs: yours " + Or(v.first_yours) + ", the reference's " +
                         Or(v.first_reference) + "\n  the reference's edges around it:\n" +
                         Joined(v.reference_edges, "\n", "    ") + (v.reference_edges.empty() ? "" : "\n");
    if (!v.mistake.empty()) report += "  " + a.said(v) + "\n";
    return report;
}

}  // namespace clipdemo
