#!/usr/bin/python3
"""Doubles a hand-drawn XPM picture with Scale2x (EPX): each pixel becomes four, and a corner
takes its neighbours' colour where two of them meet along a diagonal, so that slopes and
curves come out smooth instead of in 2x2 steps. No colour is invented: the doubled picture
keeps the palette (and the transparent colour) of the original.

Usage: scale2x.py IN.xpm OUT@2x.xpm
"""
import re
import sys


def read(path):
    text = open(path, encoding="utf-8").read()
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    width, height, colours, cpp = (int(n) for n in strings[0].split()[:4])
    palette = strings[1:1 + colours]
    rows = strings[1 + colours:1 + colours + height]
    pixels = [[row[x * cpp:(x + 1) * cpp] for x in range(width)] for row in rows]
    head = text[:text.index('"')]
    return head, strings[0], palette, pixels, cpp


def scale2x(pixels):
    h, w = len(pixels), len(pixels[0])
    at = lambda x, y: pixels[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]
    out = [[None] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p, a, b, c, d = at(x, y), at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            e0 = a if c == a and c != d and a != b else p
            e1 = b if a == b and a != c and b != d else p
            e2 = c if d == c and d != b and c != a else p
            e3 = d if b == d and b != a and d != c else p
            out[2 * y][2 * x], out[2 * y][2 * x + 1] = e0, e1
            out[2 * y + 1][2 * x], out[2 * y + 1][2 * x + 1] = e2, e3
    return out


def main():
    source, target = sys.argv[1], sys.argv[2]
    head, header, palette, pixels, cpp = read(source)
    doubled = scale2x(pixels)
    fields = header.split()
    fields[0], fields[1] = str(2 * int(fields[0])), str(2 * int(fields[1]))
    name = re.sub(r"\W", "_", target.rsplit("/", 1)[-1].rsplit(".", 1)[0])
    head = re.sub(r"static const char \*\w+\[\]", f"static const char *{name}[]", head)
    head = head.replace("/* XPM */\n", "/* XPM */\n/* Doubled from " + source.rsplit("/", 1)[-1]
                        + " by tools/pictures/scale2x.py */\n", 1)
    lines = [f'"{" ".join(fields)}",'] + [f'"{c}",' for c in palette]
    lines += [f'"{"".join(row)}",' for row in doubled]
    lines[-1] = lines[-1].rstrip(",")
    open(target, "w", encoding="utf-8").write(head + "\n".join(lines) + "\n};\n")


if __name__ == "__main__":
    main()
