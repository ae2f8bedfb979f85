// The mistake a whole check names: of the mistakes that fit each case that
// differs, the one that fits the most cases, and each case named by the
// fit of its own that fits the most.
#pragma once

#include <vector>

#include "../algorithms/verdict.h"

namespace clipdemo {

struct Naming {
    Verdict::Fit mistake;  // mistake "" when none fits a case
    int explains = 0;      // the cases it fits
    int differ = 0;        // the cases whose answer was compared and differs
};

// Renames each verdict's mistake by the count of its fits over all the
// verdicts (ties to the fit met first), and returns the check's.
Naming name_mistakes(std::vector<Verdict> &verdicts);

}  // namespace clipdemo
