"""TARVO end to end: the release program on a real X display with a window manager, driven from outside.

Each case starts the program in a fresh copy of the example guild, with its own runtime, home and
temporary folders, and checks what a user sees: windows, the active window, the clipboard, the files
left after exit. Run one case with: program_test.py ClassName.test_name (DISPLAY must be set).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import desktop
from desktop import active_window, active_window_name, clipboard_text, press, visible_windows, wait_until

PROGRAM = os.environ.get("TARVO_PROGRAM", "build/src/app/tarvo")
EXAMPLES_DIR = os.environ.get("TARVO_EXAMPLES_DIR", "examples")
RESOURCES_DIR = os.environ.get("TARVO_RESOURCES_DIR", "resources")

PANEL = "TARVO"
RESULT = "TARVO - Grouping Result"
IMPORT_OPTIONS = "TARVO - Import Log"
FILE_CHOOSER = "TARVO - Log Import"
FOLLOW_CHOOSER = "TARVO - Log Follow"
GUILD_OPTIONS = "TARVO - Import Guild Roster"
GUILD_CHOOSER = "TARVO - Guild Roster"
RAID_OPTIONS = "TARVO - Import Raid Roster"
RAID_CHOOSER = "TARVO - Raid Roster"
CSV_CHOOSER = "CSV出力"
SKIP_STATUS = 77

# Controls in client pixels, measured on screenshots of the windows; negative values count from the
# right or bottom edge, because the controls there are placed against that edge. The main panel:
CREATE_GROUPS = (-167, 52)
EXIT_BUTTON = (-52, -22)
BALANCE_CLASSES = (388, 165)
LOG_INPUT = (307, -114)
OPTIONS_TAB = (205, 22)
ATTENDANCE_TAB = (268, 22)
CSV_EXPORT = (323, -33)  # on the attendance tab
MARKDOWN_FORMAT = (100, 151)  # on the options tab
LANGUAGE_CHOICE = (147, 307)  # on the options tab
FOLLOW_LOG = (307, -87)
GUILD_ROSTER = (75, -87)
RAID_ROSTER = (191, -87)
# The result window's top row:
REGROUP = (-363, 22)
EVERYONE_TO_SOLO = (-271, 22)
COPY = (-160, 22)
CLOSE = (-52, 22)

LABEL = re.compile(r"[A-Za-z]+\[[^\]]*\]\((?:\d+|\?)\)")


def grid_cell(width, height, groups, group=None, solo_row=None, slot=0):
    """Centre of a cell of the result grid, from the grid's layout rules for a client area of width x height
    showing groups main groups: 26-pixel rows from y 60, 18-pixel Solo rows under the main pane."""
    cell = (width - 108) // 6
    x = 58 + slot * (cell + 2) + cell // 2
    if group is not None:
        return x, 60 + 26 * group + 8
    pane = height - 66
    rows = min(int((pane * 0.7 - 16) / 26 + 1), groups)
    solo_top = 26 * rows - 6 + 20
    return x, solo_top + 60 + 18 * solo_row + 8


def parse_result_text(text):
    """(labels of each group line, labels of the Solo lines) of the copied result text."""
    groups, solo = [], []
    for line in text.splitlines():
        labels = LABEL.findall(line)
        if line.split(":", 1)[0].strip().startswith("G"):
            groups.append(labels)
        else:
            solo.extend(labels)
    return groups, solo


def read_roster(path):
    """Member name -> (class, level text, participating flag) from a roster file."""
    roster = {}
    with open(path, encoding="cp932", newline="") as roster_file:
        for line in roster_file.read().splitlines():
            class_code, *entries = line.split("\t")
            for entry in entries:
                name, level, flag = re.fullmatch(r"([A-Za-z]+)(?:-[^:]*)?:([^,]*),([01])", entry).groups()
                roster[name] = (class_code, level, flag)
    return roster


def read_options(path):
    with open(path, encoding="cp932") as options_file:
        return dict(line.split(" = ", 1) for line in options_file.read().splitlines() if " = " in line)


class ProgramCase(unittest.TestCase):
    """Starts the program in a fresh data directory and waits for its panel to come forward."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="tarvo-e2e-")
        self.data = self.make_data_directory()
        self.environment = self.private_environment()
        self.log = open(os.path.join(self.work, "program.log"), "w+")
        self.process = subprocess.Popen(self.program_command(), cwd=self.data, env=self.environment,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        # A cleanup rather than tearDown, so that a failed setUp still stops the program.
        self.addCleanup(self.finish)
        panels = wait_until(lambda: visible_windows(PANEL), "the panel 'TARVO' to appear")
        self.assertEqual(len(panels), 1, "one panel window")
        self.panel = panels[0]
        self.wait_active(self.panel, "the panel after start-up")

    def make_data_directory(self):
        """A copy of the example guild with the shipped class file; returns its path."""
        data = os.path.join(self.work, "data")
        shutil.copytree(os.path.join(EXAMPLES_DIR, "guild"), data)
        shutil.copy(os.path.join(RESOURCES_DIR, "eqcls.txt"), data)
        return data

    def program_command(self):
        return [PROGRAM]

    def private_environment(self):
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb")
        for name in ("XDG_RUNTIME_DIR", "HOME", "TMPDIR"):
            folder = os.path.join(self.work, name.lower())
            os.makedirs(folder, mode=0o700)
            environment[name] = folder
        return environment

    def run(self, result=None):
        self.test_result = result if result is not None else self.defaultTestResult()
        return super().run(self.test_result)

    def failed(self):
        return any(test is self for test, _ in self.test_result.failures + self.test_result.errors)

    def finish(self):
        try:
            failed = self.failed()
            if failed:
                print(f"failure screenshot: {desktop.screenshot(self.shot_name('failure'))}", file=sys.stderr)
        finally:
            self.stop_program()
        self.log.seek(0)
        if failed:
            print(f"program output:\n{self.log.read()}\nkept {self.work}", file=sys.stderr)
        self.log.close()
        if not failed:
            shutil.rmtree(self.work)

    def stop_program(self):
        if self.process.poll() is not None:
            return
        self.process.terminate()
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()

    def shot_name(self, what):
        return f"{type(self).__name__}.{self._testMethodName}-{what}"

    def snap(self, what):
        return desktop.screenshot(self.shot_name(what))

    def wait_active(self, window, what):
        wait_until(lambda: active_window() == window, f"{what} to be the active window "
                   f"(active: {active_window_name()!r})")

    def open_result(self):
        self.panel.click(*CREATE_GROUPS)
        windows = wait_until(lambda: visible_windows(RESULT), f"the window {RESULT!r} after グループ作成")
        self.assertEqual(len(windows), 1, "one result window")
        self.wait_active(windows[0], "the result window")
        return windows[0]

    def wait_result_gone(self, how):
        wait_until(lambda: not visible_windows(RESULT), f"the result window to close by {how}")

    def copy_result(self, result, previous):
        """Presses copy and returns the clipboard's text once it differs from previous."""
        result.click(*COPY)
        return wait_until(lambda: (text := clipboard_text()) != previous and text,
                          f"the clipboard to change from {previous!r} after クリップボードへコピー")

    def copy_result_once_changed(self, result, previous):
        """Presses copy until the clipboard's text differs from previous: a copy pressed the moment a
        chooser closes can come before the change the window makes with the file chosen."""
        def copied():
            result.click(*COPY)
            deadline = time.monotonic() + 1
            while time.monotonic() < deadline:
                if (text := clipboard_text()) != previous and text:
                    return text
                time.sleep(desktop.POLL_SECONDS)
            return None
        return wait_until(copied, f"the clipboard to change from {previous!r} after クリップボードへコピー")

    def wait_exit(self, how):
        try:
            status = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.fail(f"the program still runs 10 s after {how}")
        self.assertEqual(status, 0, f"exit status after {how}")

    def import_through_chooser(self, button, dialog_title, chooser_title, name):
        """Presses an import button of the member page, OK in its dialog, picks the file and closes the
        summary; returns the summary's text. The chooser opens in the data directory; a bare name there
        leaves its completer nothing to change (a long path typed fast can race the completer's popup into
        a wrong name)."""
        self.panel.click(*button)
        dialog = wait_until(lambda: visible_windows(dialog_title), f"the dialog {dialog_title!r}")[0]
        self.wait_active(dialog, f"the dialog {dialog_title!r}")
        self.snap("options")
        press("Return")
        chooser = wait_until(lambda: visible_windows(chooser_title), f"the file chooser {chooser_title!r}")[0]
        self.wait_active(chooser, f"the file chooser {chooser_title!r}")
        desktop.type_text(name)
        self.snap("file-chosen")
        press("Return")
        summary = self.box_text("summary")
        press("Return")
        return summary

    def box_text(self, picture):
        """The text of the message box in front, as Ctrl+C copies it; takes the box's picture first.
        The box is the active window titled as the panel is (Wine may map a short-lived second window
        of that title on the way, so the first one seen is not always the box)."""
        wait_until(lambda: (box := active_window()) is not None and box != self.panel and box.name() == PANEL,
                   f"a message box to be the active window (active: {active_window_name()!r})")
        self.snap(picture)
        previous = clipboard_text()
        press("ctrl+c")
        return wait_until(lambda: (text := clipboard_text()) != previous and text, "the box's text copied")

    def panel_pixels(self):
        return subprocess.run(["import", "-window", self.panel.wid, "rgb:-"], capture_output=True,
                              check=True).stdout

    def roster_participants(self):
        return sum(flag == "1" for _, _, flag in read_roster(os.path.join(self.data, "tarvo.txt")).values())


class ResultWindowClosing(ProgramCase):
    """Every way of closing the result window leaves the panel in front and able to open it again."""

    def check_closing(self, close, how):
        result = self.open_result()
        self.snap("open")
        close(result)
        self.wait_result_gone(how)
        self.assertTrue(self.panel.is_visible(), f"the panel is still shown after closing by {how}")
        self.wait_active(self.panel, f"the panel after closing the result window by {how}")
        again = self.open_result()
        again.click(*CLOSE)
        self.wait_result_gone("閉じる after reopening")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")

    def test_close_button(self):
        self.check_closing(lambda result: result.click(*CLOSE), "閉じる")

    def test_title_bar_close_button(self):
        self.check_closing(lambda result: result.click_close_button(), "the title bar's close button")

    def test_alt_f4(self):
        self.check_closing(lambda result: press("alt+F4"), "Alt+F4")

    def test_escape(self):
        self.check_closing(lambda result: press("Escape"), "Escape")


def open_random_groups(case):
    """Creates groups at random and copies them once: the case's result, first_text, groups, everyone."""
    case.result = case.open_result()
    case.first_text = case.copy_result(case.result, previous=clipboard_text())
    case.groups, solo = parse_result_text(case.first_text)
    case.assertEqual(solo, [], f"random placement puts nobody in Solo:\n{case.first_text}")
    case.everyone = sorted(label for group in case.groups for label in group)
    case.assertEqual(len(case.everyone), case.roster_participants(), "every participant is placed once")


class ResultEditing(ProgramCase):
    """Rearranging the result and copying it out; random placement leaves the Solo area empty."""

    def setUp(self):
        super().setUp()
        open_random_groups(self)

    def drag_first_member_to_solo(self):
        _, _, width, height = self.result.geometry()
        source = grid_cell(width, height, len(self.groups), group=0)
        target = grid_cell(width, height, len(self.groups), solo_row=0)
        self.result.drag(source, target)
        moved = self.groups[0][0]
        text = self.copy_result(self.result, previous=self.first_text)
        self.snap("dragged")
        return moved, text

    def test_drag_to_solo_then_copy(self):
        moved, text = self.drag_first_member_to_solo()
        groups, solo = parse_result_text(text)
        self.assertEqual(solo, [moved], f"the Solo line holds the dragged member:\n{text}")
        self.assertEqual(groups[0], self.groups[0][1:], f"G1 closes the gap:\n{text}")

    def test_regroup(self):
        _, dragged_text = self.drag_first_member_to_solo()
        self.result.click(*REGROUP)
        text = self.copy_result(self.result, previous=dragged_text)
        self.snap("regrouped")
        groups, solo = parse_result_text(text)
        self.assertEqual(solo, [], f"regrouping places everyone in groups again:\n{text}")
        self.assertEqual(sorted(label for group in groups for label in group), self.everyone, text)

    def test_create_groups_again_brings_result_forward(self):
        desktop.x_tool("xdotool", "windowactivate", "--sync", self.panel.wid)
        self.wait_active(self.panel, "the panel brought in front of the result window")
        self.panel.click(*CREATE_GROUPS)
        self.wait_active(self.result, "the open result window after グループ作成 on the panel")
        self.assertEqual(visible_windows(RESULT), [self.result], "still one result window")
        text = self.copy_result(self.result, previous=self.first_text)
        self.snap("regrouped")
        groups, _ = parse_result_text(text)
        self.assertEqual(sorted(label for group in groups for label in group), self.everyone, text)

    def test_everyone_to_solo(self):
        self.result.click(*EVERYONE_TO_SOLO)
        text = self.copy_result(self.result, previous=self.first_text)
        self.snap("everyone-solo")
        groups, solo = parse_result_text(text)
        self.assertEqual(sorted(solo), self.everyone, f"everyone is in Solo:\n{text}")
        self.assertTrue(groups and not any(groups), f"the group lines are empty:\n{text}")


class ResultSharing(ProgramCase):
    """The keyboard, undo and redo, and the grid as a picture, as the officer meets them."""

    def setUp(self):
        super().setUp()
        open_random_groups(self)

    def test_delete_by_keyboard_then_undo_and_redo(self):
        moved = self.groups[0][0]
        # An arrow key puts the grid's cursor on G1's first cell; Delete sends that member to Solo.
        press("Down", "Delete")
        deleted = self.copy_result(self.result, previous=self.first_text)
        groups, solo = parse_result_text(deleted)
        self.assertEqual(solo, [moved], f"Delete sent the member under the cursor to Solo:\n{deleted}")
        press("ctrl+z")
        undone = self.copy_result(self.result, previous=deleted)
        self.assertEqual(undone, self.first_text, "Ctrl+Z puts the grid back as it was")
        press("ctrl+y")
        redone = self.copy_result(self.result, previous=undone)
        self.assertEqual(redone, deleted, "Ctrl+Y does the edit again")
        self.snap("redone")

    def test_copy_the_whole_grid_as_a_picture(self):
        self.choose_from_grid_menu(58)
        picture = wait_until(self.clipboard_png, "a PNG picture on the clipboard")
        self.snap("picture-copied")
        picture_width, picture_height = png_size(picture)
        # Whatever the window's width, the picture's cells hold the example guild's longest label: 124
        # wide at a pitch of 126, so the grid is 6 x 126 + 44 = 800 wide, framed as on screen (the grid
        # at x 16 in a frame at x 12): 4 pixels a side, 808 in all. Every group's 26-pixel row is in it,
        # more than the window shows.
        self.assertEqual(picture_width, 808)
        self.assertGreaterEqual(picture_height, 26 * len(self.groups))

    def test_a_saved_layout_comes_back_after_a_regroup(self):
        moved = self.groups[0][0]
        press("Down", "Delete")
        saved_text = self.copy_result(self.result, previous=self.first_text)
        self.choose_from_grid_menu(102)
        self.name_file_in_chooser("レイアウト保存", "raid-night.txt")
        layout = os.path.join(self.data, "layouts", "raid-night.txt")
        wait_until(lambda: os.path.exists(layout), "the layout saved in the data directory's layouts folder")
        self.result.click(*REGROUP)
        regrouped = self.copy_result(self.result, previous=saved_text)
        self.choose_from_grid_menu(124)
        self.name_file_in_chooser("レイアウト読込", "raid-night.txt")
        loaded = self.copy_result_once_changed(self.result, previous=regrouped)
        self.snap("layout-loaded")
        self.assertEqual(loaded, saved_text, "the saved grid is back, with the member sent to Solo")
        self.assertEqual(parse_result_text(loaded)[1], [moved])

    def choose_from_grid_menu(self, offset):
        """Opens the grid's context menu over G1 and clicks the entry `offset` pixels below the pointer:
        58 画像としてコピー, 102 レイアウト保存, 124 レイアウト読込."""
        _, _, width, height = self.result.geometry()
        point = self.result.screen_point(*grid_cell(width, height, len(self.groups), group=0, slot=2))
        desktop.move_to(*point)
        desktop.x_tool("xdotool", "click", "3")
        desktop.click_at(point[0] + 60, point[1] + offset)

    def name_file_in_chooser(self, title, name):
        chooser = wait_until(lambda: visible_windows(title), f"the file chooser {title!r}")[0]
        self.wait_active(chooser, f"the file chooser {title!r}")
        desktop.type_text(name)
        press("Return")
        wait_until(lambda: active_window() == self.result, f"the result window after choosing {name}")

    @staticmethod
    def clipboard_png():
        done = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "image/png"], capture_output=True,
                              timeout=10)
        return done.stdout if done.returncode == 0 and done.stdout.startswith(b"\x89PNG") else None


