/*
 * Compares the end of one text with the start of the next, dropping characters from either until
 * the pair may stand.
 */
#include "format/templates/text_periods.h"

namespace zv {

int CharPosW(char16_t Ch, WStringView S) {
  const size_t At = S.find(Ch);
  return At == WStringView::npos ? 0 : static_cast<int>(At) + 1;
}

int TextPeriodsTrim(WString& Buff, WStringView Fllw) {
  size_t BuffLen = Buff.size();
  size_t Dropped = 0;
  while (BuffLen > 0 && Dropped < Fllw.size()) {
    const char16_t B = Buff[BuffLen - 1];
    const char16_t F = Fllw[Dropped];
    if (CharPosW(B, u" .,") > 0 && F == B) {
      ++Dropped;
    } else if ((B == u'(' && CharPosW(F, u" .,?!:") > 0) || (B == u'?' && CharPosW(F, u".,?!:") > 0)) {
      ++Dropped;
    } else if (CharPosW(F, u").,:;") > 0 && CharPosW(B, u" ,:;") > 0) {
      // Only the buffer shrinks, so the same follower meets the character before: "A. " and ". B"
      // end as "A." and " B".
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
