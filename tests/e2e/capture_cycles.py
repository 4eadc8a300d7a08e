"""A long run by real input, run by hand and never by the tests: starts zorkal-vn.exe in a scratch
folder and does CYCLES times (1000 unless given) what a user does over and over: a click on the
zone, F2 at once, the new snapshot's "Удалить снимок". It prints each cycle where F2 made no
snapshot, the time a cycle takes, and ends the program with the zone's last item.

Needs a display with a window manager and a Wine prefix, as tools/gui-env.sh gives them (see
README.md), and the Windows build in build/win.
"""
import argparse
import contextlib
import os
import shutil
import statistics
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
BUILD = os.path.join(HERE, "..", "..", "build", "win")
os.environ.setdefault("ZORKAL_EXE", os.path.join(BUILD, "app", "zorkal-vn.exe"))
os.environ.setdefault("ZORKAL_PROBE", os.path.join(BUILD, "tests", "e2e", "zprobe.exe"))

from harness import (ARTIFACTS, App, PopupMenu, Probe, Timeout, click,  # noqa: E402
                     is_kit_window, key, main_and_zone, move, popup_menu, screenshot, wait_for)
from test_snapshots import DELETE, SNAPSHOT_MENU  # noqa: E402
from test_startup import MENU as ZONE_MENU  # noqa: E402

SCREEN = (1280, 1024)
CAPTURE, QUIT = ZONE_MENU[0], ZONE_MENU[5]
FREE_PLACE = (1000, 100)  # where a menu opened by the keyboard has room, clear of the zone


class Run:
    """One start of the program, and the cycles done on it."""

    def __init__(self, probe, app, wait):
        self.probe, self.app, self.wait = probe, app, wait
        self.main, self.zone = wait_for(lambda: main_and_zone(probe, app),
                                        "the main window and the zone", timeout=60)
        self.pid = self.zone["pid"]
        self.missed = []  # (cycle, whether the zone was the foreground window)
        self.unfocused, self.closed = [], []  # cycles where the snapshot was not activated

    def others(self):
        """The program's visible windows besides the main window and the zone."""
        return [w for w in self.probe.windows(self.pid) if is_kit_window(w) and w["visible"]
                and w["hwnd"] not in (self.main["hwnd"], self.zone["hwnd"])]

    def menu(self, window, captions, at):
        """Opens the window's menu with a right click at a point, or with Shift+F10 when at is
        None (the window is the foreground one and the menu opens at the pointer)."""
        if at:
            click(*at, button=3)
        else:
            move(*FREE_PLACE)
            key("shift+F10")
        found = wait_for(lambda: popup_menu(self.probe, self.pid),
                         f"the menu of window {window['hwnd']}", timeout=10)
        return PopupMenu(found, captions)

    def choose(self, window, captions, caption, at):
        click(*self.menu(window, captions, at).centre(caption))
        wait_for(lambda: not popup_menu(self.probe, self.pid),
                 f"the menu to close on {caption!r}", timeout=10)

    def on_zone(self):
        left, top, right, bottom = self.probe.window(self.zone["hwnd"])["client"]
        return (left + right) // 2, bottom - 20

    def new_snapshot(self, before):
        fresh = [w for w in self.others() if w["hwnd"] not in before]
        return fresh[0] if fresh else None

    def cycle(self, n):
        """One cycle; True when F2 made the snapshot."""
        before = {w["hwnd"] for w in self.others()}
        click(*self.on_zone())
        key("F2")
        try:
            snapshot = wait_for(lambda: self.new_snapshot(before), "a snapshot after F2",
                                timeout=self.wait)
            made = True
        except Timeout:
            made = False
            foreground = self.probe.foreground()
            self.missed.append((n, foreground and foreground["hwnd"] == self.zone["hwnd"]))
            # The next cycle should start as every other one does, after a snapshot deleted. A
            # move of the zone by the window manager may still wait for a press: Escape ends it.
            key("Escape")
            self.choose(self.zone, ZONE_MENU, CAPTURE, self.on_zone())
            snapshot = wait_for(lambda: self.new_snapshot(before),
                                "a snapshot after the zone's menu item", timeout=10)
        self.delete(n, snapshot)
        return made

    def delete(self, n, snapshot):
        """Deletes the snapshot from its menu, opened by a right click on what the screen shows
        of it, or by Shift+F10 once it lies beyond the screen's edge. Far beyond it Wine may not
        make the snapshot the foreground window, and nothing of it takes input: the probe closes
        it then, as Alt+F4 would."""
        try:
            focused = wait_for(lambda: (self.probe.window(snapshot["hwnd"]) or {})
                               .get("foreground"), "the snapshot in the foreground", timeout=2)
        except Timeout:
            focused = False
            self.unfocused.append(n)
        at = self.shown_point(snapshot)
        if at or focused:
            self.choose(snapshot, SNAPSHOT_MENU, DELETE, at)
        else:
            self.closed.append(n)
            self.probe.ask(f"close {snapshot['hwnd']}")
        wait_for(lambda: self.probe.window(snapshot["hwnd"]) is None, "the snapshot to go",
                 timeout=10)

    def shown_point(self, snapshot):
        """A point near a corner of the snapshot that the screen shows, or None. Snapshots step
        down and right by 10 px each: a run takes them under the topmost zone for a while, and
        then beyond the screen's edge."""
        left, top, right, bottom = snapshot["rect"]
        zl, zt, zr, zb = self.probe.window(self.zone["hwnd"])["rect"]
        for x, y in ((right - 10, bottom - 10), (left + 10, top + 10), (right - 10, top + 10),
                     (left + 10, bottom - 10)):
            if x < SCREEN[0] and y < SCREEN[1] and not (zl <= x < zr and zt <= y < zb):
                return x, y
        return None

    def end(self):
        self.choose(self.zone, ZONE_MENU, QUIT, self.on_zone())
        return self.app.exit_code(timeout=30)


