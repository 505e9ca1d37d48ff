/*
 * Keeps one title list and one particle list per process and finds the longest particle in a run
 * of words. The particle list marks its terms that hold a blank, both when one is added and after
 * a load; StartWith looks only at marked terms, and FindMore asks it whether a longer run is worth
 * trying.
 */
#include "format/names/name_lists.h"

#include "core/runtime/text.h"
#include "core/text/wide_str_compare.h"

#include <memory>

namespace zv {

namespace {

// The mark of a term that holds a blank; other terms carry no object.
char kMultiWord;

template <class T>
std::unique_ptr<T>& Instance() {
  static std::unique_ptr<T> List;
  return List;
}

template <class T>
T& MakeLoaded() {
  std::unique_ptr<T>& List = Instance<T>();
  // The slot is filled only after Create returns, so an exception there leaves it empty and the
  // next call tries again.
  if (!List) List = Create<T>();
  return *List;
}

}  // namespace

bool TNameParticles::HasSpace(int32_t Index) const { return FList.Objects(Index) == &kMultiWord; }

void TNameParticles::HandleSpace(int32_t Index) {
  FList.PutObject(Index, FList.Strings(Index).find(u' ') != WString::npos ? &kMultiWord : nullptr);
}

void TNameParticles::Added(int32_t Index) {
  TCfgTermList::Added(Index);
  HandleSpace(Index);
}

void TNameParticles::Loaded() {
  TCfgTermList::Loaded();
  for (int32_t I = 0; I < FList.Count(); ++I) HandleSpace(I);
}

bool TNameParticles::StartWith(WStringView Value) const {
  if (Length(Value) >= FMaxLen) return false;
  for (int32_t I = 0; I < FList.Count(); ++I)
    if (HasSpace(I) && WStrLIComp(FList.Strings(I), Value, Length(Value)) == 0) return true;
  return false;
}

// Found and Len are written only on a hit, so a failed longer run falls back to the shorter one.
// With the terms «van» and «van der», the words van, der, Berg give Len 2; van, Berg give Len 1.
bool TNameParticles::FindMore(const WString& Curr, const std::vector<WString>& Value, int32_t Start,
                              int32_t Index, int32_t& Found, int32_t& Len) const {
  const WString Run = Curr.empty() ? Value[Index] : Curr + u' ' + Value[Index];
  // a longer run first: «van der» wins over «van»
  if (StartWith(Run) && Index + 1 < static_cast<int32_t>(Value.size()) &&
      FindMore(Run, Value, Start, Index + 1, Found, Len))
    return true;
  const int32_t Term = IndexOf(Run);
  if (Term < 0) return false;
  Found = Term;
  Len = Index - Start + 1;
  return true;
}

int32_t TNameParticles::GreedyIndexOf(const std::vector<WString>& Value, int32_t Start, int32_t& Len) const {
  int32_t Found = -1;
  if (Start >= 0 && Start < static_cast<int32_t>(Value.size())) FindMore(WString(), Value, Start, Start, Found, Len);
  return Found;
}

TNameTitles& NameTitles() { return MakeLoaded<TNameTitles>(); }
TNameParticles& NameParticles() { return MakeLoaded<TNameParticles>(); }
// References handed out earlier dangle after the reset.
void ResetNameTitles() { Instance<TNameTitles>().reset(); }
void ResetNameParticles() { Instance<TNameParticles>().reset(); }

}  // namespace zv
