"""What a user gets from the start of Zorkal-VN: the main window and the zone, moving and sizing
the zone, its context menu, a second start, and the ways to end the program."""
import os
import unittest

from harness import (APP_TITLE, DIALOG_CLASS, E2ETest, WS_EX_LAYERED, click, drag, key, move,
                     rect_size, right_click, screenshot, wait_equal, wait_for, x_rect)

INFO_TEXT = "Zorkal-VN v.1.1\r\nПравая кнопка мыши вызов меню"
ZONE_GREY = (200, 200, 200)

# The zone's context menu from the top; None is the separator.
MENU = [
    "Захватить выделенную зону (F2)",
    "Увеличить прозрачность зоны ",
    "Уменьшить прозрачность зоны ",
    "Порядок работы с программой ",
    None,
    "Завершить работу программы ",
]
MORE_TRANSPARENT, LESS_TRANSPARENT, QUIT = 1, 2, 5

# Menu colours of the program's theme.
WHITE = (255, 255, 255)
ITEM_DARK = (164, 164, 182)  # right end of the item background, left end of the band
SELECTED = (96, 96, 148)
SELECTED_FRAME = (10, 36, 106)
SEPARATOR_LINE = (168, 169, 163)
BAND_WIDTH = 24

# Wine draws a popup menu with a one-pixel border and a two-pixel margin round its items.
MENU_FRAME = 3
SEPARATOR_HEIGHT = 9


class Menu:
    """Places of the items in the zone's popup menu window, from its rectangle: the items share
    the inner height equally but for the separator."""

    def __init__(self, window):
        self.rect = window["rect"]
        left, top, right, bottom = self.rect
        items = sum(1 for c in MENU if c is not None)
        inner = bottom - top - 2 * MENU_FRAME - SEPARATOR_HEIGHT
        if inner % items:
            raise AssertionError(f"menu {self.rect} cannot hold {items} equal items")
        self.item_height = inner // items
        self.left, self.right = left + MENU_FRAME, right - MENU_FRAME
        self.tops = []
        y = top + MENU_FRAME
        for caption in MENU:
            self.tops.append(y)
            y += SEPARATOR_HEIGHT if caption is None else self.item_height

    def item_rect(self, index):
        """[left, top, right, bottom) of the item on the screen."""
        height = SEPARATOR_HEIGHT if MENU[index] is None else self.item_height
        return [self.left, self.tops[index], self.right, self.tops[index] + height]

    def centre(self, index):
        r = self.item_rect(index)
        return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2


class ZoneTest(E2ETest):
    """Helpers for tests of the zone window."""

    def zone_now(self, zone):
        now = self.probe.window(zone["hwnd"])
        self.assertIsNotNone(now, "the zone window has gone")
        return now

    def wait_zone_rect(self, zone, rect, what):
        wait_equal(lambda: self.zone_now(zone)["rect"], rect, f"the zone's rectangle {what}")

    def wait_size_label(self, zone, text):
        wait_equal(lambda: self.labels(zone)["lblSize"]["text"], text, "the size label")

    def follows(self, zone):
        # The X window follows the pointer while the button is down: the window manager moves
        # it, and the zone's own size loop sizes it.
        before = x_rect(zone)
        return lambda: x_rect(zone) != before

    def zone_pixels_at_corners(self, zone):
        """Screen colours just inside the four corners of the zone's client area."""
        left, top, right, bottom = self.zone_now(zone)["client"]
        shot = self.probe.capture(left, top, right - left, bottom - top,
                                  os.path.join(self.tmp, "zone.bmp"))
        w, h = shot.width, shot.height
        return [shot.pixel(x, y) for x, y in ((1, 1), (w - 2, 1), (1, h - 2), (w - 2, h - 2))]

    def assert_zone_shown_whole(self, zone):
        """The screen shows the zone's grey to the very corners of its client area, so that what
        the user sees is the rectangle the program works with."""
        try:
            wait_for(lambda: all(p == ZONE_GREY for p in self.zone_pixels_at_corners(zone)),
                     "the zone's grey at its client corners", timeout=5)
        except AssertionError:
            self.fail(f"the screen shows {self.zone_pixels_at_corners(zone)} at the corners of "
                      f"the zone's client area {self.zone_now(zone)['client']}, not its grey; "
                      f"the zone's whole window is {self.zone_now(zone)['rect']} for Win32 and "
                      f"{x_rect(zone)} for the X server")

    def dark_pixels(self, rect):
        """How many pixels of the screen rectangle are near black (text on the zone's grey)."""
        left, top, right, bottom = rect
        if right <= left or bottom <= top:
            return 0
        shot = self.probe.capture(left, top, right - left, bottom - top,
                                  os.path.join(self.tmp, "dark.bmp"))
        return sum(1 for y in range(shot.height) for p in shot.row(y) if max(p) < 80)

    def open_menu(self, zone):
        """Right-clicks in the zone away from its labels; returns the menu's layout."""
        left, top, right, bottom = self.zone_now(zone)["client"]
        right_click(left + 40, bottom - 20)
        window = wait_for(lambda: self.popup_menu(zone["pid"]), "the zone's context menu")
        return Menu(window)

    def choose(self, zone, index):
        menu = self.open_menu(zone)
        x, y = menu.centre(index)
        click(x, y)
        wait_for(lambda: not self.popup_menu(zone["pid"]), "the menu to close")


