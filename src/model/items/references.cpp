#include "model/items/references.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"

namespace zv {

namespace {

constexpr char16_t kRootName[] = u"References";

}  // namespace

TReference* TReferences::Items(int32_t Index) const {
  auto* Reference = dynamic_cast<TReference*>(TCategorizedItems::Items(Index));
  KV_ASSERT(Reference != nullptr);
  return Reference;
}

TReference* TReferences::NewItem() {
  TItemPtr<TReference> Item = DoCreateItem();
  AddItem(Item.get());
  return Item.release();
}

void TReferences::LoadItems(TXmlNode Node) {
  int Position = 0;
  for (TXmlNode Child = Node.FirstChild(); Child; Child = Child.NextSibling()) {
    if (!Child.IsElement()) continue;
    ++Position;
    TReference* Item = NewItem();
    try {
      Item->LoadFromXML(Child);
    } catch (const EKV& E) {
      Delete(Count() - 1);
      if (!OwnsItems()) Item->Free();
      throw EReferencesPayload(Format(u"Reference %d of the payload cannot be read: %s", {Position, E.Message()}));
    }
  }
}

void TReferences::LoadFromXML(const WString& Text, bool Append) {
  if (Text.empty()) {
    if (!Append) Clear();
    return;
  }
  // parsed before anything is cleared, so a broken text loses nothing
  TXmlDocument Doc;
  Doc.FromString(Text);
  if (!Append) Clear();
  const TXmlNode Root = Doc.Root();
  if (Root.IsElement(kRootName)) LoadItems(Root);
}

void TReferences::LoadFromXML(TXmlNode Node) {
  Clear();
  if (Node && Node.IsElement(kRootName)) LoadItems(Node);
}

WString TReferences::SaveToXML() {
  TXmlDocument Doc(kRootName);
  SaveToXML(Doc.Root());
  return Doc.ToString();
}

void TReferences::SaveToXML(TXmlNode Node) {
  Node.SetNameAsUnicode(kRootName);
  for (int32_t I = 0; I < Count(); ++I) Items(I)->SaveToXML(Node.NodeNewUnicode(u"Item"));
}

}  // namespace zv
