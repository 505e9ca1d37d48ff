/*
 * Sorts the fields of a request's snapshot into a citation system and a comment system, and swaps
 * the kept bibliography and report fields when the document changes. EnumerateAllFields gathers
 * the entries through SetFields, which also refills the field-data cache, then moves fields to the
 * list of their kind. The live lists belong to the document UseState chose last, so it has to run
 * before another document's snapshot is enumerated. Init must come before anything that uses the
 * lists or states, since it makes them.
 */
#include "document/editor/ole_document.h"

#include "core/log/debug_log.h"
#include "core/protocol/field_codes.h"
#include "core/protocol/net_mode.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

#include <array>

namespace zv {

namespace {

// "ZV." + a three-unit tag + the 38-unit ID in braces.
bool IsFieldDataVariable(const WString& Name) {
  // The lengths add up as 3 + 3 + 38 = 44, which puts the opening brace at index 6 and the closing
  // one at index 43.
  return Length(Name) == 44 && StartsWith(Name, u"ZV.") && Name[6] == u'{' && Name[43] == u'}';
}

// Member names are not used: document order comes from each entry's "index".
void DoEnumFields(TKVOleFields& Fields, const TJSONObjectPtr& Owner, TJSONObject& StoryObject, TOleFieldStory Story) {
  if (StoryObject.empty()) return;
  for (auto& Member : StoryObject.items()) {
    if (!Member.value().is_object())
      throw EInvalidCast(Format(u"The field entry \"%s\" of \"%s\" is not an object",
                                {Utf8ToW(Member.key()), EnumNames(Story).Name(Story)}));
    Fields.Add(TJSONObjectPtr(Owner, &Member.value())).FFieldStory = Story;
  }
}

// A bibliography or report field lives on in its document's state, past the
// request whose snapshot listed it.
void Keep(TKVOleFields& All, int32_t Index, TKVOleFields& Kept) {
  All.MoveTo(Index, Kept, false);
  // The entry taken from the snapshot is shared with the request's JSON, so the field needs one of
  // its own before that request ends.
  Kept.Last()->KeepOwnFieldJo();
}

}  // namespace

TKVOleDocument::TKVOleDocument(TInitKey) {}

TKVOleDocument::~TKVOleDocument() = default;

void TKVOleDocument::Init(TInitKey) {
  FCommentFields = std::make_unique<TKVOleFieldsOfDocument>(*this, oftComment);
  FRefFields = std::make_unique<TKVOleFieldsOfDocument>(*this, oftCitation);
  FStates = std::make_unique<TKVDocumentStates>(*this);
}

// The live lists hold the current document's kept fields, so a switch swaps them back into the old
// state before swapping in the next one's. An ID that differs only in the case of A to Z is the
// same document and swaps nothing.
TKVDocumentState& TKVOleDocument::UseState(WStringView DocId) {
  TKVDocumentState* const Previous = FState;
  if (Previous != nullptr && !AsciiSameText(Previous->DocId(), DocId)) {
    SwapKeptFields(*Previous);
    FState = nullptr;
  }
  TKVDocumentState& Next = FStates->Obtain(DocId);
  // A null FState with a Previous means the lists were just handed back. On the very first call
  // there is no Previous, and the live lists simply become those of the new state.
  if (FState == nullptr && Previous != nullptr) SwapKeptFields(Next);
  FState = &Next;
  // Pastes queued from here on go to the chosen document's own queue.
  NetMode().FPasteQueue = Next.PasteQueue();
  return Next;
}

TKVDocumentState& TKVOleDocument::State() { return FState != nullptr ? *FState : UseState(WStringView()); }

void TKVOleDocument::SwapKeptFields(TKVDocumentState& State) {
  FRefFields->BibFields().Swap(State.BibFields());
  FRefFields->ReportFields().Swap(State.ReportFields());
}

void TKVOleDocument::EnumerateAllFields() {
  FRefFields->Clear();
  FCommentFields->Clear();
  // The comment list holds the comment-list fields of this snapshot only.
  FCommentFields->BibFields().Clear();
  bool BibSeen = false;
  bool ReportSeen = false;
  TKVOleFields All(*this, oftNone);
  SetFields(All);
  for (int32_t I = 0; I < All.GetCount(); ++I) {
    TKVOleField& Field = All.GetFields(I);
    // All is built with oftNone, so the kind must be read from the code before the switch can sort
    // the field.
    Field.FFieldType = CodeTextToOleFieldType(Field.GetCode());
    // A bibliography or report already listed keeps its object, with the entry
    // and the result it was written last; the snapshot's goes with All.
    switch (Field.FFieldType) {
      case oftCitation: All.MoveTo(I, FRefFields->CitationFields(), true); break;
      case oftBib:
        BibSeen = true;
        if (FRefFields->BibFields().GetCount() == 0) Keep(All, I, FRefFields->BibFields());
        break;
      case oftComment: All.MoveTo(I, FCommentFields->CitationFields(), true); break;
      case oftCommentList: All.MoveTo(I, FCommentFields->BibFields(), false); break;
      case oftCheckReport:
        ReportSeen = true;
        if (FRefFields->ReportFields().GetCount() == 0) Keep(All, I, FRefFields->ReportFields());
        break;
      default: break;
    }
  }
  // Kept fields last only while the snapshot still lists one of their kind; once the document has
  // none, the kept object and its last result go too.
  if (!BibSeen) FRefFields->BibFields().Clear();
  if (!ReportSeen) FRefFields->ReportFields().Clear();
}

// The protocol object's views: a request without "data" leaves the previous
// request's, and "fields" and "variables" count only with "data"."document".
void TKVOleDocument::SetFields(TKVOleFields& Fields) {
  const TNetMode& Net = NetMode();
  // The request's text, data included, was logged once as it came in.
  if (!Net.FDataJo) return;
  if (!Net.FFieldsJo) return;
  static constexpr std::array<TOleFieldStory, 3> Stories = {ofsMainText, ofsFootNote, ofsTextFrame};
  const TJSONObjectHelper FieldsJo(Net.FFieldsJo.get());
  for (const TOleFieldStory Story : Stories) {
    const WString& Name = EnumNames(Story).Name(Story);
    if (!FieldsJo.PairExists(Name)) continue;
    TJSONObject* StoryObject = FieldsJo.Get_ValueO(Name);
    if (StoryObject == nullptr) throw EInvalidCast(Format(u"The story \"%s\" is not an object", {Name}));
    DoEnumFields(Fields, Net.FFieldsJo, *StoryObject, Story);
  }
  // Reached only when the request has data and fields; the early returns above leave the
  // field-data cache as it was.
  LoadAllFieldDataNet();
}

void TKVOleDocument::LoadAllFieldDataNet() {
  // Emptying first keeps data of variables that are gone from being found again. The process-wide
  // clipboard store is emptied along with it.
  FieldData().Clear();
  const TNetMode& Net = NetMode();
  if (Net.FVariablesJo) CacheFieldData(*Net.FVariablesJo);
  // Data already queued in this reply is newer than the snapshot, so it is cached last and
  // replaces the snapshot's value for the same ID.
  const TJSONObject* Action =
      TJSONObjectHelper(static_cast<const TJSONObject*>(Net.FResponeJo.get())).Get_ValueO(u"Action");
  if (const TJSONObject* Queued = TJSONObjectHelper(Action).Get_ValueO(u"Variable")) CacheFieldData(*Queued);
}

void TKVOleDocument::CacheFieldData(const TJSONObject& Variables) {
  for (const auto& Member : Variables.items()) {
    const WString Name = Utf8ToW(Member.key());
    if (!IsFieldDataVariable(Name) || !Member.value().is_string()) continue;
    const WString Value = Utf8ToW(Member.value().get_ref<const std::string&>());
    // Position 7, counted from one, is the opening brace, so the key is the ID with its braces. An
    // empty value is skipped and cannot replace data cached before it.
    if (!Value.empty()) FieldData().SaveCachedData(Copy(Name, 7, 38), Value);
  }
}

void TKVOleDocument::DeleteField(TKVOleField& Field) {
  // Any kind other than oftComment goes to the citation system.
  TKVOleFieldsOfDocument& System = Field.FFieldType == oftComment ? *FCommentFields : *FRefFields;
  System.DeleteCitationField(Field);
}

bool TKVOleDocument::LocationLoad(const TKVOleLocation& Location) {
  switch (Location.LocType) {
    case oltFieldUID: {
      DbgInfo(Location.Location, u"TKVOleDocument.LocationLoad");
      if (Location.Location.empty()) return false;
      // Citations are searched before comments, so an ID found in both moves to the citation.
      TKVOleField* Field = FRefFields->FindValidCitation(Location.Location);
      if (Field == nullptr) Field = FCommentFields->FindValidCitation(Location.Location);
      if (Field == nullptr) return false;
      DbgInfo(Field->GetID(), u"TKVOleDocument.LocationLoad2");
      Field->MoveCursor();
      return true;
    }
    case oltBookmark: return LocateBookmark(Location.Location);
    case oltTempBookmark: return true;
  }
  return false;
}

void TKVOleDocument::Touch() {
  // The flag limits the version write to once per document object, while the editor name below is
  // written whenever it reads back empty.
  if (!FHasKV2Flag) {
    WriteDocVarible(u"zv_docversion", u"zv 2.0");
    FHasKV2Flag = true;
  }
  if (ReadDocVarible(u"zv_docsoft").empty()) WriteDocVarible(u"zv_docsoft", GetEditorName());
}

void TKVOleDocument::SetStyleName(const WString& Value) {
  if (Value == FStyleName) return;
  FStyleName = Value;
  WriteDocVarible(u"zv_stylename", Value);
}

void TKVOleDocument::RemoveFields() {
  TKVOleFields Removed(*this, oftNone);
  FRefFields->CollectFields(Removed);
  FCommentFields->CollectFields(Removed);
}

void TKVOleDocument::BeginUpdate() {
  // Only the outermost of nested updates reaches DoBeginUpdate: with two begins and two ends, the
  // count runs 1, 2, 1, 0 and DoEndUpdate runs at 0.
  if (FUpdateCount == 0) DoBeginUpdate();
  ++FUpdateCount;
}

void TKVOleDocument::EndUpdate() {
  KV_ASSERT(FUpdateCount > 0);
  --FUpdateCount;
  if (FUpdateCount < 1) DoEndUpdate();
}

void TKVOleDocument::InvalidateFieldIndexes() {
  FRefFields->InvalidateIndexes();
  FCommentFields->InvalidateIndexes();
}

}  // namespace zv
