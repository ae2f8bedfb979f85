// --check in place of the demonstration: the cases in the frame and the
// window its cycles would have, or the one polygon given (by --case too).
#include "../checker/check.h"
#include "clipdemo.h"

namespace clipdemo {

int Check(void) {
    Frame();
    Window();
    CheckOptions o = {algorithm, checking, rule, report, ncases, seed, {x1, y1, x2, y2}, Clipping(), windowed != 0, {}, named};
    if (windowed) o.window = {bounds[0], bounds[1], bounds[2], bounds[3]};
    o.given = {o.window, o.frame, std::vector<Point>(F, F + Nf), std::vector<Segment>(S, S + Ns)};
    int status = run_check(o);
    EndUnlessWritten();
    return status;
}

}  // namespace clipdemo
