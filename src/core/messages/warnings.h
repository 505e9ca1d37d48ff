#pragma once
// Warn: the channel of user-facing problems. It records the message kind in
// the protocol object's reply and raises EWarning, which the ribbon-click entry
// turns into the reply's "msg".

#include "core/runtime/exceptions.h"
#include "core/runtime/format.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <initializer_list>

namespace zv {

enum TInfoType : uint8_t { iInfo, iConfirm, iWarm, iError };

// "Info", "Confirm", "Warning" or "Error": the reply's "msgtype".
WString InfoTypeToStr(TInfoType iType);

class EWarning : public EKV {
 public:
  using EKV::EKV;
};

[[noreturn]] void Warn(const WString& Msg, TInfoType iType);
// Msg is a format ("%s", "%d" …) filled with Args; a mismatch raises EConvertError.
[[noreturn]] void Warn(const WString& Msg, std::initializer_list<FormatArg> Args, TInfoType iType);

}  // namespace zv
