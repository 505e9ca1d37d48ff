/*
 * Drives one formatting run: Execute checks the inputs, empties the producer, lets the subclass's
 * DoExecute write, and always ends a started run with DoClearup. Text goes through WriteText,
 * which splits it at escapes and line breaks, into DoWriteText, which holds one run back so that
 * its end can be matched against the start of the next. Both paragraph writers flush that run
 * first, so the producer receives text and paragraphs in call order. The per-reference
 * preparations store their results on the reference, and the field writers read them later, so
 * preparation has to come first.
 */
#include "format/formatters/custom_formater.h"

#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/reset_on_exit.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "core/text/unicode.h"
#include "format/templates/page_ranges.h"
#include "format/templates/text_periods.h"
#include "format/text/translated_fields.h"
#include "model/style/style_numbering.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>

namespace zv {

namespace {

const WString kLogSender = u"[ZV.WPS]";

// The formatter's class name without its namespace, as the log names it.
WString ClassNameOf(const TKVCustomFormater& AFormater) {
  // typeid on a reference to a polymorphic object gives its dynamic type, so a subclass is logged
  // under its own name.
  const char* Mangled = typeid(AFormater).name();
  int Status = 0;
  char* Demangled = abi::__cxa_demangle(Mangled, nullptr, nullptr, &Status);
  std::string Name = Status == 0 && Demangled ? Demangled : Mangled;
  // __cxa_demangle allocates its result with malloc, so it is released with free, which also
  // accepts the null of a failed call. Name already holds its own copy.
  std::free(Demangled);
  // "zv::TEndnoteFormater" has its last "::" at 2, so 4 units go and "TEndnoteFormater" stays.
  if (const size_t Colons = Name.rfind("::"); Colons != std::string::npos) Name.erase(0, Colons + 2);
  return Utf8ToW(Name);
}

// Runs DoClearup when a run ends, also by an exception; a failure there is
// logged, so it can never replace the run's own exception.
class TClearupOnExit {
 public:
  explicit TClearupOnExit(TKVCustomFormater& AFormater) : FFormater(AFormater) {}
  // A destructor is noexcept by default: an exception leaving it would end the program, hence the
  // catch.
  ~TClearupOnExit() {
    try {
      FFormater.DoClearup();
    } catch (const std::exception& E) {
      DbgInfo(u"DoClearup: " + Utf8ToW(E.what()), kLogSender);
    }
  }
  TClearupOnExit(const TClearupOnExit&) = delete;
  TClearupOnExit& operator=(const TClearupOnExit&) = delete;

