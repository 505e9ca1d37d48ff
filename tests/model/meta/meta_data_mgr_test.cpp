/*
 * Checks how the metadata manager merges the system and user definition files, what it answers for
 * misses, and how it writes both files again. Tests that need repeated or failing loads use
 * managers of their own, while MetaDataMgr() and MetaRef() work on one shared manager that loads
 * once and keeps the outcome until it is reset. Files must therefore be in place before its first
 * use in a test. The writing tests save, read back and save again, so that equal texts prove
 * nothing was lost on the way.
 */
#include "model/meta/meta_data_mgr.h"

#include "model/meta/meta_placeholders.h"
#include "meta_test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace zv {
namespace {

using test::MetaTest;
using test::ReadConfigXml;
using test::WriteConfigFixture;
using test::WriteConfigXml;

// Names come in list order, so comparing the result checks the order as well as the content. The
// same holds for FieldNames.
std::vector<WString> TemplateNames(const TMetaTemplates& List) {
  std::vector<WString> Names;
  for (int32_t I = 0; I < List.Count(); ++I) Names.push_back(List.GetTemplateByIndex(I).Name());
  return Names;
}

std::vector<WString> FieldNames(const TMetaTemplate& Template) {
  std::vector<WString> Names;
  for (int32_t I = 0; I < Template.Count(); ++I) Names.push_back(Template.GetFieldByIndex(I).Name());
  return Names;
}

class MetaDataMgrTest : public MetaTest {
 protected:
  // Call this before the first MetaDataMgr() or MetaRef() of a test; files written later would not
  // be seen by the shared manager.
  void WriteBothFixtures() {
    WriteConfigFixture(u"FieldDefsSys.dat", "meta/FieldDefsSys.xml");
    WriteConfigFixture(u"FieldDefsUser.dat", "meta/FieldDefsUser.xml");
  }
};

TEST_F(MetaDataMgrTest, MergesSystemAndUserFiles) {
  WriteBothFixtures();
  const TItemMetaDataManager& Mgr = MetaDataMgr();
  const TMetaFieldDefs& Refs = Mgr.GetFieldDefs(itRef);

  // Listed in the expected order: the six system definitions first, then the two user fields,
  // whose names start with two underscores.
  struct Case {
    WString Name;
    TFieldType Type;
    bool Editable, Viewable;
  } Cases[] = {
      {u"title", ftString, true, true},      {u"author", ftName, true, true},
      {u"year", ftInteger, false, true},     {u"_abstract", ftString, false, false},
      {u"_notes", ftString, true, true},     {u"rel_flags", ftFlags, true, true},
      {u"__mine", ftDate, true, true},       {u"__other", ftString, true, true},
  };
  // Has to be an ASSERT: a longer list would let the loop read past the end of Cases.
  ASSERT_EQ(Refs.Count(), static_cast<int32_t>(std::size(Cases)));
  for (int32_t I = 0; I < Refs.Count(); ++I) {
    const TMetaFieldDef& Def = Refs.GetFieldByIndex(I);
    EXPECT_EQ(Def.Name(), Cases[I].Name);
    EXPECT_EQ(Def.FieldType(), Cases[I].Type) << WToUtf8(Def.Name());
    EXPECT_EQ(Def.Editable(), Cases[I].Editable) << WToUtf8(Def.Name());
    EXPECT_EQ(Def.Viewable(), Cases[I].Viewable) << WToUtf8(Def.Name());
  }
  EXPECT_TRUE(Refs.GetFields(u"_x").IsNull()) << "only user fields come from the user file";
  EXPECT_EQ(Mgr.GetFieldDefs(itNote).Count(), 1);

  const TMetaTemplates& Templates = MetaRef();
  EXPECT_EQ(&Templates, &Mgr.GetTemplates(itRef));
  EXPECT_EQ(TemplateNames(Templates), (std::vector<WString>{u"Generic", u"Thesis", u"Journal", u"Book"}));
  EXPECT_FALSE(Templates.GetTemplatesExplicit(u"Book").Visible()) << "only the low byte of Visible counts";
  EXPECT_EQ(Templates.GetTemplatesExplicit(u"Generic").GetFields(u"author").Title(), u"Creator");

  const TMetaTemplate& Journal = Templates.GetTemplatesExplicit(u"Journal");
  EXPECT_EQ(Journal.Title(), u"Article");
  EXPECT_EQ(Journal.ImageIndex(), 3);
  // The user field __mine stands at index 1, between title and author, which moves the system
  // fields behind it one place on.
  EXPECT_EQ(FieldNames(Journal),
            (std::vector<WString>{u"title", u"__mine", u"author", u"year", u"_abstract", u"pages"}));
  struct FieldCase {
    WString Name;
    TFieldType Type;
    bool Visible, Editable;
  } Fields[] = {
      {u"__mine", ftDate, true, true},
      {u"author", ftName, true, true},
      {u"year", ftInteger, false, false},     // hidden by the user file
      {u"_abstract", ftString, false, false},  // the user file cannot show it again
      {u"pages", ftString, true, true},        // no definition
  };
  // Type and editability agree with the merged definitions above, whereas visibility is the
  // template's own: year is viewable by definition but hidden here. A field without definition,
  // like pages, gets ftString and stays editable.
  for (const FieldCase& C : Fields) {
    const TMetaFieldTmpl& F = Journal.GetFields(C.Name);
    EXPECT_EQ(F.FieldType(), C.Type) << WToUtf8(C.Name);
    EXPECT_EQ(F.Visible(), C.Visible) << WToUtf8(C.Name);
    EXPECT_EQ(F.Editable(), C.Editable) << WToUtf8(C.Name);
  }
}

TEST_F(MetaDataMgrTest, EveryMissAnswersItsPlaceholder) {
  WriteBothFixtures();
  const TItemMetaDataManager& Mgr = MetaDataMgr();
  // Placeholders are compared by address, as each is one shared object. Callers can chain look-ups
  // on a miss without testing for null, as the lines below do.
  EXPECT_EQ(&Mgr.GetFieldDefs(itDir), &NullMetaFields());
  EXPECT_EQ(&Mgr.GetTemplates(itFile), &NullMetaTemplates());
  EXPECT_EQ(&Mgr.GetFieldDefs(itRef).GetFields(u"nothing"), &NullMetaFieldDef());
  EXPECT_EQ(&MetaRef().GetTemplatesExplicit(u"Nothing"), &NullMetaTemplate());
  EXPECT_EQ(&MetaRef().GetTemplates(u"Generic").GetFields(u"nothing"), &NullMetaFieldTmpl());
  // GetTemplates falls back to the first template, so title is found there. GetTemplatesExplicit
  // has no fallback: its placeholder template has no fields, and the title comes out empty.
  EXPECT_EQ(MetaRef().GetTemplates(u"Nothing").GetFields(u"title").Title(), u"Title") << "the first template";
  EXPECT_EQ(MetaRef().GetTemplatesExplicit(u"Nothing").GetFields(u"title").Title(), u"");
  // An index of -1 keeps a placeholder apart from a real first entry, which has 0.
  EXPECT_EQ(NullMetaFieldTmpl().Index(), -1);
  EXPECT_EQ(NullMetaFieldTmpl().FieldType(), ftString);
  EXPECT_EQ(NullMetaTemplate().Index(), -1);
  EXPECT_TRUE(NullMetaTemplate().Visible());
  EXPECT_EQ(NullMetaFields().ItemType(), itRef);
  EXPECT_EQ(NullMetaTemplates().FieldDefs(), nullptr);
}

TEST_F(MetaDataMgrTest, MissingFiles) {
  // A manager of its own, because Load has to run twice here: first without a system file, then
  // with one.
  TItemMetaDataManager Mgr;
  WriteConfigFixture(u"FieldDefsUser.dat", "meta/FieldDefsUser.xml");
  EXPECT_FALSE(Mgr.Load());
  EXPECT_EQ(Mgr.GetFieldDefs(itRef).Count(), 0) << "no user file without a system file";
  EXPECT_EQ(Mgr.GetTemplates(itRef).Count(), 0);
  // With no template loaded there is no first one to fall back to, so even GetTemplates answers
  // the placeholder.
  EXPECT_EQ(&MetaRef().GetTemplates(u""), &NullMetaTemplate());

  WriteConfigXml(u"FieldDefsSys.dat", u"<MetaData><fieldsref><Field Name=\"title\"/></fieldsref></MetaData>");
  std::remove(WToUtf8(ConfigPath() + u"FieldDefsUser.dat").c_str());
  // The user file is optional: Load succeeds without it, while a missing system file made it
  // return false above.
  EXPECT_TRUE(Mgr.Load());
  EXPECT_EQ(Mgr.GetFieldDefs(itRef).Count(), 1) << "section names ignore case";
  EXPECT_EQ(Mgr.GetTemplates(itRef).Count(), 0);
}

TEST_F(MetaDataMgrTest, BrokenFileIsLoggedAndWhatWasReadStands) {
  WriteConfigFixture(u"FieldDefsSys.dat", "meta/FieldDefsSys.xml");
  WriteConfigXml(u"FieldDefsUser.dat", u"<MetaData><FieldsRef>");
  TItemMetaDataManager Direct;
  // A direct Load passes the parse error on to the caller. The shared manager below catches and
  // logs the same error, and keeps the six definitions read from the system file before the user
  // file failed.
  EXPECT_THROW(Direct.Load(), EKV);

  testing::internal::CaptureStdout();
  const TItemMetaDataManager& Mgr = MetaDataMgr();
  EXPECT_NE(testing::internal::GetCapturedStdout().find("FieldDefsUser.dat: XML parse error"), std::string::npos);
  EXPECT_EQ(Mgr.GetFieldDefs(itRef).Count(), 6);
  EXPECT_EQ(&MetaDataMgr(), &Mgr) << "never loaded again";

  // Without the reset the shared manager would go on answering with the definitions it already
  // holds and never look at the new file.
  ResetMetaDataMgr();
  // Written raw instead of through WriteConfigXml, so the failure comes from the system file
  // itself and nothing at all is loaded.
  Home.WriteFile("ZorvikWpsAddin/Config/FieldDefsSys.dat", "not enciphered");
  testing::internal::CaptureStdout();
  EXPECT_EQ(MetaDataMgr().GetFieldDefs(itRef).Count(), 0);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("field definitions not loaded"), std::string::npos);
}

