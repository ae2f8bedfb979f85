// Liang-Barsky's rule.
#include "rule.h"

#include "../../geometry/extended.h"

namespace clipdemo {

const char *const Boundary[4] = {"left", "right", "top", "bottom"};

namespace {

// A + t (B - A); an end itself where t is 0 or 1, taken over as it is.
Point At(Segment s, float t) {
    if (t == 0) return s.a;
    if (t == 1) return s.b;
    return {(float)(Ext(s.a.x) + Ext(t) * (Ext(s.b.x) - Ext(s.a.x))),
            (float)(Ext(s.a.y) + Ext(t) * (Ext(s.b.y) - Ext(s.a.y)))};
}

}  // namespace

ParameterClip liang_barsky_clip(Segment s, ClipWindow w) {
    ParameterClip c = {false, s, {}};
    Point a = s.a, b = s.b;
    // p and q of each side: left x >= left, right x <= right, top y >= top,
    // bottom y <= bottom, each as p t <= q.
    const float p[4] = {(float)(Ext(a.x) - Ext(b.x)), (float)(Ext(b.x) - Ext(a.x)), (float)(Ext(a.y) - Ext(b.y)),
                        (float)(Ext(b.y) - Ext(a.y))};
    const float q[4] = {(float)(Ext(a.x) - Ext(w.left)), (float)(Ext(w.right) - Ext(a.x)),
                        (float)(Ext(a.y) - Ext(w.top)), (float)(Ext(w.bottom) - Ext(a.y))};
    float t_enter = 0, t_leave = 1;
    for (int k = 0; k < 4; ++k) {
        BoundaryTest b = {k, p[k], q[k], 0, ParallelInside, 0, 0};
        if (p[k] == 0) {
            b.kind = q[k] < 0 ? ParallelOutside : ParallelInside;
        } else {
            b.t = (float)(Ext(q[k]) / Ext(p[k]));
            b.kind = p[k] < 0 ? Entering : Leaving;
            if (b.kind == Entering && b.t > t_enter) t_enter = b.t;
            if (b.kind == Leaving && b.t < t_leave) t_leave = b.t;
        }
        b.t_enter = t_enter;
        b.t_leave = t_leave;
        c.tests.push_back(b);
        if (b.kind == ParallelOutside || t_enter > t_leave) return c;
    }
    c.kept = true;
    c.clipped = {At(s, t_enter), At(s, t_leave)};
    return c;
}

}  // namespace clipdemo