class MarkdownCopy(ProgramCase):
    """The Markdown format chosen on the options tab: the copy is ready for a chat server."""

    def test_markdown_copy_and_the_setting_kept(self):
        self.panel.click(*OPTIONS_TAB)
        self.panel.click(*MARKDOWN_FORMAT)
        result = self.open_result()
        text = self.copy_result(result, previous=clipboard_text())
        self.snap("markdown")
        lines = text.splitlines()
        self.assertEqual(lines[0], "### G1", text)
        self.assertEqual(lines[1], "```text", text)
        self.assertEqual(len(parse_result_text(text)[0]), text.count("### G"), "a heading for each group")
        self.assertEqual(text.count("```text"), text.count("###"), "each heading opens one code block")
        result.click(*CLOSE)
        self.wait_result_gone("閉じる")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")
        with open(os.path.join(self.data, "tarvo-options.txt"), encoding="cp932") as settings:
            self.assertIn("result_format = markdown", settings.read())
        # eqdef.txt keeps a format its other readers know: the example's padded columns.
        self.assertEqual(read_options(os.path.join(self.data, "eqdef.txt")).get("csvf"), "0")


def png_size(png):
    """Width and height from a PNG's header chunk."""
    return int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")


class ResultWindowSize(ProgramCase):
    """The options keep the result window's normal size and whether it was maximised."""

    def test_maximised_window_keeps_normal_size(self):
        options = os.path.join(self.data, "eqdef.txt")
        normal = {key: read_options(options)[key] for key in ("lszw", "lszh")}
        result = self.open_result()
        # Until the officer sizes it, the window opens as wide as the roster's longest label needs.
        width = result.geometry()[2]
        self.assertGreater(width, int(normal["lszw"]), "the example guild's names need more than 720")
        for maximised in (True, False, True):
            result.double_click_title_bar()
            if maximised:
                wait_until(lambda: result.geometry()[2] > width, "the result window maximised")
            else:
                wait_until(lambda: result.geometry()[2] == width, f"the result window back to {width} wide")
        self.snap("maximised")
        result.click(*CLOSE)
        self.wait_result_gone("閉じる")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")
        saved = read_options(options)
        self.assertEqual(saved["lsmf"], "1", "eqdef.txt remembers the maximised window")
        self.assertEqual({key: saved[key] for key in normal}, normal, "eqdef.txt keeps the normal size")


