#pragma once
// The enumerations, sets and constants that records, field definitions,
// configuration files and the formatting engine share.

#include "core/runtime/enum_names.h"
#include "core/runtime/guid.h"
#include "core/runtime/wstring.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zv {

ZV_ENUM(TKVItemType, uint8_t, itUnknown, itNote, itRef, itDir, itFile)
// The record kinds that carry categories and templates: itNote..itRef.
using TKVCateItemType = TKVItemType;
constexpr TKVCateItemType kCateItemTypeLow = itNote, kCateItemTypeHigh = itRef;

ZV_ENUM(TKVCateType, uint8_t, ctUnknown, ctRoot, ctLib, ctRef, ctNote, ctSearch, ctOrganizer, ctRecycler)
ZV_ENUM(TKVLinkItemType, uint8_t, litUnknown, litNote, litRef, litDir, litFile, litUrl)
ZV_ENUM(TFieldType, uint8_t, ftUnknown, ftString, ftInteger, ftDate, ftDateTime, ftName, ftCate, ftMultiple,
        ftFlags, ftImage, ftBoolean)
// The multi-part field types: ftName..ftMultiple.
using TMPFieldType = TFieldType;
ZV_ENUM(TFieldFlag, uint8_t, ffVisible, ffEditable, ffViewable)
ZV_ENUM(TKVConfigFileType, uint8_t, cftUnknown, cftConn, cftFilter, cftStyle, cftTheme, cftFulltextDB,
        cftRecognizer)
constexpr int kConfigFileTypeCount = cftRecognizer + 1;

// A set of enumeration values, bit n for the value of ordinal n.
template <class E>
class TEnumSet {
 public:
  constexpr TEnumSet() = default;
  constexpr TEnumSet(std::initializer_list<E> Values) {
    for (E V : Values) Include(V);
  }
  constexpr bool Contains(E V) const { return (FBits >> V) & 1u; }
  constexpr void Include(E V) { FBits |= uint32_t{1} << V; }
  constexpr void Exclude(E V) { FBits &= ~(uint32_t{1} << V); }
  constexpr uint32_t Bits() const { return FBits; }
  constexpr static TEnumSet FromBits(uint32_t Bits) {
    TEnumSet S;
    S.FBits = Bits;
    return S;
  }
  friend constexpr bool operator==(TEnumSet, TEnumSet) = default;

 private:
  uint32_t FBits = 0;
};

using TFieldTypes = TEnumSet<TFieldType>;
using TMPFieldTypes = TEnumSet<TMPFieldType>;
using TFieldFlags = TEnumSet<TFieldFlag>;

// Category counts of an item record, read whole or by half: Normal in the low
// 16 bits, Recycler in the high 16 bits.
struct TNumCateRec {
  uint32_t All = 0;
  uint16_t Normal() const { return static_cast<uint16_t>(All & 0xFFFF); }
  uint16_t Recycler() const { return static_cast<uint16_t>(All >> 16); }
  void SetNormal(uint16_t V) { All = (All & 0xFFFF0000u) | V; }
  void SetRecycler(uint16_t V) { All = (All & 0x0000FFFFu) | (uint32_t{V} << 16); }
};

inline constexpr TMPFieldTypes CMPFieldTypes{ftName, ftCate, ftMultiple};
inline const TGUID CItemUIDNull{};
// The name of the default template of each record kind (itNote, itRef).
WStringView CMetaDefaults(TKVCateItemType T);
inline constexpr std::array<WStringView, 3> CRefHugeFields = {u"_abstract", u"_notes", u"_ref_cite"};
// The relation flag of a related record of each kind, by the ordinal of TKVItemType.
inline constexpr std::array<int32_t, 5> CRelFlagsMasks = {0, 0x10000000, 0x04000000, 0x01000000, 0x40000000};
// Entry 2k opens and 2k+1 closes one mark: bold, italic, underline, small capitals,
// subscript, superscript. The two tables are parallel.
inline constexpr std::array<std::string_view, 12> CUBBCodesBracket = {
    "[b]", "[/b]", "[i]", "[/i]", "[u]", "[/u]", "[k]", "[/k]", "[sub]", "[/sub]", "[sup]", "[/sup]"};
inline constexpr std::array<std::string_view, 12> CUBBCodes = {
    "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<k>", "</k>", "<sub>", "</sub>", "<sup>", "</sup>"};

inline constexpr WStringView SUnCate = u"Uncategorized";

}  // namespace zv