TEST_F(MetaDataMgrTest, SystemFileRoundTrip) {
  WriteBothFixtures();
  TItemMetaDataManager Mgr;
  ASSERT_TRUE(Mgr.Load());
  ASSERT_TRUE(Mgr.SaveToFileSys(ConfigPath() + u"Copy.dat"));
  const WString Saved = ReadConfigXml(u"Copy.dat");
  EXPECT_EQ(Saved.find(u"__"), WString::npos) << "user fields and templates stay out of the system file";
  const size_t Sections[] = {Saved.find(u"<MetaData><FieldsRef>"), Saved.find(u"<TemplatesRef>"),
                             Saved.find(u"<FieldsNote>"), Saved.find(u"<TemplatesNote>")};
  // Offset 0 also shows that no XML declaration is written before the root element.
  EXPECT_EQ(Sections[0], 0u);
  EXPECT_TRUE(Sections[0] < Sections[1] && Sections[1] < Sections[2] && Sections[2] < Sections[3]) << WToUtf8(Saved);

  TItemMetaDataManager Again;
  ASSERT_TRUE(Again.LoadFromFileSys(ConfigPath() + u"Copy.dat"));
  ASSERT_TRUE(Again.SaveToFileSys(ConfigPath() + u"Copy2.dat"));
  // The second copy is made from the first alone, so equal texts mean that reading loses nothing
  // that writing puts out.
  EXPECT_EQ(ReadConfigXml(u"Copy2.dat"), Saved);
}

