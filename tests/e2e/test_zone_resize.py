"""Sizing the zone by its border while other input comes: the kit's own size loop owns the mouse
and the keyboard until the left button goes up, holds F2 until it has ended and the zone's size
action has run, and keeps sizing when the focus moves. A click on the border without a move is a
resize all the same; the window manager's own resize ends at the least size on the screen too."""
import contextlib
import time

from harness import (MENU_CLASS, Timeout, drag, key, move, pointer, rect_size, wait_equal,
                     wait_for, x_rect, xdotool)
from test_f2 import place
from test_snapshots import ZONE, SnapshotTest
from test_startup import MENU, QUIT, ZoneTest

# The zone's least size.
LEAST_WIDTH, LEAST_HEIGHT = 180, 100


def pulled(rect, where, dx, dy):
    """The zone's whole window after its border, pressed at where, moved by (dx, dy); the pull
    stays within the least size."""
    left, top, right, bottom = rect
    return [left + dx * ("left" in where), top + dy * ("top" in where),
            right + dx * ("right" in where), bottom + dy * ("bottom" in where)]


def snapshot_place(n, width, height):
    """The whole window of the n-th snapshot, of a zone width x height."""
    left, top = place(n)[:2]
    return [left, top, left + width, top + height]


def size_text(rect):
    return "%d x %d(px)" % rect_size(rect)


