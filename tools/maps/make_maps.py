#!/usr/bin/env python3
"""Writes the battle maps (TMX) and the picture of their placement tiles into the given folder.

Every map is 30 x 30 isometric tiles with one straight lane through its centre, from the player's base at the lower
left to the enemy's at the upper right. Positions below are (column, row) in tiles. The maps hold only geometry: the
ground that the player sees belongs to the battle's background picture.
"""

import struct
import sys
import zlib
from dataclasses import dataclass, field
from pathlib import Path

TILES = 30
TILE_WIDTH, TILE_HEIGHT = 128, 64
MIDDLE = TILES / 2
# The path grid takes a column's passability from row 5, so every lane must include that row.
LANE_COLUMNS = range(11, 19)
PLACEABLE, BLOCKED = 1, 2


@dataclass
class Layout:
    """Rows are given for the enemy's half; the player's half mirrors it."""

    first_row: int = 5
    base: float = 7.5
    deploy_line: float = 11.5
    formation: tuple = (13, 11.8, 10.6, 9.6)
    points: dict = field(default_factory=dict)

    @property
    def lane_rows(self):
        return range(self.first_row, TILES - self.first_row)


def ranks(prefix, first_number, rows):
    """Numbered places, five to a row, filled from the lane's axis outwards."""
    places = [(MIDDLE + side, row) for row in rows for side in (0, -1.6, 1.6, -3, 3)]
    return {f"{prefix}{number}": place for number, place in enumerate(places, first_number)}


def footprint_anchors():
    """Where the defence editor puts units that have no place yet: the base, then twenty more."""
    places = [(column + 0.5, row + 0.5) for row in (14, 12, 10) for column in (15, 13, 17, 19)]
    places += [(column + 0.5, row + 0.5) for row in (8, 6) for column in (13, 19)]
    places += [(column + 0.5, 16.5) for column in (15, 13, 17, 19)]
    return {"unit0": (17.5, 8.5)} | {f"unit{number}": place for number, place in enumerate(places, 1)}


MAPS = {
    "tarvo_battle_pve": Layout(),
    "tarvo_battle_arena": Layout(base=7, formation=(12.6, 11.4, 10.2, 9.2)),
    "tarvo_battle_resource": Layout(first_row=4, base=6.5, deploy_line=12.5, points=footprint_anchors()),
    # The first place of a boss team is its leader's, behind the escort.
    "tarvo_boss": Layout(points={"pos1": (MIDDLE, 9)} | ranks("pos", 2, (12, 13.4, 6.6, 5.6))),
    "tarvo_fightforever": Layout(),
}


def named_points(layout):
    enemy_half = {"base": layout.base, "born1": layout.base + 2.5, "born2": layout.deploy_line}
    enemy_half |= {f"front_line{number}": row for number, row in enumerate(layout.formation, 1)}
    points = {}
    for name, row in enemy_half.items():
        points[f"our_{name}"] = (MIDDLE, TILES - row)
        points[f"enemy_{name}"] = (MIDDLE, row)
    points["back_born_pos"] = (MIDDLE, layout.base + 1)
    for number, (side, rows_ahead) in enumerate([(-2.4, 1), (2.4, 1), (-2.6, -1), (2.6, -1)], 1):
        points[f"npc_pos{number}"] = (MIDDLE + side, layout.base + rows_ahead)
    return points | ranks("pos", 1, (12.5, 11.2, 10, 5.5)) | layout.points


def outlines(layout):
    """The lane's fence and the two halves. They run clockwise on the screen, which keeps units inside."""

    def box(top, bottom):
        left, right = LANE_COLUMNS.start, LANE_COLUMNS.stop
        return [(left, top), (right, top), (right, bottom), (left, bottom), (left, top)]

    top, bottom = layout.lane_rows.start, layout.lane_rows.stop
    return {
        "red_poly_line1": box(top, bottom),
        "green_poly_line1": box(MIDDLE, bottom),
        "green_poly_line2": box(top, MIDDLE),
    }


def object_xml(name, place, body=""):
    x, y = (round(coordinate * TILE_HEIGHT) for coordinate in place)
    return f'  <object name="{name}" x="{x}" y="{y}">{body or "<point/>"}</object>'


def polyline_xml(name, corners):
    x0, y0 = corners[0]
    offsets = " ".join(f"{(x - x0) * TILE_HEIGHT:g},{(y - y0) * TILE_HEIGHT:g}" for x, y in corners)
    return object_xml(name, corners[0], f'<polyline points="{offsets}"/>')


def layer_xml(name, layout, on_lane, off_lane):
    def gid(column, row):
        return on_lane if column in LANE_COLUMNS and row in layout.lane_rows else off_lane

    rows = ",\n".join(",".join(str(gid(column, row)) for column in range(TILES)) for row in range(TILES))
    return f""" <layer name="{name}" width="{TILES}" height="{TILES}" visible="0">
  <data encoding="csv">
{rows}
  </data>
 </layer>"""


def map_xml(layout):
    objects = [object_xml(name, place) for name, place in named_points(layout).items()]
    objects += [polyline_xml(name, corners) for name, corners in outlines(layout).items()]
    tile_size = f'tilewidth="{TILE_WIDTH}" tileheight="{TILE_HEIGHT}"'
    return "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<map version="1.0" orientation="isometric" width="{TILES}" height="{TILES}" {tile_size}>',
        f' <tileset firstgid="1" name="place" {tile_size} tilecount="2" columns="2">',
        f'  <image source="place_tiles.png" width="{2 * TILE_WIDTH}" height="{TILE_HEIGHT}"/>',
        '  <tile id="0"><properties><property name="CanPlace" value="true"/></properties></tile>',
        '  <tile id="1"><properties><property name="CanPlace" value="false"/></properties></tile>',
        " </tileset>",
        layer_xml("place_true_layer", layout, PLACEABLE, 0),
        layer_xml("place_false_layer", layout, 0, BLOCKED),
        ' <objectgroup name="meta">',
        *objects,
        " </objectgroup>",
        "</map>\n",
    ])


def tile_pixel(x, y):
    """A translucent diamond with a stronger rim: green for the first tile, red for the second."""
    color = (110, 230, 120) if x < TILE_WIDTH else (235, 80, 70)
    across = abs((x % TILE_WIDTH + 0.5) / TILE_WIDTH * 2 - 1)
    down = abs((y + 0.5) / TILE_HEIGHT * 2 - 1)
    reach = across + down
    return bytes((*color, 0 if reach > 0.97 else 170 if reach > 0.9 else 60))


def tiles_png():
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    width = 2 * TILE_WIDTH
    pixels = b"".join(b"\0" + b"".join(tile_pixel(x, y) for x in range(width)) for y in range(TILE_HEIGHT))
    header = struct.pack(">IIBBBBB", width, TILE_HEIGHT, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels)) + chunk(b"IEND", b"")


def main(folder):
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "place_tiles.png").write_bytes(tiles_png())
    for name, layout in MAPS.items():
        (folder / f"{name}.tmx").write_text(map_xml(layout), encoding="utf-8")


if __name__ == "__main__":
    main(Path(sys.argv[1]))
