/*
 * Checks TFixRecSort, which sorts a file of fixed-length records with a comparison callback.
 * Records go to disk as raw memory and are read back after the sort, and each carries its input
 * position, so that the order of equal keys can be checked. The cases range from several merged
 * runs to an empty file and a record larger than a run, and counting the files in HOME shows
 * whether temporary ones stayed behind.
 */
#include "core/files/fix_rec_sort.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/text_conv.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace zv {
namespace {

struct Rec {
  uint32_t Key, Seq;
};

// Returns uneven values such as -5 and 9 so that a sorter relying on anything but the sign would
// fail. The key is copied out because a record in a buffer need not be aligned.
int ByKey(void* P1, void* P2) {
  uint32_t A, B;
  std::memcpy(&A, P1, 4);
  std::memcpy(&B, P2, 4);
  return A < B ? -5 : (A > B ? 9 : 0);
}

std::string Encode(const std::vector<Rec>& R) {
  return std::string(reinterpret_cast<const char*>(R.data()), R.size() * sizeof(Rec));
}

std::vector<Rec> Decode(const std::string& S) {
  std::vector<Rec> R(S.size() / sizeof(Rec));
  std::memcpy(R.data(), S.data(), R.size() * sizeof(Rec));
  return R;
}

class FixRecSort : public test::HomeTest {
 protected:
  WString PathOf(const std::string& Name) { return Utf8ToW(Home.Path() + "/" + Name); }
  int FilesInHome() {
    return static_cast<int>(std::distance(std::filesystem::directory_iterator(Home.Path()), {}));
  }
};

TEST_F(FixRecSort, SeveralRunsMergeStablyInInputOrder) {
  // 800,000 bytes: three runs of at most 325,000 bytes
  std::vector<Rec> In;
  // 7919 leaves 2 when divided by 13, so the keys run 0, 2, 4 and so on through just 13 values.
  // Each run then holds every key, and the merge meets equal keys from different runs.
  for (uint32_t I = 0; I < 100000; ++I) In.push_back({(I * 7919u) % 13, I});
  Home.WriteFile("in.dat", Encode(In));
  for (const bool Stable : {true, false}) {
    TFixRecSort Sort(sizeof(Rec));
    Sort.SetStable(Stable);
    Sort.Start(PathOf("in.dat"), PathOf("out.dat"), ByKey);
    const std::vector<Rec> Out = Decode(Home.ReadFile("out.dat"));
    ASSERT_EQ(Out.size(), In.size());
    for (size_t I = 1; I < Out.size(); ++I) {
      ASSERT_LE(Out[I - 1].Key, Out[I].Key) << I;
      // Equal keys must keep rising sequence numbers only in stable mode; otherwise just the key
      // order is required.
      if (Stable && Out[I - 1].Key == Out[I].Key) {
        ASSERT_LT(Out[I - 1].Seq, Out[I].Seq) << I;
      }
    }
    EXPECT_EQ(FilesInHome(), 2);  // no temporary file left
  }
}

TEST_F(FixRecSort, OneRunSortsOntoItselfAndEmptyStaysEmpty) {
  Home.WriteFile("in.dat", Encode({{3, 0}, {1, 1}, {3, 2}, {2, 3}, {1, 4}}));
  TFixRecSort Sort(sizeof(Rec));
  Sort.SetStable(true);
  Sort.Start(PathOf("in.dat"), PathOf("in.dat"), ByKey);
  const std::vector<Rec> Out = Decode(Home.ReadFile("in.dat"));
  // The keys 3, 1, 3, 2, 1 sort to 1, 1, 2, 3, 3, which stand at input positions 1, 4, 3, 0, 2.
  const uint32_t Seqs[] = {1, 4, 3, 0, 2};
  ASSERT_EQ(Out.size(), 5u);
  for (int I = 0; I < 5; ++I) EXPECT_EQ(Out[I].Seq, Seqs[I]);

  Home.WriteFile("empty.dat", "");
  Sort.Start(PathOf("empty.dat"), PathOf("out.dat"), ByKey);
  EXPECT_EQ(Home.ReadFile("out.dat"), "");
  EXPECT_EQ(FilesInHome(), 3);
}

TEST_F(FixRecSort, RecordsLongerThanTheBuffersStillMove) {
  const size_t Len = 400000;
  std::string In(2 * Len, 'b');
  // The explicit length keeps the zero bytes of the key, where a plain C string would end. Keys 9
  // and 2 force the two records to change places.
  In.replace(0, 4, "\x09\0\0\0", 4);
  In.replace(Len, 4, "\x02\0\0\0", 4);
  // Marks the byte after the second key, to show that the body moves along with its key.
  In[Len + 4] = 'a';
  Home.WriteFile("big.dat", In);
  TFixRecSort Sort(Len);
  Sort.Start(PathOf("big.dat"), PathOf("out.dat"), ByKey);
  const std::string Out = Home.ReadFile("out.dat");
  ASSERT_EQ(Out.size(), 2 * Len);
  EXPECT_EQ(Out.substr(0, 5), std::string("\x02\0\0\0a", 5));
  EXPECT_EQ(Out.substr(Len, 4), std::string("\x09\0\0\0", 4));
}

TEST_F(FixRecSort, SizeNotAMultipleOfTheRecordLeavesTheOutputAlone) {
  Home.WriteFile("in.dat", std::string(10, 'x'));
  Home.WriteFile("out.dat", "keep");
  TFixRecSort Sort(4);
  try {
    // Ten bytes are two records of four and two bytes over; this has to be noticed before the
    // output is opened for writing.
    Sort.Start(PathOf("in.dat"), PathOf("out.dat"), ByKey);
    FAIL();
  } catch (const EKV& E) {
    EXPECT_EQ(E.Message(), u"File can`t be divided through 4");
  }
  EXPECT_EQ(Home.ReadFile("out.dat"), "keep");
  EXPECT_EQ(FilesInHome(), 2);
  EXPECT_THROW(Sort.Start(PathOf("missing.dat"), PathOf("out.dat"), ByKey), EKV);
  EXPECT_THROW(TFixRecSort(0), EKV);
}

}  // namespace
}  // namespace zv
