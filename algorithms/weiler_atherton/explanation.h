// Weiler-Atherton's lines of --explain and --trace, in either number type:
// the crossings, each walk and the pieces. Without line feeds.
#pragma once

#include <string>
#include <vector>

#include "rule.h"

namespace clipdemo {

// "X,Y" as --trace writes it, %.9g; "X,Y X,Y ..."; "none" for no point.
template <class T>
std::string xy_text(Xy<T> p);
template <class T>
std::string points_text(const std::vector<Xy<T>> &points);

// Before the walks: "orientation: clockwise" or "orientation:
// counterclockwise: reversed"; "crossings: N"; "crossing K: X,Y on the top
// side: entering: edge J" (or "...: corner J", "at the top left corner");
// "touching K: X,Y on the left side: corner J"; with no crossing, "no
// crossing: polygon inside window", "...: window inside polygon" or "...:
// apart".
template <class T>
std::vector<std::string> crossing_lines(const WeilerAtherton<T> &clip);

// Walk k's (from 0): a line a stretch, "walk K along the polygon: crossing
// A to crossing B: X,Y ..." and "walk K along the window: crossing B to
// crossing C: X,Y ...: window corners: X,Y ...", or "...: window corners:
// none"; then "walk K: closed: piece J".
template <class T>
std::vector<std::string> walk_lines(const WeilerAtherton<T> &clip, int k);

// "pieces: N", then "piece K: X,Y ... X,Y (area A)", each closed.
template <class T>
std::vector<std::string> piece_lines(const WeilerAtherton<T> &clip);

}  // namespace clipdemo
