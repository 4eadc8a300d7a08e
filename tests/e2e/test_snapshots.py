"""Capturing the zone into snapshot windows: what a snapshot shows, its name, place and size, its
frame and the frame's colour, and the release of its two bitmaps whichever way it goes."""
import os
import subprocess

from harness import (E2ETest, Picture, PopupMenu, ProbeError, Timeout, bitmap_events, click,
                     dos_path, drag, is_kit_window, key, picture_pixel, screen_size, wait_equal,
                     wait_for, wine_env, x_rect)
from test_startup import MENU as ZONE_MENU

ZONE = [500, 500, 750, 650]  # the zone's whole window at start
CAPTURE, QUIT = ZONE_MENU[0], ZONE_MENU[5]

SAVE_BMP = "Соранить в формате BMP"
BRIGHTER, DARKER = "Увеличить яркость", "Уменьшить яркость"
GREY, INVERT, ORIGINAL = "В отенки серого", "Поменять цвета", "Встановить исходное"
FRAME_COLOUR, DELETE = "Изменить цвет рамки", "Удалить снимок"
# A snapshot's context menu from the top; None is a separator.
SNAPSHOT_MENU = [SAVE_BMP, "Соранить в формате JPG", "Соранить в формате GIF",
                 "Соранить в формате TIF", "Соранить в формате PNG", None,
                 BRIGHTER, DARKER, GREY, INVERT, ORIGINAL, None, FRAME_COLOUR, None, DELETE]

WHITE, RED = (255, 255, 255), (255, 0, 0)
# The frame's colours in the order "Изменить цвет рамки" steps through them, from the first.
FRAME_COLOURS = [WHITE, RED, (255, 255, 0), (255, 0, 255), (0, 0, 255), (0, 255, 255),
                 (0, 255, 0)]
FRAME = 2  # the frame labels' thickness
IMAGE_CLASS = "ZorkalVN.Image"
LABEL_CLASS = "ZorkalVN.Label"


def picture(width, height, pixel=picture_pixel):
    """Rows of (r, g, b): what a snapshot of the known picture shows."""
    return [[pixel(x, y) for x in range(width)] for y in range(height)]


def button_face():
    """The system's button-face colour, as this Wine prefix has it."""
    out = subprocess.run(["wine", "reg", "query", r"HKCU\Control Panel\Colors", "/v",
                          "ButtonFace"], env=wine_env(), stdin=subprocess.DEVNULL,
                         capture_output=True, text=True, timeout=60).stdout
    for line in out.splitlines():
        words = line.split()
        if words[:2] == ["ButtonFace", "REG_SZ"]:
            return tuple(int(n) for n in words[2:5])
    raise AssertionError(f"no ButtonFace colour in {out!r}")


