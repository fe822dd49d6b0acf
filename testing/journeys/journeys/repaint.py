"""Whether a window still paints, seen from outside: a small window of our
own is put over a spot of it and taken away again, as another window passing
over leaves it. The X server repaints nothing itself there (no backing
store), so the spot shows the passing window's colour until the app draws
its own pixels again. A frozen app never does."""

import ctypes
import ctypes.util
import time

from .wait import POLL_SECONDS

# A colour the app does not draw: the spot is painted again when none is left.
PROBE_RGB = (254, 1, 253)
PROBE_SIZE = 16
_CW_OVERRIDE_REDIRECT = 1 << 9


class _SetWindowAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("event_mask", ctypes.c_long),
                ("do_not_propagate_mask", ctypes.c_long), ("override_redirect", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("cursor", ctypes.c_ulong)]


class RepaintProbe:
    def __init__(self, display):
        self._x = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XDefaultRootWindow",):
            getattr(self._x, name).restype = ctypes.c_ulong
            getattr(self._x, name).argtypes = [ctypes.c_void_p]
        self._x.XCreateSimpleWindow.restype = ctypes.c_ulong
        self._x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                                ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                                ctypes.c_ulong]
        self._x.XChangeWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                                    ctypes.POINTER(_SetWindowAttributes)]
        self._x.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
        for name in ("XMapRaised", "XUnmapWindow", "XDestroyWindow"):
            getattr(self._x, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self._x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._display_name = display
        self._display = self._x.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open the display {display}")
        red, green, blue = PROBE_RGB
        self._window = self._x.XCreateSimpleWindow(self._display, self._x.XDefaultRootWindow(self._display), 0, 0,
                                                   PROBE_SIZE, PROBE_SIZE, 0, 0, (red << 16) | (green << 8) | blue)
        # Beside the window manager: nothing framed, placed or focused.
        attributes = _SetWindowAttributes(override_redirect=1)
        self._x.XChangeWindowAttributes(self._display, self._window, _CW_OVERRIDE_REDIRECT, ctypes.byref(attributes))

    def close(self):
        if self._display:
            self._x.XDestroyWindow(self._display, self._window)
            self._x.XCloseDisplay(self._display)
            self._display = None

    def _probe_pixels(self, x, y):
        from PIL import ImageGrab

        image = ImageGrab.grab(bbox=(x, y, x + PROBE_SIZE, y + PROBE_SIZE), xdisplay=self._display_name)
        return sum(1 for pixel in image.convert("RGB").getdata() if pixel == PROBE_RGB)

    def repaints(self, point, timeout):
        """Whether the window under point (its top left corner) paints the
        spot again within timeout seconds once the probe leaves it; the
        seconds it took, or None."""
        x, y = point
        self._x.XMoveWindow(self._display, self._window, x, y)
        self._x.XMapRaised(self._display, self._window)
        self._x.XSync(self._display, 0)
        # The server paints a new window's background at once; seen before it goes.
        deadline = time.monotonic() + timeout
        while self._probe_pixels(x, y) < PROBE_SIZE * PROBE_SIZE // 2:
            if time.monotonic() >= deadline:
                break
            time.sleep(POLL_SECONDS / 5)
        self._x.XUnmapWindow(self._display, self._window)
        self._x.XSync(self._display, 0)
        left = time.monotonic()
        deadline = left + timeout
        while self._probe_pixels(x, y) > 0:
            if time.monotonic() >= deadline:
                return None
            time.sleep(POLL_SECONDS / 5)
        return time.monotonic() - left
