/*
 * Tests the list of date formats kept in the enciphered DateFmt.dat of the config directory. Each
 * test writes the file before constructing the list, then replaces or removes it and calls Reload
 * on the same object.
 */
#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "model/style/style_date_formats.h"
#include "support/scripted_ui.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace zv {
namespace {

class StyleDateFormatsTest : public test::HomeTest {
 protected:
  void SetUp() override { Home.MakeDataRoot(); }
  static WString FileName() { return ConfigPath() + u"DateFmt.dat"; }
};

TEST_F(StyleDateFormatsTest, LoadsTheEncipheredLinesAndReloads) {
  KVStrToFile8(FileName(), u"yyyy-mm-dd\r\ndd.mm.yyyy\r\n", true);
  TKVStyleDateFormats Formats;
  ASSERT_EQ(Formats.Count(), 2);
  EXPECT_EQ(Formats.Items(1), u"dd.mm.yyyy");
  Formats.SetItems(0, u"yy");
  EXPECT_EQ(Formats.Items(0), u"yy");
  EXPECT_THROW(Formats.Items(2), EAssertionFailed);
  EXPECT_THROW(Formats.SetItems(-1, u"x"), EAssertionFailed);
  // One line without a final break still counts as an item. The count falling from 2 to 1 shows
  // that Reload replaces the list and drops the edit made above.
  KVStrToFile8(FileName(), u"mm/yyyy", true);
  Formats.Reload();
  ASSERT_EQ(Formats.Count(), 1);
  EXPECT_EQ(Formats.Items(0), u"mm/yyyy");
}

TEST_F(StyleDateFormatsTest, MissingFileShowsTheErrorBoxAndKeepsTheList) {
  test::InstalledScriptedUI UI;
  KVStrToFile8(FileName(), u"a\nb", true);
  TKVStyleDateFormats Formats;
  // Removed only after the constructor has loaded two lines, so the count of 2 below can only be
  // the earlier list.
  std::remove(WToUtf8(FileName()).c_str());
  Formats.Reload();
  EXPECT_EQ(Formats.Count(), 2);
  ASSERT_EQ(UI->Boxes.size(), 1u);
  EXPECT_EQ(UI->Boxes[0].Msg, u"Config file broken:\r\n\r\nDateFmt.dat\r\n\r\nyou need to reinstall");
  EXPECT_EQ(UI->Boxes[0].DlgType, mtError);
}

}  // namespace
}  // namespace zv
