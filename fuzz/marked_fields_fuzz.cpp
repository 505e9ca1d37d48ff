// A reference's "_marked_fields" value, the input's last line being the plain
// text of every field. The value loads up to its first malformed run; what the
// system writes of it reads back without an error and settles from its second
// writing on. A field's text with tags, where it can be made, is its plain
// text between tags that nest, each character inside exactly the tags of the
// runs that cover it.
#include "format/text/marked_fields.h"
#include "fuzz_env.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace zv {
namespace {

WString Rewritten(const WString& Value) {
  TMarkedFields Fields;
  Fields.LoadFromWideString(Value);  // a raise here is a crash: the system wrote a malformed run
  return Fields.GetToWideString();
}

using TCodes = std::vector<std::vector<WString>>;

// The codes that cover each character, sorted; none when a run reaches
// outside the text or a tag could not be told from the text around it.
std::optional<TCodes> CodesByCharacter(const TMarkedField& Field) {
  const WString& Text = Field.GetPlainText();
  const TMarkedItems& Runs = Field.MarkedItems();
  if (Text.find(u'<') != WString::npos) return std::nullopt;
  TCodes Codes(Text.size());
  for (int I = 0; I < Runs.Count(); ++I) {
    const TMarkedItem& Run = Runs.Items(I);
    if (!Run.IsValid() || Run.EndPosition() > static_cast<int64_t>(Text.size()) ||
        Run.UBBCode.find_first_of(u"</>") != WString::npos)
      return std::nullopt;
    for (int64_t P = Run.Start; P <= Run.EndPosition(); ++P) Codes[P - 1].push_back(Run.UBBCode);
  }
  for (auto& C : Codes) std::sort(C.begin(), C.end());
  return Codes;
}

// Reads the text with tags back: false unless the tags nest and each character
// lies inside the codes Expected gives it.
bool TagsMatch(WStringView Tagged, const TCodes& Expected) {
  std::vector<WString> Open;
  size_t Char = 0;
  for (size_t I = 0; I < Tagged.size(); ++I) {
    if (Tagged[I] != u'<') {
      if (Char >= Expected.size()) return false;
      std::vector<WString> Now = Open;
      std::sort(Now.begin(), Now.end());
      if (Now != Expected[Char++]) return false;
      continue;
    }
    const size_t End = Tagged.find(u'>', I);
    if (End == WStringView::npos) return false;
    const WStringView Tag = Tagged.substr(I + 1, End - I - 1);
    I = End;
    if (!Tag.starts_with(u'/')) {
      Open.emplace_back(Tag);
      continue;
    }
    if (Open.empty() || Open.back() != Tag.substr(1)) return false;
    Open.pop_back();
  }
  return Open.empty() && Char == Expected.size();
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  const WString Input = fuzz::Text(Data, Size);
  const size_t LastBreak = Input.rfind(u'\n');
  const WStringView Value = LastBreak == WString::npos ? WStringView() : WStringView(Input).substr(0, LastBreak);
  const WStringView Plain = LastBreak == WString::npos ? WStringView(Input) : WStringView(Input).substr(LastBreak + 1);

  TMarkedFields Fields;
  try {
    Fields.LoadFromWideString(Value);
  } catch (const EMarkedField&) {
  }
  const WString Again = Rewritten(Fields.GetToWideString());
  if (Rewritten(Again) != Again) __builtin_trap();

  for (int I = 0; I < Fields.Count(); ++I) {
    TMarkedField& Field = Fields.GetMarkedFields(I);
    Field.SetPlainText(Plain);
    WString Tagged;
    try {
      Tagged = Field.GetUBBText();
    } catch (const EKV&) {
      continue;  // overlapping runs of one code, or a run past the text
    }
    const std::optional<TCodes> Expected = CodesByCharacter(Field);
    if (Expected && !TagsMatch(Tagged, *Expected)) __builtin_trap();
  }
}

}  // namespace zv
