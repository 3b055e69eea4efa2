// The import options dialog and the log import started from the member page.
#include "MemberFixture.h"
#include "data/DataStore.h"
#include "data/OptionsFile.h"
#include "pages/ImportOptionsDialog.h"
#include "support/FakeGameInstall.h"
#include "support/Screenshots.h"
#include "support/WindowInput.h"
#include "text/Cp932.h"

namespace tarvo {
namespace {

using test::MemberTest;

const std::string kStamp = "[Sat Dec 12 20:00:07 2026] ";  // 27 bytes, as the game writes them

// Puts the game's stamp before each text and ends each with CRLF, as the game's log lines are
// written.
std::string Log(const std::vector<std::string>& texts) {
  std::string log;
  for (const std::string& text : texts) log += kStamp + text + "\r\n";
  return log;
}

// A chat line comes before the list header, so the import must find the list among other lines;
// the closing line's count is taken from the number of players given.
std::string WhoLog(const std::vector<std::string>& players) {
  std::vector<std::string> texts = {"You say, 'hail'", "Players on EverQuest:", std::string(27, '-')};
  texts.insert(texts.end(), players.begin(), players.end());
  texts.push_back("There are " + std::to_string(players.size()) + " players in EverQuest.");
  return Log(texts);
}

// A snapshot of the options dialog taken while it is open, compared field by field with each
// case's expectation.
struct OptionsView {
  bool unlistedNg, addPlayers, guildOnly, channels;
  bool guildOnlyEnabled, guildEnabled, guildLabelEnabled;
  QString guild;
};

// Reads the dialog's controls by id: 1030 gives both the guild-only check and whether it is
// enabled, and 1016 gives both the guild edit's enabled state and its text.
OptionsView Inspect(QDialog& dialog) {
  auto box = [&dialog](int id) { return platform::FindControl<QCheckBox>(&dialog, id); };
  return {box(1026)->isChecked(),
          box(1027)->isChecked(),
          box(1030)->isChecked(),
          box(1028)->isChecked(),
          box(1030)->isEnabled(),
          platform::FindControl<QLineEdit>(&dialog, 1016)->isEnabled(),
          platform::FindControl<QLabel>(&dialog, 1031)->isEnabled(),
          platform::FindControl<QLineEdit>(&dialog, 1016)->text()};
}

class LogImportPageTest : public MemberTest {
 protected:
  // Opens the options dialog with "ログ入力" and runs `action` in it.
  void WithOptions(std::function<void(QDialog&)> action) {
    // The action is queued before the click because the script runs it when the dialog opens
    // during that click.
    script.dialogActions.push_back(std::move(action));
    Click(1026);
  }

  // Imports the log through the whole command: options OK, then the file chosen.
  void Import(const std::string& log) {
    // The file is written and queued for the chooser before the dialog opens, since the chooser
    // follows OK within the same click.
    dir.Write("eqlog.txt", log);
    script.files.push_back(dir / "eqlog.txt");
    WithOptions([](QDialog& dialog) { test::PressOk(dialog); });
  }

