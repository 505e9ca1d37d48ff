#include "format/templates/template_parse.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace zv {

namespace {

// Stands in the joined text of a run for an item that keeps its place.
constexpr char16_t kPlaceholder = 0x0001;
constexpr char16_t kQuote = u'`';
// What an item made by the parser depends on until its run is bound.
constexpr int32_t kPrevFieldMarker = -2;
constexpr int32_t kNextFieldMarker = -3;

enum TTextBinding : uint8_t { tbNone, tbPrevField, tbNextField };

// One stretch of the joined text in one font; no font for a stretch of tabs
// and paragraph breaks alone.
struct TTextFontInfo {
  int32_t TextSize = 0;
  std::unique_ptr<TKVStyleFont> TextFont;
};

// The markup flags that carry from one item of a run to the one before it.
struct TMarkupState {
  bool InEscape = false;
  bool PrevIsEscape = false;
};

bool IsFieldItem(const TKVStyleTemplateField& Item) {
  return Item.FieldType == scftField || Item.FieldType == scftCitedPages;
}

bool IsBoundary(char16_t C) { return C == u' ' || C == u'\t' || C == u'\n' || C == u'|' || C == kPlaceholder; }

// A boundary that the leading part keeps at its end.
bool IsBlankBoundary(char16_t C) { return C == u' ' || C == u'\t' || C == u'\n'; }

bool IsPluralLead(char16_t C) { return (C >= u'A' && C <= u'Z') || (C >= u'a' && C <= u'z') || C == u'('; }

bool IsParsed(const TKVStyleTemplateFields& Fields) {
  for (int I = 0; I < Fields.Count(); ++I)
    if (Fields.GetItem(I)->Dependences.Auto) return true;
  return false;
}

// An odd number of quotes loses its trailing one or gets one more.
void FixupItemEscapes(TKVStyleTemplateField& Item) {
  if (std::count(Item.Text.begin(), Item.Text.end(), kQuote) % 2 == 0) return;
  if (!Item.Text.empty() && Item.Text.back() == kQuote)
    Item.Text.pop_back();
  else
    Item.Text += kQuote;
}

// 1-based position of the first boundary outside quotes from Start to the
// end, or with Backward of the last one; 0 when none. A placeholder is always
// a boundary: a kept item is never part of a new text.
int FindBoundary(WStringView Text, int Start, bool Backward) {
  const int Last = Length(Text);
  bool InEscape = false;
  for (int I = 0; I <= Last - Start; ++I) {
    const int P = Backward ? Last - I : Start + I;
    const char16_t C = Text[P - 1];
    if (C == kQuote)
      InEscape = !InEscape;
    else if (C == kPlaceholder || (!InEscape && IsBoundary(C)))
      return P;
  }
  return 0;
}

// The markup of one item's text, scanned from its end: "*" becomes a blank,
// "|" goes, quotes go (a doubled one leaves one), and "^" splits off the plural.
void ReplaceSpecialChars(TKVStyleTemplateField& Item, TMarkupState& State) {
  constexpr size_t kNone = WString::npos;
  WString Reversed;
  Reversed.reserve(Item.Text.size());
  size_t CaretReversed = kNone;
  for (auto It = Item.Text.rbegin(); It != Item.Text.rend(); ++It) {
    char16_t C = *It;
    if (C == kQuote) {
      State.InEscape = !State.InEscape;
    } else if (!State.InEscape) {
      if (C == u'|') continue;
      if (C == u'*') C = u' ';
      if (C == u'^') CaretReversed = Reversed.size();
    }
    Reversed.push_back(C);
  }
  WString Text;
  Text.reserve(Reversed.size());
  size_t Caret = kNone;
  for (size_t I = 0; I < Reversed.size(); ++I) {
    const char16_t C = Reversed[I];
    if (C == kQuote && !State.PrevIsEscape) {
      State.PrevIsEscape = true;
      continue;
    }
    State.PrevIsEscape = false;
    if (I == CaretReversed) Caret = Text.size();
    Text.push_back(C);
  }
  std::reverse(Text.begin(), Text.end());
  if (Caret == kNone) {
    Item.Text = std::move(Text);
    return;
  }
  Caret = Text.size() - 1 - Caret;
  WString Singular = Text.substr(0, Caret);
  const auto Lead = std::find_if(Singular.begin(), Singular.end(), IsPluralLead);
  Item.PluralText = (Lead == Singular.end() ? WString() : WString(Singular.begin(), Lead)) + Text.substr(Caret + 1);
  if (!Item.PluralText.empty() && Item.PluralText.back() == u' ') Singular += u' ';
  Item.Text = std::move(Singular);
}

// One parse of a template. Runs of text items are parsed left to right; a
// run changes only the indexes from its own start on, so every index an
// earlier run or a passed item got is final, and the dependences of the
// style's own items are moved once, at the end, through FNewIndexOfOld.
// Items made by the parser carry Dependences.Auto at once, kept items when
// their run is done: every text item a parse leaves marks the template parsed.
class TTemplateParser {
 public:
  explicit TTemplateParser(TKVStyleTemplateFields& Fields) : FFields(Fields) {}
  void Parse();

