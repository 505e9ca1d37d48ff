#pragma once
// Conversions between the system's UTF-16 text and Qt's, unit for unit.

#include "core/runtime/wstring.h"

#include <QString>

namespace zv {

inline QString ToQString(WStringView Text) {
  return QString::fromUtf16(Text.data(), static_cast<qsizetype>(Text.size()));
}

inline WString ToWString(const QString& Text) {
  return WString(reinterpret_cast<const char16_t*>(Text.utf16()), static_cast<size_t>(Text.size()));
}

}  // namespace zv
