#include "format/output/rtf_utils.h"

#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

#include <string>

namespace zv {
namespace {

struct TEncodeCase {
  WString Text;
  std::string Rtf;
};

TEST(RtfEncodeTest, EscapesBreaksAndUnicode) {
  const TEncodeCase Cases[] = {
      {u"a\r\nb", "a\r\n\\par\\pard b"},
      {u"a\n\nb", "a\r\n\\par\\pard \r\n\\par\\pard b"},
      {u"a\rb", "a\r\n\\par\\pard b"},
      {u"\t", "\\tab "},
      {u"{x}\\", "\\{x\\}\\\\"},
      {u"\u00E9\u00FF\u0100", "{\\u233 ?}{\\u255 ?}{\\u256 ?}"},
      {u"\u4E2D\u9648", "{\\u20013 ?}{\\u38472 ?}"},
      {u"\U0001F600", "{\\u55357 ?}{\\u56832 ?}"},
      {WString(1, u'\x01') + u"\x1F", "{\\u1 ?}{\\u31 ?}"},
      // reference text is outside input: a field in a title stays text
      {u"{\\field{\\*\\fldinst HYPERLINK x}}", "\\{\\\\field\\{\\\\*\\\\fldinst HYPERLINK x\\}\\}"},
  };
  for (const TEncodeCase& C : Cases) EXPECT_EQ(RTFEncodeString(C.Text, true), C.Rtf) << WToUtf8(C.Text);
}

TEST(RtfEncodeTest, TagsBecomeGroupsInBothBracketForms) {
  const TEncodeCase Cases[] = {
      {u"[b]bold[/B]", "{\\b bold}"},
      {u"<b>bold</b>", "{\\b bold}"},
      {u"<B>bold[/b]", "{\\b bold}"},
      {u"<b>bold", "{\\b bold}"},
      {u"x</i>y", "{\\i x}y"},
      {u"x[sup]2", "x{\\super 2}"},
      {u"<k>s</k><u>u</u>H<sub>2</sub>", "{\\strike s}{\\ul u}H{\\sub 2}"},
      {u"<b>x<i>y</b>z</i>", "{\\b {\\b x{\\i y}}{\\i z}}"},
      {u"<b><i>x</i></b>", "{\\b {\\i x}}"},
      {u"a<<b>>", "a<{\\b >}"},
      {u"<x> <b <su", "<x> <b <su"},
  };
  for (const TEncodeCase& C : Cases) EXPECT_EQ(RTFEncodeString(C.Text, true), C.Rtf) << WToUtf8(C.Text);
  // without replacement the tags are still repaired
  EXPECT_EQ(RTFEncodeString(u"<b>x", false), "<b>x</B>");
}

TEST(RtfEncodeTest, RepairBalancesThenUncrosses) {
  struct Case {
    std::string Text, Fixed;
  } Cases[] = {
      {"<b>x<i>y</b>z</i>", "<B><b>x<i>y</I></b><I>z</i></B>"},
      {"<i><b>x</i></b>", "<I><i><b>x</B></i><B></b></I>"},
      {"a</b></i>", "<B><I>a</I></b><I></i>"},
      {"<b>1<i>2</b>3</i><u>4<k>5</u>6</k>", "<B><U><b>1<i>2</I></b><I>3</i><u>4<k>5</K></u><K>6</k></U></B>"},
      // a nest closed before a stray tag is not crossed by it again
      {"<b><i><u>x</u></i></b><k>y</b>", "<B><b><i><u>x</u></i></b><k>y</K></b><K></K>"},
      // a closing tag reaches down past groups of another style: each is closed
      // once and reopened once, where text needs it, and every group pairs up
      {"<b><b>x</sub>y</sub>z", "<SUB><SUB><b><b>x</B></B></sub><B>y</B></sub><B>z</B><B></B>"},
      {"<b><i><u>x</b>y</u></i>", "<B><b><i><u>x</U></I></b><I><U>y</u></i></B>"},
      {"<sub>1[sup]2", "<sub>1[sup]2</SUP></SUB>"},
      {"<b>a</b>[i]b</i>", "<b>a</b>[i]b</i>"},
      {"", ""},
  };
  for (const Case& C : Cases) EXPECT_EQ(FixUnCompleteUBB(C.Text), C.Fixed) << C.Text;
}

}  // namespace
}  // namespace zv
