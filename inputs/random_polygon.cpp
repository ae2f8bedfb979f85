// The random test polygon and its generator.
#include "random_polygon.h"

#include "../geometry/extended.h"

namespace clipdemo {

// Builds a closed test polygon from a linear congruential generator whose only state is next, so
// the order of the draws decides which polygon a seed gives.
int Random::rand() {
    next = next * 1103515245u + 12345u;
    return next / 65536 % 32768;
}

// Formed in 64 bits, so that no n can overflow the product.
int Random::below(int n) { return (int)((int64_t)rand() * n / 32768); }

std::vector<Point> random_polygon(Random &random, FrameRect f, ClipWindow w) {
    int n = random.below(8) + 8, h = n / 2, dx, dy;
    std::vector<Point> P(n + 1);
    float left = w.left, top = w.top, bottom = w.bottom;
    P[0].x = f.x1 + random.below((int)(Ext(left) - Ext(f.x1)));
    // Truncated, so that h steps rightward stay within f.x2: with 600 to go and n = 9, dx is 133
    // and four steps cover 532.
    dx = (int)(Ext(2) * (Ext(f.x2) - Ext(P[0].x)) / Ext(n));
    for (int i = 1; i <= h; ++i) P[i].x = (float)(Ext(P[i - 1].x) + Ext(dx));
    for (int i = h + 1; i < n; ++i) P[i].x = (float)(Ext(P[i - 1].x) - Ext(dx));
    P[0].y = f.y1 + random.below((int)(Ext(top) - Ext(f.y1)));
    dy = (int)((Ext(top) + Ext(bottom)) / Ext(2));
    for (int i = 1; i <= h; ++i) P[i].y = f.y1 + random.below(dy - f.y1);
    // Subtracting from f.y2 keeps these corners strictly below row dy.
    for (int i = h + 1; i < n; ++i) P[i].y = f.y2 - random.below(f.y2 - dy);
    P[n] = P[0];
    return P;
}

}  // namespace clipdemo
