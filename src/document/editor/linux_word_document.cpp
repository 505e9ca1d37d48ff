/*
 * Answers the base document's questions from the request being handled and puts changes into the
 * reply. Its field class makes CreateField in the base class return TLinuxWordField objects.
 */
#include "document/editor/linux_word_document.h"

#include "core/messages/translation.h"
#include "core/protocol/field_codes.h"
#include "core/protocol/net_mode.h"
#include "document/editor/linux_word_field.h"

namespace zv {

TKVOleFieldClass TLinuxWordDocument::GetFieldClass() const { return NewOleField<TLinuxWordField>; }

std::unique_ptr<TKVOleField> TLinuxWordDocument::GetCurrentField() {
  std::unique_ptr<TKVOleField> Field = GetFieldClass()(FieldData(), oftNone);
  TNetMode& Net = NetMode();
  // Only an entry that is present is attached; the code is passed on either way.
  if (Net.FCurrentFieldJo) Field->SetFieldJo(Net.FCurrentFieldJo);
  Field->SetFieldJoInfo(Net.GetCurrentFieldCode());
  return Field;
}

WString TLinuxWordDocument::GetCurrentBibUID() const { return BookmarkExtractUID(NetMode().GetCurrentBibUID()); }

bool TLinuxWordDocument::LocateBookmark(const WString& Name) {
  NetMode().SetResponeLocateBookmark(Name, u"bookmark", _(u"Bibliography has not been generated in this document."));
  return false;
}

TKVOleEditorProp& TLinuxWordDocument::GetOleEditorProp() {
  // Set on each call, so a caller's change to these two values through the returned reference
  // lasts only until the next call.
  FOleEditorProp.FTabStop = 21.0;
  FOleEditorProp.FCharSpace = 0.25;
  return FOleEditorProp;
}

WString TLinuxWordDocument::FindFieldData(const WString& FieldID) const {
  WString Data;
  // The found flag can be dropped because a miss leaves Data empty.
  FieldData().LoadCachedData(FieldID, Data);
  return Data;
}

TKVProducerClass TLinuxWordDocument::GetProducerClass() const { return NewProducer<TKVRtfProducerEx>; }

std::unique_ptr<TKVOleDocument> TLinuxWordApplication::NewDocument() const { return Create<TLinuxWordDocument>(); }

std::unique_ptr<TKVOleApplication> DoCreateKVOleApplication() { return std::make_unique<TLinuxWordApplication>(); }

}  // namespace zv
