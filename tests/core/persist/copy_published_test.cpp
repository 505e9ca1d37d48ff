/*
 * Checks CopyPublished, which copies one object to another by walking a table of published
 * properties. Plain values go through the field or accessor pair in the table, and held objects
 * through their own Assign. The caller can leave properties out by name, or pass a base table
 * whose properties are skipped. The sample classes hold one object in place, one by pointer, one
 * string list and one object that cannot be copied.
 */
#include "core/persist/copy_published.h"

#include "core/runtime/exceptions.h"
#include "core/runtime/string_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace zv {
namespace {

// A held object with a copy of its own that counts its calls.
class TPart : public TPersistent {
 public:
  WString Text;
  int Copies = 0;
  // The table is built on the first call and lives until the program ends, so references to it
  // stay valid.
  static const TClassInfo& Info() {
    static const TClassInfo I = TPropsBuilder<TPart>(u"TPart").String(u"Text", &TPart::Text).Build();
    return I;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }
  void Assign(const TPart& Source) {
    Text = Source.Text;
    ++Copies;
  }
};

// A held object without a copy, reached through a getter.
class TBare : public TPersistent {};

class TWhole : public TPersistent {
 public:
  int32_t Size = 0;
  WString Name;
  TPart Part;
  std::unique_ptr<TPart> Owned = std::make_unique<TPart>();
  TWideStringList Lines;
  TBare Bare;
  int32_t Limit() const { return FLimit; }
  // The setter caps the value at 100, so the property has a rule that writing straight to the
  // field would pass by.
  void SetLimit(int32_t Value) { FLimit = Value > 100 ? 100 : Value; }
  TBare* GetBare() { return &Bare; }
  static const TClassInfo& Info() {
    static const TClassInfo I = TPropsBuilder<TWhole>(u"TWhole")
                                    .Integer(u"Size", &TWhole::Size, 0)
                                    .String(u"Name", &TWhole::Name)
                                    .Object(u"Part", &TWhole::Part)
                                    .Object(u"Owned", &TWhole::Owned)
                                    .Object(u"Lines", &TWhole::Lines)
                                    .Integer(u"Limit", &TWhole::Limit, &TWhole::SetLimit, 0)
                                    .Object(u"Bare", &TWhole::GetBare)
                                    .Build();
    return I;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }

 private:
  int32_t FLimit = 0;
};

class TMore : public TWhole {
 public:
  bool Flag = false;
  static const TClassInfo& Info() {
    // Starting from the table of TWhole makes this one hold the inherited properties as well as
    // Flag.
    static const TClassInfo I = TPropsBuilder<TMore>(u"TMore", TWhole::Info()).Boolean(u"Flag", &TMore::Flag).Build();
    return I;
  }
  const TClassInfo& ClassInfo() const override { return Info(); }
};

TMore Filled() {
  // TWhole owns a unique_ptr and so cannot be copied by the language; the local object leaves by
  // move or elision.
  TMore M;
  M.Size = 7;
  M.Name = u"n\u00E9";
  M.Part.Text = u"part";
  M.Owned->Text = u"owned";
  M.Lines.Add(u"line");
  M.SetLimit(50);
  M.Flag = true;
  return M;
}

TEST(CopyPublished, ValuesThroughTheAccessorsObjectsThroughTheirOwnCopy) {
  const TMore Source = Filled();
  TMore Target;
  const TPart* OwnedBefore = Target.Owned.get();
  // "Bare" has to be named as an exception, since TBare has no copy and the call would raise.
  CopyPublished(TMore::Info(), Target, Source, {u"Bare"});
  EXPECT_EQ(Target.Size, 7);
  EXPECT_EQ(Target.Name, u"n\u00E9");
  EXPECT_EQ(Target.Part.Text, u"part");
  // Exactly one call of Assign shows that the held object was copied by its own method and only
  // once.
  EXPECT_EQ(Target.Part.Copies, 1);
  EXPECT_EQ(Target.Owned.get(), OwnedBefore);  // held objects keep their identity
  EXPECT_EQ(Target.Owned->Text, u"owned");
  ASSERT_EQ(Target.Lines.Count(), 1);
  EXPECT_EQ(Target.Lines.Strings(0), u"line");
  EXPECT_EQ(Target.Limit(), 50);
  EXPECT_TRUE(Target.Flag);
}

TEST(CopyPublished, ExceptAndBaseLeaveTheTargetsOwn) {
  const TMore Source = Filled();
  TMore Target;
  Target.Name = u"mine";
  // With the table of TWhole given as the base, just what TMore adds is copied. Flag arrives while
  // Size stays 0 and Part sees no call; "Bare" needs no exception as it belongs to the base.
  CopyPublished(TMore::Info(), Target, Source, {u"Name"}, &TWhole::Info());
  EXPECT_TRUE(Target.Flag);
  EXPECT_EQ(Target.Name, u"mine");
  EXPECT_EQ(Target.Size, 0);
  EXPECT_EQ(Target.Part.Copies, 0);

  TMore Whole;
  // The table decides what is copied, not the class of the objects: two TMore objects are copied
  // here as if they were TWhole.
  CopyPublished(TWhole::Info(), Whole, Source, {u"Bare", u"Name"});
  EXPECT_EQ(Whole.Size, 7);
  EXPECT_EQ(Whole.Name, u"");
  EXPECT_FALSE(Whole.Flag);  // the subclass's part is not in the base's table
}

TEST(CopyPublished, AnObjectTheTableCannotCopyRaises) {
  const TMore Source = Filled();
  TMore Target;
  // The same objects as in the first test, but without the exception for "Bare".
  EXPECT_THROW(CopyPublished(TMore::Info(), Target, Source), EAssertionFailed);
}

}  // namespace
}  // namespace zv
