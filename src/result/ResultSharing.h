// What the result window hands outside: the grid as a picture on the clipboard or in a PNG file, and
// saved layouts of the grid. The scene draws the picture and the result logic reads and applies
// layouts; this holds only the choosers, messages and the Qt image at the edge.
#pragma once

#include <QImage>

#include <filesystem>
#include <optional>

#include "data/DataModel.h"
#include "gfx/Surface.h"
#include "result/ResultScene.h"

class QWidget;

namespace tarvo {

// A 32-bit surface's pixels as an image of the same size, row for row.
QImage ImageOfSurface(const gfx::Surface& surface);

// The whole grid on the clipboard as a picture; a message when it cannot be put there. True when
// it is there.
bool CopyGridPicture(QWidget* owner, ResultScene& scene);
// The whole grid as a PNG file the user chooses (in the folder of the last picture, else the data
// directory); the file when it was written.
std::optional<std::filesystem::path> SaveGridPicture(QWidget* owner, ResultScene& scene, State& state);

// The grid's layout into a file the user chooses (in the folder of the last layout, else the data
// directory's layouts folder, where loading opens too).
void SaveLayout(QWidget* owner, State& state);
// A layout the user chooses put back as one step that can be undone; the members it leaves out are
// listed in one message. A damaged file changes nothing. Returns whether the result changed.
bool LoadLayout(QWidget* owner, State& state, ResultScene& scene);

}  // namespace tarvo
