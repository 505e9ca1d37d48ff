/*
 * Orders reference groups by running a comparer through a merge sort and applying the result to
 * the list. The comparer looks up the value types of its sort fields once, when built. Each
 * comparison then puts groups without references last, lets the sort type choose what to compare,
 * and for field sorting tries the keys in turn on the first reference of each group.
 */
#include "document/citations/group_sorter.h"

#include "core/containers/m3_array.h"
#include "core/log/debug_log.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/text.h"
#include "document/citations/citation.h"
#include "format/refs/fmt_reference.h"
#include "model/meta/meta_data_mgr.h"

#include <cstdint>
#include <vector>

namespace zv {

namespace {

const WString kSender = u"[ZV.WPS]";

template <class T>
int Sign(T A, T B) {
  // Comparing instead of subtracting cannot overflow: Sign(3, 5) gives 0 - 1 = -1.
  return (A > B) - (A < B);
}

// Every formatted name followed by a line feed, from entry First on.
WString NamesText(const TFmtPersonNames& Names, int First) {
  WString Text;
  for (int I = First; I < Names.NamesFmt.Count(); ++I) Text += Names.NamesFmt.Strings(I) + u"\n";
  return Text;
}

// The anonymous text stands in when there are no formatted names, so such a reference sorts by
// that text rather than by an empty key.
WString AllNamesKey(const TFmtPersonNames& Names) {
  return Names.NamesFmt.Count() == 0 ? Names.AnonymousText : NamesText(Names, 0);
}

WString FirstNameKey(const TFmtPersonNames& Names) {
  return Names.NamesFmt.Count() == 0 ? Names.AnonymousText : Names.NamesFmt.Strings(0);
}

// The names from the last name entry after the first on.
WString OtherNamesKey(const TFmtPersonNames& Names) {
  if (Names.NamesFmtCount <= 1) return WString();
  // Separators are entries of their own and are stepped over from the end. Smith, separator,
  // Jones, separator, Lee gives the key "Lee" plus a line feed; Jones does not enter it.
  for (int I = Names.NamesFmt.Count() - 1; I >= 1; --I)
    if (!Names.IsSeparator(I)) return NamesText(Names, I);
  return WString();
}

int CompareKeys(const WString& A, const WString& B) { return Sign(WideCompareText(A, B), 0); }

// One sort field with what decides its comparison, looked up once per sort.
struct TSortKey {
  TSCFieldType Kind;
  WString Name;
  TFieldType ValueType;
};

class TGroupComparer {
 public:
  TGroupComparer(TSCSortType SortType, const TKVStyleTemplateFields* SortOrder) : FSortType(SortType) {
    if (SortOrder == nullptr) return;
    // Tells an empty order from a null one: with an empty list there are no keys, but groups
    // without references still go last.
    FHasOrder = true;
    const TMetaFieldDefs& Defs = MetaDataMgr().GetFieldDefs(itRef);
    for (int I = 0; I < SortOrder->Count(); ++I) {
      const TKVStyleTemplateField& F = *SortOrder->GetItem(I);
      // Only these two kinds compare by ValueType, so the others need no metadata lookup and carry
      // ftUnknown.
      const bool Named = F.FieldType == scftField || F.FieldType == scftText;
      FKeys.push_back({F.FieldType, F.Text, Named ? Defs.GetFields(F.Text).FieldType() : ftUnknown});
    }
  }