class SnapshotTest(E2ETest):
    """Helpers: the known picture under the zone, the program started with its bitmap log, its
    snapshot windows, their menus, what the screen shows of them."""

    def show_picture(self, x, y, width, height):
        shown = Picture(self.probe, x, y, width, height)
        self.addCleanup(shown.stop)
        return shown

    def start_program(self, foreground=True):
        """Starts the program with a bitmap log (app.bitmap_log) and waits for its zone, and with
        foreground until the zone is the foreground window; app.main and app.zone are its two
        windows."""
        log = os.path.join(self.tmp, f"bitmaps-{len(os.listdir(self.tmp))}.log")
        os.environ["ZORKAL_BITMAP_LOG"] = dos_path(log)
        try:
            app, app.main, app.zone = self.start_and_wait()
        finally:
            del os.environ["ZORKAL_BITMAP_LOG"]
        app.bitmap_log = log
        if foreground:
            self.wait_foreground(app.zone)
        return app

    def wait_foreground(self, window):
        wait_for(lambda: (self.probe.window(window["hwnd"]) or {}).get("foreground"),
                 f"window {window['hwnd']} in the foreground", timeout=10)

    def snapshots(self, app):
        """The program's snapshot windows, oldest first: its visible kit windows, other than the
        main window and the zone, that hold an image."""
        found = []
        for w in self.probe.windows(app.zone["pid"]):
            if not is_kit_window(w) or not w["visible"] or \
                    w["hwnd"] in (app.main["hwnd"], app.zone["hwnd"]):
                continue
            if any(c["class"] == IMAGE_CLASS for c in self.children(w)):
                found.append(w)
        # Every window gets the next class number.
        return sorted(found, key=lambda w: int(w["class"].rsplit(".", 1)[1]))

    def capture(self, app, how="F2"):
        """Captures with F2 (the zone brought to the foreground first) or the zone's menu item;
        returns the one new snapshot once it is the foreground window."""
        before = {w["hwnd"] for w in self.snapshots(app)}
        if how == "F2":
            self.activate(app.zone)
            key("F2")
        else:
            self.choose_on_zone(app, CAPTURE)

        def new():
            fresh = [w for w in self.snapshots(app) if w["hwnd"] not in before]
            self.assertLessEqual(len(fresh), 1, f"one capture made {fresh}")
            return fresh[0] if fresh and fresh[0]["foreground"] else None

        return wait_for(new, f"a new snapshot in the foreground after {how}")

    def children(self, window):
        """The window's child windows; none once it has gone."""
        try:
            return self.probe.children(window["hwnd"])
        except ProbeError:
            return []

    def activate(self, window, at=None):
        """Unless it is the foreground window already, clicks the window (20 px above the middle
        of the bottom edge of its part on the screen, or at a point given) and waits until it
        is."""
        now = self.probe.window(window["hwnd"])
        if now["foreground"]:
            return
        left, top, right, bottom = now["rect"]
        width, height = screen_size()
        click(*(at or ((left + min(right, width)) // 2, min(bottom, height) - 20)))
        self.wait_foreground(window)

    # -- menus --

    def choose(self, window, captions, caption, at):
        """Opens the window's context menu with a right click at a point and chooses an item."""
        click(*at, button=3)
        menu = PopupMenu(wait_for(lambda: self.popup_menu(window["pid"]), "a context menu"),
                         captions)
        click(*menu.centre(caption))
        wait_for(lambda: not self.popup_menu(window["pid"]), f"the menu to close on {caption!r}")

    def choose_on_zone(self, app, caption):
        left, top, right, bottom = self.probe.window(app.zone["hwnd"])["client"]
        self.choose(app.zone, ZONE_MENU, caption, (left + 40, bottom - 20))

    def choose_on_snapshot(self, snapshot, caption, at=None):
        """Chooses the item of the snapshot's menu, opened with a right click near its bottom
        right corner or at a point of it."""
        left, top, right, bottom = snapshot["rect"]
        self.choose(snapshot, SNAPSHOT_MENU, caption, at or (right - 10, bottom - 10))

    def saved_name(self, app, snapshot, at=None):
        """Saves the snapshot as BMP from its menu (opened as choose_on_snapshot does) and
        returns the file's name, which is the window's; the message that tells of it is closed
        with its second button."""
        area = os.path.join(app.folder, "AREA")
        before = set(os.listdir(area))
        self.choose_on_snapshot(snapshot, SAVE_BMP, at)

        def message():
            for w in self.probe.windows(app.zone["pid"]):
                if is_kit_window(w) and w["visible"]:
                    cancel = [c for c in self.children(w) if c["text"] == "Отмена"]
                    if cancel:
                        return w, cancel[0]
            return None

        box, cancel = wait_for(message, "the message that the snapshot was saved")
        made = sorted(set(os.listdir(area)) - before)
        r = cancel["rect"]
        click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        wait_for(lambda: self.probe.window(box["hwnd"]) is None, "the message to close")
        self.assertEqual(len(made), 1, f"one file saved: {made}")
        name, extension = os.path.splitext(made[0])
        self.assertEqual(extension, ".bmp")
        return name

    # -- the screen --

    def screen_of(self, window):
        """The screen's pixels of the window's client area."""
        left, top, right, bottom = self.probe.window(window["hwnd"])["client"]
        return self.probe.capture(left, top, right - left, bottom - top,
                                  os.path.join(self.tmp, "client.bmp"))

    def assert_shows(self, snapshot, expected, what, margin=FRAME):
        """Waits until the snapshot's client area shows the rows of expected at every pixel at
        least margin from its edges (the frame covers the outer FRAME pixels while it shows);
        fails with the first pixels that differ."""
        height, width = len(expected), len(expected[0])
        differ = []

        def same():
            shot = self.screen_of(snapshot)
            self.assertEqual((shot.width, shot.height), (width, height), f"{what}: client size")
            differ[:] = [(x, y, shot.pixel(x, y), expected[y][x])
                         for y in range(margin, height - margin)
                         for x in range(margin, width - margin)
                         if shot.pixel(x, y) != expected[y][x]]
            return not differ

        try:
            wait_for(same, what, timeout=5)
        except Timeout:
            self.fail(f"{what}: {len(differ)} pixels differ; first (x, y, screen, expected): "
                      f"{differ[:6]}")

    def frame_colours(self, snapshot):
        """The set of screen colours on the snapshot's frame: both pixel rows of each edge at
        its middle and ends."""
        shot = self.screen_of(snapshot)
        w, h = shot.width, shot.height
        points = [(x, y) for x in (FRAME, w // 2, w - 1 - FRAME) for y in (0, 1, h - 2, h - 1)]
        points += [(x, y) for y in (FRAME, h // 2, h - 1 - FRAME) for x in (0, 1, w - 2, w - 1)]
        return {shot.pixel(x, y) for x, y in points}

    def wait_frame(self, snapshot, colour, what, timeout=5):
        """Waits until the screen shows the snapshot's frame all in one colour."""
        seen = set()

        def same():
            seen.clear()
            seen.update(self.frame_colours(snapshot))
            return seen == {colour}

        try:
            wait_for(same, what, timeout=timeout)
        except Timeout:
            self.fail(f"{what}: the frame shows {len(seen)} colours, not only {colour}: "
                      f"{sorted(seen)[:6]}")

    def frame_shown(self, snapshot):
        """Whether each of the snapshot's four frame labels is visible, for Win32."""
        return [c["visible"] for c in self.probe.children(snapshot["hwnd"])
                if c["class"] == LABEL_CLASS]

    # -- the bitmap log --

    def assert_bitmaps(self, app, live, what):
        """Waits until the bitmap log says live bitmaps are live, then checks the whole log: every
        free is of a live bitmap, no free was refused. Returns the log's events."""
        def settled():
            events = bitmap_events(app.bitmap_log) or [(None, None, 0)]
            return events[-1][2] == live or any(e[0] == "refused-free" for e in events)

        try:
            wait_for(settled, f"{live} live bitmaps", timeout=10)
        except Timeout:
            self.fail(f"{what}: not {live} live bitmaps; the log: {bitmap_events(app.bitmap_log)}")
        events = bitmap_events(app.bitmap_log)
        alive = set()
        for n, (event, bitmap, count) in enumerate(events):
            if event == "create":
                self.assertNotIn(bitmap, alive, f"{what}: line {n + 1} creates a live bitmap")
                alive.add(bitmap)
            else:
                self.assertEqual(event, "free", f"{what}: line {n + 1} of {events}")
                self.assertIn(bitmap, alive, f"{what}: line {n + 1} frees a bitmap not live")
                alive.remove(bitmap)
            self.assertEqual(count, len(alive), f"{what}: live count on line {n + 1}")
        return events

    def quit_and_check_bitmaps(self, app, what):
        """Ends the program with the zone's last item; exit code 0 and, with the whole log
        written, every bitmap freed exactly once."""
        self.choose_on_zone(app, QUIT)
        self.assertEqual(app.exit_code(), 0, f"{what}: exit code")
        return self.assert_bitmaps(app, 0, f"{what}, then the end of the program")


class CaptureTest(SnapshotTest):

    def test_f2_and_the_menu_item_capture_the_zone(self):
        self.show_picture(*ZONE[:2], 250, 150)
        app = self.start_program()
        expected = picture(250, 150)

        first = self.capture(app, "F2")
        self.assertEqual(first["rect"], [20, 20, 270, 170], "first snapshot's whole window")
        self.assertEqual(first["client"], first["rect"], "its client area is the whole window")
        self.assertEqual(first["title"], "")
        self.assertEqual(self.frame_shown(first), [True] * 4, "frame of the active snapshot")
        self.assert_shows(first, expected, "the first snapshot inside its frame")
        # With the zone active the frame is hidden and every pixel of the capture shows.
        self.activate(app.zone)
        self.assert_shows(first, expected, "the first snapshot without its frame", margin=0)
        self.assertEqual(self.saved_name(app, first), "Area1_0250_0150")

        second = self.capture(app, "menu item")
        self.assertEqual(second["rect"], [30, 30, 280, 180], "second snapshot's whole window")
        self.assertEqual(second["client"], second["rect"])
        self.assert_shows(second, expected, "the second snapshot, by the menu item")
        self.assertEqual(len(self.snapshots(app)), 2)
        self.assert_bitmaps(app, 4, "two snapshots open")

    def test_next_capture_after_a_deleted_one_moves_on(self):
        self.show_picture(*ZONE[:2], 250, 150)
        app = self.start_program()
        first = self.capture(app)
        self.choose_on_snapshot(first, DELETE)
        wait_for(lambda: not self.snapshots(app), "the deleted snapshot to go")
        self.assert_bitmaps(app, 0, "the first snapshot deleted")

        second = self.capture(app)
        self.assertEqual(second["rect"], [30, 30, 280, 180], "snapshot after a deleted one")
        self.assert_shows(second, picture(250, 150), "the snapshot after a deleted one")
        self.assertEqual(self.saved_name(app, second), "Area2_0250_0150")

    def test_f2_does_nothing_until_the_zone_is_pressed_again(self):
        app = self.start_program()
        first = self.capture(app)
        # The snapshot is the active window now: F2 reaches no hot key.
        key("F2")
        key("F2")
        # The next capture comes after those keys and must be the second of all.
        second = self.capture(app)
        self.assertEqual([w["hwnd"] for w in self.snapshots(app)],
                         [first["hwnd"], second["hwnd"]], "snapshots after F2 F2, zone, F2")
        self.assertEqual(second["rect"], [30, 30, 280, 180])
        creates = [e for e in self.assert_bitmaps(app, 4, "two captures") if e[0] == "create"]
        self.assertEqual(len(creates), 4, "bitmaps of two captures only")

    def test_zone_partly_beyond_the_right_edge(self):
        # The screen is 1280 wide: with its left at 1180 the zone has 100 px on the screen.
        self.show_picture(1180, 500, 100, 150)
        face = button_face()
        app = self.start_program()
        before = x_rect(app.zone)
        drag((520, 620), (1200, 620), started=lambda: x_rect(app.zone) != before)
        wait_equal(lambda: self.probe.window(app.zone["hwnd"])["rect"], [1180, 500, 1430, 650],
                   "the zone dragged by +680")
        snapshot = self.capture(app)
        self.assertEqual(snapshot["rect"], [20, 20, 270, 170], "a full-size snapshot window")
        expected = picture(250, 150, lambda x, y: picture_pixel(x, y) if x < 100 else face)
        self.assert_shows(snapshot, expected, "100 px of picture, then the button face")


class FrameTest(SnapshotTest):

    def test_only_the_active_snapshot_shows_its_frame(self):
        self.show_picture(*ZONE[:2], 250, 150)
        app = self.start_program()
        first, second = self.capture(app), self.capture(app)
        # The second lies over the first from (30, 30): the first's top-left corner and the
        # second's bottom-right one stay uncovered whichever is in front.
        corner = {first["hwnd"]: (0, 0), second["hwnd"]: (249, 149)}

        def frames():
            state = []
            for s in (first, second):
                shot = self.screen_of(s)
                x, y = corner[s["hwnd"]]
                state.append((self.frame_shown(s), shot.pixel(x, y) == WHITE))
            return state

        shown, hidden = ([True] * 4, True), ([False] * 4, False)
        steps = [
            ("second captured", None, [hidden, shown]),
            ("first clicked", (first, (25, 25)), [shown, hidden]),
            ("second clicked", (second, (275, 175)), [hidden, shown]),
            ("zone clicked", (app.zone, None), [hidden, hidden]),
        ]
        for name, press, expected in steps:
            if press:
                self.activate(*press)
            wait_equal(frames, expected, f"frames of (first, second) after {name}", timeout=5)

    def test_frame_colour_steps(self):
        app = self.start_program()
        snapshot = self.capture(app)
        self.wait_frame(snapshot, WHITE, "the frame at first")
        # Seven changes bring white back, the eighth gives red again.
        for n in range(1, 9):
            self.choose_on_snapshot(snapshot, FRAME_COLOUR)
            self.wait_frame(snapshot, FRAME_COLOURS[n % len(FRAME_COLOURS)],
                            f"the frame's colour after {n} changes")


class ReleaseTest(SnapshotTest):

    def test_each_way_frees_both_bitmaps_once(self):
        def delete_item(app, snapshot):
            self.choose_on_snapshot(snapshot, DELETE)

        def alt_f4(app, snapshot):
            self.wait_foreground(snapshot)
            key("alt+F4")

        for name, release in (("Удалить снимок", delete_item), ("Alt+F4", alt_f4)):
            with self.case(name):
                app = self.start_program()
                snapshot = self.capture(app)
                release(app, snapshot)
                wait_for(lambda: self.probe.window(snapshot["hwnd"]) is None,
                         f"the snapshot to go after {name}")
                self.assertEqual(len(self.assert_bitmaps(app, 0, name)), 4,
                                 "two bitmaps made and freed")
                # Nothing more is freed at the end.
                self.assertEqual(len(self.quit_and_check_bitmaps(app, name)), 4,
                                 "no more frees at the end of the program")

        with self.case("end of the program"):
            app = self.start_program()
            self.capture(app)
            self.capture(app)
            events = self.quit_and_check_bitmaps(app, "two snapshots open at the end")
            self.assertEqual([e[0] for e in events].count("free"), 4)

    def test_zone_closed_while_a_snapshot_is_open(self):
        app = self.start_program()
        snapshot = self.capture(app)
        self.activate(app.zone)
        key("alt+F4")
        wait_for(lambda: self.probe.window(app.zone["hwnd"]) is None, "the zone to close")
        # The program still answers: the snapshot's menu opens and its last item works.
        self.assertTrue(app.running(), "the program runs on without its zone")
        self.choose_on_snapshot(snapshot, DELETE)
        self.assertEqual(app.exit_code(), 0, "exit code once the last snapshot is deleted")
        self.assert_bitmaps(app, 0, "the last snapshot deleted without a zone")


if __name__ == "__main__":
    import unittest
    unittest.main()
