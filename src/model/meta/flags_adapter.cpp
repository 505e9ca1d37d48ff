#include "model/meta/flags_adapter.h"

#include "core/runtime/format.h"
#include "model/kv_consts.h"

namespace zv {

namespace {
// Past 2^32 every 32-bit value is accepted; doubling further changes nothing.
constexpr int64_t kFlagsMaxLimit = int64_t{1} << 32;
}  // namespace

bool TMetaFlagsAdapter::Add(const WString& FlagText) {
  if (FReadonly) return false;
  FTexts.push_back(FlagText);
  if (FFlagsMax < kFlagsMaxLimit) FFlagsMax *= 2;
  return true;
}

bool TMetaFlagsAdapter::Clear() {
  if (FReadonly) return false;
  FTexts.clear();
  FFlagsMax = 1;
  return true;
}

WString TMetaFlagsAdapter::GetText(int32_t FlagsValue) const {
  const uint32_t F = static_cast<uint32_t>(GetFlags(FlagsValue));
  WString Text;
  if (F != 0) {
    // Shifting F by 32 or more would be undefined, hence the second bound.
    for (int32_t I = 0; I < Count() && I < 32; ++I) {
      if (((F >> I) & 1u) == 0) continue;
      Text = Text.empty() ? FTexts[I] : Format(u"%s, %s", {Text, FTexts[I]});
    }
  }
  if (!Text.empty()) Text = Format(u"[%s]", {Text});
  return Text;
}

std::unique_ptr<TMetaFlagsAdapterUser> TMetaFlagsAdapterUser::MakeReadonly() {
  auto Adapter = std::make_unique<TMetaFlagsAdapterUser>(nullptr);
  Adapter->FReadonly = true;
  return Adapter;
}

int32_t TMetaFlagsAdapterUser::GetFlags(int32_t FlagsValue) const {
  // With three captions FFlagsMax is 8, so 5 passes and shows the first and third captions, while
  // 8 or a negative value becomes 0.
  return FlagsValue >= 0 && FlagsValue < FFlagsMax ? FlagsValue : 0;
}

TMetaFlagsAdapterRelations::TMetaFlagsAdapterRelations(const TMetaFieldDef* AFieldDef)
    : TMetaFlagsAdapter(AFieldDef) {
  FReadonly = true;
  FTexts = {u"Files", u"Notes", u"References", u"Directories"};
  FFlagsMax = 16;
}

int32_t TMetaFlagsAdapterRelations::GetFlags(int32_t FlagsValue) const {
  // one bit per linked kind, in caption order: files, notes, references, directories
  static constexpr TKVItemType Kinds[] = {itFile, itNote, itRef, itDir};
  int32_t Result = 0;
  for (int I = 0; I < 4; ++I)
    if (FlagsValue & CRelFlagsMasks[Kinds[I]]) Result |= 1 << I;
  return Result;
}

}  // namespace zv
