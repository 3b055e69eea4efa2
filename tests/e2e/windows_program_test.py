"""The Windows program end to end: tarvo.exe under Wine on a real X display, driven from outside.

Each case unpacks the Windows zip into a folder whose path holds Japanese characters (a Windows user
name in Japanese), copies the example guild beside tarvo.exe as an officer would, and starts tarvo.exe
there under Wine, as a double-click starts it in its own folder. The cases run with the same tools and
checks as the Linux program's (program_test.py). scripts/test-windows.sh runs them:
    TARVO_WINDOWS_ZIP=... WINEPREFIX=... DISPLAY=:N windows_program_test.py [Class.test_name]
"""
import os
import shutil
import subprocess
import sys
import unittest
import zipfile

import desktop
import program_test
from desktop import clipboard_text, press, visible_windows, wait_until
from program_test import (EXIT_BUTTON, FILE_CHOOSER, IMPORT_OPTIONS, LOG_INPUT, PANEL, SKIP_STATUS, grid_cell,
                          parse_result_text, read_roster)

WINDOWS_ZIP = os.environ.get("TARVO_WINDOWS_ZIP", "build-windows/tarvo-windows-x64.zip")
WINE = os.environ.get("TARVO_WINE", shutil.which("wine64") or shutil.which("wine") or "/usr/lib/wine/wine64")
# The folder of the zip that holds the example guild.
EXAMPLE_FOLDER = "example-guild"
# The panel's "クラス均等配置" check box in the Windows style, measured on a screenshot under Wine.
BALANCE_CLASSES = (386, 154)
# The member page's "Add" button in an English run, measured on a screenshot under Wine.
ADD_MEMBER = (84, -185)


class WineProgramCase(program_test.ProgramCase):
    """The Linux cases' start-up and checks, with tarvo.exe under Wine in an unpacked zip."""

    def make_data_directory(self):
        folder = os.path.join(self.work, "ユーザー", "ギルド用ツール")
        with zipfile.ZipFile(WINDOWS_ZIP) as archive:
            archive.extractall(folder)
        (unpacked,) = os.listdir(folder)
        data = os.path.join(folder, unpacked)
        example = os.path.join(data, EXAMPLE_FOLDER)
        for name in os.listdir(example):
            shutil.copy(os.path.join(example, name), data)
        return data

    def program_command(self):
        return [WINE, os.path.join(self.data, "tarvo.exe")]

    def private_environment(self):
        environment = super().private_environment()
        environment.pop("QT_QPA_PLATFORM")
        environment.update(WINEDEBUG="-all", WINEPREFIX=os.environ["WINEPREFIX"])
        return environment


def top_window():
    """The visible top-level window that the window manager stacks above all others."""
    stacking = desktop.x_tool("xprop", "-root", "_NET_CLIENT_LIST_STACKING").split("#", 1)[-1]
    shown = set(desktop.x_tool("xdotool", "search", "--onlyvisible", "--name", ".", check=False).split())
    for wid in reversed([str(int(w, 16)) for w in stacking.replace(",", " ").split()]):
        if wid in shown:
            return desktop.Window(wid)
    return None


