#include "format/disambiguation/ambiguous_citations.h"

#include "format/names/person_names_format.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zv {

namespace {

// What a pair is first tested on, kept side by side: most pairs need nothing,
// and telling so from the large records themselves would cost a cache miss each.
struct TRefKey {
  int32_t Year;
  int32_t NameCount;
  int32_t FmtLines;
  int32_t FmtCount;
  uint32_t FirstSurnameHash;
  bool FirstIsLiteral;
};

TRefKey KeyOf(const TFmtReference& R) {
  const TFmtPersonNames& N = R.AuthorNames;
  const bool HasNames = N.Names.Count() > 0;
  return {R.Year(),
          N.Names.Count(),
          N.NamesFmt.Count(),
          N.NamesFmtCount,
          HasNames ? N.Names.Names(0).HashSurname() : 0,
          HasNames && N.Names.Names(0).IsReserved()};
}

class TAmbiguityResolver {
 public:
  TAmbiguityResolver(const TFmtReferences& Refs, const TKVStyleAmbiguousSetting& Amb);
  bool Run();

 private:
  bool IsEnabled() const;
  // False when the pair certainly needs nothing: different years, or names
  // that can be neither the same nor alike. Same answers as the full test.
  bool MayNeedMarks(const TRefKey& A, const TRefKey& B) const;
  void ResolvePair(TFmtReference& A, TFmtReference& B);
  void SameAuthors(TFmtReference& A, TFmtReference& B);
  void DifferentAuthors(TFmtReference& A, TFmtReference& B);
  void AddAuthors(TFmtReference& A, TFmtReference& B, int32_t Shown);
  void AddTitle(TFmtReference& R) const;
  void AddYearLetters(TFmtReference& A, TFmtReference& B);
  void JoinInitialsGroup(TFmtReference& A, TFmtReference& B);
  void DissolveLoneInitialsGroups();

