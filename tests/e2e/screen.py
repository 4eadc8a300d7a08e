"""A screen of another size for one test class.

Xvfb cannot change its size once started (xrandr finds no modes to add), so the class gets an X
server of its own, with openbox, for its whole run. A wineserver serves the display its first
program opened, so the class needs a Wine prefix of its own as well: a copy of the caller's, which
is quicker than a fresh `wineboot -i` (about 1 s against 13) and keeps the font replacements that
tools/gui-env.sh made in it. DISPLAY and WINEPREFIX point to both meanwhile: the harness hands
os.environ to every program it starts.
"""
import os
import shutil
import subprocess
import tempfile

from harness import wait_for, wine_env


def quiet(args, env=None, timeout=60):
    return subprocess.run(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL, env=env, close_fds=True, timeout=timeout)


def end(proc):
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait(timeout=10)


def managed():
    """Whether a window manager has announced itself on the display."""
    done = subprocess.run(["xprop", "-root", "-notype", "_NET_SUPPORTING_WM_CHECK"],
                          capture_output=True, stdin=subprocess.DEVNULL, timeout=20)
    return done.returncode == 0 and b"window id" in done.stdout


def own_screen(cls, width, height):
    """Gives the test class an X screen of width x height with a window manager and a wineserver
    of its own until its class cleanups run, which end all of it, also when a start fails. To be
    called at the start of setUpClass, before the harness starts anything of Wine."""
    saved = {name: os.environ.get(name) for name in ("DISPLAY", "WINEPREFIX")}

    def restore():
        for name, value in saved.items():
            if value is None:
                os.environ.pop(name, None)
            else:
                os.environ[name] = value

    cls.addClassCleanup(restore)
    # Xvfb picks a free display itself and names it on the pipe: other test runs start theirs
    # at the same time.
    read, write = os.pipe()
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                 f"{width}x{height}x24", "-noreset", "-nolisten", "tcp"],
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, pass_fds=(write,))
    finally:
        os.close(write)
    cls.addClassCleanup(end, xvfb)
    with os.fdopen(read) as named:
        number = named.readline().strip()
    if not number:
        raise AssertionError(f"Xvfb of {width} x {height} did not start")
    os.environ["DISPLAY"] = f":{number}"

    wm = subprocess.Popen(["openbox", "--sm-disable"], stdin=subprocess.DEVNULL,
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, close_fds=True)
    cls.addClassCleanup(end, wm)
    # Windows mapped before openbox manages the screen would be placed by nobody.
    wait_for(managed, f"openbox on the {width} x {height} screen", timeout=20)

    source = os.environ.get("WINEPREFIX") or os.path.expanduser("~/.wine")
    folder = tempfile.mkdtemp(prefix=f"zorkal-screen-{width}x{height}-")
    cls.addClassCleanup(shutil.rmtree, folder, ignore_errors=True)
    prefix = os.path.join(folder, "prefix")
    if quiet(["cp", "-a", source, prefix], timeout=300).returncode:
        raise AssertionError(f"cannot copy the Wine prefix {source}")
    os.environ["WINEPREFIX"] = prefix
    env = wine_env()
    cls.addClassCleanup(quiet, ["wineserver", "-k"], env=env)
    # One persistent server, as tools/gui-env.sh starts for the standard screen.
    quiet(["wineserver", "-p30"], env=env)
    quiet(["wine", "cmd", "/c", "exit"], env=env, timeout=120)
