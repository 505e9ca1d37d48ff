/*
 * Reads the date formats at construction and again on each Reload, then serves them by index from
 * one string list that edits change in memory.
 */
#include "model/style/style_date_formats.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/messages/system_ui.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"

namespace zv {

namespace {

constexpr WStringView kFileName = u"DateFmt.dat";

}  // namespace

TKVStyleDateFormats::TKVStyleDateFormats() { Reload(); }

void TKVStyleDateFormats::Reload() {
  // Filled apart from FList, so a failed read returns before the old lines are touched; after a
  // failed first load the list is empty.
  WString Text;
  if (!KVFileToStr8(ConfigPath() + WString(kFileName), Text, true)) {
    DlgError(Format(u"Config file broken:\r\n\r\n%s\r\n\r\nyou need to reinstall", {kFileName}));
    return;
  }
  FList.SetText(Text);
}

WString TKVStyleDateFormats::Items(int Index) const {
  KV_ASSERT(Index >= 0 && Index < Count());
  return FList.Strings(Index);
}

void TKVStyleDateFormats::SetItems(int Index, const WString& Value) {
  KV_ASSERT(Index >= 0 && Index < Count());
  FList.PutString(Index, Value);
}

}  // namespace zv
