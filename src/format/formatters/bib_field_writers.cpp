// The bibliography's field writers and the name and journal texts they write.

#include "format/formatters/bib_formater.h"

#include "core/runtime/text.h"
#include "core/text/unicode.h"
#include "format/journals/journal_manager.h"
#include "format/names/person_names_format.h"
#include "format/templates/year_letters.h"
#include "format/text/case_prefs.h"
#include "format/text/translated_fields.h"

namespace zv {

namespace {

// Ties a name list of the reference to the record field it is parsed from, so that DoEditorNames
// can prepare the lists in one loop.
struct TNameField {
  TFmtPersonNames TFmtReference::*Names;
  const char16_t* Field;
};

constexpr TNameField kEditorFields[] = {
    {&TFmtReference::EditorNames, u"_secondary_author"},
    {&TFmtReference::SubsidiaryNames, u"_subsidiary_author"},
    {&TFmtReference::OtherNames, u"_tertiary_author"},
};

constexpr TNameField kTranslatedEditorFields[] = {
    {&TFmtReference::TranslatedEditorNames, u"_translated_secondary_author"},
    {&TFmtReference::TranslatedSubsidiaryNames, u"_translated_subsidiary_author"},
    {&TFmtReference::TranslatedOtherNames, u"_translated_tertiary_author"},
};

bool IsSmallCaps(const TKVStyleAuthorLists& ALists) { return ALists.NameFormat_Capitalization == scncSmallCaps; }

// What a name step may change and the next steps compare.
class TNamesState {
 public:
  // Holds copies, not references: the step clears or formats the same list in place, and there
  // would be nothing left to compare with.
  explicit TNamesState(const TFmtPersonNames& ANames)
      : FFmt(ANames.NamesFmt), FCount(ANames.NamesFmtCount), FSuffix(ANames.Suffix) {}

  // The sizes are compared before the items, which keeps the index valid in both lists. The
  // attached objects count too, so an item that keeps its text but turns into a separator is still
  // a change.
  bool SameAs(const TFmtPersonNames& ANames) const {
    if (FCount != ANames.NamesFmtCount || FSuffix != ANames.Suffix || FFmt.Count() != ANames.NamesFmt.Count())
      return false;
    for (int I = 0; I < FFmt.Count(); ++I)
      if (FFmt.Strings(I) != ANames.NamesFmt.Strings(I) || FFmt.Objects(I) != ANames.NamesFmt.Objects(I)) return false;
    return true;
  }

