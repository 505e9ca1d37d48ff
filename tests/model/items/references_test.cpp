/*
 * Checks how reference lists are written to and read from their XML payload. TCitedRefs makes the
 * lists build TCitedRef records, whose hooks add "Extra" options and note in Events when they run;
 * FullRef fills one record with awkward values for the round trip. The other tests feed
 * hand-written payloads to plain lists to pin down that children count by position, what remains
 * after an unreadable item or broken text, and how a payload is stored inside a larger document.
 */
#include "model/items/references.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "core/text/guid_text.h"
#include "model/items/items_test_util.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::ItemsTest;

// A reference with per-citation options in "Extra", as a formatting layer keeps them.
class TCitedRef : public TReference {
 public:
  TItemPtr<TKVItem> Create() const override { return MakeItem<TCitedRef>(); }
  WString Pages, Events;
  bool OmitYear = false;

 protected:
  void DoBeforeSaveToXML() override { Events += u"save;"; }
  // The lines become the elements of "Extra" in the order they are added here, so the year option
  // precedes the pages. "bad name" holds a space and cannot be an element name; the expected
  // payload shows no trace of it.
  void DoSaveXMLExtra(TWideStringList& List) override {
    if (OmitYear) List.Add(u"CitOmitYear=1");
    if (!Pages.empty()) List.Add(u"CitPages=" + Pages);
    List.Add(u"bad name=x");
  }
  void DoLoadXMLExtra(const WString& Name, const WString& Value) override {
    if (Name == u"CitPages") Pages = Value;
    if (Name == u"CitOmitYear") OmitYear = Value == u"1";
  }
  // Records whether the record already counts as dirty at the moment the hook runs, which a test
  // could not find out afterwards.
  void DoAfterLoadFromXML() override { Events += IsDirty() ? u"loaded dirty;" : u"loaded;"; }
};

class TCitedRefs : public TReferences {
 public:
  using TReferences::TReferences;

 protected:
  // New and loaded records both come from this hook; the static_casts to TCitedRef in FullRef and
  // in the round trip depend on it.
  TItemPtr<TReference> DoCreateItem() override { return MakeItem<TCitedRef>(); }
};

const WString kUID = u"{0123ABCD-4567-89AB-CDEF-0123456789AB}";

// Values at the edges of XML: characters beyond 16 bits, markup characters, line breaks, and two
// control characters that XML 1.0 cannot carry. Of the added details, the names with a space or a
// colon are left out on writing, while the single character U+1D11E is a valid element name. The
// result refers to a record held by the list, so it must not outlive it.
TCitedRef& FullRef(TCitedRefs& L) {
  auto& R = static_cast<TCitedRef&>(*L.NewItem());
  R.SetID(3);
  R.SetUID(WideStringToGUID(kUID));
  R.SetTitle(u"Title \U0001D11E &<>\r\n\tend\x01\x1F");
  R.SetValues(u"template", u"Generic");
  R.SetStar(2);
  R.SetTag(-4);
  R.SetAuthor(u"Smith, J; Doe, A");
  R.SetYear(2020);
  R.SetValues(u"_abstract", u"Abs \U0001F600");
  R.SetValues(u"_keywords", u"k1;k2");
  R.GetDetails().Add(u"_empty=");
  R.GetDetails().Add(u"bad name=dropped");
  R.GetDetails().Add(u"ns:x=dropped");
  R.GetDetails().Add(u"\U0001D11E=kept");
  R.Pages = u"12-15";
  R.OmitYear = true;
  return R;
}

