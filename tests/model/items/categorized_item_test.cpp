/*
 * Exercises single records: access to fields by name, dates and years, change tracking, parsed
 * name and category lists, copying, reference counting and default values. SetValues sends a name
 * either to a built-in field or to the detail lines and converts the text on the way; GetValues
 * turns the stored form back into text. Changes also refresh the parsed lists and the dirty flags,
 * except while the record is in the loading state.
 */
#include "model/items/categorized_item.h"

#include "core/dates/date_xchg.h"
#include "core/runtime/date_core.h"
#include "core/runtime/exceptions.h"
#include "model/items/reference.h"
#include "core/runtime/text_conv.h"
#include "model/meta/meta_placeholders.h"
#include "model/meta/meta_template.h"
#include "model/items/items_test_util.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::ItemsTest;

// Ends each entry with a bar, so that an empty entry or a missing one shows in the comparison.
WString Joined(const TWideStringList& L) {
  WString S;
  for (int I = 0; I < L.Count(); ++I) S += L.Strings(I) + u"|";
  return S;
}

// Text that does not parse leaves a number at its default and the record unchanged: star=three
// reads 0 and stays clean. Accepted text may read back in another form, as is_read=5 gives 1 and a
// bare GUID gains braces and capitals.
TEST_F(ItemsTest, FieldsByNameRoundTripAndKeepWhatDoesNotParse) {
  struct Case {
    WString Name, Text, Read;
    bool Dirty;
  } Cases[] = {
      {u"id", u"42", u"42", false},  // the database ID is no change
      {u"id", u"x", u"-1", false},
      {u"title", u"T", u"T", true},
      {u"temp", u"scratch", u"scratch", false},
      {u"star", u"3", u"3", true},
      {u"star", u"three", u"0", false},
      {u"tag", u"-7", u"-7", true},
      {u"rel_flags", u"16", u"16", true},
      {u"is_read", u"5", u"1", true},
      {u"uid", u"0123abcd-4567-89ab-cdef-0123456789ab", u"{0123ABCD-4567-89AB-CDEF-0123456789AB}", true},
      {u"template", u"Generic", u"Generic", true},
      {u"template", u"Unknown", u"Journal", true},  // an unknown name resolves to the first template
      {u"ID", u"detail", u"detail", true},           // capitals: a detail, not the record's ID
      {u"_abstract", u"text", u"text", true},
      {u"", u"x", u"", false},
  };
  for (const Case& C : Cases) {
    // A fresh record per case, so the dirty flag can only come from this one assignment.
    auto R = MakeItem<TReference>();
    R->SetValues(C.Name, C.Text);
    EXPECT_EQ(R->GetValues(C.Name), C.Read) << WToUtf8(C.Name + u"=" + C.Text);
    EXPECT_EQ(R->IsDirty(), C.Dirty) << WToUtf8(C.Name + u"=" + C.Text);
    if (C.Name == u"ID") {
      // The capital name went into the details, so the record's own ID still has its unset value.
      EXPECT_EQ(R->ID(), -1);
    }
  }
  // detail lines are found without regard to case
  auto R = MakeItem<TReference>();
  R->SetValues(u"_abstract", u"v");
  R->SetValues(u"_Keywords", u"k");
  EXPECT_EQ(R->GetValues(u"_ABSTRACT") + R->GetValues(u"_keywords"), u"vk");
}

TEST_F(ItemsTest, NewRecordsStartWithTheFirstTemplateOfTheirKind) {
  auto R = MakeItem<TReference>();
  EXPECT_EQ(R->MetaTemplateName(), u"Journal");
  EXPECT_EQ(R->MetaTemplate().Title(), u"Journal Article");
  auto N = MakeItem<TNote>();
  EXPECT_EQ(N->MetaTemplateName(), u"General");
  auto D = MakeItem<TCategorizedItem>(itDir);
  // Compared by address: kinds without templates share one null template object, so callers get a
  // valid reference even here.
  EXPECT_EQ(&D->MetaTemplate(), &NullMetaTemplate());
  EXPECT_EQ(D->MetaTemplateName(), u"");
}

