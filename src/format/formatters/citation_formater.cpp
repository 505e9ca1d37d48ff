/*
 * Turns the reference groups of one citation into styled text, after a preparation over all
 * references that its citations share. The shared pass parses and formats author names and
 * resolves ambiguous citations, and the step per citation then reworks names for later appearances
 * and decides where a repeated author is left out. Writing takes one of two paths: number items
 * that are collected, formatted as a whole and then written, or a walk over the groups that writes
 * template fields directly. Both paths switch FStyleLayer to the reference at hand before reading
 * templates or author settings, and the field writers rely on that. State left on the references,
 * such as OmitAuthors and AnonymousOutputed, links the preparation to the writers.
 */
#include "format/formatters/citation_formater.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "core/text/guid_text.h"
#include "core/text/unicode.h"
#include "format/disambiguation/ambiguous_citations.h"
#include "format/names/person_names_format.h"
#include "format/templates/field_dependences.h"
#include "format/templates/template_parse.h"
#include "format/templates/year_letters.h"
#include "model/style/style_numbering.h"

namespace zv {

namespace {

// Asking for scftField keeps a literal text item that happens to read like the field name from
// counting as the field.
bool TemplatesHoldField(const TKVStyleTemplates& Templates, WStringView AFieldName) {
  for (int I = 0; I < Templates.Count(); ++I)
    if (Templates.GetItem(I).Fields.IndexOfField(AFieldName, scftField) >= 0) return true;
  return false;
}

bool HasCitedPagesItem(const TKVStyleTemplateFields& Fields) {
  for (int I = 0; I < Fields.Count(); ++I)
    if (Fields.GetItem(I)->FieldType == scftCitedPages) return true;
  return false;
}

bool IsSmallCaps(const TKVStyleAuthorLists& ALists) { return ALists.NameFormat_Capitalization == scncSmallCaps; }

TKVStyleTemplateField& AddTextItem(TKVStyleTemplateFields& Fields, int Index, const WString& AText,
                                   const TKVStyleFont& AFont) {
  TKVStyleTemplateField& Item = Fields.Insert(Index);
  Item.Text = AText;
  Item.Font.Assign(AFont);
  return Item;
}

// Cuts the text item at Index around its unit at Pos: the text before and
// after it become items of their own, in the same font. Answers the
// bracket's new index.
int CutAtBracket(TKVStyleTemplateFields& Fields, int Index, size_t Pos) {
  TKVStyleTemplateField& Item = *Fields.GetItem(Index);
  // Text and font are copied first, because the item is overwritten and the list grows while both
  // are still needed. For the text "see [" with Pos 4 the item becomes "[", "see " is inserted
  // before it and Index + 1 is returned.
  const WString Text = Item.Text;
  const TKVStyleFont Font = Item.Font;
  Item.Text = Text.substr(Pos, 1);
  // The tail goes in before the head, while Index still names the bracket; inserting the head
  // first would shift the bracket and put the tail in front of it.
  if (Pos + 1 < Text.size()) AddTextItem(Fields, Index + 1, Text.substr(Pos + 1), Font);
  if (Pos == 0) return Index;
  AddTextItem(Fields, Index, Text.substr(0, Pos), Font);
  return Index + 1;
}

// The opening bracket (category Ps) before the number and the closing one
// (Pe) after it become items of their own.
void CalculateItemBracketPositions(TFmtBibNumItem& Item) {
  // Without a number field there is nothing for brackets to enclose, and the item keeps its fields
  // uncut.
  if (Item.PosBibNum < 0) return;
  TKVStyleTemplateFields& Fields = Item.Fields;
  // The search runs leftwards from the number, and from the end of each text, so the opening
  // bracket nearest the number wins. Items that are not text, and texts without a bracket, are
  // passed over.
  for (int K = Item.PosBibNum - 1; K >= 0; --K) {
    const TKVStyleTemplateField& Field = *Fields.GetItem(K);
    if (!Field.IsTextField()) continue;
    size_t Pos = Field.Text.size();
    while (Pos > 0 && !IsOpenPunctuation(Field.Text[Pos - 1])) --Pos;
    // Pos stands one past the bracket found, so 0 means none, and the bracket itself is at Pos -
    // 1.
    if (Pos == 0) continue;
    const int Before = Fields.Count();
    Item.PosBracketStart = CutAtBracket(Fields, K, Pos - 1);
    // The cut added up to two items, and all of them lie before the number. With "see [" at 0 and
    // the number at 1, the cut leaves the bracket at 1 and moves the number to 2. The search for
    // the closing bracket starts from this corrected position.
    Item.PosBibNum += Fields.Count() - Before;
    break;
  }
  for (int K = Item.PosBibNum + 1; K < Fields.Count(); ++K) {
    const TKVStyleTemplateField& Field = *Fields.GetItem(K);
    if (!Field.IsTextField()) continue;
    const WString& Text = Field.Text;
    size_t Pos = 0;
    while (Pos < Text.size() && !IsClosePunctuation(Text[Pos])) ++Pos;
    if (Pos == Text.size()) continue;
    Item.PosBracketStop = CutAtBracket(Fields, K, Pos);
    // The cut has changed the list, so the loop has to end here; going on would also overwrite the
    // position with that of a bracket farther away.
    break;
  }
}

}  // namespace

bool TCitationFormater::CanExecute() {
  if (!TKVCustomFormater::CanExecute() || !FReferences) return false;
  const TKVStyleCitation& C = DefaultCitation();
  return C.Templates.Count() > 0 && Groups()->Count() > 0 &&
         (!FUseSecondTemplates || C.SecondaryTemplates.Count() > 0);
}

// The flag is cleared first, so a request made without a style, or for a citation without usable
// secondary templates, falls back to the primary ones instead of keeping the previous citation's
// choice.
void TCitationFormater::SetUseSecondTemplates(bool Value) {
  FUseSecondTemplates = false;
  if (!Value || !FStyle) return;
  const TKVStyleCitation& C = DefaultCitation();
  FUseSecondTemplates = C.SecondTemplatesEnabled && C.SecondaryTemplates.Count() > 0;
}

TKVStyleCitation& TCitationFormater::DefaultCitation() const { return FStyle->GetDefaultLayer().References.Citation; }

// The last fallback reads item 0 of the default layer without counting; CanExecute, which checks
// the default layer's templates, therefore has to be asked before this is reached.
TKVStyleTemplateFields& TCitationFormater::CitationTemplate(TKVStyleLayer& ALayer) const {
  TKVStyleCitation& C = ALayer.References.Citation;
  const TKVStyleTemplates& Current = C.CurrentTemplates(FUseSecondTemplates);
  if (Current.Count() > 0) return Current.GetItem(0).Fields;
  if (C.Templates.Count() > 0) return C.Templates.GetItem(0).Fields;
  return DefaultCitation().CurrentTemplates(FUseSecondTemplates).GetItem(0).Fields;
}

bool TCitationFormater::HasTemplateField(WStringView AFieldName) const {
  for (int I = 0; I < FStyle->Layers.Count(); ++I) {
    const TKVStyleCitation& C = FStyle->Layers.GetItem(I)->References.Citation;
    if (TemplatesHoldField(C.Templates, AFieldName)) return true;
    if (C.SecondTemplatesEnabled && TemplatesHoldField(C.SecondaryTemplates, AFieldName)) return true;
  }
  return false;
}

bool TCitationFormater::IsFirstAppearance(const TFmtReference& ARef) {
  if (!FCitedRefUIDs) return true;
  return !FCitedIndex.Holds(*FCitedRefUIDs, GUIDToWideString(ARef.UID()));
}

// Reads the current layer, so SwitchStyleLayer has to have been called for ARef beforehand.
const TKVStyleAuthorAbbrev& TCitationFormater::GetAuthorAbbrev(const TFmtReference& ARef) {
  const TKVStyleAuthorLists& Lists = FStyleLayer->References.Citation.AuthorLists;
  return IsFirstAppearance(ARef) ? Lists.AbbrevFirst : Lists.AbbrevThereAfter;
}

void TCitationFormater::DoPrepareForAll() {
  if (!FStyle || !FReferences || DefaultCitation().Templates.Count() == 0) return;
  // Set only once the guard above has passed: a call that came too early leaves the flag false,
  // and DoPrepare tries again with the next citation.
  FPrepareForAllExecuted = true;
  FStyleLayer = nullptr;
  // The index recognises its list by address, size and last text. Starting a pass empty keeps keys
  // of an earlier pass from being taken for those of the present list.
  FCitedIndex.Clear();
  FStyleHasBibNum = FieldsHasBibNumber(DefaultCitation().Templates.GetItem(0).Fields);
  FStyleHasAuthor = HasTemplateField(u"author");
  FStyleHasTranslatedName = HasTemplateField(u"_translated_author");
  FStyleHasYear = HasTemplateField(u"year");
  DoStyleLayerTemplateFields();
  DoPageNumberingForAll();
  if (FStyleHasAuthor) DoAuthorNamesForAll();
  if (FStyleHasAuthor || FStyleHasYear) DoAmbiguousCitations();
}

void TCitationFormater::DoPageNumberingForAll() {
  for (int32_t I = 0; I < FReferences->Count(); ++I) {
    TFmtReference& Ref = *FReferences->Items(I);
    DoPageNumbering(Ref);
    DoVolumeNumbering(Ref);
  }
}

void TCitationFormater::DoAuthorNamesForAll() {
  for (int32_t I = 0; I < FReferences->Count(); ++I) {
    TFmtReference& Ref = *FReferences->Items(I);
    SwitchStyleLayer(&Ref);
    TFmtPersonNames& Names = Ref.AuthorNames;
    // Names already parsed are kept and only formatted anew, here as for a first appearance.
    // DoAuthorNames later reformats those that were cited before.
    if (Names.Names.Count() == 0) Names.Names.Parse(Ref.Author());
    PersonNamesFormat(Names, FStyleLayer->References.Citation.AuthorLists, true, false);
  }
}

// Writes the facts the resolver needs into the style's own ambiguity settings. They come from the
// default layer's first primary template, so a field that stands only in a secondary template does
// not switch its check on.
void TCitationFormater::DoAmbiguousCitations() {
  TKVStyleAmbiguousSetting& Amb = FStyle->AmbiguousCitationSetting;
  const TKVStyleCitation& C = DefaultCitation();
  const TKVStyleTemplateFields& First = C.Templates.GetItem(0).Fields;
  Amb.CurrInitial = C.AuthorLists.NameFormat_Initials;
  Amb.CheckAuthor = First.IndexOfField(u"author", scftField) >= 0;
  Amb.CheckYear = First.IndexOfField(u"year", scftField) >= 0;
  if (!AmbiguousCitationsResolve(*FReferences, Amb)) return;
  // A scratch copy takes the changes made for one reference, so the layer's author settings stay
  // as they are. It is assigned afresh for each affected reference, and nothing carries over from
  // the one before.
  TKVStyleAuthorLists Scratch;
  for (int32_t I = 0; I < FReferences->Count(); ++I) {
    TFmtReference& Ref = *FReferences->Items(I);
    // Called without settings, this only asks whether the reference is affected; the others skip
    // the layer switch and the copying.
    if (!HandleRefAmbAuthorsAndInitials(Ref, nullptr, scniFullName)) continue;
    SwitchStyleLayer(&Ref);
    Scratch.Assign(FStyleLayer->References.Citation.AuthorLists);
    HandleRefAmbAuthorsAndInitials(Ref, &Scratch, Amb.IncludeNameInitials);
  }
}

void TCitationFormater::DoPrepare() {
  TKVCustomFormater::DoPrepare();
  if (!FPrepareForAllExecuted) DoPrepareForAll();
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    const TFmtReferences& Refs = Groups()->Items(I).References();
    for (int32_t J = 0; J < Refs.Count(); ++J) {
      TFmtReference& Ref = *Refs.Items(J);
      DoAnonymousWorks(Ref);
      // An anonymous title shown as the author in an earlier citation does not hide this one's title.
      Ref.AnonymousOutputed = false;
    }
  }
  // Author names come first and set OmitAuthors; the translated names then pass true for
  // IgnoreOmitAuthors, so they leave that decision alone.
  if (FStyleHasAuthor) DoAuthorNames(&TFmtReference::AuthorNames, false);
  if (FStyleHasTranslatedName) DoAuthorNames(&TFmtReference::TranslatedNames, true);
  CalculateBibNumberings();
}

