// The classroom's database in SQLite: its schema, the room loaded at start
// and each change written as it comes.
#include "store.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "secrets.h"

namespace clipdemo {

namespace {

// The database's mark ("CLDP") and the version of its schema.
const int application_id = 0x434c4450, schema_version = 1;

// An answer belongs to a round through the pair (question, round), and a round to its question, so
// deleting a room takes its questions, rounds and answers with it. The key of answers allows one
// row per student and round, and answer() names that key as its conflict target. revealed and
// right stay NULL until the round is revealed.
const char schema[] = R"(
CREATE TABLE rooms (
  id INTEGER PRIMARY KEY,
  code TEXT NOT NULL UNIQUE,
  secret TEXT NOT NULL,
  made TEXT NOT NULL,
  address TEXT NOT NULL DEFAULT ''
);
CREATE TABLE questions (
  id INTEGER PRIMARY KEY,
  room INTEGER NOT NULL REFERENCES rooms (id) ON DELETE CASCADE,
  question TEXT NOT NULL,
  kind TEXT NOT NULL CHECK (kind IN ('choice', 'number')),
  choices INTEGER NOT NULL,
  address TEXT NOT NULL,
  asked TEXT NOT NULL
);
CREATE TABLE rounds (
  question INTEGER NOT NULL REFERENCES questions (id) ON DELETE CASCADE,
  round INTEGER NOT NULL,
  opened TEXT NOT NULL,
  revealed TEXT,
  right INTEGER,
  PRIMARY KEY (question, round)
);
CREATE TABLE answers (
  question INTEGER NOT NULL,
  round INTEGER NOT NULL,
  student TEXT NOT NULL,
  answer INTEGER NOT NULL,
  time TEXT NOT NULL,
  PRIMARY KEY (question, round, student),
  FOREIGN KEY (question, round) REFERENCES rounds (question, round) ON DELETE CASCADE
);
)";

// A prepared statement, its values bound in order from 1.
class Statement {
  public:
    // A failed prepare leaves s null: bind() then does nothing and step() gives SQLITE_ERROR, so a
    // chain of calls needs one test, at its end, where sqlite3_errmsg still tells of the prepare.
    Statement(sqlite3 *db, const char *sql) : db(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) s = nullptr;
    }
    ~Statement() { sqlite3_finalize(s); }
    Statement &bind(int64_t value) {
        if (s) sqlite3_bind_int64(s, ++bound, value);
        return *this;
    }
    Statement &bind(const std::string &value) {
        // SQLITE_TRANSIENT has SQLite copy the bytes, so the caller's string may be gone by the
        // time of step().
        if (s) sqlite3_bind_text(s, ++bound, value.data(), (int)value.size(), SQLITE_TRANSIENT);
        return *this;
    }
    // SQLITE_ROW, SQLITE_DONE or an error.
    int step() { return s ? sqlite3_step(s) : SQLITE_ERROR; }
    // Runs it to its end; false with why in why when it fails.
    bool run(char *why, size_t why_size) {
        int code;
        while ((code = step()) == SQLITE_ROW) {
        }
        if (code == SQLITE_DONE) return true;
        snprintf(why, why_size, "%s", sqlite3_errmsg(db));
        return false;
    }
    // Columns count from 0, though bound values count from 1. The three readers need a step() that
    // has just given SQLITE_ROW. A NULL reads as 0 here and as an empty string in text().
    int64_t integer(int column) { return sqlite3_column_int64(s, column); }
    bool null(int column) { return sqlite3_column_type(s, column) == SQLITE_NULL; }
    std::string text(int column) {
        const unsigned char *t = sqlite3_column_text(s, column);
        return t ? std::string((const char *)t, sqlite3_column_bytes(s, column)) : "";
    }

  private:
    sqlite3 *db;
    sqlite3_stmt *s = nullptr;
    int bound = 0;
};

bool exec(sqlite3 *db, const char *sql, char *why, size_t why_size) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    snprintf(why, why_size, "%s", sqlite3_errmsg(db));
    return false;
}

// The number a one-value query gives, or -1 when it fails.
int64_t single(sqlite3 *db, const char *sql) {
    // A query that gives no row also ends as -1.
    Statement q(db, sql);
    return q.step() == SQLITE_ROW ? q.integer(0) : -1;
}