 private:
  TKVCustomFormater& FFormater;
};

// One pass over all groups: per page, groups count from 1 and a mirror group
// takes the number before it; a group listed twice keeps its first number.
std::unordered_map<const TFmtRefGroup*, int32_t> PerPageBibNumbers(const TFmtRefGroups& AAllRefGroups) {
  struct TPageCounter {
    int32_t Counter = 1;
    bool Started = false;
  };
  std::unordered_map<int32_t, TPageCounter> Pages;
  std::unordered_map<const TFmtRefGroup*, int32_t> Numbers;
  // Example for one page: group A, its mirror, group B. A gets 1 and moves the counter to 2, the
  // mirror gets 2 - 1 = 1 and leaves the counter alone, B gets 2.
  for (int32_t I = 0; I < AAllRefGroups.Count(); ++I) {
    const TFmtRefGroup& G = AAllRefGroups.Items(I);
    TPageCounter& Page = Pages[G.PageNumber];
    const int32_t C = Page.Started ? Page.Counter : 1;
    // The key is the group's address, so a lookup succeeds only with the very same object. emplace
    // ignores a key that is already there, though the page's counter still moves on.
    Numbers.emplace(&G, G.IsMirror ? C - 1 : C);
    Page.Started = true;
    Page.Counter = G.IsMirror ? C : C + 1;
  }
  return Numbers;
}

}  // namespace

// The writers are registered in Init, not here: a virtual call made in a base constructor would
// not reach a subclass's RegisterKVFields.
TKVCustomFormater::TKVCustomFormater(TInitKey) {}

void TKVCustomFormater::SetProducer(TKVCustomProducer* Value) {
  // Without this flush, text written for the old producer would come out in the new one.
  if (FProducer) FlushProducerBuffer();
  FProducer = Value;
}

bool TKVCustomFormater::Execute() {
  // A refused run leaves the producer's content alone, since only DoPrepare clears it, and needs
  // no DoClearup.
  if (!CanExecute()) return false;
  // DoPrepare already puts anonymous titles into authors: they go back however the run ends.
  const TClearupOnExit Clearup(*this);
  DoPrepare();
  return DoExecute();
}

bool TKVCustomFormater::CanExecute() {
  if (FStyle && FGroups && FProducer) return true;
  if (!FStyle) DbgInfo(Format(u"%s.Style not assigned", {ClassNameOf(*this)}), kLogSender);
  if (!FGroups) DbgInfo(u"Groups not assigned", kLogSender);
  if (!FProducer) DbgInfo(u"Producer not assigned", kLogSender);
  return false;
}

void TKVCustomFormater::DoPrepare() {
  KV_ASSERT(FProducer != nullptr);
  // SwitchStyleLayer keeps a layer that is already set when it has no language to choose by, so a
  // layer left from an earlier run, perhaps of another style, must go here.
  FStyleLayer = nullptr;
  FBufferedText.clear();
  FProducer->Clear();
}

// Every reference is asked to restore, whether or not DoAnonymousWorks replaced its author in this
// run.
void TKVCustomFormater::DoClearup() {
  if (!FGroups) return;
  for (int32_t I = 0; I < FGroups->Count(); ++I) {
    const TFmtReferences& Refs = FGroups->Items(I).References();
    for (int32_t J = 0; J < Refs.Count(); ++J) Refs.Items(J)->RestoreAnonymousAuthor();
  }
}

WString TKVCustomFormater::GetResult() {
  KV_ASSERT(FProducer != nullptr);
  // The flush precedes BeforeGetResult, so that hook finds all text already in the producer.
  FlushProducerBuffer();
  BeforeGetResult();
  return FProducer->GetResult();
}

WString TKVCustomFormater::DoOutputField(const WString& AValue, const WString&) { return AValue; }

void TKVCustomFormater::DoWriteText(WStringView AText, const TKVStyleFont* AFont, bool Flush) {
  if (!AText.empty()) {
    if (!FBufferedText.empty()) {
      // Dropped is the number of units to leave out at the start of AText because of how the held
      // run ends. When it covers the whole of AText, the held run stays as it is and keeps waiting
      // with its own font.
      const int Dropped = TextPeriodsTrim(FBufferedText, AText);
      if (Dropped >= Length(AText)) return;
      FProducer->WriteText(FBufferedText, &FBufferedFont);
      AText.remove_prefix(Dropped);
    }
    FBufferedText = AText;
    // The held run has a font object of its own because the caller's font can change before the
    // run is written, as in DoWritePersonNameItems.
    if (AFont) FBufferedFont.QuickAssign(*AFont);
  } else if (Flush && !FBufferedText.empty()) {
    FProducer->WriteText(FBufferedText, &FBufferedFont);
    FBufferedText.clear();
  }
}

void TKVCustomFormater::RegisterKVFields() { RegisterKVField(u"_pages", &TKVCustomFormater::DoWriteKVFieldPages); }

void TKVCustomFormater::WriteText(WStringView AText, const TKVStyleFont* AFont, bool Flush) {
  const int Len = Length(AText);
  int S = 1;
  // The pending piece from S up to (not including) End, 1-based.
  const auto WritePiece = [&](int End) { DoWriteText(AText.substr(S - 1, End - S), AFont, Flush); };
  int I = 1;
  while (I < Len) {
    const char16_t C = AText[I - 1];
    if (C == u'\\') {
      const char16_t Next = AText[I];
      if (Next == u'n') {
        WritePiece(I);
        WriteSubsequentParagraph();
        S = I + 2;
      } else if (Next == u't') {
        WritePiece(I);
        // This is a real tab of one unit, so the inner call skips its loop and goes straight to
        // DoWriteText; the recursion is one level deep.
        WriteText(u"\t", AFont, Flush);
        S = I + 2;
      } else if (Next == u'\\') {
        WritePiece(I);
        DoWriteText(u"\\", AFont, Flush);
        S = I + 2;
      }
      // For any other unit after the backslash S has not moved, so both units stay in the pending
      // piece and are written literally.
      I += 2;
    } else if (C == u'\r' || C == u'\n') {
      WritePiece(I);
      WriteSubsequentParagraph();
      const char16_t Next = AText[I];
      // Two break units in a row make one paragraph, so CR LF does not produce an empty one.
      if (Next == u'\r' || Next == u'\n') {
        S = I + 2;
        ++I;
      } else {
        S = I + 1;
      }
      ++I;
    } else {
      ++I;
    }
  }
  // After an escape at the very end S is Len + 1, and substr(Len) gives an empty piece, which
  // writes nothing unless Flush is set.
  DoWriteText(AText.substr(std::min(S - 1, Len)), AFont, Flush);
}

void TKVCustomFormater::WriteParagraph(const TKVStyleLayoutParagraph& AParagraph) {
  // Held text belongs before the paragraph. As the buffer is then empty, punctuation is never
  // merged across a paragraph boundary.
  FlushProducerBuffer();
  FProducer->WriteParagraph(AParagraph);
  FPrevParagraph.Assign(AParagraph);
}

void TKVCustomFormater::WriteSubsequentParagraph() {
  FlushProducerBuffer();
  // P refers to the kept copy, so the style's paragraph stays unchanged while the new indent lasts
  // for the entry's later paragraphs. With LeftIndent 100, LayoutStartLength 300 and HangingIndent
  // 200 the result is 400, 0 and 0; the next call finds nothing to move and stays at 400.
  TKVStyleLayoutParagraph& P = FPrevParagraph;
  if (P.LayoutStartLength > 0) {
    P.LeftIndent += P.LayoutStartLength;
    P.LayoutStartLength = 0;
    P.HangingIndent = 0;
  } else if (P.HangingIndent > 0) {
    P.LeftIndent += P.HangingIndent;
    P.HangingIndent = 0;
  }
  FProducer->WriteParagraph(P);
}

void TKVCustomFormater::DoWriteField(TFmtReference& ARef, const TFmtRefGroup& AGroup, TKVStyleTemplateField& Field) {
  const TKVStyleFont* Font = &Field.Font;
  switch (Field.FieldType) {
    case scftField:
      DoWriteKVField(ARef, Field);
      break;
    case scftText:
      // Style text goes through WriteText so its escapes work; the kinds below that call
      // DoWriteText are written literally.
      WriteText(!Field.PluralText.empty() && Field.UsePlural ? Field.PluralText : Field.Text, Font);
      break;
    case scftTab:
      DoWriteText(u"\t", Font, false);
      break;
    case scftPara:
      WriteSubsequentParagraph();
      break;
    case scftRefType:
      DoWriteText(ARef.MetaTemplateName(), Font, false);
      break;
    case scftRefUID:
      DoWriteText(GUIDToString(ARef.UID()), Font, false);
      break;
    case scftRecNum:
      DoWriteText(IntToStr(ARef.ID()), Font, false);
      break;
    case scftBibNum:
      // The number format comes from the default layer's citation settings, whichever layer is
      // current.
      DoWriteText(GetNumberingString(FStyle->GetDefaultLayer().References.Citation.NumberType, AGroup.BibNum), Font,
                  false);
      break;
    case scftCitedPages:
      DoWriteText(ARef.CitPages, Font, false);
      break;
    case scftLink:
    case scftSeparator:
    case scftPlural:
    case scftAuthorCount:
    case scftAuthorFirst:
    case scftAuthorOthers:
      break;
  }
}

void TKVCustomFormater::DoWriteKVField(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  TKVFieldWriter Writer = nullptr;
  // A registered writer handles the field alone; the translated companion and the styled runs are
  // added here only on the fallback path.
  if (FKVFieldHashes.Find(Field.Text, Writer))
    (this->*Writer)(ARef, Field);
  else
    WriteText(GetFormatedValueWithReference(ARef, Field.Text, WString()), &Field.Font);
}

WString TKVCustomFormater::GetFormatedValueWithReference(TFmtReference& ARef, const WString& AFieldName,
                                                         const WString& AFieldValue) {
  WString Result = AFieldValue;
  WString Translated;
  // A value passed in is taken as it is: the translation is not looked up, so Translated stays
  // empty and the styled runs below can still apply.
  if (Result.empty()) {
    const WString Value = ARef.GetValues(AFieldName);
    Translated = ARef.GetValues(TranslatedFieldsMap().GetTranslatedField(AFieldName));
    Result = DoOutputField(Value, Translated);
  }
  const WString Marked = ARef.GetValues(u"_marked_fields");
  // With a translated companion the result may hold two texts, while the styled runs belong to
  // AFieldName alone, so they are left out.
  if (Marked.empty() || !Translated.empty()) return Result;
  // Styled runs that do not fit the text leave the plain value.
  try {
    // FMarkedFields is reused between calls, so the runs of the previous field or reference are
    // cleared first.
    FMarkedFields.Clear();
    FMarkedFields.LoadFromWideString(Marked);
    if (TMarkedField* Field = FMarkedFields.GetMarkedFieldByName(AFieldName, false)) {
      Field->SetPlainText(Result);
      // Result changes only after every step has succeeded, so an EKV raised earlier leaves the
      // plain value in it.
      Result = Field->GetUBBText();
    }
  } catch (const EKV&) {
  }
  return Result;
}

void TKVCustomFormater::DoWriteKVFieldPages(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  // Writes the text that DoPageNumbering stored, not the raw field, so DoPageNumbering must have
  // run for this reference.
  WriteText(ARef.Pages, &Field.Font);
}

void TKVCustomFormater::DoWritePersonNameItems(TFmtPersonNames& Names, TKVStyleFont& Font, bool IsSmallCaps) {
  // Font is the caller's object; the guard restores its small capitals even if WriteText throws.
  const TResetOnExit<bool> KeepSmallCaps(Font.SmallCaps, Font.SmallCaps);
  for (int32_t I = 0; I < Names.NamesFmt.Count(); ++I) {
    Font.SmallCaps = IsSmallCaps && !Names.IsSeparator(I);
    WriteText(Names.NamesFmt.Strings(I), &Font);
  }
}

void TKVCustomFormater::DoWritePersonNames(TFmtPersonNames& Names, TKVStyleFont& Font, bool IsSmallCaps,
                                           const TKVStyleAuthorAbbrev& AbbrevSetting) {
  DoWritePersonNameItems(Names, Font, IsSmallCaps);
  if (AbbrevSetting.Enabled && !Names.Suffix.empty()) WriteText(Names.Suffix, &Font);
}

void TKVCustomFormater::DoWriteTranslatePersonNames(TFmtPersonNames& Names, TKVStyleFont& Font, bool IsSmallCaps,
                                                    const TKVStyleAuthorAbbrev& AbbrevSetting) {
  DoWritePersonNameItems(Names, Font, IsSmallCaps);
  // Suffix only tells whether there is an et-al. text to write; the wording comes from
  // AbbrevSetting.
  if (AbbrevSetting.Enabled && !Names.Suffix.empty()) WriteText(AbbrevSetting.Text, &Font);
}

void TKVCustomFormater::SwitchStyleLayer(const TFmtReference* ARef) {
  // Null tells that the reference has no layer in a second language.
  FOtherStyleLayer = nullptr;
  TKVStyleLayers& Layers = FStyle->Layers;
  if (FStyle->EnableMultiLang && Layers.Count() > 1 && ARef) {
    WString Language = IsCJKString(ARef->Title()) ? u"Chinese" : u"English";
    // One layer without a LangID is enough to drop the language, and the lookup is then made with
    // an empty name.
    for (int I = 0; I < Layers.Count(); ++I)
      if (Layers.GetItem(I)->LangID.empty()) Language.clear();
    FStyleLayer = &Layers.GetLayer(Language);
    FOtherStyleLayer = &Layers.GetLayer(Language == u"Chinese" ? u"English" : u"Chinese");
  } else if (!FStyleLayer) {
    FStyleLayer = &FStyle->GetDefaultLayer();
  }
}

void TKVCustomFormater::DoStyleLayerTemplateFields() {
  for (int I = 0; I < FStyle->Layers.Count(); ++I) DoStyleLayerTemplateFieldsLayer(*FStyle->Layers.GetItem(I));
}

void TKVCustomFormater::DoAnonymousWorks(TFmtReference& ARef) {
  const auto Quoted = [](const WString& Text) { return Format(u"\"%s\"", {Text}); };
  WString& Anonymous = ARef.AuthorNames.AnonymousText;
  if (FStyle->AnonymousWorks == scawBlank || !ARef.IsAnonymous) {
    // Clears a text that an earlier run with another setting may have left.
    Anonymous.clear();
    return;
  }
  switch (FStyle->AnonymousWorks) {
    case scawFullTitle:
      Anonymous = ARef.Title();
      // AnonymousText keeps the bare title and the author gets it in quotation marks. Only this
      // case and the APA one replace the author, which DoClearup later undoes.
      ARef.SetAnonymousAuthor(Quoted(Anonymous));
      break;
    case scawShortTitle: {
      const WString Short = ARef.GetValues(u"_short_title");
      Anonymous = Short.empty() ? ARef.Title() : Short;
      break;
    }
    case scawAPA:
      Anonymous = GetAPAAnonymousText(ARef);
      ARef.SetAnonymousAuthor(Quoted(Anonymous));
      break;
    case scawText:
      Anonymous = FStyle->AnonymousWorks_Text;
      break;
    case scawBlank:
      break;
  }
}

void TKVCustomFormater::DoPageNumbering(TFmtReference& ARef) {
  // Starts from the raw field each time, so a repeated run does not format its own output.
  ARef.Pages = ARef.GetValues(u"_pages");
  const TFmtPages Ranges = PageNumberingSplit(ARef.Pages);
  if (FStyle->PageNumberFormat == scpnAsIs) {
    ARef.PageCount = PageNumberingCount(Ranges);
    return;
  }
  // When no range can be read, Pages keeps the raw text and only the count is 0.
  if (Ranges.empty()) {
    ARef.PageCount = 0;
    return;
  }
  TSCPageNumbering Numbering = FStyle->PageNumberFormat;
  if (Numbering == scpnJournal) Numbering = ARef.MetaTemplateName() == u"Journal Article" ? scpnFirst : scpnFull;
  // Both conditionals yield a temporary string, whose life the const reference extends to the end
  // of the function.
  const WString& PageSep = FStyle->PageSeparator.empty() ? WString(u"-") : FStyle->PageSeparator;
  const WString& ListSep = FStyle->MultiPageSeparator.empty() ? WString(u", ") : FStyle->MultiPageSeparator;
  ARef.Pages = PageNumberingFormat(Ranges, Numbering, PageSep, ListSep, &ARef.PageCount);
}

void TKVCustomFormater::DoVolumeNumbering(TFmtReference& ARef) {
  ARef.VolumeCount = PageNumberingCount(PageNumberingSplit(ARef.GetValues(u"_volume")));
}

void TKVCustomFormater::DoReplacePublisher(TFmtReference& ARef) {
  // Needs FStyleLayer, so SwitchStyleLayer has to be called for the reference first.
  const TKVStyleAuthorLists& Lists = FStyleLayer->GetCurrent().Bibliography.AuthorLists;
  const WString Publisher = ARef.GetValues(u"_publisher");
  if (Lists.ReplacePublisherEnabled && Trim(ARef.Author()) == Trim(Publisher)) {
    ARef.PublisherText = Lists.ReplacePublisherText;
    return;
  }
  ARef.PublisherText = Publisher;
  ARef.TranslatedPublisherText = ARef.GetValues(TranslatedFieldsMap().GetTranslatedField(u"_publisher"));
}

void TKVCustomFormater::DoBibNumberingsContinuous() {
  int32_t N = FStartingNumber;
  for (int32_t I = 0; I < FGroups->Count(); ++I) {
    TFmtRefGroup& G = FGroups->Items(I);
    if (G.IsMirror) {
      KV_ASSERT(G.MirrorMain != nullptr);
      // The main group's number is copied at this point, so the main group has to stand earlier in
      // the list. Starting at 1, group A, its mirror, an empty group and group B get 1, 1, no new
      // number, and 2.
      G.BibNum = G.MirrorMain->BibNum;
    } else if (G.References().Count() > 0) {
      G.BibNum = N++;
    }
  }
}

void TKVCustomFormater::DoBibNumberingsPerPage() {
  if (!FAllRefGroups) return;
  // Counting runs over the whole document, because FGroups may hold only some of a page's groups.
  // A group that is not among them gets 0.
  const auto Numbers = PerPageBibNumbers(*FAllRefGroups);
  for (int32_t I = 0; I < FGroups->Count(); ++I) {
    TFmtRefGroup& G = FGroups->Items(I);
    const auto It = Numbers.find(&G);
    G.BibNum = It == Numbers.end() ? 0 : It->second;
  }
}

bool FieldsHasBibNumber(const TKVStyleTemplateFields& ATemplate, int32_t* PIndex) {
  for (int I = 0; I < ATemplate.Count(); ++I)
    if (ATemplate.GetItem(I)->FieldType == scftBibNum) {
      // PIndex is written only on success, so the caller's value survives a false result.
      if (PIndex) *PIndex = I;
      return true;
    }
  return false;
}

}  // namespace zv
