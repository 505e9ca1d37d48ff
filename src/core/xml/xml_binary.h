#pragma once
// Binary content of XML nodes as text: hexadecimal (two upper-case digits per
// byte) or Base64. Decoders answer false on text that is not of their form.

#include <string>
#include <string_view>

namespace zv {

std::string BytesToHex(std::string_view Bytes);
bool HexToBytes(std::string_view Text, std::string& Bytes);
std::string BytesToBase64(std::string_view Bytes);
// Line breaks and blanks between groups are ignored.
bool Base64ToBytes(std::string_view Text, std::string& Bytes);

}  // namespace zv
