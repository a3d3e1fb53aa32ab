#!/usr/bin/env python3
"""Writes the tables of the published colour maps into src/plot3d/colormaps/, a file each.

The entries are the maps' published values at 256 equal steps, rounded to 8 bits a channel;
matplotlib holds them (Debian: python3-matplotlib). Run from the top of the tree:

    /usr/bin/python3 scripts/colormap-tables.py
"""
import pathlib

from matplotlib import colormaps

# Name in the pack, matplotlib's name, the file's first line.
MAPS = [
    ("viridis", "viridis", "Perceptually uniform, from dark blue through green to yellow."),
    ("plasma", "plasma", "Perceptually uniform, from dark blue through magenta to yellow."),
    ("inferno", "inferno", "Perceptually uniform, from black through red to pale yellow."),
    ("magma", "magma", "Perceptually uniform, from black through purple to pale yellow."),
    ("cividis", "cividis", "Perceptually uniform and readable with colour-vision deficiency, "
     "from dark blue to yellow."),
    ("turbo", "turbo", "A rainbow, from dark blue through green and yellow to dark red, "
     "smoother than the classic jet."),
    ("greys", "Greys", "From white to black."),
]

HEADER = """// {doc}
// The published table at 256 equal steps; written by scripts/colormap-tables.py.
#include "qtz/plot3d/QTZ_colormap.h"

namespace qtz {{

const TColorMap& {func}() {{
    static const TStopsColorMap Map{{
{rows}
    }};
    return Map;
}}

}}  // namespace qtz
"""


def entry(rgba):
    r, g, b = (int(round(c * 255)) for c in rgba[:3])
    return f"0x{b:02X}{g:02X}{r:02X}"


def main():
    out = pathlib.Path("src/plot3d/colormaps")
    for name, source, doc in MAPS:
        cmap = colormaps[source]
        values = [entry(cmap(i / 255)) for i in range(256)]
        rows = "\n".join("        " + ", ".join(values[i:i + 8]) + "," for i in range(0, 256, 8))
        func = name.capitalize() + "ColorMap"
        (out / f"{name.capitalize()}.cpp").write_text(HEADER.format(doc=doc, func=func, rows=rows))


if __name__ == "__main__":
    main()
