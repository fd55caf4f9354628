"""The rows that an SVG of textshow-play draws, read back cell by cell. A row
is a <text> element that stands at its column (its x, in cells of 8 px),
cut into pieces: each piece after the first is a <tspan> that goes on where
the piece before it ended, and takes its fill from itself or from the row."""
import html
import re

CELL_WIDTH = 8
ROW = re.compile(r"<text\b([^>]*)>(.*?)</text>", flags=re.S)
PIECE = re.compile(r"<tspan\b([^>]*)>|</tspan>|([^<]+)")


def attribute(attributes, name):
    found = re.search(rf' {name}="([^"]*)"', attributes)
    return found.group(1) if found else None


def cells_of(attributes, content):
    """The cells that a row draws, as {column: (character, fill)}; a fill of
    None is the SVG's own."""
    cells, fills = {}, [attribute(attributes, "fill")]
    column = int(attribute(attributes, "x") or 0) // CELL_WIDTH
    for opening, characters in PIECE.findall(content):
        if opening:
            fills.append(attribute(opening, "fill") or fills[-1])
        elif characters:
            for character in html.unescape(characters):
                if character != " ":
                    cells[column] = (character, fills[-1])
                column += 1
        else:
            fills.pop()
    return cells


def characters_of(cells, width=100):
    """A row's characters, blanks at either end left out."""
    return "".join(cells.get(column, (" ",))[0] for column in range(width)).strip()
