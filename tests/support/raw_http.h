#pragma once
// One HTTP/1.1 exchange with a loopback port as it stands on the wire, for
// tests and benchmarks that send what no client of the system sends.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace zv::test {

using TRawHeaders = std::vector<std::pair<std::string, std::string>>;

struct TRawAnswer {
  int Status = 0;  // 0: no answer came
  std::string Reason;
  TRawHeaders Headers;
  std::string Body;
};

// Method and Target as given to 127.0.0.1:Port; Headers go after the Host
// field, which is "127.0.0.1:Port" unless Host says otherwise, and after
// "Connection: close" (a Connection field of Headers takes its place).
TRawAnswer RawHttp(uint16_t Port, const std::string& Method, const std::string& Target, const std::string& Body = "",
                   const TRawHeaders& Headers = {}, const std::string& Host = "");

}  // namespace zv::test
