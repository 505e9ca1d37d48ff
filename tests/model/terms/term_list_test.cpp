/*
 * Checks a term list that is backed by a data file, using two small subclasses that each name
 * their own file. One opens protected state to the checks; the other builds on it, counting loads
 * and tagging entries from the load and add hooks. Each case starts with a data root that holds no
 * term file, so a list made before any write has nothing to load. The cases cover loading, lookup,
 * adding, deleting, reloading after a change, and saving.
 */
#include "model/terms/term_list.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "support/file_times.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace zv {
namespace {

class TTitles : public TCfgTermList {
 public:
  using TCfgTermList::TCfgTermList;
  int32_t MaxLen() const { return FMaxLen; }
  const TKVCfgFileObserver& Observer() const { return *FObserver; }
  std::vector<WString> Terms() const {
    std::vector<WString> R;
    for (int32_t I = 0; I < Count(); ++I) R.push_back(GetItems(I));
    return R;
  }

 protected:
  WString GetFileMainName() const override { return u"NameTitleList.dat"; }
};

// Marks the terms that hold a blank after every load and every added term.
class TParticles : public TTitles {
 public:
  using TTitles::TTitles;
  // The object slot serves as a flag: Mark stores the address of Loads only because it is not
  // null, and nothing reads through it.
  bool IsMultiWord(int32_t Index) const { return FList.Objects(Index) != nullptr; }
  int Loads = 0;
  std::vector<int32_t> AddedAt;

 protected:
  WString GetFileMainName() const override { return u"NameParticleList.dat"; }
  void Added(int32_t Index) override {
    TTitles::Added(Index);
    AddedAt.push_back(Index);
    Mark(Index);
  }
  void Loaded() override {
    TTitles::Loaded();
    ++Loads;
    for (int32_t I = 0; I < Count(); ++I) Mark(I);
  }

