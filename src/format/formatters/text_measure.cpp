/*
 * Estimates text widths from a fixed table and holds the one measurer that the whole process
 * shares. Reading and replacing it go through the same lock, and a reader gets its own shared
 * pointer, so a measurer in use stays alive after another is installed.
 */
#include "format/formatters/text_measure.h"

#include "core/text/unicode.h"

#include <mutex>

namespace zv {

namespace {

struct TUnitClass {
  WStringView Units;
  double Share;
};

// Shares of the font size; every other unit is half of it, CJK and full-width
// forms a whole.
constexpr TUnitClass kUnitClasses[] = {
    {u" ", 0.25},
    {u"iljtfI.,;:'!|()[]", 0.28},
    {u"mwMW@", 0.83},
    {u"ABCDEFGHJKLNOPQRSTUVXYZ", 0.67},
};

double UnitShare(char16_t C) {
  if (IsCJKChar(C) || (C >= 0xFF01 && C <= 0xFF60)) return 1.0;
  for (const TUnitClass& Class : kUnitClasses)
    if (Class.Units.find(C) != WStringView::npos) return Class.Share;
  return 0.5;
}

std::mutex& MeasurerLock() {
  static std::mutex Lock;
  return Lock;
}

// Callers must hold MeasurerLock while they use the returned reference.
std::shared_ptr<TTextMeasurer>& InstalledMeasurer() {
  static std::shared_ptr<TTextMeasurer> Measurer = std::make_shared<TFixedTextMeasurer>();
  return Measurer;
}

}  // namespace

// For "a b" at size 12 the shares are 0.5 + 0.25 + 0.5 = 1.25, which gives 15.
double TFixedTextMeasurer::TextWidth(const TFont& AFont, WStringView AText) {
  double Shares = 0;
  for (const char16_t C : AText) Shares += UnitShare(C);
  return Shares * AFont.Size;
}

std::shared_ptr<TTextMeasurer> TextMeasurer() {
  std::lock_guard<std::mutex> Guard(MeasurerLock());
  return InstalledMeasurer();
}

void SetTextMeasurer(std::shared_ptr<TTextMeasurer> AMeasurer) {
  std::lock_guard<std::mutex> Guard(MeasurerLock());
  InstalledMeasurer() = AMeasurer ? std::move(AMeasurer) : std::make_shared<TFixedTextMeasurer>();
}

}  // namespace zv
