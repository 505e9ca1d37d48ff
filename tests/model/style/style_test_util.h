#pragma once
// Helpers of the style tests: a style's "Def" as compact text, reading a "Def"
// text into a style as a current-version file holds it, and style fixtures.

#include "core/xml/xml_document.h"
#include "model/style/style_config_file.h"
#include "support/test_env.h"

#include <string>

namespace zv::test {

// Without the line break that ends a written document.
inline WString WithoutFinalBreak(WString S) {
  while (!S.empty() && S.back() == u'\n') S.pop_back();
  return S;
}

// The first child element of exactly that name, or a null handle.
inline TXmlNode ExactChild(TXmlNode Parent, WStringView Name) {
  for (TXmlNode C = Parent.FirstChild(); C; C = C.NextSibling())
    if (C.IsElement(Name)) return C;
  return TXmlNode();
}

// An element of a document as compact text.
inline WString ElementText(TXmlNode Element) {
  TXmlDocument Out;
  Out.Root().Assign(Element);
  return WithoutFinalBreak(Out.ToString());
}

// The "Def" element of a style file's text.
inline WString DefOfFile(WStringView FileText) {
  TXmlDocument Doc;
  Doc.FromString(FileText);
  return ElementText(ExactChild(Doc.Root(), u"Def"));
}

// The definition as the style writes it into its file.
inline WString DefText(TStyleConfigFile& Style) { return DefOfFile(Style.SaveToString(Style.Name())); }

inline void ReadDef(TStyleConfigFile& Style, WStringView Def) {
  Style.LoadFromString(u"<Style><Desc Version=\"213\"/>" + WString(Def) + u"</Style>", Style.Name());
}

// A fixture's XML without the indentation between elements.
inline WString CompactFixture(const std::string& Name) {
  TXmlDocument Doc;
  Doc.FromUtf8(ReadFixture(Name));
  return WithoutFinalBreak(Doc.ToString());
}

}  // namespace zv::test
