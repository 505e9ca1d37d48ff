/*
 * Keeps the lines in one vector and routes edits through a few primitives that finish with
 * Changed. While an update is open, Changed stays silent, and the outermost EndUpdate reports
 * once. Bulk operations use TUpdateScope for this. Searching a sorted list relies on its order
 * matching CompareStrings, so turning sorting on, or changing case sensitivity while sorted, sorts
 * again.
 */
#include "core/runtime/string_list.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <algorithm>

namespace zv {

void TWideStringList::CheckIndex(int Index) const {
  if (Index < 0 || Index >= Count())
    throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
}

// Index may equal Count() here, which appends.
void TWideStringList::CheckIndexForInsert(int Index) const {
  if (Index < 0 || Index > Count())
    throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
}

const WString& TWideStringList::Strings(int Index) const {
  CheckIndex(Index);
  return FItems[Index].S;
}

void TWideStringList::PutString(int Index, const WString& S) {
  // A replaced text could break the order that Find's binary search needs.
  if (FSorted) throw EKV(u"Operation not allowed on sorted list");
  Put(Index, S);
}

void TWideStringList::Put(int Index, const WString& S) {
  CheckIndex(Index);
  FItems[Index].S = S;
  Changed();
}

void* TWideStringList::Objects(int Index) const {
  CheckIndex(Index);
  return FItems[Index].Object;
}

void TWideStringList::PutObject(int Index, void* Object) {
  CheckIndex(Index);
  FItems[Index].Object = Object;
  Changed();
}

int TWideStringList::AddObject(const WString& S, void* Object) {
  // Stays at the end for an unsorted list, where Duplicates is not consulted. On a sorted list
  // Find overwrites it, with the insertion place even when it returns false.
  int Index = Count();
  if (FSorted && Find(S, Index)) {
    // The existing line keeps its own object; the one passed in is dropped.
    if (Duplicates == dupIgnore) return Index;
    if (Duplicates == dupError) throw EKV(u"String list does not allow duplicates");
  }
  InsertItem(Index, S, Object);
  return Index;
}

void TWideStringList::InsertObject(int Index, const WString& S, void* Object) {
  if (FSorted) throw EKV(u"Operation not allowed on sorted list");
  CheckIndexForInsert(Index);
  InsertItem(Index, S, Object);
}

void TWideStringList::InsertItem(int Index, const WString& S, void* Object) {
  FItems.insert(FItems.begin() + Index, Item{S, Object});
  Changed();
}

void TWideStringList::Delete(int Index) {
  CheckIndex(Index);
  FItems.erase(FItems.begin() + Index);
  Changed();
}

void TWideStringList::Clear() {
  // Clearing an empty list sends no notification.
  if (FItems.empty()) return;
  FItems.clear();
  Changed();
}

void TWideStringList::Exchange(int A, int B) {
  CheckIndex(A);
  CheckIndex(B);
  std::swap(FItems[A], FItems[B]);
  Changed();
}

void TWideStringList::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex) return;
  CheckIndex(CurIndex);
  CheckIndex(NewIndex);
  // NewIndex is the position in the finished list: moving 0 to 2 in a, b, c, d gives b, c, a, d.
  // Erasing first makes this hold in both directions.
  Item Moved = std::move(FItems[CurIndex]);
  FItems.erase(FItems.begin() + CurIndex);
  FItems.insert(FItems.begin() + NewIndex, std::move(Moved));
  Changed();
}

void TWideStringList::AddStrings(const TWideStringList& Other) {
  const TUpdateScope Update(*this);
  for (int I = 0; I < Other.Count(); ++I) AddObject(Other.FItems[I].S, Other.FItems[I].Object);
}

void TWideStringList::Assign(const TWideStringList& Other) {
  // Without this, clearing FItems would also empty the source.
  if (&Other == this) return;
  const TUpdateScope Update(*this);
  FItems.clear();
  Duplicates = Other.Duplicates;
  FSorted = Other.FSorted;
  FCaseSensitive = Other.FCaseSensitive;
  NameValueSeparator = Other.NameValueSeparator;
  LineBreak = Other.LineBreak;
  // Copied as a whole, since the order already fits the options just taken over. InsertItem is not
  // called for these lines, and OnChange and the update count remain this list's own.
  FItems = Other.FItems;
}

