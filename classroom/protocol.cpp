// The classroom's messages: a client's read and checked, the server's written.
#include "protocol.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstring>

namespace clipdemo {

namespace {

using json = nlohmann::json;
using ordered = nlohmann::ordered_json;

// Turns a client's JSON text into one checked ClientMessage, and the server's news into JSON text.
// read_message looks at the size first, then parses, matches the type against this list and leaves
// the fields to message_of, which gives no message at all when a field it needs is bad. Nothing
// here knows the room: whether a key is right or a choice exists is for the caller to check. The
// writers build an ordered object and share text_of, so fields come out in the order they are put
// in.
const char *const client_types[] = {"hello", "follow", "ask", "again", "reveal", "answer", "results"};

// The string field name of m, when it is one of 1 to most bytes.
std::optional<std::string> text_field(const json &m, const char *name, size_t most) {
    auto at = m.find(name);
    if (at == m.end() || !at->is_string()) return std::nullopt;
    const std::string &s = at->get_ref<const std::string &>();
    // The length counts bytes, not characters, so a label of 200 bytes holds fewer than 200
    // letters once some take more than one byte in UTF-8. An empty string is refused like a
    // missing field.
    if (s.empty() || s.size() > most) return std::nullopt;
    return s;
}

// The whole number field name of m, when it lies from least to most.
std::optional<int> number_field(const json &m, const char *name, int least, int most) {
    auto at = m.find(name);
    // A number written 3.0 is a float to the parser and fails here.
    if (at == m.end() || !at->is_number_integer()) return std::nullopt;
    if (at->is_number_unsigned()) {
        uint64_t v = at->get<uint64_t>();
        // The upper bound is tested unsigned and first: 18446744073709551615 cast to int64_t would
        // be -1, but it is already above most by then.
        if (v > (uint64_t)most || (int64_t)v < least) return std::nullopt;
        return (int)v;
    }
    int64_t v = at->get<int64_t>();
    if (v < least || v > most) return std::nullopt;
    return (int)v;
}

bool is_student_id(const std::string &s) {
    return s.size() <= MOST_STUDENT_BYTES &&
           s.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") == std::string::npos;
}

// A label a teacher's page shows: no control characters (JSON has made
// sure it is UTF-8).
bool is_label(const std::string &s) {
    // Read as unsigned, so that the bytes of a multi-byte character, 0x80 and up, do not turn
    // negative and pass for control characters.
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

// The message m of type, or none.
std::optional<ClientMessage> message_of(const json &m, const std::string &type) {
    auto key = [&] { return text_field(m, "key", MOST_KEY_BYTES); };
    if (type == "hello") {
        auto role = text_field(m, "role", 16);
        if (role == "teacher") {
            auto k = key();
            if (!k) return std::nullopt;
            return Hello{true, *k, ""};
        }
        if (role != "student") return std::nullopt;
        Hello h;
        // Without the field the hello stands and the id stays empty; with a bad one the whole
        // hello is refused, not given a new id.
        if (m.contains("student")) {
            auto id = text_field(m, "student", MOST_STUDENT_BYTES);
            if (!id || !is_student_id(*id)) return std::nullopt;
            h.student = *id;
        }
        return h;
    }
    if (type == "follow") {
        auto k = key();
        auto at = m.find("address");
        // Not read with text_field, which refuses an empty string: an empty address is a valid one
        // to follow.
        if (!k || at == m.end() || !at->is_string() || !is_follow_address(at->get_ref<const std::string &>()))
            return std::nullopt;
        return Follow{*k, at->get<std::string>()};
    }
    if (type == "ask") {
        auto k = key();
        auto question = text_field(m, "question", MOST_QUESTION_BYTES);
        auto kind = text_field(m, "kind", 16);
        if (!k || !question || !is_label(*question) || !kind) return std::nullopt;
        // A number question has 0 choices, whatever choices field came with it.
        if (kind == "number") return Ask{*k, *question, Kind::Number, 0};
        auto choices = number_field(m, "choices", LEAST_CHOICES, MOST_CHOICES);
        if (kind != "choice" || !choices) return std::nullopt;
        return Ask{*k, *question, Kind::Choice, *choices};
    }
    if (type == "again" || type == "results") {
        auto k = key();
        if (!k) return std::nullopt;
        if (type == "again") return Again{*k};
        return Results{*k};
    }
    if (type == "reveal") {
        auto k = key();
        auto right = number_field(m, "right", 0, MOST_NUMBER);
        if (!k || !right) return std::nullopt;
        return Reveal{*k, *right};
    }
    // An answer's question is only compared with the one asked, never kept.
    if (type != "answer") return std::nullopt;
    auto question = text_field(m, "question", MOST_QUESTION_BYTES);
    auto round = number_field(m, "round", 1, MOST_ROUNDS);
    auto answer = number_field(m, "answer", 0, MOST_NUMBER);
    if (!question || !round || !answer) return std::nullopt;
    return Answer{*question, *round, *answer};
}

// Compact, on one line. A string that is not valid UTF-8 gets replacement characters where dump
// would otherwise throw.
std::string text_of(const ordered &m) { return m.dump(-1, ' ', false, json::error_handler_t::replace); }

const char *kind_name(Kind kind) { return kind == Kind::Choice ? "choice" : "number"; }

}  // namespace

const char *refusal_name(Refusal why) {
    switch (why) {
    case Refusal::NotTeacher: return "not-teacher";
    case Refusal::TooLong: return "too-long";
    case Refusal::NoQuestion: return "no-question";
    case Refusal::RoomFull: return "room-full";
    case Refusal::BadMessage: break;
    }
    return "bad-message";
}

bool is_follow_address(std::string_view s) {
    if (s.empty()) return true;
    if (s.size() > MOST_ADDRESS_BYTES || s[0] != '?') return false;
    // strchr also finds the terminating zero of this list, hence the separate test for a zero byte
    // in the address.
    static const char query[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~!$&'()*+,;=:@/?";
    for (size_t i = 1; i < s.size(); ++i) {
        if (s[i] == '%') {
            // In "?a=%4" the escape starts at 3 and 3 + 2 reaches the size 5, so it is cut short
            // and refused.
            if (i + 2 >= s.size() || !isxdigit((unsigned char)s[i + 1]) || !isxdigit((unsigned char)s[i + 2]))
                return false;
            i += 2;
        } else if (!s[i] || !strchr(query, s[i])) {
            return false;
        }
    }
    return true;
}

Reading read_message(std::string_view text) {
    Reading r;
    if (text.size() > MOST_MESSAGE_BYTES) {
        r.refusal = Refusal::TooLong;
        return r;
    }
    // With exceptions off, text that is not JSON gives a discarded value; the refusal stays at its
    // default, BadMessage.
    json m = json::parse(text.begin(), text.end(), nullptr, false);
    if (m.is_discarded() || !m.is_object()) return r;
    auto type = m.find("type");
    if (type == m.end() || !type->is_string()) return r;
    const std::string &name = type->get_ref<const std::string &>();
    // r.type points at the literal of the list, not at the client's string, which goes away with m
    // on return.
    for (const char *known : client_types)
        if (name == known) r.type = known;
    if (r.type) r.message = message_of(m, name);
    return r;
}

std::string welcome_message(bool teacher, const std::string &room, const std::string &student) {
    ordered m = {{"type", "welcome"}, {"role", teacher ? "teacher" : "student"}, {"room", room}};
    if (!teacher) m["student"] = student;
    return text_of(m);
}

std::string follow_message(const std::string &address) { return text_of({{"type", "follow"}, {"address", address}}); }

std::string present_message(int students) { return text_of({{"type", "present"}, {"students", students}}); }

std::string asked_message(const std::string &question, Kind kind, int choices, int round, const int *yours) {
    ordered m = {{"type", "asked"}, {"question", question}, {"kind", kind_name(kind)}};
    if (kind == Kind::Choice) m["choices"] = choices;
    m["round"] = round;
    if (yours) m["yours"] = *yours;
    return text_of(m);
}

std::string answered_message(const std::string &question, int round, int count, int of) {
    return text_of({{"type", "answered"}, {"question", question}, {"round", round}, {"count", count}, {"of", of}});
}

std::string revealed_message(const std::string &question, Kind kind, int choices, int round, int right,
                             const std::map<int, int> &counts, const int *yours) {
    // Made an array at once, so that a number question nobody answered gives [] and not null.
    ordered spread = ordered::array();
    if (kind == Kind::Choice) {
        // Choices nobody picked count 0: 3 choices with counts {0: 1, 2: 2} give [1, 0, 2].
        for (int c = 0; c < choices; ++c) {
            auto at = counts.find(c);
            spread.push_back(at == counts.end() ? 0 : at->second);
        }
    } else {
        // counts is sorted by value: {3: 2, 10: 1} gives [[3, 2], [10, 1]].
        for (auto [value, count] : counts) spread.push_back({value, count});
    }
    ordered m = {{"type", "revealed"}, {"question", question}, {"round", round}, {"right", right}, {"spread", spread}};
    if (yours) m["yours"] = *yours;
    return text_of(m);
}

std::string results_message(const std::string &csv) { return text_of({{"type", "results"}, {"csv", csv}}); }

std::string refused_message(Refusal why) { return text_of({{"type", "refused"}, {"why", refusal_name(why)}}); }

}  // namespace clipdemo
