/*
 * Checks that a string list goes on reporting changes after an update is cut short by an
 * exception, and which error comes out when the change handler raises too. One table runs bulk
 * operations from the list itself, the field splitter, the INI reader and the XML object reader
 * against a sorted list that refuses duplicates.
 */
#include "core/files/wide_ini.h"
#include "core/persist/published.h"
#include "core/persist/xml_objects.h"
#include "core/runtime/exceptions.h"
#include "core/runtime/string_list.h"
#include "core/text/field_parts.h"

#include <gtest/gtest.h>

#include <functional>

namespace zv {
namespace {

// Publishes its list as the property Lines, which lets ObjectFromString fill it; the other cases
// use the list directly.
class TListHolder : public TPersistent {
 public:
  TWideStringList Lines;
  const TClassInfo& ClassInfo() const override {
    static const TClassInfo Info = TPropsBuilder<TListHolder>(u"TListHolder").Object(u"Lines", &TListHolder::Lines).Build();
    return Info;
  }
};

// A sorted list that refuses duplicates makes every bulk change raise half-way;
// afterwards the list must still report its changes.
TEST(UpdateScope, BulkChangesThatRaiseLeaveTheListReportingChanges) {
  // The cases call through the returned pointer while it is still a temporary; it lives to the end
  // of that full expression, so the file outlasts the call.
  auto Ini = [](const WString& Text) {
    auto File = std::make_unique<TWideMemIniFile>(u"");
    TWideStringList Lines;
    Lines.SetText(Text);
    File->SetStrings(Lines);
    return File;
  };
  // Inputs such as "a\na" or the sections S and s repeat an item, so the error comes after a first
  // line has already gone in.
  struct Case {
    const char* Name;
    std::function<void(TListHolder&)> Change;
  } Cases[] = {
      {"AddStrings",
       [](TListHolder& H) {
         TWideStringList Twice;
         Twice.SetText(u"a\na");
         H.Lines.AddStrings(Twice);
       }},
      {"SetText", [](TListHolder& H) { H.Lines.SetText(u"a\na"); }},
      {"SetCommaText", [](TListHolder& H) { H.Lines.SetCommaText(u"a,a"); }},
      {"ExtractMultiParts", [](TListHolder& H) { ExtractMultiParts(u"a; a", &H.Lines, nullptr); }},
      {"INI GetStrings", [&](TListHolder& H) { Ini(u"[S]\n[T]\n")->GetStrings(H.Lines); }},
      {"INI ReadSection", [&](TListHolder& H) { Ini(u"[S]\nk=1\nk=2\n")->ReadSection(u"S", H.Lines); }},
      {"INI ReadSectionsAll", [&](TListHolder& H) { Ini(u"[S]\n[s]\n")->ReadSectionsAll(H.Lines); }},
      {"INI ReadSectionValues", [&](TListHolder& H) { Ini(u"[S]\nk\nk\n")->ReadSectionValues(u"S", H.Lines); }},
      {"reading a list property",
       [](TListHolder& H) { ObjectFromString(H, u"<R><TListHolder><Lines Count='2'/></TListHolder></R>", u""); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TListHolder H;
    H.Lines.SetSorted(true);
    H.Lines.Duplicates = dupError;
    int Changes = 0;
    H.Lines.OnChange = [&](TWideStringList&) { ++Changes; };
    EXPECT_THROW(C.Change(H), EKV);
    EXPECT_GT(Changes, 0);  // what changed before the error is reported
    // From zero, one add must give exactly one report. None would mean that the failed change left
    // its update open.
    Changes = 0;
    H.Lines.Add(u"after");
    EXPECT_EQ(Changes, 1);
  }
}

// A handler that raises while another error unwinds cannot end the process;
// the first error is the one reported.
TEST(UpdateScope, TheFirstErrorWinsOverARaisingHandler) {
  TWideStringList List;
  List.OnChange = [](TWideStringList&) { throw EKV(u"handler"); };
  try {
    const TUpdateScope Update(List);
    List.Add(u"a");
    // Unwinding closes the update, which calls the handler. If the handler's exception escaped at
    // that point, C++ would terminate the process, so it has to be swallowed.
    throw EKV(u"first");
  } catch (const EKV& E) {
    EXPECT_EQ(E.Message(), u"first");
  }
  // With no other error under way, the handler's exception does leave the scope as it closes.
  try {
    const TUpdateScope Update(List);
    List.Add(u"b");
  } catch (const EKV& E) {
    EXPECT_EQ(E.Message(), u"handler");
  }
  // The handler must go first or this add would raise too. The lines a and b are still there
  // although reporting them failed.
  List.OnChange = nullptr;
  List.Add(u"c");
  EXPECT_EQ(List.Text(), u"a\nb\nc\n");
}

}  // namespace
}  // namespace zv
