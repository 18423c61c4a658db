"""What templates draw with: the palette, gradients, outlined shapes, icons and text. Units are points, y down."""
import hashlib
import json
import math
import re
from dataclasses import dataclass, field
from functools import cache
from pathlib import Path
from xml.sax.saxutils import escape

import icons

INK = "#1a1208"

# Each colour is a gradient, light above and dark below.
PALETTE = {
    "gold": ("#ffe9a0", "#b47c24"),
    "yellow": ("#ffe566", "#f0a818"),
    "amber": ("#ffd34e", "#dc7f12"),
    "orange": ("#f7a93b", "#7c3a0c"),
    "fire": ("#ffd84a", "#e8421a"),
    "red": ("#f4735c", "#9c1f24"),
    "crimson": ("#c83a4a", "#4c0d1c"),
    "pink": ("#ffb3d1", "#c8468a"),
    "purple": ("#b468e8", "#42175e"),
    "violet": ("#dc9cff", "#8a2ad6"),
    "blue": ("#4d93e0", "#17305e"),
    "azure": ("#6db9f7", "#2458a8"),
    "ice": ("#e2f8ff", "#62b8ec"),
    "teal": ("#4fd6c4", "#12595c"),
    "green": ("#52bb66", "#14482a"),
    "lime": ("#a4e560", "#3a8f2c"),
    "navy": ("#2c3a56", "#171f33"),
    "slate": ("#46587e", "#28344f"),
    "night": ("#0d1220", "#121a2c"),
    "grey": ("#a3a9b4", "#4c525e"),
    "steel": ("#f0f3f8", "#8e98aa"),
    "stone": ("#cfc9ba", "#7b7466"),
    "bronze": ("#eab077", "#85491c"),
    "wood": ("#b98449", "#5e3a18"),
    "sand": ("#ecd6a4", "#bf9c62"),
    "skin": ("#ffdfba", "#e0a06c"),
    "cream": ("#fffbea", "#e6cb94"),
    "white": ("#ffffff", "#ffffff"),
    "black": ("#3a3644", "#141218"),
}

TEMPLATES = {}
_definitions = {}

# Where the build puts its results; the bake sets it.
baked_folder = Path(__file__).resolve().parents[2] / "build/dev/baked"


@cache
def table(name):
    """A static table, key to row, for templates that make a picture for each row."""
    return json.loads((baked_folder / "tables" / f"{name}.json").read_text())


def template(function):
    """Makes a function known to recipes by its name. It returns a Picture or a Layout, or several in a dict by name."""
    if TEMPLATES.setdefault(function.__name__, function) is not function:
        raise ValueError(f"two templates are called {function.__name__}")
    return function


@dataclass
class Picture:
    size: tuple
    body: str
    insets: tuple = None  # left, top, right, bottom: makes it a nine-slice
    scale: float = None  # pixels a point; by default small pictures get more
    alone: bool = False  # a texture of its own, as a repeating picture needs
    loose: bool = False  # a file under its own name, for a picture that is handed to another program

    def svg(self):
        used = "".join(_definitions[name] for name in sorted(set(re.findall(r"url\(#(\w+)\)", self.body))))
        return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {self.size[0]} {self.size[1]}" '
                f'preserveAspectRatio="none" stroke-linejoin="round" stroke-linecap="round">'
                f"<defs>{used}</defs>{self.body}</svg>")


@dataclass
class Layout:
    """A generated puppet or effect, with the pictures that it shows by their paths."""
    xml: str
    pictures: dict = field(default_factory=dict)
    sheet: str = "effects"  # what is on screen together shares sheets, and so draw calls


def pair(size):
    return size if isinstance(size, tuple) else (size, size)


def mix(first, second, share):
    channels = ((int(first[i:i + 2], 16), int(second[i:i + 2], 16)) for i in (1, 3, 5))
    return "#" + "".join(f"{round(a + (b - a) * share):02x}" for a, b in channels)


def shades(color):
    """The light and dark end of a palette name, of `#light/#dark`, or of one `#rrggbb`."""
    if color in PALETTE:
        return PALETTE[color]
    if not re.fullmatch(r"#[0-9a-f]{6}(/#[0-9a-f]{6})?", str(color)):
        raise ValueError(f"there is no colour called {color} (there are: {', '.join(PALETTE)})")
    return tuple(color.split("/")) if "/" in color else (mix(color, "#ffffff", 0.2), mix(color, INK, 0.3))


def light(color):
    return shades(color)[0]


def dark(color):
    return shades(color)[1]


def tag(name, content="", /, **attributes):
    """An SVG element; `stroke_width` stands for stroke-width, and None for no attribute."""
    text = "".join(f' {key.replace("_", "-")}="{round(value, 2) if isinstance(value, float) else value}"'
                   for key, value in attributes.items() if value is not None)
    return f"<{name}{text}>{content}</{name}>"


