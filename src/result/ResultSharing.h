// What the result window hands outside: the grid as a picture on the clipboard or in a PNG file.
// The scene draws the picture; this turns it into a Qt image only at the edge.
#pragma once

#include <QImage>

#include "data/DataModel.h"
#include "gfx/Surface.h"
#include "result/ResultScene.h"

class QWidget;

namespace tarvo {

inline constexpr const char* kSavePictureTitle = "画像として保存";

// A 32-bit surface's pixels as an image of the same size, row for row.
QImage ImageOfSurface(const gfx::Surface& surface);

// The whole grid on the clipboard as a picture; a message when it cannot be put there.
void CopyGridPicture(QWidget* owner, ResultScene& scene);
// The whole grid as a PNG file the user chooses (in the data directory to begin with).
void SaveGridPicture(QWidget* owner, ResultScene& scene, const State& state);

}  // namespace tarvo