void TCitationFormater::DoAuthorNames(TNamesOf ANames, bool IgnoreOmitAuthors) {
  const TKVStyleAuthorLists& Default = DefaultCitation().AuthorLists;
  // When both et-al. rules are equal, a later appearance reads like a first one, and the names
  // formatted by the document-wide preparation can stand.
  const bool CheckSubseqAppr = !Default.AbbrevFirst.EqualTo(Default.AbbrevThereAfter);
  const TFmtReference* Prev = nullptr;
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    const TFmtReferences& Refs = Groups()->Items(I).References();
    for (int32_t J = 0; J < Refs.Count(); ++J) {
      TFmtReference& Ref = *Refs.Items(J);
      SwitchStyleLayer(&Ref);
      TKVStyleCitation& C = FStyleLayer->References.Citation;
      if (CheckSubseqAppr && !IsFirstAppearance(Ref)) PersonNamesFormat(Ref.*ANames, C.AuthorLists, false, false);
      // Assigned anew for each reference, since the same object may carry the result of an earlier
      // citation. I >= 1 also protects IsConsecutiveAuthor, which reads group I - 1. With
      // OmitRepeated_NoOmit set, a user suffix on this reference or the previous one keeps the
      // author.
      if (!IgnoreOmitAuthors)
        Ref.OmitAuthors = C.IsOmmitConsecutiveAuthor(FUseSecondTemplates) && I >= 1 && J == 0 &&
                          (!C.OmitRepeated_NoOmit || (Prev && Prev->CitSuffix.empty() && Ref.CitSuffix.empty())) &&
                          IsConsecutiveAuthor(I, C.OmitRepeated_ForAmb);
      Prev = &Ref;
    }
  }
}

