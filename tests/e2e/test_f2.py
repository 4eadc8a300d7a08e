"""F2 by real keys: with the zone in the foreground whatever order the activation messages came
in, while the zone's menu is open, pressed faster than a capture takes, and followed at once by
a press, a drag, a click or a right click on an older snapshot."""
import os
import time

from harness import (MENU_CLASS, Timeout, drag, key, move, picture_pixel, right_click, wait_equal,
                     wait_for, x_rect, xdotool)
from test_snapshots import ZONE, SnapshotTest, picture

WM_ACTIVATE, WA_INACTIVE = 0x0006, 0
WIDTH, HEIGHT = ZONE[2] - ZONE[0], ZONE[3] - ZONE[1]


def place(n, shift=0):
    """The whole window of the n-th snapshot where the capture puts it, moved by shift."""
    left = 10 * n + 10 + shift
    return [left, left, left + WIDTH, left + HEIGHT]


class F2OrderTest(SnapshotTest):

    def test_f2_after_a_late_deactivation_of_another_window(self):
        # The system may tell a window it is no longer active after the zone has had the focus
        # already: the zone is the foreground window all the same, and F2 is for it.
        cases = [("the main window", lambda app: app.main),
                 ("a snapshot", lambda app: self.capture(app))]
        for name, other in cases:
            with self.case(name):
                app = self.start_program()
                window = other(app)
                count = len(self.snapshots(app))
                self.activate(app.zone)
                self.probe.ask(f"send {window['hwnd']} {WM_ACTIVATE} {WA_INACTIVE} "
                               f"{app.zone['hwnd']}")
                self.assertTrue(self.probe.window(app.zone["hwnd"])["foreground"],
                                f"the zone in the foreground after {name} heard it was not")
                snapshot = self.capture(app)
                self.assertEqual(snapshot["rect"][:2], [10 * count + 20] * 2,
                                 "the new snapshot's place")


class F2MenuTest(SnapshotTest):

    def menus_shown(self):
        return [w["rect"] for w in self.probe.windows() if w["class"] == MENU_CLASS
                and w["visible"]]

    def test_f2_while_the_zone_menu_is_open(self):
        self.show_picture(*ZONE[:2], WIDTH, HEIGHT)
        app = self.start_program()
        # Opened high in the zone, below its labels, the menu covers most of the zone's lower
        # part: a capture made now would show it.
        info = self.labels(app.zone)["lblInfo"]["rect"]
        click_at = (info[0] + 40, info[3] + 10)
        right_click(*click_at)
        menu = wait_for(lambda: self.popup_menu(app.zone["pid"]), "the zone's menu")
        key("F2")
        time.sleep(1)  # room for a capture to start, were F2 to make one
        key("Escape")
        try:
            wait_for(lambda: not self.menus_shown(), "no menu on the screen", timeout=5)
        except Timeout:
            self.fail(f"F2 and then Escape left menus on the screen at {self.menus_shown()} "
                      f"(the zone's menu opened at {menu['rect']})")
        made = self.snapshots(app)
        self.assertLessEqual(len(made), 1, f"F2 with the menu open made {made}")
        if made:
            self.assert_shows(made[0], picture(WIDTH, HEIGHT),
                              "the snapshot made while the menu was open, without the menu")

        # The zone takes F2 and its menu item as before.
        for how in ("F2", "menu item"):
            count = len(self.snapshots(app))
            snapshot = self.capture(app, how)
            self.assertEqual(snapshot["rect"][:2], [10 * count + 20] * 2,
                             f"the snapshot's place after the {how}")


