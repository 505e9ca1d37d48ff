#pragma once
// The two word lists the name parser consults: name titles ("NameTitleList.dat")
// and surname particles ("NameParticleList.dat"), one of each per process.

#include "core/runtime/wstring.h"
#include "model/terms/term_list.h"

#include <cstdint>
#include <vector>

namespace zv {

class TNameTitles : public TCfgTermList {
 public:
  using TCfgTermList::TCfgTermList;

 protected:
  WString GetFileMainName() const override { return u"NameTitleList.dat"; }
};

// Every term carries a mark: whether it holds a blank («van der»), so that the
// greedy search only tries to grow a run of words towards such terms.
class TNameParticles : public TCfgTermList {
 public:
  using TCfgTermList::TCfgTermList;

  bool HasSpace(int32_t Index) const;
  // The longest run of words from Value[Start] on that is a particle: the
  // term's index with Len its word count, or -1 (Len untouched) when none.
  int32_t GreedyIndexOf(const std::vector<WString>& Value, int32_t Start, int32_t& Len) const;
  // Value is shorter than the longest term and begins some term that holds a
  // blank, only "a" to "z" folded.
  bool StartWith(WStringView Value) const;

 protected:
  WString GetFileMainName() const override { return u"NameParticleList.dat"; }
  void Added(int32_t Index) override;
  void Loaded() override;

 private:
  void HandleSpace(int32_t Index);
  bool FindMore(const WString& Curr, const std::vector<WString>& Value, int32_t Start, int32_t Index,
                int32_t& Found, int32_t& Len) const;
};

// Created and loaded on first use; reloaded when the file changes. Not thread-safe.
TNameTitles& NameTitles();
TNameParticles& NameParticles();
// Drop the lists so that the next use loads them anew (tests).
void ResetNameTitles();
void ResetNameParticles();

}  // namespace zv