int TWideStringList::CompareStrings(const WString& A, const WString& B) const {
  return FCaseSensitive ? CompareStr(A, B) : WideCompareText(A, B);
}

int TWideStringList::IndexOf(const WString& S) const {
  if (FSorted) {
    int Index;
    return Find(S, Index) ? Index : -1;
  }
  for (int I = 0; I < Count(); ++I)
    if (CompareStrings(FItems[I].S, S) == 0) return I;
  return -1;
}

int TWideStringList::IndexOfObject(const void* Object) const {
  // Compares addresses only; a null pointer finds the first line without an object.
  for (int I = 0; I < Count(); ++I)
    if (FItems[I].Object == Object) return I;
  return -1;
}

// Narrows Lo and Hi until they cross, leaving Lo at the first line not below S. In a, c, e a
// search for "d" ends with Index 2 and false. The list must already be ordered by CompareStrings.
bool TWideStringList::Find(const WString& S, int& Index) const {
  int Lo = 0, Hi = Count() - 1;
  bool Found = false;
  while (Lo <= Hi) {
    const int Mid = Lo + (Hi - Lo) / 2;
    const int C = CompareStrings(FItems[Mid].S, S);
    if (C < 0) {
      Lo = Mid + 1;
    } else {
      Hi = Mid - 1;
      if (C == 0) {
        Found = true;
        // with duplicates accepted, the first of the equal lines is the match
        if (Duplicates != dupAccept) Lo = Mid;
      }
    }
  }
  Index = Lo;
  return Found;
}

WString TWideStringList::Names(int Index) const {
  const WString& S = Strings(Index);
  // Splits at the first separator: "a=b=c" has the name "a" and the value "b=c". A line without a
  // separator, or starting with one, has neither.
  const size_t P = S.find(NameValueSeparator);
  return P == WString::npos || P == 0 ? WString() : S.substr(0, P);
}

WString TWideStringList::ValueFromIndex(int Index) const {
  const WString& S = Strings(Index);
  const size_t P = S.find(NameValueSeparator);
  return P == WString::npos || P == 0 ? WString() : S.substr(P + 1);
}

int TWideStringList::IndexOfName(const WString& Name) const {
  for (int I = 0; I < Count(); ++I) {
    const WString& S = FItems[I].S;
    const size_t P = S.find(NameValueSeparator);
    if (P != WString::npos && P > 0 && CompareStrings(S.substr(0, P), Name) == 0) return I;
  }
  return -1;
}

// A missing name and a name with an empty value both return an empty text; IndexOfName tells them
// apart.
WString TWideStringList::Values(const WString& Name) const {
  const int I = IndexOfName(Name);
  return I < 0 ? WString() : ValueFromIndex(I);
}

void TWideStringList::SetValue(const WString& Name, const WString& Value) {
  const int I = IndexOfName(Name);
  if (Value.empty()) {
    if (I >= 0) Delete(I);
    return;
  }
  // Only the first line with this name is replaced, and its object stays attached.
  const WString Line = Name + NameValueSeparator + Value;
  if (I < 0)
    Add(Line);
  else
    Put(I, Line);
}

WString TWideStringList::Text() const {
  WString Out;
  for (const Item& I : FItems) {
    Out += I.S;
    // The last line gets a break too, and SetText does not read that as an extra empty line.
    Out += LineBreak;
  }
  return Out;
}

void TWideStringList::SetText(const WString& Value) {
  const TUpdateScope Update(*this);
  Clear();
  size_t I = 0;
  while (I < Value.size()) {
    size_t E = I;
    while (E < Value.size() && Value[E] != u'\r' && Value[E] != u'\n') ++E;
    Add(Value.substr(I, E - I));
    // CR and a following LF are taken as one break, so "a", CR LF, CR LF, "b" gives three lines,
    // the middle one empty.
    if (E < Value.size() && Value[E] == u'\r') ++E;
    if (E < Value.size() && Value[E] == u'\n') ++E;
    I = E;
  }
}

