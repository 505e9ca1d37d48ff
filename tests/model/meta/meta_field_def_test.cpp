/*
 * Checks single field definitions, the lists that hold them and the adapters that turn flag values
 * into text. A definition's name decides whether it is a master, detail or user field, and this in
 * turn decides which entries a list takes from the system file and which from the user file.
 * Reading and writing are tested separately for the two files, since flags travel only in the
 * system one. The last tests cover adapters, which are made anew on each call and differ by the
 * field's name and type.
 */
#include "model/meta/meta_field_def.h"

#include "core/persist/collection.h"
#include "core/runtime/text.h"
#include "model/meta/meta_placeholders.h"
#include "meta_test_util.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::ParseXml;

// Names shorter than two characters or starting with two underscores are user fields; one leading
// underscore alone makes a detail field. Detail is the plain opposite of master, so user fields
// count as details too. "a_" has two characters and no leading underscore and is a master field,
// while "__" is a user field.
TEST(MetaField, NameClasses) {
  struct Case {
    WString Name;
    bool Master, User;
  } Cases[] = {
      {u"title", true, false},   {u"_abstract", false, false}, {u"__x", false, true},
      {u"x", false, true},       {u"", false, true},           {u"_", false, true},
      {u"a_", true, false},      {u"__", false, true},
  };
  for (const Case& C : Cases) {
    TMetaFieldDef Def(C.Name);
    EXPECT_EQ(Def.IsMasterField(), C.Master) << WToUtf8(C.Name);
    EXPECT_EQ(Def.IsDetailField(), !C.Master) << WToUtf8(C.Name);
    EXPECT_EQ(Def.IsUserField(), C.User) << WToUtf8(C.Name);
  }
}

// Unlike the name classes, these two do not complement each other: a field can be in neither.
// _abstract is searched as a detail while it is a string, but not as ftName, and content is left
// out although it is a string.
TEST(MetaField, SearchClassesDependOnType) {
  struct Case {
    WString Name;
    TFieldType Type;
    bool MasterForSearch, DetailForSearch;
  } Cases[] = {
      {u"_abstract", ftString, false, true}, {u"_abstract", ftName, false, false},
      {u"content", ftString, false, false},  {u"title", ftString, true, false},
      {u"author", ftName, false, false},     {u"keywords", ftMultiple, false, false},
  };
  for (const Case& C : Cases) {
    TMetaFieldDef Def(C.Name);
    Def.SetFieldType(C.Type);
    EXPECT_EQ(Def.IsMasterFieldForSearch(), C.MasterForSearch) << WToUtf8(C.Name);
    EXPECT_EQ(Def.IsDetailFieldForSearch(), C.DetailForSearch) << WToUtf8(C.Name);
  }
}

// A letter in Flags takes a right away: E means not editable, W not viewable. Letters count in
// upper case only but anywhere in the value, so "xWx" still clears viewable. Attribute names and
// type names ignore case. An unknown type such as "Person" becomes ftString from the system file
// but leaves the type alone when read from the user file.
TEST(MetaFieldDef, ReadsSystemAndUserEntries) {
  struct Case {
    WString Xml;
    TFieldType SysType;
    bool Editable, Viewable;
    TFieldType UserType;  // read over a definition of ftDate
  } Cases[] = {
      {u"<Field Flags=\"EW\"/>", ftString, false, false, ftDate},
      {u"<Field Flags=\"ew\"/>", ftString, true, true, ftDate},
      {u"<Field/>", ftString, true, true, ftDate},
      {u"<Field flags=\"xWx\" fieldtype=\"FTNAME\"/>", ftName, true, false, ftName},
      {u"<Field Flags=\"E\" FieldType=\"Person\"/>", ftString, false, true, ftDate},
      {u"<Field FieldType=\"ftBoolean\"/>", ftBoolean, true, true, ftBoolean},
  };
  for (const Case& C : Cases) {
    auto Doc = ParseXml(C.Xml);
    TMetaFieldDef Sys(u"f");
    Sys.LoadFromXMLSys(Doc->Root());
    EXPECT_EQ(Sys.FieldType(), C.SysType) << WToUtf8(C.Xml);
    EXPECT_EQ(Sys.Editable(), C.Editable) << WToUtf8(C.Xml);
    EXPECT_EQ(Sys.Viewable(), C.Viewable) << WToUtf8(C.Xml);
    EXPECT_TRUE(Sys.Flags().Contains(ffVisible));

    TMetaFieldDef User(u"__f");
    // Set to values that differ from the defaults, so that anything the user entry resets by
    // mistake would show.
    User.SetFieldType(ftDate);
    User.SetEditable(false);
    User.LoadFromXMLUser(Doc->Root());
    EXPECT_EQ(User.FieldType(), C.UserType) << WToUtf8(C.Xml);
    EXPECT_FALSE(User.Editable()) << "the user file never carries flags";
  }
}

