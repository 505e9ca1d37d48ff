/*
 * Loads and saves settings objects as XML text, calling hooks around both steps and passing some
 * of them on to nested settings objects. A save builds the complete text first and skips writing
 * when FStored shows that the same text is already in the same, unchanged file. For classes that
 * want it, a text twin is written beside the file and is part of that check.
 */
#include "model/settings/custom_config.h"

#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/log/debug_log.h"
#include "core/persist/xml_objects.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/reset_on_exit.h"
#include "core/runtime/string_list.h"
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"

namespace zv {

const TClassInfo& TKVCustomConfig::ClassInfo() const {
  static const TClassInfo Info(u"TKVCustomConfig", {});
  return Info;
}

void TKVCustomConfig::ForEachConfig(void (TKVCustomConfig::*Hook)()) {
  for (const TPropInfo& P : ClassInfo().Props()) {
    if (P.Kind != pkObject || !P.IsStored(*this)) continue;
    // The cast gives null for objects that are not settings, such as a string list, and these are
    // skipped. The base AfterLoad and BeforeSave call this function in turn, which carries the
    // hook to deeper levels.
    if (auto* Config = dynamic_cast<TKVCustomConfig*>(P.GetObject(*this).Object)) (Config->*Hook)();
  }
}

void TKVCustomConfig::AfterLoad() { ForEachConfig(&TKVCustomConfig::AfterLoad); }

void TKVCustomConfig::BeforeSave() { ForEachConfig(&TKVCustomConfig::BeforeSave); }

void TKVCustomConfig::LoadFromXML(TXmlNode Node) {
  FSaveLoadNode = Node;
  // Clears the node on leaving, also after an exception, so FSaveLoadNode is set only while the
  // hooks and the conversion run.
  TResetOnExit<TXmlNode> Reset(FSaveLoadNode, TXmlNode());
  BeforeLoad();
  ToObject(Node, *this, true);
  AfterLoad();
}

void TKVCustomConfig::SaveToXML(TXmlNode Node) {
  FSaveLoadNode = Node;
  TResetOnExit<TXmlNode> Reset(FSaveLoadNode, TXmlNode());
  BeforeSave();
  FromObject(Node, *this, true);
  AfterSave();
}

void TKVCustomConfig::LoadFromFile(const WString& AFileName) {
  FLoadSuccess = false;
  // Forgotten first, so that after a failed load the next save really writes.
  FStored = TStoredText();
  if (!WideFileExists(AFileName)) return;
  FLoading = true;
  TResetOnExit<bool> Reset(FLoading, false);
  WString Text;
  const bool Read = KVFileToStr8(AFileName, Text, true);
  KV_ASSERT(Read);  // it existed a moment ago
  FData = Text;
  TXmlDocument Doc(GetRootName());
  try {
    Doc.FromString(Text);
  } catch (const EXmlParseError& E) {
    DbgInfo(u"settings file without XML content: " + AFileName + u": " + E.Message(), u"[ZV.WPS]");
    return;
  }
  LoadFromXML(Doc.Root());
  FLoadSuccess = true;
  // Set only after success: a file that failed to load does not become the target of a later Save.
  FFileName = AFileName;
  // The twin counts as stored only when it holds what a save would write beside this text.
  const WString Twin = WritesTwin() ? TwinFileName(AFileName) : WString();
  std::string TwinBytes;
  // With a missing or different twin FStored stays empty, so the next save writes both files even
  // if no setting changed.
  if (Twin.empty() || (KVFileToStr(Twin, TwinBytes, false) && TwinBytes == WToUtf8(TwinText(Text))))
    RememberStored(AFileName, Text);
}

void TKVCustomConfig::SaveToFile(const WString& AFileName) {
  WString Text;
  {
    TXmlDocument Doc(GetRootName());
    SaveToXML(Doc.Root());
    Text = Doc.ToString();
  }
  if (IsStored(AFileName, Text)) {
    FSaveSuccess = true;
    FFileName = AFileName;
    return;
  }
  // Dropped before writing, so an exception halfway leaves no record that claims the file is up to
  // date.
  FStored = TStoredText();
  KVStrToFile8(AFileName, Text, true);
  FSaveSuccess = true;
  if (WritesTwin()) SaveToTxtFile(AFileName, Text);
  FFileName = AFileName;
  // Comes after both files are written, because it takes their stamps.
  RememberStored(AFileName, Text);
}

void TKVCustomConfig::RememberStored(const WString& AFileName, const WString& Text) {
  const WString Twin = WritesTwin() ? TwinFileName(AFileName) : WString();
  FStored = {AFileName, Text, WideFileStamp(AFileName), Twin.empty() ? TFileStamp() : WideFileStamp(Twin)};
}

bool TKVCustomConfig::IsStored(const WString& AFileName, const WString& Text) const {
  // The comparisons in memory come first and spare the file access when the text has changed. A
  // negative size means there is no usable stamp to compare with.
  if (FStored.FileName != AFileName || FStored.Text != Text || FStored.File.Size < 0) return false;
  const WString Twin = WritesTwin() ? TwinFileName(AFileName) : WString();
  return WideFileStamp(AFileName) == FStored.File && (Twin.empty() || WideFileStamp(Twin) == FStored.Twin);
}

// Shared by saving and by the check in LoadFromFile, so both expect the same ending: "a" becomes
// "a\n", while "a\n" stays.
WString TKVCustomConfig::TwinText(const WString& Text) { return EndsWith(Text, u"\n") ? Text : Text + u"\n"; }

void TKVCustomConfig::Load() {
  // The file last loaded or saved successfully takes precedence over the default name.
  const WString Name = FFileName.empty() ? GetDefaultFileName() : FFileName;
  if (!Name.empty()) LoadFromFile(Name);
}

void TKVCustomConfig::Save() {
  const WString Name = FFileName.empty() ? GetDefaultFileName() : FFileName;
  if (!Name.empty()) SaveToFile(Name);
}

void TKVCustomConfig::LoadFromConfFile(const WString& AFileName) {
  if (!WideFileExists(AFileName)) return;
  WString Text;
  const bool Read = KVFileToStr8(AFileName, Text, false);
  KV_ASSERT(Read);
  // Only FData changes; the properties, FFileName and FStored stay, so a later Save is not
  // redirected to this file.
  FData = Text;
}

// Only the name part is changed: a folder whose name holds ".dat" must not
// send the twin into a folder that does not exist.
WString TKVCustomConfig::TwinFileName(const WString& AFileName) {
  const WString Name = WideExtractFileName(AFileName);
  // An empty result means no twin, and the callers test for it. "WordAddinConfig.dat" gives
  // "WordAddinConfig.txt" in the same folder.
  if (Pos(u".dat", Name) == 0) return WString();
  return WideExtractFilePath(AFileName) + ReplaceAll(Name, u".dat", u".txt");
}

void TKVCustomConfig::SaveToTxtFile(const WString& AFileName, const WString& Text) {
  const WString Twin = TwinFileName(AFileName);
  if (Twin.empty()) return;
  KVStrToFile(Twin, WToUtf8(TwinText(Text)), false);
}

}  // namespace zv
