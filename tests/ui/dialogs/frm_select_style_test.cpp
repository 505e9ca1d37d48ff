/*
 * Drives the style browser through its real widgets: a test registers an action with OnOpenForm,
 * then calls Select, which returns only once the form has ended, so the action runs while the form
 * is open. SetUp saves five styles, and the names, counts and captions the tests expect follow
 * from that list. The form outlives a Select call with its search text and selection, so TearDown
 * frees it to give the next test a new one.
 */
#include "ui/dialogs/frm_select_style.h"

#include "dialog_test_util.h"
#include "document/services/host_manager.h"
#include "host/writer/writer_client.h"
#include "support/scripted_ui.h"
#include "ui/qt_string.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

namespace zv {
namespace {

using test::OnOpenForm;
using Names = std::vector<WString>;

class FrmSelectStyleTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The data overlaps: "abc" occurs in two titles in different case, "Psychology" is both a
    // whole category and a part of another, and nature has an empty category, which the tree lists
    // as Uncategorized.
    SaveStyle(u"apa", u"APA Sixth", u"Psychology");
    SaveStyle(u"harvard", u"Harvard abc", u"Social (old)");
    SaveStyle(u"ieee", u"IEEE", u"engineering");
    SaveStyle(u"nature", u"Nature ABCs", WString());
    SaveStyle(u"vancouver", u"Vancouver", u"Medicine; Psychology");
  }
  void TearDown() override {
    FreeSelectStyleForm();
    DialogTest::TearDown();
  }
  // Runs Act on the open browser, then ends it with Cancel unless Act ended it.
  static bool Select(WString& Name, const std::function<void(TfrmSelectStyleForm&)>& Act) {
    // The action has to be registered before Select, because Select blocks until the form ends.
    OnOpenForm<TfrmSelectStyleForm>([Act](TfrmSelectStyleForm& F) {
      Act(F);
      if (F.isVisible()) QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
    });
    return TfrmSelectStyleForm::Select(Name);
  }
  static void Pick(TfrmSelectStyleForm& F, const WString& StyleName) {
    // Row N of ShownNames is taken to be row N of the list's model, so the position of a name
    // gives its index. A name that the current filter hides ends in the failure below.
    const Names Shown = F.ShownNames();
    for (size_t Row = 0; Row < Shown.size(); ++Row)
      if (Shown[Row] == StyleName) {
        F.StyleList().setCurrentIndex(F.StyleList().model()->index(static_cast<int>(Row), 0));
        return;
      }
    ADD_FAILURE() << "not listed";
  }
  static QStringList Children(QTreeWidgetItem& Node) {
    QStringList Texts;
    for (int I = 0; I < Node.childCount(); ++I) Texts << Node.child(I)->text(0);
    return Texts;
  }
};

TEST_F(FrmSelectStyleTest, OpensOnDefaultWithEveryStyleAndTheCategoriesCounted) {
  // The name starts filled, so the check after Cancel shows that Select empties it and does not
  // merely leave it alone.
  WString Name = u"left over";
  EXPECT_FALSE(Select(Name, [](TfrmSelectStyleForm& F) {
    EXPECT_EQ(F.windowTitle(), "Select an output style");
    QStringList Top;
    for (int I = 0; I < F.Navigate().topLevelItemCount(); ++I) Top << F.Navigate().topLevelItem(I)->text(0);
    EXPECT_EQ(Top, (QStringList{"Recent", "Find Results (5) ", "Default(5)", "Category"}));
    EXPECT_EQ(F.Navigate().currentItem(), &F.DefaultNode());
    // A category is one node by its whole text: vancouver counts under "Medicine; Psychology" and
    // not under "Psychology". The order ignores case, so engineering comes before Medicine.
    EXPECT_EQ(Children(F.CategoryNode()), (QStringList{"engineering(1)", "Medicine; Psychology(1)", "Psychology(1)",
                                                       "Social (old)(1)", "Uncategorized(1)"}));
    EXPECT_EQ(F.ShownNames(), (Names{u"apa", u"harvard", u"ieee", u"nature", u"vancouver"}));
  }));
  EXPECT_EQ(Name, u"") << "Cancel answers no name";
}

TEST_F(FrmSelectStyleTest, QuickFindMatchesTitlesWithoutRegardToCase) {
  WString Name;
  Select(Name, [](TfrmSelectStyleForm& F) {
    // Typing alone filters, with no button pressed: "abc" is found in "Harvard abc" and in "Nature
    // ABCs".
    QTest::keyClicks(F.SearchBox().lineEdit(), "abc");
    EXPECT_EQ(F.ShownNames(), (Names{u"harvard", u"nature"}));
    EXPECT_EQ(F.FindResultsNode().text(0), "Find Results (2) ");
    F.SearchBox().lineEdit()->clear();
    EXPECT_EQ(F.ShownNames().size(), 5u);
    EXPECT_EQ(F.FindResultsNode().text(0), "Find Results (5) ");
    F.SearchBox().setEditText("IEEE");
    QTest::mouseClick(&F.SearchButton(), Qt::LeftButton);
    EXPECT_EQ(F.ShownNames(), Names{u"ieee"});
  });
}