// With both rights present the Flags attribute is left out altogether. The user form never writes
// it, which is why its text is the same in all three cases.
TEST(MetaFieldDef, WritesFlagLettersOnlyForMissingFlags) {
  struct Case {
    bool Editable, Viewable;
    WString Sys, User;
  } Cases[] = {
      {true, true, u"<Field Name=\"f\" FieldType=\"ftName\"/>\n", u"<Field Name=\"f\" FieldType=\"ftName\"/>\n"},
      {false, false, u"<Field Name=\"f\" Flags=\"EW\" FieldType=\"ftName\"/>\n",
       u"<Field Name=\"f\" FieldType=\"ftName\"/>\n"},
      {true, false, u"<Field Name=\"f\" Flags=\"W\" FieldType=\"ftName\"/>\n",
       u"<Field Name=\"f\" FieldType=\"ftName\"/>\n"},
  };
  for (const Case& C : Cases) {
    TMetaFieldDef Def(u"f");
    Def.SetFieldType(ftName);
    Def.SetEditable(C.Editable);
    Def.SetViewable(C.Viewable);
    TXmlDocument Sys(u"Field"), User(u"Field");
    Def.SaveToXMLSys(Sys.Root());
    Def.SaveToXMLUser(User.Root());
    EXPECT_EQ(Sys.ToString(), C.Sys);
    EXPECT_EQ(User.ToString(), C.User);
  }
}

// From the system file, __mine and x are skipped as user names, while year is taken although its
// element is called Entry. From the user file, year and _abstract are skipped because they are not
// user names, and the second __mine because the first is already there. That leaves title, year
// and __mine.
TEST(MetaFieldDefs, UserFileAddsOnlyNewUserFields) {
  auto Sys = ParseXml(
      u"<FieldsRef><Field Name=\"title\"/><Field Name=\"__mine\"/><Entry Name=\"year\" FieldType=\"ftInteger\"/>"
      u"<Field Name=\"x\"/></FieldsRef>");
  auto User = ParseXml(
      u"<FieldsRef><Field Name=\"year\" FieldType=\"ftDate\"/><Field Name=\"__mine\" FieldType=\"ftDate\"/>"
      u"<Field Name=\"_abstract\"/><Field Name=\"__mine\" FieldType=\"ftName\"/></FieldsRef>");
  TMetaFieldDefs Defs(itRef);
  // Loading the system file starts afresh, so this entry must be gone; loading the user file adds
  // to what is there.
  Defs.Add(u"stale");
  Defs.LoadFromXMLSys(Sys->Root());
  Defs.LoadFromXMLUser(User->Root());

  ASSERT_EQ(Defs.Count(), 3);
  EXPECT_EQ(Defs.GetFieldByIndex(0).Name(), u"title");
  EXPECT_EQ(Defs.GetFieldByIndex(1).Name(), u"year");
  EXPECT_EQ(Defs.GetFields(u"year").FieldType(), ftInteger) << "a system definition stands";
  EXPECT_EQ(Defs.GetFields(u"__mine").FieldType(), ftDate) << "the first user entry wins";
  EXPECT_EQ(Defs.IndexOfField(u"__mine"), 2);
  EXPECT_EQ(Defs.IndexOfField(u"stale"), -1);
  EXPECT_EQ(Defs.IndexOfField(u"Title"), -1);
  EXPECT_THROW(Defs.GetFieldByIndex(3), EKV);
}

