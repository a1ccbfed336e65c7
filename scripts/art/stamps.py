"""Sets a stamp's words into the frames of the two sets."""

import csv
from typing import NamedTuple

from PIL import ImageColor
from shapely import affinity
from shapely.ops import unary_union

from .drawing import Shape
from .outlines import lettering

LINE_BREAK = "/"
LINE_PITCH = 0.92
LETTER_SPACING = 0.03
NARROWEST = 0.68  # Long words are condensed this far before they are set smaller.
WIDEST = 1.15


class Stamp(NamedTuple):
    words: str
    colour: str
    emblem: str

    @property
    def name(self):
        return self.words.replace(LINE_BREAK, " ").replace(" ", "_").lower()


class TextBox(NamedTuple):
    family: str
    centre: tuple[float, float]
    width: float
    height: float
    largest_size: float


OUTLINED_TEXT = TextBox("Roboto Slab", centre=(120, 40), width=204, height=48, largest_size=54)
PLATE_TEXT = TextBox("Roboto Condensed", centre=(152, 40), width=152, height=50, largest_size=48)


def read_stamps(path):
    with path.open(encoding="utf-8", newline="") as file:
        return [Stamp(**row) for row in csv.DictReader(file)]


def centred_lines(words, family, size):
    lines = []
    for index, text in enumerate(words.upper().split(LINE_BREAK)):
        line = lettering(text, family, size, LETTER_SPACING * size)
        left, _, right, _ = line.bounds
        lines.append(affinity.translate(line, -(left + right) / 2, index * LINE_PITCH * size))
    return unary_union(lines)


def fitted_words(stamp, box):
    area = centred_lines(stamp.words, box.family, box.largest_size)
    left, top, right, bottom = area.bounds
    room = box.width / (right - left)
    y_scale = min(1, box.height / (bottom - top), room / NARROWEST)
    x_scale = min(room, y_scale * WIDEST)
    x, y = box.centre
    placed = affinity.affine_transform(area, [x_scale, 0, 0, y_scale, x, y - y_scale * (top + bottom) / 2])
    return Shape(placed, ImageColor.getrgb(stamp.colour))


def outlined_stamp(sheet, stamp):
    """The first set: ink only, so that the page shows through as under a real stamp."""
    frame = sheet.drawing("outlined", stamp.colour)
    return frame._replace(shapes=[*frame.shapes, fitted_words(stamp, OUTLINED_TEXT)])


def plate_stamp(sheet, stamp):
    """The second set: an opaque plate with an emblem, which stays legible on a busy picture."""
    frame, emblem = (sheet.drawing(name, stamp.colour) for name in ("plate", stamp.emblem))
    return frame._replace(shapes=[*frame.shapes, *emblem.shapes, fitted_words(stamp, PLATE_TEXT)])
