"""Colour corrections of a snapshot as the screen shows them: brighter, darker, grey, inverted and
the captured original again; the frame keeps its colour through them, and every correction
replaces the bitmap shown without losing or freeing twice any of the program's bitmaps."""
import unittest

from harness import Timeout, bitmap_events, wait_for
from test_snapshots import (BRIGHTER, DARKER, DELETE, FRAME_COLOUR, GREY, INVERT, ORIGINAL, RED,
                            ZONE, SnapshotTest, picture)


def clamp(value):
    return max(0, min(255, value))


def brighter(n):
    return lambda p: tuple(clamp(c + n) for c in p)


def inverted(p):
    return tuple(255 - c for c in p)


def grey(p):
    r, g, b = p
    level = (299 * r + 587 * g + 114 * b) // 1000
    return (level, level, level)


class CorrectionTest(SnapshotTest):

    def test_corrected_pictures_and_the_frame(self):
        self.show_picture(*ZONE[:2], 250, 150)
        app = self.start_program()
        snapshot = self.capture(app)
        original = picture(250, 150)
        self.assert_shows(snapshot, original, "the snapshot as captured")
        # A frame colour of its own first: the corrections must leave it as it is.
        self.choose_on_snapshot(snapshot, FRAME_COLOUR)
        self.wait_frame(snapshot, RED, "the frame turned red")

        steps = [
            # name, items chosen, what they do to each pixel shown (None: the original again)
            ("brighter twice", [BRIGHTER, BRIGHTER], brighter(20)),
            ("the original", [ORIGINAL], None),
            ("darker", [DARKER], brighter(-10)),
            ("inverted", [INVERT], inverted),
            ("grey", [GREY], grey),
            ("brighter after grey", [BRIGHTER], brighter(10)),
            ("the original after four", [ORIGINAL], None),
        ]
        shown = original
        for name, items, change in steps:
            for item in items:
                self.choose_on_snapshot(snapshot, item)
            shown = original if change is None else [[change(p) for p in row] for row in shown]
            self.assert_shows(snapshot, shown, f"the snapshot {name}")
            # The new picture is on the screen: a frame painted over would not come back.
            with self.case(f"the frame with the snapshot {name}", fresh=False):
                self.wait_frame(snapshot, RED, f"the frame with the snapshot {name}", timeout=3)

        # Without the frame every captured pixel is back, to the edges.
        self.activate(app.zone)
        self.assert_shows(snapshot, original, "the original without the frame", margin=0)

    def test_bitmaps_through_corrections(self):
        app = self.start_program()
        first, second = self.capture(app), self.capture(app)
        created = [e[1] for e in self.assert_bitmaps(app, 4, "two snapshots")]
        # Each capture makes the bitmap shown, then the original kept beside it.
        originals = {created[1], created[3]}
        # The second lies over the first from (30, 30): each is right-clicked where it is alone.
        work = [(first, (25, 100), [BRIGHTER, ORIGINAL, INVERT, GREY, ORIGINAL, DARKER]),
                (second, (275, 100), [ORIGINAL, BRIGHTER, FRAME_COLOUR, INVERT])]
        corrections = 0
        for snapshot, at, items in work:
            for item in items:
                self.choose_on_snapshot(snapshot, item, at=at)
                corrections += item != FRAME_COLOUR
        # Every correction makes one bitmap and frees the one shown before it.
        def creates():
            return [e[0] for e in bitmap_events(app.bitmap_log)].count("create")

        try:
            wait_for(lambda: creates() >= 4 + corrections, "the corrections' bitmaps", timeout=10)
        except Timeout:
            self.fail(f"{corrections} corrections made {creates() - 4} bitmaps; the log: "
                      f"{bitmap_events(app.bitmap_log)}")
        events = self.assert_bitmaps(app, 4, "after the corrections")
        self.assertEqual(creates(), 4 + corrections, "one bitmap made by each correction")
        alive = set()
        for event, bitmap, _ in events:
            (alive.add if event == "create" else alive.remove)(bitmap)
        self.assertLessEqual(originals, alive, "the captured originals are still live")

        for snapshot, live, at in ((first, 2, (25, 100)), (second, 0, (275, 100))):
            self.choose_on_snapshot(snapshot, DELETE, at=at)
            wait_for(lambda: self.probe.window(snapshot["hwnd"]) is None, "a snapshot to go")
            self.assert_bitmaps(app, live, f"{len(self.snapshots(app))} snapshots open")
        self.assertTrue(app.running(), "the zone keeps the program running")


if __name__ == "__main__":
    unittest.main()