 private:
  TWideStringList FFmt;
  int32_t FCount;
  WString FSuffix;
};

WString TranslatedValue(TFmtReference& ARef, const WString& AFieldName) {
  return ARef.GetValues(TranslatedFieldsMap().GetTranslatedField(AFieldName));
}

}  // namespace

void TBibFormater::RegisterKVFields() {
  TKVCustomFormater::RegisterKVFields();
  RegisterKVField(u"_date", &TBibFormater::DoWriteKVFieldDate);
  RegisterKVField(u"year", &TBibFormater::DoWriteKVFieldYear);
  RegisterKVField(u"author", &TBibFormater::DoWriteKVFieldAuthor);
  RegisterKVField(u"_secondary_author", &TBibFormater::DoWriteKVFieldEditor);
  RegisterKVField(u"_translated_author", &TBibFormater::DoWriteKVFieldTranslatedAuthor);
  RegisterKVField(u"_tertiary_author", &TBibFormater::DoWriteKVFieldOtherNames);
  RegisterKVField(u"_subsidiary_author", &TBibFormater::DoWriteKVFieldSubsidiaryAuthorNames);
  RegisterKVField(u"_journal", &TBibFormater::DoWriteKVFieldJournal);
  RegisterKVField(u"title", &TBibFormater::DoWriteKVFieldTitle);
  RegisterKVField(u"_tertiary_title", &TBibFormater::DoWriteKVFieldTertiaryTitle);
  RegisterKVField(u"_secondary_title", &TBibFormater::DoWriteKVFieldSecondaryTitle);
  RegisterKVField(u"_publisher", &TBibFormater::DoWriteKVFieldPublisher);
  RegisterKVField(u"_volume", &TBibFormater::DoWriteKVFieldVolumn);
}

void TBibFormater::BuildAuthorNamesIndex() {
  FTranslatedNamesPass.Build(*Groups());
  FAuthorNamesPass.Build(*Groups());
}

// The translated names go first because the step for the author names passes ARef.TranslatedNames
// on to PersonNamesFormat, which should see them already parsed and formatted.
void TBibFormater::DoAuthorNames2() {
  FTranslatedNamesPass.Run(
      [this](TFmtReference& Ref, TFmtReference* Prev) { return DoAuthorNamesStep(Ref, Prev, true); });
  FAuthorNamesPass.Run([this](TFmtReference& Ref, TFmtReference* Prev) { return DoAuthorNamesStep(Ref, Prev, false); });
}

// Formats one name list of ARef and returns whether the formatted result differs from what it was
// before. APrev is the reference to compare with for a repeated author and may be nullptr, in
// which case the names are written out in full.
bool TBibFormater::DoAuthorNamesStep(TFmtReference& ARef, TFmtReference* APrev, bool IsTranslated) {
  TFmtPersonNames TFmtReference::*const Kind = IsTranslated ? &TFmtReference::TranslatedNames : &TFmtReference::AuthorNames;
  TFmtPersonNames& N = ARef.*Kind;
  const TFmtPersonNames* T = IsTranslated ? nullptr : &ARef.TranslatedNames;
  const TNamesState Before(N);
  SwitchStyleLayer(&ARef);
  // Both layers are read from the current layer state, so SwitchStyleLayer has to come first. L is
  // the layer for the names being formatted, Lo the one for the opposite language; without a
  // second layer both are the same.
  TKVStyleLayer& L = GetCorrectLayerForAuthor(IsTranslated);
  TKVStyleLayer& Lo = GetCorrectLayerForAuthor(!IsTranslated);
  // Parsed once and kept: the passes run again for every entry written, and only the formatting
  // has to be repeated.
  if (N.Names.Count() == 0) N.Names.Parse(ARef.GetValues(IsTranslated ? u"_translated_author" : u"author"));
  TKVStyleBibliography& B = L.GetCurrent().Bibliography;
  // A repeated author leaves an empty list, or with scsaText a single item holding the replacement
  // text. That item is marked as a separator, so it is not taken for a person's name.
  if (B.SubsequentSameAuthor != scsaAsIs && APrev && N.SameTo(APrev->*Kind)) {
    N.NamesFmt.Clear();
    if (B.SubsequentSameAuthor == scsaText)
      N.NamesFmt.AddObject(B.SubsequentSameAuthorText, TFmtPersonNames::SeparatorItem());
  } else if (!IsCJKString(ARef.Title())) {
    // The script of the title, not of the names, decides which form is used. Only the form for CJK
    // titles receives the dual language options and, for translated names, the author lists of the
    // opposite layer.
    PersonNamesFormat(N, T, B.AuthorLists, true, false);
  } else {
    PersonNamesFormat(N, T, B.AuthorLists, IsTranslated ? &Lo.GetCurrent().Bibliography.AuthorLists : nullptr, true,
                      FStyle->DualLanguageOptions);
  }
  return !Before.SameAs(N);
}

void TBibFormater::DoEditorNames() {
  const auto Prepare = [](TFmtReference& Ref, const TNameField& F, TKVStyleAuthorLists& Lists) {
    TFmtPersonNames& Names = Ref.*F.Names;
    if (Names.Names.Count() == 0) Names.Names.Parse(Ref.GetValues(F.Field));
    PersonNamesFormat(Names, Lists, true, false);
  };
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    const TFmtReferences& Refs = Groups()->Items(I).References();
    for (int32_t J = 0; J < Refs.Count(); ++J) {
      TFmtReference& Ref = *Refs.Items(J);
      SwitchStyleLayer(&Ref);
      for (const TNameField& F : kEditorFields) Prepare(Ref, F, FStyleLayer->GetCurrent().Bibliography.EditorLists);
      // Read after the layer switch and inside the loop, since the second layer can differ from
      // one reference to the next.
      TKVStyleAuthorLists& E = GetCorrectLayerForAuthor(true).GetCurrent().Bibliography.EditorLists;
      for (const TNameField& F : kTranslatedEditorFields) Prepare(Ref, F, E);
      const TKVStyleDualLanguageSetting& D = FStyle->DualLanguageOptions;
      if (D.IsSingleMixedAuthorCross()) {
        // Formats the two lists a second time, now together with their translated names. It has to
        // follow both loops above, because it needs the translated lists prepared and replaces the
        // plain result of the first formatting.
        PersonNamesFormat(Ref.EditorNames, &Ref.TranslatedEditorNames, E, nullptr, true, D);
        PersonNamesFormat(Ref.SubsidiaryNames, &Ref.TranslatedSubsidiaryNames, E, nullptr, true, D);
      }
    }
  }
}

