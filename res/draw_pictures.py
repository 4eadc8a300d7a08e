#!/usr/bin/env python3
"""Draws the program's cursors, icon and camera picture into res/pictures/.

Each picture is an ASCII grid below, one character per pixel, so the
drawing can be read (and touched up) right here in the source:

    hand_open.cur   open hand, over a picture that can be dragged
    hand_grab.cur   closed hand, while a picture is being dragged
    hand_point.cur  pointing hand, over things that can be clicked
    main.ico        program icon, 32 x 32 and 16 x 16
    pictcam.png     48 x 48 camera; its top-left colour is see-through

Standard library only.  Run: python3 res/draw_pictures.py
"""
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pictures")

# Cursors: '.' see-through, '#' black, 'o' white.
# Hot spot (7, 7), on the index finger.
HAND_OPEN = [
    "................................",
    "............##..................",
    "......##...#oo#..##.............",
    ".....#oo#..#oo#.#oo#............",
    ".....#oo#..#oo#.#oo#...##.......",
    ".....#oo#..#oo#.#oo#..#oo#......",
    ".....#oo#..#oo#.#oo#..#oo#......",
    "......#oo#.#oo#.#oo#..#oo#......",
    "......#oo#.#oo#.#oo#.#oo#.......",
    ".##...#oo#.#oo#.#oo#.#oo#.......",
    "#oo#..#oo#.#oo#.#oo#.#oo#.......",
    "#ooo#.#oo###oo###oo###oo#.......",
    ".#ooo##ooooooooooooooooo#.......",
    "..#ooooooooooooooooooooo#.......",
    "...#oooooooooooooooooooo#.......",
    "....#ooooooooooooooooooo#.......",
    ".....#oooooooooooooooooo#.......",
    "......#ooooooooooooooooo#.......",
    "......#oooooooooooooooo#........",
    ".......#oooooooooooooo#.........",
    "........#oooooooooooo#..........",
    "........#oooooooooooo#..........",
    "........##############..........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
]

# Hot spot (7, 7), on the index finger's knuckle.
HAND_GRAB = [
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "...........###.###..............",
    ".......####ooo#ooo####..........",
    "......#ooo#ooo#ooo#ooo#.........",
    "......#ooo#ooo#ooo#ooo#.........",
    "......#ooo#ooo#ooo#ooo##........",
    "......#ooo#ooo#ooo#ooo#o#.......",
    "...##.#o###o###o###o##oo#.......",
    "..#oo##ooooooooooooooooo#.......",
    "..#ooo#ooooooooooooooooo#.......",
    "..#oooo#oooooooooooooooo#.......",
    "...#oooo#ooooooooooooooo#.......",
    "...#ooooo#oooooooooooooo#.......",
    "....#ooooooooooooooooooo#.......",
    ".....#oooooooooooooooooo#.......",
    "......#ooooooooooooooooo#.......",
    ".......#oooooooooooooo#.........",
    ".......#oooooooooooooo#.........",
    ".......################.........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
]

# The hot spot (4, 0) is the very tip of the index finger.
HAND_POINT = [
    "....#...........................",
    "...#o#..........................",
    "..#ooo#.........................",
    "..#ooo#.........................",
    "..#ooo#.........................",
    "..#ooo#.........................",
    "..#ooo#.........................",
    "..#ooo#.........................",
    "..#ooo####......................",
    "..#ooo#ooo####..................",
    "..#ooo#ooo#ooo###...............",
    "..#ooo#ooo#ooo#oo#..............",
    "..#ooo#ooo#ooo#oo#..............",
    "###ooo#ooo#ooo#oo#..............",
    "#oo#oo#ooo#ooo#oo#..............",
    "#ooo#ooooooooooooo#.............",
    ".#ooo#oooooooooooo#.............",
    ".#oooooooooooooooo#.............",
    "..#ooooooooooooooo#.............",
    "...#oooooooooooooo#.............",
    "....#ooooooooooooo#.............",
    ".....#ooooooooooo#..............",
    ".....#ooooooooooo#..............",
    ".....#############..............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
]

