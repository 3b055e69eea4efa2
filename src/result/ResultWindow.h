// The result window: the grid of parties and the Solo area, drawn by the drawing framework into a
// widget, edited by dragging members with the mouse, regrouped, and copied out as text.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

#include "data/DataModel.h"
#include "gfx/Font.h"
#include "gfx/Surface.h"
#include "grouping/FatalStop.h"
#include "grouping/Random.h"
#include "result/ResultLayout.h"

class QPushButton;
class QScreen;
class QScrollBar;

namespace tarvo {
namespace gfx {
class CursorImageNode;
class DisplayWindow;
class ImageNode;
}  // namespace gfx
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
  // Shows the window in front, maximised when it was closed maximised.
  void Open();
  // Raises and activates the window, restoring it from the task bar but never un-maximising it.
  void BringForward();

  // Called once when the window closes, after resultWindowOpen is cleared.
  std::function<void()> onClosed;

  const ResultLayout& Layout() const { return layout_; }
  ScrollPositions Scroll() const { return scroll_; }
  platform::QtWindowPort& GridArea() const { return *port_; }
  QScrollBar* MainBar() const { return mainBar_; }
  QScrollBar* SoloBar() const { return soloBar_; }
  bool Dragging() const { return dragSource_.has_value(); }

 protected:
  // Every way of closing (閉じる, the title bar, Alt+F4, Escape, a failed regroup) ends here.
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void PlaceWindow(QScreen* screen);
  void KeepNormalSize();
  void BuildResultView();
  void DestroyResultView();
  void Relayout();
  void DrawGridBackground();
  void DrawAllCells();
  void Present();
  void PlaceButtons();
  void SetUpScrollBar(QScrollBar* bar, int range, int x, int y, int height);
  void OnScroll(bool mainBar, int position);
  void ShowMainRows();
  void ShowSoloRows();

  void OnMouseMove(int x, int y);
  void ShowCutLabel(std::optional<Cell> hit);
  void OnLeftButtonDown(int x, int y);
  void OnLeftButtonUp(int x, int y);

  std::unique_ptr<gfx::Surface> MakeSurface(int width, int height);
  void DrawEmptyCell(gfx::Surface& cell);
  void DrawMemberCell(gfx::Surface& cell, const ResultSlot& slot);
  // The cell's place in its grid surface and that surface.
  gfx::Surface& GridOf(Cell cell) const;
  Point CellOrigin(Cell cell) const;

  State& state_;
  SeedSource& seeds_;
  FatalStop& fatal_;
  std::function<void()> fatalMemory_;
  platform::QtWindowPort* port_;
  QPushButton* regroupButton_;
  QPushButton* allSoloButton_;
  QPushButton* copyButton_;
  QPushButton* closeButton_;
  QScrollBar* mainBar_;
  QScrollBar* soloBar_;

  std::unique_ptr<gfx::DisplayWindow> display_;
  gfx::Font gridFont_;
  std::unique_ptr<gfx::Surface> frame_, mainGrid_, soloGrid_, drag_, highlight_;
  gfx::ImageNode* frameNode_ = nullptr;
  gfx::ImageNode* mainNode_ = nullptr;
  gfx::ImageNode* soloNode_ = nullptr;
  gfx::CursorImageNode* dragNode_ = nullptr;
  gfx::ImageNode* highlightNode_ = nullptr;

  ResultLayout layout_;
  ScrollPositions scroll_;
  std::optional<Cell> dragSource_;
  bool opening_ = true;
  bool closed_ = false;
};

}  // namespace tarvo
