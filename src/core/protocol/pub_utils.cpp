#include "core/protocol/pub_utils.h"

#include "core/files/file_io.h"
#include "core/files/paths.h"
#include "core/files/replacing_file.h"
#include "core/runtime/exceptions.h"

#include <cmath>

namespace zv {

void RTFToClipboard(const std::string& Rtf) {
  std::string Lines;
  Lines.reserve(Rtf.size() + 1);
  size_t Start = 0;
  while (Start < Rtf.size()) {
    const size_t End = Rtf.find_first_of("\r\n", Start);
    if (End == std::string::npos) {
      Lines.append(Rtf, Start, std::string::npos);
      Lines += '\n';
      break;
    }
    Lines.append(Rtf, Start, End - Start);
    Lines += '\n';
    Start = End + (Rtf[End] == '\r' && End + 1 < Rtf.size() && Rtf[End + 1] == '\n' ? 2 : 1);
  }
  // Read by the add-in right after the reply and rewritten for every paste
  // item: a crash loses nothing of the user's, so it is never synced.
  TReplaceCalls Unsynced;
  Unsynced.Sync = nullptr;
  ReplaceFile(AppDataPath() + u"temp.rtf", Lines, Unsynced);
}

double DoubleMod(double Value1, double Value2) {
  if (Value2 == 0) throw EZeroDivide(u"Floating point division by zero");
  return Value1 - Value2 * std::trunc(Value1 / Value2);
}

WString ExcludeCharRight(const WString& AText, WStringView AExcludeChars) {
  size_t N = AText.size();
  while (N > 0 && (AText[N - 1] <= u' ' || AExcludeChars.find(AText[N - 1]) != WStringView::npos)) --N;
  return AText.substr(0, N);
}

void AddTextToListItems(const WString& Text, TWideStringList& List, int MaxItemsCount, int InsPos) {
  if (Text.empty()) return;
  List.BeginUpdate();
  try {
    const int Index = List.IndexOf(Text);
    if (Index >= 0)
      List.Move(Index, InsPos);
    else
      List.Insert(InsPos, Text);
    if (MaxItemsCount > 0)
      while (List.Count() > MaxItemsCount) List.Delete(List.Count() - 1);
  } catch (...) {
    List.EndUpdate();
    throw;
  }
  List.EndUpdate();
}

}  // namespace zv
