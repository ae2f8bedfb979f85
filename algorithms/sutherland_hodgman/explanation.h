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
// same=A,B textbook=BRANCH": T an end's tested coordinate, R it rounded, AT
// inside, on or outside; WHERE none, edge, beyond-S or beyond-P; same for
// each added corner the entry it repeats, 0 for none; BRANCH the edge's
// branch in the textbook's real numbers (textbook_branch).
std::string why_line(const Decision &d);

// The branch the textbook's algorithm takes for the edge, in real numbers
// and with a corner on the side line inside: of where its ends lie
// exactly, unrounded.
int textbook_branch(const Decision &d);

// "why SIDE: textbook=N distinct=M": the corners the textbook's algorithm,
// in real numbers from the closed polygon of n entries as given, leaves
// after side k, and of them those that do not repeat the corner before (the
// last and the first included). After the side's edges, before its trace
// line.
std::string side_why_line(const Point *given, int n, ClipWindow window, int k);

}  // namespace clipdemo
