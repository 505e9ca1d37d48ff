#pragma once
// The output sinks of formatting: text runs with a style font, paragraph starts
// with a layout and bookmarks around entries become one result, as plain text
// or as the RTF the add-in pastes. A producer serves one formatting run at a time.

#include "core/files/fast_string_stream.h"
#include "core/runtime/wstring.h"
#include "model/style/style_consts.h"
#include "model/style/style_font.h"
#include "model/style/style_layout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace zv {

class TKVCustomProducer {
 public:
  TKVCustomProducer() = default;
  TKVCustomProducer(const TKVCustomProducer&) = delete;
  TKVCustomProducer& operator=(const TKVCustomProducer&) = delete;
  virtual ~TKVCustomProducer() = default;

  // The write position in bytes: the 8-bit RTF body, or two bytes per UTF-16
  // unit of plain text. After writes it is the end.
  virtual int32_t GetPosition() const = 0;
  virtual WString GetResult() const = 0;
  // Moves the ALen bytes at AFrom to ATo, the bytes in between shifting over;
  // the position goes to the end. Nothing for ALen below 1; a range outside
  // the body raises EStreamError.
  virtual void MoveText(int32_t AFrom, int32_t ATo, int32_t ALen) = 0;
  virtual void Clear() = 0;
  // Only the bookmark producer writes bookmarks.
  virtual void BookmarkBegin(const std::string& ABookmarkName);
  virtual void BookmarkEnd();
  virtual void WriteParagraph(const TKVStyleLayoutParagraph& AParagraph) = 0;
  // AFont may be null: a run without font controls.
  virtual void WriteText(WStringView AText, const TKVStyleFont* AFont) = 0;

  // Writes the run at the end and moves it to APos.
  void InsertText(int32_t APos, WStringView AText, const TKVStyleFont* AFont);
};

// A producer kind as the document layer hands it around.
using TKVProducerClass = std::unique_ptr<TKVCustomProducer> (*)();
template <class T>
std::unique_ptr<TKVCustomProducer> NewProducer() {
  return std::make_unique<T>();
}

// Plain text: runs verbatim (tags stay in the text, fonts are ignored), a CR LF
// per paragraph, no bookmarks.
class TKVTextProducer : public TKVCustomProducer {
 public:
  int32_t GetPosition() const override { return FBuffer.Position(); }
  WString GetResult() const override { return FBuffer.GetDataWideString(); }
  void MoveText(int32_t AFrom, int32_t ATo, int32_t ALen) override { FBuffer.MoveData(AFrom, ATo, ALen); }
  void Clear() override { FBuffer.SetSize(0); }
  void WriteParagraph(const TKVStyleLayoutParagraph& AParagraph) override;
  void WriteText(WStringView AText, const TKVStyleFont* AFont) override;

 private:
  TFastStringStream FBuffer;
};

// The colour table of an RTF producer, in order of first use.
// Get, Put and Remove raise "List index out of bounds (N)" outside the list.
class TColorList {
 public:
  int Count() const { return static_cast<int>(FColors.size()); }
  TColor Get(int Index) const;
  void Put(int Index, TColor Color);
  int Add(TColor Color);
  // The first position of the colour; -1 when absent.
  int IndexOf(TColor Color) const;
  // Removes the first entry of the colour and answers its position; -1 when absent.
  int Remove(TColor Color);

 private:
  void CheckIndex(int Index) const;
  // Put and Remove change positions the index holds: rebuilt then, so Add and IndexOf stay constant.
  void Reindex();

  std::vector<TColor> FColors;
  // Each colour to its first position.
  std::unordered_map<TColor, int> FIndex;
};

// RTF: a header with the code page, the font table and the colour table, then
// the body. Both tables only grow, so every index in the body stays valid for
// the producer's life.
class TKVRtfProducer : public TKVCustomProducer {
 public:
  int32_t GetPosition() const override { return FBuffer.Position(); }
  // The header, the body (or "(none Content)") and "}", with the tags repaired
  // once more; logged under "TKVRtfProducer.GetResult".
  WString GetResult() const override;
  void MoveText(int32_t AFrom, int32_t ATo, int32_t ALen) override { FBuffer.MoveData(AFrom, ATo, ALen); }
  // Empties the body and forgets an open bookmark; the tables stay.
  void Clear() override;
  // "\par\pard\plain " and the layout's controls; the caller's layout is untouched.
  void WriteParagraph(const TKVStyleLayoutParagraph& AParagraph) override;
  // A run of a plain-name font is split by script while UseDefaultFont is set
  // and a local default font is named: non-Latin pieces take that font.
  void WriteText(WStringView AText, const TKVStyleFont* AFont) override;

  const WString& DefaultFontName() const { return FDefaultFontName; }
  // "Plain Name" stands for "Times New Roman".
  void SetDefaultFontName(WStringView Value);
  const WString& DefaultFontNameLocal() const { return FDefaultFontNameLocal; }
  // "Plain Name" stands for SimSun, written with its Chinese name.
  void SetDefaultFontNameLocal(WStringView Value);
  // Half-points; 0 stands for 20.
  int32_t DefaultFontSizeRTF() const { return FDefaultFontSizeRTF; }
  void SetDefaultFontSizeRTF(int32_t Value) { FDefaultFontSizeRTF = Value == 0 ? 20 : Value; }

  // Every run with a font carries a colour control.
  bool UseColor = true;
  // Runs of plain-name or plain-size fonts take the default font and size.
  bool UseDefaultFont = false;

 protected:
  // The bookmark opened and not yet closed; empty when none is open.
  std::string FBookmarkName;
  TFastStringStream FBuffer;

 private:
  std::string GetRTFHeader() const;
  std::string ComposeFontTable() const;
  std::string ComposeColorTable() const;
  void DoWriteText(WStringView AText, const TKVStyleFont* AFont, bool ANonLatin);
  // The font's index in the table, added at the end when absent.
  int FontIndex(const WString& AName);

  TColorList FColors;
  WString FDefaultFontName;
  WString FDefaultFontNameLocal;
  int32_t FDefaultFontSizeRTF = 20;
  std::vector<WString> FFonts;
  // Case-folded names to table positions.
  std::unordered_map<WString, int> FFontIndex;
};

// The RTF producer of the document layer: bookmarks around bibliography entries.
class TKVRtfProducerEx : public TKVRtfProducer {
 public:
  // Raises EAssertionFailed "bookmark is not completed" while one is open, and
  // "Assertion failure" for an empty name. The name is written verbatim.
  void BookmarkBegin(const std::string& ABookmarkName) override;
  // Nothing when no bookmark is open.
  void BookmarkEnd() override;
};

}  // namespace zv
