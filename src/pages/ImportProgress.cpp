// Progress of a log import.
#include "pages/ImportProgress.h"

#include <QProgressDialog>

#include <algorithm>

#include "Messages.h"
#include "platform/Modal.h"
#include "platform/ShownText.h"

namespace tarvo {
namespace {

// Imports that end sooner than this never show the dialog.
constexpr int kShowAfterMilliseconds = 400;

}  // namespace

// Counts the bytes actually returned, which may be fewer than asked for near the end of the log.
std::size_t CountingByteSource::ReadAt(std::uint64_t offset, std::span<char> into) {
  std::size_t read = inner_.ReadAt(offset, into);
  Count(read);
  return read;
}

std::optional<std::string_view> CountingByteSource::MapWindow(std::uint64_t offset, std::size_t length) {
  std::optional<std::string_view> window = inner_.MapWindow(offset, length);
  if (window) Count(window->size());
  return window;
}

void CountingByteSource::Count(std::uint64_t bytes) {
  std::uint64_t size = inner_.Size();
  // A source of size zero reports nothing, which also keeps the division below from dividing by
  // zero.
  if (size == 0) return;
  seen_ = std::min(seen_ + bytes, size);
  // For example, 1000 of 2000 bytes gives 500. A full read, or bytes counted twice, gives 1000 or
  // more, which is held at 999.
  int share = static_cast<int>(std::min<std::uint64_t>(seen_ * kProgressScale / size, kProgressScale - 1));
  // Only growth is reported. Because reported_ starts at 0, a share of 0 is never passed on.
  if (share <= reported_) return;
  reported_ = share;
  if (onProgress_) onProgress_(share);
}

ImportProgressDialog::ImportProgressDialog(QWidget* owner) : owner_(owner) {}

ImportProgressDialog::~ImportProgressDialog() = default;

void ImportProgressDialog::Show(int thousandths) {
  // After Finish, late progress never makes the dialog again.
  if (finished_) return;
  if (!dialog_) {
    // Made at the first progress, so that its clock starts with the import.
    dialog_ = std::make_unique<QProgressDialog>(owner_);
    dialog_->setWindowTitle(platform::kCaption);
    dialog_->setLabelText(platform::Shown(msg::kImportProgress));
    dialog_->setCancelButton(nullptr);
    dialog_->setWindowModality(Qt::ApplicationModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setRange(0, kProgressScale);
    dialog_->setMinimumDuration(kShowAfterMilliseconds);
    dialog_->setValue(0);
  }
  dialog_->setValue(thousandths);
}

void ImportProgressDialog::Finish() {
  finished_ = true;
  // Destroying the dialog closes it, so Shown returns false from here on.
  dialog_.reset();
}

bool ImportProgressDialog::Shown() const {
  return dialog_ && dialog_->isVisible();
}

}  // namespace tarvo