# Icon: a camera inside a dashed selection frame.
ICON_COLOURS = {
    ".": None,                 # see-through
    "K": (24, 24, 40),         # outline
    "D": (96, 96, 148),        # dark violet-blue
    "L": (220, 220, 255),      # light
    "W": (255, 255, 255),      # white
}
ICON_32 = [
    "................................",
    ".DDLLDDLLDDLLDDLLDDLLDDLLDDLLDD.",
    ".DLLLLLLLLLLLLLLLLLLLLLLLLLLLLD.",
    ".LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL.",
    ".LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL.",
    ".DLLLLLLLLLLLLLLLLLLLLLLLLLLLLD.",
    ".DLLLLLLLLLLLLLLLLLLLLLLLLLLLLD.",
    ".LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL.",
    ".LLLLLLLLLLKKKKKKKLLLLLLLLLLLLL.",
    ".DLLLLLLLLKDDDDDDDKLLLLLLLLLLLD.",
    ".DLLLLLLLLKDDDDDDDKLLLLLLLLLLLD.",
    ".LLLLLLKKKKDDDDDDDKKKKKKKLLLLLL.",
    ".LLLLLKDDDDDDDDDDDDDDDDDDKLLLLL.",
    ".DLLLKDDDDDDDKKKKKKDDWWWWDKLLLD.",
    ".DLLLKDDDDDDKWWWWWWKDWWWWDKLLLD.",
    ".LLLLKDDDDDKWWWWWWWWKDDDDDKLLLL.",
    ".LLLLKDDDDDKWWDDDDWWKDDDDDKLLLL.",
    ".DLLLKDDDDKWWDWWDDDWWKDDDDKLLLD.",
    ".DLLLKDDDDKWWDWDDDDWWKDDDDKLLLD.",
    ".LLLLKDDDDKWWDDDDDDWWKDDDDKLLLL.",
    ".LLLLKDDDDDKWWDDDDWWKDDDDDKLLLL.",
    ".DLLLKDDDDDKWWWWWWWWKDDDDDKLLLD.",
    ".DLLLKDDDDDDKWWWWWWKDDDDDDKLLLD.",
    ".LLLLKDDDDDDDKKKKKKDDDDDDDKLLLL.",
    ".LLLLLKDDDDDDDDDDDDDDDDDDKLLLLL.",
    ".DLLLLLKKKKKKKKKKKKKKKKKKLLLLLD.",
    ".DLLLLLLLLLLLLLLLLLLLLLLLLLLLLD.",
    ".LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL.",
    ".LLLLLLLLLLLLLLLLLLLLLLLLLLLLLL.",
    ".DLLLLLLLLLLLLLLLLLLLLLLLLLLLLD.",
    ".DDLLDDLLDDLLDDLLDDLLDDLLDDLLDD.",
    "................................",
]

ICON_16 = [
    "DDLDDLDDLDDLDDLD",
    "DLLLLLLLLLLLLLLD",
    "LLLLLLLLLLLLLLLL",
    "DLLLLDDDDDLLLLLD",
    "DLLLLDDDDDLLLLLD",
    "LLLDDDDDDDDDDLLL",
    "DLDDDDWWWWDDWDLD",
    "DLDDDWDDDDWDDDLD",
    "LLDDDWDWDDWDDDLL",
    "DLDDDWDDDDWDDDLD",
    "DLDDDWDDDDWDDDLD",
    "LLDDDDWWWWDDDDLL",
    "DLLDDDDDDDDDDLLD",
    "DLLLLLLLLLLLLLLD",
    "LLLLLLLLLLLLLLLL",
    "DDLDDLDDLDDLDDLD",
]

# Camera picture; '.' is the flat background the program keys out.
CAMERA_COLOURS = {
    ".": (255, 0, 255),        # background, not used by the camera
    "K": (24, 24, 40),         # outline
    "D": (96, 96, 148),        # body
    "L": (220, 220, 255),      # lens ring, button
    "B": (44, 44, 80),         # glass
    "W": (255, 255, 255),      # flash, glint
}
CAMERA = [
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "..................KKKKKKKKKKKK..................",
    ".................KDDDDDDDDDDDDK.................",
    "................KDDDDDDDDDDDDDDK................",
    "........KKKKK...KDDDDDDDDDDDDDDK................",
    ".......KLLLLLK..KDDDDDDDDDDDDDDK................",
    ".......KLLLLLK..KDDDDDDDDDDDDDDK................",
    "......KKKKKKKKKKKDDDDDDDDDDDDDDKKKKKKKKKKK......",
    ".....KDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.....",
    "....KDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDK....",
    "...KDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDK...",
    "...KDDDDDDDDDDDDDDDKKKKKKKKKKDDDDDDDDKKKKDDDK...",
    "...KDDDDDDDDDDDDDDKLLLLLLLLLLKDDDDDDKWWWWKDDK...",
    "...KDDDDDDDDDDDDKKLLLLLLLLLLLLKKDDDDKWWWWKDDK...",
    "...KDDDDDDDDDDDKLLLLKKKKKKKKLLLLKDDDKWWWWKDDK...",
    "...KDDDDDDDDDDDKLLLKBBBBBBBBKLLLKDDDDKKKKDDDK...",
    "...KDDDDDDDDDDKLLLKWWWBBBBBBBKLLLKDDDDDDDDDDK...",
    "...KDDDDDDDDDKLLLKWWWBBBBBBBBBKLLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLKBWWBBBBBBBBBBBKLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLKBWBBBBBBBBBBBBKLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLKBBBBBBBBBBBBBBKLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLKBBBBBBBBBBBBBBKLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLKBBBBBBBBBBBBBBKLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLKBBBBBBBBBBBBBBKLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLKBBBBBBBBBBBBBBKLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLKBBBBBBBBBBBBBBKLLKDDDDDDDDDK...",
    "...KDDDDDDDDDKLLLKBBBBBBBBBBBBKLLLKDDDDDDDDDK...",
    "...KDDDDDDDDDDKLLLKBBBBBBBBBBKLLLKDDDDDDDDDDK...",
    "...KDDDDDDDDDDDKLLLKBBBBBBBBKLLLKDDDDDDDDDDDK...",
    "...KDDDDDDDDDDDKLLLLKKKKKKKKLLLLKDDDDDDDDDDDK...",
    "...KDDDDDDDDDDDDKKLLLLLLLLLLLLKKDDDDDDDDDDDDK...",
    "...KDDDDDDDDDDDDDDKLLLLLLLLLLKDDDDDDDDDDDDDDK...",
    "....KDDDDDDDDDDDDDDKKKKKKKKKKDDDDDDDDDDDDDDK....",
    ".....KDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDK.....",
    "......KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK......",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
    "................................................",
]