TEST_F(ItemsTest, PayloadIsWrittenInItsFixedOrderAndReadsBackUnchanged) {
  TCitedRefs Out(true, false);
  FullRef(Out);
  const WString Text = Out.SaveToXML();
  // The full text is compared because readers go by the order of an item's children. The title has
  // lost \x01 and \x1F but keeps its line break and tab, and _empty is written although it has no
  // value.
  EXPECT_EQ(Text,
            u"<References><Item><ID>3</ID><UID>" + kUID +
                u"</UID><Title>Title \U0001D11E &amp;&lt;&gt;\r\n\tend</Title><Template>Generic</Template>"
                u"<Star>2</Star><Tag>-4</Tag><Author>Smith, J; Doe, A</Author><Year>2020</Year>"
                u"<Details><_abstract>Abs \U0001F600</_abstract><_keywords>k1;k2</_keywords><_empty></_empty>"
                u"<\U0001D11E>kept</\U0001D11E></Details>"
                u"<Extra><CitOmitYear>1</CitOmitYear><CitPages>12-15</CitPages></Extra></Item></References>\n");
  EXPECT_EQ(static_cast<TCitedRef*>(Out.Items(0))->Events, u"save;");

  TCitedRefs In(true, true);
  In.LoadFromXML(Text, false);
  ASSERT_EQ(In.Count(), 1);
  auto& R = static_cast<TCitedRef&>(*In.Items(0));
  EXPECT_EQ(R.ID(), 3);
  EXPECT_EQ(GUIDToWideString(R.UID()), kUID);
  EXPECT_EQ(R.Title(), u"Title \U0001D11E &<>\r\n\tend");
  EXPECT_EQ(R.MetaTemplateName(), u"Generic");
  EXPECT_EQ(R.MetaTemplate().Name(), u"Generic");
  EXPECT_EQ(R.Star() + R.Tag() + R.Year(), 2 - 4 + 2020);
  EXPECT_EQ(R.Author(), u"Smith, J; Doe, A");
  EXPECT_EQ(R.GetDetails().Text(), u"_abstract=Abs \U0001F600\n_keywords=k1;k2\n\U0001D11E=kept\n");
  // "Smith, J; Doe, A" splits at the semicolon into two names, not at the commas; "k1;k2" likewise
  // gives two keywords.
  EXPECT_EQ(R.GetMPFields(ftName)->Count(), 2);
  EXPECT_EQ(R.GetMPFields(ftCate)->Count(), 2);
  EXPECT_EQ(R.Pages, u"12-15");
  EXPECT_TRUE(R.OmitYear);
  // Has to be checked before In is saved below, as saving appends "save;" to Events.
  EXPECT_EQ(R.Events, u"loaded dirty;");
  EXPECT_TRUE(R.IsDetailsDirty());
  EXPECT_EQ(In.FindByID(3), nullptr);  // read records are not indexed until Rehash
  // a detail without value does not come back
  EXPECT_EQ(In.SaveToXML(), ReplaceAll(Text, u"<_empty></_empty>", u""));
}

TEST_F(ItemsTest, ItemChildrenCountByPositionNotByName) {
  // The first item has invented names and an eleventh child, which is ignored. The second has
  // Author and Title swapped: its third child is still read as the title and its seventh as the
  // author.
  const WString Renamed =
      u"<References><Item><a>7</a><b>" + kUID +
      u"</b><c>T</c><d/><e>x</e><f>1</f><g>A, B</g><h>1999</h><i><_abstract>v</_abstract></i><j/><extra/></Item>"
      u"<Item><ID/><UID>" + kUID +
      u"</UID><Author>Title here</Author><Template/><Star/><Tag/><Title>Auth</Title><Year/><Details/><Extra/></Item>"
      u"</References>";
  TReferences L(true, false);
  L.LoadFromXML(Renamed, false);
  ASSERT_EQ(L.Count(), 2);
  const TReference& A = *L.Items(0);
  EXPECT_EQ(A.ID(), 7);
  EXPECT_EQ(A.Star(), 0);  // not a number
  EXPECT_EQ(A.Tag(), 1);
  EXPECT_EQ(A.Author() + A.Title(), u"A, BT");
  // The empty name is kept as read, yet asking for the template still answers a usable one.
  EXPECT_EQ(A.MetaTemplateName(), u"");
  EXPECT_EQ(A.MetaTemplate().Name(), u"Journal");
  const TReference& B = *L.Items(1);
  // An empty ID reads as -1, unlike the star above, where text that is no number gives 0.
  EXPECT_EQ(B.ID(), -1);
  EXPECT_EQ(B.Title() + u"|" + B.Author(), u"Title here|Auth");
}

