#!/usr/bin/env python3
"""Times Keldor's start: from starting the program to its main window being mapped, under Xvfb.

Starts its own Xvfb, lays out a fresh data directory as run.sh does (once, so that every run after
the first finds its configuration files), then starts the program several times and prints each
time and the median. The clock starts just before the process is started and stops when the X
server reports the map of a top-level window titled "Keldor"; the program is then ended.

    scripts/startup_time.py [--keldor build/release/keldor] [--runs 9] [--screen 1920x1080]

Needs Xvfb and libX11 (Debian: xvfb); talks to the X server through ctypes.
"""
import argparse
import ctypes
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
MAP_NOTIFY = 19
XEVENT_SIZE = 192
# XMapEvent on 64-bit: type, serial, send_event, display, event, window, override_redirect.
MAP_EVENT_WINDOW_OFFSET = 40


def start_xvfb(screen):
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen + "x24", "-nolisten", "tcp"],
        pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        sys.exit("Xvfb did not start")
    return xvfb, ":" + number


class Display:
    def __init__(self, name):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XPending.argtypes = [ctypes.c_void_p]
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        self.x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                      ctypes.POINTER(ctypes.c_char_p)]
        # A window gone before its title is read raises an error: ignore it rather than exit.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.ignore_errors = handler_type(lambda display, error: 0)
        self.x.XSetErrorHandler.argtypes = [handler_type]
        self.x.XSetErrorHandler(self.ignore_errors)
        self.dpy = self.x.XOpenDisplay(name.encode())
        if not self.dpy:
            sys.exit("cannot open display " + name)
        root = self.x.XDefaultRootWindow(self.dpy)
        self.x.XSelectInput(self.dpy, root, SUBSTRUCTURE_NOTIFY_MASK)
        self.x.XFlush(self.dpy)
        self.fd = self.x.XConnectionNumber(self.dpy)

    def title(self, window):
        name = ctypes.c_char_p()
        if not self.x.XFetchName(self.dpy, window, ctypes.byref(name)) or not name.value:
            return ""
        return name.value.decode("latin-1")

    def wait_for_map(self, title, deadline):
        """The perf_counter time at which a window with that title was mapped; None at the deadline."""
        event = ctypes.create_string_buffer(XEVENT_SIZE)
        while time.perf_counter() < deadline:
            if not self.x.XPending(self.dpy):
                select.select([self.fd], [], [], max(0.0, deadline - time.perf_counter()))
                continue
            self.x.XNextEvent(self.dpy, event)
            now = time.perf_counter()
            kind = ctypes.c_int.from_buffer(event).value
            if kind != MAP_NOTIFY:
                continue
            window = ctypes.c_ulong.from_buffer(event, MAP_EVENT_WINDOW_OFFSET).value
            if self.title(window) == title:
                return now
        return None


def lay_out_drive(source):
    drive = tempfile.mkdtemp(prefix="keldor-start-")
    data = os.path.join(drive, "ZEPO")
    shutil.copytree(os.path.join(source, "data"), data)
    shutil.copytree(os.path.join(source, "resources", "help"), os.path.join(data, "help"))
    return drive, data


def main():
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keldor", default=os.path.join(source, "build/release/keldor"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--screen", default="1920x1080")
    parser.add_argument("--title", default="Keldor")
    args = parser.parse_args()
    keldor = os.path.abspath(args.keldor)
    if not os.access(keldor, os.X_OK):
        sys.exit(keldor + " not found: build it first (./run.sh builds build/release/keldor)")

    xvfb, display_name = start_xvfb(args.screen)
    drive, data = lay_out_drive(source)
    env = dict(os.environ, DISPLAY=display_name, KELDOR_DRIVE=drive, QT_QPA_PLATFORM="xcb")
    env.setdefault("XDG_RUNTIME_DIR", drive)
    times = []
    try:
        display = Display(display_name)
        for run in range(args.runs + 1):
            start = time.perf_counter()
            program = subprocess.Popen([keldor], cwd=data, env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            mapped = display.wait_for_map(args.title, start + 30.0)
            # Let the first run finish its start-up, which writes the configuration files.
            if run == 0:
                time.sleep(1.0)
            program.send_signal(signal.SIGTERM)
            try:
                program.wait(5)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
            if mapped is None:
                sys.exit("run %d: no window titled %r was mapped within 30 s" % (run, args.title))
            if run == 0:
                continue  # the first start creates the data directory's files
            times.append((mapped - start) * 1000.0)
            print("run %d: %.1f ms" % (run, times[-1]))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(drive, ignore_errors=True)
    print("median of %d runs: %.1f ms" % (len(times), statistics.median(times)))


if __name__ == "__main__":
    main()