TEST(MetaFieldDefs, ListsLongerThanAnyRealFileAreRefused) {
  WString Text = u"<FieldsRef>";
  // The loop runs up to and including kMaxReadItems, which makes one entry too many.
  for (int I = 0; I <= kMaxReadItems; ++I) Text += u"<Field Name=\"f" + IntToStr(I) + u"\"/>";
  auto Doc = ParseXml(Text + u"</FieldsRef>");
  TMetaFieldDefs Defs(itRef);
  Defs.Add(u"kept");
  EXPECT_THROW(Defs.LoadFromXMLSys(Doc->Root()), ETooManyItems);
  // None of these are user names and none would be added, yet the file is refused: the limit
  // applies to the entries in it. In both calls the refusal comes before the list is touched, so
  // "kept" survives.
  EXPECT_THROW(Defs.LoadFromXMLUser(Doc->Root()), ETooManyItems);
  ASSERT_EQ(Defs.Count(), 1);
  EXPECT_EQ(Defs.GetFieldByIndex(0).Name(), u"kept");
}

TEST(MetaFieldDefs, MissesAnswerThePlaceholder) {
  TMetaFieldDefs Defs(itNote);
  Defs.Add(u"title");
  // Names are case-sensitive, so "TITLE" misses "title". The placeholder reads as a string field
  // with all flags, and even it hands out an adapter, so callers need no null test.
  const TMetaFieldDef& Miss = Defs.GetFields(u"TITLE");
  EXPECT_EQ(&Miss, &NullMetaFieldDef());
  EXPECT_TRUE(Miss.IsNull());
  EXPECT_EQ(Miss.FieldType(), ftString);
  EXPECT_EQ(Miss.Flags(), CAllFieldFlags);
  EXPECT_EQ(Miss.FlagsAdapter()->Count(), 0);
  EXPECT_TRUE(Miss.FlagsAdapter()->Readonly());
}

TEST(MetaFieldDefs, DeletingAShadowedDefinitionKeepsTheOtherFindable) {
  TMetaFieldDefs Defs(itRef);
  Defs.Add(u"a");
  TMetaFieldDef& Second = Defs.Add(u"a");
  Defs.Add(u"b");
  // Of two definitions with one name the later is found. Deleting the first must not remove the
  // name from the look-up, and the index of the second has to drop from 1 to 0.
  EXPECT_EQ(&Defs.GetFields(u"a"), &Second);
  Defs.Delete(0);
  EXPECT_EQ(&Defs.GetFields(u"a"), &Second);
  EXPECT_EQ(Defs.IndexOfField(u"a"), 0);
  Defs.Delete(0);
  EXPECT_TRUE(Defs.GetFields(u"a").IsNull());
  EXPECT_EQ(Defs.IndexOfField(u"b"), 0);
}

TEST(MetaFieldDefs, AssignCopiesEveryDefinition) {
  TMetaFieldDefs Source(itRef), Copy(itNote);
  TMetaFieldDef& Year = Source.Add(u"year");
  Year.SetFieldType(ftInteger);
  Year.SetViewable(false);
  Copy.Add(u"old");
  Copy.Assign(Source);
  ASSERT_EQ(Copy.Count(), 1);
  EXPECT_TRUE(Copy.GetFields(u"old").IsNull());
  const TMetaFieldDef& Copied = Copy.GetFields(u"year");
  // The copy holds objects of its own, so later changes to the source do not reach it. The list's
  // item type is not part of the copy and stays itNote.
  EXPECT_NE(&Copied, &Year);
  EXPECT_EQ(Copied.FieldType(), ftInteger);
  EXPECT_FALSE(Copied.Viewable());
  EXPECT_EQ(Copy.ItemType(), itNote);
}

