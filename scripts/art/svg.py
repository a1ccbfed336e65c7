"""Reads sheets of drawings in the subset of SVG that resources/README.md describes."""

import math
import re
from xml.etree import ElementTree

from fontTools.misc.transform import Identity
from fontTools.svgLib.path.shapes import PathBuilder
from PIL import ImageColor
from shapely import affinity
from shapely.geometry import CAP_STYLE, JOIN_STYLE, LinearRing, LineString
from shapely.ops import substring, unary_union

from .drawing import Drawing, Shape
from .outlines import interior, lettering, path_contours

DEFAULT_STYLE = {
    "color": "black",
    "fill": "black",
    "font-family": "Roboto",
    "font-size": "16",
    "stroke": "none",
    "stroke-dasharray": "none",
    "stroke-linecap": "butt",
    "stroke-linejoin": "miter",
    "stroke-width": "1",
}
CAPS = {"butt": CAP_STYLE.flat, "round": CAP_STYLE.round, "square": CAP_STYLE.square}
JOINS = {"bevel": JOIN_STYLE.bevel, "miter": JOIN_STYLE.mitre, "round": JOIN_STYLE.round}


def numbers(text):
    return [float(number) for number in text.replace(",", " ").split()]


def kind_of(element):
    return element.tag.rpartition("}")[2]


def transform_of(element):
    matrix = Identity
    for operation, arguments in re.findall(r"(\w+)\(([^)]*)\)", element.get("transform", "")):
        values = numbers(arguments)
        if operation == "rotate":
            values = [math.radians(*values)]
        matrix = matrix.transform(values) if operation == "matrix" else getattr(matrix, operation)(*values)
    return matrix


def style_of(element, inherited):
    return {name: element.get(name, value) for name, value in inherited.items()}


def colour_of(paint, style):
    return ImageColor.getrgb(style["color"] if style[paint] == "currentColor" else style[paint])


def contours_of(element):
    builder = PathBuilder()
    geometry = {name: value for name, value in element.items() if name != "transform"}
    if not builder.add_path_from_element(ElementTree.Element(element.tag, geometry)):
        raise ValueError(f"<{kind_of(element)}> is not supported")
    return path_contours(builder.paths[0])


def dashes(line, pattern):
    if pattern == "none":
        return [line]
    dash, gap = numbers(pattern)
    starts = (index * (dash + gap) for index in range(math.ceil(line.length / (dash + gap))))
    return [substring(line, start, start + dash) for start in starts]


def stroke_area(contours, style):
    lines = (LinearRing(points) if points[0] == points[-1] else LineString(points) for points in contours)
    pieces = (piece for line in lines for piece in dashes(line, style["stroke-dasharray"]))
    ends = {"cap_style": CAPS[style["stroke-linecap"]], "join_style": JOINS[style["stroke-linejoin"]]}
    return unary_union([piece.buffer(float(style["stroke-width"]) / 2, **ends) for piece in pieces])


def text_shapes(element, style):
    area = lettering(element.text, style["font-family"], float(style["font-size"]))
    x, y = float(element.get("x")), float(element.get("y"))
    if element.get("text-anchor") == "middle":
        left, _, right, _ = area.bounds
        x -= (left + right) / 2
    yield Shape(affinity.translate(area, x, y), colour_of("fill", style))


def figure_shapes(element, style):
    contours = contours_of(element)
    if style["fill"] != "none":
        yield Shape(interior(contours), colour_of("fill", style))
    if style["stroke"] != "none":
        yield Shape(stroke_area(contours, style), colour_of("stroke", style))


class Sheet:
    """An SVG file in which each nested <svg> is one drawing, named by its id."""

    def __init__(self, path):
        self._root = ElementTree.parse(path).getroot()
        self._by_id = {element.get("id"): element for element in self._root.iter()}

    def names(self):
        return [child.get("id") for child in self._root if kind_of(child) == "svg"]

    def drawing(self, name, colour=None):
        """`colour` takes the place of the sheet's currentColor."""
        element = self._by_id[name]
        style = style_of(self._root, DEFAULT_STYLE) | ({"color": colour} if colour else {})
        shapes = list(self._shapes(element, style))
        return Drawing(float(element.get("width")), float(element.get("height")), shapes)

    def _shapes(self, element, inherited):
        xx, xy, yx, yy, dx, dy = transform_of(element)
        for area, colour in self._untransformed_shapes(element, style_of(element, inherited)):
            yield Shape(affinity.affine_transform(area, [xx, yx, xy, yy, dx, dy]), colour)

    def _untransformed_shapes(self, element, style):
        match kind_of(element):
            case "svg" | "g":
                return [shape for child in element for shape in self._shapes(child, style)]
            case "use":
                return self._shapes(self._by_id[element.get("href").removeprefix("#")], style)
            case "text":
                return text_shapes(element, style)
            case _:
                return figure_shapes(element, style)
