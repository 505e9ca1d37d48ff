/*
 * Checks how citation and comment data gets from the XML of a field into groups of references and
 * back. A test puts fields into the simulated add-in side, sends them to a system whose manager
 * builds the citations, edits or saves these, and lets Answer carry the reply back. What the
 * add-in side then holds is compared with the expected XML. Send has to come before the citations
 * are used, and Answer before the stored data is read.
 */
#include "document/citations/ref_citation.h"

#include "core/messages/warnings.h"
#include "core/protocol/field_codes.h"
#include "document/citations/citation_test_util.h"
#include "document/citations/cmt_citation.h"
#include "document/citations/cmt_citation_manager.h"
#include "document/citations/ref_citation_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

// One group as "prefix|authors|suffix", authors joined by ",".
std::vector<WString> Describe(const TFmtRefGroups& Groups) {
  std::vector<WString> Result;
  for (int32_t G = 0; G < Groups.Count(); ++G) {
    const TFmtRefGroup& Group = Groups.Items(G);
    WString Authors;
    for (int32_t I = 0; I < Group.References().Count(); ++I)
      Authors += (I ? u"," : u"") + Group.References().Items(I)->Author();
    Result.push_back(Group.Prefix + u"|" + Authors + u"|" + Group.Suffix);
  }
  return Result;
}

class CitationDataTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    System.Style = Style.get();
  }
  TCitation& Only() {
    EXPECT_EQ(Manager().GetCount(), 1);
    return Manager().GetItems(0);
  }
  TCitationManager& Manager() { return *System.Manager; }
  // The data the add-in holds for the field with that ID, without its code.
  WString StoredData(const std::string& Tag, const std::string& ID) {
    // Variables are keyed by tag and ID with nothing between them. The value packs UID, data,
    // field code and tag together, so it has to be decoded before the data can be compared.
    const auto It = Side.Variables().find(Tag + ID);
    if (It == Side.Variables().end()) return u"(none)";
    WString UID, Data, CodeText, FieldTag;
    EXPECT_TRUE(DecodeKVField(Utf8ToW(It->second), UID, Data, CodeText, FieldTag));
    return Data;
  }

  TTestSystem System{*Doc, NewCitationManager<TRefCitationManager>};
};

// U+1D11E lies outside the basic plane and takes two UTF-16 units, D834 and DD1E. The round trip
// through UTF-8 and XML must keep the pair together.
const WString kHighTitle = u"Music \U0001D11E";

TEST_F(CitationDataTest, GroupsAndTheSecondaryTemplatesGoThereAndBack) {
  const std::string ID = Side.AddField(
      "ZV.Ref", 1,
      u"<Citation SecTmpl=\"1\">" +
          DataGroup(DataItem(Ref(1).By(u"Smith, J").In(2001).Titled(kHighTitle)) + DataItem(Ref(2).By(u"Li, W")),
                    u"see ", u", p. 3") +
          DataGroup(DataItem(Ref(3).By(u"Doe, A")), u"", u"!") + u"</Citation>");
  Send(System);
  auto& Citation = dynamic_cast<TRefCitation&>(Only());
  EXPECT_TRUE(Citation.FUseSecondaryTemplates);
  const std::vector<WString> Expected = {u"see |Smith, J,Li, W|, p. 3", u"|Doe, A|!"};
  EXPECT_EQ(Describe(Citation.Groups()), Expected);
  EXPECT_EQ(Citation.Groups().Items(0).References().Items(0)->Title(), kHighTitle);

  Citation.SaveData();
  Answer();
  const WString Saved = StoredData("ZV.Ref", ID);
  // Searching backwards from position 0 can match only at the start, so this tests the beginning
  // of the data and leaves the item details open.
  EXPECT_EQ(Saved.rfind(u"<Citation SecTmpl=\"1\"><Group><Prefix>see </Prefix><Suffix>, p. 3</Suffix><References><Item>", 0),
            0u)
      << WToUtf8(Saved);
  // The second group has an empty prefix, and no Prefix element is written for it: Suffix follows
  // Group directly.
  EXPECT_NE(Saved.find(u"</References></Group><Group><Suffix>!</Suffix><References><Item>"), WString::npos);

  Send(System);
  auto& Again = dynamic_cast<TRefCitation&>(Only());
  EXPECT_TRUE(Again.FUseSecondaryTemplates);
  EXPECT_EQ(Describe(Again.Groups()), Expected);
  EXPECT_EQ(Again.Groups().Items(0).References().Items(0)->Title(), kHighTitle);
}

TEST_F(CitationDataTest, SecondaryTemplatesFromEitherAttribute) {
  // A 1 in either attribute is enough, so SecTmpl 0 does not overrule SecondaryTemplates 1, and
  // the word true does not count. Saving uses SecTmpl whichever attribute was read, and writes no
  // attribute at all when the flag is off.
  struct Case {
    WString Attributes;
    bool Secondary;
  } Cases[] = {
      {u" SecTmpl=\"1\"", true},
      {u" SecondaryTemplates=\"1\"", true},
      {u" SecTmpl=\"0\" SecondaryTemplates=\"1\"", true},
      {u" SecTmpl=\"true\"", false},
      {u"", false},
  };
  for (const Case& C : Cases) {
    // A fresh add-in side drops the field of the case before; otherwise Only would find two
    // citations.
    Side = TAddinSide();
    const std::string ID = Side.AddField(
        "ZV.Ref", 1, u"<Citation" + C.Attributes + u">" + DataGroup(DataItem(Ref(1).By(u"A"))) + u"</Citation>");
    Send(System);
    auto& Citation = dynamic_cast<TRefCitation&>(Only());
    EXPECT_EQ(Citation.FUseSecondaryTemplates, C.Secondary) << WToUtf8(C.Attributes);
    Citation.SaveData();
    Answer();
    EXPECT_EQ(StoredData("ZV.Ref", ID).rfind(C.Secondary ? u"<Citation SecTmpl=\"1\"><Group>" : u"<Citation><Group>", 0),
              0u)
        << WToUtf8(C.Attributes);
  }
}

