#include "format/names/name_parser.h"

#include "core/text/unicode.h"
#include "format/names/name_lists.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace zv {

namespace {

void AppendWord(WString& Text, WStringView Word) {
  if (!Text.empty()) Text += u' ';
  Text += Word;
}

void PrependWord(WString& Text, WStringView Word) {
  Text = Text.empty() ? WString(Word) : WString(Word) + u' ' + Text;
}

std::unique_ptr<TNameParser>& Instance() {
  static std::unique_ptr<TNameParser> Parser;
  return Parser;
}

}  // namespace

bool TNameParser::Execute(WStringView Value, bool ForceSurnameFirst) {
  FGivenNames.clear();
  FSurname.clear();
  FParticle.clear();
  FNameTitle.clear();
  FIsReserved = false;
  FIsCJK = false;

  size_t Begin = 0, End = Value.size();
  while (Begin < End && IsWhiteSpaceOrControl(Value[Begin])) ++Begin;
  while (End > Begin && IsWhiteSpaceOrControl(Value[End - 1])) --End;
  const WStringView Text = Value.substr(Begin, End - Begin);
  if (Text.empty()) return false;

  if (Text.size() >= 3 && Text.front() == u'"' && Text.back() == u'"') {
    FIsReserved = true;
    FSurname = Text.substr(1, Text.size() - 2);
    FIsCJK = IsCJKNameString(FSurname, false);
    return true;
  }

  // Words start at a letter and run over name letters, with one "." after them;
  // anything else only separates. The comma's place picks the order below.
  const size_t Comma = Text.find(u',');
  int SurnameSepIdx = -1;
  std::vector<WString> Words;
  size_t I = 0;
  while (I < Text.size()) {
    if (!IsLetter(Text[I])) {
      ++I;
      continue;
    }
    const size_t Start = I++;
    while (I < Text.size() && IsNameLetter(Text[I])) ++I;
    if (I < Text.size() && Text[I] == u'.') ++I;
    if (Comma != WStringView::npos && SurnameSepIdx < 0 && Comma < Start)
      SurnameSepIdx = static_cast<int>(Words.size()) - 1;
    Words.emplace_back(Text.substr(Start, I - Start));
  }
  if (Comma != WStringView::npos && SurnameSepIdx < 0) SurnameSepIdx = static_cast<int>(Words.size());
  if (Words.empty()) return false;
  ParseParts(Words, SurnameSepIdx, ForceSurnameFirst);
  return true;
}

void TNameParser::ParseParts(const std::vector<WString>& Words, int SurnameSepIdx, bool ForceSurnameFirst) {
  int SurnameLeft = 0;
  if (SurnameSepIdx < 0 && !ForceSurnameFirst) {
    // «John Ronald Smith»: the last word, then a particle run before it with
    // the words that follow the run
    FGivenNames = Words;
    DoNameTitlesFront();
    DoNameTitlesEnd();
    GivenNamesAsSurname(1, -1);
    DoNameParticles(true, SurnameLeft);
    if (SurnameLeft > 0) GivenNamesAsSurname(SurnameLeft, -1);
  } else if (SurnameSepIdx < 0) {
    // «Smith John Ronald»
    FGivenNames = Words;
    DoNameTitlesFront();
    DoNameTitlesEnd();
    DoNameParticles(false, SurnameLeft);
    GivenNamesAsSurname(1, 0);
  } else if (SurnameSepIdx < static_cast<int>(Words.size())) {
    // «van der Berg, Jan»: everything before the comma is particle or surname
    FSurname = Words[SurnameSepIdx];
    FGivenNames.assign(Words.begin(), Words.begin() + SurnameSepIdx);
    DoNameTitlesFront();
    DoNameParticles(false, SurnameLeft);
    GivenNamesAsSurname(INT_MAX, -1);
    FGivenNames.assign(Words.begin() + SurnameSepIdx + 1, Words.end());
    DoNameTitlesEnd();
  } else {
    // «Smith John,»: no given names
    FGivenNames = Words;
    DoNameTitlesFront();
    DoNameParticles(false, SurnameLeft);
    GivenNamesAsSurname(INT_MAX, -1);
  }
  RemoveEndDotsOfGivenNames();
  FIsCJK = IsCJKNameString(FSurname, true);
  if (FIsCJK && FGivenNames.empty() && FSurname.size() > 1) {
    FGivenNames.push_back(FSurname.substr(1));
    FSurname.resize(1);
  }
}