// GroupIdx must be at least 1. Groups that hold several references, or none, never count as
// repeating an author. OmitAmb widens the match from SameTo to the looser Like.
bool TCitationFormater::IsConsecutiveAuthor(int32_t GroupIdx, bool OmitAmb) const {
  const TFmtReferences& Before = Groups()->Items(GroupIdx - 1).References();
  const TFmtReferences& This = Groups()->Items(GroupIdx).References();
  if (Before.Count() != 1 || This.Count() != 1) return false;
  const TFmtPersonNames& A = Before.Items(0)->AuthorNames;
  const TFmtPersonNames& B = This.Items(0)->AuthorNames;
  return A.SameTo(B) || (OmitAmb && A.Like(B));
}

void TCitationFormater::CalculateBibNumberings() {
  if (FStyle->GetDefaultLayer().GetCurrent().GetIsNumberingPerPage()) DoBibNumberingsPerPage();
}

bool TCitationFormater::DoExecute() {
  TKVStyleCitation& C = DefaultCitation();
  const TKVStyleTemplateFields& Fields = CitationTemplate(FStyle->GetDefaultLayer());
  if (Fields.Count() == 0) return false;
  const TKVStyleText& Prefix = C.CurrentPrefix(FUseSecondTemplates);
  WriteText(Prefix.Text, &Prefix.Font);
  // FPrevRef and the cited-pages state belong to one citation; left over from the last one, they
  // could drop a year or an author at the start of this one.
  FPrevRef = nullptr;
  FCitedPagesState = scfsNormal;
  // A template with a number but with UseNumberRange off also takes the second path, where the
  // number is written as an ordinary field and no ranges are formed.
  if (C.UseNumberRange && FieldsHasBibNumber(Fields))
    DoWriteBibNumbers();
  else
    DoWriteAuthorDate();
  const TKVStyleText& Suffix = C.CurrentSuffix(FUseSecondTemplates);
  WriteText(Suffix.Text, &Suffix.Font);
  return true;
}