TEST_F(ItemsTest, AnItemThatCannotBeReadLeavesNoRecordAndIsNamed) {
  const WString Good = u"<Item><ID>1</ID><UID>" + kUID +
                       u"</UID><Title>ok</Title><Template/><Star/><Tag/><Author/><Year/><Details/><Extra/></Item>";
  struct Case {
    const char* Name;
    WString Bad;
    WString Message;
  } Cases[] = {
      {"nine children",
       u"<Item><ID>2</ID><UID>" + kUID + u"</UID><Title/><Template/><Star/><Tag/><Author/><Year/><Details/></Item>",
       u"Reference 2 of the payload cannot be read: An item has 9 elements; a reference needs 10"},
      {"no GUID", u"<Item><ID>2</ID><UID>none</UID><Title/><Template/><Star/><Tag/><Author/><Year/><Details/><Extra/></Item>",
       u"Reference 2 of the payload cannot be read: "},
  };
  for (const Case& C : Cases) {
    for (const bool Owning : {true, false}) {
      // Run for both kinds of ownership, because the half-read record has to leave the list in
      // either case. The bad item stands between two good ones: reading stops at it, so a count of
      // 1 means that the first was kept and the third never reached.
      TReferences L(Owning, true);
      try {
        L.LoadFromXML(u"<References>" + Good + C.Bad + Good + u"</References>", false);
        ADD_FAILURE() << C.Name;
      } catch (const EReferencesPayload& E) {
        EXPECT_TRUE(E.Message().starts_with(C.Message)) << C.Name;
      }
      ASSERT_EQ(L.Count(), 1) << C.Name;
      EXPECT_EQ(L.Items(0)->Title(), u"ok");
      // A list that does not own its records leaves them to the caller, so the survivor is freed
      // by hand.
      if (!Owning) L.Items(0)->Free();
    }
  }
}

TEST_F(ItemsTest, LoadingClearsOrAppendsAndKeepsTheListOnBrokenText) {
  const WString One = u"<References><Item><ID>1</ID><UID>" + kUID +
                      u"</UID><Title/><Template/><Star/><Tag/><Author/><Year/><Details/><Extra/></Item></References>";
  struct Case {
    WString Text;
    bool Append;
    int Count;
  } Cases[] = {
      {One, true, 2}, {One, false, 1}, {u"", true, 1}, {u"", false, 0}, {u"<Other><Item/></Other>", false, 0},
  };
  for (const Case& C : Cases) {
    TReferences L(true, false);
    L.NewItem();
    L.LoadFromXML(C.Text, C.Append);
    EXPECT_EQ(L.Count(), C.Count) << C.Append;
  }
  TReferences L(true, false);
  L.NewItem();
  // Broken text throws before the list is cleared, so the old record survives even though Append
  // is false. An empty node is no error and does clear it.
  EXPECT_THROW(L.LoadFromXML(u"<References><Item>", false), EKV);
  EXPECT_EQ(L.Count(), 1);
  L.LoadFromXML(TXmlNode());
  EXPECT_EQ(L.Count(), 0);
}

TEST_F(ItemsTest, PayloadGoesIntoAGivenNode) {
  TReferences L(true, false);
  L.NewItem()->SetTitle(u"t");
  TXmlDocument Doc(u"Group");
  // Created as Refs but looked up as References below: the payload is found there only because
  // saving puts its own name in place.
  TXmlNode Node = Doc.Root().NodeNewUnicode(u"Refs");
  L.SaveToXML(Node);
  TReferences Back(true, false);
  Back.LoadFromXML(Doc.Root().NodeByNameUnicode(u"References"));
  ASSERT_EQ(Back.Count(), 1);
  EXPECT_EQ(Back.Items(0)->Title(), u"t");
}

}  // namespace
}  // namespace zv
