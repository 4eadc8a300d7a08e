"""Saving a snapshot: the picture files of the five formats in AREA, the message after a save and
its two buttons, and saves that cannot be made (no AREA, AREA read-only, a full disk, the file
held open by another program), which leave an older file of the name as it was.

The known picture (zpicture.exe) lies under the zone, so every pixel a file must hold is known.
"""
import contextlib
import os
import shutil
import struct
import subprocess
import unittest

from harness import (MENU_CLASS, PICTURE_CLASS, PROBE, Bitmap, E2ETest, Probe, Timeout, click,
                     dos_path, drag, is_kit_window, key, lower_x_window, right_click, screenshot,
                     wait_equal, wait_for, wine_env, x_rect)

PICTURE = os.environ.get("ZORKAL_PICTURE", "")
# Built beside the probe (tests/e2e/CMakeLists.txt).
OPENER = os.path.join(os.path.dirname(PROBE), "zopener.exe") if PROBE else ""

ZONE_RECT = [500, 500, 750, 650]
WIDTH, HEIGHT = 250, 150
NAME = "Area1_0250_0150"
SNAPSHOT_RECT = [20, 20, 20 + WIDTH, 20 + HEIGHT]
FRAME = 2  # the snapshot's frame: four labels over the picture's edges
BMP_SIZE = 54 + HEIGHT * ((3 * WIDTH + 3) & ~3)

# The snapshot's context menu from the top; None is a separator.
SNAPSHOT_MENU = [
    "Соранить в формате BMP", "Соранить в формате JPG", "Соранить в формате GIF",
    "Соранить в формате TIF", "Соранить в формате PNG",
    None,
    "Увеличить яркость", "Уменьшить яркость", "В отенки серого", "Поменять цвета",
    "Встановить исходное",
    None,
    "Изменить цвет рамки",
    None,
    "Удалить снимок",
]
INVERT = "Поменять цвета"
FRAME_COLOUR = "Изменить цвет рамки"

# The message after a save: 5 px right of and below the snapshot's corner, 315 x 70 for a name of
# this length, its buttons at (52, 35) and (162, 35) in it, 100 x 20 each.
MESSAGE_RECT = [25, 25, 340, 95]
OPEN, CANCEL = "Открыть", "Отмена"
BUTTONS = {OPEN: [77, 60, 177, 80], CANCEL: [187, 60, 287, 80]}
WS_POPUP, WS_CAPTION, WS_THICKFRAME = 0x80000000, 0x00C00000, 0x00040000


def save_item(ext):
    return f"Соранить в формате {ext.upper()}"


def message_text(ext):
    return f'Файл "{NAME}.{ext}" сохранен'


def picture_rgb(inverted=False):
    """The known picture over the zone's whole rectangle, as rows of r, g, b bytes from the top."""
    out = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            out += bytes((3 * (x ^ y) % 256, 5 * y % 256, (7 * x + y) % 256))
    return bytes(255 - v for v in out) if inverted else bytes(out)


ORIGINAL, INVERTED = picture_rgb(), picture_rgb(inverted=True)


def bitmap_rgb(bitmap):
    return b"".join(bytes(c for p in bitmap.row(y) for c in p) for y in range(bitmap.height))


def decoded_rgb(path):
    """The file's pixels as ImageMagick decodes them, rows of r, g, b bytes from the top."""
    done = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                          stdin=subprocess.DEVNULL, timeout=60)
    if done.returncode:
        raise AssertionError(f"ImageMagick cannot read {path}: {done.stderr.decode()!r}")
    return done.stdout


def identify(path):
    done = subprocess.run(["identify", "-format", "%m %w %h\n", path], capture_output=True,
                          text=True, stdin=subprocess.DEVNULL, timeout=60)
    if done.returncode:
        raise AssertionError(f"ImageMagick cannot identify {path}: {done.stderr!r}")
    return done.stdout.split("\n")[0]