class SecondCopy(ProgramCase):
    """A second copy brings the running panel forward and ends by itself."""

    def check_second_copy(self, hide_panel, how):
        hide_panel()
        self.assertNotEqual(active_window(), self.panel, f"the panel is not active when {how}")
        second = subprocess.run(self.program_command(), cwd=self.data, env=self.environment, capture_output=True,
                                timeout=20)
        self.assertEqual(second.returncode, 0, f"the second copy's status; output: {second.stderr!r}")
        self.wait_active(self.panel, f"the running panel after a second copy started while {how}")
        self.assertIsNone(self.process.poll(), "the first copy still runs")
        # Restored from the task bar, the panel is drawn again a moment after it is active.
        wait_until(lambda: len(set(self.panel_pixels()[::97])) > 1, "the panel drawn again")
        self.snap("panel-forward")

    def test_panel_behind_result_window(self):
        self.check_second_copy(self.open_result, "the result window is in front")

    def test_panel_minimised(self):
        def minimise():
            self.panel.minimise()
            wait_until(lambda: not self.panel.is_visible(), "the panel to be minimised")

        self.check_second_copy(minimise, "the panel is minimised")


class PanelSize(ProgramCase):
    """The panel is a dialog of fixed size: the window manager offers neither resizing nor maximising."""

    def test_panel_cannot_be_resized_or_maximised(self):
        actions = desktop.x_tool("xprop", "-id", self.panel.wid, "_NET_WM_ALLOWED_ACTIONS")
        for action in ("_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"):
            self.assertNotIn(action, actions, "the window manager allows it on the panel")
        self.assertIn("_NET_WM_ACTION_MINIMIZE", actions, "the panel can still be minimised")


