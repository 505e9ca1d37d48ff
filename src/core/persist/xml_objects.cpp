#include "core/persist/xml_objects.h"

#include "core/files/file_io.h"
#include "core/persist/collection.h"
#include "core/persist/xml_persistent.h"

namespace zv {

void FromObject(TXmlNode Node, TPersistent& Obj, bool WriteRoot) {
  TNativeXMLWriter Writer(Node.Document(), GetXMLPropFormat(Node.Document()));
  if (auto* Collection = dynamic_cast<TCollection*>(&Obj))
    Writer.WriteCollection(*Collection, Node);
  else
    Writer.Write(Obj, Node, WriteRoot, true);
}

void ToObject(TXmlNode Node, TPersistent& Obj, bool ReadRoot) {
  if (!Node) return;
  TNativeXMLReader Reader(GetXMLPropFormat(Node.Document()));
  if (auto* Collection = dynamic_cast<TCollection*>(&Obj))
    Reader.ReadCollection(*Collection, Node);
  else
    Reader.Read(Obj, Node, ReadRoot);
}

bool ObjectToString(TPersistent& Obj, WString& S, WStringView RootName) {
  TXmlDocument Doc(RootName.empty() ? WStringView(Obj.ClassName()) : RootName);
  TNativeXMLWriter Writer(Doc, pfNodes);
  if (auto* Collection = dynamic_cast<TCollection*>(&Obj))
    Writer.WriteCollection(*Collection, Doc.Root());
  else
    Writer.Write(Obj, Doc.Root(), true, true);
  S = Doc.ToString();
  return true;
}

bool ObjectFromString(TPersistent& Obj, WStringView S, WStringView RootName) {
  TXmlDocument Doc;
  Doc.FromString(S);
  const TXmlNode Root = Doc.Root();
  if (!RootName.empty() && Root.GetNameAsUnicode() != RootName) return false;
  TNativeXMLReader Reader(pfNodes);
  if (auto* Collection = dynamic_cast<TCollection*>(&Obj)) {
    Reader.ReadCollection(*Collection, Root);
  } else if (dynamic_cast<TCollectionItem*>(&Obj) != nullptr) {
    if (const TXmlNode First = Root.FirstChild()) Reader.Read(Obj, First, false);
  } else {
    Reader.Read(Obj, Root, true);
  }
  return true;
}

bool ObjectToFile(TPersistent& Obj, const WString& FileName, WStringView RootName, bool Encrypt) {
  WString S;
  return ObjectToString(Obj, S, RootName) && KVStrToFile8(FileName, S, Encrypt);
}

bool ObjectFromFile(TPersistent& Obj, const WString& FileName, WStringView RootName, bool Decrypt) {
  WString S;
  return KVFileToStr8(FileName, S, Decrypt) && ObjectFromString(Obj, S, RootName);
}

}  // namespace zv
