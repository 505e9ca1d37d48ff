#include "host/writer/writer_service.h"

namespace zv {

THttpClientSettings WriterServiceClientSettings(uint16_t Port) {
  THttpClientSettings Settings;
  Settings.Address = kWriterServiceAddress;
  Settings.Port = Port;
  Settings.ConnectTimeout = std::chrono::milliseconds(1000);
  Settings.ReadTimeout = std::chrono::milliseconds(1000);
  Settings.CallTimeout = std::chrono::milliseconds(5000);
  Settings.MaxReplyBytes = kWriterServiceMaxReply;
  return Settings;
}

}  // namespace zv
