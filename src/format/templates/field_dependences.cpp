#include "format/templates/field_dependences.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace zv {

namespace {

bool IsFieldItem(const TKVStyleTemplateField& Item) {
  return Item.FieldType == scftField || Item.FieldType == scftCitedPages;
}

// A cited-pages item has no name of its own.
WString FieldName(const TKVStyleTemplateField& Item) {
  return Item.FieldType == scftCitedPages ? WString() : Item.Text;
}

// "author" and "year" count the per-citation omissions only in a citation;
// the empty name stands for the cited pages.
bool FieldIsEmpty(TFmtReference& ARef, const WString& AName, bool InCitation) {
  if (AName == u"author")
    return (InCitation && ARef.CitOmitAuthors) || ARef.OmitAuthors ||
           (ARef.Author().empty() && ARef.AuthorNames.AnonymousText.empty());
  if (AName == u"year") return (InCitation && ARef.CitOmitYear) || ARef.Year() == 0;
  if (AName.empty()) return ARef.CitPages.empty();
  return ARef.GetValues(AName).empty();
}

bool IsVisibilityCondition(TSCDependentCondition Condition) {
  return Condition == scdcVisible || Condition == scdcInvisible;
}

// The result of a condition without a depended item: what holds for nothing.
bool NoItemResult(TSCDependentCondition Condition) {
  return Condition == scdcInvisible || Condition == scdcEmpty || Condition == scdcPlural;
}

// One evaluation of a template for one reference. The items a visibility
// condition waits for are evaluated on an explicit stack, so a chain of
// dependences in a style file costs no native stack; each item is on the
// stack at most once, as the in-progress mark turns a second visit into "no
// depended item".
class TDependenceEvaluator {
 public:
  TDependenceEvaluator(TFmtReference& ARef, TKVStyleTemplateFields& Fields, bool InCitation)
      : FRef(ARef), FFields(Fields), FInCitation(InCitation), FProgress(Fields.Count(), epUnknown) {}
  void Run();

 private:
  enum TProgress : uint8_t { epUnknown, epInProgress, epDone };
  struct TFrame {
    int Item;
    int Dep;
    bool Visible;
  };

  void Evaluate(int Root);
  TFrame Start(int Index);
  // Walks the frame's dependences on; answers the index of a depended item
  // that must be evaluated first, or -1 when the frame's result is known.
  int NextDependence(TFrame& Frame);
  void Finish(const TFrame& Frame);
  // The index of the depended item, -1 when there is none.
  int DependedIndex(TKVStyleDependence& D);
  int FieldIndex(const WString& Name);
  bool Result(TSCDependentCondition Condition, int Depended);
  bool UsesPlural(const TKVStyleTemplateField& Item);