def check_grid(grid, width, height, colours):
    assert len(grid) == height, "grid has %d rows" % len(grid)
    for row in grid:
        assert len(row) == width, "row %r is not %d wide" % (row, width)
        assert set(row) <= set(colours), "odd character in %r" % row


def mask_rows(grid, is_set):
    """1-bit rows, bottom row first, each padded to 4 bytes."""
    rows = []
    for row in reversed(grid):
        bits = "".join("1" if is_set(c) else "0" for c in row)
        bits += "0" * (-len(bits) % 32)
        rows.append(int(bits, 2).to_bytes(len(bits) // 8, "big"))
    return b"".join(rows)


def info_header(width, height, bit_count, image_size, colours_used):
    # BITMAPINFOHEADER; the height covers the colour image and the mask.
    return struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, bit_count,
                       0, image_size, 0, 0, colours_used, 0)


def cursor_file(grid, hot_x, hot_y):
    check_grid(grid, 32, 32, "#o.")
    xor = mask_rows(grid, lambda c: c == "o")   # palette 1 = white
    and_ = mask_rows(grid, lambda c: c == ".")  # 1 = see-through
    palette = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = info_header(32, 32, 1, len(xor) + len(and_), 2) + palette + xor + and_
    head = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 2, 0, hot_x, hot_y, len(image), 6 + 16)
    return head + entry + image


def icon_image(grid, size):
    check_grid(grid, size, size, ICON_COLOURS)
    pixels = bytearray()
    for row in reversed(grid):
        for c in row:
            rgb = ICON_COLOURS[c]
            pixels += bytes((0, 0, 0, 0)) if rgb is None else bytes((rgb[2], rgb[1], rgb[0], 255))
    and_ = mask_rows(grid, lambda c: ICON_COLOURS[c] is None)
    return info_header(size, size, 32, len(pixels) + len(and_), 0) + bytes(pixels) + and_


def icon_file(grids):
    images = [(size, icon_image(g, size)) for size, g in grids]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, image in images:
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return out + b"".join(image for _, image in images)


def png_file(grid, colours):
    height, width = len(grid), len(grid[0])
    check_grid(grid, width, height, colours)
    raw = b"".join(b"\0" + b"".join(bytes(colours[c]) for c in row) for row in grid)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def read_back(name, data):
    """Parses a written file again and prints what it holds."""
    if name.endswith(".png"):
        assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR"
        w, h, depth, kind, _, _, lace = struct.unpack(">IIBBBBB", data[16:29])
        assert (depth, kind, lace) == (8, 2, 0)
        size, kind_ = struct.unpack(">I4s", data[33:41])
        assert kind_ == b"IDAT"
        rgb = zlib.decompress(data[41:41 + size])
        assert len(rgb) == h * (1 + 3 * w)
        print("%-15s PNG %dx%d, %d bits RGB, corner %s" % (name, w, h, depth, tuple(rgb[1:4])))
        return
    _, kind, count = struct.unpack("<HHH", data[:6])
    for i in range(count):
        w, h, _, _, a, b, size, offset = struct.unpack("<BBBBHHII", data[6 + 16 * i:22 + 16 * i])
        hdr = struct.unpack("<IiiHHIIiiII", data[offset:offset + 40])
        assert hdr[0] == 40 and hdr[1] == w and hdr[2] == 2 * h and offset + size <= len(data)
        if kind == 2:
            print("%-15s cursor %dx%d, %d bit, hot spot (%d, %d)" % (name, w, h, hdr[4], a, b))
        else:
            print("%-15s icon %dx%d, %d bit" % (name, w, h, hdr[4]))


def main():
    files = {
        "hand_open.cur": cursor_file(HAND_OPEN, 7, 7),
        "hand_grab.cur": cursor_file(HAND_GRAB, 7, 7),
        "hand_point.cur": cursor_file(HAND_POINT, 4, 0),
        "main.ico": icon_file([(32, ICON_32), (16, ICON_16)]),
        "pictcam.png": png_file(CAMERA, CAMERA_COLOURS),
    }
    assert HAND_POINT[0][4] != "." and HAND_POINT[0].count(".") == 31
    os.makedirs(OUT, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)
        with open(os.path.join(OUT, name), "rb") as f:
            read_back(name, f.read())


if __name__ == "__main__":
    main()
