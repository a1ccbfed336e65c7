"""Writes bitmap, icon and cursor files, all with the plain 40-byte header that every Windows reads."""

import struct
from typing import NamedTuple

FILE_HEADER = struct.Struct("<2sI4xI")
INFO_HEADER = struct.Struct("<IiiHH4xIii8x")
DIRECTORY = struct.Struct("<2xHH")
DIRECTORY_ENTRY = struct.Struct("<BBBxHHII")
ICON_TYPE, CURSOR_TYPE = 1, 2
PIXELS_PER_METRE = 3780  # 96 dpi
PALETTE_SIZE = 16


class Layout(NamedTuple):
    depth: int
    packing: str


LAYOUTS = {"1": Layout(1, "1"), "P": Layout(4, "P;4"), "RGB": Layout(24, "BGR"), "RGBA": Layout(32, "BGRA")}


def rows(image):
    """The pixels from the bottom row up, each row padded to four bytes."""
    depth, packing = LAYOUTS[image.mode]
    stride = (image.width * depth + 31) // 32 * 4
    return image.tobytes("raw", packing, stride, -1)


def colour_table(image):
    if image.mode != "P":
        return b""
    values = image.getpalette()
    return b"".join(bytes([*reversed(values[3 * index : 3 * index + 3]), 0]) for index in range(PALETTE_SIZE))


def header(image, height, byte_count):
    fields = (image.width, height, 1, LAYOUTS[image.mode].depth, byte_count)
    resolution = (PIXELS_PER_METRE, PIXELS_PER_METRE)
    return INFO_HEADER.pack(INFO_HEADER.size, *fields, *resolution) + colour_table(image)


def bitmap_file(image):
    pixels = rows(image)
    info = header(image, image.height, len(pixels))
    offset = FILE_HEADER.size + len(info)
    return FILE_HEADER.pack(b"BM", offset + len(pixels), offset) + info + pixels


def masked_dib(image, opacity):
    """An icon's or cursor's picture, followed by the mask that is set where the screen shows through."""
    mask = opacity.point(lambda value: 0 if value else 255, "1")
    colours = image.copy()
    colours.paste(0, mask=mask)  # Anything but black would invert the screen there.
    pixels = rows(colours) + rows(mask)
    return header(image, 2 * image.height, len(pixels)) + pixels


def directory_file(file_type, entries):
    """`entries` holds (image, its DIB, the two fields whose meaning depends on the file type)."""
    directory = DIRECTORY.pack(file_type, len(entries))
    offset = DIRECTORY.size + DIRECTORY_ENTRY.size * len(entries)
    for image, dib, fields in entries:
        colour_count = PALETTE_SIZE if image.mode == "P" else 0
        directory += DIRECTORY_ENTRY.pack(*image.size, colour_count, *fields, len(dib), offset)
        offset += len(dib)
    return directory + b"".join(dib for _, dib, _ in entries)


def icon_file(images):
    planes_and_depth = (1, LAYOUTS["RGBA"].depth)
    entries = [(image, masked_dib(image, image.getchannel("A")), planes_and_depth) for image in images]
    return directory_file(ICON_TYPE, entries)


def cursor_file(image, opacity, hot_spot):
    return directory_file(CURSOR_TYPE, [(image, masked_dib(image, opacity), hot_spot)])
