// The field-name maps of the writer service, enciphered in the configuration
// folder: the input is the template map when its first byte is "T", else the
// field map; the other file is a fixed small one. Every key the input names
// looks up what a plain model of the format gives: one TAB-separated pair a
// line, cells trimmed, the last line of a key winning, an empty value removing
// it, field keys prefixed by the section a "$--------" line opens; letter case
// aside by the simple fold.
#include "core/runtime/text.h"
#include "core/runtime/text_conv.h"
#include "fuzz_env.h"
#include "host/writer/translated_zv_fields.h"

#include <map>
#include <vector>

namespace zv {
namespace {

struct TModel {
  std::map<WString, WString> Values;  // by folded key
  std::vector<WString> Keys;          // as the input wrote them
};

// The lines of S, whatever their ends.
std::vector<WStringView> Lines(WStringView S) {
  std::vector<WStringView> Result;
  size_t Start = 0;
  for (size_t I = 0; I <= S.size(); ++I) {
    if (I < S.size() && S[I] != u'\r' && S[I] != u'\n') continue;
    Result.push_back(S.substr(Start, I - Start));
    if (I + 1 < S.size() && S[I] == u'\r' && S[I + 1] == u'\n') ++I;
    Start = I + 1;
  }
  return Result;
}

TModel Model(WStringView Text, bool Sections) {
  TModel M;
  WString Section;
  for (const WStringView Line : Lines(Text)) {
    const size_t Tab = Line.find(u'\t');
    if (Tab == WStringView::npos) continue;
    const WString Key = Trim(Line.substr(0, Tab));
    const WStringView Rest = Line.substr(Tab + 1);
    const WString Value = Trim(Rest.substr(0, Rest.find(u'\t')));
    if (Sections && Key == u"$--------") {
      Section = Value;
      continue;
    }
    const WString Full = Sections ? Section + u"_" + Key : Key;
    M.Keys.push_back(Full);
    if (Value.empty())
      M.Values.erase(WideCaseFold(Full));
    else
      M.Values[WideCaseFold(Full)] = Value;
  }
  M.Keys.push_back(u"Absent_key");
  return M;
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  if (Size == 0) return;
  const bool Templates = Data[0] == 'T';
  const std::string_view Input = fuzz::Bytes(Data + 1, Size - 1);
  fuzz::DataFile("Config/TranslatedZVFields.dat", Templates ? "$--------\tBook\ntitle\ttitle\n" : Input, true);
  fuzz::DataFile("Config/TranslatedZVTemplate.dat", Templates ? Input : "Book\tBook\n", true);
  ResetTranslatedZVFieldsMap();
  const TKVTranslatedZVFieldsMap& Map = TranslatedZVFieldsMap();
  const TModel M = Model(UTF8DecodeEx(Input), !Templates);
  for (const WString& Key : M.Keys) {
    const auto It = M.Values.find(WideCaseFold(Key));
    const WString Expected = It == M.Values.end() ? Key : It->second;
    if ((Templates ? Map.GetTemplateName(Key) : Map.GetTranslatedField(Key)) != Expected) __builtin_trap();
  }
}

}  // namespace zv