class ExitSaves(ProgramCase):
    """Each way out of the panel saves a changed setting."""

    def check_exit_saves(self, leave, how):
        options = os.path.join(self.data, "eqdef.txt")
        self.assertEqual(read_options(options)["chkf"], "1", "the example guild starts with クラス均等配置 ticked")
        self.panel.click(*BALANCE_CLASSES)
        self.snap("balance-off")
        leave()
        self.wait_exit(how)
        self.assertEqual(read_options(options)["chkf"], "0", f"eqdef.txt after unticking クラス均等配置 and {how}")

    def test_exit_button(self):
        self.check_exit_saves(lambda: self.panel.click(*EXIT_BUTTON), "終了")

    def test_escape(self):
        self.check_exit_saves(lambda: press("Escape"), "Escape")

    def test_alt_f4(self):
        self.check_exit_saves(lambda: press("alt+F4"), "Alt+F4")

    def test_title_bar_close_button(self):
        self.check_exit_saves(self.panel.click_close_button, "the title bar's close button")


class LogImport(ProgramCase):
    """A /who list read through the file chooser changes the roster that exit saves."""

    def test_import_who_list(self):
        shutil.copy(os.path.join(EXAMPLES_DIR, "logs", "who.txt"), self.data)
        summary = self.import_through_chooser(LOG_INPUT, IMPORT_OPTIONS, FILE_CHOOSER, "who.txt")
        self.check_summary(summary, "●以下のプレイヤーをメンバーとして追加しました。")
        self.wait_active(self.panel, "the panel after the summary")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")
        self.check_imported_roster(read_roster(os.path.join(self.data, "tarvo.txt")))

    def check_summary(self, summary, added_heading):
        """The summary names the two players the example's list adds, under the heading given."""
        added = summary.split(added_heading, 1)
        self.assertEqual(len(added), 2, f"the heading {added_heading!r} in the summary:\n{summary}")
        self.assertEqual(sorted(re.findall(r"[A-Za-z]+", added[1].split("●", 1)[0])), ["Mirabel", "Tharnok"])

    def check_imported_roster(self, roster):
        # Read by hand from the log's last /who list: guild members listed there take part, those
        # missing do not, guild players new to the roster are added, others are left out.
        expected = {
            "Rhosyn": ("CLR", "60", "1"), "Dorvin": ("RNG", "65", "1"), "Kaelith": ("NEC", "60", "1"),
            "Quillon": ("WAR", "55", "0"), "Tamsin": ("ENC", "57", "0"),
            "Tharnok": ("WAR", "58", "1"), "Mirabel": ("CLR", "60", "1"),
        }
        for name, member in expected.items():
            self.assertEqual(roster.get(name), member, f"{name} in tarvo.txt after the import")
        for stranger in ("Outsider", "Quietfox", "Zuggle"):
            self.assertNotIn(stranger, roster, "players of no or another guild are not added")
        self.assertEqual(len(roster), 62, "two players added to the 60 members")


