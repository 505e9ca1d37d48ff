#pragma once
// Parsed person names: TPersonName (surname, up to four given names, particle,
// title, CJK and literal flags) with its compositions and comparisons, and
// TPersonNames, the names of one multi-author value («Smith, J; 张三»).

#include "core/containers/owned_list.h"
#include "core/runtime/wstring.h"

#include <array>
#include <cstdint>

namespace zv {

// The PJW/ELF hash over the UTF-16LE bytes of Key (low byte first), seeded.
uint32_t HashOf(WStringView Key, uint32_t PrevHash);

// Copyable: a copy takes every field.
class TPersonName {
 public:
  static constexpr int32_t kMaxGivenNames = 4;

  // Parses AName with the process-wide parser and takes its result; false for
  // a text without letters, which leaves every field empty.
  bool Parse(WStringView AName, bool ForceSurnameFirst);

  int32_t GivenNameCount() const { return FGivenNameCount; }
  // Index 0 to 3 (entries past GivenNameCount are unused); others raise EKV.
  const WString& GivenNames(int32_t Index) const;
  void SetGivenNames(int32_t Index, const WString& Value);
  // False with four given names in use. The hashes are not updated.
  bool GivenNameAdd(const WString& AGivenName);
  uint32_t HashSurname() const { return FHashSurname; }
  uint32_t HashGivenNames() const { return FHashGivenNames; }
  bool IsCJK() const { return FIsCJK; }
  // A literal: the whole text written between double quotes, in Surname.
  bool IsReserved() const { return FIsReserved; }
  const WString& Particle() const { return FParticle; }
  const WString& Surname() const { return FSurname; }
  const WString& Title() const { return FTitle; }

  // Particle and surname, and the title before them when NeedTitle.
  WString ComposeSurname(bool NeedTitle) const;
  // Joined by blanks, one-letter names followed by "." when NeedAbbrevDot; a
  // CJK name gives its first given name alone.
  WString ComposeGivenNames(bool NeedAbbrevDot) const;
  // Joined by Sep; a CJK name gives its first given name alone.
  WString ComposeGivenNamesSep(WStringView Sep) const;
  // Each initial followed by Sep, trailing "-" and blanks dropped («J.-R.»).
  // An empty given name in use raises "Assertion failure".
  WString ComposeGivenNamesAbbrev(WStringView Sep) const;
  // All given names run together, capitalised once («Xiaoming»).
  WString ComposeGivenNamePinyin() const;
  // «Dr. van Berg, John R.», or «张三丰» for a CJK name.
  WString ComposeAll() const;
  // The canonical text that parses back to this name; capitalises the stored
  // given names on the way.
  WString FormatInternal();

  // Surnames, particles and given names equal without regard to case.
  bool SameTo(const TPersonName& AName) const;
  // Similar enough at InitialLen: 0 surnames only (CJK: also the given names),
  // 1 initials, 3 whole given names; a literal on either side compares as one.
  bool Like(const TPersonName& AName, int InitialLen) const;
  // This literal name against AName; raises "Assertion failure" unless this is a literal.
  bool ReservedLike(const TPersonName& AName, int InitialLen) const;

 private:
  bool SameLiteral(const TPersonName& AName) const;
  bool SameSurname(const TPersonName& AName) const;

  int32_t FGivenNameCount = 0;
  std::array<WString, kMaxGivenNames> FGivenNames;
  uint32_t FHashSurname = 0;
  uint32_t FHashGivenNames = 0;
  bool FIsCJK = false;
  bool FIsReserved = false;
  WString FParticle;
  WString FSurname;
  WString FTitle;
};

class TPersonNames {
 public:
  TPersonNames() = default;
  TPersonNames(const TPersonNames&) = delete;
  TPersonNames& operator=(const TPersonNames&) = delete;

  // Replaces the list by the names of a multi-author value (split at ";",
  // U+FF1B and line breaks); answers the number of pieces, names without
  // letters included.
  int32_t Parse(WStringView ANames);
  // Copies of Source's names.
  void Assign(const TPersonNames& Source);

  int32_t Count() const { return FNames.Count(); }
  // Raises "List index out of bounds" outside the list.
  TPersonName& Names(int32_t Index) const { return FNames[Index]; }
  TPersonName& Add();
  void Clear() { FNames.Clear(); }
  void Delete(int32_t Index) { FNames.Delete(Index); }

  bool SameTo(const TPersonNames& ANames) const;
  // The first NameCnt names of both lists, each Like its partner.
  bool Like(const TPersonNames& ANames, int32_t NameCnt, int InitialLen) const;
  // Every name's FormatInternal, joined by "; ".
  WString FormatInternal();

 private:
  TOwnedList<TPersonName> FNames;
};

}  // namespace zv
