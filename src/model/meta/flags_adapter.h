#pragma once
// Flag adapters turn the integer value of a flags field into a caption text
// such as "[Files, Notes]": one caption per bit.

#include "core/runtime/wstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

class TMetaFieldDef;

class TMetaFlagsAdapter {
 public:
  explicit TMetaFlagsAdapter(const TMetaFieldDef* AFieldDef) : FFieldDef(AFieldDef) {}
  virtual ~TMetaFlagsAdapter() = default;
  TMetaFlagsAdapter(const TMetaFlagsAdapter&) = delete;
  TMetaFlagsAdapter& operator=(const TMetaFlagsAdapter&) = delete;

  // Both refuse (false, nothing done) while the captions are read-only.
  bool Add(const WString& FlagText);
  bool Clear();
  // The captions of the set bits of GetFlags(FlagsValue), "[A, B]"; empty for none.
  WString GetText(int32_t FlagsValue) const;
  int32_t Count() const { return static_cast<int32_t>(FTexts.size()); }
  const TMetaFieldDef* FieldDef() const { return FFieldDef; }
  bool Readonly() const { return FReadonly; }

 protected:
  // The bits that the captions describe; 0 for a value outside them.
  virtual int32_t GetFlags(int32_t FlagsValue) const = 0;

  // One more than the largest value accepted: 2 to the number of captions,
  // held wide enough that the doubling never overflows.
  int64_t FFlagsMax = 1;
  const TMetaFieldDef* FFieldDef;
  bool FReadonly = false;
  std::vector<WString> FTexts;
};

// A flags field defined by the user's data: the value itself when in range.
class TMetaFlagsAdapterUser : public TMetaFlagsAdapter {
 public:
  using TMetaFlagsAdapter::TMetaFlagsAdapter;
  // An adapter whose captions stay empty, for the shared placeholder.
  static std::unique_ptr<TMetaFlagsAdapterUser> MakeReadonly();

 protected:
  int32_t GetFlags(int32_t FlagsValue) const override;
};

// The record field "rel_flags": the kinds of linked records in a relation mask.
class TMetaFlagsAdapterRelations : public TMetaFlagsAdapter {
 public:
  explicit TMetaFlagsAdapterRelations(const TMetaFieldDef* AFieldDef);

 protected:
  int32_t GetFlags(int32_t FlagsValue) const override;
};

}  // namespace zv
