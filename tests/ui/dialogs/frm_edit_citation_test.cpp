/*
 * Runs the reference editor and the group editor over small sample citations and checks what they
 * leave in the citation after OK, Cancel, Escape or an outside end. The fixture's Edit queues the
 * test's actions, blocks in ShowForm and, on confirmation, adopts the groups the editor made;
 * Layout then gives the reference indexes per group. Message boxes go to the scripted UI, which
 * records them and answers from a queue. Options such as prefix and pages reach the reference at
 * once, whereas order and grouping are written only on confirmation.
 */
#include "ui/dialogs/frm_edit_group.h"
#include "ui/dialogs/frm_edit_reference.h"

#include "core/messages/system_ui.h"
#include "core/protocol/addin_consts.h"
#include "dialog_test_util.h"
#include "document/citations/ref_citation.h"
#include "document/services/host_manager.h"
#include "sample_citation.h"
#include "support/scripted_ui.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zv {
namespace {

using sample::TSampleCitation;
using test::OnOpenForm;
using TLayout = std::vector<std::vector<int>>;

const WString kOrderNotice =
    u"Setting the orders of in-text citations only takes effect with styles of \"Don't Sort\" property in Citations.";

template <class T>
T& Control(QWidget& Form, const char* Name) {
  // The lookup also checks the type, so a control that exists under this name but as another class
  // counts as not found.
  T* Found = Form.findChild<T*>(QString::fromLatin1(Name));
  EXPECT_NE(Found, nullptr) << Name;
  return *Found;
}

QTableWidget& Grid(QWidget& Form) { return Control<QTableWidget>(Form, "grdReferences"); }

void ClickRow(QWidget& Form, int Row) {
  QTableWidget& G = Grid(Form);
  // Column 2 has an item in group rows too, with empty text, so this works for both kinds of row.
  // The click goes to the viewport because visualItemRect gives viewport coordinates.
  QTest::mouseClick(G.viewport(), Qt::LeftButton, {}, G.visualItemRect(G.item(Row, 2)).center());
}

// Near the left edge: a check box takes clicks on its box and text only.
void Click(QWidget& Form, const char* Name) {
  QAbstractButton& Button = Control<QAbstractButton>(Form, Name);
  QTest::mouseClick(&Button, Qt::LeftButton, {}, QPoint(6, Button.height() / 2));
}

void Type(QWidget& Form, const char* Edit, const char* Text) {
  QTest::keyClicks(&Control<QLineEdit>(Form, Edit), QString::fromLatin1(Text));
}

// The grid's text, a line per row with its cells joined by "|".
std::vector<std::string> Rows(QWidget& Form) {
  QTableWidget& G = Grid(Form);
  std::vector<std::string> Result;
  for (int Row = 0; Row < G.rowCount(); ++Row) {
    QStringList Cells;
    // Reads the cells without a null check, so the editors must put an item even in their blank
    // cells.
    for (int Col = 0; Col < G.columnCount(); ++Col) Cells << G.item(Row, Col)->text();
    Result.push_back(Cells.join(QLatin1Char('|')).toStdString());
  }
  return Result;
}

class EditCitationTest : public ::testing::Test {
 protected:
  // Runs the editor E over Sample with Act done on it once open; the groups
  // a confirmed editor made are then taken over as the command does.
  template <class E>
  bool Edit(TSampleCitation& Sample, std::function<void(E&)> Act, bool SecondTemplates = true) {
    OnOpenForm<E>(std::move(Act));
    const bool Confirmed = E::ShowForm(Sample.Citation(), SecondTemplates);
    if (Confirmed) Sample.AdoptNewGroups();
    return Confirmed;
  }

