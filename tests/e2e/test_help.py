"""The help window, opened from the zone's menu: its place, look and text, at most one of it,
dragging and closing it, its home-page link, and the program working on while it is open."""
import os
import subprocess
import unittest

from harness import (E2ETest, click, dos_path, drag, is_kit_window, key, move, wait_equal,
                     wait_for, x_rect)
from test_saving import OPENER, read_lines, reg, registry_keys
from test_startup import QUIT, ZoneTest

HELP = 3  # "Порядок работы с программой " in the zone's menu
HELP_TEXT = os.environ.get("ZORKAL_HELP_TEXT", "")
HOME_PAGE = "https://zorkal-vn.example.org/"
TITLE = "Zorkal-VN  версия 1.1"
WIDTH, HEIGHT = 510, 460

WS_POPUP, WS_CAPTION, WS_THICKFRAME = 0x80000000, 0x00C00000, 0x00040000
WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00080000, 0x00020000, 0x00010000

BACK = (220, 220, 255)
DARK = (96, 96, 148)       # title bar, picture background, frame
KEYED = (255, 0, 255)      # the picture's own background, left out
OUTLINE = (24, 24, 40)     # the camera's outline


def screen_width():
    out = subprocess.run(["xdotool", "getdisplaygeometry"], check=True, capture_output=True,
                         text=True, stdin=subprocess.DEVNULL, timeout=20).stdout
    return int(out.split()[0])


def help_text():
    with open(HELP_TEXT, "rb") as f:
        return f.read().decode("cp1251")


class HelpTest(ZoneTest):
    """Helpers: the program started, the help window opened from the zone's menu and found."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not HELP_TEXT:
            raise unittest.SkipTest("ZORKAL_HELP_TEXT is not set (run through ctest)")

    def first_place(self):
        left = screen_width() - 530
        return [left, 10, left + WIDTH, 10 + HEIGHT]

    def helps(self):
        """The program's visible windows other than its main window and zone."""
        return [w for w in self.probe.windows(self.zone["pid"]) if is_kit_window(w)
                and w["visible"] and w["hwnd"] not in (self.main["hwnd"], self.zone["hwnd"])]

    def start_program(self):
        self.app, self.main, self.zone = self.start_and_wait()
        return self.app

    def open_help(self):
        """Chooses the menu item and waits for the one help window; returns it."""
        self.choose(self.zone, HELP)
        return wait_for(lambda: self.one_help(), "the help window")

    def one_help(self):
        found = self.helps()
        return found[0] if len(found) == 1 else None

    def controls(self, window):
        return self.probe.children(window["hwnd"])

    def control(self, window, text):
        found = [c for c in self.controls(window) if c["text"] == text]
        self.assertEqual(len(found), 1, f"one control {text!r} in the help window")
        return found[0]

    def centre(self, control):
        r = control["rect"]
        return (r[0] + r[2]) // 2, (r[1] + r[3]) // 2

    def assert_only_help(self, window, rect, what):
        """One help window, that one, at rect."""
        wait_for(lambda: self.one_help(), f"one help window {what}", timeout=5)
        now = self.helps()
        self.assertEqual([w["hwnd"] for w in now], [window["hwnd"]], f"the help window {what}")
        self.assertEqual(now[0]["rect"], rect, f"the help window's place {what}")

    def wait_closed(self, window, how):
        wait_for(lambda: self.probe.window(window["hwnd"]) is None, f"the help window closed by "
                                                                    f"{how}", timeout=10)


