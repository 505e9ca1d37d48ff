/*
 * Guesses the encoding of a text file from its bytes and converts between such bytes and wide
 * strings. Detection goes from the strongest evidence to the weakest: a UTF-16 mark, a zero byte,
 * then well-formed UTF-8, with fetANSI as the answer when nothing matches. Reading passes the
 * file's bytes to the decoder of the chosen encoding; writing adds the optional mark and encodes
 * the other way. Both stream tests read from the current position, so a stream has to be at its
 * start when it is handed in.
 */
#include "core/files/text_encoding.h"

#include "core/files/file_io.h"
#include "core/files/file_utils.h"
#include "core/runtime/text_conv.h"

#include <algorithm>
#include <string>

namespace zv {

namespace {

// Detection looks at this many bytes at most, whatever the file's size.
constexpr int64_t kWindow = 65536;

// Plain char may be signed, and then byte 0xFF would read as -1 and never equal 0xFF.
uint8_t Byte(const std::string& S, size_t I) { return static_cast<uint8_t>(S[I]); }

std::string ReadWindow(TWideFileStream& Stream, int64_t Count) {
  std::string Bytes(static_cast<size_t>(Count), '\0');
  Stream.ReadBuffer(Bytes.data(), Bytes.size());
  return Bytes;
}

// Sequence length by lead byte, with the range of the second byte; 0 when the
// lead byte cannot start a sequence.
int SequenceLength(uint8_t Lead, uint8_t& Low, uint8_t& High) {
  Low = 0x80;
  High = 0xBF;
  if (Lead < 0x80) return 1;
  if (Lead >= 0xC2 && Lead <= 0xDF) return 2;
  // The narrowed range of the second byte rejects overlong forms: E0 80 80 fails because 0x80 is
  // below 0xA0.
  if (Lead == 0xE0) {
    Low = 0xA0;
    return 3;
  }
  if (Lead >= 0xE1 && Lead <= 0xEF) return 3;
  if (Lead == 0xF0) {
    Low = 0x90;
    return 4;
  }
  if (Lead >= 0xF1 && Lead <= 0xF3) return 4;
  if (Lead == 0xF4) {
    High = 0x8F;
    return 4;
  }
  return 0;
}

WString WithBOM(WStringView Str, bool BOM) {
  WString Text;
  Text.reserve(Str.size() + 1);
  if (BOM) Text += u'\xFEFF';
  Text += Str;
  return Text;
}

}  // namespace

TKVFileEncodingType KVGetFileEncodingType(const WString& FileName) {
  if (!WideFileExists(FileName)) return fetANSI;
  try {
    TWideFileStream File(FileName, fmOpenRead);
    const TKVFileEncodingType Result = KVTestStreamUnicode(File);
    File.Close();
    return Result;
  } catch (const EKV&) {
    return fetANSI;
  }
}

TKVFileEncodingType KVTestStreamUnicode(TWideFileStream& Stream) {
  const int64_t Size = Stream.Size();
  if (Size <= 0) return fetANSI;
  // UTF-16 takes two bytes a unit, so an odd size rules it out; an even size above zero guarantees
  // the two bytes read for the mark.
  if (Size % 2 == 0) {
    const std::string Mark = ReadWindow(Stream, 2);
    if (Byte(Mark, 0) == 0xFF && Byte(Mark, 1) == 0xFE) return fetUnicode;
    if (Byte(Mark, 0) == 0xFE && Byte(Mark, 1) == 0xFF) return fetBigEndian;
    if (ReadWindow(Stream, std::min(Size - 2, kWindow)).find('\0') != std::string::npos) return fetUnicode;
  }
  // The UTF-16 tests have moved the position, and KVIsUTF8 needs the first bytes again.
  Stream.Seek(0, soBeginning);
  return KVIsUTF8(Stream) ? fetUTF8 : fetANSI;
}

bool KVIsUTF8(TWideFileStream& Stream) {
  const int64_t Size = Stream.Size();
  if (Size < 3) return false;
  const std::string Window = ReadWindow(Stream, std::min(Size, kWindow));
  if (Byte(Window, 0) == 0xEF && Byte(Window, 1) == 0xBB && Byte(Window, 2) == 0xBF) return true;
  size_t I = 0;
  while (I < Window.size() && Byte(Window, I) < 0x80) ++I;
  if (I == Window.size()) return false;
  while (I < Window.size()) {
    uint8_t Low, High;
    const int Length = SequenceLength(Byte(Window, I), Low, High);
    if (Length == 0) return false;
    // Keeps the loop below inside the window: in a full one of 65536 bytes, a three-byte lead at
    // index 65535 would need index 65537.
    if (I + Length - 1 >= Window.size()) return true;
    for (int K = 1; K < Length; ++K) {
      const uint8_t B = Byte(Window, I + K);
      if (B < (K == 1 ? Low : 0x80) || B > (K == 1 ? High : 0xBF)) return false;
    }
    I += Length;
  }
  return true;
}

WString LittleEndianToWideString(const char* P, size_t Count) {
  WString Text = Utf16LEBytesToW(std::string_view(P, 2 * Count));
  if (Text.size() > 1 && Text.front() == 0xFEFF) Text.erase(0, 1);
  return Text;
}

WString BigEndianToWideString(const char* P, size_t Count) {
  WString Text = Utf16LEBytesToW(std::string_view(P, 2 * Count));
  // The units were joined low byte first, so the mark FE FF shows up as 0xFFFE. Bytes FE FF 00 41
  // give 0xFFFE and 0x4100; the first is dropped and the swap turns the second into 0x0041, "A".
  if (Text.size() > 1 && Text.front() == 0xFFFE) Text.erase(0, 1);
  StrSwapByteOrder(Text);
  return Text;
}

WString BOMUTF8ToWideString(const char* P, size_t Count) {
  std::string_view Bytes(P, Count);
  if (Bytes.size() > 3 && Bytes.substr(0, 3) == "\xEF\xBB\xBF") Bytes.remove_prefix(3);
  return UTF8DecodeEx(Bytes);
}

bool KVFileToStrWWithEncodingType(const WString& FileName, TKVFileEncodingType EncType, WString& Str) {
  std::string Bytes;
  if (!KVFileToStr(FileName, Bytes, false)) return false;
  switch (EncType) {
    case fetANSI: Str = Utf8ToW(Bytes); return true;
    case fetUnicode: Str = LittleEndianToWideString(Bytes.data(), Bytes.size() / 2); return true;
    case fetBigEndian: Str = BigEndianToWideString(Bytes.data(), Bytes.size() / 2); return true;
    case fetUTF8: Str = BOMUTF8ToWideString(Bytes.data(), Bytes.size()); return true;
  }
  return false;
}

// A missing file is detected as fetANSI, and the read that follows then returns false.
bool KVFileToStrWAutoDetectEncoding(const WString& FileName, WString& Str) {
  return KVFileToStrWWithEncodingType(FileName, KVGetFileEncodingType(FileName), Str);
}

bool KVStrToFileWWithEncodingType(const WString& FileName, TKVFileEncodingType EncType, WStringView Str,
                                  bool BOM) {
  switch (EncType) {
    case fetANSI: return KVStrToFile(FileName, WStrToLStrEx(Str), false);
    case fetUnicode: return KVStrToFileW(FileName, WithBOM(Str, BOM), false);
    case fetBigEndian: {
      // The mark goes in before the swap so that it is reversed along with the text.
      WString Text = WithBOM(Str, BOM);
      StrSwapByteOrder(Text);
      return KVStrToFileW(FileName, Text, false);
    }
    case fetUTF8: return KVStrToFile(FileName, (BOM ? "\xEF\xBB\xBF" : "") + UTF8EncodeEx(Str), false);
  }
  return false;
}

}  // namespace zv
