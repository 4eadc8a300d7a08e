"""The zone on a scaled display: with the screen at 120 and 144 dots an inch (125 % and 150 %) its
size label and information label show their texts exactly as at 96, each line of text on one line
within its label, in fonts of the same pixel height."""
import json
import os
import subprocess
import unittest

from harness import PROBE, drag, wait_for, wine_env, x_rect
from test_startup import ZONE_GREY, ZoneTest

# Where Wine keeps the screen's dots an inch for the user, read by every program as it starts.
DPI_KEY = "HKCU\\Control Panel\\Desktop"


def reg(*args):
    return subprocess.run(["wine", "reg", *args], capture_output=True, text=True,
                          stdin=subprocess.DEVNULL, env=wine_env(), timeout=60)


def text_lines(shot):
    """(first row, last row) of each band of rows that holds ink on the zone's grey."""
    inked = [any(p != ZONE_GREY for p in shot.row(y)) for y in range(shot.height)]
    bands, start = [], None
    for y, ink in enumerate(inked + [False]):
        if ink and start is None:
            start = y
        elif not ink and start is not None:
            bands.append((start, y - 1))
            start = None
    return bands


def ink(shot):
    """The pixels of the smallest rectangle that holds all the ink, rows from the top."""
    rows = [y for y in range(shot.height) if any(p != ZONE_GREY for p in shot.row(y))]
    columns = [x for x in range(shot.width)
               if any(shot.pixel(x, y) != ZONE_GREY for y in range(shot.height))]
    if not rows:
        return []
    return [shot.row(y)[columns[0]:columns[-1] + 1] for y in range(rows[0], rows[-1] + 1)]


class ScaledDisplayTest(ZoneTest):

    def setUp(self):
        super().setUp()
        query = reg("query", DPI_KEY, "/v", "LogPixels")
        before = query.stdout.split()[-1] if query.returncode == 0 else None
        self.addCleanup(self.set_dpi, before)

    def set_dpi(self, dpi):
        """Sets the user's dots an inch; None takes the setting away."""
        if dpi is None:
            reg("delete", DPI_KEY, "/v", "LogPixels", "/f")
            return
        done = reg("add", DPI_KEY, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")
        self.assertEqual(done.returncode, 0, f"setting LogPixels: {done.stdout}{done.stderr}")

    @staticmethod
    def screen_dpi():
        """The dots an inch that a program started now is told."""
        done = subprocess.run(["wine", PROBE, "dpi"], capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, env=wine_env(), timeout=60)
        return json.loads(done.stdout.strip().splitlines()[-1])["dpi"]

    def label_pictures(self):
        """The screen under lblInfo at start, and under lblSize once a drag has filled it."""
        app, main, zone = self.start_and_wait()
        self.assert_zone_shown_whole(zone)
        info = self.labels(zone)["lblInfo"]["rect"]
        info_shot = wait_for(lambda: self.inked(info, "info"),
                             "the information text on the screen", timeout=5)
        before = x_rect(zone)
        drag((600, 620), (700, 720), started=lambda: x_rect(zone) != before)
        self.wait_size_label(zone, "250 x 150(px)")
        size = self.labels(zone)["lblSize"]["rect"]
        size_shot = wait_for(lambda: self.inked(size, "size"), "the size text on the screen",
                             timeout=5)
        self.end_all()
        return info_shot, size_shot

    def inked(self, rect, name):
        """The screen under the rectangle once text shows on it, else None."""
        left, top, right, bottom = rect
        shot = self.probe.capture(left, top, right - left, bottom - top,
                                  os.path.join(self.tmp, f"{name}.bmp"))
        return shot if text_lines(shot) else None

    def test_labels_hold_at_any_scale(self):
        pictures = {}
        for dpi in (96, 120, 144):
            with self.case(f"{dpi} dpi"):
                self.set_dpi(dpi)
                self.assertEqual(self.screen_dpi(), dpi, "the dots an inch programs are told")
                pictures[dpi] = self.label_pictures()

        info, size = pictures[96]
        self.assertEqual(len(text_lines(size)), 1, f"lines of the size text: {text_lines(size)}")
        self.assertEqual(len(text_lines(info)), 2, f"lines of the information text: "
                                                   f"{text_lines(info)}")
        # Arial of 10 points at 96 dots an inch is 13 pixels high in the em, 16 a line.
        for first, last in text_lines(size) + text_lines(info):
            self.assertLessEqual(last - first + 1, 16, "the height of a line of text")
        # The sizing border is the system's and grows with the scale, so the zone's client area
        # and the information label across it may be narrower: its centred text moves with it.
        for dpi in (120, 144):
            scaled_info, scaled_size = pictures[dpi]
            for what, scaled, plain in (("size", scaled_size, size),
                                        ("information", scaled_info, info)):
                self.assertEqual(text_lines(scaled), text_lines(plain),
                                 f"rows of the {what} text's lines at {dpi} dpi")
                a, b = ink(scaled), ink(plain)
                self.assertTrue(a == b, f"the {what} text at {dpi} dpi, {len(a[0])} x {len(a)} "
                                        f"pixels, is not as at 96, {len(b[0])} x {len(b)}")

if __name__ == "__main__":
    unittest.main()