void TBibFormater::DoJournalNames(TFmtReference& ARef) {
  bool Abbreviated = false;
  bool TranslatedAbbreviated = false;
  // Each call resets and fills its own flag, so the original and the translated name are judged
  // separately before they are joined into one text.
  const WString J = DoProcessJournalName(ARef, ARef.GetValues(u"_journal"), Abbreviated);
  const WString JT = DoProcessJournalName(ARef, TranslatedValue(ARef, u"_journal"), TranslatedAbbreviated);
  ARef.Journal = DoOutputField(J, JT);
  // Either name written abbreviated takes the abbreviation font, not only the translated one.
  ARef.JournalUseAbbrevFont = Abbreviated || TranslatedAbbreviated;
}

// Returns the journal name in the form the style asks for. An empty name stays empty, a reference
// of another type is returned unchanged when the style limits this to journal articles, and S
// itself is the fallback when the lookup gives no text.
WString TBibFormater::DoProcessJournalName(TFmtReference& ARef, const WString& S, bool& UseAbbrevFont) {
  UseAbbrevFont = false;
  if (S.empty()) return WString();
  if (FStyle->JournalAbbrevJournalsOnly && ARef.MetaTemplateName() != u"Journal Article") return S;
  WString Name = S;
  const bool Abbreviation = FStyle->JournalAbbrev >= scjaAbbrev1 && FStyle->JournalAbbrev <= scjaAbbrev3;
  if (FStyle->JournalAbbrev != scjaAsIs) {
    const TJournalItem& Journal = JournalManager().GetJournalByAnyName(S);
    if (Abbreviation) {
      // The difference of the two enumerators is the number of the abbreviation, and the range
      // test above needs scjaAbbrev1 to scjaAbbrev3 in sequence. Reordering them would pick
      // another abbreviation.
      Name = Journal.Abbrev(FStyle->JournalAbbrev - scjaFull);
      if (FStyle->JournalAbbrevAddPeriod) Name = Journal.GetAbbrevWithPeriod(Name);
    } else {
      Name = Journal.FullName();
    }
  }
  // Case is changed after the lookup, so the journal is searched by the name as recorded, and the
  // replacement is what gets capitalized. This also applies when the name is kept as it is.
  if (FStyle->JournalCapitalization == scjcHandling)
    CasePreferences().HeadlineCapitalize(Name);
  else if (FStyle->JournalCapitalization == scjcAllUppercase)
    Name = WideUpperCase(Name);
  // Tested before the fallback below: when the journal has no such abbreviation, S is written and
  // must keep the font of the field.
  UseAbbrevFont = FStyle->JournalAbbrevUseFont && Abbreviation && !Name.empty();
  return Name.empty() ? S : Name;
}

// Writes one name field by the first rule that fits: the anonymous text, the translated names
// alone, both lists tied together, or the original names. ASettings selects the author or the
// editor lists within the current layer, and the same lists within the other layer.
void TBibFormater::DoWritePersonNamesField(TFmtReference& ARef, TKVStyleTemplateField& Field, TFmtPersonNames& N,
                                           TFmtPersonNames& T, TKVStyleAuthorLists TKVStyleBibliography::*ASettings,
                                           bool IsAuthor) {
  const TKVStyleDualLanguageSetting& D = FStyle->DualLanguageOptions;
  const TKVStyleAuthorLists& S = FStyleLayer->GetCurrent().Bibliography.*ASettings;
  // The anonymous text stands in for the author names only, not for editors. The flag set here
  // lets AnonymousTitleWritten know that the text has really been put out.
  if (IsAuthor && !ARef.AuthorNames.AnonymousText.empty()) {
    WriteText(ARef.AuthorNames.AnonymousText, &Field.Font);
    ARef.AnonymousOutputed = true;
    return;
  }
  // Editors switch to the translated names whenever the style is fully English, authors only when
  // the title is CJK. If no translated names were parsed, the original ones are written further
  // down.
  const bool FullEnglish = D.IsSingleFullEnglish() && (!IsAuthor || IsCJKString(ARef.Title()));
  if (T.Names.Count() > 0 && (FOutputTranslated || FullEnglish)) {
    DoWritePersonNames(T, Field.Font, IsSmallCaps(S), S.AbbrevFirst);
    return;
  }
  if (D.IsSingleMixedAuthorTied()) {
    const TKVStyleAuthorLists& C = FOtherStyleLayer ? FOtherStyleLayer->GetCurrent().Bibliography.*ASettings : S;
    // The prefix and suffix belong to the translated names, so nothing at all is written when
    // there are none; otherwise empty brackets could appear. Small capitals follow the other
    // layer, the order of abbreviated names the current one.
    const auto WriteTranslated = [&] {
      if (T.NamesFmt.Count() == 0) return;
      DoWriteText(D.TranslatedPrefix.Text, &D.TranslatedPrefix.Font, false);
      DoWritePersonNames(T, Field.Font, IsSmallCaps(C), S.AbbrevFirst);
      DoWriteText(D.TranslatedSuffix.Text, &D.TranslatedSuffix.Font, false);
    };
    if (D.OutputOrder == scdloAuthorFirst) {
      DoWritePersonNames(N, Field.Font, IsSmallCaps(S), S.AbbrevFirst);
      WriteTranslated();
      return;
    }
    // For the other order only the translated part is written here; the original names follow
    // through the common last line, so they come out once in either order.
    WriteTranslated();
  }
  DoWritePersonNames(N, Field.Font, IsSmallCaps(S), S.AbbrevFirst);
}

