/*
 * Drives the fake user interface through its IAddinUI interface, to show that an answer from the
 * reference picker leads on to a citation. Two citation fields are read into a manager, the picker
 * answers a UID from the groups of the second, and the manager looks that UID up. The fake logs
 * the calls it gets, in order.
 */
#include "document/services/addin_ui.h"

#include "document/citations/citation_test_util.h"
#include "document/citations/ref_citation_manager.h"
#include "document/fake_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zv::test {
namespace {

using AddinUITest = CitationTest;

// The picker of "Locate Citation" answers a reference of the citation's
// groups, which the manager then finds the first citation of.
TEST_F(AddinUITest, TheReferencePickerAnswersAReferenceOfTheGroupsShown) {
  TTestSystem System{*Doc, NewCitationManager<TRefCitationManager>};
  System.Style = Style.get();
  Side.AddField("ZV.Ref", 1, u"<Citation>" + DataGroup(DataItem(Ref(2).By(u"B"))) + u"</Citation>");
  Side.AddField("ZV.Ref", 2,
                u"<Citation>" + DataGroup(DataItem(Ref(1).By(u"A"))) + DataGroup(DataItem(Ref(2).By(u"B"))) +
                    u"</Citation>");
  Send(System);
  TCitation& Second = System.Manager->GetItems(1);

  TFakeAddinUI Fake;
  IAddinUI& UI = Fake;
  // Group 1, reference 0 of the second citation is Ref(2). The first citation cites it too, so the
  // lookup ends at item 0 and not at the citation whose groups were shown.
  Fake.Pick = {1, 0};
  TGUID UID;
  ASSERT_TRUE(UI.ShowSelectReferenceForm(Second.Groups(), UID));
  EXPECT_EQ(System.Manager->FindCitation(UID), &System.Manager->GetItems(0));

  Fake.Confirm = false;
  TGUID Untouched;
  EXPECT_FALSE(UI.ShowSelectReferenceForm(Second.Groups(), Untouched));
  EXPECT_TRUE(Untouched.IsNull());
  EXPECT_FALSE(UI.ShowEditGroupForm(Second, true));
  UI.UpdateProgress(10, 3);
  UI.CloseProgress();
  EXPECT_EQ(Fake.Calls, (std::vector<std::string>{"ShowSelectReferenceForm", "ShowSelectReferenceForm",
                                                  "ShowEditGroupForm", "UpdateProgress 3/10", "CloseProgress"}));
}

}  // namespace
}  // namespace zv::test
