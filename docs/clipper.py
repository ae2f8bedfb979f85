#!/usr/bin/env python3
"""A Sutherland-Hodgman clipper that answers clipdemo --check: a student's
starting point. Check it with

    clipdemo --check="python3 clipper.py"

It reads "window: X1,Y1,X2,Y2" and "polygon: X,Y ... X,Y" (closed: the last
corner repeats the first) and writes the polygon after each side, top,
right, bottom, left, closed as well."""
import sys


def clip(polygon, inside, crossing):
    """One side: the corners of the open polygon that the side keeps."""
    out = []
    for i, e in enumerate(polygon):
        s = polygon[i - 1]  # the edge from s to e; the first closes the polygon
        if inside(e):
            if not inside(s):
                out.append(crossing(s, e))
            out.append(e)
        elif inside(s):
            out.append(crossing(s, e))
    return out


def on_y(line):
    """Where an edge meets the horizontal side line y = line."""
    return lambda s, e: (s[0] + (line - s[1]) * (e[0] - s[0]) / (e[1] - s[1]), line)


def on_x(line):
    """Where an edge meets the vertical side line x = line."""
    return lambda s, e: (line, s[1] + (line - s[0]) * (e[1] - s[1]) / (e[0] - s[0]))


def main():
    window, polygon = None, []
    for text in sys.stdin:
        name, _, rest = text.partition(":")
        if name == "window":
            window = [float(v) for v in rest.split(",")]
        elif name == "polygon":
            polygon = [tuple(float(v) for v in c.split(",")) for c in rest.split()][:-1]
    left, top, right, bottom = window
    # A corner on a side line is inside.
    sides = [
        ("top", lambda c: c[1] >= top, on_y(top)),
        ("right", lambda c: c[0] <= right, on_x(right)),
        ("bottom", lambda c: c[1] <= bottom, on_y(bottom)),
        ("left", lambda c: c[0] >= left, on_x(left)),
    ]
    for name, inside, crossing in sides:
        polygon = clip(polygon, inside, crossing)
        closed = polygon + polygon[:1]
        print(name + ":" + "".join(" %.9g,%.9g" % c for c in closed))


main()
