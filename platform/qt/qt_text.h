#pragma once
// The one crossing between the core's UTF-8 text and Qt's QString.
#include <QString>
#include <string>
#include <string_view>

namespace platform {

inline QString ToQString(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string ToUtf8(const QString& text) { return text.toStdString(); }

}  // namespace platform