// March 5, 2024 is 45354 days after January 1, 1900, and 45354 * 1440 = 65309760; 10:30 adds 630
// minutes. Reading _date shows the day alone although the time is stored, while _accessed shows
// the time unless it is midnight.
TEST_F(ItemsTest, DateDetailsAreStoredAsMinutesSince1900) {
  struct Case {
    WString Name, Text, Stored, Read;
  } Cases[] = {
      {u"_date", u" 1900-01-02 ", u"1440", u"1900-01-02"},
      {u"_date", u"2024-03-05 10:30:00", u"65310390", u"2024-03-05"},
      {u"_accessed", u"2024-03-05 10:30:00", u"65310390", u"2024-03-05 10:30:00"},
      {u"_accessed", u"2024-03-05", u"65309760", u"2024-03-05"},
      {u"_date", u"not a date", u"", u""},  // removes the field
  };
  for (const Case& C : Cases) {
    auto R = MakeItem<TReference>();
    // An old value is put in first, so the unparsable case proves that the field is removed and
    // not just left unset.
    R->GetDetails().SetValue(C.Name, u"old");
    R->SetValues(C.Name, C.Text);
    EXPECT_EQ(R->GetDetails().Values(C.Name), C.Stored) << WToUtf8(C.Text);
    EXPECT_EQ(R->GetValues(C.Name), C.Read) << WToUtf8(C.Text);
  }
  // a stored value that is no date is given back as it is
  auto R = MakeItem<TReference>();
  // By the minute count 0 would be the first day of 1900, yet it is not treated as a date.
  R->GetDetails().SetValue(u"_date", u"0");
  EXPECT_EQ(R->GetValues(u"_date"), u"0");
  R->SetDateModified(EncodeDate(1900, 1, 1) + EncodeTime(0, 2, 0, 0));
  EXPECT_EQ(R->GetDetails().Values(u"_modified"), u"2");
  EXPECT_DOUBLE_EQ(R->DateModified(), EncodeDate(1900, 1, 1) + EncodeTime(0, 2, 0, 0));
}

// The number is picked out of the surrounding text, so 1999b gives 1999 and c.-12 gives -12. Year
// 0 means unset and reads as empty; only then does a valid _date supply the year, so an existing
// 1999 stays.
TEST_F(ItemsTest, YearComesFromItsOwnFieldOrAMissingYearFromTheDate) {
  struct Case {
    int32_t YearBefore;
    WString Name, Text;
    WString Year;
  } Cases[] = {
      {0, u"year", u"1999b", u"1999"},
      {1999, u"year", u"", u""},
      {0, u"year", u"c.-12", u"-12"},
      {0, u"_date", u"2024-03-05", u"2024"},
      {1999, u"_date", u"2024-03-05", u"1999"},
      {0, u"_date", u"someday", u""},
  };
  for (const Case& C : Cases) {
    auto R = MakeItem<TReference>();
    R->SetYear(C.YearBefore);
    R->SetValues(C.Name, C.Text);
    EXPECT_EQ(R->GetValues(u"year"), C.Year) << WToUtf8(C.Name + u"=" + C.Text);
  }
  auto R = MakeItem<TReference>();
  R->SetValues(u"_date", u"2024-03-05");
  // Filling in the year does not use up the date, which is stored as well.
  EXPECT_EQ(R->GetDetails().Values(u"_date"), u"65309760");
}

TEST_F(ItemsTest, ChangesMarkTheRecordExceptWhileLoading) {
  auto R = MakeItem<TReference>();
  // The title is already empty, so setting it to empty is no change.
  R->SetTitle(u"");
  EXPECT_FALSE(R->IsDirty());
  R->SetState(isLoading);
  R->SetTitle(u"A");
  R->SetValues(u"_abstract", u"x");
  EXPECT_FALSE(R->IsDirty());
  // Loading suppresses the record's flag but not that of the details, so code that loads a record
  // needs Unchanged to clear it.
  EXPECT_TRUE(R->IsDetailsDirty());
  R->SetState(isNormal);
  R->SetTitle(u"B");
  EXPECT_TRUE(R->IsDirty());
  R->Unchanged();
  EXPECT_FALSE(R->IsDirty() || R->IsDetailsDirty());
}

TEST_F(ItemsTest, BadGuidIsRefusedAndChangesNothing) {
  auto R = MakeItem<TReference>();
  // The conversion fails before the field is touched, so the old UID and the clean state survive.
  EXPECT_THROW(R->SetValues(u"uid", u"{not-a-guid}"), EConvertError);
  EXPECT_TRUE(R->UID().IsNull());
  EXPECT_FALSE(R->IsDirty());
}

