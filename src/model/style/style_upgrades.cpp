/*
 * Rewrites the XML of an old style definition in place, one format version per function. The steps
 * build on each other and have to run in ascending order: the first creates the References element
 * in each layer, and the next two look for their settings inside it. The last step only rescales
 * line spacing values. Structure that a step depends on is asserted, while optional elements are
 * skipped when absent; each function returns true once it gets to its end.
 */
#include "model/style/style_upgrades.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"

#include <cstdint>
#include <vector>

namespace zv {

namespace {

TXmlNode AddText(TXmlNode Parent, WStringView Name, WStringView Text) {
  TXmlNode Node = Parent.NodeNewUnicode(Name);
  Node.SetValueAsUnicode(Text);
  return Node;
}

void Rename(TXmlNode Node, WStringView Name) {
  // Accepts an absent node, so callers can pass the result of ChildElement unchecked.
  if (Node) Node.SetNameAsUnicode(Name);
}

// A deep copy of Source appended to Parent under Name.
void AddCopy(TXmlNode Parent, TXmlNode Source, WStringView Name) {
  TXmlNode Copy = Parent.NodeNewUnicode(Name);
  Copy.Assign(Source);
  // The name is set again after Assign, so a copy of BibSortOrder ends up as SortOrder whatever
  // name Assign leaves.
  Copy.SetNameAsUnicode(Name);
}

void MoveChild(TXmlNode From, WStringView Name, TXmlNode To) {
  if (TXmlNode Node = From.ChildElement(Name)) To.NodeAdd(Node);
}

// Every element of an old definition's layer list; there must be one at least.
std::vector<TXmlNode> OldLayers(TXmlNode DefinitionNode) {
  TXmlNode Layers = DefinitionNode.ChildElement(u"Layers");
  KV_ASSERT(Layers);
  // The layers are collected into a vector before callers start to change them.
  std::vector<TXmlNode> Result = Layers.ChildElements();
  KV_ASSERT(!Result.empty());
  return Result;
}

// The layout that new layers get.
void AddNewLayout(TXmlNode References) {
  // Later steps count on this element: Upgrade211To212 asserts a Layout when it has a hanging
  // indent to copy there.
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

// Style-wide choices of the old format, read once and applied to each layer.
struct TSwitches200 {
  bool GenEndnotes;
  bool GenFootnotes;
  bool UseFootnoteTmpls;
};

void UpgradeLayer200(TXmlNode Layer, const TSwitches200& S) {
  // References goes in at position 0, and Comments, if needed, at 1, right behind it.
  TXmlNode References = Layer.NodeInsertUnicode(0, u"References");
  AddNewLayout(References);
  if (TXmlNode Bibliography = Layer.ChildElement(u"Bibliography")) {
    TXmlNode Moved = References.NodeAdd(Bibliography);
    Rename(Moved.ChildElement(u"LayoutStart"), u"PrefixFields");
    Rename(Moved.ChildElement(u"LayoutEnd"), u"SuffixFields");
  }
  MoveChild(Layer, u"Citation", References);
  MoveChild(Layer, u"Footnotes", References);

  // Read only after the moves above, because the footnotes are looked up under References. The
  // chain relies on an absent Footnotes element yielding an absent Templates.
  TXmlNode FootnoteTemplates = References.ChildElement(u"Footnotes").ChildElement(u"Templates");
  const bool TakeFootnoteTemplates = S.UseFootnoteTmpls && FootnoteTemplates;
  // The two switches give four outcomes: both on adds a Comments bibliography, footnotes alone
  // sets Position to scfpFootnote, neither sets scfpNowhere, and endnotes alone writes no
  // Position.
  if (S.GenEndnotes && S.GenFootnotes) {
    TXmlNode Bibliography = Layer.NodeInsertUnicode(1, u"Comments").NodeNewUnicode(u"Bibliography");
    // Comments starts as a full copy of the bibliography, so replacing its templates with the
    // footnote ones leaves those under References unchanged.
    if (TXmlNode Source = References.ChildElement(u"Bibliography")) Bibliography.Assign(Source);
    if (TXmlNode Templates = Bibliography.ChildElement(u"Templates"); Templates && TakeFootnoteTemplates)
      Templates.Assign(FootnoteTemplates);
  } else if (S.GenFootnotes) {
    AddText(References, u"Position", u"scfpFootnote");
    // A bibliography without templates gets the footnote templates as its own.
    if (TakeFootnoteTemplates) {
      if (TXmlNode Bibliography = References.ChildElement(u"Bibliography")) {
        TXmlNode Templates = Bibliography.ChildElement(u"Templates");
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
  // The old settings are removed before the copies are added, so the lookup by name can't hit a
  // new one. They go even when no style-wide setting exists, and the list then has no such element
  // from here.
  if (TXmlNode Old = List.ChildElement(u"SortOrder")) List.NodeRemove(Old);
  if (TXmlNode Old = List.ChildElement(u"SortType")) List.NodeRemove(Old);
  if (SortOrder) AddCopy(List, SortOrder, u"SortOrder");
  if (SortType) AddCopy(List, SortType, u"SortType");
}

}  // namespace

bool Upgrade200To210(TXmlNode DefinitionNode) {
  KV_ASSERT(DefinitionNode);
  // A missing GenBib counts as on, a missing GenFootnotes as off. A definition with neither
  // therefore has endnotes only.
  TXmlNode GenBib = DefinitionNode.ChildElement(u"GenBib");
  TXmlNode GenFootnotes = DefinitionNode.ChildElement(u"GenFootnotes");
  TXmlNode FirstLayer = DefinitionNode.ChildElement(u"Layers").ChildElement(u"o");
  // The switches must be read before the loop, since UpgradeLayer200 moves the Footnotes element
  // that TemplatesSource sits in. The first layer's answer applies to all layers.
  const TSwitches200 S{
      !GenBib || StrToInt(GenBib.GetValueAsUnicode()) == 1,
      GenFootnotes && StrToInt(GenFootnotes.GetValueAsUnicode()) == 1,
      FirstLayer.ChildElement(u"Footnotes").ChildElement(u"TemplatesSource").GetValueAsUnicode() == u"scftsFootnote"};
  for (TXmlNode Layer : OldLayers(DefinitionNode)) UpgradeLayer200(Layer, S);
  return true;
}

bool Upgrade210To211(TXmlNode DefinitionNode) {
  KV_ASSERT(DefinitionNode);
  // These four stay in the definition, so each layer can take its own copy. Any of them may be
  // absent.
  TXmlNode BibSortOrder = DefinitionNode.ChildElement(u"BibSortOrder");
  TXmlNode BibSortType = DefinitionNode.ChildElement(u"BibSortType");
  TXmlNode CitationSortOrder = DefinitionNode.ChildElement(u"CitationSortOrder");
  TXmlNode CitationSortType = DefinitionNode.ChildElement(u"CitationSortType");
  for (TXmlNode Layer : OldLayers(DefinitionNode)) {
    TXmlNode References = Layer.ChildElement(u"References");
    // A layer without References is passed over, but one that has it must hold both a Bibliography
    // and a Citation.
    if (!References) continue;
    TXmlNode Bibliography = References.ChildElement(u"Bibliography");
    KV_ASSERT(Bibliography);
    MoveSortSettings(Bibliography, BibSortOrder, BibSortType);
    TXmlNode Citation = References.ChildElement(u"Citation");
    KV_ASSERT(Citation);
    MoveSortSettings(Citation, CitationSortOrder, CitationSortType);
  }
  return true;
}

bool Upgrade211To212(TXmlNode DefinitionNode) {
  KV_ASSERT(DefinitionNode);
  for (TXmlNode TitlePos : DefinitionNode.Descendants(u"TitlePos")) {
    const WString Text = TitlePos.GetValueAsUnicode();
    // Values other than these two stay as they are.
    if (Text == u"scntpSurname")
      TitlePos.SetValueAsUnicode(u"scntpBefore");
    else if (Text == u"scntpGivenName")
      TitlePos.SetValueAsUnicode(u"scntpAfter");
  }
  for (TXmlNode References : DefinitionNode.Descendants(u"References")) {
    TXmlNode Bibliography = References.ChildElement(u"Bibliography");
    KV_ASSERT(Bibliography);
    TXmlNode HangingIndent = Bibliography.ChildElement(u"EnableHangingIndent");
    // Layout is asserted only after this test, so references without the setting don't need one.
    if (!HangingIndent) continue;
    TXmlNode Layout = References.ChildElement(u"Layout");
    KV_ASSERT(Layout);
    // The setting is copied, not moved: the bibliography keeps its element.
    AddCopy(Layout, HangingIndent, u"EnableHangingIndent");
  }
  return true;
}

bool Upgrade212To213(TXmlNode DefinitionNode) {
  KV_ASSERT(DefinitionNode);
  for (TXmlNode Value : DefinitionNode.Descendants(u"LineSpacingSetValue")) {
    // Text that is not a number reads as 0 and, like a real 0, is left untouched. A value of 15
    // becomes 1500. Running this step twice would multiply twice, so it must be applied once per
    // definition.
    const int32_t Tenths = StrToIntDef(Value.GetValueAsUnicode(), 0);
    // Thousandths of a line, wrapping in 32 bits as the stored number does.
    if (Tenths != 0) Value.SetValueAsUnicode(IntToStr(static_cast<int32_t>(static_cast<uint32_t>(Tenths) * 100u)));
  }
  return true;
}

}  // namespace zv
