// Bilingual bibliographies: a Chinese reference with its English
// translation next to an English one, in each of the style's output modes.

#include "format/formatters/endnote_formater.h"

#include "format/formatters/formatter_test_util.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

using test::FormatterTest;
using test::Ref;
using test::TRefWorld;

// The style has an English default layer and a Chinese one. SetUp leaves the output mode open; the
// test sets it before each Run, which formats the same two references with a new formatter and
// producer.
class BilingualTest : public FormatterTest {
 protected:
  void SetUp() override {
    FormatterTest::SetUp();
    Style->EnableMultiLang = true;
    Style->Layers.GetDefaultLayer().LangID = u"English";
    Style->Layers.Add().LangID = u"Chinese";
    for (int I = 0; I < 2; ++I) {
      TKVStyleFormatReferences& R = Style->Layers.GetItem(I)->References;
      R.Enabled = true;
      R.Position = scfpEndnote;
      R.Layout.BibTitle = I == 0 ? u"References" : u"";
      TKVStyleAuthorLists& A = R.Bibliography.AuthorLists;
      A.NameFormat_NameOrderFirst = A.NameFormat_NameOrderOther = A.NameFormat_NameOrderTranslated =
          scnoSurnameCommaFirst;
      A.NameFormat_Initials = I == 0 ? scniAbbrevDot : scniFullName;
      // "[J]" stands in the Chinese template alone and so shows which layer wrote an entry. The
      // translation of the Chinese reference carries it too.
      test::AddTemplate(R.Bibliography.Templates, u"Journal Article",
                        I == 0 ? u"{author}. {title}. {_journal}, {year}." : u"{author}. {title}[J]. {_journal}, {year}.");
    }
    TKVStyleDualLanguageSetting& D = Style->DualLanguageOptions;
    D.Enabled = true;
    D.TranslatedPrefix.Text = u"(";
    D.TranslatedSuffix.Text = u")";
    D.SecondListHeader.Text = u"Second";
    // The translated title and journal come from _translated_title and _tertiary_title. No
    // translated author is given, so "Zhang, San" is made from the Chinese name.
    World.Single(Ref(1)
                     .Titled(u"\u4E2D\u6587")
                     .By(u"\u5F20\u4E09")
                     .In(2020)
                     .With(u"_translated_title", u"Chinese Title")
                     .With(u"_journal", u"\u671F\u520A")
                     .With(u"_tertiary_title", u"Periodical"));
    World.Single(Ref(2).Titled(u"English Title").By(u"Smith, John").In(2019).With(u"_journal", u"Journal"));
  }
  WString Run() {
    TKVTextProducer Out;
    auto F = Create<TEndnoteFormater>();
    F->FStyle = Style.get();
    F->SetGroups(&World.Groups);
    F->SetProducer(&Out);
    EXPECT_TRUE(F->Execute());
    // A bar for each line break makes paragraph borders visible in the expected strings.
    return ReplaceAll(F->GetResult(), u"\r\n", u"|");
  }

  std::unique_ptr<TStyleConfigFile> Style = Create<TStyleConfigFile>();
  TRefWorld World;
};

TEST_F(BilingualTest, EachOutputModeWritesItsLanguages) {
  const WString Chinese = u"\u5F20\u4E09. \u4E2D\u6587[J]. \u671F\u520A, 2020.";
  const WString Translated = u"Zhang, San. Chinese Title[J]. Periodical, 2020.";
  // Ends with a bar because the English entry closes its list in every mode. In a twin output the
  // second header brings a break of its own, which gives two bars before "Second".
  const WString Smith = u"Smith, J. English Title. Journal, 2019.|";
  struct Case {
    TSCDualLangType Type;
    TSCDualLangSingleOption Option;
    // Decides which language comes first. In the mixed modes prefix and suffix stay around the
    // translation in either order; in the abreast and conjection rows they enclose whichever
    // writing comes second.
    TSCDualLangOutputOrder Order;
    WString Written;
  } Cases[] = {
      {scdltSingle, scdlsMixedAuthorTied, scdloAuthorFirst,
       u"\u5F20\u4E09(Zhang, San). \u4E2D\u6587(Chinese Title)[J]. \u671F\u520A(Periodical), 2020.|" + Smith},
      {scdltSingle, scdlsMixedAuthorTied, scdloTranslatedFirst,
       u"(Zhang, San)\u5F20\u4E09. (Chinese Title)\u4E2D\u6587[J]. (Periodical)\u671F\u520A, 2020.|" + Smith},
      {scdltSingle, scdlsMixedAuthorCross, scdloAuthorFirst,
       u"\u5F20\u4E09(Zhang, San). \u4E2D\u6587(Chinese Title)[J]. \u671F\u520A(Periodical), 2020.|" + Smith},
      {scdltSingle, scdlsFullEnglish, scdloAuthorFirst, Translated + u"|" + Smith},
      // The second writing starts a paragraph of its own.
      {scdltSingle, scdlsAbreast, scdloAuthorFirst, Chinese + u"|(" + Translated + u")|" + Smith},
      {scdltSingle, scdlsConjection, scdloTranslatedFirst, Translated + u"(" + Chinese + u")|" + Smith},
      {scdltTwin, scdlsMixedAuthorCross, scdloAuthorFirst,
       Chinese + u"|" + Smith + u"|Second|" + Translated + u"|" + Smith},
      {scdltTwin, scdlsMixedAuthorCross, scdloTranslatedFirst,
       Translated + u"|" + Smith + u"|Second|" + Chinese + u"|" + Smith},
  };
  for (const Case& C : Cases) {
    // The style is changed in place and kept between cases, so a case sets all three options and
    // inherits none from the one before.
    TKVStyleDualLanguageSetting& D = Style->DualLanguageOptions;
    D.OutputType = C.Type;
    D.SingleOption = C.Option;
    D.OutputOrder = C.Order;
    EXPECT_EQ(Run(), u"|References|" + C.Written) << int(C.Type) << " " << int(C.Option) << " " << int(C.Order);
  }
}

}  // namespace
}  // namespace zv
