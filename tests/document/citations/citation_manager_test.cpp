/*
 * Covers the citation manager: inserting, finding, deleting, splitting groups and deciding what to
 * reformat after an edit. Two systems share one document, one for reference citations and one for
 * comments, and the same calls are made on both where their rules differ. Fields and the cursor
 * are set on the simulated add-in side and sent to a system; the manager then acts, and the
 * effects are read from its citations, from the pending reply, from the paste queue or from the
 * system's log. Tests that loop over cases empty the reply or the queue between rounds.
 */
#include "document/citations/citation_manager.h"

#include "document/citations/citation_test_util.h"
#include "document/citations/cmt_citation_manager.h"
#include "document/citations/ref_citation_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

// Each group as its authors joined by "," with "|suffix" when it has one.
std::vector<std::string> Describe(const TCitation& Citation) {
  std::vector<std::string> Result;
  for (int32_t G = 0; G < Citation.Groups().Count(); ++G) {
    const TFmtRefGroup& Group = Citation.Groups().Items(G);
    // The prefix is put in front with its own bar, so "see |A" has a prefix and "A|x" has a
    // suffix.
    WString Text = Group.Prefix.empty() ? WString() : Group.Prefix + u"|";
    for (int32_t I = 0; I < Group.References().Count(); ++I)
      Text += (I ? u"," : u"") + Group.References().Items(I)->Author();
    Result.push_back(WToUtf8(Group.Suffix.empty() ? Text : Text + u"|" + Group.Suffix));
  }
  return Result;
}

class CitationManagerTest : public CitationTest {
 protected:
  void SetUp() override {
    CitationTest::SetUp();
    Refs.Style = Comments.Style = Style.get();
    Style->GetDefaultLayer().Comments.Position = scfpEndnote;
  }
  // Inserts with the document as the add-in sends it; answers the new field ID.
  WString Insert(TTestSystem& System, std::initializer_list<TRefSpec> Specs, const WString& Param = u"") {
    Send(System);
    // Sending may log as well, so the log is cleared to leave just the entries of the insertion:
    // one Updating, one Updated.
    System.Log.clear();
    WString ID;
    System.Manager->InsertCitation(*Selection(Specs), ID, Param);
    EXPECT_EQ(System.Log, (std::vector<std::string>{"Updating", "Updated"}));
    return ID;
  }
  // The plain text written into the field with that ID; "(none)" when none.
  std::string Written(const WString& ID, const std::string& Tag = "ZV.Ref") {
    // A reply without a Write part counts as an empty one, so the answer is "(none)" and not an
    // exception.
    const TJSONObject Write = Action().value("Write", TJSONObject::object());
    const std::string Code = " ADDIN " + Tag + "." + WToUtf8(ID);
    return Write.contains(Code) ? Write.at(Code).at("text").get<std::string>() : "(none)";
  }
  // A citation field of one group per reference.
  std::string Cite(int Index, std::initializer_list<TRefSpec> Specs, const std::string& Tag = "ZV.Ref") {
    WString Groups;
    for (const TRefSpec& Spec : Specs) Groups += DataGroup(DataItem(Spec));
    return Side.AddField(Tag, Index, u"<Citation>" + Groups + u"</Citation>");
  }

  TTestSystem Refs{*Doc, NewCitationManager<TRefCitationManager>};
  TTestSystem Comments{*Doc, NewCitationManager<TCmtCitationManager>};
};

TEST_F(CitationManagerTest, WithoutLiveFormattingANewCitationShowsItsPlaceholder) {
  // The placeholder shows the first author and the year of a reference. " Smith, J ; Doe, A" is
  // cut at the semicolon and trimmed to "Smith, J"; a missing author leaves nothing before the
  // comma, and a missing year shows as 0. With grouping on, the two selected references show just
  // the first; with it off, both appear, joined by "; ".
  struct Case {
    bool Grouping;
    std::vector<TRefSpec> Refs;
    std::string Text;
  } Cases[] = {
      {true, {Ref(1).By(u"Smith").In(2001), Ref(2).By(u"Li").In(1999)}, "{#Smith,2001}"},
      {false, {Ref(1).By(u"Smith").In(2001), Ref(2).By(u"Li").In(1999)}, "{#Smith,2001; #Li,1999}"},
      {false, {Ref(1).By(u" Smith, J ; Doe, A").In(2001)}, "{#Smith, J,2001}"},
      {false, {Ref(1).By(u"").In(2001)}, "{#,2001}"},
      {false, {Ref(1).By(u"Smith")}, "{#Smith,0}"},
  };
  for (const Case& C : Cases) {
    Style->GroupOptions.Enabled = C.Grouping;
    Side = TAddinSide();
    Send(Refs);
    WString ID;
    TFmtReferences Selected(true, true);
    for (const TRefSpec& Spec : C.Refs) Selected.AddItems(*Selection({Spec}));
    Refs.Manager->InsertCitation(Selected, ID, u"");
    EXPECT_EQ(Written(ID), C.Text);
    EXPECT_EQ(Refs.Manager->GetCount(), 1);
    Answer();
  }
}

