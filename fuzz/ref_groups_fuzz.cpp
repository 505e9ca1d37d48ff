// The citation groups of a citation's XML ("Group" elements with "Prefix",
// "Suffix" and "References"), read against the environment's field
// definitions: a read that fails leaves the list as it was, and the
// references a read made are all released. Groups that read are written, and
// what the system wrote reads back to the same text from its second writing on.
#include "core/runtime/exceptions.h"
#include "core/xml/xml_document.h"
#include "format/refs/fmt_ref_group.h"
#include "fuzz_env.h"

#include <memory>

namespace zv {
namespace {

// The groups of Root read into Groups and written as the system writes them;
// raises what reading raises.
WString ReadAndWrite(TFmtRefGroups& Groups, TXmlNode Root) {
  Groups.LoadXML(Root);
  TXmlDocument Written(u"Citation");
  Groups.SaveXML(Written.Root());
  Groups.FreeReferences();
  return Written.ToString();
}

WString Rewritten(const WString& XML) {
  TXmlDocument Doc;
  Doc.FromString(XML);
  TFmtRefGroups Groups(true);
  return ReadAndWrite(Groups, Doc.Root());
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  TXmlDocument Doc;
  try {
    Doc.FromString(fuzz::Text(Data, Size));
  } catch (const EXmlParseError&) {
    return;
  }
  TFmtRefGroups Groups(true);
  Groups.Add(std::make_unique<TFmtRefGroup>()).Prefix = u"kept";
  WString Written;
  try {
    Written = ReadAndWrite(Groups, Doc.Root());
  } catch (const EKV&) {
    if (Groups.Count() != 1 || Groups.Items(0).Prefix != u"kept") __builtin_trap();
    return;
  }
  // Characters XML cannot hold are left out when written, which can empty a
  // detail that reading then drops: the text settles from its second writing on.
  const WString Settled = Rewritten(Written);  // a raise here is a crash
  if (Rewritten(Settled) != Settled) __builtin_trap();
}

}  // namespace zv
