#pragma once
// Character styles kept beside a reference's field values (its "_marked_fields"
// value): per field, runs of the plain text with a style code ("b", "sub" ...),
// their text form, the plain text with nesting markup tags, and the edits that
// keep runs in step with the text.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zv {

// "Value is not valid", "Item is not valid to operate", "UBBCode Stack Error".
class EMarkedField : public EKV {
 public:
  using EKV::EKV;
};

class TMarkedItems;

// One styled run: Len units from the 1-based Start.
class TMarkedItem {
 public:
  explicit TMarkedItem(const TMarkedItems* ACollection) : FCollection(ACollection) {}
  TMarkedItem(const TMarkedItem&) = default;
  // An item stays in the collection that made it: assigning copies the run only.
  TMarkedItem& operator=(const TMarkedItem&) = delete;
  void Assign(const TMarkedItem& Source);

  int32_t Len = 0;
  int32_t Start = 0;
  // The tag name without brackets.
  WString UBBCode;

  int64_t EndPosition() const { return int64_t{Start} + Len - 1; }
  // Start and Len above 0, a code, and an end that 32 bits can hold.
  bool IsValid() const;
  const TMarkedItems* Collection() const { return FCollection; }

  // "code|start|len"; raises EMarkedField "Value is not valid" unless there are
  // three parts and start and length read as numbers other than 0.
  void LoadFromWideString(WStringView AEntry);
  WString ToWideString() const;

  bool InItem(int64_t APosition) const { return Start <= APosition && APosition <= EndPosition(); }
  // The forms against another item compare ranges, not codes, and raise
  // EMarkedField "Item is not valid to operate" unless it is a valid run of
  // the same collection.
  bool IsEqual(const TMarkedItem& AItem) const;
  // Every unit of this run lies in AItem.
  bool IsIncludedIn(const TMarkedItem& AItem) const;
  // Every unit of AItem lies in this run.
  bool IsContain(const TMarkedItem& AItem) const;
  // Sharing units, neither run inside the other.
  bool IsCrossed(const TMarkedItem& AItem) const;
  // Touching without sharing a unit.
  bool IsClosed(const TMarkedItem& AItem) const;
  // Neither sharing nor touching.
  bool IsSeperate(const TMarkedItem& AItem) const;

 private:
  void CheckOperand(const TMarkedItem& AItem) const;

  const TMarkedItems* FCollection;
};

// The runs of one field, in the order they were added.
class TMarkedItems {
 public:
  TMarkedItems() = default;
  TMarkedItems(const TMarkedItems&) = delete;
  TMarkedItems& operator=(const TMarkedItems&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TMarkedItem& Items(int Index) const;
  TMarkedItem& Add();
  void Delete(int Index);
  void Clear() {
    FItems.clear();
    FAtPosition = 0;
  }

  // Entries separated by tabs, up to the first empty one; an entry equal to a
  // present run is skipped. Stops at the first malformed entry with EMarkedField.
  void LoadFromWideString(WStringView AText);
  // Every entry followed by a tab.
  WString ToWideString() const;
  // A run with this code (letter case aside), start and length exists.
  bool HasSameItem(WStringView ACode, int32_t AStart, int32_t ALen) const;
  // The same for "code|start|len"; false for a malformed entry.
  bool HasSameItem(WStringView AEntry) const;

  // Same code (letter case aside) and sharing or touching units.
  bool CanMerge(const TMarkedItem& A, const TMarkedItem& B) const;
  // AInto covers both runs; AFrom leaves the collection when it is in it.
  void MergeItem(TMarkedItem& AInto, const TMarkedItem& AFrom);
  // Merges into AItem every valid run it can take, until none is left.
  void ScanItemAndMerge(TMarkedItem& AItem) { MergeRunsFrom(AItem, 0); }
  // Afterwards no two valid runs of one code share or touch units.
  void ScanItemAndMergeAll();
  // The first valid run of the code (letter case aside) that covers APosition, or null.
  TMarkedItem* AtItemFirst(WStringView ACode, int64_t APosition) const;
  // The same search, going on after the run that the last search found.
  TMarkedItem* AtItem(WStringView ACode, int64_t APosition) const;

 private:
  int IndexOf(const TMarkedItem& AItem) const;
  void MergeRunsFrom(TMarkedItem& AItem, int AFrom);

  std::vector<std::unique_ptr<TMarkedItem>> FItems;
  // Where the last search by position stopped: the index after the run it
  // found. A search cursor, not part of the runs, so searching stays const.
  mutable int FAtPosition = 0;
};

class TMarkedField {
 public:
  TMarkedField() = default;
  TMarkedField(const TMarkedField&) = delete;
  TMarkedField& operator=(const TMarkedField&) = delete;

