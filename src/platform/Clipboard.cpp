// The system clipboard, as text or as a picture.
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace tarvo::platform {

// Success is judged by reading the text back, so this also returns false when the clipboard does
// not report exactly the text just set.
bool SetClipboardText(std::string_view utf8) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr) return false;
  QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
  clipboard->setText(text);
  return clipboard->text() == text;
}

// Gives an empty string both when there is no clipboard and when it holds no text.
std::string ClipboardText() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard == nullptr ? std::string() : clipboard->text().toStdString();
}

// A null image is refused without touching the clipboard; success means some non-null image reads
// back, not one equal to this.
bool SetClipboardImage(const QImage& image) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard == nullptr || image.isNull()) return false;
  clipboard->setImage(image);
  return !clipboard->image().isNull();
}

QImage ClipboardImage() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard == nullptr ? QImage() : clipboard->image();
}

}  // namespace tarvo::platform