  TFmtReference& FRef;
  TKVStyleTemplateFields& FFields;
  const bool FInCitation;
  std::vector<TProgress> FProgress;
  std::vector<TFrame> FStack;
  // The first scftField item of each name, made when a dependence first names one.
  std::unordered_map<WString, int> FFieldIndex;
  bool FFieldIndexMade = false;
};

void TDependenceEvaluator::Run() {
  for (int I = 0; I < FFields.Count(); ++I) {
    TKVStyleTemplateField& Item = *FFields.GetItem(I);
    Item.Status = scfsUnknown;
    Item.UsePlural = false;
  }
  for (int I = 0; I < FFields.Count(); ++I)
    if (FProgress[I] == epUnknown) Evaluate(I);
}

void TDependenceEvaluator::Evaluate(int Root) {
  FStack.push_back(Start(Root));
  while (!FStack.empty()) {
    const int Waiting = NextDependence(FStack.back());
    if (Waiting >= 0) {
      FStack.push_back(Start(Waiting));
      continue;
    }
    Finish(FStack.back());
    FStack.pop_back();
  }
}

TDependenceEvaluator::TFrame TDependenceEvaluator::Start(int Index) {
  FProgress[Index] = epInProgress;
  const TKVStyleTemplateField& Item = *FFields.GetItem(Index);
  const bool Visible = !IsFieldItem(Item) || !FieldIsEmpty(FRef, FieldName(Item), FInCitation);
  // an item that is not visible of itself looks at none of its dependences
  return {Index, Visible ? 0 : Item.Dependences.Count(), Visible};
}

int TDependenceEvaluator::NextDependence(TFrame& Frame) {
  const TKVStyleDependences& Deps = FFields.GetItem(Frame.Item)->Dependences;
  for (; Frame.Dep < Deps.Count(); ++Frame.Dep) {
    TKVStyleDependence& D = Deps.GetItems(Frame.Dep);
    // "and" needs a result only on a visible item, "or" only on a hidden one
    if (Frame.Dep > 0 && (D.Relation == scdrAnd) != Frame.Visible) continue;
    const int Depended = DependedIndex(D);
    if (Depended >= 0 && IsVisibilityCondition(D.Condition) && FProgress[Depended] == epUnknown) return Depended;
    Frame.Visible = Result(D.Condition, Depended);
  }
  return -1;
}

void TDependenceEvaluator::Finish(const TFrame& Frame) {
  TKVStyleTemplateField& Item = *FFields.GetItem(Frame.Item);
  if (Frame.Visible && !Item.PluralText.empty()) Item.UsePlural = UsesPlural(Item);
  Item.Status = CFieldStatus[Frame.Visible];
  FProgress[Frame.Item] = epDone;
}

int TDependenceEvaluator::DependedIndex(TKVStyleDependence& D) {
  if (!D.DependedField.empty()) D.DependedItem = FieldIndex(D.DependedField);
  return D.DependedItem >= 0 && D.DependedItem < FFields.Count() ? D.DependedItem : -1;
}

int TDependenceEvaluator::FieldIndex(const WString& Name) {
  if (!FFieldIndexMade) {
    for (int I = 0; I < FFields.Count(); ++I) {
      const TKVStyleTemplateField& Item = *FFields.GetItem(I);
      if (Item.FieldType == scftField) FFieldIndex.emplace(Item.Text, I);
    }
    FFieldIndexMade = true;
  }
  const auto It = FFieldIndex.find(Name);
  return It == FFieldIndex.end() ? -1 : It->second;
}

bool TDependenceEvaluator::Result(TSCDependentCondition Condition, int Depended) {
  if (Depended < 0 || (IsVisibilityCondition(Condition) && FProgress[Depended] == epInProgress))
    return NoItemResult(Condition);
  const TKVStyleTemplateField& Item = *FFields.GetItem(Depended);
  const bool Field = IsFieldItem(Item);
  switch (Condition) {
    case scdcVisible:
      return Item.Status != scfsSkip;
    case scdcInvisible:
      return Item.Status == scfsSkip;
    case scdcNotEmpty:
      return !Field || !FieldIsEmpty(FRef, FieldName(Item), FInCitation);
    case scdcEmpty:
      return Field && FieldIsEmpty(FRef, FieldName(Item), FInCitation);
    case scdcSingle:
      return !Field || FRef.GetPluralCount(FieldName(Item)) < 2;
    case scdcPlural:
      return Field && FRef.GetPluralCount(FieldName(Item)) > 1;
  }
  return false;
}

// Plural only through a single dependence on a field that holds several.
bool TDependenceEvaluator::UsesPlural(const TKVStyleTemplateField& Item) {
  if (Item.Dependences.Count() != 1) return false;
  const int Depended = DependedIndex(Item.Dependences.GetItems(0));
  if (Depended < 0) return false;
  const TKVStyleTemplateField& Target = *FFields.GetItem(Depended);
  return IsFieldItem(Target) && FRef.GetPluralCount(FieldName(Target)) > 1;
}

}  // namespace

void DependencesFieldsEvaluate(TFmtReference& ARef, TKVStyleTemplateFields& Fields, bool InCitation) {
  TDependenceEvaluator(ARef, Fields, InCitation).Run();
}

}  // namespace zv
