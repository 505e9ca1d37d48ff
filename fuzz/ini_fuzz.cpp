// Wide INI text from a file in any encoding: every section and value read, the
// sections renamed through their text form, and the file written again.
#include "core/files/wide_ini.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/string_list.h"
#include "fuzz_env.h"

namespace zv {

void fuzz::Run(const uint8_t* Data, size_t Size) {
  const WString File = fuzz::DataFile("fuzz.ini", fuzz::Bytes(Data, Size), false);
  try {
    TWideMemIniFile Ini(File);
    TWideStringList Sections, Values;
    Ini.ReadSectionsAll(Sections);
    for (int I = 0; I < Sections.Count(); ++I) {
      Ini.ReadSectionValues(Sections.Strings(I), Values);
      for (int J = 0; J < Values.Count(); ++J) Ini.ReadString(Sections.Strings(I), Values.Names(J), u"");
    }
    TWideStringList Lines;
    Ini.GetStrings(Lines);
    Ini.SetCaseSensitive(false);
    Ini.SetStrings(Lines);
    Ini.UpdateFile();
  } catch (const EKV&) {
  }
}

}  // namespace zv
