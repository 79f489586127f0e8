#!/usr/bin/env python3
"""Times Keldor's start under Xvfb and measures its peak memory.

Starts its own Xvfb, lays out a fresh data directory as run.sh does (once, so that every run after
the first finds the configuration files the first one wrote), then starts the program several
times. For each run it prints:
- map: from starting the process to the X server's map of the top-level window titled "Keldor";
- paint: from starting the process to the first drawing into that window that shows the painted
  background (its top and bottom rows differ: sky above, water below), seen through the X DAMAGE
  extension, which reports every drawing into the window;
- cpu: the processor time the program had used by then (all its threads), the fair figure on a
  loaded machine, where the wall times above also hold the time spent waiting for a processor;
- peak: the process's peak resident set size (the figure `/usr/bin/time -v` reports as "Maximum
  resident set size", read here from the same wait4 resource usage), the program being ended once
  its start has finished (the data directory has no units file, so the start ends with the
  input-units warning shown and drawn), or, with --recalc, after one recalculation: the warning
  answered, the water form opened from the menu, a calcium of 80 and an M alkalinity of 150 typed
  in, Recalculate pressed and both result pages shown and drawn.
Every step waits for the X event that shows it happened (a window created, mapped, unmapped or
drawn into), never for a fixed time, so a loaded machine only makes the runs slower.
The medians follow.

    scripts/startup_time.py [--keldor build/release/keldor] [--runs 9] [--screen 1920x1080]
                            [--recalc]

Needs Xvfb, libX11 and libXdamage (Debian: xvfb, libxdamage1) and, for --recalc, xdotool.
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
CREATE_NOTIFY = 16
UNMAP_NOTIFY = 18
MAP_NOTIFY = 19
XEVENT_SIZE = 192
# 64-bit layouts: XCreateWindowEvent type, serial, send_event, display, parent, window; XMapEvent
# and XUnmapEvent type, serial, send_event, display, event, window; XDamageNotifyEvent type,
# serial, send_event, display, drawable.
CREATE_EVENT_WINDOW_OFFSET = 40
MAP_EVENT_WINDOW_OFFSET = 40
DAMAGE_EVENT_DRAWABLE_OFFSET = 32
DAMAGE_REPORT_RAW_RECTANGLES = 0
ALL_PLANES = ~0 & 0xFFFFFFFFFFFFFFFF
Z_PIXMAP = 2

# The water form's fields and button, in pixels from the form's top-left corner.
FORM_CALCIUM = (201, 155)
FORM_M_ALKALINITY = (201, 365)
FORM_RECALCULATE = (532, 563)
RESULT_PAGES = ("SOURCE WATER ANALYSIS", "SOURCE WATER DEPOSITION POTENTIAL INDICATORS")
WARNING_TITLE = "WARNING"
WATER_FORM_TITLE = "WATER CHEMISTRY INPUT FORM"
STEP_TIMEOUT = 120.0  # seconds for one step on a very loaded machine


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
        self.xd = ctypes.CDLL("libXdamage.so.1")
        x = self.x
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        x.XGetImage.restype = ctypes.c_void_p
        x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XGetPixel.restype = ctypes.c_ulong
        x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        x.XDestroyImage.argtypes = [ctypes.c_void_p]
        x.XTranslateCoordinates.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                            ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(ctypes.c_ulong)]
        x.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
            [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
        self.xd.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                  ctypes.POINTER(ctypes.c_int)]
        self.xd.XDamageCreate.restype = ctypes.c_ulong
        self.xd.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        # A window gone before it is read raises an error: ignore it rather than exit.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self.ignore_errors = handler_type(lambda display, error: 0)
        x.XSetErrorHandler.argtypes = [handler_type]
        x.XSetErrorHandler(self.ignore_errors)
        self.dpy = x.XOpenDisplay(name.encode())
        if not self.dpy:
            sys.exit("cannot open display " + name)
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not self.xd.XDamageQueryExtension(self.dpy, ctypes.byref(event_base),
                                             ctypes.byref(error_base)):
            sys.exit("the X server has no DAMAGE extension")
        self.damage_notify = event_base.value
        root = x.XDefaultRootWindow(self.dpy)
        x.XSelectInput(self.dpy, root, SUBSTRUCTURE_NOTIFY_MASK)
        x.XFlush(self.dpy)
        self.fd = x.XConnectionNumber(self.dpy)
        self.mapped = {}  # window: (title, map time)
        self.unmapped = set()

    def title(self, window):
        name = ctypes.c_char_p()
        if not self.x.XFetchName(self.dpy, window, ctypes.byref(name)) or not name.value:
            return ""
        return name.value.decode("latin-1")

    def pixel(self, window, x, y):
        image = self.x.XGetImage(self.dpy, window, x, y, 1, 1, ALL_PLANES, Z_PIXMAP)
        if not image:
            return None
        value = self.x.XGetPixel(image, 0, 0)
        self.x.XDestroyImage(image)
        return value

    def size(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        if not self.x.XGetGeometry(self.dpy, window, ctypes.byref(root), ctypes.byref(x),
                                   ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                                   ctypes.byref(border), ctypes.byref(depth)):
            return 0, 0
        return width.value, height.value

    def height(self, window):
        root, x, y = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = (ctypes.c_uint() for _ in range(4))
        if not self.x.XGetGeometry(self.dpy, window, ctypes.byref(root), ctypes.byref(x),
                                   ctypes.byref(y), ctypes.byref(width), ctypes.byref(height),
                                   ctypes.byref(border), ctypes.byref(depth)):
            return 0
        return height.value

    def painted(self, window):
        """True once the window shows a picture: its top and bottom rows differ."""
        height = self.height(window)
        top = self.pixel(window, 4, 4)
        bottom = self.pixel(window, 4, max(4, height - 4))
        return top is not None and bottom is not None and top != bottom

    def next_event(self, deadline):
        """The next event as (kind, window), or None at the deadline. Every new top-level window
        is watched for drawing from its creation on, so that no drawing is missed between its map
        and the first look at it; the mapped windows are kept with their titles and map times."""
        event = ctypes.create_string_buffer(XEVENT_SIZE)
        while time.perf_counter() < deadline:
            if not self.x.XPending(self.dpy):
                select.select([self.fd], [], [], max(0.0, deadline - time.perf_counter()))
                continue
            self.x.XNextEvent(self.dpy, event)
            kind = ctypes.c_int.from_buffer(event).value
            if kind == CREATE_NOTIFY:
                window = ctypes.c_ulong.from_buffer(event, CREATE_EVENT_WINDOW_OFFSET).value
                self.xd.XDamageCreate(self.dpy, window, DAMAGE_REPORT_RAW_RECTANGLES)
                self.x.XFlush(self.dpy)
            elif kind == MAP_NOTIFY:
                window = ctypes.c_ulong.from_buffer(event, MAP_EVENT_WINDOW_OFFSET).value
                self.mapped[window] = (self.title(window), time.perf_counter())
            elif kind == UNMAP_NOTIFY:
                window = ctypes.c_ulong.from_buffer(event, MAP_EVENT_WINDOW_OFFSET).value
                self.mapped.pop(window, None)
                self.unmapped.add(window)
            elif kind == self.damage_notify:
                window = ctypes.c_ulong.from_buffer(event, DAMAGE_EVENT_DRAWABLE_OFFSET).value
            else:
                continue
            return kind, window
        return None

    def forget_windows(self):
        """Forgets the windows seen so far (before the next start of the program)."""
        self.mapped.clear()
        self.unmapped.clear()

    def drawn(self, window):
        """True once the part of the window on the screen shows more than one colour (looked at
        every 4th pixel)."""
        width, height = self.size(window)
        root = self.x.XDefaultRootWindow(self.dpy)
        screen_width, screen_height = self.size(root)
        x, y, child = ctypes.c_int(), ctypes.c_int(), ctypes.c_ulong()
        if not self.x.XTranslateCoordinates(self.dpy, window, root, 0, 0, ctypes.byref(x),
                                            ctypes.byref(y), ctypes.byref(child)):
            return False
        left, top = max(0, -x.value), max(0, -y.value)
        width = min(width, screen_width - x.value) - left
        height = min(height, screen_height - y.value) - top
        if width <= 0 or height <= 0:
            return False
        image = self.x.XGetImage(self.dpy, window, left, top, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            return False
        try:
            first = self.x.XGetPixel(image, 0, 0)
            return any(self.x.XGetPixel(image, x, y) != first
                       for y in range(0, height, 4) for x in range(0, width, 4))
        finally:
            self.x.XDestroyImage(image)

    def wait_for_paint(self, title, deadline, painted=None):
        """(map time, paint time, window) of the window with that title; None for what did not
        happen. The window counts as painted once painted(window) holds (by default: it shows a
        picture), looked at after each drawing into it."""
        painted = painted or self.painted

        def shown(windows):
            for window in windows:
                name, when = self.mapped.get(window, ("", None))
                if name == title and painted(window):
                    return when, time.perf_counter(), window
            return None

        found = shown(list(self.mapped))  # mapped and drawn while waiting for something else
        while found is None:
            got = self.next_event(deadline)
            if got is None:
                maps = [when for name, when in self.mapped.values() if name == title]
                return (maps[0] if maps else None), None, None
            kind, window = got
            if kind == self.damage_notify:
                found = shown([window])
        return found

    def wait_for_titles(self, titles, deadline):
        """True once a window of each title has been mapped and drawn."""
        for title in titles:
            if self.wait_for_paint(title, deadline, self.drawn)[1] is None:
                return False
        return True

    def wait_for_new_map(self, deadline):
        """The next window mapped from now on (a menu's popup), or None at the deadline."""
        while True:
            got = self.next_event(deadline)
            if got is None:
                return None
            kind, window = got
            if kind == MAP_NOTIFY:
                return window

    def wait_for_unmap(self, window, deadline):
        """True once the window has been unmapped."""
        while window not in self.unmapped:
            if self.next_event(deadline) is None:
                return False
        return True


def cpu_seconds(pid):
    """Processor time used so far by every thread of the process (scheduler statistics, in
    nanoseconds), or None when it cannot be read."""
    total = 0
    try:
        for task in os.listdir("/proc/%d/task" % pid):
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as stat:
                total += int(stat.read().split()[0])
    except (OSError, ValueError, IndexError):
        return None
    return total / 1e9


def lay_out_drive(source):
    drive = tempfile.mkdtemp(prefix="keldor-start-")
    data = os.path.join(drive, "ZEPO")
    shutil.copytree(os.path.join(source, "data"), data)
    shutil.copytree(os.path.join(source, "resources", "help"), os.path.join(data, "help"))
    return drive, data


def xdotool(env, *args):
    subprocess.run(["xdotool", *args], env=env, check=True, stdout=subprocess.DEVNULL)


def answer_box(display, env, box):
    """Answers the input-units warning as a user would (Return) and waits until it is gone."""
    xdotool(env, "windowfocus", "--sync", str(box), "key", "Return")
    return display.wait_for_unmap(box, time.perf_counter() + STEP_TIMEOUT)


def recalculate_one_water(display, env):
    """Opens the water form, types a water and recalculates it; False when no page showed."""
    # INPUT CHEMISTRY opens with its first item, WaterAnalysis, current: Return chooses it once
    # the menu is up.
    xdotool(env, "key", "alt+i")
    if display.wait_for_new_map(time.perf_counter() + STEP_TIMEOUT) is None:
        return False
    xdotool(env, "key", "Return")
    _, shown, form = display.wait_for_paint(WATER_FORM_TITLE, time.perf_counter() + STEP_TIMEOUT,
                                            display.drawn)
    if shown is None:
        return False
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(form)],
                              env=env, check=True, capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in geometry.split())
    left, top = int(values["X"]), int(values["Y"])
    for (dx, dy), text in ((FORM_CALCIUM, "80"), (FORM_M_ALKALINITY, "150")):
        xdotool(env, "mousemove", "--sync", str(left + dx), str(top + dy), "click", "1", "type",
                text)
    dx, dy = FORM_RECALCULATE
    xdotool(env, "mousemove", "--sync", str(left + dx), str(top + dy), "click", "1")
    return display.wait_for_titles(RESULT_PAGES, time.perf_counter() + STEP_TIMEOUT)


