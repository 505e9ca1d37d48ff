// The author names of the entries: prepared again before every entry, as
// users have always seen them, without walking all references each time.

#include "format/formatters/endnote_formater.h"

#include "core/text/unicode.h"
#include "format/formatters/formatter_test_util.h"

#include <gtest/gtest.h>

#include <random>

namespace zv {
namespace {

using test::FormatterTest;
using test::Ref;
using test::TRefWorld;

// Takes every step of the name preparation before every entry.
class TWalkAllFormater : public TEndnoteFormater {
 public:
  using TEndnoteFormater::TEndnoteFormater;

 protected:
  // Replaces the inherited step without calling it, so whatever the base class does there to save
  // work is out of play. The text this class yields is the yardstick for the ordinary formatter.
  void DoExecuteWriteBibFieldsBefore(int32_t, int32_t, TKVStyleTemplateFields&) override { BuildAuthorNamesIndex(); }
};

class AuthorNamesTest : public FormatterTest {
 protected:
  // Formats the groups of World with a formatter of type T and returns the whole text. Out is
  // declared before the formatter and so outlives it, as the formatter is given its address. A
  // failed run is reported, but the text is still returned for comparison.
  template <class T>
  WString Run(TStyleConfigFile& Style, TRefWorld& World) {
    TKVTextProducer Out;
    auto F = Create<T>();
    F->FStyle = &Style;
    F->SetGroups(&World.Groups);
    F->SetProducer(&Out);
    EXPECT_TRUE(F->Execute());
    return F->GetResult();
  }
};

TEST_F(AuthorNamesTest, EntriesShowTheNamesWithoutTheCitationsDisambiguation) {
  auto Style = test::AuthorDateStyle();
  TKVStyleAuthorAbbrev& EtAl = Style->GetDefaultLayer().References.Bibliography.AuthorLists.AbbrevFirst;
  EtAl.Enabled = true;
  EtAl.NumList = 1;
  EtAl.NumMore = 2;
  EtAl.Text = u" et al.";
  TRefWorld World;
  TFmtReference& Marked = World.Add(Ref(1).Titled(u"T").By(u"Smith, John; Wang, Li").In(2001));
  // The mark asks for two names in a citation, and the entry must not follow it: two authors reach
  // NumMore, so one is listed, followed by "et al.".
  Marked.AmbAuthors = 2;
  World.Group({&Marked});
  EXPECT_EQ(ReplaceAll(Run<TEndnoteFormater>(*Style, World), u"\r\n", u"|"), u"||Smith, J. et al. (2001). T. |");
}

TEST_F(AuthorNamesTest, EntriesAreThoseOfAWalkOverAllReferencesBeforeEachEntry) {
  // Covers no author, one to three names and both scripts. Some names occur alone and within a
  // longer list, so names prepared for one entry would show if they leaked into another.
  const WString Authors[] = {u"Smith, John", u"Smith, John; Wang, Li", u"Wang, Li", u"\u5F20\u4E09",
                             u"\u5F20\u4E09; \u9648\u5B89", u"", u"Brown, Ann; Green, Bo; White, Cy"};
  // The fixed seed gives the same sequence in every run, so a round that fails can be repeated.
  std::mt19937 Random(11);
  int Repeats = 0;
  for (int Round = 0; Round < 24; ++Round) {
    auto Style = test::AuthorDateStyle();
    TKVStyleBibliography& B = Style->GetDefaultLayer().References.Bibliography;
    B.Templates.Clear();
    test::AddTemplate(B.Templates, u"Journal Article", u"{author} ({year}). {_translated_author}. {title}.");
    TKVStyleAuthorAbbrev& EtAl = B.AuthorLists.AbbrevFirst;
    // This switch has a period of 2 rounds, the anonymous rule below one of 3 and the
    // dual-language option one of 4, so 12 rounds meet every combination and 24 meet each at least
    // twice.
    EtAl.Enabled = Round % 2 == 0;
    EtAl.NumList = 1;
    EtAl.NumMore = 2;
    EtAl.Text = u" et al.";
    Style->AnonymousWorks = Round % 3 == 0 ? scawBlank : scawFullTitle;
    // A Chinese layer whose own et-al. rule differs: translated names are
    // prepared by the English lists and written by the Chinese ones.
    Style->EnableMultiLang = true;
    Style->GetDefaultLayer().LangID = u"English";
    TKVStyleLayer& Chinese = Style->Layers.Add();
    Chinese.LangID = u"Chinese";
    // Copies the templates and rules as they stand, so it has to come after they are set on B and
    // before the Chinese settings below, which it would overwrite.
    Chinese.References.Bibliography.Assign(B);
    Chinese.References.Bibliography.SubsequentSameAuthor = scsaText;
    // Written in place of authors that repeat those of the entry before; the count at the end of
    // the round looks for these dashes.
    Chinese.References.Bibliography.SubsequentSameAuthorText = u"\u2014\u2014\u2014";
    TKVStyleAuthorAbbrev& ChineseEtAl = Chinese.References.Bibliography.AuthorLists.AbbrevFirst;
    ChineseEtAl.Enabled = true;
    ChineseEtAl.NumList = 3;
    ChineseEtAl.NumMore = 4;
    ChineseEtAl.Text = u"\u7B49";
    // Full English shows the prepared translated names as the authors.
    Style->DualLanguageOptions.Enabled = Round % 4 < 2;
    Style->DualLanguageOptions.SingleOption = scdlsFullEnglish;
    // Both formatters see the same references: each gets its own copies.
    TRefWorld Worlds[2];
    std::vector<int> Picks;
    // All random choices are drawn before the loop over the two worlds. Drawn inside it, they
    // would differ between the worlds, and the comparison would mean nothing.
    for (int I = 0; I < 14; ++I) Picks.push_back(int(Random() % std::size(Authors)));
    std::vector<std::vector<int>> Groups;
    for (int G = 0; G < 16; ++G) {
      std::vector<int> Members{int(Random() % Picks.size())};
      // About one group in five gets a second member, which may be the same reference as the
      // first.
      if (Random() % 5 == 0) Members.push_back(int(Random() % Picks.size()));
      Groups.push_back(Members);
    }
    const int MirrorOf = int(Random() % Groups.size());
    for (TRefWorld& W : Worlds) {
      std::vector<TFmtReference*> Refs;
      for (size_t I = 0; I < Picks.size(); ++I) {
        const WString& A = Authors[Picks[I]];
        TFmtReference& R = W.Add(Ref(int32_t(I + 1)).Titled(IsCJKString(A) ? u"\u4E2D" : u"T").By(A).In(2001));
        // Marks some references as a citation pass would: indexes 1, 5, 9 and 13 for more authors,
        // 2, 7 and 12 for initials. Marked and unmarked entries thus follow each other within one
        // text.
        R.AmbAuthors = I % 4 == 1 ? 3 : 0;
        R.AmbAddInitial = I % 5 == 2 ? 1 : 0;
        Refs.push_back(&R);
      }
      for (const std::vector<int>& Members : Groups) {
        TFmtRefGroup& G = W.Group({});
        for (int M : Members) G.References().AddItem(Refs[M]);
      }
      // Adds one more group that repeats the references of an earlier one and names it as its main
      // group, so the comparison covers mirrors too.
      TFmtRefGroup& Mirror = W.Group({});
      for (int32_t K = 0; K < W.Groups.Items(MirrorOf).References().Count(); ++K)
        Mirror.References().AddItem(W.Groups.Items(MirrorOf).References().Items(K));
      Mirror.IsMirror = true;
      Mirror.MirrorMain = &W.Groups.Items(MirrorOf);
    }
    const WString Walked = Run<TWalkAllFormater>(*Style, Worlds[0]);
    const WString Indexed = Run<TEndnoteFormater>(*Style, Worlds[1]);
    ASSERT_EQ(Indexed, Walked) << "round " << Round;
    // Steps by 3, the length of the replacement text, so each run of dashes counts once and not
    // three times.
    for (size_t P = Walked.find(u"\u2014"); P != WString::npos; P = Walked.find(u"\u2014", P + 3)) ++Repeats;
  }
  // Keeps the test from passing emptily: without repeated authors the two texts could agree
  // although the replacement had hardly been used.
  EXPECT_GT(Repeats, 10) << "the rounds hold repeated authors";
}

}  // namespace
}  // namespace zv