// Runs the statements of change as one transaction; false, rolled back,
// when one fails.
template <typename Change>
bool transaction(sqlite3 *db, char *why, size_t why_size, Change change) {
    // IMMEDIATE takes the write lock at once, so a busy database refuses here, before change has
    // run.
    if (!exec(db, "BEGIN IMMEDIATE", why, why_size)) return false;
    if (change() && exec(db, "COMMIT", why, why_size)) return true;
    // Run without exec(), so that why keeps the message of the statement that failed and not one
    // from the rollback.
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

// Makes the directory when it is missing, 0700.
bool directory(const std::string &dir, char *why, size_t why_size) {
    // mkdir makes one level only, so callers go from the parent down. A name that already exists
    // counts as success and keeps its permissions.
    if (mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST) return true;
    snprintf(why, why_size, "cannot make the directory %s: %s", dir.c_str(), strerror(errno));
    return false;
}

}  // namespace

bool default_database(std::string &path, char *why, size_t why_size) {
    const char *state = getenv("XDG_STATE_HOME");
    std::string dir;
    // Only an absolute path is taken: a relative one, such as "state", is passed over for the home
    // directory.
    if (state && state[0] == '/') {
        dir = state;
    } else {
        const char *home = getenv("HOME");
        const passwd *user = home && *home ? nullptr : getpwuid(getuid());
        if (!(home && *home) && !user) {
            snprintf(why, why_size, "no home directory to keep the classroom in: give --serve-db=FILE");
            return false;
        }
        // With HOME=/home/u the path becomes /home/u/.local/state/clipdemo/classroom.sqlite, with
        // .local made first, then state, then clipdemo.
        std::string base = home && *home ? home : user->pw_dir;
        if (!directory(base + "/.local", why, why_size)) return false;
        dir = base + "/.local/state";
    }
    if (!directory(dir, why, why_size) || !directory(dir + "/clipdemo", why, why_size)) return false;
    path = dir + "/clipdemo/classroom.sqlite";
    return true;
}

std::unique_ptr<Store> Store::open(const std::string &path, char *why, size_t why_size) {
    // The file made here, so that it is the owner's alone from its start:
    // SQLite gives its journal the same permissions.
    int lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    struct stat st;
    // The open has no O_TRUNC: an existing database keeps its content, and a missing one starts as
    // an empty file, which load() finds fresh.
    if (lock < 0 || fstat(lock, &st) != 0 || !S_ISREG(st.st_mode)) {
        snprintf(why, why_size, "cannot open the classroom's database %s: %s", path.c_str(),
                 lock < 0 ? strerror(errno) : "not a regular file");
        if (lock >= 0) close(lock);
        return nullptr;
    }
    // LOCK_NB refuses at once instead of waiting for the other server to end. The lock lasts as
    // long as this descriptor, which the Store therefore keeps open, and the system drops it if
    // the program dies.
    if (flock(lock, LOCK_EX | LOCK_NB) != 0) {
        snprintf(why, why_size, "the classroom's database %s is in use by another clipdemo --serve", path.c_str());
        close(lock);
        return nullptr;
    }
    sqlite3 *db = nullptr;
    // No SQLITE_OPEN_CREATE, as the file exists by now. NOMUTEX leaves out the connection's own
    // locking, so two threads must not use a Store at the same time.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        snprintf(why, why_size, "cannot open the classroom's database %s: %s", path.c_str(),
                 db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite can hand back a connection even when opening fails, and it must be closed;
        // closing a null one does nothing.
        sqlite3_close(db);
        close(lock);
        return nullptr;
    }
    // From here the Store owns the connection and the lock, and its destructor closes both when
    // load() fails.
    std::unique_ptr<Store> store(new Store(db, lock, path));
    char reason[300];
    if (!store->load(reason, sizeof reason)) {
        snprintf(why, why_size, "the classroom's database %s: %s", path.c_str(), reason);
        return nullptr;
    }
    return store;
}

Store::~Store() {
    // The connection goes first: closing any descriptor of a file drops the process's POSIX locks
    // on it, SQLite's among them, and the next server must not get in while this one is still
    // writing.
    sqlite3_close(db);
    close(lock);
}

