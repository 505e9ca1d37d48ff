/*
 * Checks how field codes are built and taken apart, how a code's kind is found, and how GUIDs
 * become bookmark names and come back. A code is " ADDIN " with its leading space, a tag, and for
 * non-list tags a dot and a UID, with optional data behind it. Encoding rejects bad combinations
 * with an assertion, while decoding answers false.
 */
#include "core/protocol/field_codes.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

const WString G = u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}";

TEST(FieldCodesTest, EncodeAndDecode) {
  EXPECT_EQ(EncodeKVField(u"ZV.Ref", G, u""), u" ADDIN ZV.Ref." + G);
  EXPECT_EQ(EncodeKVField(u"ZV.Bib", u"", u""), u" ADDIN ZV.Bib");
  // List tags such as ZV.Bib and ZV.Cml stand alone: either a UID or data with one of them trips
  // the assertion.
  EXPECT_THROW(EncodeKVField(u"ZV.Cml", G, u""), EAssertionFailed);
  EXPECT_THROW(EncodeKVField(u"ZV.Bib", u"", u"data"), EAssertionFailed);

  struct Case {
    WString Text;
    bool Ok;
    // The defaults let a rejected row give only its text and false.
    WString Tag = u"", UID = u"", Data = u"", CodeText = u"";
  } Cases[] = {
      {u" ADDIN ZV.Ref." + G, true, u"ZV.Ref", G, u"", u" ADDIN ZV.Ref." + G},
      {u" ADDIN ZV.Cmt." + G + u"<x/>", true, u"ZV.Cmt", G, u"<x/>", u" ADDIN ZV.Cmt." + G},
      {u" ADDIN ZV.Bib", true, u"ZV.Bib", u"", u"", u" ADDIN ZV.Bib"},
      {u" ADDIN ZV.Rep", true, u"ZV.Rep", u"", u"", u" ADDIN ZV.Rep"},
      {u" ADDIN ZV.Bib." + G, false},  // a list tag with a UID is a foreign field
      {u" ADDIN EN.CITE", false},
      {u" ADDIN ZV.ref." + G, false},
      {u" ADDIN", false},
      {u"ADDIN ZV.Ref." + G, false},
      {u"", false},
      {u" ADDIN ZV.Ref.{short", true, u"ZV.Ref", u"{short", u"", u" ADDIN ZV.Ref.{short"},
  };
  // Data starts right after the UID's closing brace, and CodeText is the input without that data.
  // The UID is not validated, so "{short" comes back as it is.
  for (const Case& C : Cases) {
    WString UID, Data, CodeText, Tag;
    ASSERT_EQ(DecodeKVField(C.Text, UID, Data, CodeText, Tag), C.Ok) << WToUtf8(C.Text);
    if (!C.Ok) continue;
    EXPECT_EQ(Tag, C.Tag);
    EXPECT_EQ(UID, C.UID);
    EXPECT_EQ(Data, C.Data);
    EXPECT_EQ(CodeText, C.CodeText);
  }
}

TEST(FieldCodesTest, KindOfCode) {
  EXPECT_EQ(CodeTextToOleFieldType(u" ADDIN ZV.Cml"), oftCommentList);
  EXPECT_EQ(CodeTextToOleFieldType(u" ADDIN ZV.Fig." + G), oftFigure);
  EXPECT_EQ(CodeTextToOleFieldType(u" PAGE"), oftField);
  EXPECT_EQ(CodeTextToOleFieldType(u""), oftField);
  // The decoder refuses a list tag with a UID, so the code falls back to oftField, the kind given
  // to foreign fields.
  EXPECT_EQ(CodeTextToOleFieldType(u" ADDIN ZV.Cml." + G), oftField);
}

TEST(FieldCodesTest, BookmarkNames) {
  const TGUID Uid = StringToGUID(G);
  const WString Name = BookmarkGenNameBib(Uid);
  EXPECT_EQ(Name, u"_kvb0A1B2C3D_4E5F_6071_8293_A4B5C6D7E8F9");
  // Four characters of prefix plus the 36 of a GUID without braces, its hyphens turned into
  // underscores.
  EXPECT_EQ(Name.size(), 40u);
  EXPECT_EQ(BookmarkExtractUID(Name), G);
  // Surrounding white space is ignored and _kvf works like _kvb, but the prefix is case-sensitive.
  EXPECT_EQ(BookmarkExtractUID(u" \t_kvf0A1B2C3D_4E5F_6071_8293_A4B5C6D7E8F9\r\n"), G);
  EXPECT_EQ(BookmarkExtractUID(u"_KVB0A1B2C3D_4E5F_6071_8293_A4B5C6D7E8F9"), u"");
  EXPECT_EQ(BookmarkExtractUID(u"_toc1234"), u"");
  EXPECT_EQ(BookmarkExtractUID(u""), u"");
  // The length is not checked: whatever follows the prefix is put in braces.
  EXPECT_EQ(BookmarkExtractUID(u"_kvb0A1B"), u"{0A1B}");
  EXPECT_EQ(BookmarkGenNameBibStr(u""), u"_kvb");
}

TEST(FieldCodesTest, GuidTextWithOrWithoutBraces) {
  EXPECT_EQ(StringToGUIDEx(G), StringToGUID(G));
  // Characters 1 to 36 are the GUID without its braces.
  EXPECT_EQ(StringToGUIDEx(G.substr(1, 36)), StringToGUID(G));
  EXPECT_THROW(StringToGUIDEx(u"0A1B2C3D"), EConvertError);
}

}  // namespace
}  // namespace zv