def differences(actual, expected):
    """An empty text when the two pictures are alike, else where they differ."""
    if len(actual) != len(expected):
        return f"{len(actual)} bytes of pixels, not {len(expected)}"
    wrong = [i // 3 for i in range(0, len(actual), 3) if actual[i:i + 3] != expected[i:i + 3]]
    if not wrong:
        return ""
    places = [(i % WIDTH, i // WIDTH) for i in wrong]
    edge = sum(1 for x, y in places if min(x, y, WIDTH - 1 - x, HEIGHT - 1 - y) < FRAME)
    x, y = places[0]
    i = 3 * wrong[0]
    return (f"{len(wrong)} pixels differ, {edge} of them on the {FRAME}-px edge where the frame "
            f"is shown; first at ({x}, {y}): {tuple(actual[i:i + 3])}, "
            f"not {tuple(expected[i:i + 3])}")


def mean_difference(actual, expected):
    return sum(abs(a - b) for a, b in zip(actual, expected)) / len(expected)


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


class PopupMenu:
    """Places of the items in a popup menu window: Wine draws a one-pixel border and a two-pixel
    margin round the items, which share the inner height equally but for 9-px separators."""
    MARGIN, SEPARATOR = 3, 9

    def __init__(self, window, captions):
        self.window, self.captions = window, captions
        left, top, right, bottom = window["rect"]
        items = sum(1 for c in captions if c is not None)
        inner = bottom - top - 2 * self.MARGIN - self.SEPARATOR * (len(captions) - items)
        if inner % items:
            raise AssertionError(f"menu {window['rect']} cannot hold {items} equal items")
        self.item_height = inner // items
        self.x = (left + right) // 2
        self.top = top + self.MARGIN

    def centre(self, caption):
        y = self.top
        for c in self.captions:
            if c == caption:
                return self.x, y + self.item_height // 2
            y += self.SEPARATOR if c is None else self.item_height
        raise KeyError(caption)


def reg(*args, check=True):
    done = subprocess.run(["wine", "reg", *args], capture_output=True, text=True,
                          stdin=subprocess.DEVNULL, env=wine_env(), timeout=60)
    if check and done.returncode:
        raise AssertionError(f"reg {' '.join(args)}: {done.stdout}{done.stderr}")
    return done.returncode == 0


@contextlib.contextmanager
def registry_keys(keys, folder):
    """Gives the keys back as they were afterwards: deleted, and those that existed imported
    again from an export made before."""
    exported = []
    for n, k in enumerate(keys):
        path = os.path.join(folder, f"key{n}.reg")
        if reg("export", k, dos_path(path), "/y", check=False):
            exported.append(path)
    try:
        yield
    finally:
        for k in keys:
            reg("delete", k, "/f", check=False)
        for path in exported:
            reg("import", dos_path(path))


class SavingTest(E2ETest):
    """The known picture under the zone, the program started and one capture made."""

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        if not PICTURE:
            raise unittest.SkipTest("ZORKAL_PICTURE is not set (run through ctest)")

    def setUp(self):
        super().setUp()
        picture = subprocess.Popen(["wine", PICTURE, *map(str, ZONE_RECT[:2]), str(WIDTH),
                                    str(HEIGHT)], stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   env=wine_env(), close_fds=True)
        self.addCleanup(self.end_picture, picture)
        left, top = ZONE_RECT[:2]
        shot = os.path.join(self.tmp, "picture.bmp")
        try:
            wait_for(lambda: bitmap_rgb(self.probe.capture(left, top, WIDTH, HEIGHT, shot))
                     == ORIGINAL, "the known picture on the screen")
        except Timeout:
            self.fail("the screen does not show the known picture where the zone will be: "
                      + differences(bitmap_rgb(Bitmap.load(shot)), ORIGINAL))
        # Left above the zone in the X server's stack, the picture would take the presses on it.
        shown = next(w for w in self.probe.windows() if w["class"] == PICTURE_CLASS)
        lower_x_window(shown["x11"])

    def end_picture(self, picture):
        picture.kill()
        picture.wait(timeout=15)
        wait_for(lambda: not any(w["class"] == PICTURE_CLASS for w in self.probe.windows()),
                 "the known picture gone", timeout=20)

    # -- the program and its snapshot --

    def capture(self):
        """Starts the program and captures the zone with F2; returns the app and the snapshot."""
        app, main, zone = self.start_and_wait()
        self.assertEqual(zone["rect"], ZONE_RECT)
        wait_for(lambda: self.probe.window(zone["hwnd"])["foreground"], "the zone active",
                 timeout=10)
        self.known = {main["hwnd"], zone["hwnd"]}
        self.zone = zone
        self.pid = zone["pid"]
        self.area = os.path.join(app.folder, "AREA")
        key("F2")
        snapshot = wait_for(lambda: self.new_window(), "the snapshot after F2")
        self.assertEqual(snapshot["rect"], SNAPSHOT_RECT, "the snapshot's place")
        wait_for(lambda: self.probe.window(snapshot["hwnd"])["foreground"],
                 "the snapshot active", timeout=10)
        self.known.add(snapshot["hwnd"])
        self.snapshot = snapshot
        return app, snapshot

    def new_window(self):
        """The one visible window of the program besides those known, or None."""
        found = [w for w in self.probe.windows(self.pid) if is_kit_window(w) and w["visible"]
                 and w["hwnd"] not in self.known]
        return found[0] if len(found) == 1 else None

    def message(self):
        return self.new_window()

    def open_menu(self, at=None):
        """Right-clicks the snapshot, at its centre or at a point given; returns its menu, or None
        when a message came instead."""
        left, top, right, bottom = self.snapshot["rect"]
        right_click(*(at or ((left + right) // 2, (top + bottom) // 2)))
        found = wait_for(lambda: self.popup_menu(self.pid) or self.message(),
                         "the snapshot's menu (or a message)")
        return PopupMenu(found, SNAPSHOT_MENU) if found["class"] == MENU_CLASS else None

    def choose(self, caption, at=None):
        menu = self.open_menu(at)
        self.assertIsNotNone(menu, f"a message {self.message()} where the menu should open")
        click(*menu.centre(caption))
        wait_for(lambda: not self.popup_menu(self.pid), "the menu to close")

    def save(self, ext, at=None):
        """Chooses the save item; returns the message that follows."""
        self.choose(save_item(ext), at)
        return wait_for(self.message, f"the message after the {ext.upper()} save")

    def answer(self, message, caption):
        buttons = [c for c in self.probe.children(message["hwnd"]) if c["text"] == caption]
        self.assertEqual(len(buttons), 1, f"one button {caption!r} in the message")
        r = buttons[0]["rect"]
        click((r[0] + r[2]) // 2, (r[1] + r[3]) // 2)
        wait_for(lambda: not (self.probe.window(message["hwnd"]) or {}).get("visible"),
                 f"the message gone after {caption!r}")

    def save_and_cancel(self, ext):
        self.answer(self.save(ext), CANCEL)

    @contextlib.contextmanager
    def answered(self, message, caption):
        """Checks made while the message is up; it is answered afterwards even when one fails,
        so that what follows finds the program free."""
        try:
            yield message
        finally:
            self.answer(message, caption)

    def assert_settled_without_message(self, what):
        """The save chosen last has ended and showed no message. The program takes input in
        order, and a save's message is modal: once the menu opens twice over after it, with an
        escape in between, no message is to come."""
        for _ in range(2):
            menu = self.open_menu()
            if menu is None:
                self.fail(f"{what}: a message came, {self.message_texts()!r}")
            key("Escape")
            wait_for(lambda: not self.popup_menu(self.pid), "the menu to close")
        self.assertIsNone(self.message(), f"{what}: a message came")

    def message_texts(self):
        """The texts of the labels in the message that is up, or None."""
        m = self.message()
        return [c["text"] for c in self.probe.children(m["hwnd"])
                if c["class"] == "ZorkalVN.Label" and c["text"]] if m else None

    def file(self, ext):
        return os.path.join(self.area, f"{NAME}.{ext}")

    def assert_area_holds(self, *exts):
        self.assertEqual(sorted(os.listdir(self.area)), sorted(f"{NAME}.{e}" for e in exts),
                         "the files in AREA")

    def assert_file_pixels(self, ext, expected):
        """The file holds exactly these pixels; the BMP read by its layout, the others decoded."""
        path = self.file(ext)
        if ext == "bmp":
            with open(path, "rb") as f:
                data = f.read()
            self.assertEqual(len(data), BMP_SIZE, "size of the BMP file")
            offset, = struct.unpack_from("<I", data, 10)
            width, height, planes, bits = struct.unpack_from("<iiHH", data, 18)
            self.assertEqual((offset, width, height, bits), (54, WIDTH, HEIGHT, 24),
                             "BMP pixel offset, width, height (bottom-up when positive), bits")
            actual = bitmap_rgb(Bitmap.load(path))
        else:
            actual = decoded_rgb(path)
        problem = differences(actual, expected)
        self.assertFalse(problem, f"{ext.upper()} file: {problem}")


class SavedFileTest(SavingTest):

    def test_each_format_has_its_file_with_the_picture(self):
        app, snapshot = self.capture()
        exact = ("bmp", "png", "tif")
        # JPG loses detail and GIF has 256 colours: each must still be near the picture (a mean
        # difference about 10 a channel), which the picture turned upside down or inverted is far
        # from (over 90).
        near = {"jpg": ("JPEG", 30), "gif": ("GIF", 30)}
        for ext in ("bmp", "png", "tif", "jpg", "gif"):
            with self.case(ext, fresh=False):
                with self.answered(self.save(ext), CANCEL):
                    self.assertEqual(self.message_texts(), [message_text(ext)])
                self.assertTrue(os.path.isfile(self.file(ext)), f"{NAME}.{ext} in AREA")
                if ext in exact:
                    self.assert_file_pixels(ext, ORIGINAL)
                else:
                    magick, bound = near[ext]
                    self.assertEqual(identify(self.file(ext)), f"{magick} {WIDTH} {HEIGHT}")
                    mean = mean_difference(decoded_rgb(self.file(ext)), ORIGINAL)
                    self.assertLess(mean, bound, f"mean difference of the {ext.upper()} file "
                                                 f"from the picture")
        self.assert_area_holds("bmp", "png", "tif", "jpg", "gif")

    def test_corrections_are_saved_the_frame_never_and_a_save_replaces(self):
        app, snapshot = self.capture()
        for ext in ("bmp", "png"):
            self.save_and_cancel(ext)
            self.assert_file_pixels(ext, ORIGINAL)
        self.choose(INVERT)
        # A red frame now, clear of white and of the picture, on the screen round it.
        self.choose(FRAME_COLOUR)
        left, top = SNAPSHOT_RECT[:2]
        corner = os.path.join(self.tmp, "corner.bmp")
        wait_equal(lambda: self.probe.capture(left, top, 1, 1, corner).pixel(0, 0), (255, 0, 0),
                   "the frame's colour on the screen")
        for ext in ("bmp", "png"):
            with self.case(f"{ext} again", fresh=False):
                self.save_and_cancel(ext)
                self.assert_file_pixels(ext, INVERTED)
        self.assert_area_holds("bmp", "png")


class SavedMessageTest(SavingTest):

    @contextlib.contextmanager
    def opened_by_the_opener(self, log):
        """BMP and PNG files open with zopener.exe, which writes to log, while it lasts."""
        command = f'"{dos_path(OPENER)}" "{dos_path(log)}" "%1"'
        keys = ["HKCR\\.bmp", "HKCR\\.png", "HKCR\\ZorkalTestPicture"]
        with registry_keys(keys, self.tmp):
            # The shell of Wine reads HKEY_CLASSES_ROOT alone: HKCU\Software\Classes is not
            # merged into it.
            reg("add", "HKCR\\.bmp", "/ve", "/d", "ZorkalTestPicture", "/f")
            reg("add", "HKCR\\.png", "/ve", "/d", "ZorkalTestPicture", "/f")
            reg("add", "HKCR\\ZorkalTestPicture\\shell\\open\\command", "/ve", "/d", command,
                "/f")
            yield

    def assert_opened(self, log, ext):
        lines = wait_for(lambda: read_lines(log), "the associated program to run")
        expected = dos_path(self.file(ext))
        # Отмена before opened nothing: only this file was handed over.
        self.assertEqual([n.lower() for n in lines], [expected.lower()],
                         "what the associated program was given, run by run")

    def test_message_then_cancel_or_open(self):
        log = os.path.join(self.tmp, "opened.txt")
        with self.opened_by_the_opener(log):
            app, snapshot = self.capture()
            others = sorted(self.known)

            with self.case("the message and Отмена", fresh=False):
                with self.answered(self.save("png"), CANCEL) as message:
                    self.assertEqual(message["rect"], MESSAGE_RECT, "the message's place, size")
                    self.assertEqual(message["style"] & WS_POPUP, WS_POPUP, "a popup")
                    self.assertEqual(message["style"] & (WS_CAPTION | WS_THICKFRAME), 0,
                                     "no caption or border")
                    self.assertEqual(self.message_texts(), [message_text("png")])
                    children = self.probe.children(message["hwnd"])
                    self.assertEqual({c["text"]: c["rect"] for c in children
                                      if c["text"] in BUTTONS}, BUTTONS, "the buttons' places")
                    self.assertEqual([w["enabled"] for w in map(self.probe.window, others)],
                                     [False] * len(others), "the other windows while it is up")
                wait_equal(lambda: [w["enabled"] for w in map(self.probe.window, others)],
                           [True] * len(others), "the other windows after it")

            with self.case("Открыть", fresh=False):
                self.answer(self.save("bmp"), OPEN)
                self.assert_opened(log, "bmp")

    def test_message_above_the_zone_over_its_snapshot(self):
        # The zone is topmost. Dragged to (0, 0) it lies over the snapshot at (20, 20) and the
        # message at (25, 25), whose buttons are under it: they must take the clicks all the same.
        log = os.path.join(self.tmp, "opened.txt")
        with self.opened_by_the_opener(log):
            app, snapshot = self.capture()
            # A press that activates the zone starts no move of it: the zone is activated first.
            click(625, 630)
            wait_for(lambda: self.probe.window(self.zone["hwnd"])["foreground"],
                     "the zone active", timeout=10)
            before = x_rect(self.zone)
            drag((600, 620), (100, 120), started=lambda: x_rect(self.zone) != before)
            wait_equal(lambda: self.probe.window(self.zone["hwnd"])["rect"], [0, 0, WIDTH, HEIGHT],
                       "the zone dragged to (0, 0)")
            shown = (SNAPSHOT_RECT[2] - 10, SNAPSHOT_RECT[3] - 10)  # beside the zone's corner
            message = self.save("bmp", at=shown)
            screenshot(self.artifact("message-under-zone.png"))
            self.answer(message, CANCEL)
            self.answer(self.save("bmp", at=shown), OPEN)
            self.assert_opened(log, "bmp")


class FailedSaveTest(SavingTest):

    def immutable(self, area):
        # The tests run as root, whom a mode of 555 does not stop; the immutable attribute does,
        # and Wine's create then fails with access denied.
        done = subprocess.run(["chattr", "+i", area], capture_output=True, text=True,
                              stdin=subprocess.DEVNULL, timeout=20)
        if done.returncode:
            self.skipTest(f"chattr +i is not possible here: {done.stderr.strip()}")
        self.addCleanup(subprocess.run, ["chattr", "-i", area], timeout=20)
        with self.assertRaises(OSError, msg="AREA is immutable to root"):
            open(os.path.join(area, "probe"), "wb").close()

    def test_no_area_or_read_only_area(self):
        cases = [("AREA removed after the start", shutil.rmtree),
                 ("AREA read-only", self.immutable)]
        for name, spoil in cases:
            with self.case(name):
                app, snapshot = self.capture()
                spoil(self.area)
                for ext in ("bmp", "png"):
                    self.choose(save_item(ext))
                    self.assert_settled_without_message(f"{name}, {ext.upper()} save")
                    self.assertFalse(os.path.exists(self.file(ext)), f"{NAME}.{ext} made")
                if os.path.isdir(self.area):
                    self.assertEqual(os.listdir(self.area), [], "AREA after the saves")

    # A picture of the snapshot's name saved in an earlier run (names repeat from run to run),
    # small enough for the small disk.
    OLDER = {"bmp": b"BM" + bytes(range(256)) * 8,
             "png": b"\x89PNG" + bytes(range(255, -1, -1)) * 8}

    def write_older_files(self):
        for ext, data in self.OLDER.items():
            with open(self.file(ext), "wb") as f:
                f.write(data)

    def fill_disk(self):
        """AREA becomes a disk of 64 KB with the older files on it: no save of the picture fits."""
        done = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", self.area],
                              capture_output=True, text=True, stdin=subprocess.DEVNULL,
                              timeout=20)
        if done.returncode:
            self.skipTest(f"mounting a tmpfs is not permitted here: {done.stderr.strip()}")
        self.addCleanup(self.unmount, self.area)
        self.write_older_files()
        room = os.statvfs(self.area)
        self.assertLess(room.f_bavail * room.f_frsize, BMP_SIZE, "room on the small disk")

    def hold_files(self):
        """The older files open in another program that shares them with nobody, as a viewer
        may hold them."""
        self.write_older_files()
        self.holder = Probe()
        self.addCleanup(self.holder.stop)
        for ext in self.OLDER:
            self.holder.ask(f"hold {dos_path(self.file(ext))}")

    def test_an_older_file_survives_a_failed_save(self):
        # The PNG of this picture takes over 100 KB too: the encoder runs out of room as well.
        cases = [("a full disk", self.fill_disk, False),
                 ("held open by another program", self.hold_files, True)]
        for name, spoil, let_go in cases:
            with self.case(name):
                app, snapshot = self.capture()
                spoil()
                for ext in ("bmp", "png"):
                    self.choose(save_item(ext))
                    self.assert_settled_without_message(f"{ext.upper()} save on {name}")
                    self.assertTrue(os.path.exists(self.file(ext)),
                                    f"the older {ext.upper()} file is gone after the save")
                    with open(self.file(ext), "rb") as f:
                        self.assertEqual(f.read(), self.OLDER[ext],
                                         f"the older {ext.upper()} file after the save on {name}")
                self.assert_area_holds("bmp", "png")
                if let_go:
                    # Once the other program lets the files go, a save replaces them.
                    self.holder.ask("unhold")
                    for ext in ("bmp", "png"):
                        self.save_and_cancel(ext)
                        self.assert_file_pixels(ext, ORIGINAL)
                    self.assert_area_holds("bmp", "png")

    @staticmethod
    def unmount(path):
        if subprocess.run(["umount", path], capture_output=True, timeout=30).returncode:
            subprocess.run(["umount", "-l", path], capture_output=True, timeout=30)


if __name__ == "__main__":
    unittest.main()