void TCitationFormater::DoWriteAuthorDate() {
  bool Written = false;
  for (int32_t I = 0; I < Groups()->Count(); ++I) {
    TFmtRefGroup& Group = Groups()->Items(I);
    if (Group.References().Count() == 0) continue;
    // On this path the group's first reference stands for the whole group.
    TFmtReference& R = *Group.References().Items(0);
    SwitchStyleLayer(&R);
    TKVStyleCitation& C = FStyleLayer->References.Citation;
    TKVStyleTemplateFields& Fields = CitationTemplate(*FStyleLayer);
    // Comes before the evaluation and the separator, because it may take back OmitAuthors, which
    // the separator code below goes by.
    HandleOmitAuthorsForCitedPages(R, Fields, C);
    DependencesFieldsEvaluate(R, Fields, true);
    // A separator only between written groups: an empty group before the first adds none.
    if (Written) {
      if (R.OmitAuthors) {
        // Reopens the bracket of the previous entry while it is still in the buffer. With the
        // template author, " (", year, ")" and ", " as OmitRepeated_Sep, "Smith (2001)" loses its
        // ")", the separator follows, the " (" is skipped, and the result is "Smith (2001, 2003)".
        if (!FBufferedText.empty() && IsClosePunctuation(FBufferedText.back())) FBufferedText.pop_back();
        SkipTextBetweenAuthorAndYear(Fields);
      }
      const TKVStyleText& Sep = C.CurrentSeparator(FUseSecondTemplates);
      WriteText(R.OmitAuthors && !C.OmitRepeated_Sep.empty() ? C.OmitRepeated_Sep : Sep.Text, &Sep.Font);
    }
    WriteText(R.CitPrefix, &FBufferedFont);
    for (int K = 0; K < Fields.Count(); ++K) {
      TKVStyleTemplateField& Field = *Fields.GetItem(K);
      if (Field.Status != scfsSkip) DoWriteField(R, Group, Field);
    }
    // The title that tells ambiguous works apart follows the fields in the font last buffered, so
    // it looks like the text it continues.
    if (!R.AmbTitle.empty()) {
      WriteText(u", ", &FBufferedFont);
      WriteText(R.AmbTitle, &FBufferedFont);
    }
    WriteText(R.CitSuffix, &FBufferedFont);
    FPrevRef = &R;
    Written = true;
  }
}

