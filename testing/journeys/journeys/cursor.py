"""The pointer's cursor as the X server shows it (XFixes), read through the
system's libXfixes: its size, hot spot and image, whatever the program set."""

import ctypes
import ctypes.util
import os
from dataclasses import dataclass

from .wait import JourneyFailure


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort),
                ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def _library(name):
    path = ctypes.util.find_library(name)
    if not path:
        raise JourneyFailure(f"lib{name} is not installed: the cursor cannot be read")
    return ctypes.CDLL(path)


_x11 = _library("X11")
_xfixes = _library("Xfixes")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
_x11.XFree.argtypes = [ctypes.c_void_p]
_xfixes.XFixesQueryVersion.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
_xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
_xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]


@dataclass(frozen=True)
class Cursor:
    width: int
    height: int
    hot_spot: tuple
    # The opaque pixels (alpha over half), as (x, y): the cursor's shape.
    shape: frozenset

    def __str__(self):
        return f"{self.width}x{self.height} cursor, hot spot {self.hot_spot}, {len(self.shape)} opaque pixels"


def shown(display=None):
    """The cursor the X server shows now."""
    handle = _x11.XOpenDisplay((display or os.environ["DISPLAY"]).encode())
    if not handle:
        raise JourneyFailure(f"cannot open the display {display} to read the cursor")
    try:
        major, minor = ctypes.c_int(5), ctypes.c_int(0)
        _xfixes.XFixesQueryVersion(handle, ctypes.byref(major), ctypes.byref(minor))
        image = _xfixes.XFixesGetCursorImage(handle)
        if not image:
            raise JourneyFailure("the X server gave no cursor image")
        try:
            c = image.contents
            shape = frozenset((i % c.width, i // c.width) for i in range(c.width * c.height)
                              if (c.pixels[i] >> 24) & 0xFF > 127)
            return Cursor(c.width, c.height, (c.xhot, c.yhot), shape)
        finally:
            _x11.XFree(image)
    finally:
        _x11.XCloseDisplay(handle)


def of_image(path, hot_spot):
    """The cursor an image file makes, with that hot spot."""
    from PIL import Image
    picture = Image.open(path).convert("RGBA")
    width, height = picture.size
    shape = frozenset((i % width, i // width) for i, pixel in enumerate(picture.getdata()) if pixel[3] > 127)
    return Cursor(width, height, tuple(hot_spot), shape)