def main():
    source = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keldor", default=os.path.join(source, "build/release/keldor"))
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--screen", default="1920x1080")
    parser.add_argument("--title", default="Keldor")
    parser.add_argument("--recalc", action="store_true",
                        help="measure the peak memory after one recalculation")
    args = parser.parse_args()
    keldor = os.path.abspath(args.keldor)
    if not os.access(keldor, os.X_OK):
        sys.exit(keldor + " not found: build it first (./run.sh builds build/release/keldor)")

    xvfb, display_name = start_xvfb(args.screen)
    drive, data = lay_out_drive(source)
    env = dict(os.environ, DISPLAY=display_name, KELDOR_DRIVE=drive, QT_QPA_PLATFORM="xcb")
    env.setdefault("XDG_RUNTIME_DIR", drive)
    maps, paints, cpus, peaks = [], [], [], []
    try:
        display = Display(display_name)
        for run in range(args.runs + 1):
            display.forget_windows()
            start = time.perf_counter()
            program = subprocess.Popen([keldor], cwd=data, env=env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            mapped, painted, _ = display.wait_for_paint(args.title, start + STEP_TIMEOUT)
            cpu = cpu_seconds(program.pid) if painted is not None else None
            # The start ends with the input-units warning (the data directory has no units
            # file): wait until it is shown and drawn. The first run answers it, so that the
            # start writes the configuration files the later runs find.
            box = None
            if painted is not None:
                _, shown, box = display.wait_for_paint(WARNING_TITLE, time.perf_counter() +
                                                       STEP_TIMEOUT, display.drawn)
                box = box if shown is not None else None
            recalculated = box is not None and (
                not args.recalc or run == 0 or
                (answer_box(display, env, box) and recalculate_one_water(display, env)))
            if box is not None and run == 0:
                answer_box(display, env, box)
            program.send_signal(signal.SIGTERM)
            try:
                _, _, usage = os.wait4(program.pid, 0)
            except ChildProcessError:
                usage = None
            program.returncode = 0
            if mapped is None or painted is None:
                sys.exit("run %d: no window titled %r was %s within %d s" %
                         (run, args.title, "painted" if mapped else "mapped", STEP_TIMEOUT))
            if box is None:
                sys.exit("run %d: the input-units warning was not shown" % run)
            if not recalculated:
                sys.exit("run %d: the recalculation showed no result pages" % run)
            if run == 0:
                continue  # the first start creates the data directory's files
            maps.append((mapped - start) * 1000.0)
            paints.append((painted - start) * 1000.0)
            cpus.append(cpu * 1000.0 if cpu is not None else float("nan"))
            peaks.append(usage.ru_maxrss / 1024.0)
            print("run %d: map %.1f ms, paint %.1f ms, cpu %.1f ms, peak %.1f MB" %
                  (run, maps[-1], paints[-1], cpus[-1], peaks[-1]))
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(drive, ignore_errors=True)
    print("median of %d runs: map %.1f ms, paint %.1f ms, cpu %.1f ms, peak %.1f MB%s "
          "(load average %.1f)" %
          (len(maps), statistics.median(maps), statistics.median(paints),
           statistics.median(cpus), statistics.median(peaks),
           " after one recalculation" if args.recalc else " at start", os.getloadavg()[0]))


if __name__ == "__main__":
    main()