class GuildRoster(ProgramCase):
    """The game's guild dump read through the file chooser adds and updates members, and exit saves them."""

    def test_guild_dump_adds_and_updates_members(self):
        today = time.strftime("%m/%d/%y")
        with open(os.path.join(self.data, "GuildRoster_test.txt"), "w", newline="") as dump:
            dump.write(f"Quillon\t56\tWarrior\tMember\t\t{today}\tThe Plane of Knowledge\tnote\r\n"
                       f"Newbie\t12\tShadow Knight\tMember\tA\t{today}\tQeynos\t\textra\r\n")
        self.import_through_chooser(GUILD_ROSTER, GUILD_OPTIONS, GUILD_CHOOSER, "GuildRoster_test.txt")
        self.wait_active(self.panel, "the panel after the summary")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")
        roster = read_roster(os.path.join(self.data, "tarvo.txt"))
        self.assertEqual(roster.get("Newbie"), ("SHD", "12", "0"), "added, not taking part")
        self.assertEqual(roster.get("Quillon"), ("WAR", "56", "1"), "the level updated")
        self.assertEqual(len(roster), 61, "one member added to the 60, none removed")


class RaidRoster(ProgramCase):
    """The game's raid roster read through the file chooser opens the result with the raid's own groups."""

    RAID = ("1\tAldric\t57\tWarrior\tGroup Leader\r\n"
            "1\tBrynja\t60\tCleric\t\r\n"
            "2\tQuillon\t55\tWarrior\tGroup Leader\r\n"
            "0\tCaelum\t55\tPaladin\tRaid Leader\tLooter\r\n"
            "12\tHilde\t65\tCleric\r\n")

    def import_raid(self):
        with open(os.path.join(self.data, "RaidRoster_test.txt"), "w", newline="") as raid:
            raid.write(self.RAID)
        self.import_through_chooser(RAID_ROSTER, RAID_OPTIONS, RAID_CHOOSER, "RaidRoster_test.txt")
        result = wait_until(lambda: visible_windows(RESULT), "the result window after the raid roster")[0]
        self.wait_active(result, "the result window")
        return result

    def test_raid_groups_open_as_the_game_has_them(self):
        result = self.import_raid()
        self.snap("raid-groups")
        groups, solo = parse_result_text(self.copy_result(result, clipboard_text()))
        self.assertEqual(len(groups), 12, "a line for each group up to the raid's twelfth")
        self.assertEqual(groups[0], ["Aldric[WAR](57)", "Brynja[CLR](60)"])
        self.assertEqual(groups[1], ["Quillon[WAR](55)"])
        self.assertEqual(groups[2:11], [[]] * 9)
        self.assertEqual(groups[11], ["Hilde[CLR](65)"])
        # The example's options set NG whom the roster does not list: the raid member in no group alone.
        self.assertEqual(solo, ["Caelum[PAL](55)"])

    def test_the_raid_night_is_on_the_attendance_tab_and_in_its_csv(self):
        self.import_raid()
        press("Escape")
        self.wait_result_gone("Escape")
        self.wait_active(self.panel, "the panel after the result window")
        before = self.panel_pixels()
        self.panel.click(*ATTENDANCE_TAB)
        wait_until(lambda: self.panel_pixels() != before, "the attendance tab to show")
        self.snap("attendance")
        self.panel.click(*CSV_EXPORT)
        chooser = wait_until(lambda: visible_windows(CSV_CHOOSER), "the CSV file chooser")[0]
        self.wait_active(chooser, "the CSV file chooser")
        desktop.type_text("attendance.csv")
        press("Return")
        path = os.path.join(self.data, "attendance.csv")
        wait_until(lambda: os.path.exists(path), "attendance.csv to be written")
        with open(path, encoding="cp932", newline="") as exported:
            lines = exported.read().split("\r\n")
        # The columns as the tab shows them: the shares, then the nights.
        self.assertRegex(lines[0], r"^Name,30d,60d,90d,\d{4}-\d\d-\d\d \d\d:\d\d$", "one night, tonight")
        rows = {line.split(",", 1)[0]: line for line in lines[1:] if line}
        for name in ("Aldric", "Brynja", "Quillon", "Caelum", "Hilde"):
            self.assertEqual(rows.get(name), f"{name},100,100,100,1")
        self.assertEqual(rows.get("Rhosyn"), "Rhosyn,0,0,0,0", "a member not in the raid")
        self.assertEqual(len(rows), 60, "a row for each member of the example roster")


