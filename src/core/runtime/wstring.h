#pragma once
// The text types of the system: UTF-16 in memory, bytes as std::string.

#include <string>
#include <string_view>

namespace zv {

using WString = std::u16string;
using WStringView = std::u16string_view;

}  // namespace zv
