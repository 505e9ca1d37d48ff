#pragma once
// The person-name parser: one name of an author field («van der Berg, Jan»,
// «Dr. John Smith Jr.», «张三丰», a literal in double quotes) cut into surname,
// given names, particle and titles by the comma's place and the word lists.

#include "core/runtime/wstring.h"

#include <vector>

namespace zv {

// One object with the state of its last parse; copy the result before the
// next Execute. Not thread-safe: parses must not overlap.
class TNameParser {
 public:
  // False (and every output empty) when Value has no letter.
  bool Execute(WStringView Value, bool ForceSurnameFirst);

  const WString& Surname() const { return FSurname; }
  // In written order; titles and particles taken out, every word non-empty.
  const std::vector<WString>& GivenNames() const { return FGivenNames; }
  const WString& Particle() const { return FParticle; }
  const WString& NameTitle() const { return FNameTitle; }
  bool IsCJK() const { return FIsCJK; }
  bool IsReserved() const { return FIsReserved; }

 private:
  void ParseParts(const std::vector<WString>& Words, int SurnameSepIdx, bool ForceSurnameFirst);
  void DoNameTitlesFront();
  void DoNameTitlesEnd();
  void DoNameParticles(bool HandleGivenNames, int& SurnameLeft);
  void GivenNamesAsSurname(int Count, int Start);
  void RemoveEndDotsOfGivenNames();

  WString FSurname;
  // During a parse also the working list of words.
  std::vector<WString> FGivenNames;
  WString FParticle;
  WString FNameTitle;
  bool FIsCJK = false;
  bool FIsReserved = false;
};

// Created on first use.
TNameParser& NameParser();
// Drops the parser (tests).
void ResetNameParser();

}  // namespace zv
