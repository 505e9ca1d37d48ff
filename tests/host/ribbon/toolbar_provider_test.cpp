/*
 * Checks the texts and the style menu that the toolbar provider hands to the ribbon. Control ids
 * go in, and captions, hints, menu XML or list items come out. The texts pass through the global
 * translation table and the styles come from the global user settings, so the tests fill these two
 * and the fixture clears them again.
 */
#include "host/ribbon/toolbar_provider.h"

#include "core/messages/translation.h"
#include "core/xml/xml_document.h"
#include "model/settings/addin_config.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

class ToolbarProviderTest : public test::HomeTest {
 protected:
  void SetUp() override { ResetConfigAddinUser(); }
  void TearDown() override {
    Lang().Clear();
    ResetConfigAddinUser();
  }
  TToolbarProvider Provider;
};

TEST_F(ToolbarProviderTest, EveryControlHasItsCaptionAndSupertip) {
  struct Case {
    WString Id, Caption, Hint;
  };
  // An id with a number after the menu's own id, such as ZV.StyleMenu.3, gets the texts of the
  // menu itself. Groups and the tab have a caption but no hint, and an unknown or empty id gives
  // two empty texts.
  const Case Cases[] = {
      {u"ZV.Tab", u"KivrelWeb", u""},
      {u"ZV.OpenGroup", u"Open", u""},
      {u"ZV.CitationGroup", u"Cite", u""},
      {u"ZV.EditGroup", u"Edit", u""},
      {u"ZV.ToolsGroup", u"Tools", u""},
      {u"ZV.MiscGroup", u"Other", u""},
      {u"ZV.GoToKivrel", u"Go to ZV", u"Activate the Kivrel program."},
      {u"ZV.FindCitation", u"Search && Cite", u"Search citation(s) in the active Kivrel library."},
      {u"ZV.InsertCitation", u"Select && Cite", u"Insert citation(s) from the active Kivrel library."},
      {u"ZV.InsertComment", u"Insert Comment", u"Insert reference from the active Kivrel library as comment."},
      {u"ZV.InsertNote", u"Insert Note", u"Insert selected note from the active Kivrel library."},
      {u"ZV.FormatBibliography", u"Format Bibliography",
       u"Format citations and generate reference list with a output style."},
      {u"ZV.EditCitation", u"Edit Citation", u"Edit selected citation(s) in current document."},
      {u"ZV.LocateBib", u"Locate Citation", u"Locate citation in Bibliography."},
      {u"ZV.Locate", u"Find Citation", u"Find occurrences of current citation in this document."},
      {u"ZV.UnformatBibliography", u"Unformat Bibliography",
       u"Hide detail informations of citations, replace with \"{#}\", and remove the reference list."},
      {u"ZV.RemoveFields", u"Remove Fields Codes",
       u"Remove all Kivrel field codes from this document. This document can not be formatted again after that, "
       u"use with caution."},
      {u"ZV.Update", u"Update References", u"Update all references in this document from active Kivrel library."},
      {u"ZV.Preference", u"Preference", u"Edit Kivrel Addin preference."},
      {u"ZV.ArrangeWindow", u"Arrange Window Position", u"Arrange windows position for working with Kivrel."},
      {u"ZV.Help", u"Help", u"Open Kivrel help."},
      {u"ZV.StyleMenu", u"Style", u"Format document with selected style."},
      {u"ZV.StyleMenu.3", u"Style", u"Format document with selected style."},
      {u"ZV.StyleMenuMore", u"Browse for More Styles...", u"Browse and select a style to format document."},
      {u"ZV.QuickFormat", u"Quick Format", u"Format using current style."},
      {u"ZV.FindDuplicate", u"Find Duplicates", u"Find duplicate papers."},
      {u"ZV.tab", u"", u""},  // ids are compared exactly
      {u"ZV.Nothing", u"", u""},
      {u"", u"", u""},
  };
  for (const Case& C : Cases) {
    // A failure shows just the length of the id, so "ZV.Tab" and "ZV.tab" both appear as 6.
    EXPECT_EQ(Provider.GetCaption(C.Id), C.Caption) << C.Id.size();
    EXPECT_EQ(Provider.GetHint(C.Id), C.Hint) << C.Id.size();
  }
}

