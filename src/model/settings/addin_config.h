#pragma once
// The add-in's user settings ("WordAddinConfig.dat") with their keyboard
// shortcuts, and the process-wide object that holds them.

#include "core/persist/collection.h"
#include "core/protocol/addin_consts.h"
#include "model/settings/custom_config.h"

#include <cstdint>
#include <memory>

namespace zv {

class TKVAShortcut : public TCollectionItem {
 public:
  const TClassInfo& ClassInfo() const override;
  TAddinCommandCode Cmd = nacRunKV;
  uint16_t Hotkey = 0;
};

class TKVAShortcuts : public TItemCollection<TKVAShortcut> {
 public:
  const TClassInfo& ClassInfo() const override;
  bool CommandExists(TAddinCommandCode Code) const;
  bool KeyExists(uint16_t Key) const;
  // From and into the settings' class element ("ShortCutKeys", one "o" per
  // shortcut with a key). More than MaxReadCount raises ETooManyItems,
  // keeping the shortcuts.
  void LoadFromXML(TXmlNode ClassElement);
  void SaveToXML(TXmlNode ClassElement) const;
};

class TKVConfigAddinUser : public TKVCustomConfig {
 public:
  TKVConfigAddinUser();
  const TClassInfo& ClassInfo() const override;
  WString GetDefaultFileName() const override;
  WString GetRootName() const override { return u"KVAddinUser"; }
  void LoadFromXML(TXmlNode Node) override;
  void SaveToXML(TXmlNode Node) override;
  // A file that cannot be read (cut short, broken, from another program) must
  // not keep the host from starting: it is logged and kept beside as a copy
  // with the suffix ".broken", and the settings go back to their creation values.
  // A missing cipher key is not a broken file: ECipherKeyError passes through.
  void LoadFromFile(const WString& AFileName) override;

  // Data := the plain text of a file of the configuration folder; a name that
  // is not a plain file name reads nothing.
  void LoadConf(const WString& Name);

  bool AutoClose = false;
  bool AutoStart = false;
  bool IncTextFrames = false;
  bool KeyBinding() const { return FKeyBinding; }
  void SetKeyBinding(bool Value);
  bool LiveFormat() const { return FLiveFormat; }
  void SetLiveFormat(bool Value);
  TWideStringList RecentStyles;
  WString StyleName;
  bool SynchronizedFormat = true;
  bool UpgradeWhenOpen = false;
  int32_t StartingNumber = 1;
  int32_t TemplateColor = 8;
  int32_t SecondTemplateColor = 8;
  bool GenerateReport = false;

  bool KeyBindingPending() const { return FKeyBindingPending; }
  bool LiveFormatPending() const { return FLiveFormatPending; }
  TKVAShortcuts& ShortCutKeys() { return FShortCutKeys; }

 private:
  void ResetToCreationValues();
  TXmlNode ClassElement(TXmlNode Node) const;

  bool FKeyBinding = true;
  bool FLiveFormat = true;
  bool FKeyBindingPending = false;
  bool FLiveFormatPending = false;
  TKVAShortcuts FShortCutKeys;
};

// Created on first use with its creation values (not loaded).
TKVConfigAddinUser& ConfigAddinUser();
// Drops the object so that the next use creates it anew (tests).
void ResetConfigAddinUser();

}  // namespace zv
