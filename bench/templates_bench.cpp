// Page ranges read and written again (one split and one format per value), and
// the parse of the templates of a realistic author-date style, per template.

#include "format/templates/page_ranges.h"
#include "format/templates/template_parse.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

namespace {

using namespace zv;

// Two microbenchmarks whose input is built into the code, so they need no files or settings. One
// passes these ten page texts, among them lettered pages, a roman numeral, lists and shortened end
// pages, through splitting and formatting. The other has AddTemplate turn compact markup into
// field lists and FillStyle gather nine such templates into one source, whose fresh copies the
// timed loop parses. Both report their rate in items, a page text or a template.
constexpr std::array<const char16_t*, 10> kPagesValues = {u"123-45",  u"1203-1205, 1210", u"S12-15", u"e1001",
                                                          u"12a-15",  u"88-92; 95-101",   u"5-7",    u"1998-9",
                                                          u"101-199", u"iv, 1-22"};

void BM_PageNumberingSplitFormat(benchmark::State& State) {
  for (auto _ : State)
    for (const char16_t* Value : kPagesValues)
      benchmark::DoNotOptimize(PageNumberingFormat(PageNumberingSplit(Value), scpnAbbrevLast2, u"-", u", "));
  // Ten items per iteration, so the rate is per page text and not per pass over the array.
  State.SetItemsProcessed(State.iterations() * kPagesValues.size());
}

// A template written as text with fields in braces; "/" before a field name makes it italic.
void AddTemplate(TKVStyleTemplates& Templates, const char16_t* TypeName, WStringView Markup) {
  TKVStyleTemplate& Template = Templates.Add();
  Template.TypeName = TypeName;
  // Each pass adds one field and cuts what it used from the front of Markup: "({author}, {year},
  // p.^pp.*{pages})" gives seven, namely "(", author, ", ", year, ", p.^pp.*", the cited pages and
  // ")".
  while (!Markup.empty()) {
    TKVStyleTemplateField& Item = Template.Fields.Add();
    const size_t Open = Markup.find(u'{');
    // Literal text runs up to the next brace or, with none left, to the end, as substr clamps
    // npos.
    if (Open != 0) {
      Item.Text = Markup.substr(0, Open);
      Markup.remove_prefix(Open == WStringView::npos ? Markup.size() : Open);
      continue;
    }
    // Markup must close its braces: with Close at npos, Close + 1 wraps to 0, nothing is removed
    // and the loop does not end.
    const size_t Close = Markup.find(u'}');
    WStringView Name = Markup.substr(1, Close - 1);
    // Only the exact name "pages" selects the cited pages and leaves the text empty; "_pages" is
    // an ordinary field.
    Item.FieldType = Name == u"pages" ? scftCitedPages : scftField;
    Item.Font.Italic = Name.starts_with(u'/');
    // The slash is dropped before Text is set, so "/_journal" is stored as "_journal" in italics.
    if (Item.Font.Italic) Name.remove_prefix(1);
    Item.Text = Name == u"pages" ? WStringView() : Name;
    Markup.remove_prefix(Close + 1);
  }
}

void FillStyle(TKVStyleTemplates& Templates) {
  AddTemplate(Templates, u"Generic", u"{author}. ({year}). {title}. {/_secondary_title}, {_volume}, {_pages}.");
  AddTemplate(Templates, u"Journal Article",
              u"{author}. ({year}). {title}. {/_journal}, {/_volume}({_issue}), {_pages}. `doi:`{_doi}");
  AddTemplate(Templates, u"Book", u"{author}. ({year}). {/title} ({_edition}*ed.). {_place}: {_publisher}.");
  AddTemplate(Templates, u"Book Section",
              u"{author}. ({year}). {title}. In {_editor}*(Ed.),^(Eds.), {/_secondary_title} (pp.*{_pages}). "
              u"{_place}: {_publisher}.");
  AddTemplate(Templates, u"Thesis", u"{author}. ({year}). {/title} [{_thesis_type}, {_university}]. {_url}");
  AddTemplate(Templates, u"Conference Paper",
              u"{author}. ({year}, {_date}). {title} [Conference*presentation]. {_conference}, {_place}.");
  AddTemplate(Templates, u"Web Page", u"{author}. ({year}). {/title}. Retrieved {_access_date}, from {_url}");
  AddTemplate(Templates, u"Patent", u"{author}. ({year}). {/title} ({_patent_number}). {_country}.");
  AddTemplate(Templates, u"Citation", u"({author}, {year}, p.^pp.*{pages})");
}

void BM_TemplateFieldsParse(benchmark::State& State) {
  constexpr int kCopies = 100;
  TKVStyleTemplates Source(nullptr);
  FillStyle(Source);
  std::vector<std::unique_ptr<TKVStyleTemplates>> Copies;
  for (auto _ : State) {
    State.PauseTiming();
    // Dropping the old copies and making new ones stays off the clock, and no parse meets
    // templates that an earlier iteration has already been through.
    Copies.clear();
    for (int I = 0; I < kCopies; ++I) {
      Copies.push_back(std::make_unique<TKVStyleTemplates>(nullptr));
      Copies.back()->Assign(Source);
    }
    State.ResumeTiming();
    for (const auto& Copy : Copies) TemplateFieldsParseTemplates(*Copy);
  }
  // 100 copies of nine templates make 900 items per iteration.
  State.SetItemsProcessed(State.iterations() * kCopies * Source.Count());
}

BENCHMARK(BM_PageNumberingSplitFormat);
BENCHMARK(BM_TemplateFieldsParse)->Unit(benchmark::kMicrosecond);

}  // namespace
