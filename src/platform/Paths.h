// File paths between Qt and the layers below: UTF-8 on both sides, so a folder named in Japanese
// (a Windows user name, say) reaches the file system whole on every system.
#pragma once

#include <QString>
#include <filesystem>

namespace tarvo::platform {

std::filesystem::path ToPath(const QString& text);
QString ToQString(const std::filesystem::path& path);

}  // namespace tarvo::platform