TEST_F(ItemsTest, ParsedNamesFollowTheAuthorAndTheNameDetails) {
  auto R = MakeItem<TReference>();
  // Curly quotes come out as straight ones, and the comma inside a name does not split it; the
  // semicolon does.
  R->SetValues(u"_editors", u"\u201CE, One\u201D; E Two");
  // The full-width semicolon at the end also separates, and leaves no empty name behind it.
  R->SetAuthor(u"Smith, J;Doe, A\uFF1B");
  R->SetValues(u"_keywords", u"k1; k2");
  R->SetValues(u"_isbn", u"1;2;3");
  // Author names come first even though the editors were set earlier.
  EXPECT_EQ(Joined(*R->GetMPFields(ftName)), u"Smith, J|Doe, A|\"E, One\"|E Two|");
  EXPECT_EQ(Joined(*R->GetMPFields(ftCate)), u"k1|k2|");
  EXPECT_EQ(R->GetMPFields(ftMultiple)->Count(), 3);
  // The changed names are listed in sorted order, not in the order of the calls.
  EXPECT_EQ(Joined(R->MPFieldNamesChanged()), u"_editors|_isbn|_keywords|author|");
  EXPECT_EQ(R->MPFieldTypesChanged(), CMPFieldTypes);
  // the author's names carry the definition of "author"
  EXPECT_EQ(static_cast<const TMetaFieldDef*>(R->GetMPFields(ftName)->Objects(0))->Name(), u"author");

  // Emptying one field takes out only its own names; those of the author stay.
  R->SetValues(u"_editors", u"");
  EXPECT_EQ(Joined(*R->GetMPFields(ftName)), u"Smith, J|Doe, A|");
  R->GetDetails().Clear();
  EXPECT_EQ(R->GetMPFields(ftCate)->Count(), 0);

  R->SetState(isLoading);
  R->SetAuthor(u"Other, B");
  // While loading, the parsed list is not refreshed and still shows the earlier author.
  EXPECT_EQ(Joined(*R->GetMPFields(ftName)), u"Smith, J|Doe, A|");

  auto N = MakeItem<TNote>();
  N->SetValues(u"_cates", u"a;b");
  EXPECT_EQ(Joined(*N->GetMPFields(ftCate)), u"a|b|");
  // A note has no name list at all, so the result is null and must be checked before use.
  EXPECT_EQ(N->GetMPFields(ftName), nullptr);
}

TEST_F(ItemsTest, AssignCopiesDetailsAndLeavesACleanCopy) {
  auto A = MakeItem<TReference>();
  A->SetValues(u"id", u"9");
  A->SetTitle(u"T");
  A->SetAuthor(u"X, Y");
  A->SetYear(2001);
  A->SetValues(u"_keywords", u"k");
  A->SetValues(u"template", u"Generic");
  A->SetSeqNo(u"7");
  auto B = MakeItem<TReference>();
  B->SetValues(u"_abstract", u"gone");
  // Details are replaced, not merged: the old _abstract disappears. The ID is copied but the
  // sequence number is not, and the parsed lists match the copied details.
  B->Assign(*A);
  EXPECT_EQ(B->GetDetails().Text(), u"_keywords=k\n");
  EXPECT_EQ(B->GetValues(u"author") + B->GetValues(u"year") + B->Title() + B->MetaTemplateName(),
            u"X, Y2001TGeneric");
  EXPECT_EQ(B->ID(), 9);
  EXPECT_EQ(B->SeqNo(), u"");
  EXPECT_EQ(Joined(*B->GetMPFields(ftCate)), u"k|");
  EXPECT_FALSE(B->IsDirty() || B->IsDetailsDirty());
  // Assigning a record to itself must not clear the details before they are read.
  B->Assign(*B);
  EXPECT_EQ(B->GetDetails().Count(), 1);

  auto N = MakeItem<TNote>();
  N->Content().WriteAnsiString("body");
  auto M = MakeItem<TNote>();
  M->Assign(*N);
  EXPECT_EQ(M->Content().GetDataAnsiString(), "body");
}

// Each holder releases once; AddressSanitizer reports a use after free or a leak.
TEST_F(ItemsTest, ASharedRecordSurvivesTheFirstRelease) {
  TItemPtr<TReference> First = MakeItem<TReference>();
  TReference* Raw = First.get();
  // TItemPtr takes over a raw pointer's reference without adding one, so the second holder needs
  // its own first. The count goes from 1 to 2 and back to 1 on the reset.
  Raw->_AddRef();
  TItemPtr<TReference> Second(Raw);
  First.reset();
  EXPECT_EQ(Raw->RefCount(), 1);
  Raw->SetValues(u"_abstract", u"still here");
  EXPECT_EQ(Second->GetValues(u"_abstract"), u"still here");
}

TEST_F(ItemsTest, DefaultsFillEmptyFieldsOrOverwrite) {
  TWideStringList Defaults;
  Defaults.SetText(u"title=Default\n_abstract=\nstar=2");
  auto R = MakeItem<TReference>();
  R->SetTitle(u"Own");
  // Without overwriting, only fields that read as empty are filled. An unset star reads 0, which
  // is not empty, so the default 2 is not applied.
  R->AcceptDefaultValues(Defaults, false);
  EXPECT_EQ(R->Title() + R->GetValues(u"star"), u"Own0");
  R->SetValues(u"_abstract", u"own");
  // Overwriting replaces title and star, but the blank default for _abstract does not erase the
  // existing text.
  R->AcceptDefaultValues(Defaults, true);
  EXPECT_EQ(R->Title() + R->GetValues(u"star") + R->GetValues(u"_abstract"), u"Default2own");
}

}  // namespace
}  // namespace zv