def span(cycles):
    return ", ".join(map(str, cycles[:20])) + (", ..." if len(cycles) > 20 else "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("cycles", type=int, nargs="?", default=1000)
    parser.add_argument("--wait", type=float, default=3.0,
                        help="seconds a snapshot may take to come after F2 (default 3)")
    args = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="zorkal-cycles-")
    probe = Probe()
    app, n = None, 0
    try:
        move(1200, 40)
        os.makedirs(os.path.join(folder, "run"))
        app = App(os.path.join(folder, "run"))
        run = Run(probe, app, args.wait)
        times = []
        for n in range(1, args.cycles + 1):
            started = time.monotonic()
            if not run.cycle(n):
                zone_active = run.missed[-1][1]
                print(f"cycle {n}: F2 made no snapshot, with "
                      f"{'the zone' if zone_active else 'another window'} in the foreground",
                      flush=True)
            times.append(time.monotonic() - started)
            if n % 100 == 0:
                print(f"{n} cycles, {len(run.missed)} without a snapshot", flush=True)
        code = run.end()
        missed = [m for m, _ in run.missed]
        print(f"{args.cycles} cycles; F2 made no snapshot in {len(missed)}"
              + (f" (cycles {span(missed)})" if missed else ""))
        if run.unfocused:
            print(f"the new snapshot did not become the foreground window in "
                  f"{len(run.unfocused)} cycles ({span(run.unfocused)}); the probe closed "
                  f"{len(run.closed)} of them ({span(run.closed)})")
        print(f"a cycle took {statistics.mean(times):.3f} s on average, "
              f"{statistics.median(times):.3f} s median, {max(times):.3f} s at most "
              f"(a missed one includes the wait of {args.wait:g} s)")
        print(f"the program ended with {code}")
        return 1 if missed or code else 0
    except BaseException:
        shot = os.path.join(ARTIFACTS, "capture_cycles.png")
        screenshot(shot)
        print(f"the run stopped in cycle {n}; the screen is in {shot}", file=sys.stderr)
        with contextlib.suppress(Exception):
            print(probe.windows(), file=sys.stderr)
        raise
    finally:
        if app:
            app.kill()
        probe.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
