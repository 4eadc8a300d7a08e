"""Harness of the end-to-end tests: starts the real zorkal-vn.exe under Wine in a fresh working
folder, sends real X input with xdotool, and asks zprobe.exe what Win32 sees.

The caller has started Xvfb, a window manager and a persistent wineserver, and exported DISPLAY
and WINEPREFIX. CMake passes ZORKAL_EXE, ZORKAL_PROBE and ZORKAL_E2E_ARTIFACTS.
"""
import contextlib
import json
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import unittest

EXE = os.environ.get("ZORKAL_EXE", "")
PROBE = os.environ.get("ZORKAL_PROBE", "")
ARTIFACTS = os.environ.get(
    "ZORKAL_E2E_ARTIFACTS",
    os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "e2e-artifacts"))

APP_TITLE = "Zorkal-VN"
WINDOW_CLASS = "ZorkalVN.Window."
MENU_CLASS = "#32768"
DIALOG_CLASS = "#32770"
WS_EX_LAYERED = 0x00080000
WM_NCHITTEST = 0x0084
# What WM_NCHITTEST answers on each part of a sizing border (HTLEFT ... HTBOTTOMRIGHT).
SIZING_HITS = {"left": 10, "right": 11, "top": 12, "top-left": 13, "top-right": 14,
               "bottom": 15, "bottom-left": 16, "bottom-right": 17}


class Timeout(AssertionError):
    pass


def wait_for(condition, what, timeout=15.0, interval=0.05):
    """Calls condition until it returns something true and returns that; fails after timeout s."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise Timeout(f"gave up after {timeout:g} s waiting for {what}; last: {value!r}")
        time.sleep(interval)


def wait_equal(get, expected, what, timeout=10.0):
    """Waits until get() returns expected; fails showing the last value seen."""
    seen = []

    def same():
        seen[:] = [get()]
        return seen[0] == expected

    try:
        wait_for(same, what, timeout=timeout)
    except Timeout:
        raise AssertionError(f"{what}: {seen[0]!r} after {timeout:g} s, not {expected!r}") from None


def dos_path(path):
    """The Wine (Z: drive) path of a Linux path."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine_env():
    env = dict(os.environ)
    env.setdefault("WINEDEBUG", "-all")
    env.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
    return env


# ---- the probe ---------------------------------------------------------------------------------

class ProbeError(AssertionError):
    pass


class Probe:
    """One zprobe.exe in server mode: one command line in, one JSON line out."""

    def __init__(self):
        self.proc = subprocess.Popen(["wine", PROBE], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     env=wine_env(), close_fds=True)
        self._buffer = b""

    def ask(self, command, timeout=20.0):
        self.proc.stdin.write(command.encode("utf-8") + b"\n")
        self.proc.stdin.flush()
        deadline = time.monotonic() + timeout
        fd = self.proc.stdout.fileno()
        while b"\n" not in self._buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                raise Timeout(f"probe gave no answer to {command!r} in {timeout:g} s")
            ready, _, _ = select.select([fd], [], [], left)
            if ready:
                chunk = os.read(fd, 65536)
                if not chunk:
                    raise AssertionError(f"probe ended while answering {command!r}")
                self._buffer += chunk
        line, self._buffer = self._buffer.split(b"\n", 1)
        answer = json.loads(line.decode("utf-8"))
        if isinstance(answer, dict) and "error" in answer:
            raise ProbeError(f"{command}: {answer['error']}")
        return answer

    def windows(self, pid=None):
        return self.ask("windows" if pid is None else f"windows {pid}")["windows"]

    def window(self, hwnd):
        """The window's state, or None once it is gone."""
        try:
            return self.ask(f"window {hwnd}")
        except ProbeError:
            return None

    def children(self, hwnd):
        return self.ask(f"children {hwnd}")["children"]

    def foreground(self):
        return self.ask("foreground")["window"]

    def capture(self, x, y, width, height, path):
        """Screen pixels of a rectangle, as a Bitmap (also written to path as a 24-bit BMP)."""
        self.ask(f"capture {x} {y} {width} {height} {dos_path(path)}")
        return Bitmap.load(path)

    def stop(self):
        if self.proc.poll() is None:
            try:
                self.ask("quit", timeout=5)
            except Exception:
                pass
            try:
                self.proc.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc.stdin.close()
        self.proc.stdout.close()