def define(name, content, **attributes):
    """A reference to a gradient, filter or clip path, which is added to every picture that uses it."""
    key = "d" + hashlib.md5(tag(name, content, **attributes).encode()).hexdigest()[:10]
    _definitions[key] = tag(name, content, id=key, **attributes)
    return f"url(#{key})"


def _stops(stops):
    """Each stop is a colour or (colour, opacity), evenly spaced, or (colour, opacity, offset)."""
    result = ""
    for index, stop in enumerate(stops):
        color, opacity, *offset = (stop, 1) if isinstance(stop, str) else stop
        result += tag("stop", offset=offset[0] if offset else index / (len(stops) - 1), stop_color=color,
                      stop_opacity=opacity)
    return result


def linear(*stops, across=False):
    return define("linearGradient", _stops(stops), x2=int(across), y2=int(not across))


def radial(*stops, cy=0.5, r=0.5):
    return define("radialGradient", _stops(stops), cy=cy, r=r)


def paint(color):
    """A palette name or `#light/#dark` is a gradient; anything else is SVG's own."""
    return linear(*shades(color)) if color in PALETTE or "/" in color else color


def _shape(name, fill, outline, stroke, **attributes):
    return tag(name, fill=paint(fill), stroke=paint(stroke) if outline else None, stroke_width=outline or None,
               **attributes)


def rect(x, y, width, height, fill, radius=0, outline=0, stroke=INK, **more):
    return _shape("rect", fill, outline, stroke, x=x, y=y, width=width, height=height, rx=radius or None, **more)


def ellipse(x, y, radius_x, radius_y, fill, outline=0, stroke=INK, **more):
    return _shape("ellipse", fill, outline, stroke, cx=x, cy=y, rx=radius_x, ry=radius_y, **more)


def circle(x, y, radius, fill, outline=0, stroke=INK, **more):
    return ellipse(x, y, radius, radius, fill, outline, stroke, **more)


def path(data, fill="none", outline=0, stroke=INK, **more):
    return _shape("path", fill, outline, stroke, d=data, **more)


def polygon(points, fill, outline=0, stroke=INK, **more):
    return path("M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in points) + "Z", fill, outline, stroke, **more)


def inked_line(data, width, color="#fff6dc", outline=2):
    """A thick stroke with the dark outline round it."""
    return path(data, outline=width + 2 * outline) + path(data, outline=width, stroke=color)


def around(x, y, radius, degrees):
    """The point at that angle, clockwise from straight up."""
    return x + radius * math.sin(math.radians(degrees)), y - radius * math.cos(math.radians(degrees))


def star_points(x, y, outer, inner, count=5):
    return [around(x, y, inner if i % 2 else outer, i * 180 / count) for i in range(2 * count)]


def group(*parts, x=0, y=0, scale=1, rotate=0, flip=False, **more):
    transform = f"translate({x:.2f} {y:.2f}) rotate({rotate:.2f}) scale({-scale if flip else scale:.4f} {scale:.4f})"
    return tag("g", "".join(parts), transform=transform, **more)


def clipped(shape, *parts):
    return tag("g", "".join(parts), clip_path=define("clipPath", shape))


def blurred(radius, *parts, **more):
    blur = define("filter", tag("feGaussianBlur", stdDeviation=radius), x="-50%", y="-50%", width="200%", height="200%")
    return tag("g", "".join(parts), filter=blur, **more)


def halo(x, y, radius, color="#ffffff", opacity=1):
    return circle(x, y, radius, radial((color, opacity), (color, opacity * 0.35), (color, 0)))


def icon(name, x, y, size, fill="cream", outline=2, holes=INK, rotate=0, flip=False, **more):
    """An icon centred on (x, y). Its holes show the colour `holes`, or with None what lies behind."""
    scale = size / icons.SIZE
    shape = icons.path_of(name)
    layers = [path(contour, holes) for contour in icons.contours_of(name)] if holes else []
    if outline:
        layers.append(path(shape, outline=2 * outline / scale))
    centred = group(*layers, path(shape, fill), x=-icons.SIZE / 2, y=-icons.SIZE / 2)
    return group(centred, x=x, y=y, scale=scale, rotate=rotate, flip=flip, **more)


def text(words, x, y, size, fill="cream", outline=2.5):
    """Outlined Lato Black, centred on (x, y)."""
    style = dict(x=x, y=y + size * 0.36, font_family="Lato", font_weight=900, font_size=size, text_anchor="middle")
    words = escape(str(words))
    return tag("text", words, stroke=INK, stroke_width=2 * outline, **style) + tag("text", words, fill=paint(fill), **style)
