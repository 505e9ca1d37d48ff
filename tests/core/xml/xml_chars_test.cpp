/*
 * Checks which texts may be element names and which control characters are dropped from a text.
 */
#include "core/xml/xml_chars.h"

#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(XmlChars, ElementNamesFollowTheXmlNameRules) {
  // A colon is refused, so prefixed names do not pass. A surrogate pair counts as one character,
  // but either half alone is invalid.
  struct Case {
    WString Name;
    bool Valid;
  } Cases[] = {
      {u"_abstract", true}, {u"CitPages", true},   {u"a-b.c1", true},  {u"\u00E9t\u00E9", true},
      {u"\U0001D11E", true}, {u"", false},         {u"1a", false},     {u"-a", false},
      {u"a b", false},       {u"ns:x", false},     {u"a=b", false},    {u"a\u00D7", false},
      {u"\xD834", false},    {u"a\xDD1E", false},  {u"\uFFFE", false},
  };
  for (const Case& C : Cases) EXPECT_EQ(IsValidXmlName(C.Name), C.Valid) << WToUtf8(C.Name);
}

TEST(XmlChars, OnlyTabAndLineBreaksSurviveAmongControls) {
  // U+007F stays, since only units below U+0020 are dropped here.
  EXPECT_EQ(DropXmlControlChars(u"a\x01\t\n\r\x1F\x7F\U0001F600b"), u"a\t\n\r\x7F\U0001F600b");
}

}  // namespace
}  // namespace zv