void TBibFormater::DoWriteKVFieldAuthor(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  DoWritePersonNamesField(ARef, Field, ARef.AuthorNames, ARef.TranslatedNames, &TKVStyleBibliography::AuthorLists,
                          true);
}

void TBibFormater::DoWriteKVFieldEditor(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  DoWritePersonNamesField(ARef, Field, ARef.EditorNames, ARef.TranslatedEditorNames,
                          &TKVStyleBibliography::EditorLists, false);
}

// Prepared with the editor lists, written with the author lists, as styles have always shown them.
void TBibFormater::DoWriteKVFieldOtherNames(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  DoWritePersonNamesField(ARef, Field, ARef.OtherNames, ARef.TranslatedOtherNames,
                          &TKVStyleBibliography::AuthorLists, false);
}

void TBibFormater::DoWriteKVFieldSubsidiaryAuthorNames(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  DoWritePersonNamesField(ARef, Field, ARef.SubsidiaryNames, ARef.TranslatedSubsidiaryNames,
                          &TKVStyleBibliography::EditorLists, false);
}

void TBibFormater::DoWriteKVFieldTranslatedAuthor(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  TFmtPersonNames& Names = ARef.TranslatedNames;
  // Parsed on every call, unlike in DoAuthorNamesStep, because the names come from the field named
  // in the template item.
  Names.Names.Parse(ARef.GetValues(Field.Text));
  TKVStyleBibliography& Current = FStyleLayer->GetCurrent().Bibliography;
  if (Current.DefaultLayerForTranslatedAuthor) {
    TKVStyleAuthorLists& A = FStyle->GetDefaultLayer().GetCurrent().Bibliography.AuthorLists;
    PersonNamesFormat(Names, A, true, true);
    DoWritePersonNames(Names, Field.Font, IsSmallCaps(A), A.AbbrevFirst);
  } else {
    TKVStyleAuthorLists& A = Current.AuthorLists;
    PersonNamesFormat(Names, A, true, true);
    // The names are formatted by the current layer, but the order of abbreviated names is taken
    // from the other layer, or from the current one when there is no other.
    TKVStyleLayer& Other = FOtherStyleLayer ? *FOtherStyleLayer : *FStyleLayer;
    DoWriteTranslatePersonNames(Names, Field.Font, IsSmallCaps(A),
                                Other.GetCurrent().Bibliography.AuthorLists.AbbrevFirst);
  }
  // TranslatedNames has been parsed and formatted outside its pass, with other arguments, so the
  // pass must be told that this reference no longer holds what it left there.
  FTranslatedNamesPass.Changed(&ARef);
}

// Having an anonymous text is not enough: a template without an author field never sets
// AnonymousOutputed, and its title must still be written.
bool TBibFormater::AnonymousTitleWritten(const TFmtReference& ARef) const {
  return !ARef.AuthorNames.AnonymousText.empty() && FStyle->AnonymousWorks == scawFullTitle && ARef.AnonymousOutputed;
}