TEST_F(FrmSelectStyleTest, CategoryNodesFilterByTheNameBeforeTheirParenthesis) {
  // The count is cut off the caption and the rest is searched for inside each category.
  // "Psychology(1)" becomes "Psychology", which is also part of "Medicine; Psychology", so the
  // node shows two styles although it counts one.
  const struct {
    const char* Node;
    Names Shown;
  } Cases[] = {
      {"Psychology(1)", {u"apa", u"vancouver"}},
      {"engineering(1)", {u"ieee"}},
      {"Social (old)(1)", {u"harvard"}},
      {"Uncategorized(1)", {u"nature"}},
  };
  WString Name;
  Select(Name, [&](TfrmSelectStyleForm& F) {
    for (const auto& C : Cases) {
      // No title contains "zzz", so each case starts from an empty list, and choosing the node has
      // to clear the box as well as fill the list.
      F.SearchBox().setEditText("zzz");
      const QList<QTreeWidgetItem*> Found = F.Navigate().findItems(C.Node, Qt::MatchExactly | Qt::MatchRecursive);
      // A failed ASSERT leaves only this lambda; Select's wrapper then still presses Cancel, so
      // the form cannot stay open and block the test.
      ASSERT_EQ(Found.size(), 1) << C.Node;
      F.Navigate().setCurrentItem(Found[0]);
      EXPECT_EQ(F.ShownNames(), C.Shown) << C.Node;
      EXPECT_EQ(F.SearchBox().currentText(), "") << C.Node;
    }
  });
}

TEST_F(FrmSelectStyleTest, RecentRereadsTheSettingsFile) {
  ConfigAddinUser().RecentStyles.SetText(u"APA\nHarvard ABC\n");
  ConfigAddinUser().Save();
  // Changed in memory only, after the save: the file holds two entries and the object one. Seeing
  // both styles proves that choosing Recent reads the file again.
  ConfigAddinUser().RecentStyles.SetText(u"apa\n");
  WString Name;
  Select(Name, [](TfrmSelectStyleForm& F) {
    F.Navigate().setCurrentItem(&F.RecentNode());
    // "APA" finds the name apa, and "Harvard ABC" finds the title "Harvard abc", both without
    // regard to case.
    EXPECT_EQ(F.ShownNames(), (Names{u"apa", u"harvard"})) << "by name or by title, in list order";
  });
  EXPECT_EQ(ConfigAddinUser().RecentStyles.Text(), u"APA\nHarvard ABC\n");
}

TEST_F(FrmSelectStyleTest, OkAnswersTheNameOfTheSelectedStyleAndIsOffOnTheCategoryNode) {
  using TEnd = std::function<void(TfrmSelectStyleForm&)>;
  const struct {
    const char* Name;
    TEnd End;
  } Ends[] = {
      {"Ok", [](TfrmSelectStyleForm& F) { QTest::mouseClick(&F.OkButton(), Qt::LeftButton); }},
      {"Enter", [](TfrmSelectStyleForm& F) { QTest::keyClick(&F.StyleList(), Qt::Key_Return); }},
  };
  for (const auto& E : Ends) {
    WString Name;
    EXPECT_TRUE(Select(Name, [&](TfrmSelectStyleForm& F) {
      // The list keeps its styles while the Category node is current, so Pick can still find
      // harvard there and turn OK on again.
      F.Navigate().setCurrentItem(&F.CategoryNode());
      EXPECT_FALSE(F.OkButton().isEnabled());
      Pick(F, u"harvard");
      EXPECT_TRUE(F.OkButton().isEnabled());
      EXPECT_EQ(F.InfoFileNameLabel().text(), "harvard.kvs");
      E.End(F);
    })) << E.Name;
    EXPECT_EQ(Name, u"harvard") << E.Name << ": the name, not the title";
    // Without this the second ending would reuse the browser with harvard already selected.
    FreeSelectStyleForm();
  }
}

TEST_F(FrmSelectStyleTest, OkWithoutASelectionWarnsAndStaysOpen) {
  test::InstalledScriptedUI UI;
  WString Name;
  EXPECT_FALSE(Select(Name, [](TfrmSelectStyleForm& F) {
    QTest::mouseClick(&F.OkButton(), Qt::LeftButton);
    EXPECT_TRUE(F.isVisible());
  }));
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, u"Please select a Style from above list first");
}

TEST_F(FrmSelectStyleTest, SelectingAStyleLoadsItsFileAndABrokenOneIsShown) {
  test::InstalledScriptedUI UI;
  // Asking for the list before the file is overwritten lets it take in ieee while the file is
  // still good; the damage then shows only when the selection loads the file.
  InstanceSys<TStyleConfigList>();
  Home.WriteFile("ZorvikWpsAddin/Styles/ieee.kvs", "broken");
  WString Name;
  Select(Name, [](TfrmSelectStyleForm& F) {
    Pick(F, u"apa");
    Pick(F, u"ieee");
    EXPECT_TRUE(F.isVisible());
  });
  // apa keeps its loaded file after the selection has moved on, while the failed load leaves ieee
  // with none.
  EXPECT_NE(InstanceSys<TStyleConfigList>().FindByName(u"apa")->CfgFile(), nullptr);
  EXPECT_EQ(InstanceSys<TStyleConfigList>().FindByName(u"ieee")->CfgFile(), nullptr);
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].DlgType, mtWarning);
}

