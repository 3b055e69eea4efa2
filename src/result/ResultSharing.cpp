// The grid as a picture, on the clipboard or in a file.
#include "result/ResultSharing.h"

#include <QBuffer>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Messages.h"
#include "data/ChooserFolders.h"
#include "data/FileWriter.h"
#include "platform/Clipboard.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"
#include "result/SavedLayout.h"
#include "text/Cp932.h"
#include "text/MessageFormat.h"

namespace tarvo {

// Copies each row on its own, from Row32 into the image's scan line, so neither side's row layout
// beyond one row matters. Each row is Width × 4 bytes; a 300-pixel-wide surface moves 1200 bytes
// per row, with the 32-bit pixel words unchanged.
QImage ImageOfSurface(const gfx::Surface& surface) {
  QImage image(surface.Width(), surface.Height(), QImage::Format_ARGB32);
  const std::size_t rowBytes = static_cast<std::size_t>(surface.Width()) * sizeof(std::uint32_t);
  for (int y = 0; y < surface.Height(); ++y) std::memcpy(image.scanLine(y), surface.Row32(y), rowBytes);
  return image;
}

bool CopyGridPicture(QWidget* owner, ResultScene& scene) {
  std::unique_ptr<gfx::Surface> picture = scene.RenderWholeGrid();
  // If nothing is rendered, this returns false without any message; only a failed clipboard write
  // warns the user.
  if (!picture) return false;
  if (!platform::SetClipboardImage(ImageOfSurface(*picture))) {
    platform::ShowMessage(owner, MessageKind::kWarning, msg::kClipboardWriteFailed);
    return false;
  }
  return true;
}

std::optional<std::filesystem::path> SaveGridPicture(QWidget* owner, ResultScene& scene, State& state) {
  // The picture is rendered before the chooser opens, so a failed render never asks for a file
  // name.
  std::unique_ptr<gfx::Surface> picture = scene.RenderWholeGrid();
  if (!picture) return std::nullopt;
  std::optional<std::filesystem::path> path =
      platform::ChooseSaveFile(owner, platform::Shown(msg::kSavePictureAction),
                               ChooserFolder(state, ChooserKind::kPictures, state.dataDirectory),
                               "groups.png", "PNG images(*.png)", "png");
  if (!path) return std::nullopt;
  // The folder is remembered once a file is chosen, even if encoding or writing fails afterwards.
  RememberChooserFolder(state, ChooserKind::kPictures, *path);
  // The whole PNG is encoded into memory first, so a failed encode leaves the chosen file
  // untouched and the write gets the complete bytes in one call.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  bool encoded = ImageOfSurface(*picture).save(&buffer, "PNG");
  // An encode failure and a write failure give the same warning, naming the path, and both return
  // no path.
  if (!encoded ||
      !WriteFileAtomically(*path, std::string_view(png.constData(), static_cast<std::size_t>(png.size())))) {
    platform::ShowMessage(owner, MessageKind::kWarning,
                          FormatMessage(msg::kPictureSaveFailed, {path->string()}));
    return std::nullopt;
  }
  return path;
}

namespace {

// The layout save and load choosers share this filter.
constexpr const char* kLayoutFilter = "Layout files(*.txt)";

std::filesystem::path LayoutsFolder(const State& state) {
  return state.dataDirectory / kLayoutsFolderName;
}

// Each name is converted from CP932 to UTF-8 with a separator between names but not before the
// first. For example, {"A","B"} becomes "A", separator, "B". An empty list gives an empty string.
std::string JoinedNames(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) {
    if (!joined.empty()) joined.append(msg::kLayoutNameSeparator);
    joined.append(Cp932ToUtf8Lossy(name));
  }
  return joined;
}

}  // namespace

void SaveLayout(QWidget* owner, State& state) {
  std::error_code ignored;
  // A failure to create the folder is ignored, and the chooser still opens in the remembered
  // folder or this path.
  std::filesystem::create_directories(LayoutsFolder(state), ignored);
  std::optional<std::filesystem::path> path = platform::ChooseSaveFile(
      owner, platform::Shown(msg::kSaveLayoutAction),
      ChooserFolder(state, ChooserKind::kLayouts, LayoutsFolder(state)), "layout.txt", kLayoutFilter, "txt");
  if (!path) return;
  RememberChooserFolder(state, ChooserKind::kLayouts, *path);
  // The text comes from FormatSavedLayout. A failed write only warns, because the caller gets no
  // result.
  if (!WriteFileAtomically(*path, FormatSavedLayout(state))) {
    platform::ShowMessage(owner, MessageKind::kWarning,
                          FormatMessage(msg::kLayoutWriteFailed, {path->string()}));
  }
}

bool LoadLayout(QWidget* owner, State& state, ResultScene& scene) {
  std::optional<std::filesystem::path> path = platform::ChooseExistingFile(
      owner, platform::Shown(msg::kLoadLayoutAction),
      ChooserFolder(state, ChooserKind::kLayouts, LayoutsFolder(state)), kLayoutFilter);
  if (!path) return false;
  RememberChooserFolder(state, ChooserKind::kLayouts, *path);
  SavedLayout layout;
  int badLine = 0;
  // ReadSavedLayout fills badLine, which is shown only in the malformed message. An unreadable or
  // malformed file returns before any edit, so the grid stays as it was.
  switch (ReadSavedLayout(*path, layout, badLine)) {
    case LayoutRead::kUnreadable:
      platform::ShowMessage(owner, MessageKind::kWarning,
                            FormatMessage(msg::kLayoutUnreadable, {path->string()}));
      return false;
    case LayoutRead::kMalformed:
      platform::ShowMessage(
          owner, MessageKind::kWarning,
          FormatMessage(msg::kLayoutMalformed, {path->string(), static_cast<long long>(badLine)}));
      return false;
    case LayoutRead::kRead:
      break;
  }
  std::vector<std::string> leftOut;
  // Applying the layout inside scene.Edit makes it one step that can be undone. The lambda always
  // returns true, so it reports a change whatever ApplySavedLayout did, and `changed` is whatever
  // Edit returns.
  bool changed = scene.Edit([&] {
    leftOut = ApplySavedLayout(state, layout);
    return true;
  });
  // Members the layout could not place are named together in one notice after the edit. The
  // function still returns the edit's result.
  if (!leftOut.empty()) {
    platform::ShowMessage(owner, MessageKind::kNotice,
                          FormatMessage(msg::kLayoutMembersLeftOut, {JoinedNames(leftOut)}));
  }
  return changed;
}

}  // namespace tarvo