bool Store::load(char *why, size_t why_size) {
    int64_t id = single(db, "PRAGMA application_id"), version = single(db, "PRAGMA user_version");
    if (id < 0) {
        snprintf(why, why_size, "%s", sqlite3_errmsg(db));
        return false;
    }
    // All three must hold. Another program's database may well have 0 for both marks, but its
    // tables make the count more than 0, so it is refused below instead of being given this
    // schema.
    bool fresh = id == 0 && version == 0 && single(db, "SELECT count(*) FROM sqlite_schema") == 0;
    if (!fresh && id != application_id) {
        snprintf(why, why_size, "not a classroom's database");
        return false;
    }
    if (version > schema_version) {
        snprintf(why, why_size, "made by a newer clipdemo (its version %lld)", (long long)version);
        return false;
    }
    // WAL: each answer one small append; NORMAL: a commit lasts once the
    // program has written it, whatever ends the program.
    {
        Statement wal(db, "PRAGMA journal_mode = WAL");
        if (wal.step() != SQLITE_ROW || wal.text(0) != "wal") {
            snprintf(why, why_size, "cannot keep a write-ahead log: %s", sqlite3_errmsg(db));
            return false;
        }
    }
    // Both belong to the connection and are set at each start. They come before the transaction
    // because SQLite ignores foreign_keys inside one.
    if (!exec(db, "PRAGMA synchronous = NORMAL; PRAGMA foreign_keys = ON", why, why_size)) return false;
    if (fresh && !transaction(db, why, why_size, [&] {
            std::string marks = "PRAGMA application_id = " + std::to_string(application_id) +
                                "; PRAGMA user_version = " + std::to_string(schema_version);
            return exec(db, schema, why, why_size) && exec(db, marks.c_str(), why, why_size);
        }))
        return false;

    Room room;
    {
        // Only the newest room is loaded; older ones stay in the file.
        Statement q(db, "SELECT id, code, secret, address FROM rooms ORDER BY id DESC LIMIT 1");
        if (q.step() == SQLITE_ROW) room = {q.integer(0), q.text(1), q.text(2), q.text(3), {}};
    }
    // SQLite numbers the rows from 1, so an id of 0 means that no room was found, as on the first
    // start.
    if (!room.id) {
        room.code = new_room_code();
        room.secret = new_secret();
        Statement make(db, "INSERT INTO rooms (code, secret, made) VALUES (?, ?, strftime('%Y-%m-%dT%H:%M:%SZ'))");
        if (!make.bind(room.code).bind(room.secret).run(why, why_size)) return false;
        room.id = sqlite3_last_insert_rowid(db);
    }
    Statement q(db, "SELECT id, question, kind, choices, address FROM questions WHERE room = ? ORDER BY id DESC LIMIT 1");
    if (q.bind(room.id).step() == SQLITE_ROW) {
        // The fields follow Question's order, not the query's: the address, column 4, comes before
        // the kind, column 2.
        Question question{q.integer(0), q.text(1), q.text(4), q.text(2) == "number" ? Kind::Number : Kind::Choice,
                          (int)q.integer(3), {}};
        Statement rounds(db, "SELECT round, revealed IS NOT NULL, right FROM rounds WHERE question = ? ORDER BY round");
        rounds.bind(question.id);
        while (rounds.step() == SQLITE_ROW) {
            // Round k lives at index k - 1 and the other methods take the current round's number
            // from the vector's size, so a gap cannot be loaded. With rounds 1 and 3, the second
            // row meets a size of 1, and 3 is not 2.
            if (rounds.integer(0) != (int64_t)question.rounds.size() + 1) {
                snprintf(why, why_size, "the rounds of question %lld are not 1 to N", (long long)question.id);
                return false;
            }
            question.rounds.push_back({rounds.integer(1) != 0, (int)rounds.integer(2), {}});
        }
        Statement answers(db, "SELECT round, student, answer FROM answers WHERE question = ?");
        answers.bind(question.id);
        while (answers.step() == SQLITE_ROW) {
            int64_t k = answers.integer(0);
            if (k >= 1 && k <= (int64_t)question.rounds.size())
                question.rounds[k - 1].answers[answers.text(1)] = (int)answers.integer(2);
        }
        // reveal() and answer() call rounds.back(), which needs at least one round.
        if (question.rounds.empty()) {
            snprintf(why, why_size, "question %lld has no round", (long long)question.id);
            return false;
        }
        room.question = question;
    }
    // Set last, so a load that fails leaves current as it was.
    current = room;
    return true;
}

