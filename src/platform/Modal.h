// Every modal interaction of the program: message boxes, the file chooser and modal dialogs. Tests
// install a ModalScript that answers them instead of a person, so no test ever blocks on a window.
#pragma once

#include <QDialog>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/Reporter.h"

namespace tarvo::platform {

// Every message box has this caption.
inline constexpr const char* kCaption = "TARVO";

// Shows a message box (owner may be null). For kQuestion returns whether the answer was Yes.
bool ShowMessage(QWidget* owner, MessageKind kind, std::string_view text);

// The file-open dialog for an existing file: the two filters "Text files(*.txt)" and
// "All files(*.*)". Nothing when cancelled.
std::optional<std::filesystem::path> ChooseExistingFile(QWidget* owner, const QString& title);
// The same, opened in `directory` and showing only `filter` (such as "Text files(*.txt)").
std::optional<std::filesystem::path> ChooseExistingFile(QWidget* owner, const QString& title,
                                                        const std::filesystem::path& directory,
                                                        const QString& filter);

// The file-save dialog, opened in `directory` with `suggestedName`, showing only `filter` (such as
// "PNG images(*.png)"); a name typed without a suffix gets `suffix`, and an existing file is replaced
// only when the user agrees. Nothing when cancelled.
std::optional<std::filesystem::path> ChooseSaveFile(QWidget* owner, const QString& title,
                                                    const std::filesystem::path& directory,
                                                    const QString& suggestedName, const QString& filter,
                                                    const QString& suffix);

// Runs a dialog modally and returns its result (QDialog::Accepted or Rejected).
int RunModal(QDialog& dialog);

// While one exists, it answers the modal interactions in place of a person and records them.
class ModalScript {
 public:
  struct Message {
    QWidget* owner;
    MessageKind kind;
    std::string text;
  };

  ModalScript();
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  static ModalScript* Active();

  std::deque<bool> answers;  // questions; No when empty
  std::deque<std::optional<std::filesystem::path>>
      files;  // file choosers, open or save; cancelled when empty
  // Each modal dialog opened runs the next action, which fills in and presses what it likes; a dialog
  // still open after its action is cancelled. With no action left the dialog is cancelled at once.
  std::deque<std::function<void(QDialog&)>> dialogActions;

  std::vector<Message> messages;
  std::vector<QString> fileChooserTitles;
  std::vector<std::filesystem::path> fileChooserFolders;  // where each chooser opened (empty: Qt's choice)

  std::vector<std::string> MessageTexts() const;

 private:
  ModalScript* previous_;
};

// Shows the lower layers' messages as message boxes owned by one window.
class QtReporter : public Reporter {
 public:
  explicit QtReporter(QWidget* owner = nullptr) : owner_(owner) {}
  bool Show(MessageKind kind, std::string_view text) override { return ShowMessage(owner_, kind, text); }

 private:
  QWidget* owner_;
};

}  // namespace tarvo::platform
