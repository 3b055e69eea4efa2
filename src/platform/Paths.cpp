// File paths between Qt and the layers below.
#include "platform/Paths.h"

#include <string>

namespace tarvo::platform {

// Both directions pass UTF-8 bytes through char8_t, so the path is built from UTF-8 rather than
// from the system's narrow encoding.
std::filesystem::path ToPath(const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

QString ToQString(const std::filesystem::path& path) {
  const std::u8string utf8 = path.u8string();
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

}  // namespace tarvo::platform