class F2BurstTest(SnapshotTest):

    def settled_snapshots(self, app):
        """The snapshots once none has come or gone for two seconds."""
        last = {"shown": None, "since": 0.0}

        def still():
            now = [(w["hwnd"], w["rect"]) for w in self.snapshots(app)]
            if now != last["shown"]:
                last.update(shown=now, since=time.monotonic())
            return now and time.monotonic() - last["since"] >= 2

        wait_for(still, "the snapshots to settle after the keys", timeout=30, interval=0.2)
        return self.snapshots(app)

    def test_thirty_f2_five_ms_apart(self):
        # Far more keys than captures can keep up with: each capture must end before the next
        # one starts, whatever comes while it runs.
        for run in range(1, 6):
            with self.case(f"start {run}"):
                app = self.start_program()
                xdotool("key", "--delay", 5, *["F2"] * 30)
                snapshots = self.settled_snapshots(app)
                places = sorted(w["rect"] for w in snapshots)
                self.assertEqual(places, [place(n) for n in range(1, len(places) + 1)],
                                 "the snapshots' places, one after another from (20, 20)")
                first = next(w for w in snapshots if w["rect"][:2] == [20, 20])
                # The first snapshot shows along its left edge whatever lies over it.
                self.assertEqual(self.saved_name(app, first, at=(25, 20 + HEIGHT // 2)),
                                 "Area1_0250_0150", "the name of the snapshot at (20, 20)")
                self.quit_and_check_bitmaps(app, f"{len(snapshots)} snapshots from 30 F2")


class F2PressTest(SnapshotTest):

    def away(self, app):
        """Whether the X server shows a snapshot away from its place: the window manager moves
        the X window while the button is down, and Win32 hears of it at the end."""
        return any(x_rect(w)[:2] != place(n)[:2]
                   for n, w in enumerate(self.snapshots(app), 1) if w["x11"])

    def still_until_captured(self, app):
        """Keeps the pointer where it was pressed until the new snapshot is the foreground
        window and a little longer, as a hand stays still for that tenth of a second: the held
        press then starts its drag from the point pressed."""
        def captured():
            made = self.snapshots(app)
            return len(made) == 2 and made[1]["foreground"]

        wait_for(captured, "the new snapshot in the foreground after F2")
        time.sleep(0.2)

    def test_press_on_an_older_snapshot_while_f2_captures(self):
        # A press that comes while the capture runs is handed on once it has ended, when the
        # new snapshot is the active window: it drags the snapshot pressed all the same.
        shift = 300
        for run in range(1, 4):
            with self.case(f"start {run}"):
                app = self.start_program()
                self.capture(app)
                self.activate(app.zone)
                # The first snapshot's top strip, which the second leaves uncovered.
                at = (145, 25)
                drag(at, (at[0] + shift, at[1] + shift), keys=["F2"],
                     held=lambda: self.still_until_captured(app),
                     started=lambda: self.away(app))
                wait_equal(lambda: [w["rect"] for w in self.snapshots(app)],
                           [place(1, shift), place(2)],
                           "the windows of the first and the new snapshot after F2 and at once "
                           f"a drag from {at} by (+{shift}, +{shift})")
                wait_equal(lambda: [x_rect(w) for w in self.snapshots(app)],
                           [place(1, shift), place(2)],
                           "the same windows for the X server", timeout=5)


# The first snapshot's top strip, which the second leaves uncovered.
OLDER_STRIP = (145, 25)


def quick_drag(at, keys=(), pause=0.0, steps=10, step=15, gap=0.03):
    """One xdotool run, so that nothing waits for the program: keys, a press at at, pause s, then
    steps moves of (+step, +step) gap s apart, and the release gap s after the last."""
    move(*at)
    moves = []
    for i in range(steps):
        wait = gap if i else pause
        moves += (["sleep", wait] if wait else []) + ["mousemove_relative", step, step]
    xdotool(*(["key", *keys] if keys else []), "mousedown", 1, *moves, "sleep", gap, "mouseup", 1)


class F2HeldDragTest(SnapshotTest):

    def test_a_quick_drag_moves_by_the_whole_way_of_the_pointer(self):
        # The pointer may move before the press has been handled, while a capture runs or simply
        # in the same moment: the drag starts where the button went down all the same, and the
        # snapshot goes the whole way the pointer went.
        shift = 150
        cases = [
            ("F2, at once a press and 50 ms later the drag", ["F2"], 0.05),
            ("a press and at once the drag", [], 0.0),
        ]
        for name, keys, pause in cases:
            for run in range(1, 4):
                with self.case(f"{name}, start {run}"):
                    app = self.start_program()
                    self.capture(app)
                    self.activate(app.zone)
                    count = len(self.snapshots(app)) + len(keys)
                    quick_drag(OLDER_STRIP, keys, pause, step=shift // 10)
                    wait_for(lambda: len(self.snapshots(app)) == count,
                             f"{count} snapshots after {name}")
                    expected = [place(1, shift)] + [place(n) for n in range(2, count + 1)]
                    wait_equal(lambda: [w["rect"] for w in self.snapshots(app)], expected,
                               f"the snapshots' windows after {name} from {OLDER_STRIP} by "
                               f"(+{shift}, +{shift})", timeout=5)
                    wait_equal(lambda: [x_rect(w) for w in self.snapshots(app)], expected,
                               "the same windows for the X server", timeout=5)


class F2HeldClickTest(SnapshotTest):
    """A click and a right click on the older snapshot 30 ms after F2, while the capture runs."""

    # Where the second snapshot lies over the first: each shows another pixel of the picture.
    OVERLAP = (150, 100)

    def setUp(self):
        super().setUp()
        self.show_picture(*ZONE[:2], WIDTH, HEIGHT)

    def click_after_f2(self, button):
        """A fresh program with one snapshot and the zone in front; F2 and 30 ms later a click
        of button on the older snapshot's top strip. Returns the program once the new snapshot
        is there."""
        app = self.start_program()
        self.capture(app)
        self.activate(app.zone)
        move(*OLDER_STRIP)
        xdotool("key", "F2", "sleep", 0.03, "click", button)
        wait_for(lambda: len(self.snapshots(app)) == 2, "the new snapshot after F2")
        return app

    def in_front(self, app):
        """Which snapshot the screen shows at OVERLAP and which are the foreground window."""
        x, y = self.OVERLAP
        shown = self.probe.capture(x, y, 1, 1, os.path.join(self.tmp, "overlap.bmp")).pixel(0, 0)
        names = {picture_pixel(x - place(n)[0], y - place(n)[1]): n for n in (1, 2)}
        return {"on top": names.get(shown, shown),
                "foreground": [n for n, w in enumerate(self.snapshots(app), 1)
                               if w["foreground"]]}

    def test_click_on_the_older_snapshot_brings_it_to_the_front(self):
        for run in range(1, 4):
            with self.case(f"start {run}"):
                app = self.click_after_f2(1)
                what = (f"the snapshot on top at {self.OVERLAP} and the foreground one after F2 "
                        f"and 30 ms later a click at {OLDER_STRIP} on the first")
                wait_equal(lambda: self.in_front(app), {"on top": 1, "foreground": [1]}, what,
                           timeout=5)
                # The window manager's late word on the new snapshot changes nothing.
                time.sleep(1)
                self.assertEqual(self.in_front(app), {"on top": 1, "foreground": [1]},
                                 f"{what}, a second later")

    def test_right_click_on_the_older_snapshot_opens_its_menu(self):
        for run in range(1, 4):
            with self.case(f"start {run}"):
                app = self.click_after_f2(3)
                pid = app.zone["pid"]
                came, looks = time.monotonic(), []
                while time.monotonic() - came < 2:
                    looks.append(bool(self.popup_menu(pid)))
                    time.sleep(0.05)
                menu = self.popup_menu(pid)
                if menu:
                    key("Escape")
                    wait_for(lambda: not self.popup_menu(pid), "the menu to close on Escape")
                self.assertTrue(menu, f"the first snapshot's menu, right-clicked at {OLDER_STRIP} "
                                f"30 ms after F2, 2 s after the new snapshot came: none is open "
                                f"(it was open in {sum(looks)} of {len(looks)} looks till then)")


if __name__ == "__main__":
    import unittest
    unittest.main()
