#pragma once
// The ordered field lists of a document: TKVOleFields owns its fields and finds
// them by ID; TKVOleFieldsOfDocument holds one citation system's citation,
// list-field (bibliography or comment list) and report lists and queues the new
// and deleted fields as document actions.

#include "core/protocol/addin_consts.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/wstring.h"
#include "document/editor/ole_base_document.h"
#include "document/editor/ole_field.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <unordered_map>
#include <vector>

namespace zv {

class TKVOleFields {
  using TSlots = std::vector<std::unique_ptr<TKVOleField>>;

 public:
  // Takes the document's field class; the document must outlive the list.
  TKVOleFields(TKVOleBaseDocument& Document, TOleFieldType FieldType);
  TKVOleFields(const TKVOleFields&) = delete;
  TKVOleFields& operator=(const TKVOleFields&) = delete;

  TKVOleField& Add(std::unique_ptr<TKVOleField> Field);
  // A new field of the document's field class and this list's kind over a
  // snapshot entry, which it keeps alive.
  TKVOleField& Add(TJSONObjectPtr FieldJo);
  // A field the document creates at FieldPos, appended.
  TKVOleField& New(TOleFieldType FieldType, TOleFieldPos FieldPos);
  // Appends Field; when a listed field carries its ID, Field first gets an ID
  // derived from that ID and the copy's number, the same at every request.
  TKVOleField& AddAsUnique(std::unique_ptr<TKVOleField> Field);
  // The first position of a field with that ID (exact text), or -1. Reads the
  // ID of every listed field; a listed field's ID must not change afterwards.
  int32_t IndexOfFieldID(const WString& ID);
  int32_t IndexOf(const TKVOleField& Field) const;
  // Removes and frees Field; nothing when it is not listed.
  void Delete(const TKVOleField& Field);
  void Clear();
  // Exchanges the fields with Other, a list of the same document and kind.
  void Swap(TKVOleFields& Other);
  // Moves every field to the end of Dest; this list is empty afterwards.
  void CollectFields(TKVOleFields& Dest);
  // Hands the field at Index to Dest (AddAsUnique when Unique) and leaves its
  // slot empty. A field that Dest refuses with an exception stays here.
  void MoveTo(int32_t Index, TKVOleFields& Dest, bool Unique);
  // The last field, or null when the list is empty.
  TKVOleField* Last() const;
  // Raises "List index out of bounds" outside the list.
  TKVOleField& GetFields(int32_t Index) const;
  int32_t GetCount() const { return static_cast<int32_t>(FList.size()); }
  // Changes whenever a field joins or leaves the list.
  uint64_t Revision() const { return FRevision; }
  void InvalidateIndexes();
  TOleFieldType FieldType() const { return FFieldType; }

  // Walks the fields in order. Only the document's enumeration list has empty
  // slots (MoveTo), and it is not walked.
  class TIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TKVOleField;
    using difference_type = std::ptrdiff_t;
    using pointer = TKVOleField*;
    using reference = TKVOleField&;

    TIterator() = default;
    explicit TIterator(TSlots::const_iterator It) : FIt(It) {}
    TKVOleField& operator*() const { return **FIt; }
    TKVOleField* operator->() const { return FIt->get(); }
    TIterator& operator++() {
      ++FIt;
      return *this;
    }
    TIterator operator++(int) {
      TIterator Old = *this;
      ++FIt;
      return Old;
    }
    bool operator==(const TIterator&) const = default;

   private:
    TSlots::const_iterator FIt;
  };
  TIterator begin() const { return TIterator(FList.begin()); }
  TIterator end() const { return TIterator(FList.end()); }

 private:
  // Gives Field a derived ID when a listed field carries its ID.
  void MakeUnique(TKVOleField& Field);
  void DropIDIndex();

  TKVOleBaseDocument& FDocument;
  TKVOleFieldClass FFieldClass;
  TOleFieldType FFieldType;
  TSlots FList;
  // First position of each ID, built by the first look-up and kept up by Add.
  std::unordered_map<WString, int32_t> FIDIndex;
  bool FIDIndexed = false;
  // Per copied ID, the copy number its last copy got, so that the n-th copy
  // does not try the n-1 numbers before it.
  std::unordered_map<WString, int32_t> FLastCopy;
  uint64_t FRevision = 0;
};

class TKVOleFieldsOfDocument {
 public:
  // CitationFieldType is oftCitation (reference system) or oftComment (comment
  // system); any other kind is an assertion failure.
  TKVOleFieldsOfDocument(TKVOleBaseDocument& Document, TOleFieldType CitationFieldType);

  TKVOleFields& CitationFields() { return FCitationFields; }
  // The bibliography of the reference system, the comment list of the comment system.
  TKVOleFields& BibFields() { return FBibFields; }
  TKVOleFields& ReportFields() { return FReportFields; }

  // Empties the citation list only.
  void Clear() { FCitationFields.Clear(); }
  // Moves the citation, list-field and report fields, in that order, to Dest.
  void CollectFields(TKVOleFields& Dest);
  void InvalidateIndexes();

  // A new field with its "Field" action: a citation at the selection with a
  // new ID, a list or report field at the end of the document.
  TKVOleField& NewCitationField();
  TKVOleField& NewBibField();
  TKVOleField& NewReportField();

  // Queues the "Delete" action of Field and removes and frees it.
  void DeleteCitationField(TKVOleField& Field);
  void DeleteBibFields() { DeleteFields(FBibFields); }
  void DeleteReportFields() { DeleteFields(FReportFields); }
  // Queues a "Delete" action per field, in list order, and empties the list.
  void DeleteFields(TKVOleFields& Fields);
  // Queues the "Delete" action of Field by the code the document holds (its own
  // code for a field created in this request); the field stays listed.
  void DeleteField(TKVOleField& Field);

  // The first listed citation that is valid and has that ID, or null.
  TKVOleField* FindValidCitation(const WString& FieldUID);

 private:
  TKVOleField& NewListField(TKVOleFields& List);

  TKVOleBaseDocument& FDocument;
  TKVOleFields FCitationFields;
  TKVOleFields FBibFields;
  TKVOleFields FReportFields;
};

}  // namespace zv