TEST_F(CitationManagerTest, WhatTheCursorStandsInDecidesTheInsertion) {
  const std::string Cited = Cite(1, {Ref(1).By(u"A")});
  const std::string Comment =
      Side.AddField("ZV.Cmt", 2, u"<Comment><References>" + DataItem(Ref(7).By(u"N")) + u"</References></Comment>");
  Side.AddListField("ZV.Bib", 3);
  enum TWhere { None, InCitation, InComment, InBib, InWordField };
  const std::string Codes[] = {"", " ADDIN ZV.Ref." + Cited, " ADDIN ZV.Cmt." + Comment, " ADDIN ZV.Bib",
                               " HYPERLINK \"x\" "};
  // References A and B are inserted each time, and A is already cited by the field at index 1. In
  // a citation the insertion extends that field and adds only B. A reference cannot go into a
  // comment, a bibliography or a foreign Word field; a comment cannot go into a citation or a
  // bibliography, but with the cursor in another comment it becomes a new field.
  struct Case {
    TWhere Where;
    bool Comments, Live;
    int Count;       // citations of the system afterwards
    bool Existing;   // the insertion went into the field at the cursor
    std::vector<std::string> Groups;  // of the citation inserted into
  } Cases[] = {
      {None, false, false, 2, false, {"A", "B"}},
      {InCitation, false, true, 1, true, {"A", "B"}},
      // a second citation object for the field, which it keeps
      {InCitation, false, false, 2, true, {"A", "B"}},
      {InComment, false, true, 1, false, {}},
      {InBib, false, true, 1, false, {}},
      {InWordField, false, false, 1, false, {}},
      {None, true, false, 2, false, {"A"}},
      {InComment, true, true, 2, false, {"A"}},
      {InCitation, true, false, 1, false, {}},
      {InBib, true, false, 1, false, {}},
  };
  for (const Case& C : Cases) {
    TTestSystem& System = C.Comments ? Comments : Refs;
    System.LiveFormat = C.Live;
    Side.Cursor(10, Codes[C.Where]);
    const WString ID = Insert(System, {Ref(1).By(u"A"), Ref(2).By(u"B")});
    const std::string Label = std::to_string(C.Where) + (C.Comments ? " comments" : " references");
    EXPECT_EQ(System.Manager->GetCount(), C.Count) << Label;
    // An empty list marks a refused insertion: the ID stays empty, and the count above is what was
    // read from the document.
    if (C.Groups.empty()) {
      EXPECT_EQ(ID, u"") << Label;
    } else {
      EXPECT_EQ(ID == Utf8ToW(Cited), C.Existing) << Label;
      TCitation* Target = System.Manager->FindCitation(ID);
      ASSERT_NE(Target, nullptr) << Label;
      EXPECT_EQ(Describe(*Target), C.Groups) << Label;
    }
    if (C.Where == InCitation && C.Live) {
      EXPECT_EQ(System.Refs.GetItems(0)->RefCount(), 1) << "A joined no group, so it gained no user";
    }
    // Takes the pending reply away, so that what this case wrote cannot reach the next one.
    NetMode().GetRequest(true);
  }
}

TEST_F(CitationManagerTest, TheUpdatingMarkIsResetWhenFindingTheCitationFails) {
  // The field at the cursor is not listed, and its data is broken.
  const std::string ID = "{00000000-0000-4000-8000-999999999999}";
  // The variable exists but no field was added for it, so its data is not parsed by Send. It is
  // read during the insertion, where the open Citation element raises the error.
  Side.AddVariable("ZV.Ref" + ID, " ADDIN ZV.Ref." + ID + "<Citation>");
  Side.Cursor(1, " ADDIN ZV.Ref." + ID);
  Send(Refs);
  Refs.Log.clear();
  WString FieldID;
  EXPECT_THROW(Refs.Manager->InsertCitation(*Selection({Ref(1)}), FieldID, u""), EXmlParseError);
  // The second entry proves that the mark is taken back on the way out of the exception too;
  // without that the system would stay in its updating state.
  EXPECT_EQ(Refs.Log, (std::vector<std::string>{"Updating", "Updated"}));
}

