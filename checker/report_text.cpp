// A verdict as the command line says it.
#include <cstdio>

#include "../platform/system/say.h"
#include "report.h"

namespace clipdemo {

namespace {

// Outside text, escaped and cut short.
std::string Shown(const std::string &text, bool more = false) {
    // The cut comes before the escaping, so the limit counts the bytes as written and the result
    // may be longer. The parameter more is for text the caller has already cut: run_check keeps
    // 240 bytes of what a program wrote, which alone would look complete here.
    const size_t most = 240;
    return escaped(text.size() > most ? text.substr(0, most) : text) + (more || text.size() > most ? "..." : "");
}

std::string Quote(const std::string &text, bool more = false) { return "\"" + Shown(text, more) + "\""; }

// The string before goes ahead of each part, the first too, but between only from the second on:
// "a" and "b" with "\n" and four spaces give two indented lines and no newline at the end. No
// parts give "".
std::string Joined(const std::vector<std::string> &parts, const std::string &between, const std::string &before = "") {
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i) s += (i ? between : "") + before + parts[i];
    return s;
}

// What the student's program did, for a verdict with a failure.
std::string Failure(const Algorithm &a, const Verdict::Failure &f) { return f.reason == "run" ? f.said : a.failed(f); }

// The algorithm's short name for the mistake, or the mistake's own name when its table has none.
std::string Named(const Algorithm &a, const Verdict &v) {
    for (int i = 0; i < a.nmistakes; ++i)
        if (v.mistake == a.mistakes[i].name) return a.mistakes[i].short_name;
    return v.mistake;
}

// The head of a report: the case, and the question its program read.
std::string Head(const Algorithm &a, const Verdict &v, const std::string &what) {
    std::string question = a.question({v.name, v.input}), head = v.name + ": " + what + ".\n";
    // Indents the question line by line. Each line, the last too, must end in a newline: end + 1
    // is then the next line's start, and after the last one the question's size, which ends the
    // loop. "4\n1 2\n" moves at from 0 to 2 to 6.
    for (size_t at = 0; at < question.size();) {
        size_t end = question.find('\n', at);
        head += "  " + question.substr(at, end - at + 1);
        at = end + 1;
    }
    return head;
}

// A verdict naming the check's mistake, for its words.
Verdict Mistaken(const Naming &naming) {
    // An otherwise empty verdict, because Named and the algorithm's said take a Verdict and not a
    // fit.
    Verdict v;
    name_fit(v, naming.mistake);
    return v;
}

// All three parts count: the same mistake with another order or side is another fit.
bool Same(const Verdict &a, const Verdict &b) {
    return a.mistake == b.mistake && a.order == b.order && a.mistake_side == b.mistake_side;
}

// The command's first word: the program the shell looked for.
std::string FirstWord(const std::string &command) {
    size_t start = command.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    // "  ./clip -x" starts at 2 and ends at 8, which gives "./clip". With no blank after the word
    // the count is larger than what is left, and substr stops at the end of the string.
    return command.substr(start, command.find_first_of(" \t", start) - start);
}

// Why the check stopped, and what to do.
std::string Stopped(const CheckRun &run) {
    std::string word = Quote(FirstWord(run.command));
    if (run.stopped == "late")
        return "three cases in a row gave no answer within " + std::to_string(run.timeout_ms / 1000) +
               " s. Does your program read its standard input to the end, write its lines and end?";
    if (run.stopped == "not-executable")
        return "the shell cannot execute " + word + " (status 126): make it executable (chmod +x), or give it "
               "to its interpreter (python3 FILE, say).";
    // What remains is "not-found". A slash in the word makes the shell take it as a path and not
    // search PATH, so the advice differs.
    if (FirstWord(run.command).find('/') != std::string::npos)
        return "the shell cannot run " + word + " (status 127): is the path right, and is the interpreter that "
               "its first line names (#!/usr/bin/env python3, say) installed?";
    return "the shell found no command " + word + " (status 127): a program of this directory is run by its path "
           "(./clip, not clip), and an interpreter (python3, say) must be installed.";
}

// Stands in for an empty corner, where one of the two answers has none to set against the other's.
std::string Or(const Algorithm &a, const std::string &corner) { return corner.empty() ? std::string("no ") + a.corner : corner; }

}  // namespace

