#pragma once
// Plain text files from outside: detecting their encoding (byte order mark,
// UTF-16 and UTF-8 tests over the first 64 KiB) and reading or writing text in
// a chosen encoding. The cipher is never used here.

#include "core/files/wide_file_stream.h"
#include "core/runtime/wstring.h"

#include <cstddef>
#include <cstdint>

namespace zv {

enum TKVFileEncodingType : uint8_t {
  fetANSI = 0,  // the system code page, UTF-8 on this platform
  fetUnicode = 1,  // UTF-16 little-endian
  fetBigEndian = 2,  // UTF-16 big-endian
  fetUTF8 = 3,
};

// fetANSI for a missing file or any error while reading it.
TKVFileEncodingType KVGetFileEncodingType(const WString& FileName);
// Both read from the stream's start.
TKVFileEncodingType KVTestStreamUnicode(TWideFileStream& Stream);
// Pure ASCII is not UTF-8; a sequence cut off by the end of the window is.
bool KVIsUTF8(TWideFileStream& Stream);

// The decoders of the encoding reader; Count is in units for UTF-16, in bytes for UTF-8.
// A leading byte order mark is dropped when more follows it.
WString LittleEndianToWideString(const char* P, size_t Count);
WString BigEndianToWideString(const char* P, size_t Count);
// Decodes leniently, so the system's own UTF-8 (surrogates encoded alone) reads too.
WString BOMUTF8ToWideString(const char* P, size_t Count);

// False, Str untouched, when the file does not exist or EncType is no encoding.
bool KVFileToStrWWithEncodingType(const WString& FileName, TKVFileEncodingType EncType, WString& Str);
bool KVFileToStrWAutoDetectEncoding(const WString& FileName, WString& Str);
// False, writing nothing, when EncType is no encoding; BOM is ignored for fetANSI.
bool KVStrToFileWWithEncodingType(const WString& FileName, TKVFileEncodingType EncType, WStringView Str,
                                  bool BOM);

}  // namespace zv
