"""What a user does and sees on an X display: windows, clicks, keys, the clipboard and screenshots.

Everything goes through the ordinary X tools (xdotool, xwininfo, xprop, xclip, import), so the program
under test is driven exactly as a person would drive it.
"""
import os
import re
import subprocess
import time
from dataclasses import dataclass

SCREENSHOT_DIR = os.environ.get("TARVO_SCREENSHOT_DIR", "screenshots/e2e")
POLL_SECONDS = 0.05


def x_tool(*args, timeout=10, check=True):
    """Runs one X tool and returns its standard output."""
    done = subprocess.run(args, capture_output=True, text=True, timeout=timeout)
    if check and done.returncode != 0:
        raise RuntimeError(f"{' '.join(args)} failed ({done.returncode}): {done.stderr.strip()}")
    return done.stdout


def wait_until(condition, what, timeout=10.0):
    """Polls condition until it returns something true; fails naming what was awaited."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            shot = screenshot("timeout")
            raise AssertionError(f"waited {timeout:g} s for {what}; screenshot {shot}")
        time.sleep(POLL_SECONDS)


def screenshot(name):
    """Saves the whole screen as SCREENSHOT_DIR/name.png and returns the path."""
    os.makedirs(SCREENSHOT_DIR, exist_ok=True)
    path = os.path.join(SCREENSHOT_DIR, f"{name}.png")
    x_tool("import", "-window", "root", path, timeout=20)
    return path


@dataclass(frozen=True)
class Window:
    """A top-level window as the window manager shows it; positions are relative to its client area."""

    wid: str

    def name(self):
        return x_tool("xdotool", "getwindowname", self.wid, check=False).strip()

    def geometry(self):
        """(x, y, width, height) of the client area on the screen.

        xwininfo, because xdotool's getwindowgeometry counts the frame offset twice under openbox."""
        info = x_tool("xwininfo", "-id", self.wid)

        def field(label):
            return int(re.search(rf"{label}:\s+(-?\d+)", info).group(1))

        return field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height")

    def frame_extents(self):
        """(left, right, top, bottom) of the window manager's frame around the client area."""
        text = x_tool("xprop", "-id", self.wid, "_NET_FRAME_EXTENTS")
        return tuple(int(n) for n in re.findall(r"\d+", text.split("=", 1)[1]))

    def screen_point(self, x, y):
        """A client point on the screen; negative x and y count from the right and bottom edges."""
        left, top, width, height = self.geometry()
        return left + (x if x >= 0 else width + x), top + (y if y >= 0 else height + y)

    def click(self, x, y):
        click_at(*self.screen_point(x, y))

    def click_close_button(self):
        """The close button at the right end of openbox's title bar."""
        left, top, width, _ = self.geometry()
        _, right_edge, title, _ = self.frame_extents()
        click_at(left + width + right_edge - title // 2, top - title // 2)

    def double_click_title_bar(self):
        """Openbox maximises a window, or makes it normal again, on a double click on its title."""
        left, top, width, _ = self.geometry()
        _, _, title, _ = self.frame_extents()
        move_to(left + width // 2, top - title // 2)
        x_tool("xdotool", "click", "--repeat", "2", "--delay", "80", "1")

    def drag(self, start, end):
        move_to(*self.screen_point(*start))
        x_tool("xdotool", "mousedown", "1")
        middle = ((start[0] + end[0]) // 2, (start[1] + end[1]) // 2)
        move_to(*self.screen_point(*middle))
        move_to(*self.screen_point(*end))
        x_tool("xdotool", "mouseup", "1")

    def is_visible(self):
        return self.wid in x_tool("xdotool", "search", "--onlyvisible", "--name", ".", check=False).split()

    def minimise(self):
        x_tool("xdotool", "windowminimize", "--sync", self.wid)


def move_to(x, y):
    x_tool("xdotool", "mousemove", str(x), str(y))


def click_at(x, y):
    move_to(x, y)
    x_tool("xdotool", "click", "1")


def visible_windows(title):
    """The visible top-level windows whose whole title is title."""
    found = x_tool("xdotool", "search", "--onlyvisible", "--name", f"^{re.escape(title)}$", check=False)
    return [Window(wid) for wid in found.split()]


def active_window():
    wid = x_tool("xdotool", "getactivewindow", check=False).strip()
    return Window(wid) if wid else None


def active_window_name():
    window = active_window()
    return window.name() if window else "(no active window)"


def press(*keys):
    """Keys as xdotool names them (Escape, Return, alt+F4), into the window that has the focus."""
    x_tool("xdotool", "key", "--clearmodifiers", *keys)


def type_text(text):
    x_tool("xdotool", "type", "--delay", "5", text, timeout=60)


def clipboard_text():
    """The clipboard's text as another program reads it; empty when nobody offers one."""
    done = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10)
    return done.stdout.decode("utf-8", "replace") if done.returncode == 0 else ""