  std::vector<TFmtReference*> FRefs;
  std::vector<TRefKey> FKeys;
  const TKVStyleAmbiguousSetting& FAmb;
  const int FDepth;
  const int FDepthInitials;
  int32_t FNextGroup = 1;
  int32_t FNextLetter = 1;
  bool FChanged = false;
  bool FInitialsCleared = false;
};

TAmbiguityResolver::TAmbiguityResolver(const TFmtReferences& Refs, const TKVStyleAmbiguousSetting& Amb)
    : FAmb(Amb), FDepth(CInitialLengths[Amb.CurrInitial]), FDepthInitials(CInitialLengths[Amb.IncludeNameInitials]) {
  FRefs.reserve(Refs.Count());
  FKeys.reserve(Refs.Count());
  for (int32_t I = 0; I < Refs.Count(); ++I) {
    FRefs.push_back(Refs.Items(I));
    FKeys.push_back(KeyOf(*FRefs.back()));
  }
}

bool TAmbiguityResolver::Run() {
  for (TFmtReference* R : FRefs) {
    R->AmbAddInitial = 0;
    R->AmbAuthors = 0;
    R->AmbTitle.clear();
    R->AmbYearLetter = 0;
  }
  if (!IsEnabled()) return false;
  const size_t Count = FRefs.size();
  for (size_t A = 0; A < Count; ++A) {
    FNextLetter = 1;
    for (size_t B = A + 1; B < Count; ++B)
      if (MayNeedMarks(FKeys[A], FKeys[B])) ResolvePair(*FRefs[A], *FRefs[B]);
  }
  if (FInitialsCleared) DissolveLoneInitialsGroups();
  return FChanged;
}

bool TAmbiguityResolver::IsEnabled() const {
  const bool Remedy = FAmb.IncludeNameInitials != scniUndefined || FAmb.AddAuthors || FAmb.AddTitle != scaatAsIs ||
                      FAmb.AddLetterForYear != scaylAsIs;
  return Remedy && (FAmb.CheckYear || FAmb.CheckAuthor);
}

bool TAmbiguityResolver::MayNeedMarks(const TRefKey& A, const TRefKey& B) const {
  if (FAmb.CheckYear && A.Year != B.Year) return false;
  if (!FAmb.CheckAuthor) return true;
  const bool FirstSurnamesMatch = A.FirstSurnameHash == B.FirstSurnameHash;
  if (A.NameCount == B.NameCount && (A.NameCount == 0 || FirstSurnamesMatch)) return true;
  if (A.FmtLines != B.FmtLines || A.FmtCount != B.FmtCount) return false;
  // a literal name compares by its text, not by its hash
  const bool Shown = std::min({A.FmtCount, A.NameCount, B.NameCount}) > 0;
  return !Shown || A.FirstIsLiteral || B.FirstIsLiteral || FirstSurnamesMatch;
}

// A pair of the same year when years are compared.
void TAmbiguityResolver::ResolvePair(TFmtReference& A, TFmtReference& B) {
  if (!FAmb.CheckAuthor || A.AuthorNames.Names.SameTo(B.AuthorNames.Names))
    SameAuthors(A, B);
  else
    DifferentAuthors(A, B);
}

void TAmbiguityResolver::SameAuthors(TFmtReference& A, TFmtReference& B) {
  if (FAmb.AddTitle != scaatAsIs) {
    AddTitle(A);
    AddTitle(B);
    FChanged = true;
    if (A.AmbTitle != B.AmbTitle) return;
  }
  if (FAmb.AddLetterForYear != scaylAsIs) AddYearLetters(A, B);
}

// Only where the citations show equally many names and those read alike.
void TAmbiguityResolver::DifferentAuthors(TFmtReference& A, TFmtReference& B) {
  const TFmtPersonNames& NA = A.AuthorNames;
  const TFmtPersonNames& NB = B.AuthorNames;
  if (NA.NamesFmt.Count() != NB.NamesFmt.Count() || NA.NamesFmtCount != NB.NamesFmtCount) return;
  // never compare past the parsed names, whatever the formatted count says
  const int32_t Shown = std::max(0, std::min({NA.NamesFmtCount, NA.Names.Count(), NB.Names.Count()}));
  if (!NA.Names.Like(NB.Names, Shown, FDepth)) return;
  const bool Initials = FAmb.IncludeNameInitials != scniUndefined;
  if (Initials && !(A.AmbAddInitial > 0 && B.AmbAddInitial > 0) && !NA.Names.Like(NB.Names, Shown, FDepthInitials)) {
    JoinInitialsGroup(A, B);
    return;
  }
  if (FAmb.AddAuthors)
    AddAuthors(A, B, Shown);
  else if (FAmb.AddLetterForYearDiffAuthor && FAmb.AddLetterForYear != scaylAsIs)
    AddYearLetters(A, B);
}

// The first count of names, from From up to Max, over which A and B no
// longer read alike at Depth; Max + 1 when they always do.
int32_t FirstDifferentCount(const TPersonNames& A, const TPersonNames& B, int32_t From, int32_t Max, int Depth) {
  int32_t N = From;
  if (N > Max || !A.Like(B, N, Depth)) return N;
  // alike over N names: each further count needs only its last name compared
  for (++N; N <= Max && A.Names(N - 1).Like(B.Names(N - 1), Depth); ++N) {
  }
  return N;
}

void TAmbiguityResolver::AddAuthors(TFmtReference& A, TFmtReference& B, int32_t Shown) {
  const TPersonNames& NA = A.AuthorNames.Names;
  const TPersonNames& NB = B.AuthorNames.Names;
  const int32_t Max = std::min(NA.Count(), NB.Count());
  const int32_t From = std::max({Shown + 1, A.AmbAuthors, B.AmbAuthors});
  const int32_t N = FirstDifferentCount(NA, NB, From, Max, FDepth);
  if (N > Max && FAmb.IncludeNameInitials != scniUndefined) {
    const int32_t WithInitials = FirstDifferentCount(NA, NB, From, Max, FDepthInitials);
    if (WithInitials <= Max) {
      JoinInitialsGroup(A, B);
      A.AmbAuthors = B.AmbAuthors = WithInitials;
      return;
    }
  }
  if (N > Max) return;
  A.AmbAuthors = B.AmbAuthors = N;
  A.AmbAddInitial = B.AmbAddInitial = 0;
  FInitialsCleared = true;
  FChanged = true;
}

void TAmbiguityResolver::AddTitle(TFmtReference& R) const {
  if (!R.AmbTitle.empty()) return;
  if (FAmb.AddTitle == scaatShort) R.AmbTitle = R.GetValues(u"_short_title");
  if (R.AmbTitle.empty()) R.AmbTitle = R.Title();
}

void TAmbiguityResolver::AddYearLetters(TFmtReference& A, TFmtReference& B) {
  if (A.AmbYearLetter == 0) A.AmbYearLetter = FNextLetter++;
  if (B.AmbYearLetter == 0) B.AmbYearLetter = FNextLetter++;
  FChanged = true;
}

// Into A's group, else B's, else a new one.
void TAmbiguityResolver::JoinInitialsGroup(TFmtReference& A, TFmtReference& B) {
  const int32_t Group = A.AmbAddInitial > 0 ? A.AmbAddInitial : B.AmbAddInitial > 0 ? B.AmbAddInitial : FNextGroup++;
  A.AmbAddInitial = B.AmbAddInitial = Group;
  FChanged = true;
}

void TAmbiguityResolver::DissolveLoneInitialsGroups() {
  std::vector<int32_t> Members(FNextGroup, 0);
  for (const TFmtReference* R : FRefs)
    if (R->AmbAddInitial > 0) ++Members[R->AmbAddInitial];
  for (TFmtReference* R : FRefs)
    if (R->AmbAddInitial > 0 && Members[R->AmbAddInitial] == 1) R->AmbAddInitial = 0;
}

}  // namespace

bool AmbiguousCitationsResolve(const TFmtReferences& Refs, const TKVStyleAmbiguousSetting& Amb) {
  return TAmbiguityResolver(Refs, Amb).Run();
}

bool HandleRefAmbAuthorsAndInitials(TFmtReference& ARef, TKVStyleAuthorLists* AAuthorLists,
                                    TSCNameInitial AIncInitials) {
  if (ARef.AmbAuthors <= 0 && ARef.AmbAddInitial <= 0) return false;
  if (AAuthorLists == nullptr) return true;
  if (ARef.AmbAuthors > 0) {
    AAuthorLists->AbbrevFirst.NumMore = ARef.AmbAuthors;
    AAuthorLists->AbbrevFirst.NumList = ARef.AmbAuthors;
  }
  if (ARef.AmbAddInitial > 0) AAuthorLists->NameFormat_Initials = AIncInitials;
  PersonNamesFormat(ARef.AuthorNames, *AAuthorLists, true, false);
  return true;
}

}  // namespace zv
