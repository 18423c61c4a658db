"""Rasterises SVG into a PNG file, through librsvg and cairo."""
from ctypes import CDLL, POINTER, Structure, byref, c_char_p, c_double, c_int, c_size_t, c_void_p

_rsvg = CDLL("librsvg-2.so.2")
_cairo = CDLL("libcairo.so.2")
_gobject = CDLL("libgobject-2.0.so.0")

FORMAT_ARGB32 = 0
EXTEND_PAD = 3


class _Viewport(Structure):
    _fields_ = [(name, c_double) for name in ("x", "y", "width", "height")]


def _bind(library, name, result, *arguments):
    function = getattr(library, name)
    function.restype, function.argtypes = result, arguments
    return function


_parse = _bind(_rsvg, "rsvg_handle_new_from_data", c_void_p, c_char_p, c_size_t, c_void_p)
_render = _bind(_rsvg, "rsvg_handle_render_document", c_int, c_void_p, c_void_p, POINTER(_Viewport), c_void_p)
_unref = _bind(_gobject, "g_object_unref", None, c_void_p)
_new_surface = _bind(_cairo, "cairo_image_surface_create", c_void_p, c_int, c_int, c_int)
_free_surface = _bind(_cairo, "cairo_surface_destroy", None, c_void_p)
_write_png = _bind(_cairo, "cairo_surface_write_to_png", c_int, c_void_p, c_char_p)
_new_context = _bind(_cairo, "cairo_create", c_void_p, c_void_p)
_free_context = _bind(_cairo, "cairo_destroy", None, c_void_p)
_set_source = _bind(_cairo, "cairo_set_source_surface", None, c_void_p, c_void_p, c_double, c_double)
_get_source = _bind(_cairo, "cairo_get_source", c_void_p, c_void_p)
_set_extend = _bind(_cairo, "cairo_pattern_set_extend", None, c_void_p, c_int)
_rectangle = _bind(_cairo, "cairo_rectangle", None, c_void_p, c_double, c_double, c_double, c_double)
_fill = _bind(_cairo, "cairo_fill", None, c_void_p)


class Canvas:
    def __init__(self, width, height):
        self.surface = _new_surface(FORMAT_ARGB32, width, height)
        self.context = _new_context(self.surface)

    def __enter__(self):
        return self

    def __exit__(self, *_):
        _free_context(self.context)
        _free_surface(self.surface)

    def draw(self, svg, x, y, width, height, bleed=0):
        """`bleed` repeats the picture's edge that far outward, so that filtering picks up no neighbour."""
        data = svg.encode()
        document = _parse(data, len(data), None)
        if not document:
            raise ValueError("malformed SVG")
        with Canvas(width, height) as own:
            drawn = _render(document, own.context, byref(_Viewport(0, 0, width, height)), None)
            _unref(document)
            if not drawn:
                raise ValueError("the SVG cannot be drawn")
            _set_source(self.context, own.surface, x, y)
            _set_extend(_get_source(self.context), EXTEND_PAD)
            _rectangle(self.context, x - bleed, y - bleed, width + 2 * bleed, height + 2 * bleed)
            _fill(self.context)

    def save(self, path):
        if _write_png(self.surface, str(path).encode()) != 0:
            raise OSError(f"cannot write {path}")
