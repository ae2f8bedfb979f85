// --record: the screen at every key wait, written as numbered PNG pictures
// in a directory (record_png.h) or as one animated GIF (record_gif.h). The
// one entry to the recording: each function that can fail writes its reason
// in why, and the caller says it.
#pragma once

#include <cstddef>

#include "../screen/screen.h"

// A reason below may quote a path as long as the system allows, so its buffer
// has room for such a path and the words around it.
enum { RECORD_WHY_SIZE = 4096 + 256 };

// Takes the value of --record, a directory or a name ending in .gif, once it
// has checked that the pictures can be written there. Returns 1; 0 when the
// value is refused (a build without --record refuses every value), -1 when
// the pictures cannot be written there; each with the one-line message in
// why.
int record_option(const char *value, char *why, size_t why_size);
// The lines of --help for --record.
const char *record_usage(void);
// Whether this build writes pictures: not when it leaves --record out.
extern const bool record_built;

// Records the screen as the next picture when --record was given. Returns
// 1, or 0 with a one-line reason in why.
int record_picture(const Screen *screen, char *why, size_t why_size);

// At the end, before the display closes: gives the GIF of the pictures
// recorded, if any, its name (each PNG picture has its own at once). Only
// the first call does anything. Safe in a signal handler, for the endings
// that come as one; while a picture is being recorded it does nothing.
// Returns 1, or 0 with a one-line reason in why.
int record_finish(char *why, size_t why_size);
