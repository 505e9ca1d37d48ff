#pragma once
// Whole-file reading and writing of bytes, UTF-16 text and the system's UTF-8,
// each optionally through the file cipher. Writers replace the file whole.

#include "core/runtime/exceptions.h"
#include "core/runtime/wstring.h"

#include <string>
#include <string_view>

namespace zv {

inline constexpr char16_t SEDecodeFileErrorFmt[] = u"Config file broken:\r\n\r\n%s\r\n\r\nyou need to reinstall";

// An enciphered file that cannot be deciphered; the message names the file as passed.
class EDecodeFileError : public EKV {
 public:
  using EKV::EKV;
};

// Readers return false, leaving Str as it was, when the file does not exist; an
// empty file reads as empty without deciphering. Writers go through ReplaceFile
// (core/files/replacing_file.h); every failure raises, so a writer's result is
// always true.
// Without a configured key, ciphering non-empty data raises ECipherKeyError.
bool KVFileToStr(const WString& FileName, std::string& Str, bool Decrypt);
bool KVStrToFile(const WString& FileName, std::string_view Str, bool Encrypt);
// UTF-16LE units on disk; an odd last byte is ignored.
bool KVFileToStrW(const WString& FileName, WString& Str, bool Decrypt);
bool KVStrToFileW(const WString& FileName, WStringView Str, bool Encrypt);
// The system's own UTF-8 (UTF8EncodeEx / UTF8DecodeEx), no byte order mark.
bool KVFileToStr8(const WString& FileName, WString& Str, bool Decrypt);
bool KVStrToFile8(const WString& FileName, WStringView Str, bool Encrypt);

}  // namespace zv
