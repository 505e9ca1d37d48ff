#pragma once
// The self-describing configuration file: an enciphered XML document whose root
// is named after the file's class, with a "Desc" header of descriptive
// attributes and a "Def" body that belongs to the subclass, upgraded on reading
// through a version hook. Objects are made with Create<T>() (core/runtime/two_phase.h).

#include "core/persist/published.h"
#include "core/runtime/date_core.h"
#include "core/runtime/two_phase.h"
#include "core/runtime/wstring.h"
#include "core/xml/xml_document.h"
#include "model/config/cfg_file_observer.h"
#include "model/kv_consts.h"

#include <cstdint>
#include <memory>

namespace zv {

// Description, version and upgrade handling, load and save of the frame.
class TIndependentConfigFile : public TPersistent {
 public:
  explicit TIndependentConfigFile(TInitKey);
  ~TIndependentConfigFile() override;
  TIndependentConfigFile(const TIndependentConfigFile&) = delete;
  TIndependentConfigFile& operator=(const TIndependentConfigFile&) = delete;
  // The second phase: the new object takes the latest version of its own class.
  virtual void Init(TInitKey);

  const TClassInfo& ClassInfo() const override;

  // Copies the description from another configuration file and clears IsDirty;
  // any other source raises EConvertError.
  virtual void Assign(const TPersistent& Source);
  virtual void Changed();
  virtual int32_t LatestVersion() const;
  virtual void SetName(const WString& AName);

  // Raises EKVConfigFile "Load config file "<file>" error" for a missing file,
  // a wrong root or child count, or a subclass's EKVConfigFile; read and parse
  // errors (EDecodeFileError, EXmlParseError) pass unchanged. An older version
  // is upgraded and written back (a failed write-back is only logged); then the
  // file is watched. Returns the deciphered document text.
  WString LoadFromFile(const WString& AFileName);
  // Sets both dates of a new file and the modification date of every file.
  void SaveToFile(const WString& AFileName);
  // No file, no write-back; a wrong frame raises "Load config file content error".
  void LoadFromString(const WString& S, const WString& AName);
  void LoadFromXML(TXmlNode Root, const WString& AName);
  WString SaveToString(const WString& AName);

  // For upgrade steps.
  void SetVersion(int32_t Value);
  void UpgradeError();

  WString Caption() const { return GetCaption(); }
  bool IsEmpty() const { return GetIsEmpty(); }
  const WString& Category() const { return FCategory; }
  void SetCategory(const WString& Value) { SetText(FCategory, Value); }
  const WString& Creator() const { return FCreator; }
  void SetCreator(const WString& Value) { SetText(FCreator, Value); }
  const WString& Data() const { return FData; }
  void SetData(const WString& Value) { SetText(FData, Value); }
  TDateTime DateCreated() const { return FDateCreated; }
  TDateTime DateModified() const { return FDateModified; }
  const WString& DependedModule() const { return FDependedModule; }
  void SetDependedModule(const WString& Value) { SetText(FDependedModule, Value); }
  bool IsDirty() const { return FIsDirty; }
  void SetIsDirty(bool Value) { FIsDirty = Value; }
  const WString& Memo() const { return FMemo; }
  void SetMemo(const WString& Value) { SetText(FMemo, Value); }
  const WString& Name() const { return FName; }
  const WString& Source() const { return FSource; }
  void SetSource(const WString& Value) { SetText(FSource, Value); }
  const WString& Title() const { return FTitle; }
  void SetTitle(const WString& Value) { SetText(FTitle, Value); }
  int32_t Version() const { return FVersion; }
  const WString& Subject() const { return FSubject; }
  void SetSubject(const WString& Value) { SetText(FSubject, Value); }

 protected:
  virtual WString GetCaption() const;
  virtual bool GetIsEmpty() const;
  virtual void LoadDefinition(TXmlNode Node);
  virtual bool RootNodeCheck(TXmlNode Root) const;
  virtual void RootNodeInit(TXmlNode Root);
  virtual void SaveDefinition(TXmlNode Node);
  // Called after every successful read or write of a file.
  virtual void SetFileName(const WString& FileName);
  // Converts the definition in place, step by step, calling SetVersion after
  // each step and UpgradeError when one fails.
  virtual void Upgrade(TXmlNode Node);
  // True while a document is being read.
  bool Loading() const { return FLoading; }

 private:
  void SetText(WString& Field, const WString& Value);
  void ReadRoot(TXmlNode Root);
  void ReadDesc(TXmlNode Desc);
  void WriteRoot(TXmlNode Root);
  void WriteDesc(TXmlNode Desc);
  void CheckRaiseUpgradeError();

  WString FCategory;
  WString FCreator;
  WString FData;
  TDateTime FDateCreated = 0;
  TDateTime FDateModified = 0;
  WString FDependedModule;
  bool FIsDirty = false;
  bool FLoading = false;
  WString FMemo;
  WString FName;
  WString FSource;
  WString FTitle;
  bool FUpgradeErrorPendding = false;
  bool FUpgradePendding = false;
  int32_t FVersion = 0;
  WString FSubject;
  std::unique_ptr<TXmlDocument> FXML;
};

// Root-name check, caption, kind, and reloading when the file changes on disk.
class TKVCustomConfigFile : public TIndependentConfigFile {
 public:
  explicit TKVCustomConfigFile(TInitKey Key) : TIndependentConfigFile(Key) {}
  // Also makes the change observer, for the kind of the new object's class,
  // when that class wants one.
  void Init(TInitKey Key) override;

  const TClassInfo& ClassInfo() const override;

  virtual WString GetRootNodeName() const;
  virtual bool IsNeedObserver() const;
  virtual void Reload(const WString& FileName);
  virtual TKVConfigFileType CfgFileType() const;

  // Null when the class wants no observer.
  const TKVCfgFileObserver* Observer() const { return FObserver.get(); }
  // The observer's callback: reloads the watched file.
  void OnReload(void* Sender);

 protected:
  // The name with the kind's extension once named, else the title.
  WString GetCaption() const override;
  // The root's name must equal GetRootNodeName, letter case included.
  bool RootNodeCheck(TXmlNode Root) const override;
  void RootNodeInit(TXmlNode Root) override;
  void SetFileName(const WString& FileName) override;

 private:
  std::unique_ptr<TKVCfgFileObserver> FObserver;
};

}  // namespace zv
