#pragma once
// Smaller settings groups of a style: footnote numbering and repeated
// citations, group labels, telling ambiguous citations apart, and bilingual
// output.

#include "core/persist/published.h"
#include "model/style/style_consts.h"
#include "model/style/style_font.h"

namespace zv {

// A reference cited again in footnotes.
class TKVStyleFootnoteRepeated : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleFootnoteRepeated& Source);

  bool ShortForm = false;
  TSCFootnoteConsecutiveRef ConsecutiveRef = scfcrNone;
  TKVStyleText ConsecutiveRefText;
  TSCFootnoteConsecutiveSource ConsecutiveSource = scfcsNone;
  TKVStyleText ConsecutiveSourceText;
};

class TKVStyleFootnotes : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleFootnotes& Source);

  TSCFootnoteNumberCounting NumberCounting = scfncContinuous;
  TKVStyleFootnoteRepeated Repeated;
};

// Labels of the references that one citation group puts into one entry.
class TKVStyleGroupOptions : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  void Assign(const TKVStyleGroupOptions& Source);

  bool Enabled = false;
  TSCGroupNumbering Numbering = scgnAsciiLower;
  TKVStyleText NumberingPrefix;
  TKVStyleText NumberingSuffix;
  // Stored only while Enabled.
  TKVStyleText Separator;
};

class TKVStyleAmbiguousSetting : public TPersistent {
 public:
  const TClassInfo& ClassInfo() const override;
  // AddLetterForYearDiffAuthor, CheckAuthor and CheckYear stay.
  void Assign(const TKVStyleAmbiguousSetting& Source);

  bool AddAuthors = false;
  TSCAmbYearLetter AddLetterForYear = scaylAsIs;
  bool AddLetterForYearDiffAuthor = false;
  TSCAmbAddTitle AddTitle = scaatAsIs;
  TSCNameInitial IncludeNameInitials = scniUndefined;
  TKVStyleFont YearLetterFont;

  // Working state of the formatting engine; never stored.
  bool CheckAuthor = false;
  bool CheckYear = false;
  TSCNameInitial CurrInitial = scniUndefined;
};

// Bilingual (translated author) output. Not copyable.
class TKVStyleDualLanguageSetting : public TPersistent {
 public:
  TKVStyleDualLanguageSetting();
  TKVStyleDualLanguageSetting(const TKVStyleDualLanguageSetting&) = delete;
  TKVStyleDualLanguageSetting& operator=(const TKVStyleDualLanguageSetting&) = delete;
  const TClassInfo& ClassInfo() const override;

  // "Single" is Enabled with OutputType scdltSingle.
  bool IsSingleMixedAuthorCross() const { return IsSingle(scdlsMixedAuthorCross); }
  bool IsSingleMixedAuthorTied() const { return IsSingle(scdlsMixedAuthorTied); }
  bool IsSingleMixed() const { return IsSingleMixedAuthorCross() || IsSingleMixedAuthorTied(); }
  bool IsSingleFullEnglish() const { return IsSingle(scdlsFullEnglish); }
  bool IsSingleAbreast() const { return IsSingle(scdlsAbreast); }
  bool IsSingleConjection() const { return IsSingle(scdlsConjection); }
  bool IsSingleOutputTwice() const { return IsSingleAbreast() || IsSingleConjection(); }

  bool Enabled = false;
  TSCDualLangDirection Direction = scdldBaseChinese;
  TSCDualLangType OutputType = scdltSingle;
  TSCDualLangSingleOption SingleOption = scdlsMixedAuthorCross;
  TKVStyleText SecondListHeader;
  TSCDualLangOutputOrder OutputOrder = scdloAuthorFirst;
  TKVStyleText TranslatedPrefix;
  TKVStyleText TranslatedSuffix;
  WString TranslatedDoctor;
  WString TranslatedMaster;
  WString TranslatedBachelor;

 private:
  bool IsSingle(TSCDualLangSingleOption Option) const {
    return Enabled && OutputType == scdltSingle && SingleOption == Option;
  }
};

}  // namespace zv
