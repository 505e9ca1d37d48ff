/*
 * Checks the lookups that turn control ids, command names, step names and field type names into
 * enum codes, and the tables and functions that lead back to text. Command and step names are
 * tested in both directions. Text that matches nothing must give a fallback code, such as
 * nacUnknown, stpUnknown or oftNone, and not raise an error. Most inputs sit in case tables whose
 * loops print the failing text.
 */
#include "core/protocol/addin_consts.h"

#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

// An id splits at its first two dots, so "ZV.Update.x.y" gives the name Update and the parameter
// "x.y". The part before the first dot is not compared: "XY.InsertCitation" still gives nacInsert.
// The name is case-sensitive, and an empty one gives nacUnknown but keeps the parameter, as
// "ZV..5" shows.
TEST(AddinConstsTest, ControlIdsToCommands) {
  struct Case {
    WString Id;
    TAddinCommandCode Code;
    WString Param;
  } Cases[] = {
      {u"ZV.StyleMenu.3", nacStyleMenu, u"3"},
      {u"ZV.StyleMenuMore", nacSelStyle, u""},
      {u"ZV.GoToKivrel", nacRunKV, u""},
      {u"ZV.FindDuplicate", nacFindDuplicate, u""},
      {u"ZV.insertcitation", nacUnknown, u""},
      {u"XY.InsertCitation", nacInsert, u""},
      {u"ZV.Update.x.y", nacUpdate, u"x.y"},
      {u"ZV.", nacUnknown, u""},
      {u"ZV", nacUnknown, u""},
      {u"", nacUnknown, u""},
      {u"ZV..5", nacUnknown, u"5"},
  };
  for (const Case& C : Cases) {
    const TAddinCommand Cmd = AddinCommandIdToCommand(C.Id);
    EXPECT_EQ(Cmd.Code, C.Code) << WToUtf8(C.Id);
    EXPECT_EQ(Cmd.Param, C.Param) << WToUtf8(C.Id);
    EXPECT_EQ(Cmd.Id, C.Id);
  }
}

// The tables are indexed by the enum value, so a code added without its table entry shifts the
// texts after it. nacUnknown has an empty entry of its own.
TEST(AddinConstsTest, TablesLineUpWithCodes) {
  EXPECT_EQ(CAddinCommandIDs[nacRemoveFields], u"RemoveFields");
  EXPECT_EQ(CKVAddinCommandDescs[nacSearch], u"Search && Cite");
  EXPECT_EQ(CKVAddinCommandDescsLong[nacQuickFormat], u"Format using current style.");
  EXPECT_EQ(CAddinCommandIDs[nacUnknown], u"");
  EXPECT_EQ(CKVAddinCommandDescsLong[nacUnknown], u"");
}

TEST(AddinConstsTest, CommandNames) {
  EXPECT_EQ(NacToStr(nacRemoveFields), u"RemoveFields");
  EXPECT_EQ(NacToStr(nacRunKV), u"RunKV");
  EXPECT_EQ(NacPrefixAdd(u"Help"), u"nacHelp");
  EXPECT_EQ(NacPrefixTrim(u"nacHelp"), u"Help");
  EXPECT_EQ(NacPrefixTrim(u"nac"), u"");
  struct Case {
    WString Text;
    TAddinCommandCode Code;
  } Cases[] = {
      {u"Insert", nacInsert}, {u"nacInsert", nacInsert}, {u"INSERT", nacInsert},
      {u"insert", nacUnknown}, {u"", nacUnknown},       {u"Nothing", nacUnknown},
      {u"FindDuplicate", nacFindDuplicate},
  };
  // Matching is not simply case-blind: "Insert" and "INSERT" resolve, "insert" does not.
  for (const Case& C : Cases) EXPECT_EQ(StrToNac(C.Text), C.Code) << WToUtf8(C.Text);
  // The cast needs codes that run from 0 without gaps, and the round trip fails if two codes share
  // a name.
  for (int I = 0; I < kAddinCommandCount; ++I) {
    const auto Code = static_cast<TAddinCommandCode>(I);
    EXPECT_EQ(StrToNac(NacToStr(Code)), Code);
  }
}

TEST(AddinConstsTest, StepTexts) {
  struct Case {
    TAddinStep Step;
    WString Text;
  } Cases[] = {
      {stpCommand, u"Command"}, {stpDocInfo, u"DocInfo"}, {stpCurrentField, u"CurrentField"},
      {stpCurrentBibUID, u"CurrentBibUID"}, {stpWait, u"Wait"}, {stpOutput, u"Output"},
      {stpComplete, u"Complete"}, {stpString, u"String"},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(AddinStepToStr(C.Step), C.Text);
    EXPECT_EQ(StrToAddinStep(C.Text), C.Step) << WToUtf8(C.Text);
  }
  // Step names must match whole: case, a leading space and an stp prefix all count, whereas
  // StrToNac accepts the nac prefix.
  for (const WStringView Other : {u"", u"command", u"WAIT", u" Output", u"stpDocInfo", u"Unknown", u"Done"})
    EXPECT_EQ(StrToAddinStep(Other), stpUnknown) << WToUtf8(WString(Other));
}

TEST(AddinConstsTest, FieldKinds) {
  EXPECT_EQ(StrToOleFieldType(u"oftCheckReport"), oftCheckReport);
  EXPECT_EQ(StrToOleFieldType(u"oftNone"), oftNone);
  EXPECT_EQ(StrToOleFieldType(u"oftcitation"), oftNone);
  EXPECT_EQ(StrToOleFieldType(u" ADDIN ZV.Ref"), oftNone);
  EXPECT_EQ(StrToOleFieldType(u""), oftNone);
  EXPECT_EQ(OleFieldPosToStr(ofpSelection), u"ofpSelection");
  EXPECT_EQ(OleFieldPosToStr(ofpEnd), u"ofpEnd");
  EXPECT_EQ(COleFieldCodesKV(oftCommentList), u"ZV.Cml");
  EXPECT_EQ(COleFieldCodesKV(oftText), u"");
  // An in-text kind maps to the list kind built for it; a list kind has no partner and gives
  // oftNone.
  EXPECT_EQ(COleCitationFieldToBibField(oftCitation), oftBib);
  EXPECT_EQ(COleCitationFieldToBibField(oftComment), oftCommentList);
  EXPECT_EQ(COleCitationFieldToBibField(oftBib), oftNone);
  EXPECT_TRUE(IsKVFieldType(oftCitation));
  EXPECT_FALSE(IsKVFieldType(oftFootnote));
}

}  // namespace
}  // namespace zv