class Bitmap:
    """Pixels of a 24-bit BMP file: pixel(x, y) gives (r, g, b), (0, 0) at the top left."""

    def __init__(self, width, height, rows):
        self.width, self.height, self._rows = width, height, rows

    @classmethod
    def load(cls, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:2] != b"BM":
            raise AssertionError(f"{path} is no BMP")
        offset = struct.unpack_from("<I", data, 10)[0]
        width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
        if bits != 24:
            raise AssertionError(f"{path} has {bits} bits per pixel")
        stride = (width * 3 + 3) & ~3
        top_down = height < 0
        height = abs(height)
        rows = []
        for y in range(height):
            src = y if top_down else height - 1 - y
            rows.append(data[offset + src * stride: offset + src * stride + width * 3])
        return cls(width, height, rows)

    def pixel(self, x, y):
        row = self._rows[y]
        b, g, r = row[3 * x: 3 * x + 3]
        return (r, g, b)

    def row(self, y):
        return [self.pixel(x, y) for x in range(self.width)]


# ---- real input --------------------------------------------------------------------------------

def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True, timeout=20,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)


def pointer():
    out = subprocess.run(["xdotool", "getmouselocation", "--shell"], check=True, timeout=20,
                         stdin=subprocess.DEVNULL, capture_output=True, text=True).stdout
    values = dict(line.split("=", 1) for line in out.split())
    return int(values["X"]), int(values["Y"])


def move(x, y):
    # --sync waits for the pointer to arrive, and waits long when it is there already.
    if pointer() != (x, y):
        xdotool("mousemove", "--sync", x, y)


def press(button=1):
    xdotool("mousedown", button)


def release(button=1):
    xdotool("mouseup", button)


def click(x, y, button=1):
    move(x, y)
    xdotool("click", button)


def right_click(x, y):
    click(x, y, button=3)


def key(*keys):
    xdotool("key", *keys)


def drag(start, end, steps=10, started=None, timeout=10.0, keys=(), held=None, ending=None):
    """Presses the left button at start, moves to end in steps and releases there; keys, when
    given, are pressed with the pointer at start and the button follows them at once, held, when
    given, is called with the button down before the pointer moves, and ending, when given, with
    the button still down at end.

    A window manager's move or size loop begins a while after the press, and pointer moves made
    before it are lost. started, when given, says whether the window follows the pointer yet; it
    is asked while the pointer shifts between one and two pixels off start, until it answers yes.
    """
    (x0, y0), (x1, y1) = start, end
    move(x0, y0)
    # One xdotool run: the press comes right behind the keys.
    xdotool(*(["key", *keys] if keys else []), "mousedown", 1)
    try:
        if held:
            held()
        if started:
            deadline = time.monotonic() + timeout
            shift = 1
            while True:
                move(x0 + shift, y0 + shift)
                if started():
                    break
                if time.monotonic() >= deadline:
                    raise Timeout(f"the window did not follow the pointer pressed at {start}")
                shift = 3 - shift
        for i in range(1, steps + 1):
            move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        if ending:
            ending()
    finally:
        release()


def screen_size():
    """(width, height) of the X screen."""
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, timeout=20,
                         stdin=subprocess.DEVNULL, capture_output=True, text=True).stdout
    width, height = out.split()
    return int(width), int(height)


