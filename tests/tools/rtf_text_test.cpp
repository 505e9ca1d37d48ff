#include "addin_client/rtf_text.h"

#include <gtest/gtest.h>

namespace zv::addin {
namespace {

TEST(RtfText, ReadsTheVisibleTextAndTheBookmarksItStarts) {
  struct Case {
    std::string Rtf, Text;
    std::vector<std::string> Bookmarks;
  };
  const Case Cases[] = {
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\froman Times;}}{\\colortbl;\\red0\\green0\\blue0;}\\f0\\fs24 (Smith, {\\i 2001})}",
       "(Smith, 2001)", {}},
      {"{\\rtf1 {\\*\\bkmkstart _kvb1}Smith.{\\*\\bkmkend _kvb1}\r\n\\par\\pard {\\bkmkstart _kvb2}Li.{\\bkmkend _kvb2}}",
       "Smith.\nLi.", {"_kvb1", "_kvb2"}},
      // Units written signed and unsigned, a surrogate pair, a Latin-1 byte.
      {"{\\rtf1 {\\u20013 ?}{\\u25991 ?} \\u-10179?\\u-8704? caf\\'e9}", "\xE4\xB8\xAD\xE6\x96\x87 \xF0\x9F\x98\x80 caf\xC3\xA9",
       {}},
      {"{\\rtf1\\uc2 \\u8212\\'3f\\'3fx}", "\xE2\x80\x94x", {}},
      {"{\\rtf1 a\\{b\\}c\\\\d\\tab e\\~f\\line g}", "a{b}c\\d\te\xC2\xA0" "f\ng", {}},
      {"{\\rtf1 p. {\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}}", "p. 7", {}},
      {"{\\rtf1 {\\*\\unknowndestination hidden}shown}", "shown", {}},
      {"plain \xE4\xB8\xAD text", "plain \xE4\xB8\xAD text", {}},
      // Broken RTF is read as far as it goes.
      {"{\\rtf1 {\\b unclosed {\\bkmkstart _kvb3}x", "unclosed x", {"_kvb3"}},
      {"}}text\\", "text", {}},
      {"{\\rtf1 \\u99999999999999999999 ?ok}", "?ok", {}},
  };
  for (const Case& C : Cases) {
    const TRtfText Got = ReadRtf(C.Rtf);
    EXPECT_EQ(Got.Text, C.Text) << C.Rtf;
    EXPECT_EQ(Got.Bookmarks, C.Bookmarks) << C.Rtf;
  }
}

}  // namespace
}  // namespace zv::addin