  int operator()(void* P1, void* P2) const {
    const auto& Group1 = *static_cast<const TFmtRefGroup*>(P1);
    const auto& Group2 = *static_cast<const TFmtRefGroup*>(P2);
    if (!FHasOrder) {
      DbgInfo(u"Sort templates is empty", kSender);
      return 0;
    }
    const bool Has2 = Group2.References().Count() > 0;
    // This check protects the Items(0) calls below. An empty group against a filled one gives 1,
    // the reverse gives -1, and two empty ones give 0, so the order is the same whichever side a
    // group is on.
    if (Group1.References().Count() == 0) {
      DbgInfo(u"group1 has no references", kSender);
      if (Has2) return 1;
      DbgInfo(u"group2 has no references", kSender);
      return 0;
    }
    if (!Has2) {
      DbgInfo(u"group2 has no references", kSender);
      return -1;
    }
    switch (FSortType) {
      case scstDontSort:
        return 0;
      case scstByBibliography:
        return Sign(Group1.BibNum, Group2.BibNum);
      case scstByAppearance:
        KV_ASSERT(Group1.Citation != nullptr && Group2.Citation != nullptr);
        // Groups of the same citation compare equal here and keep their previous order because the
        // sort is stable.
        return Sign(Group1.Citation->GetIndex(), Group2.Citation->GetIndex());
      case scstByFields:
        return CompareFields(*Group1.References().Items(0), *Group2.References().Items(0));
    }
    AssertionFailed(__FILE__, __LINE__);
  }

 private:
  int CompareFields(TFmtReference& R1, TFmtReference& R2) const {
    // A later key matters only when all earlier ones tie; if every key ties, the groups count as
    // equal.
    for (const TSortKey& Key : FKeys)
      if (const int Result = CompareField(Key, R1, R2); Result != 0) return Result;
    return 0;
  }

  static int CompareField(const TSortKey& Key, TFmtReference& R1, TFmtReference& R2) {
    switch (Key.Kind) {
      case scftField:
      case scftText:
        return CompareValues(Key, R1, R2);
      case scftAuthorCount:
        return Sign(R1.AuthorNames.Names.Count(), R2.AuthorNames.Names.Count());
      case scftAuthorFirst:
        return CompareKeys(FirstNameKey(R1.AuthorNames), FirstNameKey(R2.AuthorNames));
      case scftAuthorOthers:
        return CompareKeys(OtherNamesKey(R1.AuthorNames), OtherNamesKey(R2.AuthorNames));
      default:
        return 0;
    }
  }

  // Integers as numbers (text that is none counts as 0, equal years by their
  // letters), names by the formatted author names, the rest as text.
  static int CompareValues(const TSortKey& Key, TFmtReference& R1, TFmtReference& R2) {
    if (Key.ValueType == ftInteger) {
      // Years 1999 and 2003 give -1, and a year such as "in press" counts as 0 and so comes before
      // both. Two references from 2003 give 0 and are then told apart by AmbYearLetter.
      const int Result = Sign(StrToIntDef(R1.GetValues(Key.Name), 0), StrToIntDef(R2.GetValues(Key.Name), 0));
      if (Result != 0 || Key.Name != u"year") return Result;
      return Sign(R1.AmbYearLetter, R2.AmbYearLetter);
    }
    // Key.Name plays no part for name fields: the author names are compared whichever name field
    // the key refers to.
    if (Key.ValueType == ftName) return CompareKeys(AllNamesKey(R1.AuthorNames), AllNamesKey(R2.AuthorNames));
    return CompareKeys(R1.GetValues(Key.Name), R2.GetValues(Key.Name));
  }

  TSCSortType FSortType;
  bool FHasOrder = false;
  std::vector<TSortKey> FKeys;
};

}  // namespace

void SortGroups(TFmtRefGroups& Groups, TSCSortType SortType, const TKVStyleTemplateFields* SortOrder) {
  const TGroupComparer Comparer(SortType, SortOrder);
  TM3Array Sorted;
  // The array holds untyped pointers that the comparer casts back to TFmtRefGroup, so nothing else
  // may be added to it. Groups keeps its old order until ApplySortResults.
  for (int32_t I = 0; I < Groups.Count(); ++I) Sorted.Add(&Groups.Items(I));
  Sorted.MergeSort(Comparer);
  Groups.ApplySortResults(Sorted);
}

}  // namespace zv
