/*
 * Covers the XML document and its nodes from parsing to writing: names, attributes, texts and
 * references, layout, tree edits, binary content and files. Nodes refer into their document's
 * tree, so a change made through one shows in the document's text, which many tests compare. Very
 * deep and very long inputs check that the work neither recurses nor grows out of proportion.
 */
#include "core/xml/xml_document.h"

#include "core/files/file_io.h"
#include "core/runtime/text_conv.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

TEST(XmlDocument, ToStringDropsTheDeclarationForGood) {
  TXmlDocument Doc(u"Style");
  EXPECT_EQ(Doc.ToStringWithDeclaration(), u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Style/>\n");
  // This call changes the document: the declaration is removed, not just left out of the result,
  // so the order of these checks matters.
  EXPECT_EQ(Doc.ToString(), u"<Style/>\n");
  EXPECT_EQ(Doc.ToStringWithDeclaration(), u"<Style/>\n");
}

TEST(XmlDocument, NamesAndAttributes) {
  TXmlDocument Doc;
  Doc.FromString(u"<style Version=\"2\" a=\"1\"><Def/></style>");
  TXmlNode Root = Doc.Root();
  // Element names compare exactly here, while the attribute lookups below ignore letter case.
  EXPECT_FALSE(Root.IsElement(u"Style"));
  EXPECT_TRUE(Root.IsElement(u"style"));
  EXPECT_EQ(Root.GetAttribute(u"version"), u"2");
  EXPECT_EQ(Root.GetAttribute(1), u"1");
  // An index past the end gives an empty text, but a negative one fails an assertion.
  EXPECT_EQ(Root.GetAttribute(5), u"");
  EXPECT_THROW(Root.GetAttribute(-1), EAssertionFailed);
  int Index;
  EXPECT_TRUE(Root.HasAttribute(u"A", Index));
  EXPECT_EQ(Index, 1);
  EXPECT_FALSE(Root.HasAttribute(u"b", Index));
  EXPECT_EQ(Index, -1);
  // Adding does not look for an existing name, so the element now has two attributes called a, and
  // a lookup by name finds the first.
  Root.AddAttribute(u"a", u"second");
  EXPECT_EQ(Root.AttributeCount(), 3);
  EXPECT_EQ(Root.GetAttribute(u"a"), u"1");
  // SetAttribute replaces the value of a match in any letter case and appends the attribute when
  // there is none.
  Root.SetAttribute(u"VERSION", u"3");
  Root.SetAttribute(u"new", u"x");
  Root.SetAttributeNameAsUnicode(0, u"ver");
  // Renaming at an index past the end does nothing.
  Root.SetAttributeNameAsUnicode(9, u"none");
  EXPECT_EQ(Root.GetAttributeNameAsUnicode(0), u"ver");
  EXPECT_EQ(Root.GetAttributeNameAsUnicode(9), u"");
  EXPECT_TRUE(Root.NodeByNameUnicode(u"DEF"));
  EXPECT_FALSE(Root.NodeByNameUnicode(u"Desc"));
  // The fold is the same both ways, also between an ASCII and a non-ASCII name.
  TXmlDocument Kelvin;
  // U+212A is the Kelvin sign, whose lower case is k. Both children therefore match either
  // spelling, and the first in the document wins.
  Kelvin.FromString(u"<r><\u212Aey>1</\u212Aey><key>2</key></r>");
  EXPECT_EQ(Kelvin.Root().NodeByNameUnicode(u"KEY").GetValueAsUnicode(), u"1");
  EXPECT_EQ(Kelvin.Root().NodeByNameUnicode(u"\u212Aey").GetValueAsUnicode(), u"1");
  Root.SetNameAsUnicode(u"Style");
  EXPECT_EQ(Doc.ToString(), u"<Style ver=\"3\" a=\"1\" a=\"second\" new=\"x\"><Def/></Style>\n");
}

TEST(XmlDocument, TextsSurviveAsData) {
  // A character above U+FFFF, markup characters, a one-blank text, CR LF in a
  // text and line breaks in an attribute all come back unchanged.
  const WString Emoji = u"a\U0001F600<&>\"b";
  TXmlDocument Doc(u"R");
  Doc.Root().AddAttribute(u"v", Emoji);
  // XML readers turn a raw line break or tab in an attribute into a blank, so these have to be
  // written as references to survive.
  Doc.Root().AddAttribute(u"lines", u"x\r\ny\nz\t");
  Doc.Root().NodeNewUnicode(u"blank").SetValueAsUnicode(u" ");
  Doc.Root().NodeNewUnicode(u"crlf").SetValueAsUnicode(u"1\r\n2");
  const WString Text = Doc.ToString();
  // The emoji stands in the text as its two surrogate units, not as a numeric reference.
  EXPECT_NE(UTF8EncodeEx(Text).find("\xED\xA0\xBD\xED\xB8\x80"), std::string::npos);
  TXmlDocument Back;
  Back.FromString(Text);
  EXPECT_EQ(Back.Root().GetAttribute(u"v"), Emoji);
  EXPECT_EQ(Back.Root().GetAttribute(u"lines"), u"x\r\ny\nz\t");
  EXPECT_EQ(Back.Root().NodeByNameUnicode(u"blank").GetValueAsUnicode(), u" ");
  EXPECT_EQ(Back.Root().NodeByNameUnicode(u"crlf").GetValueAsUnicode(), u"1\r\n2");
  // Entities of every form.
  Back.FromString(u"<r a='&#x1F600;&lt;'><![CDATA[<raw>]]></r>");
  EXPECT_EQ(Back.Root().GetAttribute(u"a"), u"\U0001F600<");
  EXPECT_EQ(Back.Root().GetValueAsUnicode(), u"<raw>");
}

TEST(XmlDocument, NoDocumentTypeEntitiesAndBadTextKeepsTheContent) {
  TXmlDocument Doc(u"Keep");
  // These are an empty text, crossed tags, text without an element and an unfinished tag. A failed
  // parse must not cost the document its old tree.
  const WString Cases[] = {u"", u"<a><b></a>", u"text only", u"<a x='1' x='2'"};
  for (const auto& C : Cases) {
    EXPECT_THROW(Doc.FromString(C), EXmlParseError) << WToUtf8(C);
    EXPECT_EQ(Doc.ToString(), u"<Keep/>\n");
  }
  Doc.FromString(
      u"<!DOCTYPE r [<!ENTITY e 'expanded'><!ENTITY x SYSTEM 'file:///etc/passwd'>]><r><a>&e;</a><b>&x;</b></r>");
  // Entities declared in the document type are not expanded, whether internal or external: the
  // reference stays as literal text.
  EXPECT_EQ(Doc.Root().NodeByNameUnicode(u"a").GetValueAsUnicode(), u"&e;");
  EXPECT_EQ(Doc.Root().NodeByNameUnicode(u"b").GetValueAsUnicode(), u"&x;");
}

TEST(XmlDocument, ReadableLayout) {
  // An element holding just text stays on one line, child elements are indented by two blanks, and
  // text among elements gets a line of its own.
  const WString S = u"<a x=\"1&#10;2\"><b>t</b><c><d/></c>mixed<e/></a>";
  EXPECT_EQ(TXmlDocument::Format(S, true),
            u"<a x=\"1&#10;2\">\r\n  <b>t</b>\r\n  <c>\r\n    <d/>\r\n  </c>\r\n  mixed\r\n  <e/>\r\n</a>\r\n");
  // Blanks between elements are layout, not data: a readable text reads back compact.
  EXPECT_EQ(TXmlDocument::Format(u"<a>\r\n  <b>t</b>\r\n</a>\r\n", false), u"<a><b>t</b></a>\n");
}

TEST(XmlDocument, ElementEdits) {
  TXmlDocument Doc;
  Doc.FromString(u"<Def><Layers><o><Bibliography k='1'><Sort>x</Sort></Bibliography></o><o/></Layers><TitlePos/></Def>");
  TXmlNode Def = Doc.Root();
  TXmlNode Layer = Def.NodeByNameUnicode(u"layers").Nodes(0);
  TXmlNode Refs = Layer.NodeInsertUnicode(0, u"References");
  // NodeAdd moves the node: Bibliography leaves the layer and ends up below References, as the
  // expected text shows.
  Refs.NodeAdd(Layer.NodeByNameUnicode(u"Bibliography"));
  TXmlNode Copy = Layer.NodeNewUnicode(u"Comments").NodeNewUnicode(u"X");
  // Assign copies the name as well as the content, so X becomes a second Bibliography and the
  // source stays in place.
  Copy.Assign(Refs.NodeByNameUnicode(u"Bibliography"));
  EXPECT_EQ(Layer.NodeIndexByName(u"comments"), 1);
  // Assigning from a node inside the target keeps a copy of it.
  TXmlNode Outer = Def.NodeNewUnicode(u"Outer");
  Outer.NodeNewUnicode(u"Inner").SetValueAsUnicode(u"v");
  // Inner belongs to the content being replaced, so it must be copied before the old content goes.
  Outer.Assign(Outer.NodeByNameUnicode(u"Inner"));
  EXPECT_EQ(Doc.ToString(),
            u"<Def><Layers><o><References><Bibliography k=\"1\"><Sort>x</Sort></Bibliography></References>"
            u"<Comments><Bibliography k=\"1\"><Sort>x</Sort></Bibliography></Comments></o><o/></Layers>"
            u"<TitlePos/><Inner>v</Inner></Def>\n");
  const auto All = Def.FindNodes(u"bibliography");
  ASSERT_EQ(All.size(), 2u);
  EXPECT_EQ(All[0].Parent().GetNameAsUnicode(), u"References");
  Layer.NodeDelete(1);
  // An index past the end is ignored, so one child remains after both calls.
  Layer.NodeDelete(7);
  EXPECT_EQ(Layer.NodeCount(), 1);
  EXPECT_EQ(Def.NodeIndexByName(u"missing"), -1);
}

TEST(XmlDocument, DeeplyNestedTextIsSearchedWithoutRecursion) {
  constexpr int kDepth = 100000;
  std::string Text;
  for (int I = 0; I < kDepth; ++I) Text += "<n>";
  for (int I = 0; I < kDepth; ++I) Text += "</n>";
  TXmlDocument Doc;
  Doc.FromUtf8(Text);
  // The node searched from is not counted: the root is itself an n, which leaves one fewer than
  // the depth.
  EXPECT_EQ(Doc.Root().FindNodes(u"N").size(), static_cast<size_t>(kDepth - 1));
}

TEST(XmlDocument, ChildrenAndAttributesAsRanges) {
  TXmlDocument Doc;
  Doc.FromString(u"<r a='1' B='&lt;2'>t<x/><!--c--><X>v</X><x>w</x></r>");
  const TXmlNode Root = Doc.Root();
  WString Seen;
  for (const TXmlAttribute A : Root.Attributes()) Seen += A.Name() + u"=" + A.Value() + u";";
  // Text nodes are among the children and show as #, but the comment between the elements does not
  // appear.
  for (const TXmlNode C : Root.Children()) Seen += (C.IsElement() ? C.GetNameAsUnicode() : u"#") + u";";
  EXPECT_EQ(Seen, u"a=1;B=<2;#;x;X;x;");
  EXPECT_EQ(Root.ElementCount(), 3);
  ASSERT_EQ(Root.ChildElements().size(), 3u);
  // Exact names: letter case counts, unlike NodeByNameUnicode.
  EXPECT_EQ(Root.ChildElement(u"X").GetValueAsUnicode(), u"v");
  EXPECT_FALSE(Root.ChildElement(u"y"));
  // An empty node may be asked for a child and answers with another empty node.
  EXPECT_FALSE(TXmlNode().ChildElement(u"x"));
  TXmlDocument Nested;
  Nested.FromString(u"<d><a><b/><a><b>inner</b></a></a><B/><b>last</b></d>");
  WString Order;
  // Descendants come in document order and match exactly, so B is skipped; FindNodes below ignores
  // case and finds four.
  for (const TXmlNode B : Nested.Root().Descendants(u"b")) Order += B.Parent().GetNameAsUnicode() + u";";
  EXPECT_EQ(Order, u"a;a;d;");
  EXPECT_EQ(Nested.Root().FindNodes(u"b").size(), 4u);
}

// A crafted file nests far deeper than any real one: walking, copying and
// removing such a tree must not exhaust the stack.
TEST(XmlDocument, DeepTreesAreWalkedCopiedAndRemovedWithoutRecursion) {
  constexpr int kDepth = 200000;
  std::string Text = "<r><keep/>";
  for (int I = 0; I < kDepth; ++I) Text += "<n>";
  Text += "<leaf>x</leaf>";
  for (int I = 0; I < kDepth; ++I) Text += "</n>";
  Text += "</r>";
  TXmlDocument Doc;
  Doc.FromUtf8(Text);
  TXmlNode Root = Doc.Root();
  const std::vector<TXmlNode> Leaves = Root.Descendants(u"leaf");
  ASSERT_EQ(Leaves.size(), 1u);
  EXPECT_EQ(Leaves[0].GetValueAsUnicode(), u"x");
  const TXmlNode Keep = Root.ChildElement(u"keep");
  const TXmlNode Deep = Root.ChildElement(u"n");
  TXmlNode First = Root.NodeNewUnicode(u"first");
  // First takes over the name n with the copied tree, which is why the count below is three full
  // chains.
  First.Assign(Deep);
  Root.NodeNewUnicode(u"second").Assign(Deep);
  EXPECT_EQ(Root.Descendants(u"leaf").size(), 3u);
  EXPECT_EQ(Root.FindNodes(u"N").size(), static_cast<size_t>(3 * kDepth));
  // Deep content replaced, a deep child removed, and one deleted by position.
  First.Assign(Keep);
  // The children are now keep, the deep n, a second keep and the copied n. Removing the deep one
  // moves the copy to index 2, where the next call deletes it.
  Root.NodeRemove(Deep);
  Root.NodeDelete(2);
  EXPECT_EQ(Doc.ToString(), u"<r><keep/><keep/></r>\n");
}

// A numeric reference to no character (above U+10FFFF, however many digits,
// or 0) reads as U+FFFD; what follows it stays, and so does every other text.
TEST(XmlDocument, ReferencesToNoCharacterReadAsReplacement) {
  // The trailing abcd shows that what follows a reference is kept. 1114112 is 0x110000, the first
  // value past the last character, and 0x100000041 must not wrap at 32 bits into the letter A. A
  // capital X, missing digits or a missing semicolon leave the text literal. "&amp;lt;" is
  // resolved once, to "&lt;", and not again.
  struct Case {
    WStringView Reference, Text;
  } Cases[] = {
      {u"&#x200000;", u"\uFFFDabcd"},      {u"&#x7FFFFFFF;", u"\uFFFDabcd"},
      {u"&#x110000;", u"\uFFFDabcd"},      {u"&#1114112;", u"\uFFFDabcd"},
      {u"&#x100000041;", u"\uFFFDabcd"},   {u"&#x100000000;", u"\uFFFDabcd"},
      {u"&#99999999999999999999;", u"\uFFFDabcd"}, {u"&#0;", u"\uFFFDabcd"},
      {u"&#x10FFFF;", u"\U0010FFFFabcd"}, {u"&#65;&#x42;", u"ABabcd"},
      {u"&#X41;", u"&#X41;abcd"},          {u"&#x;&#;&#12", u"&#x;&#;&#12abcd"},
      {u"&amp;lt;&quot;&apos;&gt;", u"&lt;\"'>abcd"}, {u"&ampx;&e;", u"&ampx;&e;abcd"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(WToUtf8(C.Reference));
    const WString Ref(C.Reference);
    TXmlDocument Doc;
    Doc.FromString(u"<r a='" + Ref + u"abcd'>" + Ref + u"abcd<![CDATA[" + Ref + u"]]></r>");
    EXPECT_EQ(Doc.Root().GetAttribute(u"a"), C.Text);
    EXPECT_EQ(Doc.Root().FirstChild().GetValueAsUnicode(), C.Text);
    // The second child is the CDATA section, where references are plain characters.
    EXPECT_EQ(Doc.Root().FirstChild().NextSibling().GetValueAsUnicode(), Ref);
    // What the document writes is XML again and reads back the same.
    TXmlDocument Back;
    // Literal ampersands must be escaped on writing, or a text such as "&#X41;" could not be
    // relied on to come back unchanged.
    Back.FromString(Doc.ToString());
    EXPECT_EQ(Back.Root().GetAttribute(u"a"), C.Text);
    EXPECT_EQ(Back.Root().FirstChild().GetValueAsUnicode(), C.Text);
  }
}

// A long text of references resolves in one pass.
TEST(XmlDocument, LongTextsOfReferencesResolveInOnePass) {
  // Each text holds 2^18 pairs, over half a million references. Shifting the rest of the text at
  // each one would take quadratic time.
  constexpr int kReferences = 1 << 18;
  std::string Text = "<r a='";
  for (int I = 0; I < kReferences; ++I) Text += "&#x200000;&lt;";
  Text += "'>";
  for (int I = 0; I < kReferences; ++I) Text += "&#x200000;&lt;";
  Text += "</r>";
  TXmlDocument Doc;
  Doc.FromUtf8(Text);
  WString Expected;
  for (int I = 0; I < kReferences; ++I) Expected += u"\uFFFD<";
  EXPECT_EQ(Doc.Root().GetAttribute(u"a"), Expected);
  EXPECT_EQ(Doc.Root().GetValueAsUnicode(), Expected);
}

TEST(XmlDocument, BinaryContent) {
  for (const auto Encoding : {xbeHex, xbeBase64}) {
    TXmlDocument Doc(u"R");
    Doc.SetBinaryEncoding(Encoding);
    TXmlNode Node = Doc.Root().NodeNewUnicode(u"bin");
    // The length is given because the first byte is zero and would otherwise end the string at
    // once.
    const std::string Bytes("\x00\xFF\x10zv\x7F", 6);
    std::stringstream In(Bytes);
    Node.FromStream(&In);
    EXPECT_EQ(Node.GetValueAsUnicode(), Encoding == xbeHex ? u"00FF107A767F" : u"AP8QenZ/");
    // The longer old content shows that the stream is replaced as a whole; writing over its start
    // would leave a tail.
    std::stringstream Out("old content that is longer");
    ASSERT_TRUE(Node.ToStream(&Out));
    EXPECT_EQ(Out.str(), Bytes);
    Node.SetValueAsUnicode(u"not binary!");
    // Text that does not decode is reported by the result, not by an exception.
    EXPECT_FALSE(Node.ToStream(&Out));
    EXPECT_FALSE(Doc.Root().ToStream(&Out));
    std::stringstream Empty;
    Doc.Root().FromStream(&Empty);
    EXPECT_EQ(Doc.Root().GetValueAsUnicode(), u"");
  }
}

using XmlDocumentFiles = test::HomeTest;

TEST_F(XmlDocumentFiles, FromFileAndToFile) {
  const WString Path = Utf8ToW(Home.Path() + "/style.xml");
  TXmlDocument Doc(u"Old");
  // The file does not exist yet: loading returns false and keeps the current document.
  EXPECT_FALSE(Doc.FromFile(Path, false));
  EXPECT_EQ(Doc.ToString(), u"<Old/>\n");
  // Both rounds use one path, so the second overwrites the first. The bytes on disk are compared
  // for the plain form, and the ciphered form is checked by reading it back.
  for (const bool Cipher : {false, true}) {
    TXmlDocument Out(u"Style");
    Out.Root().AddAttribute(u"v", u"\U0001F600");
    EXPECT_TRUE(Out.ToFile(Path, Cipher));
    if (!Cipher) {
      EXPECT_EQ(Home.ReadFile("style.xml"), "<Style v=\"\xED\xA0\xBD\xED\xB8\x80\"/>\n");
    }
    WString Data;
    // This overload also hands back the text that was read, after any deciphering.
    EXPECT_TRUE(Doc.FromFile(Path, Data, Cipher));
    EXPECT_EQ(Data, u"<Style v=\"\U0001F600\"/>\n");
    EXPECT_EQ(Doc.Root().GetAttribute(u"V"), u"\U0001F600");
  }
}

}  // namespace
}  // namespace zv
