/*
 * Checks templates and the lists that hold them: look-up, renaming, sorting, moving, copying and
 * reading from XML. A list finds its templates by name and a template its fields likewise, so the
 * tests change names and positions and then look entries up again. Order comes from sort keys,
 * which are either applied at once or held back between a Begin and an End call. Field types and
 * rights are taken over from separate definitions, while visibility belongs to the template.
 * Several templates are made without an owning list to show what works alone.
 */
#include "model/meta/meta_template.h"

#include "model/meta/meta_placeholders.h"
#include "meta_test_util.h"

#include <gtest/gtest.h>

#include <vector>

namespace zv {
namespace {

std::vector<WString> Names(const TMetaTemplates& List) {
  std::vector<WString> R;
  for (int32_t I = 0; I < List.Count(); ++I) R.push_back(List.GetTemplateByIndex(I).Name());
  return R;
}

std::vector<WString> Titles(const TMetaTemplate& Template) {
  std::vector<WString> R;
  for (int32_t I = 0; I < Template.Count(); ++I) R.push_back(Template.GetFieldByIndex(I).Title());
  return R;
}

TEST(MetaTemplates, LookUpsByNameAndVisibleIndex) {
  TMetaTemplates List(itRef);
  EXPECT_EQ(&List.GetTemplates(u""), &NullMetaTemplate());
  List.Add(u"A");
  List.Add(u"B").SetVisible(false);
  List.Add(u"C");

  // Holds references and compares addresses, because a copy or an equal-looking template would not
  // prove which one was found. An unknown name gives the first template or, when asked explicitly,
  // the placeholder. Positions out of range give the placeholder too, whereas GetFieldByIndex
  // throws.
  struct Case {
    const TMetaTemplate& Found;
    const TMetaTemplate& Expected;
  } Cases[] = {
      {List.GetTemplates(u"B"), List.GetTemplateByIndex(1)},
      {List.GetTemplates(u""), List.GetTemplateByIndex(0)},
      {List.GetTemplates(u"b"), List.GetTemplateByIndex(0)},
      {List.GetTemplatesExplicit(u"b"), NullMetaTemplate()},
      {List.GetTemplatesExplicit(u""), NullMetaTemplate()},
      {List.GetTemplateByIndex(3), NullMetaTemplate()},
      {List.GetTemplateByIndex(-1), NullMetaTemplate()},
      {List.GetTemplateByVisibleIndex(0), List.GetTemplateByIndex(0)},
      {List.GetTemplateByVisibleIndex(1), List.GetTemplateByIndex(2)},
      {List.GetTemplateByVisibleIndex(2), NullMetaTemplate()},
  };
  for (size_t I = 0; I < std::size(Cases); ++I) EXPECT_EQ(&Cases[I].Found, &Cases[I].Expected) << I;
  EXPECT_EQ(List.IndexOf(u"c"), -1);
  EXPECT_EQ(List.IndexOf(u"C"), 2);

  List.Delete(0);
  EXPECT_EQ(List.IndexOf(u"A"), -1);
  // The fallback takes the first template left, even though B is hidden.
  EXPECT_EQ(List.GetTemplates(u"A").Name(), u"B");
}

TEST(MetaTemplates, RenamesAndDuplicatesKeepTheIndexRight) {
  TMetaTemplates List(itRef);
  List.Add(u"Journal");
  TMetaTemplate& Second = List.Add(u"Journal");
  EXPECT_EQ(&List.GetTemplatesExplicit(u"Journal"), &Second);
  List.Delete(0);
  EXPECT_EQ(&List.GetTemplatesExplicit(u"Journal"), &Second) << "deleting the shadowed one";

  // The rename has to reach the list's look-up by name: the old name must miss and the new one
  // must find the same object. Fields renamed inside a template follow the same rule below.
  Second.SetName(u"Article");
  EXPECT_EQ(List.IndexOf(u"Journal"), -1);
  EXPECT_EQ(&List.GetTemplatesExplicit(u"Article"), &Second);

  Second.Add(u"title").SetName(u"name");
  EXPECT_EQ(Second.IndexOf(u"title"), -1);
  EXPECT_EQ(Second.IndexOf(u"name"), 0);
}

TEST(MetaTemplate, FieldLookUps) {
  TMetaTemplate T(nullptr, u"T");
  T.Add(u"author").SetTitle(u"Author");
  T.Add(u"title").SetTitle(u"Title");
  EXPECT_EQ(T.IndexOf(u"Author"), -1);
  // IndexOfTitle ignores case, while GetFieldByTitle wants the exact title and answers the
  // placeholder for "author".
  EXPECT_EQ(T.IndexOfTitle(u"author"), 0);
  EXPECT_EQ(&T.GetFieldByTitle(u"author"), &NullMetaFieldTmpl());
  EXPECT_EQ(&T.GetFieldByTitle(u"Title"), &T.GetFieldByIndex(1));
  EXPECT_EQ(&T.GetFields(u"title"), &T.GetFieldByIndex(1));
  EXPECT_EQ(T.GetFields(u"title").Index(), 1);
  EXPECT_THROW(T.GetFieldByIndex(2), EKV);
  // A template without a list has no item type to give. The two setters below assert as well;
  // SetVisible, used elsewhere here, does not.
  EXPECT_THROW(T.GetItemType(), EAssertionFailed);
  EXPECT_THROW(T.GetFieldByIndex(0).SetEditable(false), EAssertionFailed);
  EXPECT_THROW(T.GetFieldByIndex(0).SetViewable(false), EAssertionFailed);
}

// Groups rank by where they first appear, ignoring case: x is 0, y is 1 and the empty group is 2.
// Within a group the key decides, so X2 comes before x4. none1 comes last although its key 1 is
// below most others, because its group does. y0 and y0b share key 0 and keep the order in which
// they were added.
TEST(MetaTemplate, SortGroupsByFirstAppearanceThenKey) {
  TMetaTemplate T(nullptr, u"T");
  struct Field {
    const char16_t *Group, *Title;
    int32_t Key;
  } Fields[] = {{u"x", u"x4", 4}, {u"y", u"y3", 3}, {u"X", u"X2", 2}, {u"", u"none1", 1}, {u"y", u"y0", 0},
                {u"y", u"y0b", 0}};
  for (const Field& F : Fields) {
    TMetaFieldTmpl& Added = T.Add(F.Title);
    Added.SetGroup(F.Group);
    Added.SetTitle(F.Title);
    Added.SetSortKey(F.Key);
  }
  T.SortFields();
  EXPECT_EQ(Titles(T), (std::vector<WString>{u"X2", u"x4", u"y0", u"y0b", u"y3", u"none1"}));
  EXPECT_EQ(T.GetFields(u"none1").GroupIdx(), 2);
  EXPECT_EQ(T.GetFields(u"x4").SortKey(), 4) << "sorting moves fields, keys stay";
}

TEST(MetaTemplate, IndexChangesMoveOrWaitForTheSort) {
  TMetaTemplates List(itNote);
  TMetaTemplate& T = List.Add(u"General");
  for (const char16_t* Name : {u"a", u"b", u"c"}) T.Add(Name).SetTitle(Name);
  // Outside an update the field moves at once: a goes from 0 to 2 and the others close up.
  T.GetFieldByIndex(0).SetIndex(2);
  EXPECT_EQ(Titles(T), (std::vector<WString>{u"b", u"c", u"a"}));

  T.BeginUpdateFieldIndex();
  // During an update an index is only noted, so 5 is accepted for three fields and the order stays
  // b, c, a. The End call sorts, and c with 4 passes b with 5. Without a pending update such an
  // index throws, as the last line shows for 7.
  T.GetFieldByIndex(0).SetIndex(5);  // b
  T.GetFieldByIndex(1).SetIndex(4);  // c
  EXPECT_EQ(Titles(T), (std::vector<WString>{u"b", u"c", u"a"}));
  T.EndUpdateFieldIndex();
  EXPECT_EQ(Titles(T), (std::vector<WString>{u"c", u"b", u"a"}));

  TMetaTemplate& Other = List.Add(u"Other");
  List.BeginUpdateTemplateIndex();
  // A negative index is accepted during an update too and sorts Other to the front.
  Other.SetIndex(-1);
  List.EndUpdateTemplateIndex();
  EXPECT_EQ(Names(List), (std::vector<WString>{u"Other", u"General"}));
  EXPECT_EQ(T.GetItemType(), itNote);
  EXPECT_THROW(T.GetFieldByIndex(0).SetIndex(7), EKV);
}

// pages has no definition, so its ftDate is reset to ftString with all flags, not kept. year takes
// its type and missing edit right from the definition but stays hidden, as set on the template.
TEST(MetaTemplate, SynchronizeTakesTypesAndFlagsFromTheDefinitions) {
  TMetaFieldDefs Defs(itRef);
  TMetaFieldDef& Year = Defs.Add(u"year");
  Year.SetFieldType(ftInteger);
  Year.SetEditable(false);
  TMetaTemplate T(nullptr, u"T");
  T.Add(u"year").SetVisible(false);
  T.Add(u"pages").SetFieldType(ftDate);
  T.SynchronizeFields(Defs);
  const TMetaFieldTmpl &Y = T.GetFields(u"year"), &P = T.GetFields(u"pages");
  EXPECT_EQ(Y.FieldType(), ftInteger);
  EXPECT_FALSE(Y.Editable());
  EXPECT_TRUE(Y.Viewable());
  EXPECT_FALSE(Y.Visible()) << "visibility is the template's own";
  EXPECT_EQ(P.FieldType(), ftString) << "a field without definition";
  EXPECT_EQ(P.Flags(), CAllFieldFlags);
}

TEST(MetaTemplate, AssignCopiesFieldsButNotNameOrKey) {
  TMetaTemplate Source(nullptr, u"Source"), Copy(nullptr, u"Copy");
  Source.SetTitle(u"Title");
  Source.SetImageIndex(4);
  Source.SetVisible(false);
  Source.SetSortKey(9);
  TMetaFieldTmpl& F = Source.Add(u"title");
  F.SetGroup(u"Main");
  F.SetTitle(u"The title");
  F.SetSortKey(3);
  Copy.Add(u"old");
  Copy.Assign(Source);
  // Name and sort key of the template stay with the target, which still has its key 0. The keys of
  // the fields are copied, and each field must name Copy as its owner, not Source.
  EXPECT_EQ(Copy.Name(), u"Copy");
  EXPECT_EQ(Copy.SortKey(), 0);
  EXPECT_EQ(Copy.Title(), u"Title");
  EXPECT_EQ(Copy.ImageIndex(), 4);
  EXPECT_FALSE(Copy.Visible());
  ASSERT_EQ(Copy.Count(), 1);
  const TMetaFieldTmpl& C = Copy.GetFields(u"title");
  EXPECT_EQ(C.Owner(), &Copy);
  EXPECT_EQ(C.Group(), u"Main");
  EXPECT_EQ(C.Title(), u"The title");
  EXPECT_EQ(C.SortKey(), 3);
}

TEST(MetaTemplate, ReadsEntriesWithDefaults) {
  auto Doc = test::ParseXml(
      u"<Template name=\"Journal\" IMAGEINDEX=\"x\" Visible=\"2\"><Field Name=\"b\" Title=\"B\" Flags=\"V\"/>"
      u"<Other Name=\"a\" Group=\"G\"/></Template>");
  TMetaTemplates List(itRef);
  TMetaTemplate& T = List.Add(u"");
  // Added with an empty name and named by the entry, so the list must find it under the new name
  // at once. An image index that is no number gives -1, a missing Index the highest key, and
  // Visible 2 counts as true. Child elements count whatever they are called, and a field without
  // Index takes its position as key: a gets 1.
  T.LoadFromXMLSys(Doc->Root());
  EXPECT_EQ(&List.GetTemplatesExplicit(u"Journal"), &T);
  EXPECT_EQ(T.ImageIndex(), -1);
  EXPECT_EQ(T.SortKey(), INT32_MAX);
  EXPECT_TRUE(T.Visible());
  ASSERT_EQ(T.Count(), 2);
  EXPECT_FALSE(T.GetFields(u"b").Visible());
  EXPECT_EQ(T.GetFields(u"a").Group(), u"G");
  EXPECT_EQ(T.GetFields(u"a").SortKey(), 1);

  auto User = test::ParseXml(
      u"<Template Name=\"Journal\" Index=\"\" Visible=\"0\"><Field Name=\"b\"/><Field Name=\"c\" Index=\"7\"/>"
      u"<Field Name=\"a\" Flags=\"\" Title=\"\"/></Template>");
  // The user entry overlays what is there: an absent attribute keeps the old value, a present but
  // empty one replaces it. So a loses its title to the empty text but keeps group G, and c is
  // added with key 7.
  T.LoadFromXMLUser(User->Root());
  EXPECT_EQ(T.SortKey(), INT32_MAX) << "a present Index that is not a number";
  EXPECT_FALSE(T.Visible());
  EXPECT_EQ(T.ImageIndex(), -1);
  EXPECT_FALSE(T.GetFields(u"b").Visible()) << "no Flags keeps the visibility";
  EXPECT_EQ(T.GetFields(u"c").SortKey(), 7);
  EXPECT_EQ(T.GetFields(u"a").Title(), u"");
  EXPECT_EQ(T.GetFields(u"a").Group(), u"G");
}

}  // namespace
}  // namespace zv
