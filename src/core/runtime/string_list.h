#pragma once
// TWideStringList: ordered UTF-16 lines, each with an attached object pointer
// (not owned), with sorted, duplicates and case options, name=value access and
// a change notification. Not thread-safe.

#include "core/runtime/wstring.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace zv {

enum TDuplicates : uint8_t { dupIgnore, dupAccept, dupError };

class TWideStringList {
 public:
  TWideStringList() = default;
  TWideStringList(const TWideStringList& Other) { Assign(Other); }
  TWideStringList& operator=(const TWideStringList& Other) {
    Assign(Other);
    return *this;
  }
  virtual ~TWideStringList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  const WString& Strings(int Index) const;
  // Refused on a sorted list; otherwise Put.
  void PutString(int Index, const WString& S);
  void* Objects(int Index) const;
  void PutObject(int Index, void* Object);

  // Adding to a sorted list inserts at the sorted place and applies Duplicates.
  int Add(const WString& S) { return AddObject(S, nullptr); }
  virtual int AddObject(const WString& S, void* Object);
  void Insert(int Index, const WString& S) { InsertObject(Index, S, nullptr); }
  void InsertObject(int Index, const WString& S, void* Object);
  virtual void Delete(int Index);
  virtual void Clear();
  void Exchange(int A, int B);
  void Move(int CurIndex, int NewIndex);
  void AddStrings(const TWideStringList& Other);
  virtual void Assign(const TWideStringList& Other);

  virtual int IndexOf(const WString& S) const;
  int IndexOfObject(const void* Object) const;
  // Binary search of a sorted list: true when found; Index is the match or the insertion place.
  bool Find(const WString& S, int& Index) const;

  // name=value lines; the separator is NameValueSeparator.
  WString Names(int Index) const;
  WString ValueFromIndex(int Index) const;
  virtual int IndexOfName(const WString& Name) const;
  WString Values(const WString& Name) const;
  // An empty value removes the line, as in the platform's list.
  void SetValue(const WString& Name, const WString& Value);

  // Lines joined with LineBreak after each; SetText splits at CR LF, CR or LF.
  WString Text() const;
  void SetText(const WString& Value);
  // Items joined by ","; an item that is empty or holds a blank, a control
  // character, a "," or a '"' is quoted with '"' (inner quotes doubled).
  WString CommaText() const;
  // Splits at "," and, outside quotes, at blanks and control characters; a
  // trailing "," adds an empty item.
  void SetCommaText(const WString& Value);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool Value);
  TDuplicates Duplicates = dupIgnore;
  char16_t NameValueSeparator = u'=';
  WString LineBreak = u"\n";

  void Sort();

  // A pair held by TUpdateScope, so an error in between cannot leave it open.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  std::function<void(TWideStringList&)> OnChange;

  // Unicode simple fold unless CaseSensitive, where the order is by UTF-16 unit.
  virtual int CompareStrings(const WString& A, const WString& B) const;

 protected:
  // Every insertion (Add, Insert, SetText, SetValue) ends in InsertItem and every
  // replacement (PutString, SetValue) in Put, so a subclass sees each change.
  virtual void InsertItem(int Index, const WString& S, void* Object);
  virtual void Put(int Index, const WString& S);
  virtual void Changed();

 private:
  struct Item {
    WString S;
    void* Object;
  };
  void CheckIndex(int Index) const;
  void CheckIndexForInsert(int Index) const;
  std::vector<Item> FItems;
  bool FSorted = false;
  bool FCaseSensitive = false;
  int FUpdateCount = 0;
};

// BeginUpdate now and EndUpdate on every way out of the scope: an error in
// between leaves the update count as it was, and the change is still reported.
class TUpdateScope {
 public:
  explicit TUpdateScope(TWideStringList& List) : FList(List), FUnwinding(std::uncaught_exceptions()) {
    FList.BeginUpdate();
  }
  ~TUpdateScope() noexcept(false);
  TUpdateScope(const TUpdateScope&) = delete;
  TUpdateScope& operator=(const TUpdateScope&) = delete;

 private:
  TWideStringList& FList;
  int FUnwinding;
};

}  // namespace zv
