// Naming the mistake from all the cases: one case's answer often fits
// several faulty variants (the U's with several orders of the sides), but
// only one fits them all.
#include "mistake_naming.h"

#include <algorithm>

namespace clipdemo {

Naming name_mistakes(std::vector<Verdict> &verdicts) {
    // Each fit met, in the order met, and the cases it fits.
    std::vector<std::pair<Verdict::Fit, int>> counts;
    Naming naming;
    for (const Verdict &v : verdicts) {
        if (v.agrees || !v.failure.reason.empty()) continue;
        ++naming.differ;
        for (const Verdict::Fit &f : v.fits) {
            auto met = std::find_if(counts.begin(), counts.end(), [&](const auto &c) { return c.first == f; });
            if (met == counts.end())
                counts.push_back({f, 1});
            else
                ++met->second;
        }
    }
    auto count = [&](const Verdict::Fit &f) {
        return std::find_if(counts.begin(), counts.end(), [&](const auto &c) { return c.first == f; })->second;
    };
    for (Verdict &v : verdicts) {
        if (v.fits.empty()) continue;
        const Verdict::Fit *best = &v.fits[0];
        for (const Verdict::Fit &f : v.fits)
            if (count(f) > count(*best)) best = &f;
        name_fit(v, *best);
    }
    for (const auto &[fit, n] : counts)
        if (n > naming.explains) naming.mistake = fit, naming.explains = n;
    return naming;
}

}  // namespace clipdemo
