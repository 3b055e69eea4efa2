// Progress of a log import for the person waiting on it: a byte source that counts how much of the log
// the import has looked at, and a progress dialog that appears only when an import takes longer than
// a moment.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "logimport/ByteSource.h"

class QProgressDialog;
class QWidget;

namespace tarvo {

inline constexpr int kProgressScale = 1000;

// Passes every read on and reports the share of the log read so far, in thousandths, whenever it
// grows. The search may look at some bytes twice, so the share stops just short of the whole until
// the import says it is done.
class CountingByteSource final : public ByteSource {
 public:
  CountingByteSource(ByteSource& inner, std::function<void(int thousandths)> onProgress)
      : inner_(inner), onProgress_(std::move(onProgress)) {}

  std::uint64_t Size() const override { return inner_.Size(); }
  std::size_t ReadAt(std::uint64_t offset, std::span<char> into) override;
  std::optional<std::string_view> MapWindow(std::uint64_t offset, std::size_t length) override;

 private:
  void Count(std::uint64_t bytes);

  ByteSource& inner_;
  std::function<void(int)> onProgress_;
  std::uint64_t seen_ = 0;
  int reported_ = 0;
};

// A progress dialog without a cancel button: an import stopped half-way would act on part of the log.
// It blocks every window of the program while it shows, so nothing else changes the roster meanwhile.
class ImportProgressDialog {
 public:
  explicit ImportProgressDialog(QWidget* owner);
  ~ImportProgressDialog();
  ImportProgressDialog(const ImportProgressDialog&) = delete;
  ImportProgressDialog& operator=(const ImportProgressDialog&) = delete;

  void Show(int thousandths);
  // Takes the dialog away, before the import's messages appear.
  void Finish();
  bool Shown() const;

 private:
  QWidget* owner_;
  std::unique_ptr<QProgressDialog> dialog_;
  bool finished_ = false;
};

}  // namespace tarvo