  WString FieldName;
  TMarkedItems& MarkedItems() { return FMarkedItems; }
  const TMarkedItems& MarkedItems() const { return FMarkedItems; }
  const WString& GetPlainText() const { return FText; }
  void SetPlainText(WStringView Value) { FText = Value; }

  // The plain text with "<code>" before and "</code>" after each run, crossing
  // runs closed and reopened so that the tags nest. Raises EMarkedField "UBBCode
  // Stack Error" for runs of one code that overlap, and EAssertionFailed for a
  // run that reaches past the text.
  WString GetUBBText() const;

  // One line of the text form, "name;runs": its runs replace the field's. False
  // (runs cleared) unless the line splits at ";" and blanks into exactly two parts.
  bool LoadFromWideString(WStringView ALine);
  // Adds the runs of a line that splits at ";" into exactly two parts; other lines are ignored.
  void AddFromWideString(WStringView ALine);
  WString ToWideString() const;

  // The edits below raise EMarkedField "Value is not valid" for a run that is not valid.
  // Adds a run, merged with the runs of its code that it shares or touches units with.
  void Mark(WStringView ACode, int32_t AStart, int32_t ALen);
  // Takes the code off a range, shortening or splitting its runs.
  void UnMark(WStringView ACode, int32_t AStart, int32_t ALen);
  void ClearFormat(int32_t AStart, int32_t ALen);
  void ClearFormat();
  // One run of the code covers the whole range.
  bool IsMarked(WStringView ACode, int32_t AStart, int32_t ALen) const;
  bool HasStyle(WStringView ACode, int32_t APosition) const;
  // Runs after APosition move, a run around it grows; APosition is clamped to the text.
  void InsertText(WStringView AText, int32_t APosition);
  // Runs after the range move back, runs in it shrink or go; the range is clamped to the text.
  void DeleteText(int32_t AStart, int32_t ALen);

  // After a change of the runs, and after an edit of the text with the new value.
  std::function<void(TMarkedField&)> OnChanged;
  std::function<void(TMarkedField&, const WString& AFieldName, const WString& AValue)> OnFieldValueChanged;

 private:
  TMarkedItem MakeRun(WStringView ACode, int32_t AStart, int32_t ALen) const;
  void Changed();
  void TextChanged();

  WString FText;
  TMarkedItems FMarkedItems;
};

// The "_marked_fields" value of a reference: one field per line.
class TMarkedFields {
 public:
  TMarkedFields() = default;
  TMarkedFields(const TMarkedFields&) = delete;
  TMarkedFields& operator=(const TMarkedFields&) = delete;
  virtual ~TMarkedFields() = default;

  int Count() const { return static_cast<int>(FFields.size()); }
  TMarkedField& GetMarkedFields(int Index) const;
  // Appends a field whose notifications reach DoItemChanged and DoItemFieldValueChanged.
  TMarkedField& Add();
  void Delete(int Index);
  void Clear() { FFields.clear(); }
  // The first field of exactly that name; null for none and for an empty name.
  TMarkedField* GetMarkedFieldByName(WStringView AName) const;
  TMarkedField* GetMarkedFieldByName(WStringView AName, bool AutoCreate);
  // Raises EMarkedField "Value is not valid" for an empty field name or a run that is not valid.
  TMarkedField& MarkField(WStringView AFieldName, WStringView ACode, int32_t AStart, int32_t ALen);

  // Lines of the fields that have runs, each ended by CR LF.
  WString GetToWideString() const;
  // Adds to what is there, line by line up to the first empty line: runs of a
  // known field are added to it, a new field is made from its line. Stops at
  // the first malformed run with EMarkedField.
  void LoadFromWideString(WStringView AText);

 protected:
  virtual void DoItemChanged(TMarkedField& AField);
  virtual void DoItemFieldValueChanged(TMarkedField& AField, const WString& AFieldName, const WString& AValue);

 private:
  std::vector<std::unique_ptr<TMarkedField>> FFields;
};

}  // namespace zv
