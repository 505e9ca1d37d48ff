/*
 * Names the choices a style can make, from year digits and author initials to paragraph spacing,
 * so that the style classes and the text of a style file share one set of words. Some types steer
 * whole parts: TSCLayerFormatType picks a layer's references or comments, and TSCFormatPosition
 * sends entries to an endnote list or to footnotes. Others are plain settings that the classes
 * publish as enum properties. TSCFieldTypes gathers field kinds into a set, TUBBString marks text
 * with inline tags, and SPlainName is the name that stands for no particular font.
 */
#pragma once
// The vocabulary of citation styles: every enumeration is one byte, numbered
// from 0 in declared order, and a style file holds the value's name.

#include "core/runtime/enum_names.h"
#include "core/runtime/wstring.h"
#include "model/kv_consts.h"

#include <cstdint>

namespace zv {

// Since files hold names, a value's spelling is part of the file format: renaming one, even
// scdlsConjection, would leave existing styles naming a value that is gone. Order matters too,
// because the number is the value in memory: TSCSortType runs from scstDontSort as 0 to
// scstByFields as 3, and a value put in the middle renumbers those after it. A value-initialized
// enumeration also holds the first name, here scyfFourDigits, so putting another name first
// changes what zero means.
ZV_ENUM(TSCYearFormat, uint8_t, scyfFourDigits, scyfTwoDigits)
ZV_ENUM(TSCSortType, uint8_t, scstDontSort, scstByBibliography, scstByAppearance, scstByFields)
ZV_ENUM(TSCAnonymousWorks, uint8_t, scawBlank, scawFullTitle, scawShortTitle, scawAPA, scawText)
ZV_ENUM(TSCPageNumbering, uint8_t, scpnAsIs, scpnFirst, scpnAbbrevLast, scpnAbbrevLast2, scpnFull, scpnJournal)
ZV_ENUM(TSCBibNumberSpacing, uint8_t, scbnsBefore, scbnsAfter, scbnsNone)
ZV_ENUM(TSCCapitalization, uint8_t, sccAsIs, sccHandling, sccSentence)
ZV_ENUM(TSCNameCapitalization, uint8_t, scncAsIs, scncNormal, scncAllUpper, scncSmallCaps, scncSurnameUpper)
ZV_ENUM(TSCNameOrder, uint8_t, scnoGivennameFirst, scnoSurnameCommaFirst, scnoSurnameFirst)
ZV_ENUM(TSCNameInitial, uint8_t, scniUndefined, scniFullName, scniLastName, scniAbbrevDotSpace, scniAbbrevDot,
        scniAbbrevSpace, scniAbbrev, scniFullNameMinus, scniAbbrevDotMinus, scniAbbrevMinus, scniLastNamePinyin,
        scniLastNameAsian)
ZV_ENUM(TSCNameTitlePos, uint8_t, scntpBefore, scntpAfter, scntpAfterDot, scntpNone)
ZV_ENUM(TSCSubsequentAuthor, uint8_t, scsaAsIs, scsaOmit, scsaText)
ZV_ENUM(TSCFieldType, uint8_t, scftField, scftText, scftTab, scftPara, scftLink, scftSeparator, scftPlural,
        scftRefType, scftRefUID, scftRecNum, scftBibNum, scftCitedPages, scftAuthorCount, scftAuthorFirst,
        scftAuthorOthers)
ZV_ENUM(TSCFieldStatus, uint8_t, scfsUnknown, scfsSkip, scfsNormal)
ZV_ENUM(TSCDependentRelation, uint8_t, scdrAnd, scdrOr)
ZV_ENUM(TSCDependentCondition, uint8_t, scdcVisible, scdcInvisible, scdcNotEmpty, scdcEmpty, scdcSingle, scdcPlural)
ZV_ENUM(TSCGroupNumbering, uint8_t, scgnNone, scgnAsciiLower, scgnAsciiUpper, scgnRomanLower, scgnRomanUpper,
        scgnDigits)
ZV_ENUM(TSCAmbYearLetter, uint8_t, scaylAsIs, scaylLetter, scaylYearLetter)
ZV_ENUM(TSCAmbAddTitle, uint8_t, scaatAsIs, scaatFull, scaatShort)
ZV_ENUM(TSCJournalAbbrev, uint8_t, scjaFull, scjaAbbrev1, scjaAbbrev2, scjaAbbrev3, scjaAsIs)
ZV_ENUM(TSCJournalCapitalization, uint8_t, scjcAsIs, scjcHandling, scjcAllUppercase)
ZV_ENUM(TSCNumberType, uint8_t, scntNormal, scntUppercase, scntLowercase, scntRomanUpper, scntRomanLower,
        scntNumWithPoint, scntNumWithCircle, scntNumWithParenthesis)
ZV_ENUM(TSCFormatPosition, uint8_t, scfpNowhere, scfpEndnote, scfpFootnote)
ZV_ENUM(TSCFootnoteConsecutiveRef, uint8_t, scfcrOmit, scfcrReplace, scfcrNone)
ZV_ENUM(TSCFootnoteConsecutiveSource, uint8_t, scfcsReplace, scfcsNone)
ZV_ENUM(TSCDualLangDirection, uint8_t, scdldBaseChinese, scdldBaseEnglish)
ZV_ENUM(TSCDualLangType, uint8_t, scdltSingle, scdltTwin)
ZV_ENUM(TSCDualLangSingleOption, uint8_t, scdlsMixedAuthorCross, scdlsMixedAuthorTied, scdlsFullEnglish,
        scdlsAbreast, scdlsConjection)
ZV_ENUM(TSCDualLangOutputOrder, uint8_t, scdloAuthorFirst, scdloTranslatedFirst)
ZV_ENUM(TSCLayoutLineSpacing, uint8_t, scllsSingle, scllsOneAndHalf, scllsDouble, scllsMultiple, scllsExact,
        scllsAtleast)
ZV_ENUM(TSCLayoutAlignment, uint8_t, sclalLeft, sclalCenter, sclalRight, sclalJustified, sclalDistributed)
ZV_ENUM(TSCLayerFormatType, uint8_t, sclftReferences, sclftComments)
ZV_ENUM(TSCFootnoteNumberCounting, uint8_t, scfncContinuous, scfncPerPage)
ZV_ENUM(TTranslatedCombinePosition, uint8_t, cpAuthorNameFirst, cpTranslatedNameFirst)

using TSCFieldTypes = TEnumSet<TSCFieldType>;
// Text that may carry the formatting engine's inline markup tags ("<b>", "</b>" ...).
using TUBBString = WString;
// Colours are 0x00BBGGRR.
using TColor = int32_t;

// A font name that names no font: the producer uses its default font.
inline constexpr WStringView SPlainName = u"Plain Name";

}  // namespace zv
