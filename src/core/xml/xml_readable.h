#pragma once
// The readable layout of a parsed tree: every nested node on its own line,
// two blanks per level, lines ended by CR LF, top-level nodes included.

#include <pugixml.hpp>

#include <string>

namespace zv {

void WriteReadable(const pugi::xml_node& Document, std::string& Out);

}  // namespace zv
