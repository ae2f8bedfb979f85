// Weiler-Atherton's row of the table of algorithms: its cycle's pictures
// and their lines, from the polygon through its crossings and each walk to
// the pieces, filled.
#include "weiler_atherton.h"

#include <cstdarg>
#include <cstdio>

#include "../../geometry/spans.h"
#include "explanation.h"
#include "rule.h"

namespace clipdemo {

namespace {

// The pieces' fills, light enough for their outlines and numbers to show.
const int fills[] = {11, 14, 10, 13, 12, 7, 9, 3};
// None of 1, 2, 4 and 5 occurs in fills, so strokes in those colours stay distinct from the piece
// they cross. A new fill colour has to keep clear of them.
enum { PolygonColour = 1, EnteringColour = 2, LeavingColour = 4, WindowWalkColour = 5, ContextColour = 7 };

Point At(Xy<float> p) { return {p.x, p.y}; }

// Order and repeated points are kept, so an outline that ends on its first point still does, which
// Path needs to draw it closed.
std::vector<Point> Points(const std::vector<Xy<float>> &points) {
    std::vector<Point> out;
    for (Xy<float> p : points) out.push_back(At(p));
    return out;
}

// The lines from each point to the next.
void Path(std::vector<Mark> &marks, const std::vector<Point> &points, int colour, bool dotted = false) {
    // Draws one line fewer than there are points and never joins the last to the first: a closed
    // outline has to repeat its first point. Writing i + 1 on the left keeps an empty list from
    // wrapping size() - 1 round to a huge number.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        marks.push_back({dotted ? Mark::Dotted : Mark::Solid, colour, points[i], points[i + 1], ""});
}

// A small arrowhead halfway along the line from a to b, pointing the way
// it runs: two strokes back from the middle, along the axis it runs most.
void Arrow(std::vector<Mark> &marks, Point a, Point b, int colour) {
    float dx = b.x - a.x, dy = b.y - a.y;
    // The sum and the halving are done in Ext and rounded to float once, as the rule does its own
    // arithmetic.
    Point m = {(float)((Ext(a.x) + Ext(b.x)) / Ext(2)), (float)((Ext(a.y) + Ext(b.y)) / Ext(2))};
    bool across = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
    // The offset runs against the line's direction, so the wings trail the tip at m. For a line
    // from (0, 0) to (20, 6), across holds, s is -4, and the strokes run from (6, 0) and (6, 6) to
    // (10, 3).
    float s = across ? (dx < 0 ? 4 : -4) : (dy < 0 ? 4 : -4);
    for (float side : {-3.0f, 3.0f}) {
        Point wing = across ? Point{m.x + s, m.y + side} : Point{m.x + side, m.y + s};
        marks.push_back({Mark::Solid, colour, wing, m, ""});
    }
}

// A square of five pixels around p.
void Square(std::vector<Mark> &marks, Point p, int colour) {
    Point c[5] = {{p.x - 2, p.y - 2}, {p.x + 2, p.y - 2}, {p.x + 2, p.y + 2}, {p.x - 2, p.y + 2}, {p.x - 2, p.y - 2}};
    Path(marks, std::vector<Point>(c, c + 5), colour);
}

// Each crossing squared, green entering and red leaving, its number beside
// it outside the window, moved further out past the labels before it;
// crossings at one point share a label, "2,3".
void Crossings(std::vector<Mark> &marks, const WeilerAtherton<float> &clip) {
    const std::vector<Crossing<float>> &xs = clip.crossings;
    std::vector<Point> placed;  // the labels' top left corners, and
    std::vector<float> widths;  // their widths; each 8 pixels high
    for (size_t k = 0; k < xs.size(); ++k) {
        Point p = At(xs[k].at);
        int colour = xs[k].entering ? EnteringColour : LeavingColour;
        Square(marks, p, colour);
        // The square is already drawn, so each crossing at a shared point gets one, but only the
        // first in a run writes the label. Only neighbours in the numbering are compared: a
        // crossing there again later in the walk gets its own label.
        if (k && xs[k - 1].at.x == xs[k].at.x && xs[k - 1].at.y == xs[k].at.y) continue;
        std::string label = std::to_string(k + 1);
        for (size_t j = k + 1; j < xs.size() && xs[j].at.x == xs[k].at.x && xs[j].at.y == xs[k].at.y; ++j)
            label += "," + std::to_string(j + 1);
        float width = 8.0f * label.size();
        int place = xs[k].place;
        // A window corner counts for both of its sides, so at the top left left and above both
        // hold and the label goes out diagonally.
        bool left = place == OnLeft || place == AtTopLeft || place == AtBottomLeft;
        bool right = place == OnRight || place == AtTopRight || place == AtBottomRight;
        bool above = place == OnTop || place == AtTopLeft || place == AtTopRight;
        bool below = place == OnBottom || place == AtBottomLeft || place == AtBottomRight;
        // The square reaches 2 pixels from p, and these offsets clear it. On the top side at p =
        // (100, 50), the label "2,3" is 24 wide and starts at (88, 38), so its 8 rows end above
        // the square.
        Point at = {left ? p.x - width - 4 : right ? p.x + 5 : p.x - width / 2,
                    above ? p.y - 12 : below ? p.y + 5 : p.y - 4};
        // Captures by reference, so each call tests the position as moved so far. Labels need 2
        // pixels between them, hence 10 for a height of 8.
        auto overlaps = [&] {
            for (size_t i = 0; i < placed.size(); ++i)
                if (at.x < placed[i].x + widths[i] + 2 && placed[i].x < at.x + width + 2 && at.y < placed[i].y + 10 &&
                    placed[i].y < at.y + 10)
                    return true;
            return false;
        };
        // One step of 10 just clears a label in the same row above or below the window; beside it,
        // a wide label may take several. After four steps the label stays where it is, overlapping
        // or not, so the loop always ends.
        for (int tries = 0; tries < 4 && overlaps(); ++tries) {
            if (above || below) at.y += above ? -10 : 10;
            if (left || right) at.x += left ? -10 : 10;
        }
        placed.push_back(at);
        widths.push_back(width);
        marks.push_back({Mark::Text, colour, at, {}, label});
    }
}

// Piece k filled in its colour.
void Fill(std::vector<Mark> &marks, const std::vector<Xy<float>> &piece, size_t k) {
    std::vector<Point> corners = Points(piece);
    // The colour repeats from the ninth piece on. k has to be the piece's index, not the walk's,
    // for a piece to keep its colour from picture to picture.
    marks.push_back({Mark::Filled, fills[k % (sizeof fills / sizeof *fills)], {}, {}, "", corners});
}

// Piece k's number at the middle of its middle row, unless the piece is
// too thin there to hold it.
void Number(std::vector<Mark> &marks, const std::vector<Xy<float>> &piece, size_t k) {
    std::vector<Span> spans = spans_of(Points(piece));
    if (spans.empty()) return;
    // Takes the first and last spans for the top and bottom rows, so it relies on the spans coming
    // in row order.
    int middle = (spans.front().y + spans.back().y) / 2;
    const Span *widest = nullptr;
    // A concave piece can have several spans in the middle row; the widest takes the number.
    for (const Span &s : spans)
        if (s.y == middle && (!widest || s.right - s.left > widest->right - widest->left)) widest = &s;
    std::string label = std::to_string(k + 1);
    // Each character takes 8 pixels, with 2 to spare: "10" needs a span of at least 18.
    if (!widest || widest->right - widest->left < 8 * (int)label.size() + 2) return;
    marks.push_back(
        {Mark::Text, 0, {(float)(widest->left + widest->right) / 2 - 4.0f * label.size(), (float)middle - 4}, {}, label});
}

// The window's sides again, over the fills.
void Window(std::vector<Mark> &marks, ClipWindow w) {
    Point c[5] = {{(float)w.left, (float)w.top},
                  {(float)w.right, (float)w.top},
                  {(float)w.right, (float)w.bottom},
                  {(float)w.left, (float)w.bottom},
                  {(float)w.left, (float)w.top}};
    Path(marks, std::vector<Point>(c, c + 5), 2);
}

// Clips only to learn how many walks there are. The names and their order have to match those
// Steps gives its steps.
std::vector<std::string> Pictures(const Input &input) {
    WeilerAtherton<float> clip = weiler_atherton_clip<float>(input.polygon, input.window);
    std::vector<std::string> names = {"polygon", "crossings"};
    for (size_t k = 1; k <= clip.walks.size(); ++k) names.push_back("walk " + std::to_string(k));
    names.push_back("pieces");
    return names;
}

// A message line, printf's way.
std::string Printed(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Printed(const char *format, ...) {
    // vsnprintf cuts a longer line to 99 characters and the closing zero, so a new message has to
    // fit in that.
    char s[100];
    va_list args;
    va_start(args, format);
    vsnprintf(s, sizeof s, format, args);
    va_end(args);
    return s;
}

// The polygon as given, its crossings, a picture a walk, and the pieces.
std::vector<Step> Steps(const Input &input) {
    WeilerAtherton<float> clip = weiler_atherton_clip<float>(input.polygon, input.window);
    std::vector<Point> polygon = input.polygon;
    Step given = {"polygon", {}, {"polygon:"}, {}, ""};
    for (Point p : polygon) given.trace[0] += " " + xy_text(Xy<float>{p.x, p.y});
    Path(given.marks, polygon, PolygonColour);
    std::vector<Step> steps = {given};

    Step crossings = {"crossings", crossing_lines(clip), {}, {}, ""};
    Path(crossings.marks, polygon, PolygonColour);
    Crossings(crossings.marks, clip);
    int entering = 0;
    // A bool adds 0 or 1; the leaving crossings are then the rest of the total.
    for (const Crossing<float> &x : clip.crossings) entering += x.entering;
    if (!clip.crossings.empty())
        crossings.message = Printed("%d crossings along the polygon: %d entering (green), %d leaving (red)",
                                 (int)clip.crossings.size(), entering, (int)clip.crossings.size() - entering);
    else
        crossings.message = clip.contains == ContainsPolygon  ? "No crossing: the polygon lies inside the window"
                            : clip.contains == ContainsWindow ? "No crossing: the window lies inside the polygon"
                                                              : "No crossing: the polygon and the window share nothing";
    steps.push_back(crossings);

    for (size_t k = 0; k < clip.walks.size(); ++k) {
        const Walk<float> &walk = clip.walks[k];
        Step step = {"walk " + std::to_string(k + 1), walk_lines(clip, (int)k), {}, {}, ""};
        // Pieces closed by earlier walks lie under this walk's lines. Walks are ordered by first
        // crossing and pieces by topmost corner, so walk 1 may close piece 2; going through .piece
        // gives it fills[1], as in the last picture.
        for (size_t j = 0; j < k; ++j) Fill(step.marks, clip.pieces[clip.walks[j].piece], clip.walks[j].piece);
        Path(step.marks, polygon, ContextColour);
        int corners = 0;
        for (const Stretch<float> &s : walk.stretches) {
            // A stretch includes both its crossings, so one ends where the next begins and the
            // walk shows no gaps.
            std::vector<Point> points = Points(s.points);
            int colour = s.window ? WindowWalkColour : PolygonColour;
            Path(step.marks, points, colour);
            for (size_t i = 0; i + 1 < points.size(); ++i) Arrow(step.marks, points[i], points[i + 1], colour);
            for (Xy<float> c : s.corners) Square(step.marks, At(c), WindowWalkColour);
            corners += (int)s.corners.size();
        }
        Crossings(step.marks, clip);
        // Each stretch starts at a crossing of its own, so in a closed walk the stretches count
        // the crossings: two along the polygon and two along the window make 4. Crossings, walks
        // and pieces count from 0 in the clip and from 1 in the text.
        step.message = Printed("Walk %d from crossing %d: %d crossings, %d window corner%s: piece %d",
                            (int)k + 1, walk.stretches[0].from + 1, (int)walk.stretches.size(), corners,
                            corners == 1 ? "" : "s", walk.piece + 1);
        steps.push_back(step);
    }

    Step pieces = {"pieces", {}, piece_lines(clip), {}, ""};
    // Later marks cover earlier ones: fills, then the window's sides, the pieces' outlines, the
    // dotted polygon, and the numbers last. This goes by pieces, not walks, since a polygon inside
    // the window, or a window inside the polygon, gives a piece without any walk.
    for (size_t k = 0; k < clip.pieces.size(); ++k) Fill(pieces.marks, clip.pieces[k], k);
    Window(pieces.marks, input.window);
    for (const std::vector<Xy<float>> &piece : clip.pieces) Path(pieces.marks, Points(piece), PolygonColour);
    Path(pieces.marks, polygon, 0, true);
    for (size_t k = 0; k < clip.pieces.size(); ++k) Number(pieces.marks, clip.pieces[k], k);
    float area = 0;
    // Each sum is taken in Ext and stored back as float, the way the program's own rule computes.
    for (float a : clip.areas) area = (float)(Ext(area) + Ext(a));
    pieces.message = clip.pieces.empty() ? "No piece"
                     : clip.pieces.size() == 1
                         ? Printed("One piece, of area %.6g", area)
                         : Printed("%d pieces, of area %.6g in all", (int)clip.pieces.size(), area);
    steps.push_back(pieces);
    return steps;
}

}  // namespace

// The values are matched to Algorithm's fields by position, so their order matters, and each count
// follows its array. Pictures and Steps are local to this file and are reached through this row.
const Algorithm weiler_atherton = {
    "weiler-atherton",
    "Weiler-Atherton",
    "a polygon cut into its pieces: its crossings with the window, then walks along both",
    "K. Weiler and P. Atherton, Hidden surface removal using polygon area sorting, SIGGRAPH '77, Computer "
    "Graphics 11(2), 1977",
    ClipsPolygon,
    weiler_atherton_cases,
    nweiler_atherton_cases,
    weiler_atherton_hard,
    nweiler_atherton_hard,
    "corner",
    "walk",
    weiler_atherton_mistakes,
    nweiler_atherton_mistakes,
    Pictures,
    Steps,
    weiler_atherton_question,
    weiler_atherton_judge,
    weiler_atherton_differs,
    weiler_atherton_failed,
    weiler_atherton_said,
    true,
};

}  // namespace clipdemo