class ResizeTest(SnapshotTest, ZoneTest):
    """Helpers: a resize by the zone's border in legs, with input between them."""

    def zone_rect(self, app):
        return (self.probe.window(app.zone["hwnd"]) or {}).get("rect")

    def resize(self, app, *legs, where="bottom-right", held=None):
        """Presses the zone's border at where and pulls it by each leg's (dx, dy) in turn; a
        leg's third item, when there is one, is called with the button down at the leg's end.
        held, when given, is called once the zone follows the pointer. The button goes up at the
        end. Returns the zone's whole window the pull asks for."""
        x, y = self.sizing_point(app.zone, where)
        rect = self.zone_rect(app)
        ends, total = [], [0, 0]
        for leg in legs:
            total = [total[0] + leg[0], total[1] + leg[1]]
            ends.append(((x + total[0], y + total[1]), leg[2] if len(leg) > 2 else None))
        follows = self.follows(app.zone)

        def started():
            if not follows():
                return False
            if held:
                held()
            return True

        def rest():
            if ends[0][1]:
                ends[0][1]()
            for (x1, y1), then in ends[1:]:
                x0, y0 = pointer()
                for i in range(1, 11):
                    move(x0 + (x1 - x0) * i // 10, y0 + (y1 - y0) * i // 10)
                if then:
                    then()

        drag((x, y), ends[0][0], started=started, ending=rest)
        return pulled(rect, where, *total)


class RightClickDuringResizeTest(ResizeTest):

    def quit_item_from_click(self, app):
        """Where the centre of the zone menu's last item lies from the point of the right click
        that opens the menu: the menu is opened once and closed with Escape."""
        left, top, right, bottom = self.zone_now(app.zone)["client"]
        menu = self.open_menu(app.zone)
        key("Escape")
        wait_for(lambda: not self.popup_menu(app.zone["pid"]), "the measured menu to close")
        x, y = menu.centre(QUIT)
        return x - (left + 40), y - (bottom - 20)

    def state(self, app):
        return {"running": app.running(),
                "menus": [w["rect"] for w in self.probe.windows(app.zone["pid"])
                          if w["class"] == MENU_CLASS and w["visible"]],
                "snapshots": len(self.snapshots(app)),
                "zone": self.zone_rect(app)}

    def test_right_click_while_the_border_is_pulled(self):
        # The right click comes after the first leg of the pull; the second leg ends where the
        # menu's last item would lie had the click opened the menu there.
        for first in [(40, 30), (90, 10), (15, 70)]:
            with self.case(f"right click after {first}"):
                app = self.start_program()
                to_quit = self.quit_item_from_click(app)

                def right_click():
                    xdotool("click", 3)
                    # As a hand pauses after a click: room for a menu to open, were one to.
                    with contextlib.suppress(Timeout):
                        wait_for(lambda: self.popup_menu(app.zone["pid"]), "a menu", timeout=1)

                rect = self.resize(app, (*first, right_click), to_quit)
                wait_equal(lambda: self.state(app),
                           {"running": True, "menus": [], "snapshots": 0, "zone": rect},
                           f"the program after a right click during a resize by {first} and "
                           f"{to_quit} more, onto where {MENU[QUIT]!r} would be", timeout=5)
                wait_equal(lambda: x_rect(app.zone), rect, "the zone's X window", timeout=5)
                self.wait_size_label(app.zone, size_text(rect))
                self.assertTrue(app.running(), "the program runs on")


class F2DuringResizeTest(ResizeTest):

    def test_release_and_f2_in_one_go(self):
        # Each F2 comes right behind the release that ends a resize, and the release right behind
        # the last move, as from a quick hand: they come while the loop still places the zone.
        sizes = [(260, 160), (300, 120), (200, 220), (340, 180), (190, 110), (280, 260),
                 (230, 140), (320, 200)]
        app = self.start_program()
        for n, (width, height) in enumerate(sizes, 1):
            left, top, right, bottom = self.zone_rect(app)
            dx, dy = left + width - right, top + height - bottom
            x, y = self.sizing_point(app.zone, "bottom-right")
            count = len(self.snapshots(app))
            self.resize(app, (dx - 2, dy - 2, lambda: xdotool("mousemove", x + dx, y + dy,
                                                              "mouseup", 1, "key", "F2")),
                        held=lambda: self.wait_foreground(app.zone))
            self.wait_zone_rect(app.zone, [left, top, left + width, top + height],
                                f"after resize {n}")
            # A lost F2 shows in the list at the end.
            with contextlib.suppress(Timeout):
                wait_for(lambda: len(self.snapshots(app)) > count, f"snapshot {n}", timeout=2)
        wait_equal(lambda: [w["rect"] for w in self.snapshots(app)],
                   [snapshot_place(n, w, h) for n, (w, h) in enumerate(sizes, 1)],
                   "the snapshots after eight resizes, each ended by the release and F2 at once",
                   timeout=5)

    def test_f2_while_the_border_is_pulled(self):
        cases = [("bottom-right", (160, 100)), ("left", (-120, 0)), ("top-left", (50, 30))]
        for where, (dx, dy) in cases:
            with self.case(f"{where} by ({dx}, {dy})"):
                app = self.start_program()
                rect = self.resize(app, (dx // 2, dy // 2, lambda: key("F2")),
                                   (dx - dx // 2, dy - dy // 2), where=where,
                                   held=lambda: self.wait_foreground(app.zone))
                self.wait_zone_rect(app.zone, rect, "after the release")
                expected = [snapshot_place(1, *rect_size(rect))]
                wait_equal(lambda: [w["rect"] for w in self.snapshots(app)], expected,
                           f"the snapshots after F2 half-way through a resize of the {where}",
                           timeout=5)
                time.sleep(0.5)  # room for a second capture, were the key to act twice
                self.assertEqual([w["rect"] for w in self.snapshots(app)], expected,
                                 "one snapshot of one F2")


class FocusDuringResizeTest(ResizeTest):

    def test_focus_moved_to_a_snapshot_while_the_border_is_pulled(self):
        app = self.start_program()
        snapshot = self.capture(app)
        self.assertTrue(snapshot["x11"], f"the snapshot has an X window: {snapshot}")
        rect = self.resize(app, (80, 60, lambda: xdotool("windowfocus", snapshot["x11"])),
                           (80, 60), held=lambda: self.wait_foreground(app.zone))
        self.wait_zone_rect(app.zone, rect, "after a resize by (160, 120) in which the focus "
                            "moved to a snapshot half-way")
        wait_equal(lambda: x_rect(app.zone), rect, "the zone's X window", timeout=5)
        self.wait_size_label(app.zone, size_text(rect))


class BorderClickTest(ResizeTest):

    def test_click_on_the_border_without_a_move(self):
        # The size action runs at the end of every resize, one without a move too: it shows the
        # size and takes the information text away.
        cases = [("click", "bottom-right", ["click", 1]), ("click", "left", ["click", 1]),
                 ("double-click", "right", ["click", "--repeat", 2, "--delay", 80, 1])]
        for name, where, clicks in cases:
            with self.case(f"{name} on the {where}"):
                app = self.start_program()
                move(*self.sizing_point(app.zone, where))
                xdotool(*clicks)

                def seen():
                    labels = self.labels(app.zone)
                    return (labels["lblSize"]["text"], rect_size(labels["lblInfo"]["rect"])[0],
                            self.zone_rect(app))

                wait_equal(seen, (size_text(ZONE), 0, ZONE),
                           f"(size label, information label's width, zone) after a {name} on "
                           f"the zone's {where} border", timeout=5)


class WindowManagerResizeTest(ResizeTest):

    def test_alt_right_drag_toward_nothing(self):
        # openbox sizes a window by Alt and a drag with the right button, from the corner nearest
        # the press. It is never told the least size and shrinks the X window as far as pulled;
        # the zone ends at the least size, on the screen as for Win32.
        with self.case("the bottom-right corner pulled to the screen's top left"):
            app = self.start_program()
            left, top, right, bottom = ZONE
            x0, y0 = right - 30, bottom - 20
            move(x0, y0)
            before = x_rect(app.zone)
            xdotool("keydown", "alt", "mousedown", 3)
            try:
                # openbox starts the resize at the first move and sizes from the next one on.
                shift = [1]

                def started():
                    shift[0] = 3 - shift[0]
                    move(x0 - shift[0], y0 - shift[0])
                    return x_rect(app.zone) != before

                wait_for(started, "openbox to size the zone", timeout=5)
                for i in range(1, 11):
                    move(x0 - (x0 - 20) * i // 10, y0 - (y0 - 20) * i // 10)
            finally:
                xdotool("mouseup", 3, "keyup", "alt")
            rect = [left, top, left + LEAST_WIDTH, top + LEAST_HEIGHT]

            def seen():
                return (self.zone_rect(app), x_rect(app.zone),
                        self.labels(app.zone)["lblSize"]["text"])

            wait_equal(seen, (rect, rect, size_text(rect)),
                       "(the zone for Win32, its X window, the size label) after openbox sized "
                       "it toward nothing", timeout=5)


if __name__ == "__main__":
    import unittest
    unittest.main()
