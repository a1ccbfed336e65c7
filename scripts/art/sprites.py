"""Reads the 16-colour pictures that are drawn pixel by pixel, one character for each."""

from PIL import Image, ImageColor

GROUND, WHITE = 1, 2  # Index 0 is black, which cursors need under their mask.


def content_lines(text):
    return [line for line in text.splitlines() if line and not line.startswith("#")]


class Palette:
    def __init__(self, path):
        entries = [line.split()[:2] for line in content_lines(path.read_text(encoding="utf-8"))]
        self._letters = [letter for letter, _ in entries]
        self._values = [value for _, colour in entries for value in ImageColor.getrgb(colour)]

    def blank(self, size):
        image = Image.new("P", size, GROUND)
        image.putpalette(self._values)
        return image

    def image(self, name, rows):
        if len(set(map(len, rows))) != 1:
            raise ValueError(f"the rows of {name} differ in length")
        image = self.blank((len(rows[0]), len(rows)))
        image.putdata([self._letters.index(letter) for row in rows for letter in row])
        return image


def read_sprites(path, palette):
    """Yields (name, the numbers after the name, image) for each block of the file."""
    for block in path.read_text(encoding="utf-8").split("\n\n"):
        if lines := content_lines(block):
            name, *numbers = lines[0].split()
            yield name, tuple(map(int, numbers)), palette.image(name, lines[1:])


def coverage(image):
    """255 where the sprite has a pixel, 0 on its ground."""
    return Image.frombytes("L", image.size, image.tobytes()).point(lambda index: 255 * (index != GROUND))