TEST_F(FrmSelectStyleTest, OneHiddenBrowserIsReusedWithItsListBuiltOnce) {
  WString Name;
  Select(Name, [](TfrmSelectStyleForm& F) { F.SearchBox().setEditText("abc"); });
  TfrmSelectStyleForm* First = SelectStyleForm();
  ASSERT_NE(First, nullptr);
  EXPECT_FALSE(First->isVisible());
  SaveStyle(u"later", u"Later");
  // The style list now knows "later", but the form filled its own list when it was first opened,
  // so the count below stays 5.
  InstanceSys<TStyleConfigList>().RefreshCache();
  Select(Name, [&](TfrmSelectStyleForm& F) {
    EXPECT_EQ(&F, First);
    EXPECT_EQ(F.SearchBox().currentText(), "abc");
    EXPECT_EQ(F.ShownNames(), (Names{u"harvard", u"nature"}));
    // Qt signals a current item only when it changes; going through Recent makes the step to
    // Default a real change that filters again.
    F.Navigate().setCurrentItem(&F.RecentNode());
    F.Navigate().setCurrentItem(&F.DefaultNode());
    EXPECT_EQ(F.ShownNames().size(), 5u) << "a style added later waits for the next process";
  });
}

TEST_F(FrmSelectStyleTest, TheChosenViewStaysWhenTheBrowserGoesOnTop) {
  QTreeWidgetItem* Chosen = nullptr;
  // Two actions wait for the same form. This one leaves it open so that the later one still finds
  // it.
  OnOpenForm<TfrmSelectStyleForm>([&](TfrmSelectStyleForm& F) {
    Chosen = F.Navigate().findItems("Psychology(1)", Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_NE(Chosen, nullptr);
    F.Navigate().setCurrentItem(Chosen);
  });
  // By this time the form has its stay-on-top flag. Qt hides a window when setWindowFlags changes
  // it, until it is shown again, and the node and its filter must survive that.
  OnOpenForm<TfrmSelectStyleForm>(std::chrono::milliseconds(1300), [&](TfrmSelectStyleForm& F) {
    EXPECT_TRUE(F.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(F.Navigate().currentItem(), Chosen);
    EXPECT_EQ(F.ShownNames(), (Names{u"apa", u"vancouver"}));
    QTest::mouseClick(&F.CancelButton(), Qt::LeftButton);
  });
  WString Name;
  EXPECT_FALSE(TfrmSelectStyleForm::Select(Name));
}

TEST_F(FrmSelectStyleTest, TheBrowserIsTheWriterClientsStyleChooser) {
  SetHostManager(std::make_shared<THostManager>());
  WString Chosen;
  {
    // The chooser serves only as long as this object lives: inside the block SelectStyle opens the
    // browser, after it the form is gone and the answer is empty.
    TStyleBrowserChooser Chooser;
    OnOpenForm<TfrmSelectStyleForm>([](TfrmSelectStyleForm& F) {
      Pick(F, u"nature");
      QTest::mouseClick(&F.OkButton(), Qt::LeftButton);
    });
    Chosen = HostManager().SelectStyle();
  }
  EXPECT_EQ(Chosen, u"nature");
  EXPECT_EQ(SelectStyleForm(), nullptr);
  EXPECT_EQ(HostManager().SelectStyle(), u"");
  SetHostManager(nullptr);
}

TEST_F(FrmSelectStyleTest, FilterKindsTestTheirFieldWithoutRegardToCase) {
  const TKVCustomConfigItem& Apa = *InstanceSys<TStyleConfigList>().FindByName(u"apa");
  // For apa, kind 1 looks for the text inside the category, so "CHOLOG" fits "Psychology" but an
  // empty text does not. Kind 6 compares whole lines with the title: "apa sixth" fits "APA Sixth",
  // "apa" alone does not.
  const struct {
    int Kind;
    const char16_t* Text;
    bool Accepts;
  } Cases[] = {
      {0, u"anything", true}, {1, u"CHOLOG", true},    {1, u"", false}, {2, u"x", false}, {3, u"x", false},
      {5, u"0", false},       {6, u"apa sixth\nieee", true}, {6, u"apa", false},
  };
  for (const auto& C : Cases) {
    const TStyleTest Test = NavigateFilterTest(C.Kind, C.Text);
    ASSERT_TRUE(Test) << C.Kind;
    EXPECT_EQ(Test(Apa), C.Accepts) << C.Kind << " " << WToUtf8(C.Text);
  }
  // Kind 4 yields an empty test, so a caller has to check the result before calling it.
  EXPECT_FALSE(NavigateFilterTest(4, u"x")) << "any other kind changes nothing";
}

}  // namespace
}  // namespace zv