// The steps below take words out of the list in one pass each, so a long
// piece of text costs no more than its length.

void TNameParser::DoNameTitlesFront() {
  const TNameTitles& Titles = NameTitles();
  size_t Taken = 0;
  for (; Taken < FGivenNames.size(); ++Taken) {
    const int32_t Term = Titles.IndexOf(FGivenNames[Taken]);
    if (Term < 0) break;
    AppendWord(FNameTitle, Titles.GetItems(Term));
  }
  FGivenNames.erase(FGivenNames.begin(), FGivenNames.begin() + static_cast<ptrdiff_t>(Taken));
}

void TNameParser::DoNameTitlesEnd() {
  const TNameTitles& Titles = NameTitles();
  size_t First = FGivenNames.size();
  for (; First > 0; --First)
    if (Titles.IndexOf(FGivenNames[First - 1]) < 0) break;
  // end titles keep their reading order and stand before the front ones
  WString EndTitles;
  for (size_t I = First; I < FGivenNames.size(); ++I)
    AppendWord(EndTitles, Titles.GetItems(Titles.IndexOf(FGivenNames[I])));
  if (!EndTitles.empty()) PrependWord(FNameTitle, EndTitles);
  FGivenNames.resize(First);
}

void TNameParser::DoNameParticles(bool HandleGivenNames, int& SurnameLeft) {
  const TNameParticles& Particles = NameParticles();
  SurnameLeft = 0;
  // words move down over the particles taken out; the search looks only ahead of Read
  const int N = static_cast<int>(FGivenNames.size());
  int Read = 0, Write = 0;
  while (Read < N) {
    int32_t Cnt = 0;
    if (Particles.GreedyIndexOf(FGivenNames, Read, Cnt) >= 0) {
      for (int32_t K = 0; K < Cnt; ++K) AppendWord(FParticle, FGivenNames[Read++]);
      continue;
    }
    // only particles at the start count, unless given names come first
    if (!HandleGivenNames) break;
    if (!FParticle.empty()) {
      SurnameLeft = N - Read;
      break;
    }
    if (Write != Read) FGivenNames[Write] = std::move(FGivenNames[Read]);
    ++Write;
    ++Read;
  }
  if (Write != Read) {
    std::move(FGivenNames.begin() + Read, FGivenNames.end(), FGivenNames.begin() + Write);
    FGivenNames.resize(static_cast<size_t>(Write + N - Read));
  }
}

void TNameParser::GivenNamesAsSurname(int Count, int Start) {
  const int N = static_cast<int>(FGivenNames.size());
  if (Count > N) Count = N;
  if (Start < 0) Start = N - 1;
  const int First = std::max(Start - Count + 1, 0);
  if (First > Start) return;
  WString Words;
  for (int I = First; I <= Start; ++I) AppendWord(Words, FGivenNames[I]);
  PrependWord(FSurname, Words);
  FGivenNames.erase(FGivenNames.begin() + First, FGivenNames.begin() + Start + 1);
}

void TNameParser::RemoveEndDotsOfGivenNames() {
  for (WString& Name : FGivenNames)
    if (Name.size() == 2 && Name[1] == u'.') Name.pop_back();
}

TNameParser& NameParser() {
  std::unique_ptr<TNameParser>& Parser = Instance();
  if (!Parser) Parser = std::make_unique<TNameParser>();
  return *Parser;
}

void ResetNameParser() { Instance().reset(); }

}  // namespace zv
