#include "format/names/name_parser.h"

#include "core/text/unicode.h"
#include "format/names/name_lists.h"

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

void TNameParser::DoNameTitlesFront() {
  const TNameTitles& Titles = NameTitles();
  while (!FGivenNames.empty()) {
    const int32_t Term = Titles.IndexOf(FGivenNames.front());
    if (Term < 0) break;
    AppendWord(FNameTitle, Titles.GetItems(Term));
    FGivenNames.erase(FGivenNames.begin());
  }
}

void TNameParser::DoNameTitlesEnd() {
  const TNameTitles& Titles = NameTitles();
  while (!FGivenNames.empty()) {
    const int32_t Term = Titles.IndexOf(FGivenNames.back());
    if (Term < 0) break;
    PrependWord(FNameTitle, Titles.GetItems(Term));
    FGivenNames.pop_back();
  }
}

void TNameParser::DoNameParticles(bool HandleGivenNames, int& SurnameLeft) {
  const TNameParticles& Particles = NameParticles();
  SurnameLeft = 0;
  int Walk = 0;
  while (Walk < static_cast<int>(FGivenNames.size())) {
    int32_t Cnt = 0;
    if (Particles.GreedyIndexOf(FGivenNames, Walk, Cnt) >= 0) {
      for (int32_t K = 0; K < Cnt; ++K) {
        AppendWord(FParticle, FGivenNames[Walk]);
        FGivenNames.erase(FGivenNames.begin() + Walk);
      }
      continue;
    }
    // only particles at the start count, unless given names come first
    if (!HandleGivenNames) break;
    if (!FParticle.empty()) {
      SurnameLeft = static_cast<int>(FGivenNames.size()) - Walk;
      break;
    }
    ++Walk;
  }
}

void TNameParser::GivenNamesAsSurname(int Count, int Start) {
  const int N = static_cast<int>(FGivenNames.size());
  if (Count > N) Count = N;
  if (Start < 0) Start = N - 1;
  for (int I = Start; I > Start - Count && I >= 0; --I) {
    PrependWord(FSurname, FGivenNames[I]);
    FGivenNames.erase(FGivenNames.begin() + I);
  }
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
