#include "core/messages/translation.h"

#include "core/files/text_encoding.h"
#include "core/log/debug_log.h"
#include "core/messages/platform_extensions.h"
#include "core/messages/system_ui.h"
#include "core/runtime/exceptions.h"

namespace zv {

namespace {

WString Lookup(const TWideStringList& List, const WString& AStr) {
  const int Index = List.IndexOfName(AStr);
  return Index < 0 ? AStr : List.ValueFromIndex(Index);
}

}  // namespace

THashedWideStringList& Lang() {
  static THashedWideStringList List = [] {
    DbgInfo(u"Lang", u"[ZV.WPS]");
    return THashedWideStringList();
  }();
  return List;
}

// A language file that cannot be read must not keep the host from starting:
// it is logged and the texts stay untranslated.
void loadLang() {
  const WString FileName = oPlatformExtensions().GetLangFileFullPath();
  WString Text;
  try {
    if (!KVFileToStrWAutoDetectEncoding(FileName, Text)) {
      DbgInfo(u"error: loadLang: no language file " + FileName, u"[ZV.WPS]");
      return;
    }
  } catch (const EKV& E) {
    DbgInfo(u"error: loadLang: " + E.Message(), u"[ZV.WPS]");
    return;
  }
  THashedWideStringList& List = Lang();
  List.SetText(Text);
  List.Sort();
  // The first look-up builds the name hash. Built here, on the loading thread,
  // it is only read by the look-ups that follow from any thread.
  List.IndexOfName(WString());
  SystemUI()->SetTranslationTable(List);
}

WString _(const WString& AStr) { return Lookup(Lang(), AStr); }

namespace ulang {

WString _(const WString& AStr) {
  static const TWideStringList Empty;
  return Lookup(Empty, AStr);
}

}  // namespace ulang

}  // namespace zv