class WindowsProgram(WineProgramCase):
    """An evening's main path on the Windows program: import, groups, a drag, a copy, and exit saves."""

    def test_import_group_drag_copy_and_exit_saves(self):
        self.snap("panel")
        shutil.copy(os.path.join(program_test.EXAMPLES_DIR, "logs", "who.txt"), self.data)
        summary = self.import_through_chooser(LOG_INPUT, IMPORT_OPTIONS, FILE_CHOOSER, "who.txt")
        program_test.LogImport.check_summary(self, summary, "●以下のプレイヤーをメンバーとして追加しました。")
        self.wait_active(self.panel, "the panel after the summary")

        result = self.open_result()
        self.snap("result")
        first = self.copy_result(result, previous=clipboard_text())
        groups, solo = parse_result_text(first)
        self.assertEqual(solo, [], f"random placement puts nobody in Solo:\n{first}")
        _, _, width, height = result.geometry()
        result.drag(grid_cell(width, height, len(groups), group=0), grid_cell(width, height, len(groups), solo_row=0))
        dragged = self.copy_result(result, previous=first)
        self.snap("dragged")
        self.assertEqual(parse_result_text(dragged), ([groups[0][1:]] + groups[1:], [groups[0][0]]),
                         f"the dragged member is in Solo and G1 closes the gap:\n{dragged}")

        press("Escape")
        self.wait_result_gone("Escape")
        self.wait_active(self.panel, "the panel after Escape closed the result window")
        self.assertIsNone(self.process.poll(), "the program goes on after the result window closed")

        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")
        roster = read_roster(os.path.join(self.data, "tarvo.txt"))
        program_test.LogImport.check_imported_roster(self, roster)
        placed = sorted(label.split("[")[0] for group in groups for label in group)
        self.assertEqual(placed, sorted(name for name, (_, _, flag) in roster.items() if flag == "1"),
                         "the groups placed exactly the members the saved roster has taking part")

    def test_a_second_copy_brings_the_panel_forward_and_ends(self):
        self.open_result()
        second = subprocess.run(self.program_command(), cwd=self.data, env=self.environment, capture_output=True,
                                timeout=30)
        self.assertEqual(second.returncode, 0, f"the second copy's status; output: {second.stderr!r}")
        # Wine raises the panel above the result window; the window manager may leave the keyboard
        # with the result window, so "forward" is the stacking order here.
        wait_until(lambda: top_window() == self.panel, "the running panel in front after a second copy started")
        self.assertIsNone(self.process.poll(), "the first copy still runs")
        self.assertEqual(visible_windows(PANEL), [self.panel], "still one panel")
        self.snap("panel-forward")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("終了")

    def test_the_session_ending_saves_what_changed(self):
        self.panel.click(*BALANCE_CLASSES)
        options = os.path.join(self.data, "eqdef.txt")
        self.assertEqual(program_test.read_options(options)["chkf"], "1", "the example balances classes")
        # wineboot ends the session as log-off does: every program is asked to end, then made to.
        subprocess.run([WINE, "wineboot", "--end-session"], env=self.environment, check=True, timeout=30)
        self.wait_exit("the session's end")
        self.assertEqual(program_test.read_options(options)["chkf"], "0", "the changed setting was saved")


class WindowsProgramInEnglish(WineProgramCase):
    """The Windows program with English chosen: an import, a message and the groups speak English."""

    def make_data_directory(self):
        data = super().make_data_directory()
        with open(os.path.join(data, "tarvo-options.txt"), "w", newline="") as settings:
            settings.write("language = en\r\n")
        return data

    def test_import_a_message_and_groups_in_english(self):
        self.snap("panel")
        shutil.copy(os.path.join(program_test.EXAMPLES_DIR, "logs", "who.txt"), self.data)
        summary = self.import_through_chooser(LOG_INPUT, IMPORT_OPTIONS, FILE_CHOOSER, "who.txt")
        program_test.LogImport.check_summary(self, summary, "● These players were added as members:")
        self.assertTrue(summary.startswith("● These members were set to take part (OK):"), summary)
        self.wait_active(self.panel, "the panel after the summary")

        self.panel.click(*ADD_MEMBER)
        dialog = wait_until(lambda: visible_windows("TARVO - Member"), "the member dialog")[0]
        self.wait_active(dialog, "the member dialog")
        self.snap("add-member")
        press("Return")  # OK with no name
        self.assertEqual(self.box_text("no-name"), "Enter a member name.")
        press("Return")
        self.wait_active(dialog, "the member dialog after the message")
        press("Escape")
        self.wait_active(self.panel, "the panel after the member dialog")

        result = self.open_result()
        self.snap("result")
        self.assertEqual(parse_result_text(self.copy_result(result, previous=clipboard_text()))[1], [],
                         "random placement puts nobody in Solo")
        press("Escape")
        self.wait_result_gone("Escape")
        self.panel.click(*EXIT_BUTTON)
        self.wait_exit("Exit")
        program_test.LogImport.check_imported_roster(self, read_roster(os.path.join(self.data, "tarvo.txt")))


if __name__ == "__main__":
    if not os.environ.get("DISPLAY"):
        print("skipped: no X display (DISPLAY is not set); scripts/test-windows.sh runs these on a private Xvfb")
        sys.exit(SKIP_STATUS)
    unittest.main()
