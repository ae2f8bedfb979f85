// Recording of the screen as numbered PNG files, or as one animated GIF.
#pragma once

#include <cstddef>

#include "display.h"

// Room for any reason below: it may quote a path as long as the system takes.
enum { RECORD_WHY_SIZE = 4096 + 256, RECORD_PATH_SIZE = 4096 };

// Whether target names an animated GIF (it ends in .gif) rather than a
// directory of pictures.
bool record_is_gif(const char *target);

// Before the first picture: whether pictures can be named and written in the
// directory target and none of an earlier run lies there (it need not exist
// yet, but must be one that can be made), then removes the temporary files
// that runs which are gone left there; for a GIF, that no file has its name
// yet. Returns 1, or 0 with a one-line reason in why.
int record_check(const char *target, char *why, size_t why_size);

// Writes the screen as target/NNNN.png (the directory is created when
// missing) through record_begin and record_place; for a GIF target, adds it
// to the GIF as its next picture. Returns 1, or 0 with a one-line reason in
// why.
int record_screen(const char *target, int number, const Screen *screen, char *why, size_t why_size);

// Before a file is recorded at path: whether its directory can be written,
// or made where it is missing, then removes the temporary files of path
// beside it whose process is gone. Returns 1, or 0 with a one-line reason.
int record_file_check(const char *path, char *why, size_t why_size);

// The GIF's part of record_check and record_screen, in record_gif.cpp.
int record_gif_check(const char *path, char *why, size_t why_size);
int record_gif_add(const char *path, const Screen *screen);

// When the display closes: writes the GIF of the pictures added, if any,
// through record_begin and record_place. A failure is said in one line and
// ends the program with status 1.
void record_finish(void);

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