// Takes the text by value and returns the changed copy, so the record keeps its own spelling. The
// layer is switched first because the capitalization belongs to the layer.
WString TBibFormater::ProcessTitle(TFmtReference& ARef, WString AText) {
  SwitchStyleLayer(&ARef);
  switch (FStyleLayer->GetCurrent().Bibliography.TitleCapitalization) {
    case sccHandling:
      CasePreferences().HeadlineCapitalize(AText);
      break;
    case sccSentence:
      CasePreferences().SentenceCapitalize(AText);
      break;
    case sccAsIs:
      break;
  }
  return AText;
}

void TBibFormater::DoWriteKVFieldTitle(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  // The full title stands as the author already: it is not written twice.
  if (AnonymousTitleWritten(ARef)) return;
  const WString TranslatedField = TranslatedFieldsMap().GetTranslatedField(u"title");
  WString A = ProcessTitle(ARef, ARef.GetValues(u"title"));
  WString AT = ProcessTitle(ARef, ARef.GetValues(TranslatedField));
  // Capitalization is already done at this point, so the formatted value is built from the text in
  // its final case.
  A = GetFormatedValueWithReference(ARef, u"title", A);
  // Without a translated field there is no name to look up formatting by, and AT goes on as
  // ProcessTitle returned it.
  if (!Trim(TranslatedField).empty()) AT = GetFormatedValueWithReference(ARef, TranslatedField, AT);
  const WString R = DoOutputField(A, AT);
  if (!R.empty()) WriteText(R, &Field.Font);
}

// Serves several title fields by reading the value through Field.Text instead of a fixed name.
// Unlike the main title, the text is not capitalized, and the translation is joined as plain
// value.
void TBibFormater::WriteOtherTitle(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  const WString V = GetFormatedValueWithReference(ARef, Field.Text, ARef.GetValues(Field.Text));
  const WString R = DoOutputField(V, TranslatedValue(ARef, Field.Text));
  if (!R.empty()) WriteText(R, &Field.Font);
}

void TBibFormater::DoWriteKVFieldTertiaryTitle(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  WriteOtherTitle(ARef, Field);
}

void TBibFormater::DoWriteKVFieldSecondaryTitle(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  WriteOtherTitle(ARef, Field);
}

void TBibFormater::DoWriteKVFieldPublisher(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  WriteText(DoOutputField(ARef.PublisherText, ARef.TranslatedPublisherText), &Field.Font);
}

void TBibFormater::DoWriteKVFieldJournal(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  // Journal and its font flag are filled by DoJournalNames, which WriteEntryFields calls before it
  // writes any field.
  WriteText(ARef.Journal, ARef.JournalUseAbbrevFont ? &FStyle->JournalAbbrevFont : &Field.Font);
}

void TBibFormater::DoWriteKVFieldDate(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  WriteText(ARef.GetValues(u"_date"), &Field.Font);
}

void TBibFormater::DoWriteKVFieldYear(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  WriteText(IntToStr(ARef.Year()), &Field.Font);
  // Zero means that the year needs no letter. A letter follows the year directly, in a font of its
  // own.
  if (ARef.AmbYearLetter > 0)
    WriteText(YearLetterText(ARef.AmbYearLetter), &FStyle->AmbiguousCitationSetting.YearLetterFont);
}

void TBibFormater::DoWriteKVFieldVolumn(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  const TKVStyleDualLanguageSetting& D = FStyle->DualLanguageOptions;
  WString V = ARef.GetValues(u"_volume");
  if (D.Enabled && ARef.MetaTemplateName() == u"Thesis" &&
      (FOutputTranslated || D.IsSingleMixed() || D.IsSingleFullEnglish())) {
    struct TDegree {
      const char16_t* Word;
      const WString* Translation;
    };
    // Doctor, master, bachelor.
    const TDegree Degrees[] = {{u"\u535A\u58EB", &D.TranslatedDoctor},
                               {u"\u7855\u58EB", &D.TranslatedMaster},
                               {u"\u5B66\u58EB", &D.TranslatedBachelor}};
    WString Degree;
    // The first degree word found that has a translation wins. If the style leaves that
    // translation empty, the search goes on, and with no match Degree stays empty and
    // DoOutputField returns the volume text unchanged.
    for (const TDegree& Entry : Degrees)
      if (V.find(Entry.Word) != WString::npos && !Entry.Translation->empty()) {
        Degree = *Entry.Translation;
        break;
      }
    V = DoOutputField(V, Degree);
  }
  DoWriteText(V, &Field.Font, false);
}

}  // namespace zv
