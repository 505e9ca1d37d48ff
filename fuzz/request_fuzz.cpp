// A request body through the protocol object, answered from what it holds:
// every field written back and queued for pasting, every variable written, the
// current field deleted and located. Whatever came in, the reply is JSON.
#include "core/protocol/net_mode.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "fuzz_env.h"

namespace zv {
namespace {

void Answer(TNetMode& Mode) {
  if (Mode.FFieldsJo)
    for (const auto& Story : Mode.FFieldsJo->items()) {
      if (!Story.value().is_object()) continue;
      for (const auto& Field : Story.value().items()) {
        const WString Code = Utf8ToW(Field.key());
        const TJSONObjectHelper F(&Field.value());
        Mode.SetResponeWriteField(Code, F.Get_ValueS(u"text"), F.Get_ValueS(u"postion"));
        Mode.SavePasteField(Code, F.Get_ValueS(u"text"), F.Get_ValueB(u"isrtf"), F.Get_ValueB(u"footnode"));
      }
    }
  if (Mode.FVariablesJo)
    for (const auto& Variable : Mode.FVariablesJo->items()) {
      const WString Name = Utf8ToW(Variable.key());
      Mode.SetResponeWriteVariable(Name, TJSONObjectHelper(&Variable.value()).Get_ValueS(Name));
    }
  Mode.SetResponeDeleteField(Mode.GetCurrentFieldCode());
  Mode.SetResponeLocateBookmark(Mode.GetCurrentBibUID(), u"bookmark", u"");
  Mode.SetWritePasteRtf();
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  TNetMode Mode;
  try {
    Mode.SetRequestContent(Utf8ToW(fuzz::Bytes(Data, Size)));
    Answer(Mode);
  } catch (const EKV&) {
  }
  if (ParseJSON(Mode.GetRequest(true)).is_discarded()) __builtin_trap();
}

}  // namespace zv
