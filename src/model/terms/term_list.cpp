#include "model/terms/term_list.h"

#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/files/text_encoding.h"
#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"

#include <algorithm>

namespace zv {

TCfgTermList::TCfgTermList(TInitKey) {
  // Equal terms keep their place side by side, and a search finds the first.
  FList.Duplicates = dupAccept;
}

TCfgTermList::~TCfgTermList() = default;

void TCfgTermList::Init(TInitKey) {
  FFileMainName = GetFileMainName();
  FObserver = std::make_unique<TKVCfgFileObserver>([this](void* Sender) { OnReload(Sender); }, cftUnknown);
  Load();
}

void TCfgTermList::Load() {
  const WString Path = ConfigPath() + FFileMainName;
  if (!WideFileExists(Path)) return;
  WString Text;
  try {
    if (!KVFileToStrWAutoDetectEncoding(Path, Text)) return;
  } catch (const EKV& E) {
    DbgInfo(Format(u"Cannot read \"%s\": %s", {Path, E.Message()}), u"TCfgTermList.Load");
    return;
  }
  FList.SetSorted(false);
  FList.SetText(Text);
  FList.SetSorted(true);
  UpdateMaxLen();
  Loaded();
  FObserver->SetFileName(Path);
}

int32_t TCfgTermList::IndexOf(const WString& Value) const {
  if (Length(Value) > FMaxLen) return -1;
  return FList.IndexOf(Value);
}

bool TCfgTermList::Add(const WString& Value) {
  if (FList.IndexOf(Value) >= 0) return false;
  const int32_t Index = FList.Add(Value);
  Added(Index);
  FMaxLen = std::max(FMaxLen, Length(Value));
  return true;
}

void TCfgTermList::Delete(int32_t Index) {
  FList.Delete(Index);
  UpdateMaxLen();
}

WString TCfgTermList::GetItems(int32_t AIndex) const {
  if (AIndex < 0) return WString();
  return FList.Strings(AIndex);
}

void TCfgTermList::UpdateMaxLen() {
  FMaxLen = 0;
  for (int32_t I = 0; I < FList.Count(); ++I) FMaxLen = std::max(FMaxLen, Length(FList.Strings(I)));
}

void TCfgTermList::Save() {
  const WString Path = ConfigPath() + FFileMainName;
  KVStrToFileWWithEncodingType(Path, fetUnicode, FList.Text(), true);
  FObserver->SetFileName(Path);
}

void TCfgTermList::OnReload(void*) { Load(); }

void TCfgTermList::Added(int32_t) {}

void TCfgTermList::Loaded() {}

}  // namespace zv