  // Closes the page and clears the state and the recorded messages and chooser titles, so each
  // case starts over from the given roster and options.
  void Reload(const std::string& roster, const std::string& options) {
    panel.reset();
    state = State();
    script.messages.clear();
    script.fileChooserTitles.clear();
    Load(roster, options);
  }
};

// Across the cases, lop1, lop2, lop2c and lop3 set the unlisted-NG, add-players, guild-only and
// channels checks. Guild-only is enabled only with lop2 = 1, the guild edit and its label only
// with lop2 and lop2c both 1, and the name falls back to "Guild Name" without lop2g.
TEST_F(LogImportPageTest, TheDialogShowsTheSettingsAndEnablesTheGuildAsTheyAllow) {
  struct Case {
    const char* options;
    OptionsView view;
  } cases[] = {
      {"lop2 = 0\r\nlop2c = 0\r\n", {false, false, false, false, false, false, false, "Guild Name"}},
      {"lop2 = 0\r\nlop2c = 1\r\n", {false, false, true, false, false, false, false, "Guild Name"}},
      {"lop2 = 1\r\nlop2c = 0\r\nlop1 = 1\r\n", {true, true, false, false, true, false, false, "Guild Name"}},
      {"lop2 = 1\r\nlop2c = 1\r\nlop3 = 1\r\nlop2g = Dawn\r\n",
       {false, true, true, true, true, true, true, "Dawn"}},
  };
  for (const Case& c : cases) {
    Reload(test::Warriors(2), c.options);
    // Stays empty if the dialog never opened, which the ASSERT below catches.
    std::optional<OptionsView> seen;
    WithOptions([&seen](QDialog& dialog) {
      EXPECT_EQ(dialog.windowTitle(), "TARVO - Import Log");
      seen = Inspect(dialog);
    });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->unlistedNg, c.view.unlistedNg) << c.options;
    EXPECT_EQ(seen->addPlayers, c.view.addPlayers) << c.options;
    EXPECT_EQ(seen->guildOnly, c.view.guildOnly) << c.options;
    EXPECT_EQ(seen->channels, c.view.channels) << c.options;
    EXPECT_EQ(seen->guildOnlyEnabled, c.view.guildOnlyEnabled) << c.options;
    EXPECT_EQ(seen->guildEnabled, c.view.guildEnabled) << c.options;
    EXPECT_EQ(seen->guildLabelEnabled, c.view.guildLabelEnabled) << c.options;
    EXPECT_EQ(seen->guild, c.view.guild) << c.options;
    // The dialog is left without OK, so no chooser follows.
    EXPECT_TRUE(script.fileChooserTitles.empty());
  }
}

// Starting from lop2 = 0 and lop2c = 1, checking add-players enables guild-only, and guild-only
// being checked enables the edit and label as well (first view). Unchecking guild-only disables
// them again (second view). The dialog is then cancelled with button 2.
TEST_F(LogImportPageTest, CheckBoxesStoreAtTheClickAndStayAfterCancelUntilWrittenAtExit) {
  Load(test::Warriors(2), "lop2 = 0\r\nlop2c = 1\r\n");
  std::vector<OptionsView> views;
  WithOptions([&views](QDialog& dialog) {
    platform::FindControl<QCheckBox>(&dialog, 1027)->click();
    views.push_back(Inspect(dialog));
    platform::FindControl<QCheckBox>(&dialog, 1030)->click();
    views.push_back(Inspect(dialog));
    platform::FindControl<QCheckBox>(&dialog, 1026)->click();
    platform::FindControl<QCheckBox>(&dialog, 1028)->click();
    test::SaveScreenshot(dialog, "import-options-dialog");
    platform::FindControl<QPushButton>(&dialog, 2)->click();
  });
  ASSERT_EQ(views.size(), 2u);
  EXPECT_TRUE(views[0].guildOnlyEnabled && views[0].guildEnabled && views[0].guildLabelEnabled);
  EXPECT_TRUE(views[1].guildOnlyEnabled);
  EXPECT_FALSE(views[1].guildEnabled || views[1].guildLabelEnabled);
  EXPECT_TRUE(script.fileChooserTitles.empty());  // cancelled: no import
  // Each click was stored in the settings as it happened, and cancelling does not undo it.
  EXPECT_EQ(state.settings.lop1, 1);
  EXPECT_EQ(state.settings.lop2, 1);
  EXPECT_EQ(state.settings.lop2c, 0);
  EXPECT_EQ(state.settings.lop3, 1);
  EXPECT_TRUE(state.settingsChanged);

  // Closing the page writes eqdef.txt, which must now hold all four changed options.
  panel->reject();
  std::string written = dir.Read("eqdef.txt");
  for (const char* line : {"lop1 = 1\r\n", "lop2 = 1\r\n", "lop2c = 0\r\n", "lop3 = 1\r\n"}) {
    EXPECT_NE(written.find(line), std::string::npos) << line;
  }
}

// Names are measured in CP932 bytes, at most 16: seventeen ASCII bytes fail, and so do nine kana
// at two bytes each. Text that does not convert, such as an emoji, is unusable, as is a tab.
// Sixteen bytes, or four kana (eight bytes), pass.
TEST_F(LogImportPageTest, GuildNameIsCheckedOnOkAndKeptToWhatTheOptionsFileReadsBack) {
  struct Case {
    QString typed;
    std::string_view refusal;  // empty: accepted
  } cases[] = {
      {"", msg::kGuildNameMissing},
      {"Seventeen Bytes G", msg::kGuildNameTooLong},
      {"ギルドギルドギルド", msg::kGuildNameTooLong},  // nine characters, eighteen bytes
      {"Guild 😀", msg::kGuildNameUnusable},
      {"Tab\tGuild", msg::kGuildNameUnusable},
      {"Sixteen Bytes Gd", {}},
      {"ギルド名", {}},
  };
  for (const Case& c : cases) {
    Reload(test::Warriors(2), "lop2 = 1\r\nlop2c = 1\r\n");
    bool closed = false;
    WithOptions([&](QDialog& dialog) {
      platform::FindControl<QLineEdit>(&dialog, 1016)->setText(c.typed);
      test::PressOk(dialog);
      // A refused name leaves the dialog open after OK, so visibility tells refusal from
      // acceptance.
      closed = !dialog.isVisible();
    });
    EXPECT_EQ(closed, c.refusal.empty()) << c.typed.toStdString();
    if (!c.refusal.empty()) {
      EXPECT_EQ(script.MessageTexts(), std::vector<std::string>{std::string(c.refusal)});
      // A refused name leaves the stored name at its default.
      EXPECT_EQ(state.settings.lop2g.View(), "Guild Name");
      EXPECT_TRUE(script.fileChooserTitles.empty());
      continue;
    }
    // Accepted: the file chooser follows (and is cancelled here).
    EXPECT_TRUE(script.messages.empty());
    // No file was queued, so the chooser opens and is cancelled.
    EXPECT_EQ(script.fileChooserTitles, std::vector<QString>{"TARVO - Log Import"});
    // The name is stored as CP932 bytes, not as the UTF-8 that was typed.
    EXPECT_EQ(state.settings.lop2g.View(), Utf8ToCp932(c.typed.toStdString()).value());
    EXPECT_TRUE(state.settingsChanged);
    // Written at exit, the name loads again at the next start.
    panel->reject();
    // A fresh State loaded from the same directory shows that the written name reads back
    // unchanged.
    State next;
    test::RecordingReporter reporter;
    ASSERT_TRUE(LoadAll(next, dir.Path(), reporter)) << c.typed.toStdString();
    EXPECT_EQ(next.settings.lop2g.View(), state.settings.lop2g.View());
  }
}

// With lop2c = 0 the guild edit is disabled, so emptying it is neither refused nor stored. With
// lop2c = 1, OK on the unchanged default name leaves settingsChanged false.
TEST_F(LogImportPageTest, TheGuildEditIsReadOnlyWhenItCounts) {
  Load(test::Warriors(2), "lop2 = 1\r\nlop2c = 0\r\n");
  WithOptions([](QDialog& dialog) {
    platform::FindControl<QLineEdit>(&dialog, 1016)->setText("");
    test::PressOk(dialog);
  });
  EXPECT_TRUE(script.messages.empty());
  EXPECT_EQ(script.fileChooserTitles.size(), 1u);
  EXPECT_EQ(state.settings.lop2g.View(), "Guild Name");
  // The same name again is no change.
  Reload(test::Warriors(2), "lop2 = 1\r\nlop2c = 1\r\n");
  WithOptions([](QDialog& dialog) { test::PressOk(dialog); });
  EXPECT_FALSE(state.settingsChanged);
}

TEST_F(LogImportPageTest, ImportMarksAddsAndShowsTheSummaryFromThePage) {
  // Aa and Ca start NG and Ab starts OK. The log lists Aa, Ca and the unknown Newbie.
  Load("WAR\tAa:60,0\tAb:60,1\r\nCLR\tCa:60,0\r\n", "lop2 = 1\r\nlop2c = 0\r\n");
  Import(WhoLog({"[60 Warlord] Aa (Human) <Dawn>", "[60 Templar] Ca (Human) <Dawn>",
                 "[50 Warlord] Newbie (Human) <Dawn>"}));
  EXPECT_EQ(script.fileChooserTitles, std::vector<QString>{"TARVO - Log Import"});
  std::string summary = std::string(msg::kImportMarkedOkHeading) + "Aa, Ca" + "\n\n" +
                        std::string(msg::kImportAddedHeading) + "Newbie";
  ASSERT_EQ(script.MessageTexts(), std::vector<std::string>{summary});
  EXPECT_EQ(script.messages[0].kind, MessageKind::kNotice);
  EXPECT_EQ(script.messages[0].owner, platform::FindControl(panel.get(), test::kMemberPage));
  // Newbie joins among the warriors, after Ab and before the cleric Ca, with the level 50 taken
  // from the list. Ab, not listed, stays OK because lop1 is not set.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Aa", "Ab", "Newbie", "Ca"}));
  EXPECT_EQ(Column(0), (std::vector<std::string>{"●OK", "●OK", "●OK", "●OK"}));
  EXPECT_EQ(Column(3)[2], "50");
  EXPECT_EQ(CountText(), "4 / 4");
  EXPECT_TRUE(state.membersChanged);
}

TEST_F(LogImportPageTest, AnOpenResultFollowsTheImport) {
  // lop1 = 1, so a member missing from the list is turned NG.
  Load("CLR\tCa:60,1\tCb:60,0\tCc:60,1\r\n", "lop1 = 1\r\nlop2 = 1\r\nlop2c = 0\r\n");
  OpenResult(1);
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"Ca", "Cc", "", "", "", ""}));
  // Cb turns OK, Ca is not listed and turns NG, and a warrior joins who sorts before everybody.
  Import(WhoLog({"[60 Templar] Cb (Human) <Dawn>", "[60 Templar] Cc (Human) <Dawn>",
                 "[50 Warlord] Wnew (Human) <Dawn>"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Wnew", "Ca", "Cb", "Cc"}));
  // Cc keeps its slot, Ca's slot is emptied, and the newly participating Cb and Wnew fill the next
  // free slots.
  EXPECT_EQ(GroupMembers(Solo()), (std::vector<std::string>{"", "Cc", "Cb", "Wnew", "", ""}));
  ExpectCellsFollowTheirMembers();
  EXPECT_TRUE(state.resultWindowOpen);
}

// Both log choosers open in the game's own Logs folder when the game is installed in its usual place;
// following opens where the followed log was once there is one.
TEST_F(LogImportPageTest, TheLogChoosersOpenInTheGamesLogsFolder) {
  Load("WAR\tAa:60,0\r\n");
  panel->Start();
  std::filesystem::path logs;
  {
    // The braces end this fake install before the second one is made, so the two never exist
    // together.
    test::FakeGameInstall game(true);
    logs = game.LogsFolder();
    WithOptions([](QDialog& dialog) { test::PressOk(dialog); });
    test::ClickThroughWindow(Page<QPushButton>(1040));
    // One chooser for each button: the import's and then the follow's.
    ASSERT_EQ(script.fileChooserFolders.size(), 2u);
    EXPECT_EQ(script.fileChooserFolders[0], logs) << "ログ入力";
    EXPECT_EQ(script.fileChooserFolders[1], logs) << "ログ追従";
  }
  // With this install, the import chooser gets an empty folder and the follow chooser gets the
  // data directory.
  test::FakeGameInstall neverLogged(false);
  WithOptions([](QDialog& dialog) { test::PressOk(dialog); });
  test::ClickThroughWindow(Page<QPushButton>(1040));
  ASSERT_EQ(script.fileChooserFolders.size(), 4u);
  EXPECT_EQ(script.fileChooserFolders[2], std::filesystem::path()) << "ログ入力 opens where Qt chooses";
  EXPECT_EQ(script.fileChooserFolders[3], state.dataDirectory) << "ログ追従 opens in the data directory";
}

TEST_F(LogImportPageTest, FailuresChangeNothing) {
  struct Case {
    const char* what;
    // The missing-file case writes nothing, so the chooser returns a path that does not exist.
    std::optional<std::string> log;  // none: the chooser is cancelled
    std::string file;
    std::vector<std::string> messages;
  } cases[] = {
      {"cancelled", std::nullopt, "", {}},
      {"missing file", std::string(), "missing.txt", {std::string(msg::kLogOpenFailed)}},
      {"no list", Log({"You say, 'hail'"}), "eqlog.txt", {std::string(msg::kNoPlayerList)}},
      {"nobody known",
       WhoLog({"[60 Warlord] Stranger (Human) <Dawn>"}),
       "eqlog.txt",
       {std::string(msg::kNoMemberInPlayerList)}},
  };
  for (const Case& c : cases) {
    Reload("WAR\tAa:60,0\tAb:60,1\r\n", "");
    if (c.log) {
      if (!c.log->empty()) dir.Write(c.file, *c.log);
      script.files.push_back(dir / c.file);
    }
    // OK is pressed in every case, so exactly one chooser opens, even for the cancelled one.
    WithOptions([](QDialog& dialog) { test::PressOk(dialog); });
    EXPECT_EQ(script.fileChooserTitles.size(), 1u) << c.what;
    EXPECT_EQ(script.MessageTexts(), c.messages) << c.what;
    EXPECT_FALSE(state.membersChanged) << c.what;
    // Whatever the failure, the roster stays as loaded: Aa NG and Ab OK.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"×NG", "●OK"})) << c.what;
  }
}

}  // namespace
}  // namespace tarvo
