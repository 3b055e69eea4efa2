// The result window's commands beyond its four buttons: the menu with undo and redo, the picture and
// the saved layouts; everyone to Solo as a step; and the keys that edit the grid without a mouse.
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>

#include "Messages.h"
#include "grouping/GroupingEngine.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/QtWindowPort.h"
#include "platform/ShownText.h"
#include "result/ResultSharing.h"
#include "result/ResultWindow.h"
#include "text/MessageFormat.h"

namespace tarvo {
using platform::Shown;

// The commands beyond the four buttons sit in a menu at the left of the top row, and in the grid's
// context menu; the menu button takes no focus, so Tab goes round the four buttons as before.
void ResultWindow::BuildMenu() {
  menu_ = new QMenu(this);
  QAction* undo = menu_->addAction(Shown(msg::kUndoAction), this, &ResultWindow::Undo);
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  QAction* redo = menu_->addAction(Shown(msg::kRedoAction), this, &ResultWindow::Redo);
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  menu_->addSeparator();
  menu_->addAction(Shown(msg::kCopyPictureAction), this, [this] {
    if (CopyGridPicture(this, *scene_)) ShowStatus(Shown(msg::kPictureCopied));
  });
  menu_->addAction(Shown(msg::kSavePictureAction), this, [this] {
    std::optional<std::filesystem::path> saved = SaveGridPicture(this, *scene_, state_);
    if (!saved) return;
    const std::string name = platform::ToQString(saved->filename()).toStdString();
    ShowStatus(Shown(FormatMessage(msg::kPictureSaved, {name})));
  });
  menu_->addSeparator();
  menu_->addAction(Shown(msg::kSaveLayoutAction), this, [this] { SaveLayout(this, state_); });
  menu_->addAction(Shown(msg::kLoadLayoutAction), this, [this] {
    if (LoadLayout(this, state_, *scene_)) RefreshResultView();
  });
  addActions(menu_->actions());
  menuButton_ = new QToolButton(port_);
  menuButton_->setText(Shown(msg::kMenuButton));
  menuButton_->setMenu(menu_);
  menuButton_->setPopupMode(QToolButton::InstantPopup);
  menuButton_->setFocusPolicy(Qt::NoFocus);
  menuButton_->adjustSize();
  port_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(port_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { menu_->popup(port_->mapToGlobal(at)); });
}

void ResultWindow::PlaceAllInSolo() {
  platform::QtReporter reporter(this);
  bool placed = false;
  scene_->Edit([&] { return placed = tarvo::PlaceAllInSolo(state_, reporter); });
  if (placed) RefreshResultView();
}

void ResultWindow::ForgetHistory() {
  scene_->ForgetHistory();
}

void ResultWindow::ApplyEdit(const std::function<bool()>& edit) {
  if (!closed_ && scene_->Edit(edit)) RefreshResultView();
}

void ResultWindow::Undo() {
  if (!closed_ && scene_->Undo()) RefreshResultView();
}

void ResultWindow::Redo() {
  if (!closed_ && scene_->Redo()) RefreshResultView();
}

bool ResultWindow::eventFilter(QObject* watched, QEvent* event) {
  // The mouse went from the grid onto a button or a scroll bar: it left the grid.
  if (event->type() == QEvent::Enter && watched != port_) OnMouseLeave();
  if (event->type() == QEvent::KeyPress && !closed_ && qobject_cast<QScrollBar*>(watched) == nullptr) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && GridKey(key->key())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Enter belongs to the grid only once the grid has the focus (an arrow key gives it): on a button it
// still presses that button.
bool ResultWindow::GridKey(int key) {
  using Step = ResultScene::Step;
  static const std::pair<int, Step> kSteps[] = {{Qt::Key_Left, Step::kLeft},
                                                {Qt::Key_Right, Step::kRight},
                                                {Qt::Key_Up, Step::kUp},
                                                {Qt::Key_Down, Step::kDown}};
  for (auto [arrow, step] : kSteps) {
    if (key != arrow) continue;
    scene_->MoveCursor(step);
    port_->setFocus(Qt::OtherFocusReason);
    FollowSceneScroll();
    return true;
  }
  if (key == Qt::Key_Delete) {
    if (scene_->SendCursorMemberToSolo()) RefreshResultView();
    return true;
  }
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && port_->hasFocus()) {
    if (scene_->PickUpOrDropAtCursor()) RefreshResultView();
    return true;
  }
  return false;
}

void ResultWindow::FollowSceneScroll() {
  for (auto [bar, top] : {std::pair{mainBar_, Scroll().mainTop}, {soloBar_, Scroll().soloTop}}) {
    QSignalBlocker quiet(bar);
    bar->setValue(top);
  }
}

}  // namespace tarvo
