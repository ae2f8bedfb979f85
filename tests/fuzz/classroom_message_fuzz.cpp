// Any bytes as a message to the classroom's server: the reader takes a
// message of the protocol's, every field within its limits, or refuses it
// (too long, or not one), never reading past the bytes or crashing; a
// message it takes is judged by the room's rules in a room with a question
// open, and what the server would write from its fields reads back as
// JSON with the same fields.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "classroom/protocol.h"
#include "classroom/room.h"

using namespace clipdemo;

namespace {

void hold(bool holds) {
    if (!holds) abort();
}

bool is_label(const std::string &s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return !s.empty() && s.size() <= MOST_QUESTION_BYTES;
}

// What the server writes with text in it reads back with that text.
void reads_back(const std::string &message, const char *field, const std::string &text) {
    nlohmann::json m = nlohmann::json::parse(message, nullptr, false);
    hold(!m.is_discarded() && m.is_object() && m.contains(field) && m[field] == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string text(reinterpret_cast<const char *>(data), size);
    Reading r = read_message(text);
    if (size > MOST_MESSAGE_BYTES) hold(!r.message && r.refusal == Refusal::TooLong);
    if (!r.message) {
        hold(r.refusal == Refusal::TooLong || r.refusal == Refusal::BadMessage);
        return 0;
    }
    hold(r.type != nullptr);
    Room room{1, "HJKMNP", "0123456789abcdef0123456789abcdef", "?seed=3", Question{}};
    room.question->text = "top 3";
    room.question->kind = Kind::Choice;
    room.question->choices = 4;
    room.question->rounds = {Round{}};
    const ClientMessage &m = *r.message;
    if (auto *hello = std::get_if<Hello>(&m)) {
        hold(!strcmp(r.type, "hello"));
        hold(hello->student.size() <= MOST_STUDENT_BYTES);
        hold(hello->student.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-") ==
             std::string::npos);
        if (!hello->teacher && !hello->student.empty())
            reads_back(welcome_message(false, room.code, hello->student), "student", hello->student);
    } else if (auto *follow = std::get_if<Follow>(&m)) {
        hold(is_follow_address(follow->address) && follow->address.size() <= MOST_ADDRESS_BYTES);
        reads_back(follow_message(follow->address), "address", follow->address);
    } else if (auto *ask = std::get_if<Ask>(&m)) {
        hold(is_label(ask->question));
        hold(ask->kind == Kind::Number ? ask->choices == 0 : ask->choices >= LEAST_CHOICES && ask->choices <= MOST_CHOICES);
        reads_back(asked_message(ask->question, ask->kind, ask->choices, 1, nullptr), "question", ask->question);
    } else if (auto *reveal = std::get_if<Reveal>(&m)) {
        hold(reveal->right >= 0 && reveal->right <= MOST_NUMBER);
        auto refusal = refusal_of(room, *reveal);
        hold(!refusal || (*refusal == Refusal::BadMessage && reveal->right >= 4));
    } else if (auto *answer = std::get_if<Answer>(&m)) {
        hold(answer->round >= 1 && answer->round <= MOST_ROUNDS && answer->answer >= 0 && answer->answer <= MOST_NUMBER);
        auto refusal = refusal_of(room, *answer);
        bool this_round = answer->question == "top 3" && answer->round == 1;
        hold(this_round ? (answer->answer < 4) == !refusal : refusal == Refusal::NoQuestion);
        if (!refusal) {
            room.question->rounds[0].answers["s"] = answer->answer;
            reads_back(revealed_of(*room.question, 1, nullptr), "question", "top 3");
        }
    }
    return 0;
}
