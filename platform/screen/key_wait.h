// What the program says of its next key wait, kept for a display that tells
// its viewer (the web page): which wait of the cycle it is, the shape of
// the cycle (the algorithm and the names of its pictures), the window the
// cycle clips against and the seed of its polygon. The other displays take
// no notice.
#pragma once

struct KeyWait {
    int wait;       // its place in the cycle, from 0: the picture it shows; -1 until the program says
    int last;       // whether it is the cycle's last, where Enter starts a new polygon and Esc ends
    int window[4];  // the clipping window's left, top, right and bottom
    int seed;       // the seed of the cycle's random polygon, -1 for a given one
    const char *algorithm;         // the algorithm's name, as --algorithm takes it
    const char *const *pictures;  // the names of the cycle's pictures, in order
    int npictures;
};

// Called by the program before each key wait.
void say_key_wait(const KeyWait &next);
// The wait the program said last.
const KeyWait &next_key_wait(void);
