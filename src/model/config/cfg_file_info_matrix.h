#pragma once
// The kinds of configuration file: captions, file-dialog filter, extension and
// folder of each, and every folder and file name built from a kind and a name.
// Only the style kind is used at run time; every row is complete because lists
// and observers are indexed by kind.

#include "model/kv_consts.h"
#include "core/runtime/wstring.h"

namespace zv {

// A configuration name is a file name without folder and extension. One that
// could leave its folder ("/", "\", NUL, "." or "..") is refused.
bool IsValidConfigName(WStringView AItemName);

class TCfgFileInfoMatrix {
 public:
  explicit constexpr TCfgFileInfoMatrix(TKVConfigFileType Kind) : FKind(Kind) {}
  TKVConfigFileType Kind() const { return FKind; }

  WString Caption() const;
  WString CaptionPlur() const;
  WString CaptionBoth() const;
  WString DlgFilter() const;
  WString FileExt() const;
  WString RelPath() const;  // ends with "/" (empty for cftUnknown)

  WString CaptionShort() const { return ExtractShortCaption(Caption()); }
  WString CaptionShortPlur() const { return ExtractShortCaption(CaptionPlur()); }
  // The caption after its first blank ("Online Database" gives "Database").
  static WString ExtractShortCaption(const WString& ACaption);

  WString PathSysBase() const;
  WString PathDataBase() const { return PathSysBase(); }
  WString PathUserBase() const;
  WString PathSys() const { return PathSysBase() + RelPath(); }
  WString PathData() const { return PathDataBase() + RelPath(); }
  WString PathUser() const { return PathUserBase() + RelPath(); }
  WString RelDir() const;
  // Creates the folder with its parents; an assertion failure when it still does not exist.
  bool EnsurePathData() const;
  bool EnsurePathUser() const;

  // The file names raise EConfigName for a name that IsValidConfigName refuses.
  WString FileNameSys(const WString& AItemName) const;
  WString FileNameUser(const WString& AItemName) const;
  WString FileName(const WString& AItemName, bool AIsUser) const;
  WString FileNameData(const WString& ADataFileName) const;
  WString FileNameTxt(const WString& AItemName) const;
  // False for a refused name.
  bool FileExistsSys(const WString& AItemName) const;
  bool FileExistsUser(const WString& AItemName) const;
  // The system folder first, so a system file hides a user file of the same
  // name; PIsUser (when given) tells where it was found and is left alone when it was not.
  bool FileExists(const WString& AItemName, bool* PIsUser = nullptr) const;

  WString MsgModifySysFile() const;
  WString MsgModifySysFileForbidden() const;
  WString MsgNameAlreadyExists(const WString& AItemName) const;
  WString MsgNewName() const;
  WString MsgNewFileName() const;
  WString MsgNewTitle() const;
  WString MsgFileNameNotEmpty() const;

 private:
  TKVConfigFileType FKind;
};

const TCfgFileInfoMatrix& CfgFileInfoMatrix(TKVConfigFileType Kind);

}  // namespace zv
