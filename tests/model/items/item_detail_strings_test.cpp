/*
 * Checks that a detail list binds a line to the field definition of its name before the owner is
 * told of the change, and that the owner hears of changes in an exact order. The fixture's
 * callback writes each call into Log as the index, a D for a deletion, and the name bound at that
 * moment. The table test resets the list to one line, makes one change and compares Log. The last
 * test covers a binding supplied by the caller and a list without callback.
 */
#include "model/items/item_detail_strings.h"

#include "model/meta/meta_field_def.h"
#include "model/meta/meta_placeholders.h"

#include "core/runtime/text.h"

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

// Definitions of its own, so the list is tested apart from any manager.
class DetailStringsTest : public ::testing::Test {
 protected:
  DetailStringsTest() {
    Defs.Add(u"_abstract");
    Defs.Add(u"_editors").SetFieldType(ftName);
    Defs.Add(u"noeq");
    List.SetNotify([this](int Index, bool Deleted) {
      // what the owner sees: the line's binding at the moment it is told
      WString Seen = Index >= 0 && Index < List.Count() && List.FieldDef(Index) ? List.FieldDef(Index)->Name() : u"-";
      // Compared by address: an unknown name is bound to the shared placeholder, while an unbound
      // line has a null pointer and is logged as "-".
      if (Index >= 0 && List.FieldDef(Index) == &NullMetaFieldDef()) Seen = u"null";
      Log += IntToStr(Index) + (Deleted ? u"D" : u"") + u":" + Seen + u";";
    });
  }
  // Must stay before List, which is constructed from it; members are built in order of
  // declaration.
  TMetaFieldDefs Defs{itRef};
  TItemDetailStringList List{Defs};
  WString Log;
};

TEST_F(DetailStringsTest, LinesAreBoundBeforeTheOwnerHearsOfThem) {
  struct Case {
    const char* Name;
    std::function<void(TItemDetailStringList&)> Change;
    WString Expected;
  } Cases[] = {
      {"insert binds by exact name", [](auto& L) { L.Add(u"_abstract=text"); }, u"1:_abstract;"},
      {"unknown name gets the placeholder", [](auto& L) { L.Add(u"_Abstract=x"); }, u"1:null;"},
      {"empty line stays unbound", [](auto& L) { L.Add(u""); }, u"1:-;"},
      {"a line without \"=\" has the empty name", [](auto& L) { L.Add(u"noeq"); }, u"1:null;"},
      {"put re-binds from the new name", [](auto& L) { L.PutString(0, u"_abstract=y"); }, u"0:_abstract;"},
      {"value of a new name appends once", [](auto& L) { L.SetValue(u"_ABSTRACT", u"v"); }, u"1:null;"},
      {"value of a present name replaces, case ignored", [](auto& L) { L.SetValue(u"_EDITORS", u"B"); },
       u"0:null;"},
      {"empty value removes while the line exists", [](auto& L) { L.SetValue(u"_editors", u""); },
       u"0D:_editors;"},
      {"delete is told first", [](auto& L) { L.Delete(0); }, u"0D:_editors;"},
      {"clear is told once", [](auto& L) { L.Clear(); }, u"-1D:-;"},
      {"a whole text is a clear and its insertions", [](auto& L) { L.SetText(u"_abstract=a\n"); },
       u"-1D:-;0:_abstract;"},
      {"assigning a plain list binds its lines afresh",
       [](auto& L) {
         // The plain list carries a foreign pointer. Were it copied along, the line would be bound
         // to an int instead of a definition.
         int Junk = 0;
         TWideStringList Plain;
         Plain.AddObject(u"_abstract=a", &Junk);
         L.Assign(Plain);
       },
       u"-1D:-;0:_abstract;"},
  };
  for (const Case& C : Cases) {
    List.Clear();
    List.Add(u"_editors=A");
    // Emptied after the reset, so only the change under test is logged. The starting line has
    // index 0, which is why an appended one is logged as 1.
    Log.clear();
    C.Change(List);
    EXPECT_EQ(Log, C.Expected) << C.Name;
  }
}

TEST_F(DetailStringsTest, AnAttachedObjectIsKeptAndNothingIsBoundWithoutNotify) {
  List.AddObject(u"_abstract=x", const_cast<TMetaFieldDef*>(&Defs.GetFields(u"_editors")));
  EXPECT_EQ(List.FieldDef(0), &Defs.GetFields(u"_editors"));

  List.SetNotify(nullptr);
  List.Add(u"_abstract=y");
  List.PutString(0, u"_editors=z");
  EXPECT_EQ(List.FieldDef(0), nullptr);
  EXPECT_EQ(List.FieldDef(1), nullptr);
}

}  // namespace
}  // namespace zv
