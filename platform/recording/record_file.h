// The recording's safe files: each recorded file is written first as a new
// temporary file beside its name, then claims the name only while it is
// free; the temporary files of runs that are gone are cleared away before.
#pragma once

#include <cstddef>
#include <dirent.h>

// Room for a path as long as the system allows.
enum { RECORD_PATH_SIZE = 4096 };

// The longest path a file can be recorded under: its temporary file's name,
// longer by the mark below, must fit in RECORD_PATH_SIZE too.
size_t record_longest_path(void);

// Whether files can be made in dir, or, when it is missing, in the deepest
// of its parents that is there, where it would be made: refused when dir
// or one of its parents is an ordinary file. Returns 1; 0 when the name is
// refused, -1 when it cannot be written or made there; each with a one-line
// reason in why.
int record_dir_writable(const char *dir, char *why, size_t why_size);

// Whether each part of path is a name its file system takes, the last one
// with the mark of its temporary file added (at most NAME_MAX bytes, on most
// file systems). Returns 1, or 0 with a one-line reason in why.
int record_name_fits(const char *path, char *why, size_t why_size);

// Removes, from the open directory d, the temporary files whose process is
// gone: of the file named `of` only, or all of them when of is null.
void record_remove_stale(DIR *d, const char *of);

// Before a file is recorded at path: whether its names fit and its
// directory can be written, or made where it is missing, then removes the temporary files of path
// beside it whose process is gone. Returns as record_dir_writable does.
int record_file_check(const char *path, char *why, size_t why_size);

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
// reason in why, after record_abandon. Like record_abandon, it takes no
// memory and calls only what a signal handler may.
int record_place(RecordFile *file, char *why, size_t why_size);

// After a failure: removes the temporary file (its fd closed by the caller)
// and the directories this run made that are left empty.
void record_abandon(RecordFile *file);
