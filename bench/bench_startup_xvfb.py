#!/usr/bin/env python3
# Start-up under a real X server, timed from outside: from just before the process starts until
# the X server maps its first top-level window (a MapNotify on the root window). The programs run
# in turns, so a busy machine weighs on each alike.
# Usage: DISPLAY=:n bench_startup_xvfb.py RUNS NAME=PROGRAM [NAME=PROGRAM ...]
# Prints one line per program: "startup_xvfb NAME MEDIAN_MS MIN_MS MAX_MS".
import ctypes
import os
import select
import signal
import statistics
import subprocess
import sys
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
WARMUP_RUNS = 2
TIMEOUT_SECONDS = 30


class XMapEvent(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("event", ctypes.c_ulong),
        ("window", ctypes.c_ulong),
        ("override_redirect", ctypes.c_int),
    ]


class XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xmap", XMapEvent), ("pad", ctypes.c_long * 24)]


class MapWatcher:
    """Reports top-level windows as the X server maps them."""

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(None)
        if not self.display:
            sys.exit("bench_startup_xvfb: cannot open the display " + os.environ.get("DISPLAY", ""))
        root = self.x.XDefaultRootWindow(self.display)
        self.x.XSelectInput(self.display, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XSync(self.display, 0)
        self.fd = self.x.XConnectionNumber(self.display)

    def drain(self):
        event = XEvent()
        self.x.XSync(self.display, 0)
        while self.x.XPending(self.display):
            self.x.XNextEvent(self.display, ctypes.byref(event))

    def await_map(self, deadline):
        """Time of the first map of an ordinary (not override-redirect) window, or None."""
        event = XEvent()
        while True:
            while self.x.XPending(self.display):
                self.x.XNextEvent(self.display, ctypes.byref(event))
                if event.type == MAP_NOTIFY and not event.xmap.override_redirect:
                    return time.monotonic()
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            select.select([self.fd], [], [], left)


def time_once(watcher, program):
    watcher.drain()
    start = time.monotonic()
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               env=dict(os.environ, QT_QPA_PLATFORM="xcb"))
    mapped = watcher.await_map(start + TIMEOUT_SECONDS)
    process.send_signal(signal.SIGKILL)
    process.wait()
    if mapped is None:
        sys.exit(f"bench_startup_xvfb: {program} mapped no window in {TIMEOUT_SECONDS} s")
    return (mapped - start) * 1000.0


def main():
    runs = int(sys.argv[1])
    programs = [arg.split("=", 1) for arg in sys.argv[2:]]
    watcher = MapWatcher()
    times = {name: [] for name, _ in programs}
    for turn in range(WARMUP_RUNS + runs):
        for name, program in programs:
            elapsed = time_once(watcher, program)
            if turn >= WARMUP_RUNS:
                times[name].append(elapsed)
    for name, _ in programs:
        values = times[name]
        print(f"startup_xvfb {name} {statistics.median(values):.1f} {min(values):.1f} "
              f"{max(values):.1f}")


if __name__ == "__main__":
    main()