WString TWideStringList::CommaText() const {
  WString Out;
  for (size_t N = 0; N < FItems.size(); ++N) {
    if (N > 0) Out += u',';
    const WString& S = FItems[N].S;
    // An empty item needs its quotes, or a list of one empty line would look like an empty list.
    bool Quote = S.empty();
    for (char16_t C : S) Quote = Quote || C <= u' ' || C == u',' || C == u'"';
    if (!Quote) {
      Out += S;
      continue;
    }
    Out += u'"';
    for (char16_t C : S) {
      // Doubles an inner quote: x"y becomes "x""y".
      if (C == u'"') Out += u'"';
      Out += C;
    }
    Out += u'"';
  }
  return Out;
}

void TWideStringList::SetCommaText(const WString& Value) {
  const TUpdateScope Update(*this);
  Clear();
  size_t P = 0;
  const size_t N = Value.size();
  auto SkipBlanks = [&] {
    while (P < N && Value[P] >= 1 && Value[P] <= u' ') ++P;
  };
  SkipBlanks();
  while (P < N) {
    WString Item;
    if (Value[P] == u'"') {
      ++P;
      while (P < N) {
        if (Value[P] == u'"') {
          // A doubled quote stands for one quote within the item; a single one closes it. Without
          // a closing quote the item runs to the end of the text.
          if (P + 1 < N && Value[P + 1] == u'"') {
            Item += u'"';
            P += 2;
            continue;
          }
          ++P;
          break;
        }
        Item += Value[P++];
      }
    } else {
      const size_t Start = P;
      while (P < N && Value[P] > u' ' && Value[P] != u',') ++P;
      Item = Value.substr(Start, P - Start);
    }
    // Two commas in a row reach this with an empty Item, so "a,,b" yields three items.
    Add(Item);
    SkipBlanks();
    if (P < N && Value[P] == u',') {
      // The loop ends once P reaches N, so the empty item after a final comma has to be added
      // here: "a," gives "a" and an empty one.
      if (P + 1 == N) Add(WString());
      ++P;
      SkipBlanks();
    }
  }
}

void TWideStringList::SetSorted(bool Value) {
  if (Value == FSorted) return;
  // Equal lines already present are kept, as Duplicates applies only to later additions. Switching
  // sorting off leaves the order as it is and notifies nobody.
  if (Value) Sort();
  FSorted = Value;
}

void TWideStringList::SetCaseSensitive(bool Value) {
  if (Value == FCaseSensitive) return;
  FCaseSensitive = Value;
  // The two comparisons order lines differently, so Find would miss lines in the old order.
  if (FSorted) Sort();
}

void TWideStringList::Sort() {
  // Stable, so equal lines keep their relative order. Calling this directly does not set FSorted,
  // and later additions go to the end.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [this](const Item& A, const Item& B) { return CompareStrings(A.S, B.S) < 0; });
  Changed();
}

void TWideStringList::EndUpdate() {
  KV_ASSERT(FUpdateCount > 0);
  // The count drops before the handler runs, so it is right even if the handler throws. Changed is
  // called whether or not anything was edited.
  if (--FUpdateCount == 0) Changed();
}

void TWideStringList::Changed() {
  if (FUpdateCount == 0 && OnChange) OnChange(*this);
}

TUpdateScope::~TUpdateScope() noexcept(false) {
  // Compared with the count at construction, not with zero, so a scope opened during another
  // unwinding still lets its handler's error through.
  if (std::uncaught_exceptions() == FUnwinding) {
    FList.EndUpdate();
    return;
  }
  // An error is already on its way out; a second one from a change handler
  // would end the process, so the first is the one reported.
  try {
    FList.EndUpdate();
  } catch (const std::exception&) {
  }
}

}  // namespace zv
