// The room: its code and secret, the address the students follow and the
// current question with the answers of each of its rounds; the rules a
// message must keep to change it, and the messages that bring a client
// that comes (or comes back) up to date. Pure: the store keeps it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "protocol.h"

namespace clipdemo {

struct Round {
    bool revealed = false;
    int right = 0;                        // once revealed
    std::map<std::string, int> answers;  // each student's answer, the last one given
};

struct Question {
    int64_t id = 0;
    std::string text, address;  // its label, and the follow address it was asked at
    Kind kind = Kind::Choice;
    int choices = 0;
    std::vector<Round> rounds;  // round k at k - 1, never empty
};

struct Room {
    int64_t id = 0;
    std::string code, secret;
    std::string address;  // the follow address students are at
    std::optional<Question> question;  // the question last asked
};

enum { MOST_STUDENTS = 1000 };  // connections of students in a room

// The refusal of a teacher's again or reveal, or of a student's answer, in
// the room as it is, or none when it is taken: an again or reveal needs a
// question (and a reveal an open round), an answer the current question's
// open round; a right answer or an answer must be one of the question's.
std::optional<Refusal> refusal_of(const Room &room, const Again &again);
std::optional<Refusal> refusal_of(const Room &room, const Reveal &reveal);
std::optional<Refusal> refusal_of(const Room &room, const Answer &answer);

// The revealed message of round (1 on) of the question; with student, that
// student's answer in it as "yours" when there is one.
std::string revealed_of(const Question &question, int round, const std::string *student);

// What a client that says hello is told: welcome, the follow address when
// there is one, for a teacher the students present, and each round of the
// current question as a client there all along was told it (asked, for a
// teacher answered, revealed once revealed), a student's own answer in it.
std::vector<std::string> catch_up(const Room &room, bool teacher, const std::string &student, int present);

}  // namespace clipdemo
