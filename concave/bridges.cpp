// The bridges of a clipped polygon, and the area it encloses.
#include <algorithm>
#include <cmath>

#include "bridges.h"

namespace clipdemo {

std::vector<Bridge> bridges_of(const Point *L, int n, ClipWindow window) {
    std::vector<Bridge> bridges;
    for (int k = 0; k < 4; ++k) {
        int vert = k & 1;
        const int16_t sides[4] = {window.top, window.right, window.bottom, window.left};
        float s = sides[k];  // the side line
        // The edges along the line, as intervals of the other coordinate
        // with their direction, and the ends of them all.
        struct Run {
            float from, to;
            int way;
        };
        std::vector<Run> runs;
        std::vector<float> ends;
        for (int j = 0; j + 1 < n; ++j) {
            Point p = L[j], q = L[j + 1];
            float pt = vert ? p.x : p.y, qt = vert ? q.x : q.y, po = vert ? p.y : p.x, qo = vert ? q.y : q.x;
            if (pt != s || qt != s || po == qo) continue;
            runs.push_back({std::min(po, qo), std::max(po, qo), po < qo ? 1 : -1});
            ends.push_back(po);
            ends.push_back(qo);
        }
        size_t first = bridges.size();  // this side's first bridge
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        // Between consecutive ends: a bridge where edges run and their
        // directions cancel; neighbouring stretches join.
        for (size_t i = 0; i + 1 < ends.size(); ++i) {
            float a = ends[i], b = ends[i + 1];
            int runs_here = 0, net = 0;
            for (const Run &r : runs)
                if (r.from <= a && b <= r.to) ++runs_here, net += r.way;
            if (!runs_here || net) continue;
            Point from = vert ? Point{s, a} : Point{a, s}, to = vert ? Point{s, b} : Point{b, s};
            if (bridges.size() > first && bridges.back().b.x == from.x && bridges.back().b.y == from.y)
                bridges.back().b = to;
            else
                bridges.push_back({from, to});
        }
    }
    return bridges;
}

double area_of(const Point *L, int n) {
    double twice = 0;
    for (int j = 0; j + 1 < n; ++j) twice += (double)L[j].x * L[j + 1].y - (double)L[j + 1].x * L[j].y;
    return fabs(twice) / 2;
}

}  // namespace clipdemo
