// The grid as a picture, on the clipboard or in a file.
#include "result/ResultSharing.h"

#include <QBuffer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Messages.h"
#include "data/FileWriter.h"
#include "platform/Clipboard.h"
#include "platform/Modal.h"
#include "text/MessageFormat.h"

namespace tarvo {

QImage ImageOfSurface(const gfx::Surface& surface) {
  QImage image(surface.Width(), surface.Height(), QImage::Format_ARGB32);
  const std::size_t rowBytes = static_cast<std::size_t>(surface.Width()) * sizeof(std::uint32_t);
  for (int y = 0; y < surface.Height(); ++y) std::memcpy(image.scanLine(y), surface.Row32(y), rowBytes);
  return image;
}

void CopyGridPicture(QWidget* owner, ResultScene& scene) {
  std::unique_ptr<gfx::Surface> picture = scene.RenderWholeGrid();
  if (!picture) return;
  if (!platform::SetClipboardImage(ImageOfSurface(*picture))) {
    platform::ShowMessage(owner, MessageKind::kWarning, msg::kClipboardWriteFailed);
  }
}

void SaveGridPicture(QWidget* owner, ResultScene& scene, const State& state) {
  std::unique_ptr<gfx::Surface> picture = scene.RenderWholeGrid();
  if (!picture) return;
  std::optional<std::filesystem::path> path = platform::ChooseSaveFile(
      owner, kSavePictureTitle, state.dataDirectory, "groups.png", "PNG images(*.png)", "png");
  if (!path) return;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  bool encoded = ImageOfSurface(*picture).save(&buffer, "PNG");
  if (!encoded || !WriteFileAtomically(*path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
    platform::ShowMessage(owner, MessageKind::kWarning, FormatMessage(msg::kPictureSaveFailed, {path->string()}));
  }
}

}  // namespace tarvo