std::string verdict_line(const Algorithm &a, const Verdict &v) {
    if (v.agrees) return v.name + ": agrees";
    // A failed run or a refused answer has no corners to compare, so this comes before the
    // comparison below.
    if (!v.failure.reason.empty()) return v.name + ": your program " + Failure(a, v.failure);
    return v.name + ": " + a.differs(v) + ": yours " + Or(a, v.first_yours) + ", the reference's " + Or(a, v.first_reference) +
           (v.mistake.empty() ? "" : " (" + Named(a, v) + ")");
}

std::string verdict_report(const Algorithm &a, const Verdict &v) {
    if (v.agrees) return "";
    if (!v.failure.reason.empty())
        return Head(a, v, "your program " + Failure(a, v.failure)) +
               (v.wrote.empty() ? "" : "  it wrote: " + Quote(v.wrote, v.wrote_more) + "\n");
    // The reference's parts get their leading space from Joined, while yours_text follows its
    // colon directly. The edges are joined by newlines without a last one, which is added only
    // when there are edges.
    std::string report = Head(a, v, a.differs(v)) + "  yours:     " + v.line + ":" + Shown(v.yours_text) +
                         "\n  reference: " + v.line + ":" + Joined(v.reference, "", " ") +
                         "\n  the first " + a.corner + " that differs: yours " + Or(a, v.first_yours) + ", the reference's " +
                         Or(a, v.first_reference) + "\n  the reference's " + a.around + ":\n" +
                         Joined(v.reference_edges, "\n", "    ") + (v.reference_edges.empty() ? "" : "\n");
    if (!v.mistake.empty()) report += "  " + a.said(v) + "\n";
    return report;
}

// The total counts the cases not run too, so a check stopped early cannot read as full agreement:
// 3 agreeing of 12, with 5 judged, gives "3 of 12 cases agree, 7 not run".
std::string hand_in_line(const Algorithm &a, const CheckRun &run, const std::vector<Verdict> &verdicts,
                         const Naming &naming) {
    int agree = 0;
    for (const Verdict &v : verdicts) agree += v.agrees;
    std::string line = std::string(a.name) + ", " + (run.rule == RuleExact ? "exact" : "textbook") + " rule: " +
                       std::to_string(agree) + " of " + std::to_string(run.total) + " cases agree";
    if (verdicts.size() < run.total) line += ", " + std::to_string(run.total - verdicts.size()) + " not run";
    // differ leaves out cases whose run or answer failed, so it can be smaller than the number
    // that do not agree.
    if (!naming.mistake.mistake.empty())
        line += "; " + Named(a, Mistaken(naming)) + " (" + naming.mistake.mistake + ") in " +
                std::to_string(naming.explains) + " of the " + std::to_string(naming.differ) + " that differ";
    return line + "\n";
}

std::string check_text(const Algorithm &a, const CheckRun &run, const std::vector<Verdict> &verdicts,
                       const Naming &naming) {
    const int further = 10;  // failing cases listed after the first
    std::string text;
    int failing = 0;
    for (const Verdict &v : verdicts) {
        if (v.agrees) continue;
        // The count is tested before it is raised, so this branch takes the first failing case
        // alone, and failing is 2 at the second, which brings the heading.
        if (!failing++) {
            // The mistake of the whole check is said once, below.
            Verdict first = v;
            // Cleared on a copy, as the verdicts are the caller's. A first case named by another
            // mistake than the check's keeps its own sentence.
            if (Same(Mistaken(naming), first)) first.mistake.clear();
            text += verdict_report(a, first);
        } else if (failing <= 1 + further) {
            text += std::string(failing == 2 ? "further failing cases:\n" : "") + "  " + verdict_line(a, v) + "\n";
        }
    }
    // With 14 failing cases, one is shown in full, ten get a line each and this says 3 more.
    if (failing > 1 + further) text += "  and " + std::to_string(failing - 1 - further) + " more\n";
    if (!naming.mistake.mistake.empty()) {
        Verdict named = Mistaken(naming);
        text += "the mistake, in " + std::to_string(naming.explains) + " of the " + std::to_string(naming.differ) +
                " cases that differ: " + Named(a, named) + "\n  " + a.said(named) + "\n";
    }
    if (!run.stopped.empty())
        text += "the check stopped: " + Stopped(run) + " " + std::to_string(run.total - verdicts.size()) +
                " cases not run.\n";
    // After a quit the counts cover only part of the check, so there is no line to hand in.
    return run.quit ? text : text + hand_in_line(a, run, verdicts, naming);
}

}  // namespace clipdemo
