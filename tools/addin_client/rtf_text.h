#pragma once
// What a word processor keeps of pasted RTF, as far as the add-in peer needs
// it: the visible text and the bookmarks the text starts.

#include <string>
#include <string_view>
#include <vector>

namespace zv::addin {

struct TRtfText {
  std::string Text;  // UTF-8; paragraph and line breaks as "\n", tabs as "\t"
  std::vector<std::string> Bookmarks;  // names of {\*\bkmkstart NAME} (with or without "\*"), in order
};

// Never fails: destinations the reader does not know are skipped, and broken
// RTF is read as far as it goes.
TRtfText ReadRtf(std::string_view Rtf);

}  // namespace zv::addin
