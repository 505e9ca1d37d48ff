/*
 * Pins down the hash functions and the map kinds built on them: which bucket Add returns, what a
 * duplicate key replaces, which keys and values are copied, and how chains behave over deletes,
 * iteration and Clear. Bucket counts are chosen so that expected buckets can be worked out by hand
 * or collisions are forced. No map outlives its test, so the tests can run in any order.
 */
#include "core/containers/hash_map.h"

#include "core/runtime/text.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace zv {
namespace {

// Only the addresses serve, as distinguishable map values; the numbers are never read.
int A = 1, B = 2, C = 3;

// The bucket is the hash modulo the bucket count, so a count of zero has to be refused at
// construction.
TEST(HashMap, ZeroBucketsIsAnAssertion) { EXPECT_THROW(THashMapWStr(0), EAssertionFailed); }

TEST(HashMap, Hashes) {
  // Folding goes to lower case and then hashes as StrHash does, also beyond ASCII, as the Greek
  // letters on the next line show.
  EXPECT_EQ(StrHashFolded(u"ABC"), StrHash(u"abc"));
  EXPECT_EQ(StrHashFolded(u"\u0391\u0392"), StrHashFolded(u"\u03B1\u03B2"));
  // Names that differ only early must not collide wholesale.
  std::set<uint32_t> Distinct;
  for (int I = 0; I < 1000; ++I) Distinct.insert(StrHash(u"Journal " + IntToStr(I) + u" of Applied Studies"));
  // Allows at most 9 of the 1000 names to share a hash with another.
  EXPECT_GT(Distinct.size(), 990u);
  EXPECT_EQ(THashMapInt::HashOf(-1), 0xFFFFFFFFu);
  TGUID G;
  G.D1 = 0x01;
  EXPECT_EQ(GuidHash(G), 2396745u);
  G.D2 = 0x0100;  // memory bytes 01 00 00 00 | 00 01
  EXPECT_EQ(GuidHash(G), 2396680u);
}

TEST(HashMap, FoldedEqualityAgreesWithWideSameText) {
  // "@" and "`", like "[" and "{", differ by 0x20 just as "A" and "a" do but are no letters, so a
  // fold that merely sets that bit would wrongly join them. The Kelvin sign U+212A and the final
  // sigma U+03C2 probe letters with more than two forms.
  const WString Texts[] = {u"", u"a", u"A", u"ab", u"aB", u"@", u"`", u"[", u"{", u"k", u"\u212A",
                           u"\u00E9", u"\u00C9", u"x\u00E9", u"X\u00C9", u"\u03C3", u"\u03C2", u"\u03A3"};
  for (const WString& A : Texts)
    for (const WString& B : Texts) {
      EXPECT_EQ(SameTextFolded(A, B), WideSameText(A, B));
      if (WideSameText(A, B)) {
        // Equal texts with different hashes would be looked for in the wrong bucket. The reverse
        // is not required: unequal texts may collide.
        EXPECT_EQ(StrHashFolded(A), StrHashFolded(B));
      }
    }
}

TEST(HashMap, AddReplacesAndKeepsTheBucket) {
  THashMapWStr M(61);
  const uint32_t Bucket = M.Add(u"abc", &A);
  EXPECT_EQ(M.Add(u"abc", &B), Bucket);
  EXPECT_EQ(M.Count(), 1);
  // Preset to a wrong value, so the check shows that Find writes the result; a miss below has to
  // reset it to null.
  void* Found = &C;
  EXPECT_TRUE(M.Find(u"abc", Found));
  EXPECT_EQ(Found, &B);
  M.Add(u"ABC", &C);
  EXPECT_EQ(M.Count(), 2);  // case-sensitive kind
  EXPECT_FALSE(M.Find(u"abd", Found));
  EXPECT_EQ(Found, nullptr);
  EXPECT_EQ(M.Add(u"", &A), StrHash(u"") % 61);
  EXPECT_TRUE(M.Exists(u""));
}

TEST(HashMap, CaseInsensitiveKeysReplaceAndKeepTheFirstSpelling) {
  THashMapIWStr M(101);
  M.Add(u"abc", &A);
  M.Add(u"ABC", &B);
  M.Add(u"\u00C9t\u00C9", &A);
  M.Add(u"\u00E9t\u00E9", &C);
  EXPECT_EQ(M.Count(), 2);
  void* Found = nullptr;
  EXPECT_TRUE(M.Find(u"aBc", Found));
  EXPECT_EQ(Found, &B);
  EXPECT_TRUE(M.Find(u"\u00C9T\u00E9", Found));
  EXPECT_EQ(Found, &C);
  std::vector<WString> Keys;
  M.Iterate([&](const WString& K, void*&) {
    Keys.push_back(K);
    return true;
  });
  // The first spelling stays as the key although the value is that of the last Add.
  EXPECT_EQ(std::count(Keys.begin(), Keys.end(), u"abc"), 1);
  EXPECT_EQ(std::count(Keys.begin(), Keys.end(), u"\u00C9t\u00C9"), 1);
  EXPECT_TRUE(M.Exists(u"ABC"));
  EXPECT_TRUE(M.Delete(u"Abc"));
  EXPECT_FALSE(M.Exists(u"abc"));
  EXPECT_EQ(M.Count(), 1);
}

TEST(HashMap, StringValuesAreCopies) {
  THashMapWStrWStr M(61);
  WString V = u"value";
  M.Add(u"k", V);
  V = u"changed";
  // A miss has to clear this too, not leave the old text.
  WString Found = u"stale";
  EXPECT_TRUE(M.Find(u"k", Found));
  EXPECT_EQ(Found, u"value");
  EXPECT_FALSE(M.Find(u"x", Found));
  EXPECT_EQ(Found, u"");
}

TEST(HashMap, IntegerKeysAreTheirOwnHash) {
  THashMapInt M(4093);
  // -1 counts as 4294967295, and that modulo 4093 is 2303. Likewise 4098 - 4093 = 5, so keys 5 and
  // 4098 share a bucket and still stay separate entries.
  EXPECT_EQ(M.Add(-1, &A), 2303u);
  EXPECT_EQ(M.Add(5, &B), 5u);
  EXPECT_EQ(M.Add(4098, &C), 5u);
  void* Found = nullptr;
  EXPECT_TRUE(M.Find(-1, Found));
  EXPECT_EQ(Found, &A);
  THashMapPtr P(61);
  P.Add(&A, &B);
  EXPECT_TRUE(P.Exists(&A));
  EXPECT_FALSE(P.Exists(&B));
}

TEST(HashMap, GuidKeysAreCopiedAndCompareAllBytes) {
  THashMapGUID M(1021);
  TGUID G1 = CreateGUID(), G2 = G1;
  G2.D4[7] ^= 0xFF;
  // The last byte does not enter the hash, so both keys land in one chain and only the comparison
  // of the full GUID tells them apart.
  EXPECT_EQ(GuidHash(G1), GuidHash(G2));
  EXPECT_EQ(M.Add(G1, &A), M.Add(G2, &B));
  EXPECT_EQ(M.Count(), 2);
  const TGUID Original = G1;
  G1.D1 ^= 1;  // the caller's copy may change; the entry does not follow it
  void* Found = nullptr;
  EXPECT_TRUE(M.Find(Original, Found));
  EXPECT_EQ(Found, &A);
  EXPECT_FALSE(M.Exists(G1));
}

TEST(HashMap, ChainsStayIntactOverDeletes) {
  // one bucket: every key shares the chain
  THashMapInt M(1);
  for (int K = 1; K <= 5; ++K) M.Add(K, nullptr);
  auto Keys = [&] {
    std::vector<int> Out;
    M.Iterate([&](int K, void*&) {
      Out.push_back(K);
      return true;
    });
    return Out;
  };
  // Add puts a new key at the head of its chain, so iteration gives the latest first.
  EXPECT_EQ(Keys(), (std::vector<int>{5, 4, 3, 2, 1}));
  EXPECT_TRUE(M.Delete(3));  // middle
  EXPECT_TRUE(M.Delete(5));  // head
  EXPECT_TRUE(M.Delete(1));  // tail
  EXPECT_FALSE(M.Delete(3));
  EXPECT_EQ(Keys(), (std::vector<int>{4, 2}));
  EXPECT_TRUE(M.Delete(2));
  M.Add(6, nullptr);
  // Deleting 2 left only 4, and 6 went in front of it.
  EXPECT_EQ(Keys(), (std::vector<int>{6, 4}));
  EXPECT_EQ(M.Count(), 2);
}

TEST(HashMap, IterateChangesValuesAndStopsAtFalse) {
  THashMapInt M(7);
  for (int K = 0; K < 7; ++K) M.Add(K, nullptr);
  // The value comes by reference, so assigning to V changes the entry itself.
  EXPECT_TRUE(M.Iterate([](int, void*& V) {
    V = &A;
    return true;
  }));
  void* Found = nullptr;
  M.Find(4, Found);
  EXPECT_EQ(Found, &A);
  int Calls = 0;
  EXPECT_FALSE(M.Iterate([&](int K, void*&) {
    ++Calls;
    // Keys 0 to 6 each have their own of the 7 buckets and are visited in that order: 0 and 1 go
    // on, 2 stops, which makes three calls.
    return K < 2;
  }));
  EXPECT_EQ(Calls, 3);
  THashMapInt Empty(7);
  // True because the callback is never called on an empty map.
  EXPECT_TRUE(Empty.Iterate([](int, void*&) { return false; }));
}

TEST(HashMap, ClearEmptiesEveryBucket) {
  THashMapWStr M(3);
  // Four keys in three buckets force at least one chain of two, so Clear has to empty whole
  // chains.
  for (const WString K : {u"a", u"b", u"c", u"d"}) M.Add(K, &A);
  EXPECT_TRUE(M.Clear());
  EXPECT_EQ(M.Count(), 0);
  EXPECT_FALSE(M.Exists(u"a"));
  M.Add(u"a", &B);
  EXPECT_EQ(M.Count(), 1);
}

}  // namespace
}  // namespace zv