def x_rect(window):
    """[left, top, right, bottom] on the root of the X window that shows a Win32 window (from the
    probe's "x11"), as the X server has it."""
    out = subprocess.run(["xdotool", "getwindowgeometry", "--shell", str(window["x11"])],
                         check=True, timeout=20, stdin=subprocess.DEVNULL, capture_output=True,
                         text=True).stdout
    v = {k: int(n) for k, n in (line.split("=", 1) for line in out.split()) if k != "WINDOW"}
    return [v["X"], v["Y"], v["X"] + v["WIDTH"], v["Y"] + v["HEIGHT"]]


def screenshot(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["import", "-window", "root", path], timeout=30, check=False,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


# ---- the program -------------------------------------------------------------------------------

class App:
    """One start of zorkal-vn.exe in a working folder of its own."""

    def __init__(self, folder):
        self.folder = folder
        self.log_path = os.path.join(folder, "..", os.path.basename(folder) + ".log")
        self._log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(["wine", EXE], cwd=folder, stdin=subprocess.DEVNULL,
                                     stdout=self._log, stderr=subprocess.STDOUT,
                                     env=wine_env(), close_fds=True)

    def running(self):
        return self.proc.poll() is None

    def exit_code(self, timeout=15.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Timeout(f"the program was still running {timeout:g} s later")

    def kill(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
        try:
            self.proc.wait(timeout=15)
        except subprocess.TimeoutExpired:
            pass
        self._log.close()


def is_kit_window(w):
    return w["class"].startswith(WINDOW_CLASS)


def main_and_zone(probe, app):
    """(main window, zone) of the program once both are shown, else None."""
    if not app.running():
        raise AssertionError(f"the program ended with {app.proc.returncode} at start")
    mine = [w for w in probe.windows() if is_kit_window(w) and w["title"] == APP_TITLE]
    mains = [w for w in mine if w["owner"] == 0 and w["visible"]]
    if len(mains) != 1:
        return None
    zones = [w for w in mine if w["owner"] == mains[0]["hwnd"] and w["visible"]
             and w["alpha"] is not None]
    return (mains[0], zones[0]) if len(zones) == 1 else None


def popup_menu(probe, pid):
    """The process's one popup menu on the screen, or None."""
    menus = [w for w in probe.windows(pid) if w["class"] == MENU_CLASS and w["visible"]]
    return menus[0] if len(menus) == 1 else None


class E2ETest(unittest.TestCase):
    """Base of the end-to-end tests: a probe, a fresh temporary folder, programs started in
    folders below it, a screenshot when a test fails and cleanup that always ends the programs."""

    @classmethod
    def setUpClass(cls):
        if not EXE or not PROBE:
            raise unittest.SkipTest("ZORKAL_EXE and ZORKAL_PROBE are not set (run through ctest)")
        # The caller's server should run already; if it has ended, start one that inherits none
        # of our pipes, or whoever reads them would wait for it.
        subprocess.run(["wineserver", "-p30"], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=wine_env(),
                       close_fds=True, timeout=30)

    def setUp(self):
        # Screenshots of an earlier run of this test would tell of failures that are not.
        if os.path.isdir(ARTIFACTS):
            for name in os.listdir(ARTIFACTS):
                if name.startswith(self._name() + "."):
                    os.remove(os.path.join(ARTIFACTS, name))
        self.tmp = tempfile.mkdtemp(prefix="zorkal-e2e-")
        self.apps = []
        self.probe = Probe()
        self.addCleanup(self._cleanup)
        # A program left over from elsewhere would hold the single-instance mutex and the screen.
        wait_for(lambda: not any(is_kit_window(w) for w in self.probe.windows()),
                 "no window of another Zorkal-VN on the screen", timeout=20)

    def _name(self):
        return self.id().split(".", 1)[-1]

    def _cleanup(self):
        if not self._passed():
            screenshot(self.artifact(self._name() + ".png"))
        try:
            self.end_all()
        finally:
            self.probe.stop()
            shutil.rmtree(self.tmp, ignore_errors=True)

    def end_all(self):
        """Ends every program the test started and waits until their windows have gone."""
        release(1)
        release(3)
        for app in self.apps:
            app.kill()
        self.apps = []
        wait_for(lambda: not any(is_kit_window(w) for w in self.probe.windows()),
                 "the program's windows to go after it was ended", timeout=20)

    @contextlib.contextmanager
    def case(self, name, fresh=True):
        """A sub-test: a screenshot when it fails; with fresh, every program started in it is
        ended after it."""
        with self.subTest(name):
            try:
                yield
            except BaseException:
                slug = re.sub(r"[^A-Za-z0-9]+", "-", name).strip("-")
                screenshot(self.artifact(f"{self._name()}.{slug}.png"))
                raise
            finally:
                if fresh:
                    self.end_all()

    def _passed(self):
        # Cleanups run after the result has taken the test's failures and errors.
        result = getattr(getattr(self, "_outcome", None), "result", None)
        if result is None:
            return True
        # A failed sub-test has taken its own screenshot.
        return not any(t is self for t, _ in list(result.failures) + list(result.errors))

    @staticmethod
    def artifact(name):
        os.makedirs(ARTIFACTS, exist_ok=True)
        return os.path.join(ARTIFACTS, name)

    # -- starting and finding the program --

    def start(self, name="run"):
        folder = os.path.join(self.tmp, f"{len(os.listdir(self.tmp))}-{name}")
        os.makedirs(folder)
        app = App(folder)
        self.apps.append(app)
        return app

    def start_and_wait(self, pointer_at=None):
        """Starts the program with the pointer at pointer_at (by default near the screen's top
        right corner) and waits for its zone; returns (app, main window, zone window)."""
        move(*(pointer_at or (screen_size()[0] - 80, 40)))
        app = self.start()
        main, zone = wait_for(lambda: self.main_and_zone(app), "the main window and the zone")
        return app, main, zone

    def main_and_zone(self, app):
        return main_and_zone(self.probe, app)

    def popup_menu(self, pid):
        return popup_menu(self.probe, pid)

    def labels(self, zone):
        """{name: child} for the zone's two labels, told apart by their place: lblSize is at the
        top left, lblInfo below it."""
        kids = sorted((c for c in self.probe.children(zone["hwnd"])
                       if c["class"] == "ZorkalVN.Label"), key=lambda c: c["rect"][1])
        self.assertEqual(len(kids), 2, f"the zone has labels {kids}")
        return {"lblSize": kids[0], "lblInfo": kids[1]}

    def sizing_point(self, window, where):
        """The screen point on the window's sizing border by which a press sizes it at where
        ("left", "top-right", ...): the border's outermost pixel, halfway along an edge. Fails
        unless Win32 takes the point for that part of the border."""
        left, top, right, bottom = self.probe.window(window["hwnd"])["rect"]
        x = left if "left" in where else right - 1 if "right" in where else (left + right) // 2
        y = top if "top" in where else bottom - 1 if "bottom" in where else (top + bottom) // 2
        hit = int(self.probe.ask(f"send {window['hwnd']} {WM_NCHITTEST} 0 {y << 16 | x}")
                  ["result"])
        self.assertEqual(hit, SIZING_HITS[where], f"the hit test at ({x}, {y}), on the {where} "
                         f"of the window at {[left, top, right, bottom]}")
        return x, y


def rect_size(rect):
    return rect[2] - rect[0], rect[3] - rect[1]


# ---- the known picture, the bitmap log and popup menus -----------------------------------------

PICTURE = os.environ.get("ZORKAL_PICTURE", "")
PICTURE_CLASS = "ZorkalTestPicture"


def picture_pixel(x, y):
    """(r, g, b) that zpicture.exe shows at (x, y) counted from its own top-left corner."""
    return (3 * (x ^ y) % 256, 5 * y % 256, (7 * x + y) % 256)


class Picture:
    """zpicture.exe showing the known picture on a screen rectangle; ready once the screen shows
    it whole. stop() closes it."""

    def __init__(self, probe, x, y, width, height):
        if not PICTURE:
            raise unittest.SkipTest("ZORKAL_PICTURE is not set (run through ctest)")
        self.probe, self.rect = probe, [x, y, x + width, y + height]
        before = {w["hwnd"] for w in probe.windows() if w["class"] == PICTURE_CLASS}
        self.proc = subprocess.Popen(["wine", PICTURE, *map(str, (x, y, width, height))],
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=subprocess.DEVNULL, env=wine_env(), close_fds=True)

        def mine():
            return next((w for w in probe.windows() if w["class"] == PICTURE_CLASS
                         and w["visible"] and w["hwnd"] not in before), None)

        self.window = wait_for(mine, f"the known picture's window at {self.rect}")
        if self.window["rect"] != self.rect:
            self.stop()
            raise AssertionError(f"the known picture is at {self.window['rect']}, not {self.rect}")
        # Wine shows the borderless picture as an X window that the window manager does not
        # stack: left where it is, it would stay above the windows the program maps later, and
        # take their clicks. It goes to the bottom, where whatever lies on a desktop is.
        lower_x_window(self.window["x11"])
        wait_for(self.shown, f"the known picture on the screen at {self.rect}")

    def shown(self):
        """Whether the screen shows the whole picture, pixel for pixel."""
        x, y, right, bottom = self.rect
        fd, path = tempfile.mkstemp(suffix=".bmp")
        os.close(fd)
        try:
            shot = self.probe.capture(x, y, right - x, bottom - y, path)
        finally:
            os.remove(path)
        return all(shot.pixel(i, j) == picture_pixel(i, j)
                   for j in range(shot.height) for i in range(shot.width))

    def stop(self):
        if self.proc.poll() is None:
            with contextlib.suppress(ProbeError):
                self.probe.ask(f"close {self.window['hwnd']}")
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait(timeout=15)
        wait_for(lambda: self.probe.window(self.window["hwnd"]) is None,
                 "the known picture's window to go", timeout=10)


def lower_x_window(window):
    """Puts an X window at the bottom of the X server's stack (XLowerWindow)."""
    import ctypes
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XLowerWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(None)
    if not display:
        raise AssertionError("cannot open the X display")
    try:
        x11.XLowerWindow(display, window)
        x11.XSync(display, 0)
    finally:
        x11.XCloseDisplay(display)


def bitmap_events(path):
    """The complete lines of a ZORKAL_BITMAP_LOG file as (event, pointer, live) tuples: event is
    "create", "free" or "refused-free", live the number of live bitmaps after it."""
    if not os.path.exists(path):
        return []
    with open(path, encoding="ascii") as f:
        lines = f.read().split("\n")[:-1]  # the last part is not yet a whole line
    events = []
    for line in lines:
        what, bitmap, word, live = line.split()
        if word != "live":
            raise AssertionError(f"{path}: unknown line {line!r}")
        events.append((what, bitmap, int(live)))
    return events


class PopupMenu:
    """Places of the items of one of the program's owner-drawn popup menus, from its window's
    rectangle and its captions from the top (None for a separator): Wine draws a frame of three
    pixels round the items, separators are nine pixels high and the items share the rest."""

    FRAME = 3
    SEPARATOR = 9

    def __init__(self, window, captions):
        self.rect, self.captions = window["rect"], list(captions)
        left, top, right, bottom = self.rect
        items = sum(1 for c in self.captions if c is not None)
        separators = len(self.captions) - items
        inner = bottom - top - 2 * self.FRAME - separators * self.SEPARATOR
        if inner % items:
            raise AssertionError(f"menu {self.rect} cannot hold {items} equal items")
        self.item_height = inner // items
        self._rects = []
        y = top + self.FRAME
        for caption in self.captions:
            height = self.SEPARATOR if caption is None else self.item_height
            self._rects.append([left + self.FRAME, y, right - self.FRAME, y + height])
            y += height

    def item_rect(self, caption):
        """[left, top, right, bottom) of the item on the screen."""
        return self._rects[self.captions.index(caption)]

    def centre(self, caption):
        r = self.item_rect(caption)
        return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2
