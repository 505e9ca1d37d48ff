#include "format/output/rtf_utils.h"

#include "format/output/rtf_consts.h"
#include "model/kv_consts.h"

#include <algorithm>
#include <array>
#include <vector>

namespace zv {

namespace {

void AppendUnicodeEscape(std::string& Out, char16_t C) {
  Out += "{\\u";
  Out += std::to_string(static_cast<unsigned>(C));
  Out += " ?}";
}

// One entry per code below 256, built once for the process.
const std::array<std::string, 256>& RTFEncodeTable() {
  static const std::array<std::string, 256> Table = [] {
    std::array<std::string, 256> T;
    for (int C = 0; C < 256; ++C) {
      if (C == '\t')
        T[C] = "\\tab ";
      else if (C == '\n' || C == '\r')
        T[C] = "\r\n\\par\\pard ";
      else if (C == '\\' || C == '{' || C == '}')
        T[C] = std::string{'\\', static_cast<char>(C)};
      else if (C >= 32 && C <= 127)
        T[C] = std::string(1, static_cast<char>(C));
      else
        AppendUnicodeEscape(T[C], static_cast<char16_t>(C));
    }
    return T;
  }();
  return Table;
}

// The tags the repair adds, by tag index.
constexpr std::array<std::string_view, 12> CUBBCodesUpper = {
    "<B>", "</B>", "<I>", "</I>", "<U>", "</U>", "<K>", "</K>", "<SUB>", "</SUB>", "<SUP>", "</SUP>"};

bool IsPairUBB(int A, int B) { return A % 2 == 0 && B == A + 1; }

char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 32) : C; }

// The index of the tag that starts at 0-based I ("<" or "[" there picks the
// form; the first tag of the table that fits wins), or -1.
int TagAt(std::string_view S, size_t I) {
  if (I >= S.size()) return -1;
  const char C = S[I];
  const auto* Tags = C == '<' ? &CUBBCodes : C == '[' ? &CUBBCodesBracket : nullptr;
  if (Tags == nullptr) return -1;
  for (size_t K = 0; K < Tags->size(); ++K) {
    const std::string_view Tag = (*Tags)[K];
    if (S.size() - I < Tag.size()) continue;
    size_t J = 1;
    while (J < Tag.size() && AsciiUpper(S[I + J]) == AsciiUpper(Tag[J])) ++J;
    if (J == Tag.size()) return static_cast<int>(K);
  }
  return -1;
}

// Balancing: a closing tag pairs with the opening tag on top of the stack; what
// stays open is closed at the end, stray closing tags are opened in front.
std::string CompleteUBB(std::string_view S) {
  std::vector<int> Open, Stray;
  for (size_t I = 0; I + 2 < S.size(); ++I) {
    const int K = TagAt(S, I);
    if (K < 0) continue;
    if (!Open.empty() && IsPairUBB(Open.back(), K))
      Open.pop_back();
    else
      (K % 2 == 0 ? Open : Stray).push_back(K);
  }
  std::string Result;
  for (const int K : Stray) Result += CUBBCodesUpper[K - 1];
  Result += S;
  for (auto K = Open.rbegin(); K != Open.rend(); ++K) Result += CUBBCodesUpper[*K + 1];
  return Result;
}

// Uncrossing, in one pass over the balanced text, by the styles open at each
// place: a closing tag closes the nearest group of its style in the result,
// and the groups written inside that one are closed just before it; a style
// still open is reopened where text or an opening tag next needs it, so the
// result nests, every group of it pairs up, and it grows linearly. A closing
// tag whose style has no group open in the result closes an empty group.
std::string FixMismatchUBB(std::string_view S) {
  constexpr size_t kStyles = CUBBCodes.size() / 2;
  std::array<int, kStyles> Open{};     // groups of each style open in the text
  std::array<int, kStyles> InResult{}; // groups of each style open in the result
  std::array<bool, kStyles> Closed{};  // styles waiting in Reopen
  std::vector<int> Written;            // the styles of the groups open in the result, innermost last
  std::vector<int> Reopen;             // styles closed for another one, innermost first
  std::string Result;
  Result.reserve(S.size() + S.size() / 8);
  const auto Write = [&](std::string_view Tag, int Style) {
    Result += Tag;
    Written.push_back(Style);
    ++InResult[Style];
  };
  const auto ReopenStyles = [&] {
    for (auto Style = Reopen.rbegin(); Style != Reopen.rend(); ++Style) {
      Closed[*Style] = false;
      if (Open[*Style] > 0 && InResult[*Style] == 0) Write(CUBBCodesUpper[*Style * 2], *Style);
    }
    Reopen.clear();
  };
  for (size_t I = 0; I < S.size();) {
    const int K = TagAt(S, I);
    if (K < 0) {
      ReopenStyles();
      Result += S[I++];
      continue;
    }
    const std::string_view Tag = S.substr(I, CUBBCodes[K].size());
    I += Tag.size();
    const int Style = K / 2;
    if (K % 2 == 0) {
      ReopenStyles();
      Write(Tag, Style);
      ++Open[Style];
      continue;
    }
    if (Open[Style] > 0) --Open[Style];
    if (InResult[Style] == 0) {
      Result += CUBBCodesUpper[K - 1];
      Result += Tag;
      continue;
    }
    while (Written.back() != Style) {
      const int Inner = Written.back();
      Result += CUBBCodesUpper[Inner * 2 + 1];
      Written.pop_back();
      --InResult[Inner];
      if (!Closed[Inner]) Reopen.push_back(Inner);
      Closed[Inner] = true;
    }
    Written.pop_back();
    --InResult[Style];
    Result += Tag;
  }
  return Result;
}

// Tags never hold "<" or "[" after their first character and the groups that
// replace them begin with "{" or "}", so one forward pass replaces the same
// tags as a backward scan over the text as it stood.
std::string ReplaceUBB(std::string_view S) {
  std::string Result;
  Result.reserve(S.size() + S.size() / 8);
  size_t I = 0;
  while (I < S.size()) {
    const int K = TagAt(S, I);
    if (K >= 0) {
      Result += CUBBSubst[K];
      I += CUBBCodes[K].size();
    } else {
      Result += S[I++];
    }
  }
  return Result;
}

}  // namespace

std::string FixUnCompleteUBB(std::string_view AStr) { return FixMismatchUBB(CompleteUBB(AStr)); }

std::string RTFEncodeString(WStringView fStr, bool HandleUBB) {
  const std::array<std::string, 256>& Table = RTFEncodeTable();
  std::string Encoded;
  Encoded.reserve(fStr.size() + fStr.size() / 4);
  char16_t Prior = 0;
  for (const char16_t C : fStr) {
    if (C > 255)
      AppendUnicodeEscape(Encoded, C);
    else if (C != u'\n' || Prior != u'\r')
      Encoded += Table[C];
    Prior = C;
  }
  std::string Result = FixUnCompleteUBB(Encoded);
  return HandleUBB ? ReplaceUBB(Result) : Result;
}

}  // namespace zv