class StartupTest(ZoneTest):

    def test_windows_labels_and_folder_after_start(self):
        # Where the pointer is at start changes how openbox maps and focuses the zone. With the
        # pointer in the top strip of the zone's place, where openbox first puts a title bar, it
        # reports the zone at its client size and back again about every other start: a
        # notification Wine passes on that is no move or size by the user. Several starts there
        # make it show.
        places = [("pointer away", (1200, 40)), ("pointer in the zone", (625, 590))]
        places += [(f"pointer at ({x}, 510) in the top strip", (x, 510))
                   for x in (520, 570, 620, 670, 720, 745)]
        for name, pointer_at in places:
            with self.case(name):
                self.check_first_look(pointer_at)

    def check_first_look(self, pointer_at):
        app, main, zone = self.start_and_wait(pointer_at)
        # The start is over once the zone is painted on the screen with its information text.
        self.assert_zone_shown_whole(zone)
        info = self.labels(zone)["lblInfo"]
        try:
            wait_for(lambda: self.dark_pixels(info["rect"]), "the information text on the screen",
                     timeout=5)
        except AssertionError:
            now = self.labels(zone)
            self.fail(f"no information text on the screen: lblInfo is at {now['lblInfo']['rect']}"
                      f" (was {info['rect']}), lblSize reads {now['lblSize']['text']!r}")

        self.assertEqual(main["title"], APP_TITLE)
        self.assertEqual(main["rect"][:2], [0, 0], "main window's place")

        zone = self.zone_now(zone)
        self.assertEqual(zone["title"], APP_TITLE)
        self.assertEqual(zone["rect"], [500, 500, 750, 650])
        self.assertTrue(zone["topmost"], "zone is topmost")
        self.assertTrue(zone["exstyle"] & WS_EX_LAYERED, "zone is layered")
        self.assertEqual(zone["alpha"], 120)
        self.assertTrue(zone["foreground"], "zone is the foreground window")

        self.assertTrue(os.path.isdir(os.path.join(app.folder, "AREA")),
                        "AREA made in the working folder")

        labels = self.labels(zone)
        self.assertEqual(labels["lblSize"]["text"], "", "the size label is empty at start")
        self.assertEqual(labels["lblInfo"]["text"].split("\r\n"), INFO_TEXT.split("\r\n"))
        self.assertTrue(labels["lblInfo"]["visible"])
        self.assertEqual(rect_size(labels["lblInfo"]["rect"]), (242, 35),
                         "the information label spans the zone's client width less 2")


