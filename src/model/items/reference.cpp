#include "model/items/reference.h"

#include "core/dates/date_xchg.h"
#include "core/runtime/date_core.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/text/field_parts.h"
#include "core/text/guid_text.h"
#include "core/xml/xml_chars.h"
#include "model/meta/meta_data_mgr.h"

#include <vector>

namespace zv {

namespace {

constexpr int kItemChildren = 10;

const TMetaFieldDef& AuthorDef() { return MetaDataMgr().GetFieldDefs(itRef).GetFields(u"author"); }

void* StubOf(const TMetaFieldDef& Def) { return const_cast<TMetaFieldDef*>(&Def); }

int32_t IntOf(const TXmlNode& Node, int32_t Default) {
  int32_t N = 0;
  return TryStrToInt(Node.GetValueAsUnicode(), N) ? N : Default;
}

void AddText(TXmlNode Parent, WStringView Name, WStringView Text) {
  Parent.NodeNewUnicode(Name).SetValueAsUnicode(DropXmlControlChars(Text));
}

// The payload is read by other programs: a line whose name is no element name is left out.
void AddLines(TXmlNode Parent, const TWideStringList& Lines) {
  for (int I = 0; I < Lines.Count(); ++I) {
    const WString Name = Lines.Names(I);
    if (IsValidXmlName(Name)) AddText(Parent, Name, Lines.ValueFromIndex(I));
  }
}

}  // namespace

TReference::TReference() : TCategorizedItem(itRef) {}

void TReference::Assign(const TKVItem& Source) {
  if (&Source == this) return;
  TCategorizedItem::Assign(Source);
  if (const auto* S = dynamic_cast<const TReference*>(&Source)) {
    SetAuthor(S->FAuthor);
    FYear = S->FYear;
  }
  Unchanged();
}

TWideStringList* TReference::GetMPFields(TMPFieldType AType) {
  switch (AType) {
    case ftName:
      return &FMPNames;
    case ftCate:
      return &FMPCates;
    case ftMultiple:
      return &FMPMultiParts;
    default:
      return TCategorizedItem::GetMPFields(AType);
  }
}

void TReference::SetAuthor(const WString& Value) {
  if (Value == FAuthor) return;
  FAuthor = Value;
  if (State() != isLoading) {
    HandleMultiPartsChanged(TMPFieldTypes{ftName}, -1, false);
    AddMPFieldNameChanged(u"author", AuthorDef());
  }
  Changed();
}

void TReference::SetYear(int32_t Value) {
  if (Value == FYear) return;
  FYear = Value;
  Changed();
}

bool TReference::DoGetValues(const WString& Name, WString& Text) {
  if (Name == u"author") {
    Text = FAuthor;
    return true;
  }
  if (Name == u"year") {
    Text = FYear == 0 ? WString() : IntToStr(FYear);
    return true;
  }
  return false;
}

bool TReference::DoSetValues(const WString& Name, const WString& Text) {
  if (Name == u"author") {
    SetAuthor(Text);
    return true;
  }
  if (Name == u"year") {
    SetYear(Text.empty() ? 0 : KVExtractInt(Text));
    return true;
  }
  // the date is still stored as a detail; it only fills a missing year
  if (Name == u"_date" && !Text.empty() && FYear == 0) {
    const TDateTime Date = KVStrToDateTimeXchg(Text, 0);
    if (Date != 0) {
      int Year = 0, Month = 0, Day = 0;
      DecodeDate(Date, Year, Month, Day);
      SetYear(Year);
    }
  }
  return false;
}

void TReference::HandleMultiPartsChanged(TMPFieldTypes Types, int Index, bool IsDelete) {
  TCategorizedItem::HandleMultiPartsChanged(Types, Index, IsDelete);
  if (Types.Contains(ftName)) {
    FMPNames.Clear();
    ExtractNames(FAuthor, &FMPNames, StubOf(AuthorDef()));
  }
  if (Types.Contains(ftCate)) FMPCates.Clear();
  if (Types.Contains(ftMultiple)) FMPMultiParts.Clear();
  SplitMPDetails(Types, Index, IsDelete);
}

void TReference::DoLoadXMLExtra(const WString&, const WString&) {}

void TReference::DoSaveXMLExtra(TWideStringList&) {}

void TReference::SaveToXML(TXmlNode Node) {
  DoBeforeSaveToXML();
  AddText(Node, u"ID", IntToStr(ID()));
  AddText(Node, u"UID", GUIDToWideString(UID()));
  AddText(Node, u"Title", Title());
  AddText(Node, u"Template", MetaTemplateName());
  AddText(Node, u"Star", IntToStr(Star()));
  AddText(Node, u"Tag", IntToStr(Tag()));
  AddText(Node, u"Author", FAuthor);
  AddText(Node, u"Year", IntToStr(FYear));
  AddLines(Node.NodeNewUnicode(u"Details"), GetDetails());
  TWideStringList Extra;
  DoSaveXMLExtra(Extra);
  AddLines(Node.NodeNewUnicode(u"Extra"), Extra);
}

void TReference::LoadFromXML(TXmlNode Node) {
  const std::vector<TXmlNode> Children = Node.ChildElements();
  if (Children.size() < kItemChildren)
    throw EReferencesPayload(
        Format(u"An item has %d elements; a reference needs %d", {static_cast<int>(Children.size()), kItemChildren}));
  SetID(IntOf(Children[0], -1));
  SetUID(WideStringToGUID(Children[1].GetValueAsUnicode()));
  SetTitle(Children[2].GetValueAsUnicode());
  SetMetaTemplateName(Children[3].GetValueAsUnicode());
  SetStar(IntOf(Children[4], 0));
  SetTag(IntOf(Children[5], 0));
  SetAuthor(Children[6].GetValueAsUnicode());
  SetYear(IntOf(Children[7], 0));
  TItemDetailStringList& Details = GetDetails();
  for (const TXmlNode& Detail : Children[8].ChildElements()) {
    const WString Value = Detail.GetValueAsUnicode();
    if (!Value.empty()) Details.Add(Format(u"%s=%s", {Detail.GetNameAsUnicode(), Value}));
  }
  for (const TXmlNode& Entry : Children[9].ChildElements())
    DoLoadXMLExtra(Entry.GetNameAsUnicode(), Entry.GetValueAsUnicode());
  Changed();
  DoAfterLoadFromXML();
}

}  // namespace zv
