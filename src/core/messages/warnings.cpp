#include "core/messages/warnings.h"

#include "core/protocol/net_mode.h"

namespace zv {

WString InfoTypeToStr(TInfoType iType) {
  switch (iType) {
    case iInfo: return u"Info";
    case iConfirm: return u"Confirm";
    case iWarm: return u"Warning";
    case iError: return u"Error";
  }
  return WString();
}

void Warn(const WString& Msg, TInfoType iType) {
  NetMode().FMsgType = InfoTypeToStr(iType);
  throw EWarning(Msg);
}

void Warn(const WString& Msg, std::initializer_list<FormatArg> Args, TInfoType iType) {
  Warn(Format(Msg, Args), iType);
}

}  // namespace zv