TEST_F(ToolbarProviderTest, NonEmptyTextsAreTranslated) {
  // The last entry has an empty source text. If empty captions and hints were looked up too, the
  // hint of ZV.Tab and the caption of ZV.Nothing would turn into that entry's text. ZV.OpenGroup
  // has no entry and keeps its English caption.
  Lang().SetText(u"KivrelWeb=\u79D1\u6587\nSelect && Cite=\u9009\u62E9\nOpen Kivrel help.=\u5E2E\u52A9\n=not for empty texts\n");
  EXPECT_EQ(Provider.GetCaption(u"ZV.Tab"), u"\u79D1\u6587");
  EXPECT_EQ(Provider.GetCaption(u"ZV.InsertCitation"), u"\u9009\u62E9");
  EXPECT_EQ(Provider.GetHint(u"ZV.Help"), u"\u5E2E\u52A9");
  EXPECT_EQ(Provider.GetCaption(u"ZV.OpenGroup"), u"Open");
  EXPECT_EQ(Provider.GetHint(u"ZV.Tab"), u"");
  EXPECT_EQ(Provider.GetCaption(u"ZV.Nothing"), u"");
}

TEST_F(ToolbarProviderTest, TheMenuHasOneButtonPerRecentStyleAndNoNameBreaksIt) {
  // Holds what could break an attribute or the document: quotes, an ampersand, tags, a CDATA end,
  // a control character that XML 1.0 forbids, and a character that takes two UTF-16 units.
  const WString Hostile = u"Say \"Hi\" & <b>x</b>]]>\x01\U0001F600";
  ConfigAddinUser().RecentStyles.SetText(u"APA\n" + Hostile + u"\n");
  Lang().SetText(u"Browse for More Styles...=More \"styles\" & so\n");
  const WString Menu = Provider.GetMenuContent(u"ZV.StyleMenu");
  // Double quotes become single ones, the ampersand is doubled and then escaped, and the control
  // character becomes a space. The translated caption of the last button gets the same treatment
  // as a style name.
  EXPECT_EQ(Menu,
            u"<menu xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\">\n"
            u"<button id=\"ZV.StyleMenu.0\" label=\"APA\" onAction=\"ZV_OnButtonClicked\"/>\n"
            u"<button id=\"ZV.StyleMenu.1\" label=\"Say 'Hi' &amp;&amp; &lt;b&gt;x&lt;/b&gt;]]&gt; \U0001F600\" "
            u"onAction=\"ZV_OnButtonClicked\"/>\n"
            u"<menuSeparator id=\"ZV.StyleSep\"/>\n"
            u"<button id=\"ZV.StyleMenuMore\" label=\"More 'styles' &amp;&amp; so\" onAction=\"ZV_OnButtonClicked\"/>\n"
            u"</menu>\n");

  // Parsing the menu again shows that it is well-formed and that the labels survive the escaping:
  // "&amp;&amp;" comes back as "&&", which a ribbon label displays as a single ampersand.
  TXmlDocument Doc;
  Doc.FromString(Menu);
  const TXmlNode Root = Doc.Root();
  EXPECT_EQ(Root.GetNameAsUnicode(), u"menu");
  std::vector<WString> Items;
  // The line breaks between the buttons may come back as text nodes, so anything but an element is
  // skipped.
  for (TXmlNode N = Root.FirstChild(); N; N = N.NextSibling())
    if (N.IsElement()) Items.push_back(N.GetNameAsUnicode() + u" " + N.GetAttribute(u"id") + u" " + N.GetAttribute(u"label"));
  // The separator has no label, hence the space at the end of its entry.
  const std::vector<WString> Expected = {u"button ZV.StyleMenu.0 APA",
                                         u"button ZV.StyleMenu.1 Say 'Hi' && <b>x</b>]]> \U0001F600",
                                         u"menuSeparator ZV.StyleSep ", u"button ZV.StyleMenuMore More 'styles' && so"};
  EXPECT_EQ(Items, Expected);
}

TEST_F(ToolbarProviderTest, TheItemsAreTheRecentStyles) {
  EXPECT_EQ(Provider.GetItemCount(u""), 0);
  // Without recent styles the separator and the button for more styles remain, so the menu is not
  // empty. The control id passed in makes no difference here.
  EXPECT_EQ(Provider.GetMenuContent(u""),
            u"<menu xmlns=\"http://schemas.microsoft.com/office/2006/01/customui\">\n"
            u"<menuSeparator id=\"ZV.StyleSep\"/>\n"
            u"<button id=\"ZV.StyleMenuMore\" label=\"Browse for More Styles...\" onAction=\"ZV_OnButtonClicked\"/>\n"
            u"</menu>\n");
  ConfigAddinUser().RecentStyles.SetText(u"APA\nHarvard\n");
  EXPECT_EQ(Provider.GetItemCount(u"ZV.StyleMenu"), 2);
  EXPECT_EQ(Provider.GetItemIndex(u"ZV.StyleMenu"), 0);
  EXPECT_EQ(Provider.GetItemCaption(u"", 1), u"Harvard");
  // With two styles the valid indexes are 0 and 1; 2 and -1 lie just outside and give an empty
  // caption.
  EXPECT_EQ(Provider.GetItemCaption(u"", 2), u"");
  EXPECT_EQ(Provider.GetItemCaption(u"", -1), u"");
}

}  // namespace
}  // namespace zv
