#include "model/config/cfg_file_info_matrix.h"

#include "core/files/file_utils.h"
#include "core/files/paths.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/text.h"
#include "model/config/config_errors.h"

#include <array>

namespace zv {

namespace {

struct TKindTexts {
  WStringView Caption, CaptionPlur, CaptionBoth, DlgFilter, FileExt, RelPath;
};

constexpr std::array<TKindTexts, kConfigFileTypeCount> kKinds = {{
    {u"", u"", u"", u"", u"", u""},
    {u"Online Database", u"Online Databases", u"Online Database(s)", u"Online Database File|*.kvc|Any File|*.*",
     u".kvc", u"Connections/"},
    {u"Filter", u"Filters", u"Filter(s)", u"Filter File|*.kvf|Any File|*.*", u".kvf", u"Filters/"},
    {u"Style", u"Styles", u"Style(s)", u"Style File|*.kvs|Any File|*.*", u".kvs", u"Styles/"},
    {u"Theme", u"Themes", u"Theme(s)", u"Theme File|*.kvm|Any File|*.*", u".kvm", u"Themes/"},
    {u"Fulltext Database", u"Fulltext Databases", u"Fulltext Database(s)",
     u"Fulltext Database File|*.kvu|Any File|*.*", u".kvu", u"FulltextDBs/"},
    {u"Recognizer", u"Recognizers", u"Recognizer(s)", u"Recognizer File|*.kvr|Any File|*.*", u".kvr",
     u"Recognizers/"},
}};

const TKindTexts& Texts(TKVConfigFileType Kind) { return kKinds.at(Kind); }

const WString& CheckedName(const WString& AItemName) {
  if (!IsValidConfigName(AItemName)) throw EConfigName(u"Invalid configuration file name \"" + AItemName + u"\"");
  return AItemName;
}

}  // namespace

bool IsValidConfigName(WStringView AItemName) {
  if (AItemName == u"." || AItemName == u"..") return false;
  return AItemName.find_first_of(WStringView(u"/\\\0", 3)) == WStringView::npos;
}

WString TCfgFileInfoMatrix::Caption() const { return WString(Texts(FKind).Caption); }
WString TCfgFileInfoMatrix::CaptionPlur() const { return WString(Texts(FKind).CaptionPlur); }
WString TCfgFileInfoMatrix::CaptionBoth() const { return WString(Texts(FKind).CaptionBoth); }
WString TCfgFileInfoMatrix::DlgFilter() const { return WString(Texts(FKind).DlgFilter); }
WString TCfgFileInfoMatrix::FileExt() const { return WString(Texts(FKind).FileExt); }
WString TCfgFileInfoMatrix::RelPath() const { return WString(Texts(FKind).RelPath); }

WString TCfgFileInfoMatrix::ExtractShortCaption(const WString& ACaption) {
  const int Blank = Pos(u" ", ACaption);
  return Blank == 0 ? ACaption : Copy(ACaption, Blank + 1, Length(ACaption));
}

WString TCfgFileInfoMatrix::PathSysBase() const { return CfgBasePathSys(); }
WString TCfgFileInfoMatrix::PathUserBase() const { return KVMyDocPath(); }

WString TCfgFileInfoMatrix::RelDir() const {
  const WString Rel = RelPath();
  return EndsWith(Rel, u"/") ? Copy(Rel, 1, Length(Rel) - 1) : Rel;
}

bool TCfgFileInfoMatrix::EnsurePathData() const {
  const WString Path = PathData();
  KV_ASSERT(WideDirectoryExists(Path) || WideForceDirectories(Path));
  return true;
}

bool TCfgFileInfoMatrix::EnsurePathUser() const {
  const WString Path = PathUser();
  KV_ASSERT(WideDirectoryExists(Path) || WideForceDirectories(Path));
  return true;
}

WString TCfgFileInfoMatrix::FileNameSys(const WString& AItemName) const {
  return PathSys() + CheckedName(AItemName) + FileExt();
}

WString TCfgFileInfoMatrix::FileNameUser(const WString& AItemName) const {
  return PathUser() + CheckedName(AItemName) + FileExt();
}

WString TCfgFileInfoMatrix::FileName(const WString& AItemName, bool AIsUser) const {
  return AIsUser ? FileNameUser(AItemName) : FileNameSys(AItemName);
}

WString TCfgFileInfoMatrix::FileNameData(const WString& ADataFileName) const {
  return PathData() + CheckedName(ADataFileName);
}

WString TCfgFileInfoMatrix::FileNameTxt(const WString& AItemName) const {
  return PathSys() + CheckedName(AItemName) + u".txt";
}

bool TCfgFileInfoMatrix::FileExistsSys(const WString& AItemName) const {
  return IsValidConfigName(AItemName) && WideFileExists(FileNameSys(AItemName));
}

bool TCfgFileInfoMatrix::FileExistsUser(const WString& AItemName) const {
  return IsValidConfigName(AItemName) && WideFileExists(FileNameUser(AItemName));
}

bool TCfgFileInfoMatrix::FileExists(const WString& AItemName, bool* PIsUser) const {
  if (FileExistsSys(AItemName)) {
    if (PIsUser) *PIsUser = false;
    return true;
  }
  if (FileExistsUser(AItemName)) {
    if (PIsUser) *PIsUser = true;
    return true;
  }
  return false;
}

WString TCfgFileInfoMatrix::MsgModifySysFile() const {
  return Format(
      u"Modifications to a system %s file will be discarded in the next installation, continue?\r\n"
      u"(It is recommended to use <Save As> to create a certain user %0:s file.)",
      {Caption()});
}

WString TCfgFileInfoMatrix::MsgModifySysFileForbidden() const {
  return Format(
      u"Modifications to a system %s file is forbidden!\r\n"
      u"(It is recommended to use <Save As> to create a certain user %0:s file.)",
      {Caption()});
}

WString TCfgFileInfoMatrix::MsgNameAlreadyExists(const WString& AItemName) const {
  return Format(u"%s file \"%s%s\" already exists", {Caption(), AItemName, FileExt()});
}

WString TCfgFileInfoMatrix::MsgNewName() const { return Format(u"Please enter a name for your new %s", {Caption()}); }
WString TCfgFileInfoMatrix::MsgNewFileName() const { return Format(u"New %s File Name:", {Caption()}); }
WString TCfgFileInfoMatrix::MsgNewTitle() const { return Format(u"New %s Title:", {Caption()}); }
WString TCfgFileInfoMatrix::MsgFileNameNotEmpty() const { return Format(u"Please input a name for %s.", {Caption()}); }

const TCfgFileInfoMatrix& CfgFileInfoMatrix(TKVConfigFileType Kind) {
  static const std::array<TCfgFileInfoMatrix, kConfigFileTypeCount> Matrix = {
      TCfgFileInfoMatrix(cftUnknown),    TCfgFileInfoMatrix(cftConn),  TCfgFileInfoMatrix(cftFilter),
      TCfgFileInfoMatrix(cftStyle),      TCfgFileInfoMatrix(cftTheme), TCfgFileInfoMatrix(cftFulltextDB),
      TCfgFileInfoMatrix(cftRecognizer)};
  return Matrix.at(Kind);
}

}  // namespace zv