void TCitationFormater::HandleOmitAuthorsForCitedPages(TFmtReference& ARef, const TKVStyleTemplateFields& Fields,
                                                       const TKVStyleCitation& ACitation) {
  const bool ShowsPages = HasCitedPagesItem(Fields) && !ARef.CitPages.empty();
  // Under OmitRepeated_NoOmit the author returns when this reference shows pages or the previous
  // one did. After "Smith 2001: 15" a second work by Smith is written with its name, so the pages
  // are not read as part of a shared entry.
  if (ARef.OmitAuthors && ACitation.OmitRepeated_NoOmit && (FCitedPagesState == scfsNormal || ShowsPages))
    ARef.OmitAuthors = false;
  // Updated for every written group, whether or not its author is omitted, since the next group
  // reads it.
  FCitedPagesState = ShowsPages ? scfsNormal : scfsSkip;
}

void TCitationFormater::SkipTextBetweenAuthorAndYear(TKVStyleTemplateFields& Fields) const {
  const int Author = Fields.IndexOfField(u"author", scftField);
  if (Author < 0) return;
  // The first data field after the author decides. If it is the year, everything between the two
  // is skipped; if it is another field, such as the title, nothing is, as the text there belongs
  // to that field.
  for (int K = Author + 1; K < Fields.Count(); ++K) {
    const TKVStyleTemplateField& Field = *Fields.GetItem(K);
    if (Field.FieldType != scftField) continue;
    if (Field.Text != u"year") return;
    for (int S = Author + 1; S < K; ++S) Fields.GetItem(S)->Status = scfsSkip;
    return;
  }
}

void TCitationFormater::DoWriteBibNumbers() {
  TKVStyleCitation& C = DefaultCitation();
  const TKVStyleGroupOptions& O = FStyle->GroupOptions;
  const TSCGroupNumbering GroupNumbering = O.Enabled ? O.Numbering : scgnNone;
  TFmtBibNumItems Items;
  for (int32_t I = 0; I < Groups()->Count(); ++I) AddRefItems(Items, Groups()->Items(I), GroupNumbering);
  // The items of all groups are collected before this call, because ranges can span groups;
  // separators are then counted over the resulting items, not over the groups.
  CitationNumbersFormat(Items, C.GetNumberRngInterval());
  const TKVStyleText& Sep = C.CurrentSeparator(FUseSecondTemplates);
  for (int32_t I = 0; I < Items.Count(); ++I) {
    if (I > 0) WriteText(Sep.Text, &Sep.Font);
    WriteItem(Items.Items(I), GroupNumbering);
  }
}

