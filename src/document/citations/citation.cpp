/*
 * Turns the XML stored in a field into groups and shared references, writes them back, and formats
 * a citation with its footnotes. Loading takes a cached reading or parses a new one, and both ways
 * end in AddGroup, which merges the references into the container's set and hands the group over.
 * Meanwhile FReading and FReadGroups tell which reading is in use and which of its groups comes
 * next, so groups must be added in the order they were read. Output depends on an earlier format,
 * which creates the footnote object and fills its results.
 */
#include "document/citations/citation.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/reset_on_exit.h"
#include "document/citations/addin_references.h"
#include "document/editor/ole_document.h"
#include "format/formatters/footnote_formater.h"
#include "model/style/style_config_file.h"

#include <utility>

namespace zv {

bool GenFootnotes(TStyleConfigFile* Style) {
  return Style != nullptr && Style->GetDefaultLayer().GetCurrent().GetGenFootnotes();
}

void TCitationExtraInfo::LoadFromItem(const TFmtReference& R) {
  UID = R.UID();
  OmitAuthor = R.CitOmitAuthors;
  OmitYear = R.CitOmitYear;
  Pages = R.CitPages;
  Prefix = R.CitPrefix;
  Suffix = R.CitSuffix;
  SaveToJson();
}

void TCitationExtraInfo::SaveToItem(TFmtReference& R) const {
  if (R.UID() != UID) return;
  R.CitOmitAuthors = OmitAuthor;
  R.CitOmitYear = OmitYear;
  R.CitPages = Pages;
  R.CitPrefix = Prefix;
  R.CitSuffix = Suffix;
}

void TCitationExtraInfo::SaveToJson() {
  TJSONObject Json = TJSONObject::object();
  TJSONObjectHelper Helper(Json);
  Helper.Set_ValueS(u"UID", GUIDToString(UID));
  Helper.Set_ValueS(u"CitOmitAuthors", OmitAuthor ? u"1" : u"0");
  Helper.Set_ValueS(u"CitOmitYear", OmitYear ? u"1" : u"0");
  Helper.Set_ValueS(u"CitPages", Pages);
  Helper.Set_ValueS(u"CitPrefix", Prefix);
  Helper.Set_ValueS(u"CitSuffix", Suffix);
  FJson = std::move(Json);
}

void TCitationExtraInfo::Assign(const TCitationExtraInfo& Source) {
  OmitAuthor = Source.OmitAuthor;
  OmitYear = Source.OmitYear;
  Pages = Source.Pages;
  Prefix = Source.Prefix;
  Suffix = Source.Suffix;
  UID = Source.UID;
}

TCitation::TCitation(ICitationContainer& Container, TKVOleField& Field) : FContainer(Container), FField(&Field) {}

TCitation::~TCitation() = default;

// FField keeps its value and only the ownership changes, so references obtained from Field() stay
// valid.
void TCitation::TakeField(std::unique_ptr<TKVOleField> Field) {
  KV_ASSERT(Field.get() == FField);
  FOwnedField = std::move(Field);
}

// Data the document's cache holds is read from what an earlier reading took
// from it; other data is parsed, and goes into the cache once read whole.
void TCitation::LoadData() {
  // Emptied before the data is looked at, so a field without data gives an empty citation and not
  // the groups of the previous load.
  FGroups.Clear();
  ExtraInfosClear();
  const WString Data = FField->GetData();
  if (Data.empty()) return;
  TKVCitationDataCache& Cache = FContainer.GetOleDoc().State().CitationData();
  if (TKVCitationData* Cached = Cache.Find(Data)) {
    // Puts FReading back to null even when the loading below raises.
    const TResetOnExit<TKVCitationData*> Reading(FReading, nullptr);
    FReading = Cached;
    FReadGroups = 0;
    if (Cached->Read) DoLoadCached(*Cached);
    return;
  }
  TXmlDocument Doc;
  try {
    Doc.FromString(Data);
  } catch (const EXmlParseError& E) {
    throw EXmlParseError(zv::Format(u"The data of field %s is not XML: %s", {FField->GetCode(), E.Message()}));
  }
  auto Parsed = std::make_unique<TKVCitationData>();
  {
    const TResetOnExit<TKVCitationData*> Reading(FReading, nullptr);
    FReading = Parsed.get();
    FReadGroups = 0;
    const TXmlNode Root = Doc.Root();
    // Data with another root is cached too, with Read false, so meeting the same text again
    // neither parses it nor adds groups.
    Parsed->Read = Root.GetNameAsUnicode() == GetDocRootName();
    if (Parsed->Read) DoLoadData(Root);
  }
  Cache.Add(Data, std::move(Parsed));
}

void TCitation::SaveData() {
  if (FGroups.Count() == 0) return;
  // A shared record has room for one citation's options. If two citations cite it with different
  // pages, it may hold the other one's, so this citation's are put back just before writing.
  ExtraInfosRestore();
  TXmlDocument Doc(GetDocRootName());
  DoSaveData(Doc.Root());
  // A root without child elements leaves the field's present data untouched.
  if (Doc.Root().ElementCount() > 0) FField->SetData(Doc.ToString());
}

void TCitation::LoadRefsAndAddGroup(std::unique_ptr<TFmtRefGroup> Group, TXmlNode Node) {
  // Both counts are level on entry, say 2 and 2. The push below makes the list 3 long, and
  // AddGroup then takes entry 2 and raises FReadGroups to 3.
  KV_ASSERT(FReading != nullptr && FReadGroups == FReading->Groups.size());
  auto Refs = std::make_unique<TFmtReferences>(true, false);
  Refs->LoadFromXML(Node.NodeByNameUnicode(u"References"));
  // Prefix and Suffix are copied here because Group is moved away on the next line.
  FReading->Groups.push_back({Group->Prefix, Group->Suffix, std::move(Refs)});
  AddGroup(std::move(Group));
}

void TCitation::LoadCachedGroups(const TKVCitationData& Data) {
  for (const TKVCitationData::TGroup& Read : Data.Groups) {
    // Each load needs group objects of its own, since they are handed over for good while the
    // cached reading stays.
    auto Group = std::make_unique<TFmtRefGroup>();
    Group->Prefix = Read.Prefix;
    Group->Suffix = Read.Suffix;
    AddGroup(std::move(Group));
  }
}

// The references are those the data was read into: the shared set and the
// options take copies, so a cached reading serves again unchanged.
void TCitation::AddGroup(std::unique_ptr<TFmtRefGroup> Group) {
  const TFmtReferences& Refs = *FReading->Groups.at(FReadGroups++).References;
  ExtraInfosAdd(Refs);
  TAddinReferences& Shared = FContainer.GetAddinRefs();
  // Add refills NewlyAddedRefs, so it has to run directly before that list is passed on.
  Shared.Add(Refs);
  FContainer.CitaionRefsAndGroupLoaded(*this, std::move(Group), Shared.NewlyAddedRefs());
}

bool TCitation::HasAnyReferences() const { return FGroups.RefCount() > 0; }

bool TCitation::HasReference(const TGUID& UID) const { return FGroups.FindReference(UID) != nullptr; }

bool TCitation::GetContainNonMirrorGroup() const {
  for (int32_t I = 0; I < FGroups.Count(); ++I)
    if (!FGroups.Items(I).IsMirror) return true;
  return false;
}

void TCitation::DoFormatEx() {
  if (!Enabled()) return;
  // GenFootnotes reads the style's current layer format, so this system's own must be the current
  // one before DoFormat asks.
  FContainer.ActivateCorrespondingStyleLayerFormatType();
  TFormatable::DoFormatEx();
}

void TCitation::DoOutputEx() {
  // Chosen again because DoOutput repeats the footnote question and needs the same answer DoFormat
  // got.
  FContainer.ActivateCorrespondingStyleLayerFormatType();
  TFormatable::DoOutputEx();
}

bool TCitation::DoFormat() {
  // The citation text alone decides the answer; the footnote keeps its own outcome and checks it
  // before writing.
  const bool Result = DoFormatCitation();
  if (GenFootnotes(FContainer.GetStyle())) {
    if (!FFootnote) FFootnote = std::make_unique<TFootnote>(*this);
    FContainer.SetFootnoteFormaterRefGroups();
    FFootnote->DoFormatEx();
  }
  return Result;
}

void TCitation::DoOutput() {
  DoOutputCitation();
  if (!GenFootnotes(FContainer.GetStyle())) return;
  KV_ASSERT(FFootnote != nullptr);
  FFootnote->DoOutputEx();
}

TFootnote::TFootnote(TCitation& Citation)
    : FCitation(Citation), FFormater(Citation.Container().GetFootnoteFormater()) {
  // Read once, when the footnote object is made; later formats keep this value whatever the shared
  // formatter's results hold by then.
  FAutoNumbering = FFormater.FResults.AutoNumbering;
}

bool TFootnote::DoFormat() {
  FResults.Clear();
  FField = &FCitation.Field();
  ICitationContainer& Container = FCitation.Container();
  // The formatter serves all citations of the container, so the groups left by the one before must
  // go; a citation with no predecessor would otherwise look back at them.
  FFormater.FPrevGroups = nullptr;
  FFormater.SetGroups(&FCitation.Groups());
  if (TCitation* Prev = Container.GetPrevCitationWithNonMirrorGroup(FCitation)) FFormater.FPrevGroups = &Prev->Groups();
  FFormater.FStyle = Container.GetStyle();
  FFormater.FOmitLayoutStartBeforeBibNumber = FAutoNumbering;
  const bool Ok = FFormater.Execute();
  // The results are copied because the next citation uses the same formatter. After a failure they
  // stay empty from the Clear above.
  if (Ok) FResults.Assign(FFormater.FResults);
  return Ok;
}

void TFootnote::DoOutput() {
  if (FormatSuccess()) FField->WriteFootnotes(FResults);
}

}  // namespace zv
