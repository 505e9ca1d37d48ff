#include "ui/dialogs/dialog_service.h"

#include "core/messages/translation.h"
#include "core/protocol/net_mode.h"
#include "dialog_test_util.h"
#include "document/documents/kv_application.h"
#include "document/editor/linux_word_document.h"
#include "sample_citation.h"
#include "support/scripted_ui.h"
#include "ui/dialogs/frm_edit_group.h"
#include "ui/dialogs/frm_edit_reference.h"
#include "ui/dialogs/frm_format.h"
#include "ui/dialogs/frm_preference.h"
#include "ui/dialogs/frm_select_reference.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

using test::OnOpenForm;

class DialogServiceTest : public test::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    SaveStyle(u"S1", u"T-S1");
    ConfigAddinUser().RecentStyles.SetText(u"S1\n");
    ConfigAddinUser().StyleName = u"S1";
  }
  void TearDown() override {
    Lang().Clear();
    ResetNetMode();
    DialogTest::TearDown();
  }
  // The form flag as a command sets it before its dialog opens.
  static void Due() {
    NetMode().FShowForm = true;
    NetMode().FShowFormChange = false;
  }
  template <class T>
  static void EndWith(bool Ok) {
    OnOpenForm<T>([Ok](T& F) { QTest::keyClick(&F, Ok ? Qt::Key_Return : Qt::Key_Escape); });
  }

  test::InstalledScriptedUI UI;
  TAddinUI Service;
  TKVApplication App{Service, DoCreateKVOleApplication};
  sample::TSampleCitation Sample{{{2001, u"Adams", u"Alpha"}, {2002, u"Brown", u"Beta"}}, {{0}, {1}}};
};

TEST_F(DialogServiceTest, EachDialogsEndIsReportedButTheReferenceEditorsAndTheCommentEditors) {
  struct Case {
    const char* Name;
    std::function<void(bool Ok)> End;
    std::function<bool()> Show;
    bool Reported;
  };
  TGUID UID{};
  const Case Cases[] = {
      {"format", [](bool Ok) { EndWith<TfrmFormat>(Ok); },
       [&] { return Service.ShowFormatForm(App.GetActiveDocument()); }, true},
      {"preference", [](bool Ok) { EndWith<TfrmPreference>(Ok); },
       [&] { return Service.ShowPreferenceForm(App.GetActiveDocument()); }, true},
      {"group editor", [](bool Ok) { EndWith<TfrmEditGroup>(Ok); },
       [&] { return Service.ShowEditGroupForm(Sample.Citation(), true); }, true},
      {"reference editor", [](bool Ok) { EndWith<TfrmEditReference>(Ok); },
       [&] { return Service.ShowEditReferenceForm(Sample.Citation(), true); }, false},
      {"reference picker", [](bool Ok) { EndWith<TfrmSelectReference>(Ok); },
       [&] { return Service.ShowSelectReferenceForm(Sample.Citation().Groups(), UID); }, true},
  };
  for (const Case& C : Cases)
    for (const bool Ok : {true, false}) {
      Due();
      C.End(Ok);
      EXPECT_EQ(C.Show(), Ok) << C.Name << " " << Ok;
      EXPECT_EQ(NetMode().FShowForm.load(), !C.Reported) << C.Name << " " << Ok;
      EXPECT_EQ(NetMode().FShowFormChange.load(), C.Reported && Ok) << C.Name << " " << Ok;
    }
}

TEST_F(DialogServiceTest, TheCommentEditorAnswersFalseAtOnceAndReportsNothing) {
  Due();
  EXPECT_FALSE(Service.ShowEditCommentForm(Sample.Citation()));
  EXPECT_TRUE(NetMode().FShowForm.load());
}

TEST_F(DialogServiceTest, ADialogThatRaisesStillEndsTheWait) {
  Lang().SetText(u"&Open %s when running %s=%d\n");
  Due();
  EXPECT_THROW(Service.ShowPreferenceForm(App.GetActiveDocument()), EConvertError);
  EXPECT_FALSE(NetMode().FShowForm.load());
  EXPECT_FALSE(NetMode().FShowFormChange.load());
}

}  // namespace
}  // namespace zv
