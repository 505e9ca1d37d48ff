#pragma once
// The readable layout of a parsed tree: every nested node on its own line,
// two blanks per level, lines ended by CR LF, top-level nodes included.

#include <pugixml.hpp>

#include <string>

namespace zv {

// Compact writing: no whitespace added, no declaration.
constexpr unsigned kXmlWriteFlags = pugi::format_raw | pugi::format_no_declaration;

// Collects what pugixml writes into a byte string.
class TStringWriter : public pugi::xml_writer {
 public:
  explicit TStringWriter(std::string& Out) : FOut(Out) {}
  void write(const void* Data, size_t Size) override { FOut.append(static_cast<const char*>(Data), Size); }

 private:
  std::string& FOut;
};

void WriteReadable(const pugi::xml_node& Document, std::string& Out);

}  // namespace zv
