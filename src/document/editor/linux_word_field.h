#pragma once
// TLinuxWordField: the field of a document the host knows only through the
// add-in's requests. It reads its code and index from its snapshot entry and
// its data from the cached document variables, and queues every change as a
// document action of the reply.

#include "document/editor/ole_field.h"

namespace zv {

// The longest encoded field data a document variable takes, in UTF-16 units.
inline constexpr int kMaxFieldDataLength = 65000;

class TLinuxWordField final : public TKVOleField {
 public:
  using TKVOleField::TKVOleField;

  bool GetValidate() const override { return true; }
  void GetFieldFont(WString& FontName, int32_t& FontSize) const override;
  void Locate() override;
  void MoveCursor() override {}

 protected:
  WString DoGetCode() override;
  WString DoGetData() override;
  int32_t DoGetIndex() override;
  void DoSetData(const WString& Value) override;
  void DoResetID(const WString& NewUID, const WString& NewCode) override;
  void DoWriteFootnotes(const TKVFootnoteResults& Results) override;
  void DoWriteResult(const WString& Text, bool IsRTF) override;

 private:
  // True and the data when the document holds field data for ID.
  bool FindStoredData(const WString& ID, WString& Data) const;
};

}  // namespace zv
