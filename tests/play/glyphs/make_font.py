"""Makes a small TrueType font for the tests of hostile and odd fonts: every
glyph a filled box, the advance, the em and the line's height as asked."""
import argparse

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

PRINTABLE = [chr(c) for c in range(0x21, 0x7F)]


def box(width, height):
    pen = TTGlyphPen(None)
    if width > 0 and height > 0:
        pen.moveTo((0, 0))
        pen.lineTo((0, height))
        pen.lineTo((width, height))
        pen.lineTo((width, 0))
        pen.closePath()
    return pen.glyph()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("path")
    parser.add_argument("--em", type=int, default=1000, help="units to the em")
    parser.add_argument("--advance", type=int, default=600, help="every glyph's advance, in units")
    parser.add_argument("--ascent", type=int, default=800)
    parser.add_argument("--descent", type=int, default=200)
    parser.add_argument("--without", default="", help="characters the font has no glyph for")
    parser.add_argument("--none", action="store_true", help="no glyph for any printable character")
    args = parser.parse_args()

    characters = [] if args.none else [c for c in PRINTABLE if c not in args.without]
    names = [".notdef", "space"] + [f"c{ord(c)}" for c in characters]
    ink_width = max(min(args.advance, args.em) // 2, 0)
    glyphs = {name: box(0, 0) for name in (".notdef", "space")}
    glyphs.update({f"c{ord(c)}": box(ink_width, args.ascent // 2) for c in characters})
    cmap = {ord(" "): "space"}
    cmap.update({ord(c): f"c{ord(c)}" for c in characters})

    builder = FontBuilder(args.em, isTTF=True)
    # The extents fontTools would work out from advances this wide overflow
    # the 16 bits they are kept in; no reader needs them.
    builder.font.recalcBBoxes = False
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics({name: (args.advance, 0) for name in names})
    builder.setupHorizontalHeader(ascent=args.ascent, descent=-args.descent)
    builder.setupNameTable({"familyName": "Test Boxes", "styleName": "Regular"})
    builder.setupOS2(xAvgCharWidth=min(args.advance, 0x7FFF), sTypoAscender=args.ascent,
                     sTypoDescender=-args.descent, usWinAscent=args.ascent,
                     usWinDescent=args.descent)
    builder.setupPost()
    builder.save(args.path)


if __name__ == "__main__":
    main()