TEST_F(CitationManagerTest, ANewCitationTakesItsPlaceByIndex) {
  struct Case {
    int Existing;
    int Position;
  } Cases[] = {{5, 0}, {0, 2}};
  for (const Case& C : Cases) {
    Side = TAddinSide();
    Cite(C.Existing, {Ref(1).By(u"A")});
    Cite(C.Existing, {Ref(2).By(u"B")});
    const WString ID = Insert(Refs, {Ref(3).By(u"C")});
    EXPECT_EQ(Refs.Manager->GetItems(C.Position).Field().GetID(), ID) << C.Existing;
    NetMode().GetRequest(true);
  }
}

TEST_F(CitationManagerTest, ACommentKeepsOneNoteAndTheTextTheUserTyped) {
  // Three references are selected but the comment keeps the first. The typed text is shown as it
  // is; the second insertion below passes none and gets the placeholder, with year 0.
  const WString Typed = Insert(Comments, {Ref(1).By(u"Note"), Ref(2), Ref(3)}, u"my remark");
  EXPECT_EQ(Written(Typed, "ZV.Cmt"), "my remark");
  EXPECT_EQ(Describe(Comments.Manager->GetItems(0)), std::vector<std::string>{"Note"});
  Answer();
  const WString Empty = Insert(Comments, {Ref(4).By(u"Other")});
  EXPECT_EQ(Written(Empty, "ZV.Cmt"), "{#Other,0}");
}

TEST_F(CitationManagerTest, ACommentsTextIsWrittenOnceAsPlainText) {
  Comments.LiveFormat = true;
  // Even with live formatting the remark goes out through Write as plain text, and the paste queue
  // stays empty.
  const WString ID = Insert(Comments, {Ref(1).By(u"Note")}, u"my remark");
  EXPECT_EQ(Written(ID, "ZV.Cmt"), "my remark");
  TCitation& Comment = *Comments.Manager->FindCitation(ID);
  EXPECT_EQ(Comment.OutputText(), u"my remark");
  EXPECT_TRUE(Pasted().empty());
  // Removes the first write from the reply. Format then reports success without writing the text a
  // second time.
  NetMode().GetRequest(true);
  EXPECT_TRUE(Comment.Format());
  EXPECT_EQ(Written(ID, "ZV.Cmt"), "(none)");
}

TEST_F(CitationManagerTest, BreakingGroupsGivesOneGroupPerReference) {
  // The prefix stays with the first reference of a split group and the suffix moves to the last,
  // so "see ", A, B, "S" becomes "see |A" and "B|S"; references in between get neither. A group
  // that already holds one reference is left alone, and if that is true of the whole document the
  // answer is false.
  struct Case {
    WString Data;
    bool Broken;
    std::vector<std::string> Groups;
  } Cases[] = {
      {DataGroup(DataItem(Ref(1).By(u"A")) + DataItem(Ref(2).By(u"B")), u"see ", u"S") +
           DataGroup(DataItem(Ref(3).By(u"C"))),
       true,
       {"see |A", "B|S", "C"}},
      {DataGroup(DataItem(Ref(1).By(u"A")), u"", u"x") +
           DataGroup(DataItem(Ref(2).By(u"B")) + DataItem(Ref(3).By(u"C")) + DataItem(Ref(4).By(u"D")), u"", u"S"),
       true,
       {"A|x", "B", "C", "D|S"}},
      {DataGroup(DataItem(Ref(1).By(u"A"))) + DataGroup(DataItem(Ref(2).By(u"B"))), false, {"A", "B"}},
  };
  for (const Case& C : Cases) {
    Side = TAddinSide();
    Side.AddField("ZV.Ref", 1, u"<Citation>" + C.Data + u"</Citation>");
    Send(Refs);
    // Send has just read the document and may have set the flag, so it is reset to see whether
    // BreakAllGroups reads again by itself.
    Refs.Enumerated = false;
    EXPECT_EQ(Refs.Manager->BreakAllGroups(), C.Broken);
    EXPECT_TRUE(Refs.Enumerated) << "the document is read first";
    TCitation& Citation = Refs.Manager->GetItems(0);
    EXPECT_EQ(Describe(Citation), C.Groups);
    for (int32_t G = 0; G < Citation.Groups().Count(); ++G) {
      TFmtRefGroup& Group = Citation.Groups().Items(G);
      // A reference points back to the groups that use it. After the split it must name its new
      // group alone, and that group must be registered with the system; a pointer left to the old
      // group would fail here.
      EXPECT_EQ(Group.References().Items(0)->Groups(), std::vector<TFmtRefGroup*>{&Group});
      EXPECT_GE(Refs.GetRefGroups().IndexOf(&Group), 0);
    }
    // The split is also saved and read again, since the new groups could be right in memory and
    // still be written wrongly.
    Refs.Manager->SaveAllData();
    Answer();
    Send(Refs);
    EXPECT_EQ(Describe(Refs.Manager->GetItems(0)), C.Groups) << "saved and read again";
  }
}

