"""Packs pictures into sprite sheets."""
from dataclasses import dataclass, field

from raster import Canvas
from recipes import RecipeError

SHEET_SIZE = 2048
BLEED = 2
LARGEST_PACKED = 1000  # pixels


@dataclass
class Frame:
    name: str
    place: str
    svg: str
    width: int
    height: int
    scale: float
    insets: tuple
    alone: bool
    loose: bool
    x: int = 0
    y: int = 0

    @staticmethod
    def of(name, place, picture):
        longest = max(picture.size)
        scale = picture.scale or (2 if longest <= 200 else 1.5 if longest <= 480 else 1)
        width, height = (round(side * scale) for side in picture.size)
        alone = picture.alone or max(width, height) > LARGEST_PACKED
        return Frame(name, place, picture.svg(), width, height, scale, picture.insets, alone, picture.loose)

    def entry(self):
        entry = {"rect": [self.x, self.y, self.width, self.height], "scale": self.scale}
        return entry | {"insets": list(self.insets)} if self.insets else entry


@dataclass
class Sheet:
    file: str
    bleed: int
    frames: list = field(default_factory=list)

    def fingerprint(self):
        return repr([(frame.svg, frame.x, frame.y, frame.width, frame.height) for frame in self.frames])

    def write(self, path):
        width = max(frame.x + frame.width for frame in self.frames) + self.bleed
        height = max(frame.y + frame.height for frame in self.frames) + self.bleed
        with Canvas(width, height) as canvas:
            for frame in self.frames:
                try:
                    canvas.draw(frame.svg, frame.x, frame.y, frame.width, frame.height, self.bleed)
                except ValueError as error:
                    raise RecipeError(f"{frame.place}: {frame.name}: {error}") from error
            canvas.save(path)


def pack(group, frames):
    """Fills shelves, tallest pictures first. Large and repeating pictures get a sheet each."""
    sheets = []

    def new_sheet(bleed):
        sheets.append(Sheet(f"sheets/{group}_{len(sheets)}.png", bleed))
        return sheets[-1]

    sheet, x, y, shelf = None, 0, 0, 0
    for frame in sorted(frames, key=lambda frame: (-frame.height, frame.name)):
        if frame.loose:
            sheets.append(Sheet(frame.name, 0, [frame]))
            continue
        if frame.alone:
            new_sheet(0).frames.append(frame)
            continue
        width, height = frame.width + 2 * BLEED, frame.height + 2 * BLEED
        if x + width > SHEET_SIZE:
            x, y, shelf = 0, y + shelf, 0
        if sheet is None or y + height > SHEET_SIZE:
            sheet, x, y, shelf = new_sheet(BLEED), 0, 0, 0
        frame.x, frame.y = x + BLEED, y + BLEED
        sheet.frames.append(frame)
        x, shelf = x + width, max(shelf, height)
    return sheets
