#include "format/templates/text_periods.h"

namespace zv {

namespace {

bool IsOneOf(char16_t C, WStringView Set) { return Set.find(C) != WStringView::npos; }

}  // namespace

int TextPeriodsTrim(WString& Buff, WStringView Fllw) {
  size_t BuffLen = Buff.size();
  size_t Dropped = 0;
  while (BuffLen > 0 && Dropped < Fllw.size()) {
    const char16_t B = Buff[BuffLen - 1];
    const char16_t F = Fllw[Dropped];
    if (IsOneOf(B, u" .,") && F == B) {
      ++Dropped;
    } else if ((B == u'(' && IsOneOf(F, u" .,?!:")) || (B == u'?' && IsOneOf(F, u".,?!:"))) {
      ++Dropped;
    } else if (IsOneOf(F, u").,:;") && IsOneOf(B, u" ,:;")) {
      --BuffLen;
    } else if (B == u'(' && F == u')') {
      --BuffLen;
      ++Dropped;
    } else {
      break;
    }
  }
  Buff.resize(BuffLen);
  return static_cast<int>(Dropped);
}

}  // namespace zv
