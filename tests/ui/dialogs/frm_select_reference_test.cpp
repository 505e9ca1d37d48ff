/*
 * Checks the reference picker, which lists the references of all groups in one flat grid and
 * returns the UID of the one chosen. Every case opens the dialog over a new sample, checks the
 * last row, performs one click or some key presses and compares the result and the UID.
 */
#include "ui/dialogs/frm_select_reference.h"

#include "dialog_test_util.h"
#include "sample_citation.h"

#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

using test::OnOpenForm;

QTableWidget& Grid(QWidget& Form) { return *Form.findChild<QTableWidget*>(QStringLiteral("grdReferences")); }

TEST(SelectReferenceTest, AClickOrEnterPicksAReferenceAndEscapeNone) {
  struct Case {
    const char* Name;
    std::function<void(TfrmSelectReference&)> Act;
    bool Result;
    int Picked;  // position in the sample's references, -1 for none
  };
  const Case Cases[] = {
      {"click on the second row",
       [](TfrmSelectReference& F) {
         QTableWidget& G = Grid(F);
         QTest::mouseClick(G.viewport(), Qt::LeftButton, {}, G.visualItemRect(G.item(1, 3)).center());
       },
       true, 1},
      {"Enter on the first row, selected on opening",
       [](TfrmSelectReference& F) { QTest::keyClick(&Grid(F), Qt::Key_Return); }, true, 0},
      {"Enter after moving down to the last row",
       [](TfrmSelectReference& F) {
         QTest::keyClick(&Grid(F), Qt::Key_Down);
         QTest::keyClick(&Grid(F), Qt::Key_Down);
         // Key_Enter is the keypad key, Key_Return the main one used above; both must pick.
         QTest::keyClick(&Grid(F), Qt::Key_Enter);
       },
       true, 2},
      {"Escape", [](TfrmSelectReference& F) { QTest::keyClick(&Grid(F), Qt::Key_Escape); }, false, -1},
  };
  for (const Case& C : Cases) {
    sample::TSampleCitation Sample({{2001, u"Adams", u"Alpha"}, {2002, u"Brown", u"Beta"}, {2003, u"Clark", u"Gamma"}},
                                   {{0}, {1, 2}});
    // A starting value that must survive Escape: a cancelled dialog leaves UID as it was.
    const TGUID Before{99, 0, 0, {}};
    TGUID UID = Before;
    // Queued before the action, so the rows are checked while the dialog is still open. Row 2 is
    // Clark: the grouping adds no header rows.
    OnOpenForm<TfrmSelectReference>([](TfrmSelectReference& F) {
      QTableWidget& G = Grid(F);
      ASSERT_EQ(G.rowCount(), 3);
      EXPECT_EQ(G.item(2, 1)->text(), "2003");
      EXPECT_EQ(G.item(2, 2)->text(), "Clark");
      EXPECT_EQ(G.item(2, 3)->text(), "Gamma");
    });
    OnOpenForm<TfrmSelectReference>(C.Act);
    EXPECT_EQ(TfrmSelectReference::ShowForm(Sample.Citation().Groups(), UID), C.Result) << C.Name;
    EXPECT_EQ(UID, C.Picked < 0 ? Before : Sample.Ref(C.Picked).UID()) << C.Name;
  }
}

}  // namespace
}  // namespace zv