TEST(FlagsAdapter, CaptionTexts) {
  TMetaFieldDef Rel(u"rel_flags"), User(u"status");
  Rel.SetFieldType(ftFlags);
  User.SetFieldType(ftFlags);
  // Kept in locals because the references below point into them; taken from a temporary result
  // they would dangle.
  const auto RelationsAdapter = Rel.FlagsAdapter(), CaptionsAdapter = User.FlagsAdapter();
  TMetaFlagsAdapter& Relations = *RelationsAdapter;
  TMetaFlagsAdapter& Captions = *CaptionsAdapter;
  ASSERT_TRUE(Captions.Add(u"A"));
  ASSERT_TRUE(Captions.Add(u"B"));
  struct Case {
    TMetaFlagsAdapter& Adapter;
    int32_t Value;
    WString Text;
  } Cases[] = {
      {Relations, 0x40000000, u"[Files]"},
      {Relations, 0x40000000 | 0x10000000 | 0x04000000 | 0x01000000, u"[Files, Notes, References, Directories]"},
      {Relations, 0x10000000 | 0x04000000 | 0x7, u"[Notes, References]"},
      {Relations, 0, u""},
      {Relations, -1, u"[Files, Notes, References, Directories]"},
      {Captions, 3, u"[A, B]"},
      {Captions, 2, u"[B]"},
      {Captions, 4, u""},
      {Captions, -1, u""},
  };
  for (const Case& C : Cases) EXPECT_EQ(C.Adapter.GetText(C.Value), C.Text) << C.Value;
}

TEST(FlagsAdapter, FixedCaptionsRefuseChanges) {
  TMetaFieldDef Rel(u"rel_flags");
  Rel.SetFieldType(ftFlags);
  const auto RelationsAdapter = Rel.FlagsAdapter();
  TMetaFlagsAdapter& Relations = *RelationsAdapter;
  // Fixed captions refuse by returning false, not by throwing; the count of four shows that Clear
  // took nothing away.
  EXPECT_FALSE(Relations.Add(u"More"));
  EXPECT_FALSE(Relations.Clear());
  EXPECT_EQ(Relations.Count(), 4);
  EXPECT_FALSE(NullFlagsAdapter().Add(u"A"));
  EXPECT_EQ(NullFlagsAdapter().Count(), 0);
  EXPECT_EQ(NullFlagsAdapter().GetText(1), u"");
}

// Each caller gets its own adapter: captions of one never show in another's texts.
TEST(FlagsAdapter, EveryCallGivesItsOwnAdapter) {
  TMetaFieldDef Def(u"status");
  Def.SetFieldType(ftFlags);
  const auto First = Def.FlagsAdapter();
  First->Add(u"A");
  First->Add(u"B");
  const auto Second = Def.FlagsAdapter();
  EXPECT_EQ(Second->Count(), 0);
  Second->Add(u"A");
  Second->Add(u"B");
  // 5 is 1 + 4, and First has no third caption for the 4, so the text is empty instead of "[A]".
  // Had the captions of Second landed in First, there would be one.
  EXPECT_EQ(First->GetText(5), u"");
  EXPECT_EQ(First->GetText(3), u"[A, B]");
  EXPECT_EQ(First->FieldDef(), &Def);
  Def.SetFieldType(ftString);
  // The kind of adapter follows the type at the time of the call, so the same definition now gives
  // a read-only one.
  EXPECT_TRUE(Def.FlagsAdapter()->Readonly());
}

TEST(FlagsAdapter, ManyCaptionsDoNotOverflow) {
  TMetaFieldDef Def(u"status");
  Def.SetFieldType(ftFlags);
  const auto Owned = Def.FlagsAdapter();
  TMetaFlagsAdapter& Adapter = *Owned;
  // More captions than an int32_t has bits: shifting by 32 or more is undefined, so GetText must
  // not test a bit for the later ones. INT32_MAX has bits 0 to 30 set, and caption 30 is the last
  // that a positive value can name.
  for (int I = 0; I < 40; ++I) Adapter.Add(IntToStr(I));
  EXPECT_EQ(Adapter.GetText(INT32_MAX).substr(0, 7), u"[0, 1, ");
  EXPECT_EQ(Adapter.GetText(1 << 30), u"[30]");
}

}  // namespace
}  // namespace zv
