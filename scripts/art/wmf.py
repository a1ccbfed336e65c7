"""Writes drawings as Windows metafiles of filled polygons, which need no font and scale without pens."""

import functools
import operator
import struct

from .outlines import rings

UNITS_PER_PIXEL = 15
UNITS_PER_INCH = 96 * UNITS_PER_PIXEL
TOLERANCE = 0.6 / UNITS_PER_PIXEL  # Finer detail would be lost in rounding to whole units.

META_EOF = 0x0000
META_SAVEDC = 0x001E
META_SETPOLYFILLMODE = 0x0106
META_RESTOREDC = 0x0127
META_SELECTOBJECT = 0x012D
META_DELETEOBJECT = 0x01F0
META_SETWINDOWORG = 0x020B
META_SETWINDOWEXT = 0x020C
META_CREATEPENINDIRECT = 0x02FA
META_CREATEBRUSHINDIRECT = 0x02FC
META_POLYPOLYGON = 0x0538

ALTERNATE = 1
BS_SOLID = 0
PS_NULL = 5
LAST_SAVED_STATE = -1
PEN_SLOT = 0

HEADER = struct.Struct("<HHHIHI2x")
MEMORY_METAFILE = 1
VERSION = 0x0300
PLACEABLE_HEADER = struct.Struct("<I2x4hH4x")
PLACEABLE_KEY = 0x9AC6CDD7


def units(pixels):
    return round(pixels * UNITS_PER_PIXEL)


def record(function, *parameters):
    words = struct.pack(f"<H{len(parameters)}H", function, *(value & 0xFFFF for value in parameters))
    return struct.pack("<I", 2 + len(words) // 2) + words


def brush_record(colour):
    red, green, blue = colour
    return record(META_CREATEBRUSHINDIRECT, BS_SOLID, red | green << 8, blue, 0)


def area_record(area):
    outlines = rings(area.simplify(TOLERANCE))
    coordinates = (units(value) for outline in outlines for point in outline for value in point)
    return record(META_POLYPOLYGON, len(outlines), *map(len, outlines), *coordinates)


def records(drawing, colours):
    yield record(META_SETWINDOWORG, 0, 0)
    yield record(META_SETWINDOWEXT, units(drawing.height), units(drawing.width))
    yield record(META_SAVEDC)
    yield record(META_SETPOLYFILLMODE, ALTERNATE)
    yield record(META_CREATEPENINDIRECT, PS_NULL, 0, 0, 0, 0)
    yield record(META_SELECTOBJECT, PEN_SLOT)
    yield from map(brush_record, colours)
    for area, colour in drawing.shapes:
        yield record(META_SELECTOBJECT, PEN_SLOT + 1 + colours.index(colour))
        yield area_record(area)
    # Restoring deselects the pen and the last brush, which could not be deleted otherwise.
    yield record(META_RESTOREDC, LAST_SAVED_STATE)
    yield from (record(META_DELETEOBJECT, slot) for slot in range(1 + len(colours)))
    yield record(META_EOF)


def metafile(drawing):
    colours = sorted({shape.colour for shape in drawing.shapes})
    body = list(records(drawing, colours))
    header_words, sizes = HEADER.size // 2, [len(entry) // 2 for entry in body]
    fields = (header_words, VERSION, header_words + sum(sizes), 1 + len(colours), max(sizes))
    return HEADER.pack(MEMORY_METAFILE, *fields) + b"".join(body)


def placeable_metafile(drawing):
    bounds = (0, 0, units(drawing.width), units(drawing.height))
    header = PLACEABLE_HEADER.pack(PLACEABLE_KEY, *bounds, UNITS_PER_INCH)
    checksum = functools.reduce(operator.xor, (word for (word,) in struct.iter_unpack("<H", header)))
    return header + struct.pack("<H", checksum) + metafile(drawing)
