// Templates in the field-definition files: the system file holds every
// template, the user file only what the user added or changed.

#include "model/meta/meta_template.h"

#include "model/meta/meta_data_mgr.h"
#include "model/meta/meta_placeholders.h"
#include "model/meta/meta_xml.h"

namespace zv {

namespace {
// A template is visible when the low byte of the number is not zero.
bool VisibleAttribute(TXmlNode Node) { return (IntAttribute(Node, u"Visible", 1) & 0xFF) != 0; }
}  // namespace

// Add creates the field with an empty name, which is not registered, so SetName is needed to enter
// it in the template's name index. The sort key is left to the caller.
void TMetaFieldTmpl::LoadFromXMLSys(TXmlNode Node) {
  FGroup = Node.GetAttribute(u"Group");
  SetName(Node.GetAttribute(u"Name"));
  FTitle = Node.GetAttribute(u"Title");
  FieldFlagLoad(Node.GetAttribute(u"Flags"), ffVisible, FFlags, true);
}

// Changes only what the entry states, so an absent attribute keeps the value already loaded. The
// name is not read here: the caller has found or added the field by it.
void TMetaFieldTmpl::LoadFromXMLUser(TXmlNode Node) {
  if (Node.HasAttribute(u"Group")) FGroup = Node.GetAttribute(u"Group");
  // Only the sort key changes; the list is not reordered here. Text that is no number gives
  // INT32_MAX, which sorts the field to the end of its group.
  if (Node.HasAttribute(u"Index")) FIndex = IntAttribute(Node, u"Index", INT32_MAX);
  if (Node.HasAttribute(u"Title")) FTitle = Node.GetAttribute(u"Title");
  // the user file can hide a field but never show one the system hides
  if (Node.HasAttribute(u"Flags")) FieldFlagLoad(Node.GetAttribute(u"Flags"), ffVisible, FFlags, Visible());
}

void TMetaFieldTmpl::SaveToXMLSys(TXmlNode Node) {
  Node.AddAttribute(u"Name", FName);
  if (!FGroup.empty()) Node.AddAttribute(u"Group", FGroup);
  Node.AddAttribute(u"Title", FTitle);
  if (!Visible()) Node.AddAttribute(u"Flags", WString(1, CFieldFlagChars[ffVisible]));
}

void TMetaFieldTmpl::SaveToXMLUser(TXmlNode Node) {
  const TMetaFieldTmpl& Sys = FindSysFieldTmpl(*this);
  const bool User = IsUserField();
  Node.AddAttribute(u"Name", FName);
  // A changed group is written even when it is now empty, because loading takes a missing
  // attribute as unchanged.
  if ((User && !FGroup.empty()) || FGroup != Sys.FGroup) Node.AddAttribute(u"Group", FGroup);
  // The caller must have set FIndexForSave. A system field moved from 3 to 5 gets Index 5; one
  // still at 3 gets none.
  if (User || FIndexForSave != Sys.Index()) Node.AddAttribute(u"Index", FIndexForSave);
  // the default template's titles and visibility always come from the system file
  if (!User && IsDefaultTmpl()) return;
  if (User || FTitle != Sys.FTitle) Node.AddAttribute(u"Title", FTitle);
  if (!Visible()) Node.AddAttribute(u"Flags", WString(1, CFieldFlagChars[ffVisible]));
}

void TMetaTemplate::LoadFromXMLSys(TXmlNode Node) {
  // Entries runs before Clear, so a list with too many fields raises while the old ones are still
  // in place.
  const std::vector<TXmlNode> Fields = Entries(Node);
  Clear();
  FImageIndex = IntAttribute(Node, u"ImageIndex", -1);
  FIndex = IntAttribute(Node, u"Index", INT32_MAX);
  SetName(Node.GetAttribute(u"Name"));
  FTitle = Node.GetAttribute(u"Title");
  FVisible = VisibleAttribute(Node);
  int32_t I = 0;
  for (const TXmlNode Child : Fields) {
    TMetaFieldTmpl& Field = Add(u"");
    Field.LoadFromXMLSys(Child);
    // Replaces the initial INT32_MAX with the position in the file, so sorting keeps the file's
    // order within a group.
    Field.FIndex = I++;
  }
}

void TMetaTemplate::LoadFromXMLUser(TXmlNode Node) {
  const std::vector<TXmlNode> Fields = Entries(Node);
  if (Node.HasAttribute(u"ImageIndex")) FImageIndex = IntAttribute(Node, u"ImageIndex", -1);
  if (Node.HasAttribute(u"Index")) FIndex = IntAttribute(Node, u"Index", INT32_MAX);
  if (Node.HasAttribute(u"Title")) FTitle = Node.GetAttribute(u"Title");
  if (Node.HasAttribute(u"Visible")) FVisible = VisibleAttribute(Node);
  for (const TXmlNode Child : Fields) {
    const WString Name = Child.GetAttribute(u"Name");
    // Two entries with the same name reach the same field, the later one overriding the attributes
    // it states. A new field without Index keeps INT32_MAX and sorts last in its group.
    TMetaFieldTmpl* Field = Find(Name);
    if (!Field) Field = &Add(Name);
    Field->LoadFromXMLUser(Child);
  }
}

void TMetaTemplate::SaveToXMLSys(TXmlNode Node, int32_t AIndex) {
  Node.AddAttribute(u"ImageIndex", FImageIndex);
  Node.AddAttribute(u"Index", AIndex);
  Node.AddAttribute(u"Name", FName);
  Node.AddAttribute(u"Title", FTitle);
  if (!FVisible) Node.AddAttribute(u"Visible", 0);
  for (int32_t I = 0; I < Count(); ++I) {
    TMetaFieldTmpl& Field = FList[I];
    if (Field.IsUserField()) continue;
    Field.FIndexForSave = I;
    Field.SaveToXMLSys(Node.NodeNewUnicode(u"Field"));
  }
}

void TMetaTemplate::SaveToXMLUser(TXmlNode Node, int32_t AIndex) {
  const TMetaTemplate& Sys = FindSysTemplate(*this);
  Node.AddAttribute(u"Name", FName);
  // FIsDefaultTmpl must be current here; TMetaTemplates::SaveToXMLUser sets it just before. A
  // default template writes only its name and fields.
  if (!FIsDefaultTmpl) {
    if (FImageIndex != Sys.FImageIndex) Node.AddAttribute(u"ImageIndex", FImageIndex);
    if (AIndex != Sys.Index()) Node.AddAttribute(u"Index", AIndex);
    if (FTitle != Sys.FTitle) Node.AddAttribute(u"Title", FTitle);
    if (FVisible != Sys.FVisible) Node.AddAttribute(u"Visible", FVisible ? 1 : 0);
  }
  for (int32_t I = 0; I < Count(); ++I) {
    TMetaFieldTmpl& Field = FList[I];
    // Set before the field is saved, because the field writes this number as its position.
    Field.FIndexForSave = I;
    if (Field.IsNeedSaveToUser()) Field.SaveToXMLUser(Node.NodeNewUnicode(u"Field"));
  }
}

void TMetaTemplates::LoadFromXMLSys(TXmlNode Node) {
  const std::vector<TXmlNode> Templates = Entries(Node);
  Clear();
  for (const TXmlNode Child : Templates) Add(u"").LoadFromXMLSys(Child);
}

void TMetaTemplates::LoadFromXMLUser(TXmlNode Node) {
  for (const TXmlNode Child : Entries(Node)) {
    const WString Name = Child.GetAttribute(u"Name");
    TMetaTemplate* Template = Find(Name);
    if (!Template) Template = &Add(Name);
    Template->LoadFromXMLUser(Child);
  }
}

void TMetaTemplates::SaveToXMLSys(TXmlNode Node) {
  for (int32_t I = 0; I < Count(); ++I) {
    TMetaTemplate& Template = FList[I];
    if (!Template.IsUserTemplate()) Template.SaveToXMLSys(Node.NodeNewUnicode(u"Template"), I);
  }
}

void TMetaTemplates::SaveToXMLUser(TXmlNode Node) {
  for (int32_t I = 0; I < Count(); ++I) {
    TMetaTemplate& Template = FList[I];
    Template.FIsDefaultTmpl = Template.Name() == CMetaDefaults(FItemType);
    if (Template.IsNeedSaveToUser()) Template.SaveToXMLUser(Node.NodeNewUnicode(u"Template"), I);
  }
}

}  // namespace zv
