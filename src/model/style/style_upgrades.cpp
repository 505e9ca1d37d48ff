#include "model/style/style_upgrades.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <cstdint>
#include <vector>

namespace zv {

namespace {

// First child element of exactly that name.
TXmlNode Child(TXmlNode Parent, WStringView Name) {
  for (TXmlNode C = Parent.FirstChild(); C; C = C.NextSibling())
    if (C.IsElement(Name)) return C;
  return TXmlNode();
}

std::vector<TXmlNode> ChildElements(TXmlNode Parent) {
  std::vector<TXmlNode> Result;
  for (TXmlNode C = Parent.FirstChild(); C; C = C.NextSibling())
    if (C.IsElement()) Result.push_back(C);
  return Result;
}

// Every element of exactly that name below Parent, a parent before its children.
void CollectDescendants(TXmlNode Parent, WStringView Name, std::vector<TXmlNode>& Result) {
  for (TXmlNode C = Parent.FirstChild(); C; C = C.NextSibling()) {
    if (!C.IsElement()) continue;
    if (C.IsElement(Name)) Result.push_back(C);
    CollectDescendants(C, Name, Result);
  }
}

std::vector<TXmlNode> Descendants(TXmlNode Parent, WStringView Name) {
  std::vector<TXmlNode> Result;
  CollectDescendants(Parent, Name, Result);
  return Result;
}

TXmlNode AddText(TXmlNode Parent, WStringView Name, WStringView Text) {
  TXmlNode Node = Parent.NodeNewUnicode(Name);
  Node.SetValueAsUnicode(Text);
  return Node;
}

void Rename(TXmlNode Node, WStringView Name) {
  if (Node) Node.SetNameAsUnicode(Name);
}

// A deep copy of Source appended to Parent under Name.
void AddCopy(TXmlNode Parent, TXmlNode Source, WStringView Name) {
  TXmlNode Copy = Parent.NodeNewUnicode(Name);
  Copy.Assign(Source);
  Copy.SetNameAsUnicode(Name);
}

void MoveChild(TXmlNode From, WStringView Name, TXmlNode To) {
  if (TXmlNode Node = Child(From, Name)) To.NodeAdd(Node);
}

// Every element of an old definition's layer list; there must be one at least.
std::vector<TXmlNode> OldLayers(TXmlNode DefinitionNode) {
  TXmlNode Layers = Child(DefinitionNode, u"Layers");
  KV_ASSERT(Layers);
  std::vector<TXmlNode> Result = ChildElements(Layers);
  KV_ASSERT(!Result.empty());
  return Result;
}

// The layout that new layers get.
void AddNewLayout(TXmlNode References) {
  TXmlNode Layout = References.NodeNewUnicode(u"Layout");
  AddText(Layout, u"BibTitle", u"References:");
  TXmlNode TitleFont = Layout.NodeNewUnicode(u"BibTitleFont");
  AddText(TitleFont, u"Bold", u"1");
  AddText(TitleFont, u"Name", u"Times New Roman");
  AddText(TitleFont, u"Size", u"40");
  AddText(TitleFont, u"PlainName", u"0");
  AddText(TitleFont, u"PlainSize", u"0");
  AddText(Layout.NodeNewUnicode(u"BibTitlePara"), u"Alignment", u"sclalCenter");
  TXmlNode Font = Layout.NodeNewUnicode(u"Font");
  AddText(Font, u"Name", u"Times New Roman");
  AddText(Font, u"Size", u"20");
  AddText(Font, u"PlainName", u"0");
  AddText(Font, u"PlainSize", u"0");
  AddText(Layout, u"LocaleFontName", u"\u5B8B\u4F53");
}

struct TSwitches200 {
  bool GenEndnotes;
  bool GenFootnotes;
  bool UseFootnoteTmpls;
};

void UpgradeLayer200(TXmlNode Layer, const TSwitches200& S) {
  TXmlNode References = Layer.NodeInsertUnicode(0, u"References");
  AddNewLayout(References);
  if (TXmlNode Bibliography = Child(Layer, u"Bibliography")) {
    TXmlNode Moved = References.NodeAdd(Bibliography);
    Rename(Child(Moved, u"LayoutStart"), u"PrefixFields");
    Rename(Child(Moved, u"LayoutEnd"), u"SuffixFields");
  }
  MoveChild(Layer, u"Citation", References);
  MoveChild(Layer, u"Footnotes", References);

  TXmlNode FootnoteTemplates = Child(Child(References, u"Footnotes"), u"Templates");
  const bool TakeFootnoteTemplates = S.UseFootnoteTmpls && FootnoteTemplates;
  if (S.GenEndnotes && S.GenFootnotes) {
    TXmlNode Bibliography = Layer.NodeInsertUnicode(1, u"Comments").NodeNewUnicode(u"Bibliography");
    if (TXmlNode Source = Child(References, u"Bibliography")) Bibliography.Assign(Source);
    if (TXmlNode Templates = Child(Bibliography, u"Templates"); Templates && TakeFootnoteTemplates)
      Templates.Assign(FootnoteTemplates);
  } else if (S.GenFootnotes) {
    AddText(References, u"Position", u"scfpFootnote");
    // A bibliography without templates gets the footnote templates as its own.
    if (TakeFootnoteTemplates) {
      if (TXmlNode Bibliography = Child(References, u"Bibliography")) {
        TXmlNode Templates = Child(Bibliography, u"Templates");
        if (!Templates) Templates = Bibliography.NodeNewUnicode(u"Templates");
        Templates.Assign(FootnoteTemplates);
      }
    }
  } else if (!S.GenEndnotes) {
    AddText(References, u"Position", u"scfpNowhere");
  }
}

// Replaces the first SortOrder and SortType of List by copies of the style-wide ones found.
void MoveSortSettings(TXmlNode List, TXmlNode SortOrder, TXmlNode SortType) {
  if (TXmlNode Old = Child(List, u"SortOrder")) List.NodeRemove(Old);
  if (TXmlNode Old = Child(List, u"SortType")) List.NodeRemove(Old);
  if (SortOrder) AddCopy(List, SortOrder, u"SortOrder");
  if (SortType) AddCopy(List, SortType, u"SortType");
}

}  // namespace

bool Upgrade200To210(TXmlNode DefinitionNode) {
  KV_ASSERT(DefinitionNode);
  TXmlNode GenBib = Child(DefinitionNode, u"GenBib");
  TXmlNode GenFootnotes = Child(DefinitionNode, u"GenFootnotes");
  TXmlNode FirstLayer = Child(Child(DefinitionNode, u"Layers"), u"o");
  const TSwitches200 S{
      !GenBib || StrToInt(GenBib.GetValueAsUnicode()) == 1,
      GenFootnotes && StrToInt(GenFootnotes.GetValueAsUnicode()) == 1,
      Child(Child(FirstLayer, u"Footnotes"), u"TemplatesSource").GetValueAsUnicode() == u"scftsFootnote"};
  for (TXmlNode Layer : OldLayers(DefinitionNode)) UpgradeLayer200(Layer, S);
  return true;
}

bool Upgrade210To211(TXmlNode DefinitionNode) {
  KV_ASSERT(DefinitionNode);
  TXmlNode BibSortOrder = Child(DefinitionNode, u"BibSortOrder");
  TXmlNode BibSortType = Child(DefinitionNode, u"BibSortType");
  TXmlNode CitationSortOrder = Child(DefinitionNode, u"CitationSortOrder");
  TXmlNode CitationSortType = Child(DefinitionNode, u"CitationSortType");
  for (TXmlNode Layer : OldLayers(DefinitionNode)) {
    TXmlNode References = Child(Layer, u"References");
    if (!References) continue;
    TXmlNode Bibliography = Child(References, u"Bibliography");
    KV_ASSERT(Bibliography);
    MoveSortSettings(Bibliography, BibSortOrder, BibSortType);
    TXmlNode Citation = Child(References, u"Citation");
    KV_ASSERT(Citation);
    MoveSortSettings(Citation, CitationSortOrder, CitationSortType);
  }
  return true;
}

bool Upgrade211To212(TXmlNode DefinitionNode) {
  KV_ASSERT(DefinitionNode);
  for (TXmlNode TitlePos : Descendants(DefinitionNode, u"TitlePos")) {
    const WString Text = TitlePos.GetValueAsUnicode();
    if (Text == u"scntpSurname")
      TitlePos.SetValueAsUnicode(u"scntpBefore");
    else if (Text == u"scntpGivenName")
      TitlePos.SetValueAsUnicode(u"scntpAfter");
  }
  for (TXmlNode References : Descendants(DefinitionNode, u"References")) {
    TXmlNode Bibliography = Child(References, u"Bibliography");
    KV_ASSERT(Bibliography);
    TXmlNode HangingIndent = Child(Bibliography, u"EnableHangingIndent");
    if (!HangingIndent) continue;
    TXmlNode Layout = Child(References, u"Layout");
    KV_ASSERT(Layout);
    AddCopy(Layout, HangingIndent, u"EnableHangingIndent");
  }
  return true;
}

bool Upgrade212To213(TXmlNode DefinitionNode) {
  KV_ASSERT(DefinitionNode);
  for (TXmlNode Value : Descendants(DefinitionNode, u"LineSpacingSetValue")) {
    const int32_t Tenths = StrToIntDef(Value.GetValueAsUnicode(), 0);
    // Thousandths of a line, wrapping in 32 bits as the stored number does.
    if (Tenths != 0) Value.SetValueAsUnicode(IntToStr(static_cast<int32_t>(static_cast<uint32_t>(Tenths) * 100u)));
  }
  return true;
}

}  // namespace zv