class LogFollow(ProgramCase):
    """A followed log: every /who list the game appends updates the roster, with no box in the way."""

    def follow_example_log(self):
        """Turns ログ追従 on for a log in the data directory, then appends the example's /who lists as the
        game would and waits for the panel to show the import; returns the log's path."""
        # In the folder the chooser opens in, so that a bare name picks it.
        log = os.path.join(self.data, "eqlog_Rhosyn_test.txt")
        with open(os.path.join(EXAMPLES_DIR, "logs", "who.txt"), "rb") as example:
            who = example.read()
        with open(log, "wb") as written:
            written.write(b"[Sat Dec 12 19:00:00 2026] You say, 'hello'\r\n")
        self.panel.click(*FOLLOW_LOG)
        chooser = wait_until(lambda: visible_windows(FOLLOW_CHOOSER), "the file chooser of ログ追従")[0]
        self.wait_active(chooser, "the file chooser of ログ追従")
        desktop.type_text(os.path.basename(log))
        press("Return")
        self.wait_active(self.panel, "the panel after choosing the log")
        # The follower takes the log's end as its place when it starts, right after the chooser closes;
        # the settings it saves then say it has (a list appended before that is an old one).
        options = os.path.join(self.data, "tarvo-options.txt")
        wait_until(lambda: os.path.exists(options) and read_options(options).get("follow_on") == "1",
                   "the follower to start (follow_on = 1 saved)", timeout=5)
        # The game appends the example's /who lists while the program follows the log; the officer
        # sees the panel change (the member count, the list, the status line) without a click.
        before = self.panel_pixels()
        with open(log, "ab") as game:
            game.write(who)
        wait_until(lambda: self.panel_pixels() != before, "the panel to show the followed import", timeout=15)
        return log

    def test_a_followed_import_survives_a_crash(self):
        self.follow_example_log()
        roster_file = os.path.join(self.data, "tarvo.txt")
        # On disk while the program runs: the new member is there before any exit.
        wait_until(lambda: "Tharnok" in read_roster(roster_file), "the followed import saved", timeout=5)
        self.process.kill()
        self.process.wait()
        LogImport.check_imported_roster(self, read_roster(roster_file))
        # Started again, the program loads the saved roster and keeps it.
        self.process = subprocess.Popen(self.program_command(), cwd=self.data, env=self.environment,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.panel = wait_until(lambda: visible_windows(PANEL), "the panel after the restart")[0]
        self.wait_active(self.panel, "the panel after the restart")
        self.snap("restarted")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")
        LogImport.check_imported_roster(self, read_roster(roster_file))

    def test_lists_appended_to_a_followed_log_are_imported(self):
        log = self.follow_example_log()
        self.snap("followed")
        self.assertEqual(active_window(), self.panel, "no message box came up for the import")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")
        LogImport.check_imported_roster(self, read_roster(os.path.join(self.data, "tarvo.txt")))
        with open(os.path.join(self.data, "tarvo-options.txt"), encoding="cp932") as settings:
            options = settings.read()
        self.assertIn(f"follow_log = {log}", options)
        self.assertIn("follow_on = 1", options)



class English(ProgramCase):
    """English chosen on the options page speaks from the next start; an import and a grouping in it, and
    the way back to Japanese."""

    def test_choose_english_then_import_and_group(self):
        self.panel.click(*OPTIONS_TAB)
        self.panel.click(*LANGUAGE_CHOICE)
        press("Down", "Return")  # the list opens on 日本語; English is the entry under it
        self.snap("english-chosen")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")
        with open(os.path.join(self.data, "tarvo-options.txt"), encoding="cp932") as settings:
            self.assertIn("language = en\n", settings.read())

        self.process = subprocess.Popen(self.program_command(), cwd=self.data, env=self.environment,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.panel = wait_until(lambda: visible_windows(PANEL), "the panel after the restart")[0]
        self.wait_active(self.panel, "the panel after the restart")
        self.snap("english-panel")
        shutil.copy(os.path.join(EXAMPLES_DIR, "logs", "who.txt"), self.data)
        summary = self.import_through_chooser(LOG_INPUT, IMPORT_OPTIONS, FILE_CHOOSER, "who.txt")
        LogImport.check_summary(self, summary, "● These players were added as members:")
        self.assertTrue(summary.startswith("● These members were set to take part (OK):"), summary)
        self.wait_active(self.panel, "the panel after the summary")
        result = self.open_result()
        self.snap("english-result")
        result.click(*CLOSE)
        self.wait_result_gone("Close")
        self.panel.click(*OPTIONS_TAB)
        self.snap("english-options")
        # The way back: the chooser names Japanese in Japanese too ("Japanese (日本語)").
        self.panel.click(*LANGUAGE_CHOICE)
        press("Up", "Return")  # the list opens on English; Japanese is the entry above it
        self.snap("japanese-chosen")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("Exit")
        LogImport.check_imported_roster(self, read_roster(os.path.join(self.data, "tarvo.txt")))
        with open(os.path.join(self.data, "tarvo-options.txt"), encoding="cp932") as settings:
            self.assertIn("language = ja\n", settings.read())


class EnglishWindows(ProgramCase):
    """In an English run every dialog, message box and window opens in English on the real display; the
    screenshots show each whole (look at them). Controls where the English panel has them."""

    ADD = (84, -168)
    CHANGE = (215, -168)
    DELETE = (347, -168)
    MEMBER_LIST = (215, 228)
    RULES_TAB = (128, 22)
    NEW_RULE = (369, 55)
    OPTIONS_TAB = (203, 22)
    LIMITS = (340, 413)
    LEVEL_LIMITS = (343, -47)
    ATTENDANCE_TAB = (282, 22)
    OWN_WINDOW = (268, -33)

    def make_data_directory(self):
        data = super().make_data_directory()
        with open(os.path.join(data, "tarvo-options.txt"), "w", newline="") as settings:
            settings.write("language = en\r\n")
        with open(os.path.join(data, "attendance.txt"), "w", newline="") as attendance:
            attendance.write("2026-12-12 20:00:07\twho\t3\tRhosyn Dorvin Zuggle\r\n")
        return data

    def open_dialog(self, point, title, picture):
        """Clicks a control of the panel and waits for the window of that title to be the active window;
        takes its picture."""
        self.panel.click(*point)
        dialog = wait_until(lambda: visible_windows(title), f"the dialog {title!r}")[0]
        self.wait_active(dialog, f"the dialog {title!r}")
        self.snap(picture)
        return dialog

    def close_dialog(self):
        press("Escape")
        self.wait_active(self.panel, "the panel after the dialog closed")

    def test_member_dialogs_and_their_messages(self):
        self.open_dialog(self.ADD, "TARVO - Member", "add-member")
        press("Return")  # OK with no name
        self.assertEqual(self.box_text("no-name"), "Enter a member name.")
        press("Return")
        self.wait_active(wait_until(lambda: visible_windows("TARVO - Member"), "the member dialog")[0],
                         "the member dialog after the message")
        self.close_dialog()

        self.panel.click(*self.MEMBER_LIST)
        self.open_dialog(self.CHANGE, "TARVO - Member", "change-member")
        self.close_dialog()
        self.panel.click(*self.DELETE)
        question = self.box_text("delete-question")
        self.assertRegex(question, r"^Remove '[A-Za-z]+' \[[A-Z]{3}\] from the members\?$")
        self.close_dialog()
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("Exit")
        self.assertEqual(len(read_roster(os.path.join(self.data, "tarvo.txt"))), 60, "nobody removed")

    def test_rule_editor_limit_dialogs_and_attendance_window(self):
        self.panel.click(*self.RULES_TAB)
        self.open_dialog(self.NEW_RULE, "TARVO - Rule", "rule-editor")
        self.close_dialog()
        self.panel.click(*self.OPTIONS_TAB)
        self.open_dialog(self.LIMITS, "TARVO - Limit change", "limit-dialog")
        self.close_dialog()
        self.open_dialog(self.LEVEL_LIMITS, "TARVO - Limit change", "level-limit-dialog")
        self.close_dialog()
        self.panel.click(*self.ATTENDANCE_TAB)
        self.snap("attendance-tab")
        window = self.open_dialog(self.OWN_WINDOW, "TARVO - Attendance", "attendance-window")
        window.click_close_button()
        wait_until(lambda: not visible_windows("TARVO - Attendance"), "the attendance window to close")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("Exit")


if __name__ == "__main__":
    if not os.environ.get("DISPLAY"):
        print("skipped: no X display (DISPLAY is not set); ./test.sh runs these on a private Xvfb")
        sys.exit(SKIP_STATUS)
    unittest.main()
