/*
 * Owns the fields in document order and queues the protocol actions that create or delete them. A
 * list builds its ID index at the first look-up, extends it on Add and drops it when a field is
 * removed or moved out, so positions in it stay true. A duplicate gets its derived ID before it is
 * listed, because the index takes each ID only once. TKVOleFieldsOfDocument joins three such lists
 * and reports to NetMode, reading a field's code before the list frees it.
 */
#include "document/editor/ole_fields.h"

#include "core/protocol/field_codes.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/guid.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <openssl/evp.h>

#include <array>
#include <string>
#include <utility>

namespace zv {

namespace {

// The name space of the IDs given to copied fields.
constexpr std::array<uint8_t, 16> kCopiedFieldNamespace = {0x5b, 0x0e, 0x8c, 0x41, 0x7d, 0x2a, 0x4f, 0x93,
                                                           0xa6, 0x1c, 0x30, 0xe2, 0x94, 0x57, 0xbd, 0x08};

// A name-based (version 5) GUID of the copied ID and the copy's number: every
// request gives a copy the ID it got before, so its data variable is reused.
WString CopiedFieldID(const WString& ID, int32_t Occurrence) {
  std::string Name(kCopiedFieldNamespace.begin(), kCopiedFieldNamespace.end());
  // For the ID X and copy number 2 the hashed bytes are the 16 name space bytes followed by "X#2"
  // in UTF-8.
  Name += WToUtf8(Format(u"%s#%d", {ID, Occurrence}));
  std::array<unsigned char, EVP_MAX_MD_SIZE> Hash{};
  unsigned int Size = 0;
  KV_ASSERT(EVP_Digest(Name.data(), Name.size(), Hash.data(), &Size, EVP_sha1(), nullptr) == 1);
  // Version 5 goes into the high half of byte 6 and the variant bits 10 to the top of byte 8: 0xAB
  // becomes 0x5B in the first, 0xFF becomes 0xBF in the second.
  Hash[6] = static_cast<unsigned char>((Hash[6] & 0x0F) | 0x50);
  Hash[8] = static_cast<unsigned char>((Hash[8] & 0x3F) | 0x80);
  TGUID G;
  // The numbers are put together high byte first, so the text does not depend on the machine's
  // byte order. Of the 20 hash bytes the last four are not used.
  G.D1 = (uint32_t{Hash[0]} << 24) | (uint32_t{Hash[1]} << 16) | (uint32_t{Hash[2]} << 8) | Hash[3];
  G.D2 = static_cast<uint16_t>((Hash[4] << 8) | Hash[5]);
  G.D3 = static_cast<uint16_t>((Hash[6] << 8) | Hash[7]);
  for (int I = 0; I < 8; ++I) G.D4[I] = Hash[8 + I];
  return GUIDToString(G);
}

// Called from the constructor's initialiser list, so the kind is checked before the first of the
// three lists is built.
TOleFieldType CheckedCitationType(TOleFieldType CitationFieldType) {
  KV_ASSERT(CitationFieldType == oftCitation || CitationFieldType == oftComment);
  KV_ASSERT(COleCitationFieldToBibField(CitationFieldType) != oftNone);
  return CitationFieldType;
}

}  // namespace

TKVOleFields::TKVOleFields(TKVOleBaseDocument& Document, TOleFieldType FieldType)
    : FDocument(Document), FFieldClass(Document.GetFieldClass()), FFieldType(FieldType) {}

TKVOleField& TKVOleFields::Add(std::unique_ptr<TKVOleField> Field) {
  KV_ASSERT(Field != nullptr);
  TKVOleField& Added = *FList.emplace_back(std::move(Field));
  ++FRevision;
  // emplace leaves an ID that is already present at its earlier position, which keeps the index at
  // the first field of each ID.
  if (FIDIndexed) FIDIndex.emplace(Added.GetID(), GetCount() - 1);
  return Added;
}

TKVOleField& TKVOleFields::Add(TJSONObjectPtr FieldJo) {
  std::unique_ptr<TKVOleField> Field = FFieldClass(FDocument.FieldData(), FFieldType);
  // The entry is set before the field is listed, since Add may read the ID at once.
  Field->SetFieldJo(std::move(FieldJo));
  return Add(std::move(Field));
}

TKVOleField& TKVOleFields::New(TOleFieldType FieldType, TOleFieldPos FieldPos) {
  return Add(FDocument.CreateField(FieldType, FieldPos));
}

TKVOleField& TKVOleFields::AddAsUnique(std::unique_ptr<TKVOleField> Field) {
  MakeUnique(*Field);
  return Add(std::move(Field));
}

// A duplicate must be a citation or comment field, as ResetID asserts the kind. Field must not be
// in the list yet, or it would be found as its own duplicate.
void TKVOleFields::MakeUnique(TKVOleField& Field) {
  // Held as a copy, because the text behind GetID may change in ResetID while ID is still the key
  // here.
  const WString ID = Field.GetID();
  if (IndexOfFieldID(ID) < 0) return;
  // The copy numbers below the last one given are all taken while no field left the list.
  int32_t& Occurrence = FLastCopy[ID];
  // A new map entry starts at 0, so the first copy of X is tried as number 1 and the next as 2; a
  // number whose ID is already listed is passed over.
  WString NewID = CopiedFieldID(ID, ++Occurrence);
  while (IndexOfFieldID(NewID) >= 0) NewID = CopiedFieldID(ID, ++Occurrence);
  Field.ResetID(NewID);
}

int32_t TKVOleFields::IndexOfFieldID(const WString& ID) {
  if (!FIDIndexed) {
    FIDIndex.clear();
    // Slots emptied by MoveTo are skipped but still counted, so the stored numbers are positions
    // in FList.
    for (int32_t I = 0; I < GetCount(); ++I)
      if (FList[I]) FIDIndex.emplace(FList[I]->GetID(), I);
    FIDIndexed = true;
  }
  const auto It = FIDIndex.find(ID);
  return It == FIDIndex.end() ? -1 : It->second;
}

int32_t TKVOleFields::IndexOf(const TKVOleField& Field) const {
  for (int32_t I = 0; I < GetCount(); ++I)
    if (FList[I].get() == &Field) return I;
  return -1;
}

void TKVOleFields::Delete(const TKVOleField& Field) {
  const int32_t I = IndexOf(Field);
  if (I < 0) return;
  // This frees the field, so the caller's reference is dead afterwards.
  FList.erase(FList.begin() + I);
  DropIDIndex();
}

void TKVOleFields::Clear() {
  FList.clear();
  DropIDIndex();
}

void TKVOleFields::Swap(TKVOleFields& Other) {
  KV_ASSERT(&FDocument == &Other.FDocument && FFieldType == Other.FFieldType);
  FList.swap(Other.FList);
  // The index and the copy numbers describe the fields, so they go along with them and neither
  // list has to rebuild.
  FIDIndex.swap(Other.FIDIndex);
  FLastCopy.swap(Other.FLastCopy);
  std::swap(FIDIndexed, Other.FIDIndexed);
}

void TKVOleFields::CollectFields(TKVOleFields& Dest) {
  for (int32_t I = 0; I < GetCount(); ++I)
    if (FList[I]) MoveTo(I, Dest, false);
  // The slots are all empty by now; this removes the slots themselves.
  Clear();
}

void TKVOleFields::MoveTo(int32_t Index, TKVOleFields& Dest, bool Unique) {
  TKVOleField& Field = GetFields(Index);
  if (Unique) Dest.MakeUnique(Field);
  // The slot stays behind as null, so the other fields keep their positions and a caller can go
  // through the list by index while moving. MakeUnique runs before this, with the field still
  // owned here.
  Dest.Add(std::move(FList[Index]));
  DropIDIndex();
}

TKVOleField* TKVOleFields::Last() const { return FList.empty() ? nullptr : FList.back().get(); }

TKVOleField& TKVOleFields::GetFields(int32_t Index) const {
  if (Index < 0 || Index >= GetCount()) throw EKV(u"List index out of bounds (" + IntToStr(Index) + u")");
  KV_ASSERT(FList[Index] != nullptr);
  return *FList[Index];
}

void TKVOleFields::InvalidateIndexes() {
  for (const auto& Field : FList)
    if (Field) Field->InvalidateIndex();
}

// Every change but an addition goes through here.
void TKVOleFields::DropIDIndex() {
  // A removal shifts the positions behind it, so the index is rebuilt at the next look-up instead
  // of being corrected. The copy numbers start over too, because a lower number may be free again.
  ++FRevision;
  FIDIndexed = false;
  FIDIndex.clear();
  FLastCopy.clear();
}

TKVOleFieldsOfDocument::TKVOleFieldsOfDocument(TKVOleBaseDocument& Document, TOleFieldType CitationFieldType)
    : FDocument(Document),
      FCitationFields(Document, CheckedCitationType(CitationFieldType)),
      FBibFields(Document, COleCitationFieldToBibField(CitationFieldType)),
      FReportFields(Document, oftCheckReport) {}

void TKVOleFieldsOfDocument::CollectFields(TKVOleFields& Dest) {
  FCitationFields.CollectFields(Dest);
  FBibFields.CollectFields(Dest);
  FReportFields.CollectFields(Dest);
}

void TKVOleFieldsOfDocument::InvalidateIndexes() {
  FBibFields.InvalidateIndexes();
  FCitationFields.InvalidateIndexes();
  FReportFields.InvalidateIndexes();
}

TKVOleField& TKVOleFieldsOfDocument::NewCitationField() {
  const TOleFieldType Kind = FCitationFields.FieldType();
  TKVOleField& Field = FCitationFields.New(Kind, ofpSelection);
  const WString Tag(COleFieldCodesKV(Kind));
  // The data part is left empty: the field's data is stored separately through SetData.
  NetMode().SetResponeWriteField(EncodeKVField(Tag, Field.GetID(), u""), Tag, OleFieldPosToStr(ofpSelection));
  return Field;
}

TKVOleField& TKVOleFieldsOfDocument::NewBibField() { return NewListField(FBibFields); }

TKVOleField& TKVOleFieldsOfDocument::NewReportField() { return NewListField(FReportFields); }

// List and report codes carry no ID; the code is set before the field is listed,
// so a list's ID index never sees it change.
TKVOleField& TKVOleFieldsOfDocument::NewListField(TKVOleFields& List) {
  std::unique_ptr<TKVOleField> Field = FDocument.CreateField(List.FieldType(), ofpEnd);
  const WString Tag(COleFieldCodesKV(List.FieldType()));
  const WString Code = Format(u"%s %s", {u" ADDIN", Tag});
  // With the code in its entry, the field can later be named by SnapshotCode although this request
  // created it.
  Field->SetFieldJoInfo(Code);
  TKVOleField& Added = List.Add(std::move(Field));
  NetMode().SetResponeWriteField(Code, Tag, OleFieldPosToStr(ofpEnd));
  return Added;
}

void TKVOleFieldsOfDocument::DeleteCitationField(TKVOleField& Field) {
  // The action needs the field's code, so it is queued before Delete frees the field.
  DeleteField(Field);
  FCitationFields.Delete(Field);
}

void TKVOleFieldsOfDocument::DeleteFields(TKVOleFields& Fields) {
  if (Fields.GetCount() == 0) return;
  for (TKVOleField& Field : Fields) DeleteField(Field);
  Fields.Clear();
}

void TKVOleFieldsOfDocument::DeleteField(TKVOleField& Field) {
  WString Code = Field.SnapshotCode();
  if (Code.empty()) Code = Field.GetCode();
  // A field with neither code cannot be named to the add-in, so no action is queued.
  if (!Code.empty()) NetMode().SetResponeDeleteField(Code);
}

TKVOleField* TKVOleFieldsOfDocument::FindValidCitation(const WString& FieldUID) {
  const int32_t First = FCitationFields.IndexOfFieldID(FieldUID);
  if (First < 0) return nullptr;
  // The index gives only the first field with the ID, which may no longer be valid. If that one is
  // at 2 and a valid one with the same ID at 5, the walk returns the field at 5.
  for (int32_t I = First; I < FCitationFields.GetCount(); ++I) {
    TKVOleField& Field = FCitationFields.GetFields(I);
    if (Field.GetValidate() && Field.GetID() == FieldUID) return &Field;
  }
  return nullptr;
}

}  // namespace zv
