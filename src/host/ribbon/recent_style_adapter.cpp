/*
 * Keeps the working copy of the recent style list between the user settings and its callers. Load
 * copies the stored names in, Add and SetCurrentIndex reorder the copy, and nothing reaches the
 * settings until Save. Names and titles lie in two parallel lists, so a change to one must be
 * matched in the other.
 */
#include "host/ribbon/recent_style_adapter.h"

#include "model/config/cfg_file_info_matrix.h"
#include "model/config/cfg_file_observer.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_list.h"

#include <memory>

namespace zv {

void TRecentStyleAdapter::Load() {
  UpdateChangedConfigs();
  FStyles.Clear();
  FStyles.AddStrings(ConfigAddinUser().RecentStyles);
  FCurrent = ConfigAddinUser().StyleName;
  // The stored current style may be absent from the stored list; this puts it there.
  if (!FCurrent.empty()) MoveToFront(FCurrent);
  UpdateTitles();
}

void TRecentStyleAdapter::Add(const WString& StyleName) {
  UpdateChangedConfigs();
  FCurrent = StyleName;
  if (!StyleName.empty()) MoveToFront(StyleName);
  UpdateTitles();
}

void TRecentStyleAdapter::Save() {
  TKVConfigAddinUser& Config = ConfigAddinUser();
  Config.RecentStyles.Clear();
  Config.RecentStyles.AddStrings(FStyles);
  Config.StyleName = FCurrent;
  Config.Save();
}

void TRecentStyleAdapter::Switch(const WString& StyleName) {
  Load();
  Add(StyleName);
  Save();
}

bool TRecentStyleAdapter::GetExists(int Index) const {
  return Index >= 0 && Index < FStyles.Count() && CfgFileInfoMatrix(cftStyle).FileExists(FStyles.Strings(Index));
}

int TRecentStyleAdapter::GetCurrentIndex() const { return FStyles.IndexOf(FCurrent); }

void TRecentStyleAdapter::SetCurrentIndex(int Index) {
  if (Index < 0 || Index >= FStyles.Count()) return;
  FCurrent = FStyles.Strings(Index);
  FStyles.Move(Index, 0);
  // The same move on both lists keeps each title at its name's index, so the titles need no
  // rebuilding.
  FTitles.Move(Index, 0);
}

void TRecentStyleAdapter::UpdateChangedConfigs() {
  InstanceUser<TStyleConfigList>().Load();
  CfgFileObservers().NotifyAll(nullptr);
}

void TRecentStyleAdapter::MoveToFront(const WString& Name) {
  const int Index = FStyles.IndexOf(Name);
  // A known name is moved, not inserted, so it never stands twice. With ten names held, a new one
  // makes eleven and the last is deleted.
  if (Index >= 0)
    FStyles.Move(Index, 0);
  else
    FStyles.Insert(0, Name);
  while (FStyles.Count() > kMaxStyles) FStyles.Delete(FStyles.Count() - 1);
}

void TRecentStyleAdapter::UpdateTitles() { CfgListNamesToTitles<TStyleConfigList>(FStyles, FTitles, WString()); }

namespace {

std::unique_ptr<TRecentStyleAdapter>& AdapterSlot() {
  static std::unique_ptr<TRecentStyleAdapter> Slot;
  return Slot;
}

}  // namespace

TRecentStyleAdapter& RecentStyleAdapter() {
  std::unique_ptr<TRecentStyleAdapter>& Slot = AdapterSlot();
  if (!Slot) Slot = std::make_unique<TRecentStyleAdapter>();
  return *Slot;
}

// References obtained from RecentStyleAdapter earlier dangle after this, and changes not saved are
// lost.
void ResetRecentStyleAdapter() { AdapterSlot().reset(); }

}  // namespace zv
