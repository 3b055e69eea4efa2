// Message boxes, the file chooser and modal dialogs, with the scripted answers tests give.
#include "platform/Modal.h"
#include "platform/Clipboard.h"
#include "platform/Paths.h"
#include "platform/ShownText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QShortcut>
#include <QTreeView>

#include <algorithm>
#include <cmath>

#include "Messages.h"

namespace tarvo::platform {
namespace {

ModalScript* activeScript = nullptr;

QMessageBox::Icon IconFor(MessageKind kind) {
  switch (kind) {
    case MessageKind::kError:
      return QMessageBox::Critical;
    case MessageKind::kWarning:
      return QMessageBox::Warning;
    case MessageKind::kNotice:
      return QMessageBox::Information;
    case MessageKind::kQuestion:
      return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// A window with an owner blocks only that owner: the result window stays usable beside a dialog of
// the main panel, and the panel beside a message of the result window. Without an owner nothing
// else can be meant, so the whole program waits.
void MakeModalToOwner(QWidget& window) {
  window.setWindowModality(window.parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
}

// In Japanese the buttons speak through Qt's own translations; these texts stand in only where a
// translation is missing, which shows as a button text without any Japanese character. In English they
// are Qt's own texts again.
struct StandardButtonText {
  QMessageBox::StandardButton button;
  const Text& text;
};
const StandardButtonText kStandardButtonTexts[] = {
    {QMessageBox::Yes, msg::kYesButton},
    {QMessageBox::No, msg::kNoButton},
    {QMessageBox::Cancel, msg::kMessageCancelButton},
};

bool IsAscii(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

void NameStandardButtons(QMessageBox& box) {
  for (const StandardButtonText& text : kStandardButtonTexts) {
    QAbstractButton* button = box.button(text.button);
    if (button && IsAscii(button->text())) button->setText(Shown(text.text));
  }
}

// The chooser opens large enough to show whole file names, and its detail columns fit what they hold.
void WidenFileColumns(QFileDialog& dialog) {
  constexpr QSize kChooserSize(820, 520);
  dialog.resize(kChooserSize);
  for (QTreeView* view : dialog.findChildren<QTreeView*>()) {
    QHeaderView* header = view->header();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setStretchLastSection(false);
  }
}

// Texts bring their own line breaks (the import summary lists ten names a line). The box is made wide
// enough for the longest line, as far as it can grow without breaking lines at any character, so that
// it adds no breaks of its own.
void KeepLinesWhole(QMessageBox& box) {
  auto* label = box.findChild<QLabel*>("qt_msgbox_label");
  QScreen* screen = box.screen();
  if (label == nullptr || screen == nullptr) return;
  // Measured in fractions of a pixel, as the label lays its text out: a line whose width in whole
  // pixels equals the label's can still be a fraction wider, and would break before its last word.
  const QFontMetricsF metrics(label->font());
  qreal widestLine = 0;
  for (const QString& line : box.text().split('\n'))
    widestLine = std::max(widestLine, metrics.horizontalAdvance(line));
  const int widest = static_cast<int>(std::ceil(widestLine));
  // The widest a box grows before it wraps anywhere, less the room of its icon and margins.
  constexpr int kIconAndMargins = 120;
  int screenWidth = screen->availableGeometry().width();
  int widestBox = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
  label->setMinimumWidth(std::min(widest, widestBox - kIconAndMargins));
}

// Ctrl+C copies the message's text, on every system alike (Qt's own copy, with caption and buttons,
// is Windows only), so that an officer can pass an import summary's names on.
void CopyTextOnCopyKey(QMessageBox& box, std::string_view text) {
  auto* copy = new QShortcut(QKeySequence::Copy, &box);
  QObject::connect(copy, &QShortcut::activated, &box,
                   [shown = std::string(text)] { SetClipboardText(shown); });
}

}  // namespace

ModalScript::ModalScript() : previous_(activeScript) {
  activeScript = this;
}
ModalScript::~ModalScript() {
  activeScript = previous_;
}
ModalScript* ModalScript::Active() {
  return activeScript;
}

std::vector<std::string> ModalScript::MessageTexts() const {
  std::vector<std::string> texts;
  for (const Message& message : messages) texts.push_back(message.text);
  return texts;
}

bool ShowMessage(QWidget* owner, MessageKind kind, std::string_view text) {
  if (ModalScript* script = ModalScript::Active()) {
    script->messages.push_back({owner, kind, std::string(text)});
    if (kind != MessageKind::kQuestion) return true;
    bool answer = !script->answers.empty() && script->answers.front();
    if (!script->answers.empty()) script->answers.pop_front();
    return answer;
  }
  QMessageBox box(IconFor(kind), kCaption, Shown(text),
                  kind == MessageKind::kQuestion ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
                  owner);
  MakeModalToOwner(box);
  NameStandardButtons(box);
  KeepLinesWhole(box);
  CopyTextOnCopyKey(box, text);
  int answer = box.exec();
  return kind != MessageKind::kQuestion || answer == QMessageBox::Yes;
}

namespace {

// A script answers a file chooser with its next file (cancelled when it has none left).
std::optional<std::filesystem::path> ScriptedFile(ModalScript& script, const QString& title,
                                                  const std::filesystem::path& directory = {}) {
  script.fileChooserTitles.push_back(title);
  script.fileChooserFolders.push_back(directory);
  if (script.files.empty()) return std::nullopt;
  std::optional<std::filesystem::path> file = script.files.front();
  script.files.pop_front();
  return file;
}

std::optional<std::filesystem::path> RunFileChooser(QFileDialog& dialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  MakeModalToOwner(dialog);
  WidenFileColumns(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return ToPath(dialog.selectedFiles().front());
}

}  // namespace

std::optional<std::filesystem::path> ChooseExistingFile(QWidget* owner, const QString& title) {
  if (ModalScript* script = ModalScript::Active()) return ScriptedFile(*script, title);
  QFileDialog dialog(owner, title);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({"Text files(*.txt)", "All files(*.*)"});
  dialog.setDefaultSuffix("txt");
  return RunFileChooser(dialog);
}

std::optional<std::filesystem::path> ChooseExistingFile(QWidget* owner, const QString& title,
                                                        const std::filesystem::path& directory,
                                                        const QString& filter) {
  if (ModalScript* script = ModalScript::Active()) return ScriptedFile(*script, title, directory);
  QFileDialog dialog(owner, title, ToQString(directory), filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return RunFileChooser(dialog);
}

std::optional<std::filesystem::path> ChooseSaveFile(QWidget* owner, const QString& title,
                                                    const std::filesystem::path& directory,
                                                    const QString& suggestedName, const QString& filter,
                                                    const QString& suffix) {
  if (ModalScript* script = ModalScript::Active()) return ScriptedFile(*script, title, directory);
  QFileDialog dialog(owner, title, ToQString(directory), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  dialog.selectFile(suggestedName);
  return RunFileChooser(dialog);
}

int RunModal(QDialog& dialog) {
  MakeModalToOwner(dialog);
  ModalScript* script = ModalScript::Active();
  if (script == nullptr) return dialog.exec();
  dialog.setResult(QDialog::Rejected);
  if (script->dialogActions.empty()) return QDialog::Rejected;
  std::function<void(QDialog&)> action = std::move(script->dialogActions.front());
  script->dialogActions.pop_front();
  dialog.show();
  QCoreApplication::processEvents();
  action(dialog);
  if (dialog.isVisible()) dialog.reject();
  return dialog.result();
}

}  // namespace tarvo::platform
