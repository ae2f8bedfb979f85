// An edge's decision as --explain writes it: the decision line, and the
// line of what it looked at that --explain=why adds. Both without the line
// feed.
#pragma once

#include <string>

#include "rule.h"

namespace clipdemo {

// "SIDE edge J: X0,Y0 X1,Y1: BRANCH[ by rounding]: CORNERS", CORNERS
// "nothing" or each added corner, "(left out)" after one that did not fit.
std::string decision_line(const Decision &d);

// "why SIDE edge J: line=AXIS,L S=T,R,AT P=T,R,AT crossed=WHERE outside=D
// same=A,B": T an end's tested coordinate, R it rounded, AT inside, on or
// outside; WHERE none, edge, beyond-S or beyond-P; same for each added
// corner the entry it repeats, 0 for none.
std::string why_line(const Decision &d);

}  // namespace clipdemo