 private:
  // Parses the run that starts at Begin, whose first item had the index
  // OldBegin before the parse; answers where the walk goes on.
  int ParseRun(int Begin, int OldBegin);
  void CollectRun(int OldBegin);
  void AddTextRun(int32_t Size, const TKVStyleFont& Font);
  void ExtendRun(int32_t Size);
  void SeparateItems();
  void InsertMiddle(int& Index, WStringView Middle);
  // False for an empty text, which makes no item.
  bool InsertTextField(int Index, WStringView Text, TTextBinding Binding);
  void FixupItemFonts();
  void CutItem(int Index, int Keep);
  void ReplaceRangeSpecialChars();
  void DeleteEmptyItems();
  void FixupItemDependences();
  // The nearest non-text item from Index on in steps of Step, when it is a field item; else -1.
  int NeighbourField(int Index, int Step) const;
  void MoveStyleDependences(int OldCount);

  TKVStyleTemplateFields& FFields;
  int FRangeBegin = 0;
  int FRangeEnd = 0;
  int FItemsInRangeOld = 0;
  WString FText;
  std::vector<TTextFontInfo> FFonts;
  const TKVStyleFont* FCurrFont = nullptr;
  // The indexes before the parse of the items of this run that keep their place.
  std::vector<int> FKeptOld;
  // Index before the parse -> index after it; -1 for a text that was taken apart.
  std::vector<int> FNewIndexOfOld;
  // The items with dependences of the style's own, by their final index.
  std::vector<int> FStyleItems;
};

void TTemplateParser::Parse() {
  const int OldCount = FFields.Count();
  FNewIndexOfOld.assign(OldCount, -1);
  int I = 0;
  int Old = 0;
  while (I < FFields.Count()) {
    const TKVStyleTemplateField& Item = *FFields.GetItem(I);
    if (!Item.IsTextOrSpecialTextField()) {
      if (Item.Dependences.Count() > 0) FStyleItems.push_back(I);
      FNewIndexOfOld[Old++] = I++;
      continue;
    }
    I = ParseRun(I, Old);
    Old += FItemsInRangeOld;
  }
  MoveStyleDependences(OldCount);
}

int TTemplateParser::ParseRun(int Begin, int OldBegin) {
  FRangeBegin = FRangeEnd = Begin;
  FixupItemEscapes(*FFields.GetItem(Begin));
  FText.clear();
  FFonts.clear();
  FKeptOld.clear();
  FItemsInRangeOld = 0;
  CollectRun(OldBegin);
  FCurrFont = FFonts.front().TextFont.get();
  SeparateItems();
  FixupItemFonts();
  ReplaceRangeSpecialChars();
  DeleteEmptyItems();
  FixupItemDependences();
  return FRangeEnd;
}

void TTemplateParser::CollectRun(int OldBegin) {
  while (FRangeEnd < FFields.Count()) {
    const TKVStyleTemplateField& Item = *FFields.GetItem(FRangeEnd);
    if (!Item.IsTextOrSpecialTextField()) break;
    const bool Kept = Item.Dependences.Count() > 0;
    if (Kept) FKeptOld.push_back(OldBegin + FItemsInRangeOld);
    ++FItemsInRangeOld;
    WString Text = Kept                         ? WString(1, kPlaceholder)
                   : Item.FieldType == scftTab  ? WString(u"\t")
                   : Item.FieldType == scftPara ? WString(u"\r\n")
                                                : Item.Text;
    // A placeholder in the style's own text would stand for no kept item.
    if (!Kept) std::erase(Text, kPlaceholder);
    FText += Text;
    if (Item.IsTextField())
      AddTextRun(Length(Text), Item.Font);
    else
      ExtendRun(Length(Text));
    if (Kept)
      ++FRangeEnd;
    else
      FFields.Delete(FRangeEnd);
  }
}

void TTemplateParser::AddTextRun(int32_t Size, const TKVStyleFont& Font) {
  if (!FFonts.empty() && (!FFonts.back().TextFont || FFonts.back().TextFont->SameFont(Font))) {
    TTextFontInfo& Last = FFonts.back();
    if (!Last.TextFont) {
      Last.TextFont = std::make_unique<TKVStyleFont>();
      Last.TextFont->Assign(Font);
    }
    Last.TextSize += Size;
    return;
  }
  TTextFontInfo& Run = FFonts.emplace_back();
  Run.TextSize = Size;
  Run.TextFont = std::make_unique<TKVStyleFont>();
  Run.TextFont->Assign(Font);
}

void TTemplateParser::ExtendRun(int32_t Size) {
  if (FFonts.empty())
    FFonts.emplace_back().TextSize = Size;
  else
    FFonts.back().TextSize += Size;
}

// The leading part goes with the field before the run, the trailing part with
// the field after it, the middle (cut around the kept items) with neither.
void TTemplateParser::SeparateItems() {
  const bool IsFirstItem = FRangeBegin == 0;
  int Insert = FRangeBegin;
  int Start = 1;
  int MidStart = 1;
  int SepPos = 0;
  char16_t FirstSep = 0;
  if (!IsFirstItem) {
    SepPos = FindBoundary(FText, 1, false);
    if (SepPos == 0) {
      InsertTextField(Insert, FText, tbPrevField);
      return;
    }
    FirstSep = FText[SepPos - 1];
    const bool SepInLeading = IsBlankBoundary(FirstSep);
    if (InsertTextField(Insert, Copy(FText, 1, SepInLeading ? SepPos : SepPos - 1), tbPrevField)) ++Insert;
    Start = SepPos + 1;
    MidStart = SepInLeading ? Start : SepPos;
  }
  int TrailStart;
  const int LastSep = FindBoundary(FText, Start, true);
  if (LastSep == 0) {
    TrailStart = FirstSep == u'|' ? SepPos : Start;
  } else {
    const char16_t C = FText[LastSep - 1];
    TrailStart = C == u'|' || (C == u' ' && !IsFirstItem) ? LastSep : LastSep + 1;
  }
  InsertMiddle(Insert, Copy(FText, MidStart, TrailStart - MidStart));
  InsertTextField(FRangeEnd, Copy(FText, TrailStart, Length(FText)), tbNextField);
}

void TTemplateParser::InsertMiddle(int& Index, WStringView Middle) {
  size_t PieceStart = 0;
  for (size_t I = 0; I <= Middle.size(); ++I) {
    if (I < Middle.size() && Middle[I] != kPlaceholder) continue;
    if (InsertTextField(Index, Middle.substr(PieceStart, I - PieceStart), tbNone)) ++Index;
    if (I < Middle.size()) ++Index;  // the kept item the placeholder stands for
    PieceStart = I + 1;
  }
}

bool TTemplateParser::InsertTextField(int Index, WStringView Text, TTextBinding Binding) {
  if (Text.empty()) return false;
  TKVStyleTemplateField& Item = FFields.Insert(Index);
  Item.FieldType = scftText;
  Item.Text = Text;
  Item.Dependences.Auto = true;
  if (FCurrFont) Item.Font.Assign(*FCurrFont);
  if (Binding != tbNone) {
    TKVStyleDependence& D = Item.Dependences.Add();
    D.Condition = scdcVisible;
    D.DependedItem = Binding == tbPrevField ? kPrevFieldMarker : kNextFieldMarker;
  }
  ++FRangeEnd;
  return true;
}

// Items of the first font run keep the font they were made with; the others
// take their run's font, and an item that crosses into the next run is cut there.
void TTemplateParser::FixupItemFonts() {
  if (FFonts.size() < 2) return;
  size_t Run = 0;
  int RunEnd = FFonts[0].TextSize;
  int At = 0;
  for (int I = FRangeBegin; I < FRangeEnd; ++I) {
    while (At >= RunEnd && ++Run < FFonts.size()) RunEnd += FFonts[Run].TextSize;
    if (Run >= FFonts.size()) return;
    TKVStyleTemplateField& Item = *FFields.GetItem(I);
    if (!Item.Dependences.Auto) {
      ++At;  // a kept item: its placeholder, and its own font
      continue;
    }
    if (Run > 0 && FFonts[Run].TextFont) Item.Font.Assign(*FFonts[Run].TextFont);
    if (At + Length(Item.Text) > RunEnd) CutItem(I, RunEnd - At);
    At += Length(FFields.GetItem(I)->Text);
  }
}

void TTemplateParser::CutItem(int Index, int Keep) {
  const WString Whole = FFields.GetItem(Index)->Text;
  TKVStyleTemplateField& Rest = FFields.Insert(Index + 1);
  const TKVStyleTemplateField& Item = *FFields.GetItem(Index);
  Rest.FieldType = scftText;
  Rest.Text = Copy(Whole, Keep + 1, Length(Whole));
  Rest.Dependences.Assign(Item.Dependences);
  Rest.Dependences.Auto = true;
  FFields.GetItem(Index)->Text = Copy(Whole, 1, Keep);
  ++FRangeEnd;
}

void TTemplateParser::ReplaceRangeSpecialChars() {
  TMarkupState State;
  for (int I = FRangeEnd - 1; I >= FRangeBegin; --I) ReplaceSpecialChars(*FFields.GetItem(I), State);
}

// Text items left without text go; the kept items learn their new indexes.
void TTemplateParser::DeleteEmptyItems() {
  size_t Kept = 0;
  for (int I = FRangeBegin; I < FRangeEnd;) {
    const TKVStyleTemplateField& Item = *FFields.GetItem(I);
    const bool Empty = Item.IsTextField() && Item.Text.empty();
    if (!Item.Dependences.Auto) {
      KV_ASSERT(Kept < FKeptOld.size());
      FNewIndexOfOld[FKeptOld[Kept++]] = Empty ? -1 : I;
      if (!Empty) FStyleItems.push_back(I);
    }
    if (Empty) {
      FFields.Delete(I);
      --FRangeEnd;
    } else {
      ++I;
    }
  }
}

void TTemplateParser::FixupItemDependences() {
  const int PrevField = NeighbourField(FRangeBegin - 1, -1);
  const int NextField = NeighbourField(FRangeEnd, 1);
  for (int I = FRangeBegin; I < FRangeEnd; ++I) {
    TKVStyleDependences& Deps = FFields.GetItem(I)->Dependences;
    if (!Deps.Auto) {
      Deps.Auto = true;  // a kept item; its own dependences move at the end
      continue;
    }
    if (Deps.Count() == 0) continue;
    TKVStyleDependence& First = Deps.GetItems(0);
    if (First.DependedItem != kPrevFieldMarker && First.DependedItem != kNextFieldMarker) continue;
    const int Field = First.DependedItem == kPrevFieldMarker ? PrevField : NextField;
    if (Field < 0)
      Deps.Delete(0);
    else
      First.DependedItem = Field;
  }
}

int TTemplateParser::NeighbourField(int Index, int Step) const {
  for (; Index >= 0 && Index < FFields.Count(); Index += Step) {
    const TKVStyleTemplateField& Item = *FFields.GetItem(Index);
    if (!Item.IsTextOrSpecialTextField()) return IsFieldItem(Item) ? Index : -1;
  }
  return -1;
}

// An index past the old end stays outside the template.
void TTemplateParser::MoveStyleDependences(int OldCount) {
  for (const int I : FStyleItems) {
    TKVStyleDependences& Deps = FFields.GetItem(I)->Dependences;
    for (int J = 0; J < Deps.Count(); ++J) {
      int32_t& Depended = Deps.GetItems(J).DependedItem;
      if (Depended >= OldCount)
        Depended = -1;
      else if (Depended >= 0)
        Depended = FNewIndexOfOld[Depended];
    }
  }
}

}  // namespace

void TemplateFieldsParse(TKVStyleTemplateFields& Fields) {
  if (IsParsed(Fields)) return;
  TTemplateParser(Fields).Parse();
}

void TemplateFieldsParseTemplates(TKVStyleTemplates& Templates) {
  for (int I = 0; I < Templates.Count(); ++I) TemplateFieldsParse(Templates.GetItem(I).Fields);
}

}  // namespace zv