TEST_F(CitationDataTest, GroupsWithoutReferencesAreNeitherKeptNorWritten) {
  // The middle group has a prefix but no references. It is dropped on reading, so the citation and
  // the group list of the system both end up with two groups.
  const WString Data = u"<Citation>" + DataGroup(DataItem(Ref(1).By(u"A"))) + u"<Group><Prefix>p</Prefix></Group>" +
                       DataGroup(DataItem(Ref(2).By(u"B"))) + u"</Citation>";
  const std::string ID = Side.AddField("ZV.Ref", 1, Data);
  Send(System);
  TCitation& Citation = Only();
  EXPECT_EQ(Describe(Citation.Groups()), (std::vector<WString>{u"|A|", u"|B|"}));
  EXPECT_EQ(System.Groups.Groups().Count(), 2);

  // An editor emptied the first group.
  Citation.Groups().Items(0).ClearReferences();
  Citation.SaveData();
  Answer();
  const WString Saved = StoredData("ZV.Ref", ID);
  EXPECT_EQ(Saved.find(u"<Author>A</Author>"), WString::npos);
  EXPECT_EQ(Saved.rfind(u"<Citation><Group><References><Item>"), 0u) << WToUtf8(Saved);

  // Every group empty: the data stays as it was.
  Send(System);
  Only().Groups().ClearReferences();
  Only().SaveData();
  // With no group left there is nothing to write, and the reply carries no variable. The add-in
  // therefore keeps the data it had instead of receiving an empty citation.
  EXPECT_FALSE(Action().contains("Variable"));
}

TEST_F(CitationDataTest, DataOfAnotherKindIsIgnoredAndBrokenDataNamesItsField) {
  // A well-formed document with a foreign root is no error: the citation exists but stays without
  // groups.
  Side.AddField("ZV.Ref", 1, u"<Comment>" + DataGroup(DataItem(Ref(1))) + u"</Comment>");
  Side.AddField("ZV.Ref", 2, u"<Other/>");
  Send(System);
  ASSERT_EQ(Manager().GetCount(), 2);
  EXPECT_EQ(Manager().GetItems(0).Groups().Count(), 0);
  EXPECT_EQ(Manager().GetItems(1).Groups().Count(), 0);

  // Both elements are left open, so parsing fails. The message has to contain the full field code,
  // which tells the user which of the three fields is broken.
  const std::string Broken = Side.AddField("ZV.Ref", 3, u"<Citation><Group>");
  try {
    Send(System);
    FAIL() << "no error";
  } catch (const EXmlParseError& E) {
    EXPECT_NE(E.Message().find(u" ADDIN ZV.Ref." + Utf8ToW(Broken)), WString::npos) << E.what();
  }
  EXPECT_FALSE(Action().contains("Variable")) << "nothing is written";
}

TEST_F(CitationDataTest, AFieldSavedTwiceInOneReplyGivesTheAddinItsLastData) {
  const std::string ID = Side.AddField("ZV.Ref", 1, u"<Citation>" + DataGroup(DataItem(Ref(1).By(u"A"))) + u"</Citation>");
  Send(System);
  TCitation& Citation = Only();
  // Both saves happen before the reply goes out, so they compete for the same variable. The later
  // prefix has to win, in the field object as well as on the add-in side.
  Citation.Groups().Items(0).Prefix = u"first ";
  Citation.SaveData();
  Citation.Groups().Items(0).Prefix = u"last ";
  Citation.SaveData();
  EXPECT_EQ(Citation.Field().GetData().rfind(u"<Citation><Group><Prefix>last </Prefix>", 0), 0u);
  Answer();
  EXPECT_EQ(StoredData("ZV.Ref", ID), Citation.Field().GetData());
}

class CommentDataTest : public CitationDataTest {
 protected:
  // A second system over the same document, with the manager for comments; the inherited one for
  // citations stays unused here.
  TTestSystem Comments{*Doc, NewCitationManager<TCmtCitationManager>};
};

TEST_F(CommentDataTest, ACommentHoldsOneNote) {
  // Comment data has References directly under the root, with no Group around it. It is still read
  // as one group, and it is saved again in the flat form.
  const std::string ID =
      Side.AddField("ZV.Cmt", 1, u"<Comment><References>" + DataItem(Ref(1).By(u"Note")) + u"</References></Comment>");
  Send(Comments);
  ASSERT_EQ(Comments.Manager->GetCount(), 1);
  TCitation& Comment = Comments.Manager->GetItems(0);
  EXPECT_EQ(Describe(Comment.Groups()), std::vector<WString>{u"|Note|"});
  EXPECT_FALSE(Comment.HandleGroups());
  Comment.SaveData();
  Answer();
  EXPECT_EQ(StoredData("ZV.Cmt", ID).rfind(u"<Comment><References><Item><ID>1</ID>", 0), 0u);

  // A second reference in stored comment data is refused with an error that names the field, not
  // silently cut down to one.
  const std::string Two = Side.AddField(
      "ZV.Cmt", 2, u"<Comment><References>" + DataItem(Ref(2)) + DataItem(Ref(3)) + u"</References></Comment>");
  try {
    Send(Comments);
    FAIL() << "no error";
  } catch (const EReferencesPayload& E) {
    EXPECT_NE(E.Message().find(Utf8ToW(Two)), WString::npos) << E.what();
  }
}

}  // namespace
}  // namespace zv::test
