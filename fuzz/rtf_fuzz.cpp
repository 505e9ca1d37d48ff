// Inline markup from reference and style text: the tag repair over the bytes
// (tags nested afterwards, the text between them kept, a second repair
// changing nothing) and the RTF encoding of the text, with and without the
// tags turned into groups (seven-bit text whose braces pair up, no tag left).
#include "format/output/rtf_utils.h"
#include "fuzz_env.h"
#include "markup_checks.h"

namespace zv {

void fuzz::Run(const uint8_t* Data, size_t Size) {
  const std::string_view Bytes = fuzz::Bytes(Data, Size);
  const std::string Fixed = FixUnCompleteUBB(Bytes);
  const TMarkup Markup = SplitMarkup(Fixed);
  if (!TagsNest(Markup.Tags) || Markup.Text != SplitMarkup(Bytes).Text || FixUnCompleteUBB(Fixed) != Fixed)
    __builtin_trap();

  const WString Text = fuzz::Text(Data, Size);
  for (const bool HandleUBB : {false, true}) {
    const std::string Rtf = RTFEncodeString(Text, HandleUBB);
    if (!PlainRtfText(Rtf) || !BalancedGroups(Rtf, false)) __builtin_trap();
    if (HandleUBB && !SplitMarkup(Rtf).Tags.empty()) __builtin_trap();
  }
}

}  // namespace zv
