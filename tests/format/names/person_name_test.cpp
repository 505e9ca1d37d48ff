/*
 * Checks how one name text is split into surname, given names, particle and titles, and how those
 * parts are joined, hashed and compared again. Tables pair an input with the expected Describe
 * text, which reads surname|given names|particle|titles, followed by the cjk and literal marks.
 * Parsed gives a name ready for composing or comparing, while TPersonNames applies the same rules
 * to a whole author value. FormatInternal alters the name it is called on, so the order of calls
 * matters in the composing tests. The last test takes the word lists away to show what parsing
 * does without them.
 */
#include "format/names/person_name.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "format/names/names_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zv {
namespace {

using test::Describe;
using test::NamesTest;
using test::Parsed;

TEST_F(NamesTest, ParsesEachOrderOfOneName) {
  struct Case {
    WString Text;
    // Matters when no comma marks the surname: "Smith John Ronald" then gives its first word, not
    // its last, as the surname. Particles are looked for in front of the surname, so "Smith van
    // der" keeps "van der" as given names.
    bool ForceSurnameFirst;
    // False when no name word is found, as for an empty literal or digits alone.
    bool Result;
    std::string Fields;
  } Cases[] = {
      {u"Smith, John Ronald", false, true, "Smith|John Ronald||"},
      {u"John Ronald Smith", false, true, "Smith|John Ronald||"},
      {u"Smith John Ronald", true, true, "Smith|John Ronald||"},
      {u"Smith John,", false, true, "Smith John|||"},
      {u"Garcia Marquez, Gabriel", false, true, "Garcia Marquez|Gabriel||"},
      // titles: found without regard to case, written as listed; end titles first
      {u"Dr. John Smith Jr.", false, true, "Smith|John||Jr. Dr."},
      {u"Smith, J., jr.", false, true, "Smith|J||Jr."},
      {u"DR. jones", false, true, "jones|||Dr."},
      // particles: the longest run wins, a shorter term is the fall-back
      {u"Ludwig van Beethoven", false, true, "Beethoven|Ludwig|van|"},
      {u"Charles de la Vallée Poussin", false, true, "Vallée Poussin|Charles|de la|"},
      {u"van der Berg, J.", false, true, "Berg|J|van der|"},
      {u"Van Gogh Vincent", true, true, "Gogh|Vincent|Van|"},
      {u"Smith van der", true, true, "Smith|van der||"},
      // a dot stays on words longer than one letter; digits only separate
      {u"J.R. Smith", false, true, "Smith|J R||"},
      {u"Wm. Smith 3rd", false, true, "rd|Wm. Smith||"},
      // CJK: a surname alone splits after its first character
      {u"张三丰", false, true, "张|三丰|| cjk"},
      {u"欧阳, 修", false, true, "欧阳|修|| cjk"},
      {u"张-三", false, true, "张|-三|| cjk"},
      // literals keep their whole text
      {u"\"World Health Organization\"", false, true, "World Health Organization||| literal"},
      {u"\"世界卫生组织\"", false, true, "世界卫生组织||| cjk literal"},
      {u"\t \"Smith, J.\" \r", false, true, "Smith, J.||| literal"},
      {u"\"\"", false, false, "|||"},
      {u"  123 ", false, false, "|||"},
      {u"", false, false, "|||"},
  };
  for (const Case& C : Cases) {
    TPersonName N;
    EXPECT_EQ(N.Parse(C.Text, C.ForceSurnameFirst), C.Result) << WToUtf8(C.Text);
    // Checked after a failed Parse too: all parts must then be blank.
    EXPECT_EQ(Describe(N), C.Fields) << WToUtf8(C.Text);
  }
}

TEST_F(NamesTest, KeepsAtMostFourGivenNames) {
  // Parse drops the fifth given name silently, GivenNameAdd reports a full name with false, and an
  // index outside 0 to 3 raises.
  TPersonName N = Parsed(u"Smith, A B C D E");
  EXPECT_EQ(Describe(N), "Smith|A B C D||");
  EXPECT_FALSE(N.GivenNameAdd(u"F"));
  EXPECT_EQ(N.GivenNameCount(), 4);
  EXPECT_THROW(N.GivenNames(4), EKV);
  EXPECT_THROW(N.SetGivenNames(-1, u"X"), EKV);

  TPersonName One = Parsed(u"Smith, A");
  EXPECT_TRUE(One.GivenNameAdd(u"B"));
  EXPECT_EQ(Describe(One), "Smith|A B||");
}

TEST_F(NamesTest, SplitsAMultiAuthorValue) {
  TPersonNames Names;
  // Both semicolons, plain and full-width, and the line break separate names, and curly quotes
  // make a literal like straight ones. "123" still takes an entry, though a blank one, while the
  // empty pieces after it take none, hence four.
  EXPECT_EQ(Names.Parse(u"Smith, J;\u201CWorld Health Organization\u201D\uFF1B 张三丰\r\n123;;  "), 4);
  ASSERT_EQ(Names.Count(), 4);
  EXPECT_EQ(Describe(Names.Names(0)), "Smith|J||");
  EXPECT_EQ(Describe(Names.Names(1)), "World Health Organization||| literal");
  EXPECT_EQ(Describe(Names.Names(2)), "张|三丰|| cjk");
  EXPECT_EQ(Describe(Names.Names(3)), "|||");

  TPersonNames Copy;
  Copy.Parse(u"Doe, A");
  // Assign replaces what the target held, so "Doe, A" must be gone. The blank fourth name shows in
  // the internal text as a trailing "; ".
  Copy.Assign(Names);
  EXPECT_TRUE(Copy.SameTo(Names));
  EXPECT_EQ(Copy.FormatInternal(), u"Smith, J; \"World Health Organization\"; 张三丰; ");
  // Parsing an empty text empties the list and does not keep the earlier names.
  EXPECT_EQ(Names.Parse(u""), 0);
  EXPECT_EQ(Names.Count(), 0);
}

TEST_F(NamesTest, ComposesTexts) {
  TPersonName N = Parsed(u"Dr. van Berg, john R");
  EXPECT_EQ(N.ComposeSurname(true), u"Dr. van Berg");
  EXPECT_EQ(N.ComposeSurname(false), u"van Berg");
  // True adds a dot to a given name of one letter: "R" becomes "R." while "john" stays bare.
  EXPECT_EQ(N.ComposeGivenNames(true), u"john R.");
  EXPECT_EQ(N.ComposeGivenNames(false), u"john R");
  EXPECT_EQ(N.ComposeGivenNamesSep(u"-"), u"john-R");
  struct Case {
    // A separator that starts with a dot also closes the last initial, but the rest of it does not
    // trail: ".-" gives "J.-R." and "-" gives "J-R".
    WString Sep, Initials;
  } Cases[] = {{u". ", u"J. R."}, {u".", u"J.R."}, {u" ", u"J R"}, {u".-", u"J.-R."}, {u"-", u"J-R"}, {u"", u"JR"}};
  for (const Case& C : Cases) EXPECT_EQ(N.ComposeGivenNamesAbbrev(C.Sep), C.Initials) << WToUtf8(C.Sep);
  EXPECT_EQ(N.ComposeGivenNamePinyin(), u"Johnr");
  // Has to run before FormatInternal, which capitalises the stored given names; afterwards "john"
  // is no longer there to be found.
  EXPECT_EQ(N.ComposeAll(), u"Dr. van Berg, john R.");
  EXPECT_EQ(N.FormatInternal(), u"Dr. van Berg, John R");
  EXPECT_EQ(N.GivenNames(0), u"John");  // the stored name was capitalised
  // Case plays no part in the hash, and the title and particle of the first name do not enter it.
  EXPECT_EQ(N.HashGivenNames(), Parsed(u"Berg, JOHN R").HashGivenNames());

  EXPECT_EQ(Parsed(u"Nowak, Łukasz Ádám").ComposeGivenNamesAbbrev(u". "), u"Ł. Á.");
  EXPECT_EQ(Parsed(u"Xiao Ming Li").ComposeGivenNamePinyin(), u"Xiaoming");
  EXPECT_EQ(Parsed(u"Smith").ComposeGivenNames(true), u"");

  // CJK given names are never cut to initials here, and the whole name is joined without comma or
  // blank.
  TPersonName Cjk = Parsed(u"张三丰");
  EXPECT_EQ(Cjk.ComposeGivenNames(true), u"三丰");
  EXPECT_EQ(Cjk.ComposeGivenNamesAbbrev(u". "), u"三丰");
  EXPECT_EQ(Cjk.ComposeAll(), u"张三丰");

  TPersonName Empty = Parsed(u"Doe, J");
  // An empty given name has no first letter to abbreviate, so composing initials raises instead of
  // skipping it.
  Empty.SetGivenNames(0, u"");
  EXPECT_THROW(Empty.ComposeGivenNamesAbbrev(u"."), EAssertionFailed);
}

TEST_F(NamesTest, FormatInternalGivesTheCanonicalText) {
  struct Case {
    WString Text, Internal;
    // Whether parsing the internal text gives an equal name. For "van Gogh" it does not: the first
    // parse has surname Gogh with particle van, the second a literal whose surname is "van Gogh".
    bool SameWhenParsed;
  } Cases[] = {
      {u"o'neil smith, j", u"O'Neil Smith, J", true},
      {u"ludwig van beethoven", u"van Beethoven, Ludwig", true},
      {u"Vincent van Gogh Jr.", u"Jr. van Gogh, Vincent", true},
      {u"Smith John,", u"\"Smith John\"", true},
      {u"\u201CWorld Health Organization\u201D", u"\"World Health Organization\"", true},
      {u"张三丰", u"张三丰", true},
      // the quotes keep the words together, the particle becomes part of the literal
      {u"van Gogh", u"\"van Gogh\"", false},
  };
  for (const Case& C : Cases) {
    TPersonNames Names;
    Names.Parse(C.Text);
    // A reference into the list, so the name compared below is the one FormatInternal has worked
    // on.
    TPersonName& N = Names.Names(0);
    const WString Internal = N.FormatInternal();
    EXPECT_EQ(Internal, C.Internal) << WToUtf8(C.Text);
    EXPECT_EQ(Parsed(Internal).SameTo(N), C.SameWhenParsed) << WToUtf8(C.Text);
  }
}

TEST(HashOfTest, IsTheElfHashOfTheLittleEndianBytes) {
  // The second argument is the start value, returned unchanged for an empty text. This lets hashes
  // be chained.
  EXPECT_EQ(HashOf(u"", 5), 5u);
  // Two bytes, 41 and 00: the first gives 0x41, the second shifts it by four bits to 0x410. Going
  // on with "B" gives 0x4100 + 0x42 = 0x4142, then 0x41420.
  EXPECT_EQ(HashOf(u"A", 0), 0x410u);
  EXPECT_EQ(HashOf(u"Zhang San Feng", 0), 0x4a294f0u);
  EXPECT_EQ(HashOf(u"张三丰", 0), 0x25fe14eu);
  EXPECT_EQ(HashOf(u"B", HashOf(u"A", 0)), 0x41420u);
  // The surname is hashed in upper case, so spellings that differ in case share a hash.
  EXPECT_EQ(Parsed(u"smith, j").HashSurname(), HashOf(u"SMITH", 0));
}

TEST_F(NamesTest, ComparesNamesAtEachDepth) {
  struct Case {
    WString A, B;
    // In these cases 0 and 2 leave the given names of ordinary names out, 1 compares initials and
    // 3 whole given names. At 1 the number of given names must agree too: "John Ronald" is not
    // like "J". CJK names are compared whole even at 0.
    int InitialLen;
    bool Like;
  } Cases[] = {
      {u"Smith, John", u"Smith, Anna", 0, true},
      {u"Smith, John", u"Smyth, John", 0, false},
      {u"van Berg, J", u"Berg, J", 0, false},
      {u"张三", u"张四", 0, false},
      {u"张三", u"张三", 0, true},
      {u"Smith, John", u"SMITH, jane", 1, true},
      {u"Smith, John Ronald", u"Smith, J", 1, false},
      {u"Smith, Émile", u"Smith, émile", 1, false},
      {u"Smith, John", u"Smith, JOHN", 3, true},
      {u"Smith, John", u"Smith, Jane", 3, false},
      {u"Smith, John", u"Smith, Anna", 2, true},
      // a literal on either side compares as a literal
      {u"\"World Health Organization\"", u"\"world health organization\"", 1, true},
      {u"\"van Berg\"", u"van Berg, J", 0, true},
      {u"van Berg, J", u"\"van Berg\"", 0, true},
      {u"\"World Organization\"", u"Organization, World", 0, false},
      {u"\"张三\"", u"张三", 0, true},
      {u"\"Smith\"", u"Smith, J", 2, true},
      {u"\"Smith, J. R.\"", u"Smith, J R", 1, true},
      {u"\"smith,   j. r.\"", u"Smith, John Ronald", 1, true},
      {u"\"Smith, J. R.\"", u"Smith, John Ronald", 3, false},
      {u"\"Smith, John Ronald\"", u"Smith, John Ronald", 3, true},
      {u"\"Smithy, J. R.\"", u"Smith, J R", 1, false},
      {u"\"J. R.  Smith\"", u"Smith, J R", 1, true},
      {u"\"J. R.Smith\"", u"Smith, J R", 1, false},
      {u"\"Smith, J. R.\"", u"Smith, J R", 4, false},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(Parsed(C.A).Like(Parsed(C.B), C.InitialLen), C.Like)
        << WToUtf8(C.A) << " / " << WToUtf8(C.B) << " at " << C.InitialLen;
  // ReservedLike refuses a literal on the other side; Like is the call that takes literals on
  // either side.
  EXPECT_THROW(Parsed(u"Smith, J").ReservedLike(Parsed(u"\"Smith\""), 0), EAssertionFailed);
}

TEST_F(NamesTest, SameToComparesEveryPartButTitles) {
  struct Case {
    WString A, B;
    bool Same;
  } Cases[] = {
      {u"Smith, John", u"SMITH, JOHN", true},
      {u"Dr. Smith, John", u"Smith, John", true},
      {u"Smith, John", u"Smith, Jon", false},
      {u"Smith, John", u"Smith, John R", false},
      {u"van Berg, J", u"Berg, J", false},
  };
  for (const Case& C : Cases) EXPECT_EQ(Parsed(C.A).SameTo(Parsed(C.B)), C.Same) << WToUtf8(C.A);

  TPersonNames A, B;
  A.Parse(u"Smith, J; Doe, A");
  B.Parse(u"Smith, John; Doe, Anna");
  EXPECT_FALSE(A.SameTo(B));
  // The first number is how many leading names are compared, the second the depth used for each.
  // With Doe changed to Roe, one name still matches and two do not.
  EXPECT_TRUE(A.Like(B, 2, 1));
  B.Parse(u"Smith, John; Roe, Anna");
  EXPECT_TRUE(A.Like(B, 1, 1));
  EXPECT_FALSE(A.Like(B, 2, 1));
}

TEST_F(NamesTest, WithoutWordListsEveryWordStaysAName) {
  std::filesystem::remove(Home.Path() + "/" + test::kConfigDir + "NameTitleList.dat");
  std::filesystem::remove(Home.Path() + "/" + test::kConfigDir + "NameParticleList.dat");
  // Comes after the files are removed, as lists loaded earlier could otherwise still be used by
  // the parse below.
  test::ResetNameServices();
  EXPECT_EQ(Describe(Parsed(u"van der Berg, Dr. J.")), "van der Berg|Dr. J||");
}

}  // namespace
}  // namespace zv