TEST_F(CitationManagerTest, FindingAndDeletingCitations) {
  const std::string First = Cite(1, {Ref(1).By(u"A")});
  const std::string Second = Cite(2, {Ref(2).By(u"B"), Ref(1).By(u"A")});
  Send(Refs);
  TCitationManager& M = *Refs.Manager;
  // Searching by reference gives the first citation in the document that cites it. Both cite
  // Ref(1), so the answer is item 0; Ref(2) is cited by the second alone.
  EXPECT_EQ(M.FindCitation(RefUID(1)), &M.GetItems(0));
  EXPECT_EQ(M.FindCitation(RefUID(2)), &M.GetItems(1));
  EXPECT_EQ(M.FindCitation(RefUID(9)), nullptr);

  Refs.Enumerated = false;
  TCitation* Found = M.FindCitation(Utf8ToW(Second));
  EXPECT_TRUE(Refs.Enumerated) << "found after reading the document again";
  ASSERT_EQ(Found, &M.GetItems(1));
  EXPECT_EQ(M.FindCitation(u"{nothing}"), nullptr);

  M.DeleteCitation(Utf8ToW(First));
  ASSERT_EQ(M.GetCount(), 1);
  // The former second citation has moved up to position 0 and is now the first to cite Ref(1).
  EXPECT_EQ(M.FindCitation(RefUID(1)), &M.GetItems(0));
  // Deleting an unknown ID is a quiet no-op.
  M.DeleteCitation(u"{nothing}");
  EXPECT_EQ(M.GetCount(), 1);
}

TEST_F(CitationManagerTest, WhatAnEditedCitationReformats) {
  Cite(1, {Ref(1).By(u"Smith, J").In(2001)});
  Cite(2, {Ref(2).By(u"Li, W").In(1999)});
  TKVStyleTemplates& Templates = Style->GetDefaultLayer().References.Citation.Templates;
  // A requested report leads straight to a full format, and so does live formatting with numbered
  // citations, where one edit can shift other numbers. Live without numbers formats the edited
  // citation and the whole bibliography. Without live formatting, numbers make both citations and
  // the bibliography be redone; with neither, just the edited citation is formatted.
  struct Case {
    bool Report, Live, Numbered;
    std::vector<std::string> Log;
    int Formatted;  // citations formatted
  } Cases[] = {
      {true, true, false, {"FullFormatDocument"}, 0},
      {false, true, true, {"FullFormatDocument"}, 0},
      {false, true, false, {"FormatBib(full)"}, 1},
      {false, false, true, {"FormatBib"}, 2},
      {false, false, false, {}, 1},
  };
  for (const Case& C : Cases) {
    ConfigAddinUser().GenerateReport = C.Report;
    Refs.LiveFormat = C.Live;
    Templates.Clear();
    // The template decides the Numbered column: {@num} in it is what makes HasBibNumber true.
    AddTemplate(Templates, u"Generic", C.Numbered ? u"[{@num}]" : u"{author}, {year}");
    Send(Refs);
    EXPECT_EQ(Refs.Manager->HasBibNumber(), C.Numbered);
    // The report setting plays no part here: in the first case it is on, yet the answer is false
    // because the citations are not numbered.
    EXPECT_EQ(Refs.Manager->NeedFullFormat(), C.Live && C.Numbered);
    Refs.Log.clear();
    Refs.Manager->FormatRelativeAsNeeded(&Refs.Manager->GetItems(0));
    EXPECT_EQ(Refs.Log, C.Log);
    // A formatted citation leaves one item in the paste queue, so its size counts them. In the
    // full format cases it is 0, as the request is only logged.
    EXPECT_EQ(static_cast<int>(Pasted().size()), C.Formatted) << C.Report << C.Live << C.Numbered;
    NetMode().GetRequest(true);
    // Reply and paste queue are separate, and both have to be emptied, or the next count would
    // include these items.
    NetMode().PasteQueue().Clear();
  }

  Send(Comments);
  for (const TSCFormatPosition Position : {scfpEndnote, scfpFootnote}) {
    Style->GetDefaultLayer().Comments.Position = Position;
    Comments.LiveFormat = true;
    Comments.Log.clear();
    // Comments need no edited citation here, so null is accepted. As endnotes they have a list
    // that is fully reformatted; as footnotes they have none, and nothing is logged.
    Comments.Manager->FormatRelativeAsNeeded(nullptr);
    EXPECT_EQ(Comments.Log, Position == scfpEndnote ? std::vector<std::string>{"FormatBib(full)"}
                                                    : std::vector<std::string>{});
  }
  EXPECT_FALSE(Comments.Manager->NeedFullFormat());
}

}  // namespace
}  // namespace zv::test
