"""What the X server sees of a program: damage to a window and synthetic keys.

Shared by the scripts that time the running program under an X server (an
Xvfb with a window manager): it starts a program in a fresh directory and
finds its windows with xdotool, presses keys through XTest and notes when a
window's contents change through the DAMAGE extension, by calling libX11,
libXdamage and libXtst through ctypes (no bindings or headers needed).
A damage event means the server has the new pixels of the window.
"""
import ctypes
import os
import select
import subprocess
import sys
import tempfile
import time

X_DAMAGE_REPORT_RAW_RECTANGLES = 0
X_EVENT_BYTES = 192  # sizeof(XEvent) on 64-bit


def xdotool(*args):
    return subprocess.run(["xdotool", *args], check=True, capture_output=True,
                          text=True).stdout


def shown_windows(name="^Tarquil$"):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                          capture_output=True, text=True).stdout.split()


def wait_for_windows(main_window, count, name="^Tarquil$", timeout=10.0):
    """Waits until `count` windows besides the main one are shown; gives them."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        shown = shown_windows(name)
        others = [w for w in shown if w != main_window]
        if len(others) == count:
            return others
        time.sleep(0.02)
    sys.exit(f"expected {count} windows besides {main_window}, saw {shown}")


def settle(pid, seconds=0.3):
    """Waits until the process has used no processor time for a moment."""
    def ticks():
        with open(f"/proc/{pid}/stat") as stat:
            parts = stat.read().rsplit(")", 1)[1].split()
            return int(parts[11]) + int(parts[12])
    last = ticks()
    while True:
        time.sleep(seconds)
        now = ticks()
        if now == last:
            return
        last = now


class Program:
    """The program started in a fresh directory, its main window found."""

    def __init__(self, argv, env=None, name="^Tarquil$", splash=True):
        self.scratch = tempfile.TemporaryDirectory()
        self.process = subprocess.Popen(argv, cwd=self.scratch.name, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        first = xdotool("search", "--sync", "--onlyvisible", "--name", name).split()
        shown = first
        deadline = time.monotonic() + 10.0
        while splash and time.monotonic() < deadline:
            # The splash shows for a second before the main window.
            shown = wait_for_windows(None, 1, name)
            if shown != first:
                break
            time.sleep(0.05)
        self.window = shown[0]
        settle(self.process.pid)

    def geometry(self):
        g = dict(line.split("=") for line in
                 xdotool("getwindowgeometry", "--shell", self.window).split())
        return int(g["X"]), int(g["Y"]), int(g["WIDTH"]), int(g["HEIGHT"])

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.scratch.cleanup()


class Server:
    """A connection of our own to the X server in $DISPLAY."""

    def __init__(self):
        x11 = ctypes.CDLL("libX11.so.6")
        damage = ctypes.CDLL("libXdamage.so.1")
        xtst = ctypes.CDLL("libXtst.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for f in ("XFlush", "XPending", "XConnectionNumber"):
            getattr(x11, f).argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XStringToKeysym.restype = ctypes.c_ulong
        x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint,
                                      ctypes.c_uint]
        damage.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                 ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                           ctypes.c_ulong]
        self.x11, self.xtst = x11, xtst
        self.display = x11.XOpenDisplay(None)
        if not self.display:
            sys.exit("no X server in DISPLAY")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self.display, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            sys.exit("the X server has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is the first event
        self.damage = damage
        self.fd = x11.XConnectionNumber(self.display)
        self.event = ctypes.create_string_buffer(X_EVENT_BYTES)

    def watch(self, window):
        """Damage events for every change to the window's contents."""
        self.damage.XDamageCreate(self.display, int(window), X_DAMAGE_REPORT_RAW_RECTANGLES)
        self.x11.XSync(self.display, 0)
        self.drain()

    def drain(self):
        """Forgets the events so far; gives how many were damage."""
        n = 0
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, self.event)
            n += ctypes.c_int.from_buffer(self.event).value == self.damage_notify
        return n

    def damage_times(self, quiet, timeout=5.0):
        """Times (perf_counter) of the damage events until none came for `quiet` s."""
        times = []
        deadline = time.perf_counter() + timeout
        while time.perf_counter() < deadline:
            while self.x11.XPending(self.display):
                self.x11.XNextEvent(self.display, self.event)
                if ctypes.c_int.from_buffer(self.event).value == self.damage_notify:
                    times.append(time.perf_counter())
            wait = quiet if times else deadline - time.perf_counter()
            if times and time.perf_counter() - times[-1] >= quiet:
                break
            ready, _, _ = select.select([self.fd], [], [], max(0.0, wait))
            if not ready and times:
                break
        return times

    def press(self, key):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(key.encode()))
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)

    def resize(self, window, width, height):
        self.x11.XResizeWindow(self.display, int(window), width, height)
        self.x11.XFlush(self.display)


def require_display():
    if not os.environ.get("DISPLAY"):
        sys.exit("needs DISPLAY: an X server with a window manager")
