/*
 * Checks RestoreObjectDefaultProperties, which walks the published table of an object and sets
 * each property back to its declared default, or to the plain value of its kind if none is
 * declared. Held objects are not replaced but reset from within, and lists and collections are
 * emptied. The sample starts with values that differ from the defaults, so a property that was
 * passed over shows.
 */
#include "core/persist/restore_defaults.h"

#include "core/persist/collection.h"
#include "core/runtime/string_list.h"

#include <gtest/gtest.h>

namespace zv {
namespace {

ZV_ENUM(TResetMode, uint8_t, rmFirst, rmSecond, rmThird)

class TResetItem : public TCollectionItem {};

// The table is empty, so the items cannot be reached as properties; emptying them relies on the
// object being a collection.
class TResetItems : public TItemCollection<TResetItem> {
 public:
  const TClassInfo& ClassInfo() const override {
    static const TClassInfo I(u"TResetItems", {});
    return I;
  }
};

class TResetPart : public TPersistent {
 public:
  // Differs from the 20 declared in the table below, which makes a reset of the inner object
  // visible.
  int32_t Size = 7;
  const TClassInfo& ClassInfo() const override {
    static const TClassInfo I =
        TPropsBuilder<TResetPart>(u"TResetPart").Integer(u"Size", &TResetPart::Size, 20).Build();
    return I;
  }
};

// Values unlike their declared defaults; the guarded text is reached after
// its condition property has been reset.
class TResetSample : public TPersistent {
 public:
  bool Guard = true;
  WString Guarded = u"g";
  int32_t Count = 5;
  int32_t NoDefault = 5;
  TResetMode Mode = rmThird;
  TResetMode ModeNoDefault = rmThird;
  bool Flag = true;
  char Mark = 'x';
  double Ratio = 1.5;
  int64_t Big = 1;
  WString Title = u"t";
  // Counts the calls of SetTitle, to prove that the reset goes through the setter and not around
  // it.
  int Setters = 0;
  TResetPart Part;
  TResetItems Items;
  TWideStringList Lines;

  const WString& GetTitle() const { return Title; }
  void SetTitle(const WString& Value) {
    ++Setters;
    Title = Value;
  }
  bool GuardOn() const { return Guard; }
  const TClassInfo& ClassInfo() const override {
    using T = TResetSample;
    // The order of the calls is the order of the reset, so Guard has to stay ahead of Guarded.
    // Count, Mode and Mark declare a default of their own; NoDefault, ModeNoDefault, Flag, Ratio,
    // Big and Title do not.
    static const TClassInfo I = TPropsBuilder<T>(u"TResetSample")
                                    .Boolean(u"Guard", &T::Guard, false)
                                    .String(u"Guarded", &T::Guarded)
                                    .Stored(&T::GuardOn)
                                    .Integer(u"Count", &T::Count, 3)
                                    .Integer(u"NoDefault", &T::NoDefault)
                                    .Enum(u"Mode", &T::Mode, rmSecond)
                                    .Enum(u"ModeNoDefault", &T::ModeNoDefault)
                                    .Boolean(u"Flag", &T::Flag)
                                    .Char(u"Mark", &T::Mark, 'a')
                                    .Float(u"Ratio", &T::Ratio)
                                    .Int64(u"Big", &T::Big)
                                    .String(u"Title", &T::GetTitle, &T::SetTitle)
                                    .Object(u"Part", &T::Part)
                                    .Object(u"Items", &T::Items)
                                    .Object(u"Lines", &T::Lines)
                                    .Build();
    return I;
  }
};

TEST(RestoreDefaultsTest, EveryKindTakesItsDeclaredDefault) {
  TResetSample S;
  S.Items.Add();
  S.Lines.Add(u"line");
  const TResetPart* Part = &S.Part;
  RestoreObjectDefaultProperties(S);

  EXPECT_FALSE(S.Guard);
  EXPECT_EQ(S.Guarded, u"g");  // its condition was already false when reached
  EXPECT_EQ(S.Count, 3);
  // An integer without a declared default does not become 0 but the smallest 32-bit value.
  EXPECT_EQ(S.NoDefault, INT32_MIN);
  EXPECT_EQ(S.Mode, rmSecond);
  // The smallest 32-bit value cut to the one byte of this enum is 0, which is rmFirst.
  EXPECT_EQ(S.ModeNoDefault, rmFirst);
  EXPECT_FALSE(S.Flag);
  EXPECT_EQ(S.Mark, 'a');
  EXPECT_EQ(S.Ratio, 0);
  EXPECT_EQ(S.Big, 0);
  EXPECT_EQ(S.Title, u"");
  EXPECT_EQ(S.Setters, 1);
  EXPECT_EQ(&S.Part, Part);
  // The reset went down into the held object and used that object's own table: 7 became 20.
  EXPECT_EQ(S.Part.Size, 20);
  EXPECT_EQ(S.Items.Count(), 0);
  EXPECT_EQ(S.Lines.Count(), 0);
}

TEST(RestoreDefaultsTest, ACollectionItselfIsEmptied) {
  TResetItems Items;
  Items.Add();
  Items.Add();
  // Here the collection is the object passed in rather than a property of another. Its table has
  // nothing to reset, yet its items must go.
  RestoreObjectDefaultProperties(Items);
  EXPECT_EQ(Items.Count(), 0);
}

}  // namespace
}  // namespace zv
