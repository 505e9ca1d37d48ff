// XML text through the document wrapper: parsed, walked, and written; what is
// written from UTF-8 text parses again to the same text.
#include "core/runtime/text_conv.h"
#include "core/xml/xml_document.h"
#include "fuzz_env.h"

#include <vector>

namespace zv {
namespace {

// Reads every name, text and attribute without recursion.
void Walk(TXmlNode Root) {
  std::vector<TXmlNode> Pending{Root};
  while (!Pending.empty()) {
    const TXmlNode Node = Pending.back();
    Pending.pop_back();
    Node.GetNameAsUnicode();
    Node.GetValueAsUnicode();
    Node.GetAttribute(u"Version");
    for (int I = 0; I < Node.AttributeCount(); ++I) Node.GetAttributeNameAsUnicode(I);
    for (TXmlNode Child = Node.FirstChild(); Child; Child = Child.NextSibling()) Pending.push_back(Child);
  }
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  TXmlDocument Doc;
  try {
    Doc.FromUtf8(fuzz::Bytes(Data, Size));
  } catch (const EXmlParseError&) {
    return;
  }
  Walk(Doc.Root());
  Doc.Root().FindNodes(u"Item");
  const WString Written = Doc.ToString();
  // The lenient decoder lets a bad lead byte take the bytes after it along, so
  // only UTF-8 text is held to the round trip.
  WString Strict;
  if (!TryStrictUtf8ToW(fuzz::Bytes(Data, Size), Strict)) return;
  TXmlDocument Again;
  Again.FromString(Written);  // a raise here is a crash: the written text is not XML
  if (Again.ToString() != Written) __builtin_trap();
}

}  // namespace zv
