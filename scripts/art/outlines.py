"""Curves and lettering as polygons, the one shape that every metafile player draws alike."""

import functools

from fontTools.pens.basePen import BasePen
from fontTools.svgLib.path import parse_path
from fontTools.ttLib import TTFont
from PIL import ImageFont
from shapely import affinity
from shapely.geometry import Polygon
from shapely.ops import unary_union

CURVE_STEPS = 16
FONT_FILES = {
    "Roboto": "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Black.ttf",
    "Roboto Condensed": "/usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Bold.ttf",
    "Roboto Slab": "/usr/share/fonts/opentype/roboto/slab/RobotoSlab-Bold.otf",
}


class ContourPen(BasePen):
    """Collects contours as lists of points; a closed one ends where it began."""

    def __init__(self, glyphs=None):
        super().__init__(glyphs)
        self.contours = []

    def _moveTo(self, point):
        self.contours.append([point])

    def _lineTo(self, point):
        self.contours[-1].append(point)

    def _curveToOne(self, *controls):
        points = (self._getCurrentPoint(), *controls)
        for step in range(1, CURVE_STEPS + 1):
            t = step / CURVE_STEPS
            weights = ((1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t**2 * (1 - t), t**3)
            self._lineTo(tuple(sum(w * v for w, v in zip(weights, axis)) for axis in zip(*points)))

    def _closePath(self):
        self._lineTo(self.contours[-1][0])


def path_contours(path_data):
    pen = ContourPen()
    parse_path(path_data, pen)
    return pen.contours


def interior(contours):
    """The area that the contours enclose, by the even-odd rule."""
    area = Polygon()
    for contour in contours:
        if len(contour) > 2:
            area = area.symmetric_difference(Polygon(contour).buffer(0))
    return area


def polygons(area):
    parts = getattr(area, "geoms", [area])
    return [part for part in parts if isinstance(part, Polygon) and not part.is_empty]


def rings(area):
    """The boundaries of an area and of its holes, without their repeated last points."""
    return [ring.coords[:-1] for part in polygons(area) for ring in (part.exterior, *part.interiors)]


@functools.cache
def load_font(family):
    font = TTFont(FONT_FILES[family])
    return font, ImageFont.truetype(FONT_FILES[family], font["head"].unitsPerEm)


def lettering(text, family, size, spacing=0):
    """The area of one line of text that starts at the origin, on its baseline; y runs down."""
    font, measurer = load_font(family)
    glyphs = font.getGlyphSet()
    scale = size / measurer.size
    letters = []
    for index, letter in enumerate(text):
        pen = ContourPen(glyphs)
        glyphs[font.getBestCmap()[ord(letter)]].draw(pen)
        # Measured up to and with the letter, so that its kerning against the one before counts.
        start = measurer.getlength(text[: index + 1]) - measurer.getlength(letter)
        placement = [scale, 0, 0, -scale, start * scale + index * spacing, 0]
        letters.append(affinity.affine_transform(interior(pen.contours), placement))
    return unary_union(letters)
