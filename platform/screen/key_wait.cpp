// The program's next key wait, as it said it, for the display.
#include "key_wait.h"

namespace {

KeyWait said = {-1, 0, {0, 0, 0, 0}, -1, "", nullptr, 0};

}  // namespace

void say_key_wait(const KeyWait &next) { said = next; }

const KeyWait &next_key_wait(void) { return said; }