 private:
  // Sets the tag but never clears it, so it relies on new entries starting with a null object:
  // "van der" gets tagged, "van" stays null.
  void Mark(int32_t Index) {
    if (FList.Strings(Index).find(u' ') != WString::npos) FList.PutObject(Index, &Loads);
  }
};

class TermListTest : public test::HomeTest {
 protected:
  void SetUp() override { Home.MakeDataRoot(); }
  std::string Write(const std::string& Name, const std::string& Bytes) {
    return Home.WriteFile("ZorvikWpsAddin/Config/" + Name, Bytes);
  }
};

TEST_F(TermListTest, LoadsTheSubclassFileSortedWithoutRegardToCase) {
  // LF, CRLF and a lone CR each end a line here, and the final CR adds no empty fourth term. The
  // duplicate "Dr" survives loading.
  Write("NameTitleList.dat", "Dr\nprof\r\nDr\r");
  Write("NameParticleList.dat", "van\n\nvan der\n");
  auto Titles = Create<TTitles>();
  EXPECT_EQ(Titles->Terms(), (std::vector<WString>{u"Dr", u"Dr", u"prof"}));
  EXPECT_EQ(Titles->MaxLen(), 4);
  struct Case {
    WString Value;
    int32_t Index;
  } Cases[] = {{u"PROF", 2}, {u"dr", 0}, {u"profe", -1}, {u"pro", -1}, {u"", -1}};
  // "dr" must give the first of two equal entries. "profe" is longer than the longest term and
  // "pro" is only a prefix, so both miss.
  for (const Case& C : Cases) EXPECT_EQ(Titles->IndexOf(C.Value), C.Index) << WToUtf8(C.Value);

  auto Particles = Create<TParticles>();
  // The blank line inside the file is kept as an empty term and sorts first, which is why the
  // empty string is found here but not in Titles.
  EXPECT_EQ(Particles->Terms(), (std::vector<WString>{u"", u"van", u"van der"}));
  EXPECT_EQ(Particles->IndexOf(u""), 0);
  EXPECT_EQ(Particles->Loads, 1);
  EXPECT_FALSE(Particles->IsMultiWord(1));
  EXPECT_TRUE(Particles->IsMultiWord(2));
}

TEST_F(TermListTest, ReadsEveryEncoding) {
  const std::string Utf8 = "M\xC3\xBCller\nDr\n";
  struct Case {
    const char* Name;
    // The UTF-16 rows hold zero bytes, so they need an explicit length. Twenty bytes are the mark
    // plus nine two-byte units, which ends the text right after "Dr".
    std::string Bytes;
  } Cases[] = {
      {"UTF-16LE", std::string("\xFF\xFEM\0\xFC\0l\0l\0e\0r\0\n\0D\0r\0\n\0", 20)},
      {"UTF-16BE", std::string("\xFE\xFF\0M\0\xFC\0l\0l\0e\0r\0\n\0D\0r\0\n", 20)},
      {"UTF-8 with BOM", "\xEF\xBB\xBF" + Utf8},
      {"UTF-8", Utf8},
  };
  for (const Case& C : Cases) {
    Write("NameTitleList.dat", C.Bytes);
    auto Titles = Create<TTitles>();
    EXPECT_EQ(Titles->Terms(), (std::vector<WString>{u"Dr", u"Müller"})) << C.Name;
    EXPECT_EQ(Titles->IndexOf(u"MÜLLER"), 1) << C.Name;
  }
}

TEST_F(TermListTest, AddAndDelete) {
  Write("NameParticleList.dat", "van\nvon\n");
  auto Particles = Create<TParticles>();
  EXPECT_FALSE(Particles->Add(u"VAN"));
  EXPECT_TRUE(Particles->Add(u"de la"));
  // The refused "VAN" left no index behind, so the hook runs only for a term that really went in;
  // "de la" sorts ahead of "van".
  EXPECT_EQ(Particles->AddedAt, std::vector<int32_t>{0});
  EXPECT_TRUE(Particles->IsMultiWord(0));
  EXPECT_EQ(Particles->MaxLen(), 5);
  EXPECT_EQ(Particles->IndexOf(u"DE LA"), 0);
  Particles->Delete(0);
  // The maximum has to shrink with the list: once "de la" (5) is gone, "van" and "von" give 3.
  EXPECT_EQ(Particles->MaxLen(), 3);
  EXPECT_EQ(Particles->GetItems(-1), u"");
  EXPECT_THROW(Particles->GetItems(Particles->Count()), EKV);
  EXPECT_THROW(Particles->Delete(Particles->Count()), EKV);
}

TEST_F(TermListTest, BeforeAnyLoadTermsAreAppendedAndStillFound) {
  auto Particles = Create<TParticles>();
  EXPECT_EQ(Particles->Observer().FileName(), u"");
  EXPECT_EQ(Particles->IndexOf(u""), -1);
  EXPECT_TRUE(Particles->Add(u"zu"));
  EXPECT_TRUE(Particles->Add(u"am"));
  EXPECT_EQ(Particles->Terms(), (std::vector<WString>{u"zu", u"am"}));
  EXPECT_EQ(Particles->AddedAt, (std::vector<int32_t>{0, 1}));
  // The list is in insertion order, not sorted, so this lookup cannot depend on sorting.
  EXPECT_EQ(Particles->IndexOf(u"AM"), 1);
  // A file made later is not noticed by a check, only by a load.
  Write("NameParticleList.dat", "van\n");
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(Particles->Count(), 2);
  // A load replaces the contents, so the unsaved "zu" and "am" are dropped.
  Particles->Load();
  EXPECT_EQ(Particles->Terms(), std::vector<WString>{u"van"});
}

TEST_F(TermListTest, ReloadsWhenTheFileChanges) {
  const std::string File = Write("NameParticleList.dat", "van\n");
  test::SetWriteTime(File, 0);
  auto Particles = Create<TParticles>();
  EXPECT_EQ(Particles->Observer().FileName(), Utf8ToW(File));
  Write("NameParticleList.dat", "de la\nvon\n");
  // One million nanoseconds puts this write one millisecond after the first, within the same
  // second.
  test::SetWriteTime(File, 1000000);
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(Particles->Terms(), (std::vector<WString>{u"de la", u"von"}));
  EXPECT_EQ(Particles->Loads, 2);
  EXPECT_TRUE(Particles->IsMultiWord(0));
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(Particles->Loads, 2);
  std::filesystem::remove(File);
  CfgFileObservers().NotifyAll(nullptr);
  EXPECT_EQ(Particles->Count(), 2);  // a vanished file leaves the terms in place
}

TEST_F(TermListTest, SaveWritesUtf16WithByteOrderMark) {
  auto Titles = Create<TTitles>();
  Titles->Add(u"Ü");
  Titles->Add(u"Dr");
  Titles->Save();
  // Twelve bytes are the mark plus five two-byte units: Ü, LF, D, r, LF. Ü comes first because a
  // list that was never loaded keeps insertion order.
  EXPECT_EQ(Home.ReadFile("ZorvikWpsAddin/Config/NameTitleList.dat"),
            std::string("\xFF\xFE\xDC\0\n\0D\0r\0\n\0", 12));
  EXPECT_NE(Titles->Observer().FileName(), u"");
}

}  // namespace
}  // namespace zv