class HelpWindowTest(HelpTest):

    def test_place_look_and_text(self):
        self.start_program()
        window = self.open_help()
        self.assertEqual(window["rect"], self.first_place(), "place and size")
        self.assertEqual(window["client"], window["rect"], "no border: all of it is client")
        style = window["style"]
        for flag, name in ((WS_POPUP, "popup"), (WS_SYSMENU, "system menu"),
                           (WS_MINIMIZEBOX, "minimize box"), (WS_MAXIMIZEBOX, "maximize box")):
            self.assertTrue(style & flag, f"a {name}")
        self.assertFalse(style & (WS_CAPTION | WS_THICKFRAME), "no caption, not sizable")
        self.assertFalse(window["topmost"], "not topmost")
        self.assertEqual(window["owner"], self.main["hwnd"], "owned by the main window")

        left, top = window["rect"][:2]

        def local(control):
            r = control["rect"]
            return [r[0] - left, r[1] - top, r[2] - left, r[3] - top]

        self.assertEqual(local(self.control(window, TITLE)), [0, 0, 510, 35], "the title bar")
        text = self.control(window, help_text())
        self.assertEqual(local(text), [5, 45, 505, 435], "the help text")
        self.assertEqual(local(self.control(window, HOME_PAGE)), [20, 435, 320, 455], "the link")
        self.assertEqual(local(self.control(window, "Закрыть")), [360, 415, 480, 440],
                         "the close button")
        images = [c for c in self.controls(window) if c["class"] == "ZorkalVN.Image"]
        self.assertEqual([local(c) for c in images], [[20, 2, 52, 34]], "the picture")

        # What the screen shows: the picture on the title bar, its own background left out.
        shot = self.probe.capture(left, top, WIDTH, HEIGHT, os.path.join(self.tmp, "help.bmp"))
        picture = {shot.pixel(x, y) for x in range(20, 52) for y in range(2, 34)}
        self.assertNotIn(KEYED, picture, "the picture's background is left out")
        self.assertIn(OUTLINE, picture, "the camera is drawn")
        self.assertEqual(shot.pixel(20, 2), DARK, "the title bar shows at the picture's corner")
        self.assertEqual(shot.pixel(500, 17), DARK, "the title bar")
        for x, y in ((0, 200), (1, 200), (509, 200), (300, 0), (300, 459)):
            self.assertEqual(shot.pixel(x, y), DARK, f"the frame at ({x}, {y})")
        self.assertEqual(shot.pixel(495, 300), BACK, "the help text's background")
        blue = sum(1 for x in range(20, 320) for y in range(435, 455)
                   if shot.pixel(x, y) == (0, 0, 255))
        self.assertGreater(blue, 100, "the link drawn in blue")

    def test_one_window_that_drags_closes_and_opens_at_its_first_place(self):
        self.start_program()
        window = self.open_help()
        first = self.first_place()
        self.assertEqual(window["rect"], first)

        with self.case("chosen again", fresh=False):
            self.choose(self.zone, HELP)
            self.assert_only_help(window, first, "after the item was chosen again")

        with self.case("dragged by its title bar", fresh=False):
            left, top = first[:2]
            start = (left + 420, top + 17)
            moved = [first[0] - 200, first[1] + 100, first[2] - 200, first[3] + 100]
            # The window manager moves the X window while the button is down; Win32 hears of it
            # only at the end.
            before = x_rect(window)
            drag(start, (start[0] - 200, start[1] + 100),
                 started=lambda: x_rect(window) != before)
            wait_equal(lambda: self.probe.window(window["hwnd"])["rect"], moved,
                       "the help window after the drag")
            self.choose(self.zone, HELP)
            self.assert_only_help(window, moved, "chosen again after the drag")

        with self.case("Закрыть", fresh=False):
            click(*self.centre(self.control(window, "Закрыть")))
            self.wait_closed(window, "Закрыть")
            window = self.open_help()
            self.assertEqual(window["rect"], first, "the next one at the first place")

        with self.case("Alt+F4", fresh=False):
            click(*self.centre(self.control(window, TITLE)))
            wait_for(lambda: self.probe.window(window["hwnd"])["foreground"],
                     "the help window active", timeout=10)
            key("alt+F4")
            self.wait_closed(window, "Alt+F4")
            window = self.open_help()
            self.assertEqual(window["rect"], first, "the next one at the first place")
        self.assertTrue(self.app.running())


class HelpLinkTest(HelpTest):

    def test_click_hands_the_address_to_the_shell(self):
        log = os.path.join(self.tmp, "opened.txt")
        command = f'"{dos_path(OPENER)}" "{dos_path(log)}" "%1"'
        with registry_keys(["HKCR\\https"], self.tmp):
            reg("add", "HKCR\\https\\shell\\open\\command", "/ve", "/d", command, "/f")
            self.start_program()
            window = self.open_help()
            link = self.centre(self.control(window, HOME_PAGE))
            move(link[0] - 5, link[1])
            click(*link)
            lines = wait_for(lambda: read_lines(log), "the scheme's handler to run", timeout=20)
            self.assertEqual(lines, [HOME_PAGE], "what the handler was given")
            self.assert_only_help(window, self.first_place(), "after the click")


class HelpWhileWorkingTest(HelpTest):

    def test_capture_works_and_the_program_ends_with_the_help_window_open(self):
        self.start_program()
        window = self.open_help()
        left, top, right, bottom = self.probe.window(self.zone["hwnd"])["client"]
        click(left + 40, bottom - 20)
        wait_for(lambda: self.probe.window(self.zone["hwnd"])["foreground"], "the zone active",
                 timeout=10)
        key("F2")

        def snapshot():
            found = [w for w in self.helps() if w["hwnd"] != window["hwnd"]]
            return found[0] if len(found) == 1 and found[0]["foreground"] else None

        shot = wait_for(snapshot, "a snapshot after F2 with the help window open")
        self.assertEqual(shot["rect"][:2], [20, 20], "the first snapshot's place")
        self.assertIsNotNone(self.probe.window(window["hwnd"]), "the help window still open")

        self.choose(self.zone, QUIT)
        self.assertEqual(self.app.exit_code(), 0)


if __name__ == "__main__":
    unittest.main()
