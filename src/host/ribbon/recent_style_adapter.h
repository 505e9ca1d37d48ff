#pragma once
// The recently used styles, at most 10, most recent first, with their titles;
// stored as the user settings' RecentStyles and StyleName. Names are matched
// without regard to letter case; names without a style file drop out.
// Not thread-safe.

#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

namespace zv {

class TRecentStyleAdapter {
 public:
  static constexpr int kMaxStyles = 10;

  // The list from the user settings, with the current style first.
  void Load();
  // StyleName becomes the current and first name; an empty name only clears the current one.
  void Add(const WString& StyleName);
  // Writes the list and the current name to the user settings and saves them.
  void Save();
  // Load, Add, Save.
  void Switch(const WString& StyleName);

  void LoadTitles(TWideStringList& Dest) const { Dest = FTitles; }
  int GetCount() const { return FStyles.Count(); }
  // True when Index is in the list and a style file of that name exists.
  bool GetExists(int Index) const;
  // The place of the current name; -1 when it is not in the list.
  int GetCurrentIndex() const;
  // The name at Index becomes the current one and moves with its title to the
  // first place; an index outside the list does nothing.
  void SetCurrentIndex(int Index);

  // Rereads the user style list and every watched configuration file that changed.
  static void UpdateChangedConfigs();

 private:
  // Moves Name to the first place, or inserts it there, keeping at most kMaxStyles.
  void MoveToFront(const WString& Name);
  // The titles anew; names without a style file are dropped.
  void UpdateTitles();

  WString FCurrent;
  TWideStringList FStyles;
  TWideStringList FTitles;
};

// Made on first use.
TRecentStyleAdapter& RecentStyleAdapter();
// Drops the object so that the next use makes it anew (tests).
void ResetRecentStyleAdapter();

}  // namespace zv