class ZoneDragTest(ZoneTest):

    def test_drag_inside_moves_zone(self):
        app, main, zone = self.start_and_wait()
        self.assert_zone_shown_whole(zone)
        # Inside the zone, below the labels (presses on them reach the zone).
        drag((600, 620), (700, 720), started=self.follows(zone))
        self.wait_zone_rect(zone, [600, 600, 850, 750], "after the drag by (+100, +100)")
        self.wait_size_label(zone, "250 x 150(px)")
        self.assert_zone_shown_whole(zone)

    def test_drag_on_label_moves_zone(self):
        # The information label takes no mouse input: the press reaches the zone beneath it.
        app, main, zone = self.start_and_wait()
        left, top, right, bottom = self.labels(zone)["lblInfo"]["rect"]
        x, y = (left + right) // 2, (top + bottom) // 2
        drag((x, y), (x + 50, y + 30), started=self.follows(zone))
        self.wait_zone_rect(zone, [550, 530, 800, 680], "after a drag on the information label")

    def test_sizing_border_resizes(self):
        # The zone's least size is 180 x 100: from 250 x 150 it gives 70 px of width and 50 of
        # height. Pulled 400 px past that, the zone stops at the least size with the edges the
        # user did not pull where they were.
        past_w, past_h = 70 + 400, 50 + 400
        cases = [
            # name, part of the border pressed, pointer moved by, whole window afterwards
            ("to 400 x 300", "bottom-right", (150, 150), [500, 500, 900, 800]),
            ("toward nothing stops at the least size", "bottom-right", (-549, -449),
             [500, 500, 680, 600]),
            ("left edge past the least size", "left", (past_w, 0), [570, 500, 750, 650]),
            ("top edge past the least size", "top", (0, past_h), [500, 550, 750, 650]),
            ("right edge past the least size", "right", (-past_w, 0), [500, 500, 680, 650]),
            ("bottom edge past the least size", "bottom", (0, -past_h), [500, 500, 750, 600]),
            ("top-left corner past the least size", "top-left", (past_w, past_h),
             [570, 550, 750, 650]),
            ("top-right corner past the least size", "top-right", (-past_w, past_h),
             [500, 550, 680, 650]),
            ("bottom-left corner past the least size", "bottom-left", (past_w, -past_h),
             [570, 500, 750, 600]),
        ]
        for name, where, (dx, dy), rect in cases:
            with self.case(name):
                app, main, zone = self.start_and_wait()
                self.assert_zone_shown_whole(zone)
                x, y = self.sizing_point(zone, where)
                # The least size holds while the button is still down, too.
                drag((x, y), (x + dx, y + dy), started=self.follows(zone),
                     ending=lambda: wait_equal(lambda: x_rect(zone), rect,
                                               "the zone's X window before the release"))
                self.wait_zone_rect(zone, rect, f"after the resize {name}")
                width, height = rect_size(rect)
                self.wait_size_label(zone, f"{width} x {height}(px)")
                wait_equal(lambda: x_rect(zone), rect, "the zone's X window, where Win32 has it")
                self.assert_zone_shown_whole(zone)


    def test_escape_during_a_resize_puts_the_zone_back(self):
        app, main, zone = self.start_and_wait()
        x, y = self.sizing_point(zone, "top-left")
        drag((x, y), (x + 100, y + 60), started=self.follows(zone), ending=lambda: key("Escape"))
        self.wait_zone_rect(zone, [500, 500, 750, 650], "after Escape during the resize")
        wait_equal(lambda: x_rect(zone), [500, 500, 750, 650], "the zone's X window")
        self.wait_size_label(zone, "250 x 150(px)")


