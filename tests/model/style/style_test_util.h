#pragma once
// Helpers of the style tests: a style's "Def" as compact text, and reading a
// "Def" text into a style.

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

// The definition as it stands inside a style file, written compactly.
inline WString DefText(TStyleConfigFile& Style) {
  TXmlDocument File(u"Style");
  TXmlNode Def = File.Root().NodeNewUnicode(u"Def");
  Style.WriteDefinition(Def);
  TXmlDocument Out;
  Out.Root().Assign(Def);
  return WithoutFinalBreak(Out.ToString());
}

inline void ReadDef(TStyleConfigFile& Style, WStringView Xml) {
  TXmlDocument Doc;
  Doc.FromString(Xml);
  Style.ReadDefinition(Doc.Root());
}

// A fixture's XML without the indentation between elements.
inline WString CompactFixture(const std::string& Name) {
  TXmlDocument Doc;
  Doc.FromUtf8(ReadFixture(Name));
  return WithoutFinalBreak(Doc.ToString());
}

}  // namespace zv::test
