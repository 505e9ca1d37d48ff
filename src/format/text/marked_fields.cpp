/*
 * Keeps styled runs in step with a plain text and turns the two into nested tags. A run is a code
 * with a 1-based start and a length. The edits of TMarkedField change its run list, then notify
 * through callbacks that TMarkedFields::Add points at its own virtual handlers. Loading works from
 * the outside in: lines become fields, tab-separated entries become runs, and bars split an entry
 * into three parts. GetUBBText leaves the runs alone and works on opening and closing codes
 * gathered per character. End positions are 64-bit, so sums near the 32-bit limit do not overflow.
 */
#include "format/text/marked_fields.h"

#include "core/runtime/text.h"

#include <algorithm>
#include <limits>

namespace zv {

namespace {

constexpr char16_t kValueNotValid[] = u"Value is not valid";

// Pieces between any of Separators; empty pieces are dropped.
std::vector<WStringView> SplitDropEmpty(WStringView S, WStringView Separators) {
  std::vector<WStringView> Parts;
  size_t Start = 0;
  while (Start <= S.size()) {
    // min turns npos into the size. Without it Stop + 1 would wrap to 0 and the scan would start
    // over without end.
    const size_t Stop = std::min(S.find_first_of(Separators, Start), S.size());
    if (Stop > Start) Parts.push_back(S.substr(Start, Stop - Start));
    Start = Stop + 1;
  }
  return Parts;
}

// Pieces between Separator, empty ones kept.
std::vector<WStringView> SplitKeepEmpty(WStringView S, char16_t Separator) {
  std::vector<WStringView> Parts;
  size_t Start = 0;
  // An empty S still yields one empty piece, and "b||3" yields three with an empty middle, so
  // callers can rely on the count of parts.
  for (;;) {
    const size_t Stop = S.find(Separator, Start);
    Parts.push_back(S.substr(Start, Stop == WStringView::npos ? WStringView::npos : Stop - Start));
    if (Stop == WStringView::npos) return Parts;
    Start = Stop + 1;
  }
}

// Lines end at CR LF, CR or LF; a break at the very end opens no further line.
std::vector<WStringView> SplitLines(WStringView S) {
  std::vector<WStringView> Lines;
  size_t Start = 0;
  while (Start < S.size()) {
    const size_t Stop = std::min(S.find_first_of(u"\r\n", Start), S.size());
    Lines.push_back(S.substr(Start, Stop - Start));
    // CR LF is stepped over as one break. Taken as two, it would put an empty line between any two
    // lines, and TMarkedFields::LoadFromWideString stops at an empty line.
    Start = Stop + (S.substr(Stop, 2) == u"\r\n" ? 2 : 1);
  }
  return Lines;
}

// A part that does not read as a number becomes 0, the value that TMarkedItem::LoadFromWideString
// refuses.
int32_t ReadNumber(WStringView S) { return StrToIntDef(Trim(S), 0); }

// Clamps rather than wraps: -3 gives 0, and 2147483648 gives 2147483647.
int32_t ToInt32(int64_t V) {
  return static_cast<int32_t>(std::clamp<int64_t>(V, 0, std::numeric_limits<int32_t>::max()));
}

// Moves the first entry equal to Code (letter case aside) from List into Moved.
bool TakeCode(std::vector<WString>& List, WStringView Code, std::vector<WString>& Moved) {
  const auto It = std::find_if(List.begin(), List.end(), [&](const WString& C) { return AsciiSameText(C, Code); });
  if (It == List.end()) return false;
  Moved.push_back(std::move(*It));
  List.erase(It);
  return true;
}

// Runs of one character open and close at the same character; they go inside
// the runs that only open or only close there, so that the tags nest.
void NestOneCharRuns(std::vector<WString>& Head, std::vector<WString>& Tail) {
  std::vector<WString> Moved;
  if (Tail.size() < Head.size()) {
    for (const WString& Code : Tail) TakeCode(Head, Code, Moved);
    Head.insert(Head.end(), Moved.begin(), Moved.end());
  } else if (Head.size() < Tail.size()) {
    for (const WString& Code : Head) TakeCode(Tail, Code, Moved);
    Tail.insert(Tail.begin(), Moved.rbegin(), Moved.rend());
  }
}

}  // namespace

bool TMarkedItem::IsValid() const {
  // The last unit itself must fit: start 2147483647 with length 1 is valid, with length 2 it is
  // not. A newly built item holds zeros and is not valid until filled.
  return Start > 0 && Len > 0 && !UBBCode.empty() && EndPosition() <= std::numeric_limits<int32_t>::max();
}

void TMarkedItem::Assign(const TMarkedItem& Source) {
  Len = Source.Len;
  Start = Source.Start;
  UBBCode = Source.UBBCode;
}

void TMarkedItem::LoadFromWideString(WStringView AEntry) {
  const std::vector<WStringView> Parts = SplitKeepEmpty(AEntry, u'|');
  if (Parts.size() != 3) throw EMarkedField(kValueNotValid);
  // Both numbers are read and tested before a member is set, so a refused entry leaves the item as
  // it was. Negative numbers and an empty code do load; IsValid is then false, and the edits pass
  // over such a run.
  const int32_t NewStart = ReadNumber(Parts[1]);
  const int32_t NewLen = ReadNumber(Parts[2]);
  if (NewStart == 0 || NewLen == 0) throw EMarkedField(kValueNotValid);
  UBBCode = Parts[0];
  Start = NewStart;
  Len = NewLen;
}

WString TMarkedItem::ToWideString() const { return UBBCode + u"|" + IntToStr(Start) + u"|" + IntToStr(Len); }

// Tests the operand only. The receiver's own validity is up to the caller, so loops over runs ask
// IsValid before they compare.
void TMarkedItem::CheckOperand(const TMarkedItem& AItem) const {
  if (!AItem.IsValid() || AItem.FCollection != FCollection) throw EMarkedField(u"Item is not valid to operate");
}

bool TMarkedItem::IsEqual(const TMarkedItem& AItem) const {
  CheckOperand(AItem);
  return Start == AItem.Start && Len == AItem.Len;
}

bool TMarkedItem::IsIncludedIn(const TMarkedItem& AItem) const {
  CheckOperand(AItem);
  return AItem.Start <= Start && EndPosition() <= AItem.EndPosition();
}

bool TMarkedItem::IsContain(const TMarkedItem& AItem) const {
  CheckOperand(AItem);
  return Start <= AItem.Start && AItem.EndPosition() <= EndPosition();
}

bool TMarkedItem::IsCrossed(const TMarkedItem& AItem) const {
  CheckOperand(AItem);
  // 1..5 and 4..8 are crossed; 1..5 and 2..3 share units too, but one contains the other.
  const bool Sharing = Start <= AItem.EndPosition() && AItem.Start <= EndPosition();
  return Sharing && !IsIncludedIn(AItem) && !IsContain(AItem);
}

bool TMarkedItem::IsClosed(const TMarkedItem& AItem) const {
  CheckOperand(AItem);
  // 1..3 and 4..6 are closed, while 1..3 and 5..6 are separate because unit 4 lies between them.
  return EndPosition() + 1 == AItem.Start || AItem.EndPosition() + 1 == Start;
}

bool TMarkedItem::IsSeperate(const TMarkedItem& AItem) const {
  CheckOperand(AItem);
  return EndPosition() + 1 < AItem.Start || AItem.EndPosition() + 1 < Start;
}

TMarkedItem& TMarkedItems::Items(int Index) const {
  KV_ASSERT(Index >= 0 && Index < Count());
  return *FItems[Index];
}

TMarkedItem& TMarkedItems::Add() {
  // Runs are held by pointer, so references to them survive growth of the vector. UnMark depends
  // on this when it reads Run after adding Rest.
  FItems.push_back(std::make_unique<TMarkedItem>(this));
  return *FItems.back();
}

void TMarkedItems::Delete(int Index) {
  KV_ASSERT(Index >= 0 && Index < Count());
  // With the cursor at 3, deleting index 1 moves it to 2, where the same run now stands; deleting
  // index 3 leaves it.
  FItems.erase(FItems.begin() + Index);
  // A continued search by position goes on from the run after the one it found.
  if (Index < FAtPosition) --FAtPosition;
}

int TMarkedItems::IndexOf(const TMarkedItem& AItem) const {
  // Compares addresses, not contents, so a run from MakeRun gives -1 even when an equal one is
  // listed.
  for (int I = 0; I < Count(); ++I)
    if (FItems[I].get() == &AItem) return I;
  return -1;
}

void TMarkedItems::LoadFromWideString(WStringView AText) {
  for (const WStringView Entry : SplitKeepEmpty(AText, u'\t')) {
    // ToWideString puts a tab after the last entry too, so the final piece is empty and ends the
    // loop here.
    if (Entry.empty()) return;
    if (HasSameItem(Entry)) continue;
    // Parsed into a local run first: a malformed entry throws before anything is added for it,
    // while the entries before it stay.
    TMarkedItem Run(this);
    Run.LoadFromWideString(Entry);
    Add().Assign(Run);
  }
}

WString TMarkedItems::ToWideString() const {
  WString Text;
  for (const auto& Run : FItems) Text += Run->ToWideString() + u"\t";
  return Text;
}

bool TMarkedItems::HasSameItem(WStringView ACode, int32_t AStart, int32_t ALen) const {
  return std::any_of(FItems.begin(), FItems.end(), [&](const auto& Run) {
    return Run->Start == AStart && Run->Len == ALen && AsciiSameText(Run->UBBCode, ACode);
  });
}

bool TMarkedItems::HasSameItem(WStringView AEntry) const {
  const std::vector<WStringView> Parts = SplitKeepEmpty(AEntry, u'|');
  return Parts.size() == 3 && HasSameItem(Parts[0], ReadNumber(Parts[1]), ReadNumber(Parts[2]));
}

bool TMarkedItems::CanMerge(const TMarkedItem& A, const TMarkedItem& B) const {
  return AsciiSameText(A.UBBCode, B.UBBCode) && !A.IsSeperate(B);
}

void TMarkedItems::MergeItem(TMarkedItem& AInto, const TMarkedItem& AFrom) {
  KV_ASSERT(&AInto != &AFrom);
  // The end is taken before Start moves, because EndPosition is derived from Start. 2..4 with 4..9
  // gives end 9, start 2, length 8.
  const int64_t End = std::max(AInto.EndPosition(), AFrom.EndPosition());
  AInto.Start = std::min(AInto.Start, AFrom.Start);
  AInto.Len = ToInt32(End - AInto.Start + 1);
  // Comes last because it destroys AFrom when that run is in the list.
  if (const int From = IndexOf(AFrom); From >= 0) Delete(From);
}

void TMarkedItems::MergeRunsFrom(TMarkedItem& AItem, int AFrom) {
  if (!AItem.IsValid()) return;
  // Each merge removes one run, so the restarts come to an end. With 1..3 as AItem and then 7..9
  // and 4..6, the first pass skips 7..9 and takes 4..6; after the restart 1..6 takes 7..9.
  for (int J = AFrom; J < Count();) {
    TMarkedItem& Other = *FItems[J];
    if (&Other != &AItem && Other.IsValid() && CanMerge(AItem, Other)) {
      MergeItem(AItem, Other);
      J = AFrom;  // the grown run may now reach runs passed over before
    } else {
      ++J;
    }
  }
}

// A run merged with every later run it can take cannot reach an earlier run
// afterwards: the union of two touching runs touches only what one of them touched.
void TMarkedItems::ScanItemAndMergeAll() {
  for (int I = 0; I < Count(); ++I) MergeRunsFrom(*FItems[I], I + 1);
}

TMarkedItem* TMarkedItems::AtItemFirst(WStringView ACode, int64_t APosition) const {
  FAtPosition = 0;
  return AtItem(ACode, APosition);
}

TMarkedItem* TMarkedItems::AtItem(WStringView ACode, int64_t APosition) const {
  while (FAtPosition < Count()) {
    // The cursor steps on before the test, so a run that is returned is not found again by the
    // next call. At the end of the list calls return null until the cursor is set back or a run is
    // added.
    TMarkedItem* Run = FItems[FAtPosition++].get();
    if (Run->IsValid() && AsciiSameText(Run->UBBCode, ACode) && Run->InItem(APosition)) return Run;
  }
  return nullptr;
}

WString TMarkedField::GetUBBText() const {
  struct TMarkedChar {
    char16_t MarkedChar;
    std::vector<WString> HeadUBBs;  // tags opening before the character
    std::vector<WString> TailUBBs;  // tags closing after it
  };
  struct TUBBStackItem {
    WString UBBCode;
    int64_t Position;
  };
  const int64_t N = Length(FText);
  std::vector<TMarkedChar> Chars(FText.size());
  for (size_t I = 0; I < FText.size(); ++I) Chars[I].MarkedChar = FText[I];
  for (int I = 0; I < FMarkedItems.Count(); ++I) {
    const TMarkedItem& Run = FMarkedItems.Items(I);
    // Only ends that lie in the text are noted. A lone run 3..9 in a text of 5 opens but has no
    // closing entry, and the assertion after the loop catches it.
    if (Run.Start >= 1 && Run.Start <= N) {
      std::vector<WString>& Head = Chars[Run.Start - 1].HeadUBBs;
      // Heads grow at the front and tails at the back, so of two runs on the same range the later
      // one encloses the earlier: b, then i, opens as i, b and closes as b, i.
      Head.insert(Head.begin(), Run.UBBCode);
    }
    if (const int64_t End = Run.EndPosition(); End >= 1 && End <= N) Chars[End - 1].TailUBBs.push_back(Run.UBBCode);
  }
  for (TMarkedChar& C : Chars) NestOneCharRuns(C.HeadUBBs, C.TailUBBs);

  // The stack holds the codes open at this point, innermost last. For "abcd" with b on 1..3 and i
  // on 2..4, i is on top when b ends at c. So i closes first, b follows, and i opens again at d.
  std::vector<TUBBStackItem> Stack;
  for (size_t I = 0; I < Chars.size(); ++I) {
    TMarkedChar& C = Chars[I];
    for (const WString& Code : C.HeadUBBs) {
      if (!Stack.empty() && Stack.back().UBBCode == Code)
        C.TailUBBs.insert(C.TailUBBs.begin(), Code);
      else
        Stack.push_back({Code, static_cast<int64_t>(I) + 1});
    }
    // T moves on only after a pop, so an entry that was inserted or swapped in is matched against
    // the stack on its own turn.
    for (size_t T = 0; T < C.TailUBBs.size();) {
      if (Stack.empty()) throw EMarkedField(u"UBBCode Stack Error");
      const WString Top = Stack.back().UBBCode;
      if (C.TailUBBs[T] != Top) {
        const auto Later = std::find(C.TailUBBs.begin() + T + 1, C.TailUBBs.end(), Top);
        if (Later == C.TailUBBs.end()) {
          // The open run closes here and reopens at the next character; the
          // entry inserted now pops it on the next turn.
          C.TailUBBs.insert(C.TailUBBs.begin() + T, Top);
          // After the last character there is nothing left to style, so the run is closed without
          // being reopened.
          if (I + 1 < Chars.size()) {
            std::vector<WString>& NextHead = Chars[I + 1].HeadUBBs;
            NextHead.insert(NextHead.begin(), Top);
          }
          continue;
        }
        // Codes that end at the same character may close in any order, so the list follows the
        // stack: b, i with i on top becomes i, b.
        std::swap(C.TailUBBs[T], *Later);
      }
      Stack.pop_back();
      ++T;
    }
  }
  KV_ASSERT(Stack.empty());

  WString Text;
  Text.reserve(FText.size() * 2);
  for (const TMarkedChar& C : Chars) {
    for (const WString& Code : C.HeadUBBs) Text += u"<" + Code + u">";
    Text += C.MarkedChar;
    for (const WString& Code : C.TailUBBs) Text += u"</" + Code + u">";
  }
  return Text;
}

bool TMarkedField::LoadFromWideString(WStringView ALine) {
  FMarkedItems.Clear();
  // Blanks split as well as semicolons: "my title;b|1|3" gives three parts and "title;" gives one,
  // and both are refused.
  const std::vector<WStringView> Parts = SplitDropEmpty(ALine, u"; ");
  if (Parts.size() != 2) return false;
  FieldName = Parts[0];
  FMarkedItems.LoadFromWideString(Parts[1]);
  return true;
}

void TMarkedField::AddFromWideString(WStringView ALine) {
  // Only semicolons split here, and the name part is not looked at, as the caller has already
  // found the field by it.
  const std::vector<WStringView> Parts = SplitDropEmpty(ALine, u";");
  if (Parts.size() == 2) FMarkedItems.LoadFromWideString(Parts[1]);
}

WString TMarkedField::ToWideString() const { return FieldName + u";" + FMarkedItems.ToWideString(); }

TMarkedItem TMarkedField::MakeRun(WStringView ACode, int32_t AStart, int32_t ALen) const {
  // The run is tied to this field's collection without being listed in it. That lets it pass
  // CheckOperand, and the caller can refuse bad arguments before changing anything.
  TMarkedItem Run(&FMarkedItems);
  Run.UBBCode = ACode;
  Run.Start = AStart;
  Run.Len = ALen;
  if (!Run.IsValid()) throw EMarkedField(kValueNotValid);
  return Run;
}

void TMarkedField::Changed() {
  // Calling an empty std::function would throw, and a field used on its own may have no listener.
  if (OnChanged) OnChanged(*this);
}

void TMarkedField::TextChanged() {
  Changed();
  if (OnFieldValueChanged) OnFieldValueChanged(*this, FieldName, FText);
}

// The first run that the new one can join takes it in, keeping its place and
// its code's letter case; what the grown run then reaches joins it too.
void TMarkedField::Mark(WStringView ACode, int32_t AStart, int32_t ALen) {
  const TMarkedItem Run = MakeRun(ACode, AStart, ALen);
  TMarkedItem* Into = nullptr;
  for (int I = 0; I < FMarkedItems.Count() && Into == nullptr; ++I) {
    TMarkedItem& Item = FMarkedItems.Items(I);
    // CanMerge checks only its second argument, so the listed run is tested first.
    if (Item.IsValid() && FMarkedItems.CanMerge(Item, Run)) Into = &Item;
  }
  if (Into == nullptr) {
    FMarkedItems.Add().Assign(Run);
  } else {
    FMarkedItems.MergeItem(*Into, Run);
    // With runs 1..3 and 5..7, marking 4..4 first grows 1..3 to 1..4, and this scan then takes in
    // 5..7, leaving 1..7.
    FMarkedItems.ScanItemAndMerge(*Into);
  }
  Changed();
}

void TMarkedField::UnMark(WStringView ACode, int32_t AStart, int32_t ALen) {
  const TMarkedItem Range = MakeRun(ACode, AStart, ALen);
  const int64_t RangeEnd = Range.EndPosition();
  for (int I = 0; I < FMarkedItems.Count();) {
    TMarkedItem& Run = FMarkedItems.Items(I);
    // Rest, added below, is reached by this same loop. It begins right after the range, so
    // IsClosed passes over it.
    if (!Run.IsValid() || !AsciiSameText(Run.UBBCode, ACode) || Run.IsSeperate(Range) || Run.IsClosed(Range)) {
      ++I;
      continue;
    }
    if (Run.IsIncludedIn(Range)) {
      FMarkedItems.Delete(I);
      continue;
    }
    // Read before Run.Len changes, since the end is derived from it.
    const int64_t RunEnd = Run.EndPosition();
    // Taking 4..5 off 2..9 cuts the run to 2..3 and adds 6..9 as a new run at the end of the list.
    if (Run.Start < Range.Start) {
      Run.Len = Range.Start - Run.Start;
      if (RunEnd > RangeEnd) {
        TMarkedItem& Rest = FMarkedItems.Add();
        Rest.UBBCode = Run.UBBCode;
        Rest.Start = ToInt32(RangeEnd + 1);
        Rest.Len = ToInt32(RunEnd - RangeEnd);
      }
    } else {
      // The run starts inside the range and ends beyond it, so at least one unit remains: 4..9
      // without 2..5 leaves 6..9.
      Run.Start = ToInt32(RangeEnd + 1);
      Run.Len = ToInt32(RunEnd - RangeEnd);
    }
    ++I;
  }
  Changed();
}

void TMarkedField::ClearFormat(int32_t AStart, int32_t ALen) {
  // The codes are copied out first because UnMark deletes and adds runs. Listeners are told once
  // per distinct code.
  std::vector<WString> Codes;
  for (int I = 0; I < FMarkedItems.Count(); ++I) {
    const WString& Code = FMarkedItems.Items(I).UBBCode;
    if (std::none_of(Codes.begin(), Codes.end(), [&](const WString& C) { return AsciiSameText(C, Code); }))
      Codes.push_back(Code);
  }
  for (const WString& Code : Codes)
    if (!Code.empty()) UnMark(Code, AStart, ALen);
}

void TMarkedField::ClearFormat() {
  FMarkedItems.Clear();
  Changed();
}

bool TMarkedField::IsMarked(WStringView ACode, int32_t AStart, int32_t ALen) const {
  const TMarkedItem Range = MakeRun(ACode, AStart, ALen);
  for (int I = 0; I < FMarkedItems.Count(); ++I) {
    const TMarkedItem& Run = FMarkedItems.Items(I);
    // One run must cover the range by itself: 1..3 and 4..6, loaded as two entries, do not make
    // 1..6 marked.
    if (Run.IsValid() && AsciiSameText(Run.UBBCode, ACode) && Range.IsIncludedIn(Run)) return true;
  }
  return false;
}

bool TMarkedField::HasStyle(WStringView ACode, int32_t APosition) const {
  // This moves the cursor that AtItem shares, so a walk with AtItem loses its place if this is
  // called between its steps.
  return FMarkedItems.AtItemFirst(ACode, APosition) != nullptr;
}

void TMarkedField::InsertText(WStringView AText, int32_t APosition) {
  const int64_t At = std::clamp<int64_t>(APosition, 1, Length(FText) + 1);
  const int64_t Count = Length(AText);
  FText.insert(static_cast<size_t>(At - 1), AText);
  for (int I = 0; I < FMarkedItems.Count(); ++I) {
    TMarkedItem& Run = FMarkedItems.Items(I);
    if (!Run.IsValid()) continue;
    // Two units put into run 3..5 at position 3 move it to 5..7, at 4 they stretch it to 3..7, and
    // at 6 they leave it alone.
    if (Run.Start >= At)
      Run.Start = ToInt32(Run.Start + Count);
    else if (Run.EndPosition() >= At)
      Run.Len = ToInt32(Run.Len + Count);
  }
  TextChanged();
}

void TMarkedField::DeleteText(int32_t AStart, int32_t ALen) {
  const int64_t First = std::max<int64_t>(AStart, 1);
  // The length counts from AStart even before the text: start -1 with length 4 removes units 1..2.
  // A range wholly outside returns below without notifying.
  const int64_t Last = std::min<int64_t>(int64_t{AStart} + ALen - 1, Length(FText));
  if (First > Last) return;
  const int64_t Count = Last - First + 1;
  FText.erase(static_cast<size_t>(First - 1), static_cast<size_t>(Count));
  for (int I = 0; I < FMarkedItems.Count();) {
    TMarkedItem& Run = FMarkedItems.Items(I);
    if (!Run.IsValid()) {
      ++I;
      continue;
    }
    const int64_t RunEnd = Run.EndPosition();
    // Before and After count the run's units on either side of the range. Removing 4..5 from 2..8
    // gives 2 and 3, so the run becomes 2..6. The Start - 1 bound keeps After from exceeding the
    // run's length when the run lies wholly behind the range.
    const int64_t Before = std::max<int64_t>(0, std::min(RunEnd, First - 1) - Run.Start + 1);
    const int64_t After = std::max<int64_t>(0, RunEnd - std::max<int64_t>(Last, Run.Start - 1));
    if (Before + After == 0) {
      FMarkedItems.Delete(I);
      continue;
    }
    // A run starting before the range stays, one behind it moves back by Count, and one starting
    // inside it begins where the text closed up.
    Run.Start = ToInt32(Run.Start < First ? Run.Start : Run.Start > Last ? Run.Start - Count : First);
    Run.Len = ToInt32(Before + After);
    ++I;
  }
  // Removing a gap can bring runs together: 1..2 and 5..6 without 3..4 become 1..4. This is done
  // before listeners are told.
  FMarkedItems.ScanItemAndMergeAll();
  TextChanged();
}

TMarkedField& TMarkedFields::GetMarkedFields(int Index) const {
  KV_ASSERT(Index >= 0 && Index < Count());
  return *FFields[Index];
}

TMarkedField& TMarkedFields::Add() {
  auto Field = std::make_unique<TMarkedField>();
  // The handlers hold this collection's address, which stays right because the class cannot be
  // copied and owns its fields.
  Field->OnChanged = [this](TMarkedField& F) { DoItemChanged(F); };
  Field->OnFieldValueChanged = [this](TMarkedField& F, const WString& Name, const WString& Value) {
    DoItemFieldValueChanged(F, Name, Value);
  };
  FFields.push_back(std::move(Field));
  return *FFields.back();
}

void TMarkedFields::Delete(int Index) {
  KV_ASSERT(Index >= 0 && Index < Count());
  FFields.erase(FFields.begin() + Index);
}

TMarkedField* TMarkedFields::GetMarkedFieldByName(WStringView AName) const {
  if (AName.empty()) return nullptr;
  // Names must match in letter case, unlike style codes.
  for (const auto& Field : FFields)
    if (Field->FieldName == AName) return Field.get();
  return nullptr;
}

TMarkedField* TMarkedFields::GetMarkedFieldByName(WStringView AName, bool AutoCreate) {
  TMarkedField* Field = GetMarkedFieldByName(AName);
  if (Field == nullptr && AutoCreate && !AName.empty()) {
    Field = &Add();
    Field->FieldName = AName;
  }
  return Field;
}

TMarkedField& TMarkedFields::MarkField(WStringView AFieldName, WStringView ACode, int32_t AStart, int32_t ALen) {
  TMarkedField* Field = GetMarkedFieldByName(AFieldName, true);
  if (Field == nullptr) throw EMarkedField(kValueNotValid);
  // A field made just now stays, without runs, if Mark throws.
  Field->Mark(ACode, AStart, ALen);
  return *Field;
}

WString TMarkedFields::GetToWideString() const {
  WString Text;
  for (const auto& Field : FFields) {
    const WString Line = Field->ToWideString();
    // Each run writes two bars, so a field without runs normally has none in its line and is left
    // out.
    if (Line.find(u'|') != WString::npos) Text += Line + u"\r\n";
  }
  return Text;
}

void TMarkedFields::LoadFromWideString(WStringView AText) {
  for (const WStringView Line : SplitLines(AText)) {
    if (Line.empty()) return;
    const size_t Semicolon = Line.find(u';');
    const WStringView Name = Semicolon == WStringView::npos ? WStringView() : Line.substr(0, Semicolon);
    if (TMarkedField* Known = GetMarkedFieldByName(Name)) {
      Known->AddFromWideString(Line);
      continue;
    }
    // The line is loaded into a field already in the list, and a refused line takes that last
    // field out again. A malformed run throws past the Delete, so the field stays with the runs
    // read so far.
    if (!Add().LoadFromWideString(Line)) Delete(Count() - 1);
  }
}

void TMarkedFields::DoItemChanged(TMarkedField&) {}

void TMarkedFields::DoItemFieldValueChanged(TMarkedField&, const WString&, const WString&) {}

}  // namespace zv