  // Lives for the whole test, so boxes and answers carry over from one Edit call to the next
  // unless the test resets them.
  test::InstalledScriptedUI UI;
};

// Indexes in the layouts are zero-based positions in the reference list: {{0}, {1}, {2}} puts
// Adams, Brown and Clark in a group each.
TSampleCitation ThreeInThreeGroups() {
  return TSampleCitation({{2001, u"Adams", u"Alpha"}, {2002, u"Brown", u"Beta"}, {2003, u"Clark", u"Gamma"}},
                         {{0}, {1}, {2}});
}

TEST_F(EditCitationTest, ReferenceEditorDeletesAndRegroupsOneReferencePerGroup) {
  TSampleCitation Sample = ThreeInThreeGroups();
  EXPECT_TRUE(Edit<TfrmEditReference>(Sample, [](TfrmEditReference& F) {
    EXPECT_EQ(Rows(F), (std::vector<std::string>{"|2001|Adams|Alpha", "|2002|Brown|Beta", "|2003|Clark|Gamma"}));
    ClickRow(F, 1);
    Click(F, "btnDelete");
    EXPECT_EQ(Rows(F), (std::vector<std::string>{"|2001|Adams|Alpha", "|2003|Clark|Gamma"}));
    QTest::mouseClick(&F.OkButton(), Qt::LeftButton);
  }));
  // The two references left are dealt out one per group from the front: Clark moves from the third
  // group to the second, and the third stays empty.
  EXPECT_EQ(Sample.Layout(), (TLayout{{0}, {2}, {}}));
}

TEST_F(EditCitationTest, MovesWriteTheOrderOnOkAndTheNoticeComesOnce) {
  TSampleCitation Sample = ThreeInThreeGroups();
  EXPECT_TRUE(Edit<TfrmEditReference>(Sample, [](TfrmEditReference& F) {
    EXPECT_FALSE(Control<QToolButton>(F, "btnMoveUp").isEnabled()) << "the first row selected on opening";
    Click(F, "btnMoveDown");
    // Adams goes from row 0 to 1 to 2, giving Brown, Clark, Adams. The third click below hits a
    // disabled button and must change nothing.
    Click(F, "btnMoveDown");
    EXPECT_EQ(Grid(F).currentRow(), 2);
    EXPECT_FALSE(Control<QToolButton>(F, "btnMoveDown").isEnabled());
    Click(F, "btnMoveDown");
    QTest::mouseClick(&F.OkButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(Sample.Layout(), (TLayout{{1}, {2}, {0}}));
  // Two moves took place, yet one box is expected: the notice is not repeated within a dialog.
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, kOrderNotice);
  EXPECT_EQ(UI->Boxes[0].DlgType, mtInformation);
}

TEST_F(EditCitationTest, OptionsGoStraightIntoTheSelectedReference) {
  TSampleCitation Sample = ThreeInThreeGroups();
  Sample.Ref(1).CitPages = u"12";
  Sample.Ref(1).CitOmitYear = true;
  // One answer is enough because no reference is moved, so the order notice does not come up
  // before the question.
  UI->Answers = {mrNo};
  EXPECT_FALSE(Edit<TfrmEditReference>(Sample, [](TfrmEditReference& F) {
    EXPECT_TRUE(Control<QLineEdit>(F, "edtPages").text().isEmpty());
    ClickRow(F, 1);
    EXPECT_EQ(Control<QLineEdit>(F, "edtPages").text(), "12");
    EXPECT_TRUE(Control<QCheckBox>(F, "chkOmitYear").isChecked());
    Type(F, "edtPrefix", "see ");
    Click(F, "chkOmitAuthor");
    // Leaving row 1 must empty the prefix box without writing that emptiness back to Brown or the
    // typed text into Adams, which the checks after closing confirm.
    ClickRow(F, 0);
    EXPECT_TRUE(Control<QLineEdit>(F, "edtPrefix").text().isEmpty());
    Click(F, "btnUpdate");
    QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
  }));
  // The dialog returned false, yet the options stay: they were written while it was open, and No
  // does not undo them.
  const TFmtReference& Changed = Sample.Ref(1);
  EXPECT_EQ(Changed.CitPrefix, u"see ");
  EXPECT_TRUE(Changed.CitOmitAuthors);
  EXPECT_TRUE(Changed.CitOmitYear);
  EXPECT_EQ(Changed.CitPages, u"12");
  for (int I : {0, 2}) {
    const TFmtReference& Other = Sample.Ref(I);
    EXPECT_TRUE(Other.CitPrefix.empty() && Other.CitPages.empty() && !Other.CitOmitAuthors && !Other.CitOmitYear)
        << "showing a row writes nothing into it";
  }
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, u"Save changes?");
  EXPECT_EQ(UI->Boxes[0].Btns, Buttons({mbYes, mbNo}));
  EXPECT_EQ(UI->Boxes[0].DefBtn, mbYes);
  EXPECT_EQ(Sample.Layout(), (TLayout{{0}, {1}, {2}})) << "No keeps the order";
  EXPECT_TRUE(Sample.Citation().FDoUpdate) << "Update marks the citation at once";
}

TEST_F(EditCitationTest, CancellingAsksOnlyAfterAChangeAndYesConfirms) {
  struct Case {
    const char* Name;
    std::function<void(TfrmEditReference&)> Act;
    std::deque<TModalResult> Answers;  // the order notice's first
    bool Result;
    size_t Questions;
    TLayout Layout;
  };
  const Case Cases[] = {
      {"Cancel unchanged", [](TfrmEditReference& F) { QTest::mouseClick(&F.CancelButton(), Qt::LeftButton); },
       {}, false, 0, {{0}, {1}, {2}}},
      {"Escape unchanged", [](TfrmEditReference& F) { QTest::keyClick(&F, Qt::Key_Escape); }, {}, false, 0,
       {{0}, {1}, {2}}},
      {"Cancel after a move, Yes",
       [](TfrmEditReference& F) {
         // The move swaps Adams and Brown, and Yes to the question makes Cancel return true and
         // write {1}, {0}, {2}.
         Click(F, "btnMoveDown");
         QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
       },
       {mrOk, mrYes}, true, 1, {{1}, {0}, {2}}},
      {"Escape after a move, No",
       [](TfrmEditReference& F) {
         Click(F, "btnMoveDown");
         QTest::keyClick(&Control<QLineEdit>(F, "edtSuffix"), Qt::Key_Escape);
       },
       {mrOk, mrNo}, false, 1, {{0}, {1}, {2}}},
      {"ended from outside after a move",
       [](TfrmEditReference& F) {
         Click(F, "btnMoveDown");
         // Calling reject() skips the question that Cancel and Escape ask, so nothing is saved
         // despite the move.
         F.reject();
       },
       {mrOk}, false, 0, {{0}, {1}, {2}}},
  };
  for (const Case& C : Cases) {
    TSampleCitation Sample = ThreeInThreeGroups();
    UI->Boxes.clear();
    UI->Answers = C.Answers;
    EXPECT_EQ(Edit<TfrmEditReference>(Sample, C.Act), C.Result) << C.Name;
    size_t Questions = 0;
    // Counts by text because the order notice lands in the same list after a move.
    for (const test::ScriptedUI::Shown& Box : UI->Boxes) Questions += Box.Msg == u"Save changes?";
    EXPECT_EQ(Questions, C.Questions) << C.Name;
    EXPECT_EQ(Sample.Layout(), C.Layout) << C.Name;
  }
}

TEST_F(EditCitationTest, SecondaryTemplatesAreOfferedOnlyWhenEnabledAndSetAtOnce) {
  TSampleCitation Sample = ThreeInThreeGroups();
  EXPECT_FALSE(Edit<TfrmEditReference>(
      Sample,
      [](TfrmEditReference& F) {
        EXPECT_FALSE(Control<QCheckBox>(F, "chkUseSecondTmpl").isVisible());
        F.reject();
      },
      false));
  Sample.Citation().FUseSecondaryTemplates = true;
  EXPECT_FALSE(Edit<TfrmEditGroup>(Sample, [&Sample](TfrmEditGroup& F) {
    QCheckBox& Check = Control<QCheckBox>(F, "chkUseSecondTmpl");
    EXPECT_TRUE(Check.isVisible() && Check.isEnabled() && Check.isChecked());
    Click(F, "chkUseSecondTmpl");
    // Checked while the dialog is open: the click alone clears the flag, before any OK.
    EXPECT_FALSE(Sample.Citation().FUseSecondaryTemplates);
    F.reject();
  }));
}

TEST(EscapeXmlTest, DecodesEachEntityOnceInItsOrder) {
  struct Case {
    WString Text, Expected;
  };
  // The first case must stop at &lt; because replacing &amp; ahead of &lt; would decode the text
  // twice, down to a bare less-than sign. In the last case, names in other capitals and an entity
  // without its semicolon stay as they are.
  const Case Cases[] = {
      {u"&amp;lt;", u"&lt;"},
      {u"a&nbsp;b", u"a b"},
      {u"&lt;i&gt;Title&lt;/i&gt;", u"<i>Title</i>"},
      {u"&quot;x&quot; &apos;y&apos;", u"\"x\" 'y'"},
      {u"3&times;4&divide;2", u"3\u00D74\u00F72"},
      {u"Smith &amp; Jones", u"Smith & Jones"},
      {u"&AMP; &Lt; &nbsp", u"&AMP; &Lt; &nbsp"},
  };
  for (const Case& C : Cases) EXPECT_EQ(EscapeXml(C.Text), C.Expected);
}

// Only the reference editor decodes: the group editor shows the texts as stored.
TEST_F(EditCitationTest, OnlyTheReferenceEditorShowsDecodedTexts) {
  TSampleCitation Sample({{1999, u"Smith &amp; Jones", u"&lt;i&gt;Cells&lt;/i&gt;"}}, {{0}});
  EXPECT_FALSE(Edit<TfrmEditReference>(Sample, [](TfrmEditReference& F) {
    EXPECT_EQ(Rows(F), (std::vector<std::string>{"|1999|Smith & Jones|<i>Cells</i>"}));
    F.reject();
  }));
  EXPECT_FALSE(Edit<TfrmEditGroup>(Sample, [](TfrmEditGroup& F) {
    // A group row carries "Group" and its number in the first two cells and leaves the others
    // blank. One reference means one group, so no padding row follows.
    EXPECT_EQ(Rows(F), (std::vector<std::string>{"Group|  1||", "|1999|Smith &amp; Jones|&lt;i&gt;Cells&lt;/i&gt;"}));
    F.reject();
  }));
}

TEST_F(EditCitationTest, GroupEditorPadsGroupsUpToTheReferencesAndDropsUnusedOnes) {
  TSampleCitation Sample({{2001, u"Adams", u"Alpha"}, {2002, u"Brown", u"Beta"}, {2003, u"Clark", u"Gamma"}},
                         {{0, 1}, {2}});
  EXPECT_FALSE(Edit<TfrmEditGroup>(Sample, [&Sample](TfrmEditGroup& F) {
    EXPECT_EQ(Rows(F), (std::vector<std::string>{"Group|  1||", "|2001|Adams|Alpha", "|2002|Brown|Beta",
                                                 "Group|  2||", "|2003|Clark|Gamma", "Group|  3||"}));
    // Opening adds the third group to the citation itself: three references need room for a group
    // each. Rejecting must take it out again.
    EXPECT_EQ(Sample.Citation().Groups().Count(), 3);
    F.reject();
  }));
  EXPECT_EQ(Sample.Layout(), (TLayout{{0, 1}, {2}})) << "the empty group went when nothing was confirmed";

  EXPECT_TRUE(Edit<TfrmEditGroup>(Sample, [](TfrmEditGroup& F) {
    // Row 4 is Clark, below the header of group 2 at row 3. One step down passes the header of
    // group 3, which puts Clark in that group and empties group 2.
    ClickRow(F, 4);
    Click(F, "btnMoveDown");
    QTest::mouseClick(&F.OkButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(Sample.Layout(), (TLayout{{0, 1}, {}, {2}})) << "a used new group stays for the group manager";
}

TEST_F(EditCitationTest, GroupEditorMovesReferencesAcrossGroupRows) {
  TSampleCitation Sample({{2001, u"Adams", u"Alpha"}, {2002, u"Brown", u"Beta"}, {2003, u"Clark", u"Gamma"}},
                         {{0}, {1, 2}, {}});
  EXPECT_TRUE(Edit<TfrmEditGroup>(Sample, [](TfrmEditGroup& F) {
    ClickRow(F, 1);
    EXPECT_FALSE(Control<QToolButton>(F, "btnMoveUp").isEnabled()) << "row 0 stays a group";
    ClickRow(F, 0);
    EXPECT_FALSE(Control<QToolButton>(F, "btnMoveDown").isEnabled()) << "a group row does not move";
    EXPECT_FALSE(Control<QPushButton>(F, "btnDelete").isEnabled());
    ClickRow(F, 4);
    // Rows start as group 1, Adams, group 2, Brown, Clark, group 3. The first step puts Clark
    // above Brown, the second above the header of group 2 and so at the end of group 1.
    Click(F, "btnMoveUp");
    Click(F, "btnMoveUp");
    EXPECT_EQ(Rows(F), (std::vector<std::string>{"Group|  1||", "|2001|Adams|Alpha", "|2003|Clark|Gamma",
                                                 "Group|  2||", "|2002|Brown|Beta", "Group|  3||"}));
    ClickRow(F, 1);
    Click(F, "btnDelete");
    QTest::mouseClick(&F.OkButton(), Qt::LeftButton);
  }));
  EXPECT_EQ(Sample.Layout(), (TLayout{{2}, {1}, {}})) << "the emptied group stays in the list";
  ASSERT_EQ(UI->Boxes.size(), 1u) << "the order notice once";
  EXPECT_EQ(UI->Boxes[0].Msg, kOrderNotice);
}

TEST_F(EditCitationTest, GroupRowsEditTheGroupsPrefixAndSuffix) {
  TSampleCitation Sample({{2001, u"Adams", u"Alpha"}, {2002, u"Brown", u"Beta"}}, {{0}, {1}});
  // Held across the dialog and read afterwards, so editing and adopting must keep this group
  // object in place.
  TFmtRefGroup& Second = Sample.Citation().Groups().Items(1);
  Second.Prefix = u"cf. ";
  EXPECT_TRUE(Edit<TfrmEditGroup>(Sample, [](TfrmEditGroup& F) {
    ClickRow(F, 0);
    EXPECT_TRUE(Control<QWidget>(F, "pnlGroups").isVisible());
    EXPECT_FALSE(Control<QWidget>(F, "pnlCitations").isVisible());
    Type(F, "edtGrpPrefix", "see ");
    Type(F, "edtGrpSuffix", ", etc.");
    // Row 2 is the second group's header. Its own prefix has to replace the typed one in the box,
    // and both groups are checked after closing for values written to the wrong one.
    ClickRow(F, 2);
    EXPECT_EQ(Control<QLineEdit>(F, "edtGrpPrefix").text(), "cf. ");
    EXPECT_TRUE(Control<QLineEdit>(F, "edtGrpSuffix").text().isEmpty());
    ClickRow(F, 3);
    EXPECT_FALSE(Control<QWidget>(F, "pnlGroups").isVisible());
    Type(F, "edtPages", "7-9");
    // No answer is queued, so the question takes its default, Yes, and the cancelled dialog
    // returns true.
    QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
  }));
  const TFmtRefGroup& First = Sample.Citation().Groups().Items(0);
  EXPECT_EQ(First.Prefix, u"see ");
  EXPECT_EQ(First.Suffix, u", etc.");
  EXPECT_EQ(Second.Prefix, u"cf. ");
  EXPECT_TRUE(Second.Suffix.empty());
  EXPECT_EQ(Sample.Ref(1).CitPages, u"7-9");
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, u"Save changes?") << "Yes, the default, confirms";
}

// The reference manager opens the selected record; what it answers decides the redraw.
class TEditingHost final : public IHostManager {
 public:
  bool Started = true;
  std::vector<std::string> Calls;

  int32_t GetNoteSelectionCount() override { return 0; }
  int32_t GetReferenceSelectionCount() override { return 0; }
  std::string GetSelectedNoteRTF(int32_t) override { return {}; }
  TFmtReferences& GetSelectedReferences() override { return FNone; }
  void Activate() override {}
  void CloseHost() override {}
  bool EditReference(TFmtReference& Ref) override {
    Calls.push_back("EditReference " + std::to_string(Ref.ID()));
    Ref.SetTitle(u"Beta, revised");
    return true;
  }
  void EnsureHost() override {
    Calls.push_back("EnsureHost");
    if (!Started) throw EKV(u"The reference manager is not running.");
  }
  TItemPtr<TFmtReference> FindSpecReference(const WString&, const WString&, int32_t) override { return nullptr; }
  WString GetReferenceField(const TFmtReference&, const WString&) override { return {}; }
  WString SelectStyle() override { return {}; }
  void ShowSearchWindow(const WString&) override {}
  void StartHost() override {}
  bool UpdateReference(TFmtReference&) override { return false; }

 private:
  // GetSelectedReferences returns a reference, so it needs an object that lives as long as the
  // host.
  TFmtReferences FNone{true, true};
};

TEST_F(EditCitationTest, EditOpensTheSelectedRecordAndRedrawsItsRow) {
  auto Host = std::make_shared<TEditingHost>();
  SetHostManager(Host);
  TSampleCitation Sample({{2001, u"Adams", u"Alpha"}, {2002, u"Brown", u"Beta"}}, {{0, 1}});
  Host->Started = false;
  EXPECT_FALSE(Edit<TfrmEditGroup>(Sample, [](TfrmEditGroup& F) {
    ClickRow(F, 2);
    Click(F, "btnEdit");
    EXPECT_TRUE(F.isVisible());
    // No question follows, because the failed edit left nothing marked as changed; the box counted
    // below is the error itself.
    QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
  }));
  ASSERT_EQ(UI->Boxes.size(), 1u) << "a failed edit is shown and marks nothing";
  EXPECT_EQ(UI->Boxes[0].Msg, u"The reference manager is not running.");

  Host->Started = true;
  Host->Calls.clear();
  UI->Boxes.clear();
  // This time the edit succeeds and counts as a change, so Cancel asks; No makes ShowForm return
  // false.
  UI->Answers = {mrNo};
  EXPECT_FALSE(Edit<TfrmEditGroup>(Sample, [](TfrmEditGroup& F) {
    ClickRow(F, 2);
    Click(F, "btnEdit");
    EXPECT_EQ(Rows(F)[2], "|2002|Brown|Beta, revised");
    QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
  }));
  // EnsureHost comes before EditReference. The ID 2 belongs to the second reference, at index 1.
  EXPECT_EQ(Host->Calls, (std::vector<std::string>{"EnsureHost", "EditReference 2"}));
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, u"Save changes?");
  // The host manager is set globally and the fixture does not reset it, so the test does.
  SetHostManager(nullptr);
}

}  // namespace
}  // namespace zv