void TCitationFormater::AddRefItems(TFmtBibNumItems& Items, TFmtRefGroup& Group, TSCGroupNumbering GroupNumbering) {
  const TFmtReferences& Refs = Group.References();
  if (Refs.Count() == 0) return;
  if (!Group.IsMirror) {
    // A group without a number yet takes its position, so Index 0 gives 1.
    const int32_t Num = Group.BibNum >= 1 ? Group.BibNum : Group.Index + 1;
    if (Refs.Count() > 1 && GroupNumbering != scgnNone) {
      for (int32_t K = 0; K < Refs.Count(); ++K) AddRefItem(Items, Group, *Refs.Items(K), Num, K + 1, true);
    } else {
      AddRefItem(Items, Group, *Refs.Items(0), Num, 1, false);
    }
    return;
  }
  KV_ASSERT(Group.MirrorMain != nullptr);
  const TFmtReferences& Main = Group.MirrorMain->References();
  const int32_t Num = Group.MirrorMain->BibNum;
  if (GroupNumbering == scgnNone) {
    AddRefItem(Items, Group, *Refs.Items(0), Num, 1, false);
  } else if (Refs.Count() == Main.Count()) {
    for (int32_t K = 0; K < Refs.Count(); ++K) AddRefItem(Items, Group, *Refs.Items(K), Num, K + 1, true);
  } else {
    // A mirror citing part of the main group keeps the main group's sub-numbers: the second and
    // third of three references get 2 and 3, not 1 and 2. Here the item points to the main group's
    // reference object, so prefix and suffix are read from that one. The break gives a UID
    // repeated in the mirror a single item.
    for (int32_t K = 0; K < Main.Count(); ++K) {
      TFmtReference& Ref = *Main.Items(K);
      for (int32_t M = 0; M < Refs.Count(); ++M)
        if (Refs.Items(M)->UID() == Ref.UID()) {
          AddRefItem(Items, Group, Ref, Num, K + 1, true);
          break;
        }
    }
  }
}

void TCitationFormater::AddRefItem(TFmtBibNumItems& Items, TFmtRefGroup& Group, TFmtReference& ARef,
                                   int32_t NumGroup, int32_t SubNumber, bool InGroup) {
  TFmtBibNumItem& Item = Items.AddNew();
  Item.Group = &Group;
  Item.Ref = &ARef;
  Item.NumGroup = NumGroup;
  // For an item outside a group these equal values say "no range"; its number is NumGroup. Only
  // when the two differ does WriteItemNumber read them as numbers to print.
  Item.NumStart = Item.NumStop = SubNumber;
  Item.IsInGroupRef = InGroup;
  SwitchStyleLayer(&ARef);
  TKVStyleTemplateFields& Template = CitationTemplate(*FStyleLayer);
  DependencesFieldsEvaluate(ARef, Template, true);
  TKVStyleTemplateFields& Out = Item.Fields;
  const TKVStyleFont Plain;
  if (!ARef.CitPrefix.empty()) AddTextItem(Out, 0, ARef.CitPrefix, Plain);
  for (int K = 0; K < Template.Count(); ++K) {
    const TKVStyleTemplateField& Field = *Template.GetItem(K);
    if (Field.Status == scfsSkip) continue;
    // The position counts items of Out, not of the template, because a prefix shifts it and
    // skipped fields are missing. With a prefix, then "[", number, "]", it is 2. Only the first
    // number field is recorded.
    if (Field.FieldType == scftBibNum && Item.PosBibNum < 0) Item.PosBibNum = Out.Count();
    TKVStyleTemplateField& Copy = Out.Add();
    // Fields are copied because the template is shared by other references, whose evaluation
    // changes its marks before this item is written.
    Copy.Assign(Field);
    // The copy holds the text it writes, so that cutting it at a bracket cuts what is seen.
    if (Copy.IsTextField() && Copy.UsePlural && !Copy.PluralText.empty()) Copy.Text = Copy.PluralText;
    Copy.PluralText.clear();
    Copy.UsePlural = false;
  }
  if (!ARef.CitSuffix.empty()) AddTextItem(Out, Out.Count(), ARef.CitSuffix, Plain);
  // Prefix and suffix take the font of their neighbour, so a prefix before a superscript number is
  // superscript too. This waits until all items are in place, and needs at least two for a
  // neighbour to exist.
  if (Out.Count() > 1) {
    if (!ARef.CitPrefix.empty()) Out.GetItem(0)->Font.Assign(Out.GetItem(1)->Font);
    if (!ARef.CitSuffix.empty()) Out.GetItem(Out.Count() - 1)->Font.Assign(Out.GetItem(Out.Count() - 2)->Font);
  }
  CalculateItemBracketPositions(Item);
}

