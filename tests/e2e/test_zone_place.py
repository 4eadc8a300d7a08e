"""Captures of a zone that something other than the user's drag has put where it is: the window
manager putting it back on the screen, another program, a screen too small for its start place.
Each snapshot is as large as the zone stood at its capture and shows what the zone framed there;
a screen of its own gives each small size its own class."""
import unittest

from harness import (click, drag, picture_pixel, rect_size, screen_size, wait_equal, wait_for,
                     x_rect)
from screen import own_screen
from test_snapshots import FRAME, ZONE, SnapshotTest, button_face


class PlaceTest(SnapshotTest):
    """Captures checked against the zone's place at each: the known picture lies under every
    place the zone can take, and a capture is a click on the zone and F2, as a user makes it."""

    def setUp(self):
        super().setUp()
        self._face = None

    def face(self):
        # Asking the registry takes a while: only a zone partly off the screen needs it.
        if self._face is None:
            self._face = button_face()
        return self._face

    def zone_rect(self, app):
        return self.probe.window(app.zone["hwnd"])["rect"]

    def framed(self, rect, shown):
        """Rows of what a snapshot of the zone at rect shows: the known picture, and the snapshot's
        button face where the zone lies beyond the screen."""
        width, height = screen_size()
        left, top, right, bottom = rect
        x0, y0, x1, y1 = shown.rect
        rows = []
        for y in range(top, bottom):
            row = []
            for x in range(left, right):
                if not (0 <= x < width and 0 <= y < height):
                    row.append(self.face())
                elif x0 <= x < x1 and y0 <= y < y1:
                    row.append(picture_pixel(x - x0, y - y0))
                else:
                    raise AssertionError(f"the known picture at {shown.rect} does not lie under "
                                         f"the zone at {rect}")
            rows.append(row)
        return rows

    def copied_from(self, snapshot, shown):
        """The screen points whose pixels the snapshot may show at its top left inside the frame,
        found in the known picture (which repeats every 256 pixels); none when they are not of
        it."""
        shot = self.screen_of(snapshot)
        probes = [(FRAME + i, FRAME + j) for i, j in ((0, 0), (1, 0), (0, 1), (7, 3), (3, 7))]
        x0, y0, x1, y1 = shown.rect
        return [(x0 + px - FRAME, y0 + py - FRAME)
                for py in range(y1 - y0) for px in range(x1 - x0)
                if all(px + i - FRAME < x1 - x0 and py + j - FRAME < y1 - y0 and
                       shot.pixel(i, j) == picture_pixel(px + i - FRAME, py + j - FRAME)
                       for i, j in probes)]

    def capture_framed(self, app, shown, n):
        """Clicks the zone and presses F2, and checks the n-th snapshot: as large as the zone,
        showing what it framed, and saved under a name with its size. Returns the zone's
        rectangle at the capture."""
        left, top, right, bottom = self.zone_rect(app)
        width, height = screen_size()
        click((left + min(right, width)) // 2, min(bottom, height) - 20)
        self.wait_foreground(app.zone)
        # Where the window manager has put the zone, Win32 and the X server agree.
        wait_for(lambda: self.zone_rect(app) == x_rect(app.zone), "the zone at rest", timeout=5)
        rect = self.zone_rect(app)
        snapshot = self.capture(app)
        width, height = rect_size(rect)
        what = f"snapshot {n}, of the zone at {rect}"
        corner = 10 * n + 10
        self.assertEqual(snapshot["rect"], [corner, corner, corner + width, corner + height],
                         f"{what}: its window")
        try:
            self.assert_shows(snapshot, self.framed(rect, shown), what)
        except AssertionError as failure:
            places = " or ".join(map(str, self.copied_from(snapshot, shown))) or "nowhere"
            raise AssertionError(f"{failure}; it shows the known picture as on the screen from "
                                 f"{places} on") from None
        self.assertEqual(self.saved_name(app, snapshot), f"Area{n}_{width:04d}_{height:04d}",
                         f"{what}: the saved file's name")
        return rect


class ZoneMovedTest(PlaceTest):

    def test_capture_after_the_window_manager_put_the_zone_back(self):
        # The screen is 1280 wide: dragged to a left of 1180 the zone has 100 px on it, and
        # openbox puts it back on the screen when the capture shows it again.
        shown = self.show_picture(980, 400, 300, 300)
        app = self.start_program()
        before = x_rect(app.zone)
        drag((520, 620), (1200, 620), started=lambda: x_rect(app.zone) != before)
        wait_equal(lambda: self.zone_rect(app), [1180, 500, 1430, 650], "the zone dragged by +680")
        first = self.capture_framed(app, shown, 1)
        second = self.capture_framed(app, shown, 2)
        self.assertNotEqual(second, first, "the zone's place after the window manager had it")

    def test_capture_after_another_program_placed_the_zone(self):
        # Right of and below the snapshots, which the topmost zone would cover on the screen.
        shown = self.show_picture(300, 250, 500, 400)
        app = self.start_program()
        places = [("moved", [350, 300, 600, 450]), ("sized", [350, 300, 650, 480]),
                  ("moved and sized", [500, 400, 700, 520])]
        for n, (name, rect) in enumerate(places, 1):
            left, top, right, bottom = rect
            self.probe.ask(f"place {app.zone['hwnd']} {left} {top} {right - left} {bottom - top}")
            wait_equal(lambda: self.zone_rect(app), rect, f"the zone {name} by another program")
            self.assertEqual(self.capture_framed(app, shown, n), rect, f"the zone {name}")


class ZoneSizedTest(PlaceTest):

    def test_capture_after_pulling_a_corner_past_the_least_size(self):
        # The top-left corner pulled 400 px past the least size, 180 x 100: the zone stops there
        # with its bottom-right corner where it was, at (750, 650). The known picture lies under
        # that place and well round it, so that a capture from a wrong one tells where it is.
        shown = self.show_picture(450, 450, 600, 400)
        app = self.start_program()
        before = x_rect(app.zone)
        x, y = self.sizing_point(app.zone, "top-left")
        drag((x, y), (x + 70 + 400, y + 50 + 400), started=lambda: x_rect(app.zone) != before)
        wait_equal(lambda: self.zone_rect(app), [570, 550, 750, 650],
                   "the zone pulled by its top-left corner past the least size")
        self.assertEqual(self.capture_framed(app, shown, 1), [570, 550, 750, 650])


class SmallScreenTest(PlaceTest):
    """The zone's start place does not fit the screen, which gets it moved in just far enough.
    Each class of it has a screen of its own, of the size SCREEN."""

    SCREEN = None

    @classmethod
    def setUpClass(cls):
        own_screen(cls, *cls.SCREEN)
        super().setUpClass()

    def start_within(self, rect):
        """Starts the program and checks the zone's place before anything can move it; the
        test goes on from a wrong one, as a user would."""
        app = self.start_program(foreground=False)
        with self.case("the start place", fresh=False):
            self.assertEqual(self.zone_rect(app), rect, "the zone at start on a %d x %d screen, "
                             "where %s does not fit" % (*screen_size(), ZONE))
        self.wait_foreground(app.zone)
        return app


class Screen800Test(SmallScreenTest):
    """800 x 600: the start place reaches 50 px below the screen."""

    SCREEN = (800, 600)

    def test_two_captures_in_a_row(self):
        shown = self.show_picture(500, 450, 250, 150)
        app = self.start_within([500, 450, 750, 600])
        for n in (1, 2):
            self.capture_framed(app, shown, n)


class Screen640Test(SmallScreenTest):
    """640 x 480: the start place lies wholly beyond the screen."""

    SCREEN = (640, 480)

    def test_zone_starts_on_the_screen(self):
        shown = self.show_picture(390, 330, 250, 150)
        app = self.start_within([390, 330, 640, 480])
        self.capture_framed(app, shown, 1)


if __name__ == "__main__":
    unittest.main()
