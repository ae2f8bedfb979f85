// Sutherland-Hodgman's room: its row of the table of algorithms, and the
// parts of the room that the row is made of.
#pragma once

#include <string>

#include "../algorithm.h"

namespace clipdemo {

extern const Algorithm sutherland_hodgman;

extern const NamedCase named_cases[];  // named_cases.cpp
extern const int nnamed_cases;
// The hard polygons (hard_polygons.cpp), in the program's own window:
// corners on and within half a pixel of the side lines, edges along them,
// vertical and horizontal edges, repeated corners.
extern const NamedCase hard_polygons[];
extern const int nhard_polygons;

// --check's side of it (judge.cpp): the two lines a student's program
// reads, its answer judged, the mistakes it names and their sentences.
std::string sutherland_hodgman_question(const Trial &trial);
Verdict sutherland_hodgman_judge(const Trial &trial, int rule, const std::string &answer);
std::string sutherland_hodgman_differs(const Verdict &verdict);
std::string sutherland_hodgman_failed(const Verdict::Failure &failure);
std::string sutherland_hodgman_said(const Verdict &verdict);
extern const Mistake sutherland_hodgman_mistakes[];
extern const int nsutherland_hodgman_mistakes;

}  // namespace clipdemo