TEST_F(MetaDataMgrTest, UserFileHoldsOnlyTheDifferences) {
  WriteBothFixtures();
  TItemMetaDataManager Mgr;
  ASSERT_TRUE(Mgr.Load());
  ASSERT_TRUE(Mgr.SaveToFileUser(ConfigPath() + u"Diff.dat"));
  const WString Diff = ReadConfigXml(u"Diff.dat");
  // Entries that agree with the system file are absent, such as the template Generic and the field
  // title, both still at index 0. Entries that were only shifted carry just their index: Book
  // stands at 3, author at 2 because __mine took 1. The letter V in Flags marks a hidden field.
  EXPECT_EQ(Diff,
            u"<MetaData><FieldsNote/><FieldsRef><Field Name=\"__mine\" FieldType=\"ftDate\"/>"
            u"<Field Name=\"__other\" FieldType=\"ftString\"/></FieldsRef><TemplatesNote/><TemplatesRef>"
            u"<Template Name=\"Thesis\" Index=\"1\" Title=\"Thesis\"/>"
            u"<Template Name=\"Journal\" Index=\"2\" Title=\"Article\">"
            u"<Field Name=\"__mine\" Group=\"Main\" Index=\"1\" Title=\"Mine\"/>"
            u"<Field Name=\"author\" Index=\"2\"/><Field Name=\"year\" Index=\"3\" Flags=\"V\"/>"
            u"<Field Name=\"_abstract\" Index=\"4\" Flags=\"V\"/><Field Name=\"pages\" Index=\"5\"/>"
            u"</Template><Template Name=\"Book\" Index=\"3\"/></TemplatesRef></MetaData>\n");

  // read back over the system file, the same differences come out again
  WriteConfigXml(u"FieldDefsUser.dat", Diff);
  TItemMetaDataManager Again;
  ASSERT_TRUE(Again.Load());
  ASSERT_TRUE(Again.SaveToFileUser(ConfigPath() + u"Diff2.dat"));
  EXPECT_EQ(ReadConfigXml(u"Diff2.dat"), Diff);
}

TEST_F(MetaDataMgrTest, AssignCopiesTheFourLists) {
  WriteBothFixtures();
  TItemMetaDataManager Copy;
  Copy.Assign(MetaDataMgr());
  EXPECT_EQ(Copy.GetFieldDefs(itRef).Count(), 8);
  EXPECT_EQ(TemplateNames(Copy.GetTemplates(itRef)), TemplateNames(MetaRef()));
  // The copied templates must refer to the copy's own definitions; pointing at the source's would
  // tie the copy to the lifetime of the other manager.
  EXPECT_EQ(Copy.GetTemplates(itRef).FieldDefs(), &Copy.GetFieldDefs(itRef));
  EXPECT_TRUE(Copy.GetTemplates(itRef).SameTo(MetaRef()));
}

}  // namespace
}  // namespace zv
