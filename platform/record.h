// Recording of the screen as numbered PNG files.
#pragma once

#include <cstddef>

#include "display.h"

// Room for any reason below: it may quote a path as long as the system takes.
enum { RECORD_WHY_SIZE = 4096 + 256, RECORD_PATH_SIZE = 4096 };

// Before the first picture: whether pictures can be named and written in dir
// and none of an earlier run lies there (dir need not exist yet, but must be
// one that can be made). Then removes the temporary files that runs which
// are gone left in dir. Returns 1, or 0 with a one-line reason in why.
int record_check(const char *dir, char *why, size_t why_size);

// Writes the screen as dir/NNNN.png (dir is created when missing) through
// record_begin and record_place. Returns 1, or 0 with a one-line reason in why.
int record_screen(const char *dir, int number, const Screen *screen, char *why, size_t why_size);

// A recorded file on its way to its name: written first as a new temporary
// file beside it, NAME.clipdemo-PID-N.tmp, so that a failure leaves no
// partial file and nothing is written through a link planted there.
struct RecordFile {
    int fd;  // the temporary file, open for writing
    char path[RECORD_PATH_SIZE], temporary[RECORD_PATH_SIZE];
};

// Makes the directory of path when missing and the temporary file in it.
// Returns 1, or 0 with a one-line reason in why.
int record_begin(const char *path, RecordFile *file, char *why, size_t why_size);

// Gives the temporary file, complete and closed by the caller, its name, but
// only while no file has that name: the name is claimed, never replaced, so
// a run never overwrites a file of another. Returns 1, or 0 with a one-line
// reason in why, after record_abandon.
int record_place(RecordFile *file, char *why, size_t why_size);

// After a failure: removes the temporary file (its fd closed by the caller)
// and the directories this run made that are left empty.
void record_abandon(RecordFile *file);