class ZoneMenuTest(ZoneTest):

    def test_transparency_steps(self):
        app, main, zone = self.start_and_wait()
        steps = [(MORE_TRANSPARENT, 100), (MORE_TRANSPARENT, 80), (MORE_TRANSPARENT, 60),
                 (MORE_TRANSPARENT, 40), (MORE_TRANSPARENT, 40),
                 (LESS_TRANSPARENT, 60), (LESS_TRANSPARENT, 80)]
        for n, (item, alpha) in enumerate(steps, 1):
            self.choose(zone, item)
            wait_equal(lambda: self.zone_now(zone)["alpha"], alpha,
                       f"alpha after choice {n}, {MENU[item]!r}", timeout=5)
        self.assertTrue(self.zone_now(zone)["exstyle"] & WS_EX_LAYERED)

    def test_menu_look(self):
        app, main, zone = self.start_and_wait()
        menu = self.open_menu(zone)
        hot = MORE_TRANSPARENT
        move(*menu.centre(hot))
        left, top, right, bottom = menu.rect
        hot_rect = menu.item_rect(hot)

        def highlighted():
            shot = self.probe.capture(left, top, right - left, bottom - top,
                                      os.path.join(self.tmp, "menu.bmp"))
            return shot if shot.pixel(hot_rect[0] - left + 4, hot_rect[1] - top + 4) == SELECTED \
                else None

        shot = wait_for(highlighted, "the item under the pointer highlighted", timeout=5)
        screenshot(self.artifact("zone-menu.png"))

        def local(rect):
            return [rect[0] - left, rect[1] - top, rect[2] - left, rect[3] - top]

        # An item not highlighted: the band runs from the dark colour to white, the background
        # beside it from white to the dark colour.
        il, it, ir, ib = local(menu.item_rect(0))
        mid = (it + ib) // 2
        self.assertEqual(shot.pixel(il, mid), ITEM_DARK, "left end of the band")
        self.assertGreater(sum(shot.pixel(il + BAND_WIDTH - 1, mid)), 3 * 240,
                           "right end of the band near white")
        self.assertGreater(sum(shot.pixel(il + BAND_WIDTH, it + 1)), 3 * 250,
                           "background starts white beside the band")
        self.assertEqual(shot.pixel(ir - 1, mid), ITEM_DARK, "right end of the background")

        # The highlighted item: a (96, 96, 148) bar in a (10, 36, 106) frame one pixel inside
        # the item, with white text.
        hl, ht, hr, hb = local(hot_rect)
        self.assertEqual(shot.pixel(hl + 1, (ht + hb) // 2), SELECTED_FRAME, "frame, left")
        self.assertEqual(shot.pixel(hr - 2, (ht + hb) // 2), SELECTED_FRAME, "frame, right")
        self.assertEqual(shot.pixel((hl + hr) // 2, ht + 1), SELECTED_FRAME, "frame, top")
        self.assertEqual(shot.pixel((hl + hr) // 2, hb - 2), SELECTED_FRAME, "frame, bottom")
        self.assertEqual(shot.pixel(hl, (ht + hb) // 2), SELECTED, "bar outside the frame")
        self.assertEqual(shot.pixel(hr - 3, ht + 2), SELECTED, "bar inside the frame")
        inside = {shot.pixel(x, y) for x in range(hl + 2, hr - 2) for y in range(ht + 2, hb - 2)}
        self.assertIn(WHITE, inside, "white text on the bar")
        self.assertFalse(inside - {WHITE, SELECTED} - {p for p in inside if p[0] == p[1]
                                                      and p[2] >= p[0]},
                         "nothing but the bar and its text")

        # The separator: one line across its height, nothing of it above or below.
        sl, st, sr, sb = local(menu.item_rect(4))
        x = (sl + sr) // 2
        column = [shot.pixel(x, y) for y in range(st, sb)]
        self.assertEqual(column.count(SEPARATOR_LINE), 1, f"separator column {column}")
        self.assertEqual(len({p for p in column if p != SEPARATOR_LINE}), 1,
                         f"one line on an even background: {column}")


class SingleInstanceTest(ZoneTest):

    def stop_box(self, first_pid):
        boxes = [w for w in self.probe.windows() if w["class"] == DIALOG_CLASS
                 and w["title"] == "Stop" and w["visible"] and w["pid"] != first_pid]
        return boxes[0] if len(boxes) == 1 else None

    def test_second_start_is_stopped(self):
        app, main, zone = self.start_and_wait()
        for way in ("Enter", "OK clicked"):
            with self.case(way, fresh=False):
                second = self.start(f"second-{way.split()[0].lower()}")
                box = wait_for(lambda: self.stop_box(zone["pid"]), "the Stop box")
                texts = [c["text"] for c in self.probe.children(box["hwnd"])]
                self.assertIn("Program Already Running", texts)
                # MessageBox makes the box topmost as it sets it up; wait for the setup to end.
                wait_equal(lambda: (self.probe.window(box["hwnd"]) or {}).get("topmost"), True,
                           "the Stop box topmost", timeout=5)
                self.assertEqual(box["owner"], 0, "the Stop box has no owner")
                if way == "Enter":
                    wait_for(lambda: self.probe.foreground() and
                             self.probe.foreground()["hwnd"] == box["hwnd"],
                             "the Stop box in the foreground", timeout=5)
                    key("Return")
                else:
                    ok = [c for c in self.probe.children(box["hwnd"]) if c["text"] == "OK"]
                    self.assertEqual(len(ok), 1, f"one OK button among {texts}")
                    r = ok[0]["rect"]
                    click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
                self.assertEqual(second.exit_code(), 0)
                self.assertFalse(os.path.exists(os.path.join(second.folder, "AREA")),
                                 "the stopped start made no AREA")
                self.assertTrue(app.running(), "the first instance still runs")
                self.assertIsNotNone(self.probe.window(zone["hwnd"]), "its zone is still there")


class EndTest(ZoneTest):

    def test_ways_to_end(self):
        def quit_item(zone):
            self.choose(zone, QUIT)

        def alt_f4(zone):
            wait_for(lambda: self.zone_now(zone)["foreground"], "the zone active", timeout=5)
            key("alt+F4")

        for name, end in (("menu item", quit_item), ("Alt+F4 on the zone", alt_f4)):
            with self.case(name):
                app, main, zone = self.start_and_wait()
                end(zone)
                self.assertEqual(app.exit_code(), 0)
                wait_for(lambda: not self.windows_left(), "the program's windows gone",
                         timeout=10)

    def windows_left(self):
        return [w for w in self.probe.windows() if w["class"].startswith("ZorkalVN.")]


if __name__ == "__main__":
    unittest.main()
