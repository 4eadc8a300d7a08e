#!/usr/bin/env python3
"""Turns res/help_text.txt into the bytes of the help text resource.

The source is UTF-8, one line of the help text a line, each ended by "|" so that an editor
that trims trailing blanks, or git changing line ends, cannot touch what the text holds; "\\t"
stands for a tab and lines starting with "#" are comments. The result is code page 1251 with CR
LF between the lines and none after the last, and never a NUL byte: the program reads the
resource up to its first NUL.

Standard library only.  Run: python3 res/make_help_text.py SOURCE RESULT
"""
import sys


def help_bytes(source_text):
    lines = []
    for number, line in enumerate(source_text.splitlines(), 1):
        if line.startswith("#"):
            continue
        if not line.endswith("|") or "|" in line[:-1]:
            raise SystemExit(f"help text line {number}: must end with its one '|'")
        body = line[:-1]
        if "\t" in body or "\\" in body.replace("\\t", ""):
            raise SystemExit(f"help text line {number}: a tab is written \\t, nothing else")
        lines.append(body.replace("\\t", "\t"))
    data = "\r\n".join(lines).encode("cp1251")  # strict: no letter may be lost
    if b"\0" in data:
        raise SystemExit("help text: a NUL byte would cut the text short")
    return data


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: make_help_text.py SOURCE RESULT")
    with open(sys.argv[1], encoding="utf-8-sig", newline="") as f:
        data = help_bytes(f.read())
    with open(sys.argv[2], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main()