bool Store::follow(const std::string &address, char *why, size_t why_size) {
    Statement u(db, "UPDATE rooms SET address = ? WHERE id = ?");
    // The database is written before the memory, here and in the methods below, so a failed write
    // leaves current matching the file.
    if (!u.bind(address).bind(current.id).run(why, why_size)) return false;
    current.address = address;
    return true;
}

bool Store::ask(const Ask &ask, const std::string &time, char *why, size_t why_size) {
    // The single empty Round mirrors the round 1 inserted below. The address is copied, so a later
    // follow() does not change it for a question already asked.
    Question q{0, ask.question, current.address, ask.kind, ask.choices, {Round{}}};
    bool done = transaction(db, why, why_size, [&] {
        Statement insert(db, "INSERT INTO questions (room, question, kind, choices, address, asked) VALUES (?, ?, ?, ?, ?, ?)");
        if (!insert.bind(current.id).bind(q.text).bind(q.kind == Kind::Number ? "number" : "choice")
                 .bind(q.choices).bind(q.address).bind(time).run(why, why_size))
            return false;
        // Read before the round is inserted, since that insert changes the last rowid.
        q.id = sqlite3_last_insert_rowid(db);
        Statement round(db, "INSERT INTO rounds (question, round, opened) VALUES (?, 1, ?)");
        return round.bind(q.id).bind(time).run(why, why_size);
    });
    // Replaces the question in memory only once committed; the earlier one stays in the database
    // for results().
    if (done) current.question = q;
    return done;
}

bool Store::again(const std::string &time, char *why, size_t why_size) {
    // There must be a current question, here and in reveal() and answer(): it is used without a
    // test.
    Question &q = *current.question;
    Statement round(db, "INSERT INTO rounds (question, round, opened) VALUES (?, ?, ?)");
    // With one round held, this writes number 2, and the new empty Round then brings the size to
    // 2.
    if (!round.bind(q.id).bind((int64_t)q.rounds.size() + 1).bind(time).run(why, why_size)) return false;
    q.rounds.emplace_back();
    return true;
}

bool Store::reveal(int right, const std::string &time, char *why, size_t why_size) {
    Question &q = *current.question;
    Statement u(db, "UPDATE rounds SET revealed = ?, right = ? WHERE question = ? AND round = ?");
    // The size is the number of the latest round, the only one that can be revealed.
    if (!u.bind(time).bind(right).bind(q.id).bind((int64_t)q.rounds.size()).run(why, why_size)) return false;
    q.rounds.back().revealed = true;
    q.rounds.back().right = right;
    return true;
}

bool Store::answer(const std::string &student, int value, const std::string &time, char *why, size_t why_size) {
    Question &q = *current.question;
    // A student who answers again in the same round replaces the earlier answer and its time, as
    // the map assignment below does in memory.
    Statement put(db, "INSERT INTO answers (question, round, student, answer, time) VALUES (?, ?, ?, ?, ?) "
                      "ON CONFLICT (question, round, student) DO UPDATE SET answer = excluded.answer, time = excluded.time");
    if (!put.bind(q.id).bind((int64_t)q.rounds.size()).bind(student).bind(value).bind(time).run(why, why_size))
        return false;
    q.rounds.back().answers[student] = value;
    return true;
}

bool Store::results(std::vector<ResultRow> &rows, char *why, size_t why_size) {
    // Covers every question of the room, not just the current one. For a round not yet revealed
    // right is NULL and reads as 0, so the revealed flag must be looked at first.
    Statement q(db, "SELECT a.round, q.question, q.address, a.answer, r.revealed IS NOT NULL, r.right, a.student, a.time "
                    "FROM answers a JOIN questions q ON q.id = a.question "
                    "JOIN rounds r ON r.question = a.question AND r.round = a.round "
                    "WHERE q.room = ? ORDER BY q.id, a.round, a.time, a.student");
    q.bind(current.id);
    rows.clear();
    int code;
    while ((code = q.step()) == SQLITE_ROW)
        rows.push_back({(int)q.integer(0), q.text(1), q.text(2), (int)q.integer(3), q.integer(4) != 0,
                        (int)q.integer(5), q.text(6), q.text(7)});
    // The loop also ends on an error, and rows then holds what was read before it.
    if (code == SQLITE_DONE) return true;
    snprintf(why, why_size, "%s", sqlite3_errmsg(db));
    return false;
}

}  // namespace clipdemo