void TCitationFormater::WriteItem(TFmtBibNumItem& Item, TSCGroupNumbering GroupNumbering) {
  // Collecting the items left the layer on whichever reference came last, so it is set again for
  // this one before its fields are written.
  SwitchStyleLayer(Item.Ref);
  for (int K = 0; K < Item.Fields.Count(); ++K) {
    TKVStyleTemplateField& Field = *Item.Fields.GetItem(K);
    if (K == Item.PosBibNum)
      WriteItemNumber(Item, Field.Font, GroupNumbering);
    else
      DoWriteField(*Item.Ref, *Item.Group, Field);
  }
}

void TCitationFormater::WriteItemNumber(const TFmtBibNumItem& Item, const TKVStyleFont& NumFont,
                                        TSCGroupNumbering GroupNumbering) {
  TKVStyleCitation& C = DefaultCitation();
  const WString Conn = C.NumberRngConn.empty() ? WString(u"-") : C.NumberRngConn;
  TKVStyleFont ConnFont;
  ConnFont.Assign(C.CurrentSeparator(FUseSecondTemplates).Font);
  // The connector follows the number's raised or lowered position; otherwise the dash of a
  // superscript range would sit on the baseline.
  ConnFont.Subscript = NumFont.Subscript;
  ConnFont.Superscript = NumFont.Superscript;
  const auto WriteNumbers = [&](auto Label) {
    DoWriteText(Label(Item.NumStart), &NumFont, false);
    // Equal ends print one label, with no connector.
    if (Item.NumStart >= Item.NumStop) return;
    WriteText(Conn, &ConnFont);
    DoWriteText(Label(Item.NumStop), &NumFont, false);
  };
  const auto Number = [&](int32_t N) { return GetNumberingString(C.NumberType, N); };
  if (!Item.IsInGroupRef) {
    if (Item.NumStart < Item.NumStop)
      WriteNumbers(Number);
    else
      DoWriteText(Number(Item.NumGroup), &NumFont, false);
    return;
  }
  // For group 3 with sub-numbers 1 to 3 and letter numbering this gives "3a-c"; with
  // IsOmitGroupNum set, just "a-c".
  if (!Item.IsOmitGroupNum) DoWriteText(Number(Item.NumGroup), &NumFont, false);
  WriteNumbers([&](int32_t N) { return GetNumberingString(GroupNumbering, N); });
}

void TCitationFormater::DoStyleLayerTemplateFieldsLayer(TKVStyleLayer& ALayer) {
  TKVStyleCitation& C = ALayer.References.Citation;
  TemplateFieldsParseTemplates(C.Templates);
  TemplateFieldsParseTemplates(C.SecondaryTemplates);
}

void TCitationFormater::DoWriteText(WStringView AText, const TKVStyleFont* AFont, bool Flush) {
  if (!AFont) {
    TKVCustomFormater::DoWriteText(AText, nullptr, Flush);
    return;
  }
  // The open name and size are filled in on a member copy, so the style's font keeps them open for
  // citations at positions with another font. The plain marks are cleared so that the filled-in
  // values apply.
  FStyleFontForPlain.QuickAssign(*AFont);
  if (FStyleFontForPlain.GetPlainSize()) {
    FStyleFontForPlain.Size = FCurrentPositionFontSize;
    FStyleFontForPlain.SetPlainSize(false);
  }
  if (FStyleFontForPlain.PlainName) {
    FStyleFontForPlain.Name = FCurrentPositionFontName;
    FStyleFontForPlain.PlainName = false;
  }
  TKVCustomFormater::DoWriteText(AText, &FStyleFontForPlain, Flush);
}

void TCitationFormater::RegisterKVFields() {
  TKVCustomFormater::RegisterKVFields();
  RegisterKVField(u"year", &TCitationFormater::DoWriteKVFieldYear);
  RegisterKVField(u"author", &TCitationFormater::DoWriteKVFieldAuthor);
  RegisterKVField(u"_translated_author", &TCitationFormater::DoWriteKVFieldTranslatedAuthor);
  RegisterKVField(u"title", &TCitationFormater::DoWriteKVFieldTitle);
}

WString TCitationFormater::GetAPAAnonymousText(TFmtReference& ARef) {
  const WString Short = ARef.GetValues(u"_short_title");
  return Short.empty() ? ARef.Title() : Short;
}

