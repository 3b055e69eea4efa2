// The result window: the Qt side of the result view. It holds the buttons and scroll bars, forwards
// the mouse, sizes and scroll positions to the scene that draws the grid, and regroups and copies.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

#include "data/DataModel.h"
#include "grouping/FatalStop.h"
#include "grouping/Random.h"
#include "result/ResultLayout.h"
#include "result/ResultScene.h"

class QAction;
class QGraphicsOpacityEffect;
class QLabel;
class QMenu;
class QPropertyAnimation;
class QTimer;
class QPushButton;
class QToolButton;
class QScreen;
class QScrollBar;

namespace tarvo {
namespace platform {
class QtWindowPort;
}

inline constexpr const char* kResultWindowCaption = "TARVO - Grouping Result";

class ResultWindow : public QDialog {
 public:
  // `fatalMemory` ends the program when a surface, node or the attachment cannot be made. The window
  // is centred on `screen` (the primary screen when none is given) and has no owner.
  ResultWindow(State& state, SeedSource& seeds, FatalStop& fatal, std::function<void()> fatalMemory,
               QScreen* screen = nullptr);
  ~ResultWindow() override;

  // Runs the engine again and shows the new result; closes the window when it fails or finds nobody.
  void Regroup();
  // Brings the view up to date after the result changed.
  void RefreshResultView();
  void CopyResultToClipboard();
  // The roster changed under the result (a member deleted, imported, its participation changed):
  // edits made so far can no longer be undone or redone.
  void ForgetHistory();
  // Runs an edit of the result from outside (it returns whether it changed anything) as one step that
  // can be undone, and shows the result.
  void ApplyEdit(const std::function<bool()>& edit);
  void Undo();
  void Redo();
  // Shows the window in front, maximised when it was closed maximised.
  void Open();
  // Raises and activates the window, restoring it from the task bar but never un-maximising it.
  void BringForward();

  // Called once when the window closes, after resultWindowOpen is cleared.
  std::function<void()> onClosed;

  const ResultLayout& Layout() const { return scene_->Layout(); }
  ScrollPositions Scroll() const { return scene_->Scroll(); }
  platform::QtWindowPort& GridArea() const { return *port_; }
  QScrollBar* MainBar() const { return mainBar_; }
  QScrollBar* SoloBar() const { return soloBar_; }
  bool Dragging() const { return scene_->Dragging(); }
  // The line that says briefly what a copy or a save did, then fades away; and the legend of colours.
  QLabel* StatusLine() const { return status_; }
  QWidget* Legend() const { return legend_; }

 protected:
  // Every way of closing (閉じる, the title bar, Alt+F4, Escape, a failed regroup) ends here.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The grid's keys, whichever button has the focus: arrows, Delete, and Enter once the grid has it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceWindow(QScreen* screen);
  void KeepNormalSize();
  void BuildView();
  void Relayout();
  void PlaceButtons();
  void PlaceNotes();
  bool SizeChosenByOfficer() const;
  int WidthHoldingLongestLabel();
  void ShowStatus(const QString& text);
  void OnMouseLeave();
  void OnWheel(int x, int y, int notches);
  // While a member is carried, a pointer resting near the top or bottom edge of a pane (or beyond
  // it) scrolls that pane a row at a time.
  struct EdgeScroll {
    QScrollBar* bar = nullptr;
    int step = 0;
  };
  EdgeScroll EdgeScrollAt(int y) const;
  void FollowEdge(int x, int y);
  void EdgeScrollTick();
  void PlaceScrollBars();
  void ShowMainReach();
  void OnMouseMove(int x, int y);
  void OnLeftButtonDown(int x, int y);
  void OnLeftButtonUp(int x, int y);
  void BuildMenu();
  bool GridKey(int key);
  void FollowSceneScroll();
  void PlaceAllInSolo();

  State& state_;
  SeedSource& seeds_;
  FatalStop& fatal_;
  platform::QtWindowPort* port_;
  QPushButton* regroupButton_;
  QPushButton* allSoloButton_;
  QPushButton* copyButton_;
  QPushButton* closeButton_;
  QToolButton* menuButton_;
  QMenu* menu_;
  QScrollBar* mainBar_;
  QScrollBar* soloBar_;
  QWidget* legend_;
  QLabel* status_;
  QString statusText_;
  QGraphicsOpacityEffect* statusOpacity_;
  QTimer* statusHold_;
  QPropertyAnimation* statusFade_;
  QTimer* edgeTimer_;
  EdgeScroll edge_;
  QPoint pointer_;
  std::unique_ptr<ResultScene> scene_;
  // The size the window opened at to hold the longest label, while the officer has chosen none.
  std::optional<QSize> fittedSize_;
  bool opening_ = true;
  bool closed_ = false;
};

}  // namespace tarvo
