// The classroom's messages, JSON text frames of fields (docs/classroom.md):
// reading what a client sends, every field checked before any of it is
// used, and writing what the server sends.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace clipdemo {

enum {
    MOST_MESSAGE_BYTES = 4096,   // a client's message, in bytes
    MOST_ADDRESS_BYTES = 2048,   // a follow address
    MOST_QUESTION_BYTES = 200,   // a question's label
    MOST_KEY_BYTES = 64,         // a key as a client may send it
    MOST_STUDENT_BYTES = 32,     // a student's id
    LEAST_CHOICES = 2,
    MOST_CHOICES = 10,
    MOST_NUMBER = 9999,          // a number answer: 0 to this
    MOST_ROUNDS = 1000,          // rounds of one question
};

enum class Kind { Choice, Number };

// Client to server.
struct Hello {
    bool teacher = false;
    std::string key;      // the teacher's
    std::string student;  // a student's own id, or empty for one the server gives
};
struct Follow {
    std::string key, address;
};
struct Ask {
    std::string key, question;
    Kind kind = Kind::Choice;
    int choices = 0;  // a choice question's; 0 for a number
};
struct Again {
    std::string key;
};
struct Reveal {
    std::string key;
    int right = 0;
};
struct Answer {
    std::string question;
    int round = 0, answer = 0;
};
struct Results {
    std::string key;
};
using ClientMessage = std::variant<Hello, Follow, Ask, Again, Reveal, Answer, Results>;

// Why the server refuses a message; it then closes the connection.
enum class Refusal { NotTeacher, TooLong, BadMessage, NoQuestion, RoomFull };
// Its name in the "refused" message: "not-teacher", "too-long", ...
const char *refusal_name(Refusal why);

struct Reading {
    std::optional<ClientMessage> message;  // when it is one
    Refusal refusal = Refusal::BadMessage;  // else why not: TooLong or BadMessage
    // The message's type when it names one of the client's types, else null:
    // all that the log may say of a message refused.
    const char *type = nullptr;
};
// Reads one text frame as a client's message: its type, and each field
// that type takes, of the right JSON type, length and characters (a follow
// address of URL query characters, a student's id of [A-Za-z0-9_-], a
// question's label without control characters, numbers whole and in
// range). Other fields are left alone. The ranges that depend on the
// question (an answer's choice, the right one) are the room's to check.
Reading read_message(std::string_view text);

// Whether text is a follow address: empty, or "?" and at most 2047 more of
// the characters of a URL query, a "%" followed by two hex digits.
bool is_follow_address(std::string_view text);

// Server to client, each one JSON object of the fields docs/classroom.md
// lists, "type" first.
std::string welcome_message(bool teacher, const std::string &room, const std::string &student);
std::string follow_message(const std::string &address);
std::string present_message(int students);
std::string asked_message(const std::string &question, Kind kind, int choices, int round, const int *yours);
std::string answered_message(const std::string &question, int round, int count, int of);
// counts: how many answered each value; the spread says it for each choice
// of a choice question, and as [value, count] pairs, the values rising, for
// a number question.
std::string revealed_message(const std::string &question, Kind kind, int choices, int round, int right,
                             const std::map<int, int> &counts, const int *yours);
std::string results_message(const std::string &csv);
std::string refused_message(Refusal why);

}  // namespace clipdemo
