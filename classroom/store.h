// The classroom's database (SQLite, WAL): the room, its questions, their
// rounds and every answer, each change written in a transaction of its own
// as it comes, so that a server ended any way, kill -9 too, starts again
// with all of them. One room to a file.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "results.h"
#include "room.h"

struct sqlite3;

namespace clipdemo {

// The database's default place, $XDG_STATE_HOME/clipdemo/classroom.sqlite
// ($XDG_STATE_HOME, when it is not an absolute path, being
// ~/.local/state), its directories made (0700) when missing. Returns false
// with why in why.
bool default_database(std::string &path, char *why, size_t why_size);

class Store {
  public:
    // Opens the database at path, made (0600) when missing, locked against
    // a second server while this one runs, and loads its room, or makes one
    // with a new code and secret. Returns null with why in why.
    static std::unique_ptr<Store> open(const std::string &path, char *why, size_t why_size);
    ~Store();

    const Room &room() const { return current; }

    // The changes, each written in one transaction, then made in room():
    // false, room() unchanged, with why in why when the database fails.
    // time is the moment's ISO 8601 UTC.
    bool follow(const std::string &address, char *why, size_t why_size);
    // A new question, at the address followed now, and its round 1.
    bool ask(const Ask &ask, const std::string &time, char *why, size_t why_size);
    // The current question's next round.
    bool again(const std::string &time, char *why, size_t why_size);
    // Closes the current round with its right answer.
    bool reveal(int right, const std::string &time, char *why, size_t why_size);
    // A student's answer in the current round, in place of one before.
    bool answer(const std::string &student, int value, const std::string &time, char *why, size_t why_size);

    // Every answer of the room, by question in the order asked, round and time.
    bool results(std::vector<ResultRow> &rows, char *why, size_t why_size);

  private:
    Store(sqlite3 *db, int lock, const std::string &path) : db(db), lock(lock), path(path) {}
    bool load(char *why, size_t why_size);
    sqlite3 *db;
    int lock;  // the file's descriptor that holds its lock
    std::string path;
    Room current;
};

}  // namespace clipdemo
