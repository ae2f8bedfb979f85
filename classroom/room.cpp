// The room's rules and what a client is told when it comes.
#include "room.h"

namespace clipdemo {

namespace {

// Decides whether a message may change the room as it stands, and builds the messages that show
// the room to a client. The refusal_of overloads read the room and change nothing, so the caller
// must ask them before it saves. The last entry of rounds is the current round, and a question has
// at least one. revealed_of serves both the live reveal and catch_up, so a client that comes late
// gets the same message.
bool is_answer_of(const Question &q, int value) {
    return q.kind == Kind::Number ? value >= 0 && value <= MOST_NUMBER : value >= 0 && value < q.choices;
}

const int *answer_of(const Round &round, const std::string *student) {
    if (!student) return nullptr;
    auto at = round.answers.find(*student);
    return at == round.answers.end() ? nullptr : &at->second;
}

}  // namespace

std::optional<Refusal> refusal_of(const Room &room, const Again &) {
    if (!room.question) return Refusal::NoQuestion;
    // read_message takes no answer for a round past MOST_ROUNDS, so a further round could not be
    // answered.
    if ((int)room.question->rounds.size() >= MOST_ROUNDS) return Refusal::BadMessage;
    return std::nullopt;
}

std::optional<Refusal> refusal_of(const Room &room, const Reveal &reveal) {
    if (!room.question || room.question->rounds.back().revealed) return Refusal::NoQuestion;
    if (!is_answer_of(*room.question, reveal.right)) return Refusal::BadMessage;
    return std::nullopt;
}

std::optional<Refusal> refusal_of(const Room &room, const Answer &answer) {
    const std::optional<Question> &q = room.question;
    // The text and the round must both match: an answer sent just before a new round opened would
    // otherwise count in the wrong one.
    if (!q || q->text != answer.question || answer.round != (int)q->rounds.size() || q->rounds.back().revealed)
        return Refusal::NoQuestion;
    if (!is_answer_of(*q, answer.answer)) return Refusal::BadMessage;
    return std::nullopt;
}

std::string revealed_of(const Question &q, int round, const std::string *student) {
    // The caller keeps round from 1 to rounds.size().
    const Round &r = q.rounds[round - 1];
    std::map<int, int> counts;
    for (const auto &[who, value] : r.answers) ++counts[value];
    return revealed_message(q.text, q.kind, q.choices, round, r.right, counts, answer_of(r, student));
}

std::vector<std::string> catch_up(const Room &room, bool teacher, const std::string &student, int present) {
    std::vector<std::string> told = {welcome_message(teacher, room.code, student)};
    if (!room.address.empty()) told.push_back(follow_message(room.address));
    if (teacher) told.push_back(present_message(present));
    if (!room.question) return told;
    const Question &q = *room.question;
    // A teacher has no answer of its own, so null leaves out yours.
    const std::string *own = teacher ? nullptr : &student;
    for (int k = 1; k <= (int)q.rounds.size(); ++k) {
        const Round &r = q.rounds[k - 1];
        told.push_back(asked_message(q.text, q.kind, q.choices, k, answer_of(r, own)));
        if (teacher) told.push_back(answered_message(q.text, k, (int)r.answers.size(), present));
        if (r.revealed) told.push_back(revealed_of(q, k, own));
    }
    return told;
}

}  // namespace clipdemo
