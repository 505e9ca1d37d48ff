#pragma once
// What the RTF fuzz targets hold the output to: the inline markup tags found
// as the repair finds them, their nesting, and the brace groups of RTF text.

#include "model/kv_consts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zv::fuzz {

inline char AsciiLower(char C) { return C >= 'A' && C <= 'Z' ? static_cast<char>(C + 32) : C; }

// The tag at I by its index in CUBBCodes (the bracket form has the same
// index), ASCII letter case aside; -1 when none starts there. Size receives
// its length.
inline int MarkupTagAt(std::string_view S, size_t I, size_t& Size) {
  for (const auto* Tags : {&CUBBCodes, &CUBBCodesBracket})
    for (size_t K = 0; K < Tags->size(); ++K) {
      const std::string_view Tag = (*Tags)[K];
      if (S.size() - I < Tag.size()) continue;
      size_t J = 0;
      while (J < Tag.size() && AsciiLower(S[I + J]) == Tag[J]) ++J;
      if (J == Tag.size()) {
        Size = Tag.size();
        return static_cast<int>(K);
      }
    }
  return -1;
}

// The tags in order of the text, and the text without them.
struct TMarkup {
  std::vector<int> Tags;
  std::string Text;
};

inline TMarkup SplitMarkup(std::string_view S) {
  TMarkup M;
  for (size_t I = 0; I < S.size();) {
    size_t Size = 0;
    const int K = MarkupTagAt(S, I, Size);
    if (K < 0) {
      M.Text += S[I++];
      continue;
    }
    M.Tags.push_back(K);
    I += Size;
  }
  return M;
}

// Each closing tag closes the latest open tag, which is of its own style, and
// none stays open.
inline bool TagsNest(const std::vector<int>& Tags) {
  std::vector<int> Open;
  for (const int K : Tags) {
    if (K % 2 == 0) {
      Open.push_back(K);
      continue;
    }
    if (Open.empty() || Open.back() != K - 1) return false;
    Open.pop_back();
  }
  return Open.empty();
}

// Braces outside control symbols ("\{", "\}", "\\") pair up; with OneGroup the
// whole text is one group, closed by its last character.
inline bool BalancedGroups(std::string_view S, bool OneGroup) {
  long Depth = 0;
  for (size_t I = 0; I < S.size(); ++I) {
    if (OneGroup && Depth == 0 && I > 0) return false;
    if (S[I] == '\\')
      ++I;
    else if (S[I] == '{')
      ++Depth;
    else if (S[I] == '}' && --Depth < 0)
      return false;
  }
  return Depth == 0 && (!OneGroup || (!S.empty() && S.front() == '{'));
}

// Seven-bit text without control characters but line breaks, as RTF is written.
inline bool PlainRtfText(std::string_view S) {
  for (const char C : S) {
    const auto U = static_cast<unsigned char>(C);
    if (U >= 0x80 || (U < 0x20 && C != '\r' && C != '\n')) return false;
  }
  return true;
}

}  // namespace zv::fuzz
