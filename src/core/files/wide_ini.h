#pragma once
// INI-style settings files in UTF-16: an abstract settings file with typed access,
// and an in-memory one that loads the whole file and writes it back on request.

#include "core/containers/hashed_string_list.h"
#include "core/runtime/date_core.h"
#include "core/runtime/string_list.h"
#include "core/runtime/wstring.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zv {

class TWideCustomIniFile {
 public:
  explicit TWideCustomIniFile(WString FileName) : FFileName(std::move(FileName)) {}
  virtual ~TWideCustomIniFile() = default;
  TWideCustomIniFile(const TWideCustomIniFile&) = delete;
  TWideCustomIniFile& operator=(const TWideCustomIniFile&) = delete;

  const WString& FileName() const { return FFileName; }

  virtual WString ReadString(const WString& Section, const WString& Ident, const WString& Default) = 0;
  virtual void WriteString(const WString& Section, const WString& Ident, const WString& Value) = 0;
  // Hexadecimal after "0x" or "$"; Default when the text is not a 32-bit integer.
  virtual int32_t ReadInteger(const WString& Section, const WString& Ident, int32_t Default);
  virtual void WriteInteger(const WString& Section, const WString& Ident, int32_t Value);
  virtual bool ReadBool(const WString& Section, const WString& Ident, bool Default);
  virtual void WriteBool(const WString& Section, const WString& Ident, bool Value);
  // Dates, times and numbers are stored in the exchange forms ("yyyy-mm-dd",
  // "hh:nn:ss", a "." decimal point), whatever the locale, so a file reads the
  // same everywhere. Default when the text is empty or does not convert.
  virtual TDateTime ReadDate(const WString& Section, const WString& Ident, TDateTime Default);
  virtual TDateTime ReadDateTime(const WString& Section, const WString& Ident, TDateTime Default);
  virtual double ReadFloat(const WString& Section, const WString& Ident, double Default);
  virtual TDateTime ReadTime(const WString& Section, const WString& Ident, TDateTime Default);
  virtual void WriteDate(const WString& Section, const WString& Ident, TDateTime Value);
  virtual void WriteDateTime(const WString& Section, const WString& Ident, TDateTime Value);
  virtual void WriteFloat(const WString& Section, const WString& Ident, double Value);
  virtual void WriteTime(const WString& Section, const WString& Ident, TDateTime Value);
  // Clears Strings and adds the name of every line of the section.
  virtual void ReadSection(const WString& Section, TWideStringList& Strings) = 0;
  virtual void ReadSectionsAll(TWideStringList& Strings) = 0;
  // The section names that begin with Prefix, compared without regard to case.
  virtual void ReadSections(const WString& Prefix, TWideStringList& Strings);
  virtual void ReadSectionValues(const WString& Section, TWideStringList& Strings) = 0;
  virtual void EraseSection(const WString& Section) = 0;
  virtual void DeleteKey(const WString& Section, const WString& Ident) = 0;
  virtual void UpdateFile() = 0;
  virtual bool ValueExists(const WString& Section, const WString& Ident);
  bool SectionExists(const WString& Section);

 protected:
  WString FFileName;
  // Name look-ups of ValueExists follow this.
  virtual bool NamesCaseSensitive() const = 0;
};

class TWideMemIniFile final : public TWideCustomIniFile {
 public:
  // Loads FileName when it exists; section and key look-ups start case-sensitive.
  explicit TWideMemIniFile(WString FileName);

  WString ReadString(const WString& Section, const WString& Ident, const WString& Default) override;
  void WriteString(const WString& Section, const WString& Ident, const WString& Value) override;
  void ReadSection(const WString& Section, TWideStringList& Strings) override;
  void ReadSectionsAll(TWideStringList& Strings) override;
  void ReadSectionValues(const WString& Section, TWideStringList& Strings) override;
  void EraseSection(const WString& Section) override;
  void DeleteKey(const WString& Section, const WString& Ident) override;
  // Writes UTF-16LE with the byte order mark, each line ended by a line feed.
  void UpdateFile() override;

  void Clear();
  // "[name]", the section's lines and an empty line, for each section.
  void GetStrings(TWideStringList& Strings) const;
  // Replaces everything by the sections parsed from Strings. A section named
  // twice gathers the lines of both.
  void SetStrings(const TWideStringList& Strings);
  void Rename(const WString& FileName, bool Reload);
  bool GetCaseSensitive() const { return FSections.CaseSensitive(); }
  void SetCaseSensitive(bool Value);
  THashedWideStringList& AddSection(const WString& Section);

 protected:
  bool NamesCaseSensitive() const override { return GetCaseSensitive(); }

 private:
  void LoadValues();
  THashedWideStringList* FindSection(const WString& Section);

  // Line i names a section; FSectionLists[i] holds its lines and is its object.
  THashedWideStringList FSections;
  std::vector<std::unique_ptr<THashedWideStringList>> FSectionLists;
};

// The whole file decoded: UTF-8 when it is valid UTF-8 with a non-ASCII
// sequence (a leading U+FEFF dropped), UTF-16 after an FF FE or FE FF mark,
// else the system code page. Raises when the file cannot be read.
WString FileToWideString(const WString& FileName);

}  // namespace zv
