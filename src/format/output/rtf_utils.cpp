#include "format/output/rtf_utils.h"

#include "format/output/rtf_consts.h"
#include "model/kv_consts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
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
// form; the first tag of the table that fits wins), or -1. Text is anything
// with size() and operator[].
template <class Text>
int TagAt(const Text& S, size_t I) {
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

// A text with a movable gap: the uncrossing inserts tags at the place it is
// scanning, so each insertion costs the distance from the previous one
// instead of a move of the whole tail.
class TGapText {
 public:
  explicit TGapText(std::string_view S) : FData(S), FGapStart(S.size()), FGapEnd(S.size()) {}

  size_t size() const { return FData.size() - (FGapEnd - FGapStart); }
  char operator[](size_t I) const { return I < FGapStart ? FData[I] : FData[I + (FGapEnd - FGapStart)]; }

  void Insert(size_t At, std::string_view S) {
    if (FGapEnd - FGapStart < S.size()) Grow(S.size());
    MoveGap(At);
    std::memcpy(FData.data() + FGapStart, S.data(), S.size());
    FGapStart += S.size();
  }

  std::string Take() && {
    FData.erase(FGapStart, FGapEnd - FGapStart);
    return std::move(FData);
  }

 private:
  void MoveGap(size_t At) {
    char* const D = FData.data();
    if (At < FGapStart) {
      const size_t N = FGapStart - At;
      std::memmove(D + FGapEnd - N, D + At, N);
      FGapStart -= N;
      FGapEnd -= N;
    } else if (At > FGapStart) {
      const size_t N = At - FGapStart;
      std::memmove(D + FGapStart, D + FGapEnd, N);
      FGapStart += N;
      FGapEnd += N;
    }
  }

  void Grow(size_t Need) {
    const size_t Extra = std::max(Need, size() / 2 + 64);
    const size_t Tail = FData.size() - FGapEnd;
    FData.insert(FGapEnd, Extra, '\0');
    FGapEnd = FData.size() - Tail;
  }

  std::string FData;
  size_t FGapStart, FGapEnd;
};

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

// The stack of the uncrossing. A scan from an opening tag pushes the opening
// tags up to the first closing tag, and the scan from each of those tags
// pushes the rest of them again; such a rest is one entry here, so a run of m
// opening tags costs m entries instead of m * m / 2.
class TTagStack {
 public:
  bool Empty() const { return FRuns.empty(); }
  int Top() const {
    const TRun& R = FRuns.back();
    return R.Tags != nullptr ? (*R.Tags)[R.To - 1] : R.Tag;
  }
  void Pop() {
    TRun& R = FRuns.back();
    if (R.Tags != nullptr && R.To - R.From > 1)
      --R.To;
    else
      FRuns.pop_back();
  }
  void Push(int Tag) { FRuns.push_back({nullptr, Tag, 0, 1}); }
  // Tags[From] to Tags[To - 1]; Tags must outlive the stack unchanged.
  void PushRun(const std::vector<int>& Tags, size_t From, size_t To) {
    if (From < To) FRuns.push_back({&Tags, 0, From, To});
  }

 private:
  struct TRun {
    const std::vector<int>* Tags;  // null: the single Tag
    int Tag;
    size_t From, To;
  };
  std::vector<TRun> FRuns;
};

// Uncrossing, with one stack for the whole pass: from each opening tag the
// scan runs on, up to the length the text had when that tag was met, until
// the tag on top is closed; a closing tag of another style closes the top
// just before it and reopens it just after it.
//
// Text changes only at and after the closing tag a scan stops at, so the
// opening tags a scan met before its first closing tag are met again, in the
// same places, by the scans that start from each of them: those scans push
// the rest of them at once and go on from that closing tag.
std::string FixMismatchUBB(std::string_view S) {
  TGapText T(S);
  TTagStack Stack;
  std::deque<std::vector<int>> Met;  // opening tags of earlier scans, which the stack refers to
  std::vector<size_t> MetAt;         // their places in the text, for the latest scan
  size_t NextMet = 0;
  size_t FirstClosing = std::string::npos;
  for (size_t P = 0; P + 2 < T.size(); ++P) {
    const int K = TagAt(T, P);
    if (K < 0 || K % 2 != 0) continue;
    Stack.Push(K);
    const size_t Bound = T.size() - 2;
    size_t Q = P + 1;
    const bool Known = FirstClosing != std::string::npos && NextMet < MetAt.size() && MetAt[NextMet] == P;
    if (Known) {
      Stack.PushRun(Met.back(), ++NextMet, MetAt.size());
      Q = FirstClosing;
    } else {
      Met.emplace_back();
      MetAt.clear();
      NextMet = 0;
      FirstClosing = std::string::npos;
    }
    for (; Q < Bound; ++Q) {
      const int K2 = TagAt(T, Q);
      if (K2 < 0) continue;
      if (K2 % 2 == 0) {
        Stack.Push(K2);
        if (!Known && FirstClosing == std::string::npos) {
          Met.back().push_back(K2);
          MetAt.push_back(Q);
        }
        continue;
      }
      if (!Known && FirstClosing == std::string::npos) FirstClosing = Q;
      if (!Stack.Empty() && IsPairUBB(Stack.Top(), K2)) {
        Stack.Pop();
        break;
      }
      // a closing tag with nothing open has nothing to cross
      if (Stack.Empty()) continue;
      const int Top = Stack.Top();
      T.Insert(Q + CUBBCodes[K2].size(), CUBBCodesUpper[Top]);
      T.Insert(Q, CUBBCodesUpper[Top + 1]);
      Stack.Pop();
    }
  }
  return std::move(T).Take();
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
