/*
 * Holds the text tables of the add-in commands and converts commands, steps and field kinds to and
 * from text. The three command tables run parallel to TAddinCommandCode, so a position found in
 * the id table is itself the command code. Command and step texts come from the enumeration
 * identifiers with their lower-case prefix cut off, so renaming an identifier changes the text. A
 * lookup without a match returns the "unknown" or "none" value.
 */
#include "core/protocol/addin_consts.h"

#include "core/runtime/text.h"

namespace zv {

// The order follows the enumeration, although the names differ: nacSearch is 1 and stands at
// "FindCitation", nacSelStyle is 16 and stands at "StyleMenuMore". The empty last entry belongs to
// nacUnknown.
const std::array<WStringView, kAddinCommandCount> CAddinCommandIDs = {
    u"GoToKivrel",    u"FindCitation",  u"InsertCitation",       u"InsertComment", u"InsertNote",
    u"FormatBibliography", u"EditCitation", u"LocateBib",        u"Locate",        u"UnformatBibliography",
    u"RemoveFields",  u"Update",        u"Preference",           u"ArrangeWindow", u"Help",
    u"StyleMenu",     u"StyleMenuMore", u"QuickFormat",          u"FindDuplicate", u""};

const std::array<WStringView, kAddinCommandCount> CKVAddinCommandDescs = {
    u"Go to ZV",         u"Search && Cite",       u"Select && Cite",
    u"Insert Comment",   u"Insert Note",          u"Format Bibliography",
    u"Edit Citation",    u"Locate Citation",      u"Find Citation",
    u"Unformat Bibliography", u"Remove Fields Codes", u"Update References",
    u"Preference",       u"Arrange Window Position", u"Help",
    u"Style",            u"Browse for More Styles...", u"Quick Format",
    u"Find Duplicates",  u""};

const std::array<WStringView, kAddinCommandCount> CKVAddinCommandDescsLong = {
    u"Activate the Kivrel program.",
    u"Search citation(s) in the active Kivrel library.",
    u"Insert citation(s) from the active Kivrel library.",
    u"Insert reference from the active Kivrel library as comment.",
    u"Insert selected note from the active Kivrel library.",
    u"Format citations and generate reference list with a output style.",
    u"Edit selected citation(s) in current document.",
    u"Locate citation in Bibliography.",
    u"Find occurrences of current citation in this document.",
    u"Hide detail informations of citations, replace with \"{#}\", and remove the reference list.",
    u"Remove all Kivrel field codes from this document. This document can not be formatted again after "
    u"that, use with caution.",
    u"Update all references in this document from active Kivrel library.",
    u"Edit Kivrel Addin preference.",
    u"Arrange windows position for working with Kivrel.",
    u"Open Kivrel help.",
    u"Format document with selected style.",
    u"Browse and select a style to format document.",
    u"Format using current style.",
    u"Find duplicate papers.",
    u""};

namespace {

size_t LeadingLowerRun(const WString& S) {
  size_t I = 0;
  while (I < S.size() && S[I] >= u'a' && S[I] <= u'z') ++I;
  return I;
}

// Derived from the first command name: "nacRunKV" starts with 3 lower-case letters, which gives
// "nac". Built on the first call and then shared.
const WString& NacPrefix() {
  static const WString Prefix = [] {
    const WString& First = EnumNames(nacRunKV).Name(nacRunKV);
    return First.substr(0, LeadingLowerRun(First));
  }();
  return Prefix;
}

// The step names without their prefix, made once.
const std::array<WString, kAddinStepCount>& AddinStepTexts() {
  static const std::array<WString, kAddinStepCount> Texts = [] {
    std::array<WString, kAddinStepCount> Result;
    const TEnumNames& Names = EnumNames(stpUnknown);
    for (int I = 0; I < kAddinStepCount; ++I) {
      const WString& Name = Names.Name(I);
      Result[I] = Name.substr(LeadingLowerRun(Name));
    }
    return Result;
  }();
  return Texts;
}

}  // namespace

// KindOfTag in field_codes.cpp finds a kind by comparing with these tags. The two list tags are
// also spelled out in IsListTag there, so both places must change together.
WStringView COleFieldCodesKV(TOleFieldType T) {
  switch (T) {
    case oftCitation: return u"ZV.Ref";
    case oftBib: return u"ZV.Bib";
    case oftFigure: return u"ZV.Fig";
    case oftComment: return u"ZV.Cmt";
    case oftCommentList: return u"ZV.Cml";
    case oftCheckReport: return u"ZV.Rep";
    default: return u"";
  }
}

// A check report is its own list field; figures have no list and give oftNone.
TOleFieldType COleCitationFieldToBibField(TOleFieldType T) {
  switch (T) {
    case oftCitation: return oftBib;
    case oftComment: return oftCommentList;
    case oftCheckReport: return oftCheckReport;
    default: return oftNone;
  }
}

// "ZV.StyleMenuMore.3" leaves "StyleMenuMore.3"; the dot at position 14 splits it into the id,
// found at index 16 (nacSelStyle), and Param "3".
TAddinCommand AddinCommandIdToCommand(const WString& Id) {
  TAddinCommand Result;
  Result.Id = Id;
  // Every control id starts with "ZV."; the three units are dropped whatever they are.
  WString Rest = Copy(Id, 4, Length(Id));
  // Only the first dot after the prefix separates, so further dots stay in Param.
  const int Dot = Pos(u".", Rest);
  if (Dot > 0) {
    Result.Param = Copy(Rest, Dot + 1, Length(Rest));
    Rest = Copy(Rest, 1, Dot - 1);
  }
  // Letter case counts here. With no match Code keeps its default nacUnknown; an empty rest
  // matches the last entry, which is the same code.
  for (int I = 0; I < kAddinCommandCount; ++I) {
    if (CAddinCommandIDs[I] == Rest) {
      Result.Code = static_cast<TAddinCommandCode>(I);
      break;
    }
  }
  return Result;
}

void InitNacPrefix() { NacPrefix(); }

WString NacPrefixTrim(const WString& S) { return S.substr(LeadingLowerRun(S)); }

WString NacPrefixAdd(const WString& S) { return NacPrefix() + S; }

WString NacToStr(TAddinCommandCode Cmd) { return NacPrefixTrim(EnumNames(Cmd).Name(Cmd)); }

// Takes the name with or without its prefix, in any ASCII case after the trim: "nacEdit" and
// "Edit" both become "nacEdit". Text wholly in lower-case letters trims to nothing and gives
// nacUnknown.
TAddinCommandCode StrToNac(const WString& S) {
  const WString Rest = NacPrefixTrim(S);
  if (Rest.empty()) return nacUnknown;
  const WString Name = NacPrefixAdd(Rest);
  const TEnumNames& Names = EnumNames(nacUnknown);
  for (int I = 0; I < Names.Count(); ++I)
    if (AsciiSameText(Names.Name(I), Name)) return static_cast<TAddinCommandCode>(I);
  return nacUnknown;
}

// Step indexes the array directly, so it must be a declared value.
const WString& AddinStepToStr(TAddinStep Step) { return AddinStepTexts()[Step]; }

TAddinStep StrToAddinStep(WStringView S) {
  const std::array<WString, kAddinStepCount>& Texts = AddinStepTexts();
  for (int I = 0; I < kAddinStepCount; ++I)
    if (Texts[I] == S) return static_cast<TAddinStep>(I);
  return stpUnknown;
}

// Expects the whole identifier, prefix included, such as "oftBib", unlike the step and command
// texts.
TOleFieldType StrToOleFieldType(const WString& S) {
  const int I = EnumNames(oftNone).IndexOf(S);
  return I < 0 ? oftNone : static_cast<TOleFieldType>(I);
}

WString OleFieldPosToStr(TOleFieldPos OleFieldPos) {
  return OleFieldPos == ofpEnd ? u"ofpEnd" : u"ofpSelection";
}

}  // namespace zv
