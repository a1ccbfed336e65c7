"""A vector picture as flat-coloured areas, and its rendering into pixels."""

from typing import NamedTuple

import cairo
from PIL import Image
from shapely.geometry.base import BaseGeometry

from .outlines import rings


class Shape(NamedTuple):
    area: BaseGeometry
    colour: tuple[int, int, int]


class Drawing(NamedTuple):
    """Shapes from back to front, in a frame measured in pixels at 96 dpi."""

    width: float
    height: float
    shapes: list[Shape]


def render(drawing):
    """The drawing with smooth edges, as an RGBA image with straight alpha."""
    size = (round(drawing.width), round(drawing.height))
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, *size)
    context = cairo.Context(surface)
    context.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    for area, colour in drawing.shapes:
        for ring in rings(area):
            context.new_sub_path()
            for point in ring:
                context.line_to(*point)
        context.set_source_rgb(*(channel / 255 for channel in colour))
        context.fill()
    surface.flush()
    return Image.frombytes("RGBA", size, bytes(surface.get_data()), "raw", "BGRa")
