#pragma once
// A tolerant reader of dates in free text: the field order, the year width and
// whether the month is a number or an English name are given by a TDateType.

#include "core/runtime/date_core.h"
#include "core/runtime/wstring.h"

#include <cstdint>

namespace zv {

enum TDateTypeYear : uint8_t { dty2Digits, dty4Digits };
enum TDateTypeMonth : uint8_t { dtmDigital, dtmEnglish };
enum TDateTypeOrder : uint8_t { dtoMDY, dtoYMD, dtoDMY, dtoMY };

struct TDateType {
  TDateTypeYear Year = dty4Digits;
  TDateTypeMonth Month = dtmDigital;
  TDateTypeOrder Order = dtoYMD;
  uint8_t Reserved = 0;

  // The four bytes read as one little-endian signed 32-bit number.
  int32_t All() const {
    return static_cast<int32_t>(static_cast<uint32_t>(Year) | static_cast<uint32_t>(Month) << 8 |
                                static_cast<uint32_t>(Order) << 16 | static_cast<uint32_t>(Reserved) << 24);
  }
};

constexpr TDateType MakeDateType(TDateTypeYear Year, TDateTypeMonth Month, TDateTypeOrder Order) {
  return TDateType{Year, Month, Order, 0};
}

// The type of the exchange form yyyy-mm-dd.
constexpr TDateType kXchgDateType = MakeDateType(dty4Digits, dtmDigital, dtoYMD);

// The whole-day date read from Str; the date part of Def when Str holds none.
TDateTime ParseDate(WStringView Str, TDateType DateType, TDateTime Def);

}  // namespace zv
