#pragma once
// TKVCustomConfig: an object whose published properties are its settings,
// stored as an enciphered XML settings file (with a plain-text twin) in the
// configuration folder. Not thread-safe.

#include "core/files/file_utils.h"
#include "core/persist/published.h"
#include "core/runtime/wstring.h"
#include "core/xml/xml_document.h"

namespace zv {

class TKVCustomConfig : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;

  const WString& FileName() const { return FFileName; }
  void SetFileName(const WString& Value) { FFileName = Value; }
  bool LoadSuccess() const { return FLoadSuccess; }
  bool SaveSuccess() const { return FSaveSuccess; }
  bool Loading() const { return FLoading; }
  WString RootName() const { return GetRootName(); }
  const WString& Data() const { return FData; }

  virtual void AfterLoad();
  virtual void AfterSave() {}
  virtual void BeforeLoad() {}
  virtual void BeforeSave();
  virtual WString GetDefaultFileName() const { return WString(); }
  virtual WString GetRootName() const { return u"KVConfig"; }
  virtual void LoadFromXML(TXmlNode Node);
  virtual void SaveToXML(TXmlNode Node);
  // A missing file keeps the settings; a text without a root element (an empty
  // file) keeps them too and reports the load as failed. A file that does not
  // decipher raises EDecodeFileError.
  virtual void LoadFromFile(const WString& AFileName);
  // Writes the settings file, then its twin; a failed write raises. Settings
  // whose text is what the two files already hold (as this object last wrote
  // or read them, neither touched since) are not written again.
  virtual void SaveToFile(const WString& AFileName);
  void Load();
  void Save();

  // Data := the file's plain UTF-8 text when it exists.
  void LoadFromConfFile(const WString& AFileName);
  // The plain-text twin of a settings file: its name's ".dat" made ".txt".
  void SaveToTxtFile(const WString& AFileName, const WString& Text);
  // The twin's name; empty when the file name has no ".dat".
  static WString TwinFileName(const WString& AFileName);

 protected:
  // Whether SaveToFile writes the twin (the system settings, holding a password, do not).
  virtual bool WritesTwin() const { return true; }
  TXmlNode SaveLoadNode() const { return FSaveLoadNode; }
  WString FData;

 private:
  // Calls Hook on every settings object held in a persisted object property.
  void ForEachConfig(void (TKVCustomConfig::*Hook)());
  // The files as this object last wrote or read them.
  struct TStoredText {
    WString FileName;
    WString Text;
    TFileStamp File, Twin;
  };
  void RememberStored(const WString& AFileName, const WString& Text);
  bool IsStored(const WString& AFileName, const WString& Text) const;
  static WString TwinText(const WString& Text);

  WString FFileName;
  bool FLoading = false;
  bool FLoadSuccess = false;
  TXmlNode FSaveLoadNode;
  bool FSaveSuccess = false;
  TStoredText FStored;
};

}  // namespace zv