void TCitationFormater::DoWriteKVFieldYear(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  const TKVStyleCitation& C = DefaultCitation();
  const WString Year = C.CurrentYearFormat(FUseSecondTemplates) == scyfTwoDigits
                           ? Format(u"'%.2d", {ARef.Year() % 100})
                           : IntToStr(ARef.Year());
  if (ARef.AmbYearLetter < 1) {
    WriteText(Year, &Field.Font);
    return;
  }
  const TKVStyleAmbiguousSetting& Amb = FStyle->AmbiguousCitationSetting;
  FStyleFontForYearLetter.Assign(Field.Font);
  // The letter starts from the year's font and takes the styles set for year letters on top; its
  // colour comes from the citation settings in use, primary or secondary.
  FStyleFontForYearLetter.AssignFontStyles(&Amb.YearLetterFont);
  FStyleFontForYearLetter.Color = FUseSecondTemplates ? C.SecondaryColor() : C.Color();
  // «2001a, b»: a later letter of the same author and year stands alone.
  const bool OmitYear = Amb.AddLetterForYear == scaylLetter && ARef.AmbYearLetter > 1 &&
                        FStyleLayer->References.Citation.IsOmmitConsecutiveAuthor(FUseSecondTemplates) && FPrevRef &&
                        FPrevRef->Year() == ARef.Year();
  if (!OmitYear) WriteText(Year, &Field.Font);
  WriteText(YearLetterText(ARef.AmbYearLetter), &FStyleFontForYearLetter);
}

void TCitationFormater::DoWriteKVFieldAuthor(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  if (!ARef.AuthorNames.AnonymousText.empty()) {
    WriteText(ARef.AuthorNames.AnonymousText, &Field.Font);
    // Tells the title field, if it comes later in the template, that the title may already be
    // shown; a title placed before the author is still written.
    ARef.AnonymousOutputed = true;
    return;
  }
  const TKVStyleAuthorLists& Lists = FStyleLayer->References.Citation.AuthorLists;
  DoWritePersonNames(ARef.AuthorNames, Field.Font, IsSmallCaps(Lists), GetAuthorAbbrev(ARef));
}

void TCitationFormater::DoWriteKVFieldTranslatedAuthor(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  TFmtPersonNames& Names = ARef.TranslatedNames;
  if (Names.Names.Count() == 0) Names.Names.Parse(ARef.GetValues(u"_translated_author"));
  TKVStyleAuthorLists& Lists = FStyleLayer->References.Citation.AuthorLists;
  // Formatted here because the document-wide preparation covers AuthorNames only, so translated
  // names may reach this point unparsed.
  PersonNamesFormat(Names, Lists, true, false);
  DoWritePersonNames(Names, Field.Font, IsSmallCaps(Lists), GetAuthorAbbrev(ARef));
}

void TCitationFormater::DoWriteKVFieldTitle(TFmtReference& ARef, TKVStyleTemplateField& Field) {
  // The full title written as the anonymous work's author is not written twice.
  if (ARef.Title().empty() || (ARef.AnonymousOutputed && FStyle->AnonymousWorks == scawFullTitle)) return;
  WriteText(ARef.Title(), &Field.Font);
}

bool TCitationFormater::TCitedIndex::Holds(const TWideStringList& AList, const WString& AText) {
  // The keys stay usable while the list is the same object, compares the same way, has not shrunk
  // and still has the last text read in its old place. These tests rest on texts only being
  // appended; an emptied list fails the count test and is read anew.
  const bool Valid = &AList == FList && AList.CaseSensitive() == FCaseSensitive && AList.Count() >= FCount &&
                     (FCount == 0 || AList.Strings(FCount - 1) == FLast);
  if (!Valid) {
    Clear();
    FList = &AList;
    FCaseSensitive = AList.CaseSensitive();
  }
  const auto KeyOf = [this](const WString& S) { return FCaseSensitive ? S : WideCaseFold(S); };
  // Reading resumes where it stopped: with 3 texts read and 5 in the list, only indexes 3 and 4
  // are added. The keys are folded as AText is below, so both sides compare alike.
  for (; FCount < AList.Count(); ++FCount) FKeys.insert(KeyOf(AList.Strings(FCount)));
  if (FCount > 0) FLast = AList.Strings(FCount - 1);
  return FKeys.count(KeyOf(AText)) > 0;
}

// Dropping FList is enough to make the next look-up start over, and that look-up also sets the
// case mode again.
void TCitationFormater::TCitedIndex::Clear() {
  FKeys.clear();
  FList = nullptr;
  FCount = 0;
  FLast.clear();
}

}  // namespace zv
