#pragma once
// TReferences: a list of references that writes and reads the references
// payload, a "References" element with one "Item" element per reference.

#include "core/xml/xml_document.h"
#include "model/items/categorized_items.h"
#include "model/items/reference.h"

namespace zv {

using TReferenceEnumerator = TItemEnumerator<TReference>;

// The records a non-owning list makes (NewItem, loading) belong to the caller.
class TReferences : public TCategorizedItems {
 public:
  TReferences(bool AOwnsItems, bool AUseHash) : TCategorizedItems(itRef, AOwnsItems, AUseHash) {}

  TReference* Items(int32_t Index) const;
  TReferenceEnumerator GetEnumerator() const { return TReferenceEnumerator(*this); }
  // A new record from DoCreateItem, appended.
  TReference* NewItem();

  // Clears the list unless Append, then reads the payload text. A text that is
  // not XML raises EXmlParseError and leaves the list as it was; an item that
  // cannot be read raises EReferencesPayload naming it, after the items before
  // it were read, and leaves no record for it.
  virtual void LoadFromXML(const WString& Text, bool Append);
  // Clears the list and reads Node when it is a "References" element.
  virtual void LoadFromXML(TXmlNode Node);
  // The payload text, without XML declaration.
  virtual WString SaveToXML();
  // Node becomes the "References" element of the list.
  virtual void SaveToXML(TXmlNode Node);

 protected:
  virtual TItemPtr<TReference> DoCreateItem() { return MakeItem<TReference>(); }

 private:
  void LoadItems(TXmlNode Node);
};

}  // namespace zv
