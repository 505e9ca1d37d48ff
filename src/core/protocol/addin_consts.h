#pragma once
// The add-in's vocabulary: command codes with their ribbon ids, captions and
// supertips, the parsed ribbon control id, the steps of a command, and the
// kinds of document field.

#include "core/runtime/enum_names.h"
#include "core/runtime/wstring.h"

#include <array>
#include <cstdint>

namespace zv {

ZV_ENUM(TAddinCommandCode, uint8_t, nacRunKV, nacSearch, nacInsert, nacInsertComment, nacInsertNote,
        nacFormat, nacEdit, nacLocateBib, nacLocate, nacUnformat, nacRemoveFields, nacUpdate, nacPref,
        nacWindows, nacHelp, nacStyleMenu, nacSelStyle, nacQuickFormat, nacFindDuplicate, nacUnknown)

constexpr int kAddinCommandCount = nacUnknown + 1;

// Indexed by TAddinCommandCode; "&&" in a caption is one "&" on the ribbon.
extern const std::array<WStringView, kAddinCommandCount> CAddinCommandIDs;
extern const std::array<WStringView, kAddinCommandCount> CKVAddinCommandDescs;
extern const std::array<WStringView, kAddinCommandCount> CKVAddinCommandDescsLong;

struct TAddinCommand {
  TAddinCommandCode Code = nacUnknown;
  WString Param;  // the text after the command id, e.g. the index of a recent style
  WString Id;     // the whole control id as received
};

// Where a command stands: a request's "step" and a reply's "type", spelled as
// the names without their lower-case prefix ("Command", "DocInfo" …).
// stpUnknown stands for any other step text; no command takes it.
ZV_ENUM(TAddinStep, uint8_t, stpCommand, stpDocInfo, stpCurrentField, stpCurrentBibUID, stpWait, stpOutput,
        stpComplete, stpString, stpUnknown)

constexpr int kAddinStepCount = stpUnknown + 1;

const WString& AddinStepToStr(TAddinStep Step);
// The step spelled exactly S (letter case counts); stpUnknown for any other text.
TAddinStep StrToAddinStep(WStringView S);

enum TEditCitationPage : uint8_t { ecpReferences, ecpGroups, ecpComments };

ZV_ENUM(TOleFieldType, uint8_t, oftNone, oftText, oftField, oftFootnote, oftCitation, oftBib, oftFigure,
        oftComment, oftCommentList, oftCheckReport)

enum TOleFieldPos : uint8_t { ofpSelection, ofpEnd };

ZV_ENUM(TOleFieldStory, uint8_t, ofsUnknown, ofsMainText, ofsFootNote, ofsTextFrame)

// The add-in's own field kinds, oftCitation to oftCheckReport.
constexpr bool IsKVFieldType(TOleFieldType T) { return T >= oftCitation && T <= oftCheckReport; }
// Tag of an add-in field kind ("ZV.Ref" …); empty for the other kinds.
WStringView COleFieldCodesKV(TOleFieldType T);
// The list field that collects a kind (oftBib for citations); oftNone when none does.
TOleFieldType COleCitationFieldToBibField(TOleFieldType T);

// Parses "ZV." + command id, optionally followed by "." + parameter.
TAddinCommand AddinCommandIdToCommand(const WString& Id);
WString NacToStr(TAddinCommandCode Cmd);
TAddinCommandCode StrToNac(const WString& S);
TOleFieldType StrToOleFieldType(const WString& S);
WString OleFieldPosToStr(TOleFieldPos OleFieldPos);

void InitNacPrefix();
WString NacPrefixTrim(const WString& S);
WString NacPrefixAdd(const WString& S);

}  // namespace zv
