// An author value («Smith, J; Dr. van Berg, John R; 张三丰; "WHO"») parsed
// against small title and particle lists: the canonical text of each name
// that is not CJK settles from its second writing on (a title word among the
// given names is read as a title from the canonical text; a CJK name writes
// its parts run together, which a given name in another script does not
// survive). The names are then written by
// author settings that the first two bytes pick, alone and paired with their
// counterparts: a line per name shown, a separator between two of them.
#include "format/names/person_names_format.h"
#include "fuzz_env.h"

namespace zv {
namespace {

WString Canonical(WStringView Text) {
  TPersonName Name;
  if (!Name.Parse(Text, false)) __builtin_trap();  // a canonical text has letters
  return Name.FormatInternal();
}

void CheckCanonical(TPersonNames& Names) {
  for (int32_t I = 0; I < Names.Count(); ++I) {
    TPersonName Name = Names.Names(I);
    if (Name.IsCJK() || (Name.Surname().empty() && Name.GivenNameCount() == 0)) continue;
    const WString Settled = Canonical(Name.FormatInternal());
    if (Canonical(Settled) != Settled) __builtin_trap();
  }
}

// Byte A: capitalisation, initials; byte B: the orders, the title's place, the
// et-al. rule (bit 7) and the keep-last rule (bit 6).
void Configure(TKVStyleAuthorLists& Option, uint8_t A, uint8_t B) {
  Option.NameFormat_Capitalization = static_cast<TSCNameCapitalization>(A % 5);
  Option.NameFormat_Initials = static_cast<TSCNameInitial>(A / 5 % 12);
  Option.NameFormat_NameOrderFirst = static_cast<TSCNameOrder>(B % 3);
  Option.NameFormat_NameOrderOther = static_cast<TSCNameOrder>(B / 3 % 3);
  Option.NameFormat_NameOrderTranslated = static_cast<TSCNameOrder>(B % 3);
  Option.TitlePos = static_cast<TSCNameTitlePos>(B / 9 % 4);
  Option.AbbrevFirst.Enabled = B & 0x80;
  Option.AbbrevFirst.NumList = A % 4;
  Option.AbbrevFirst.NumMore = A % 4 + B % 3;
  Option.AbbrevFirst.Text = u" et al.";
  Option.KeepLastAuthor.Enabled = B & 0x40;
  Option.KeepLastAuthor.NumberGEAuthors = 3 + A % 5;
  Option.KeepLastAuthor.NumberListAuthors = 2 + A % 2;
  Option.Separator1.SepBetween = u", ";
  Option.Separator1.SepBeforeLast = u" & ";
}

void CheckLines(const TFmtPersonNames& Names, int32_t Shown) {
  if (Shown < 0 || Shown > Names.Names.Count() || Shown != Names.NamesFmtCount) __builtin_trap();
  const int32_t Lines = Names.NamesFmt.Count();
  if (Lines != (Shown == 0 ? 0 : 2 * Shown - 1)) __builtin_trap();
  for (int32_t I = 0; I < Lines; ++I)
    if (Names.IsSeparator(I) != (I % 2 == 1)) __builtin_trap();
}

}  // namespace

void fuzz::Run(const uint8_t* Data, size_t Size) {
  if (Size < 2) return;
  static const bool WordLists = (fuzz::DataFile("Config/NameTitleList.dat", "Dr.\r\nJr.\r\nProf.\r\nSir\r\n", false),
                                 fuzz::DataFile("Config/NameParticleList.dat", "van\nvan der\nde la\nde\nvon\n", false),
                                 true);
  (void)WordLists;
  TFmtPersonNames Names;
  Names.Names.Parse(fuzz::Text(Data + 2, Size - 2));
  CheckCanonical(Names.Names);

  TKVStyleAuthorLists Option;
  Configure(Option, Data[0], Data[1]);
  CheckLines(Names, PersonNamesFormat(Names, Option, true, false));

  TFmtPersonNames Translated;
  Translated.Names.Assign(Names.Names);
  TKVStyleDualLanguageSetting Dual;
  Dual.Enabled = true;
  Dual.OutputOrder = Data[1] & 0x20 ? scdloTranslatedFirst : scdloAuthorFirst;
  Dual.TranslatedPrefix.Text = u" [";
  Dual.TranslatedSuffix.Text = u"]";
  CheckLines(Names, PersonNamesFormat(Names, &Translated, Option, nullptr, false, Dual));
}

}  // namespace zv
