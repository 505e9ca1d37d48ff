#pragma once
// Fakes of the reference manager, the dialog service and the application for
// the tests of the layers that call them: scripted answers, and a log of every call.

#include "core/runtime/exceptions.h"
#include "document/documents/base_application.h"
#include "document/services/addin_ui.h"
#include "document/services/host_manager.h"
#include "format/refs/fmt_ref_group.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace zv::test {

// Serves Selected as the selection and Fields (by field name) as every
// record's stored values; UpdateReference answers Updates in turn (true
// when none is queued), gives a known reference the title Titles holds for
// its ID, and raises while Offline.
class TFakeHostManager : public IHostManager {
 public:
  int32_t GetNoteSelectionCount() override { return Called("GetNoteSelectionCount", 0); }
  int32_t GetReferenceSelectionCount() override { return Called("GetReferenceSelectionCount", Selected.Count()); }
  std::string GetSelectedNoteRTF(int32_t) override { return Called("GetSelectedNoteRTF", std::string()); }
  TFmtReferences& GetSelectedReferences() override { return Called<TFmtReferences&>("GetSelectedReferences", Selected); }
  void Activate() override { Calls.push_back("Activate"); }
  void CloseHost() override { Calls.push_back("CloseHost"); }
  bool EditReference(TFmtReference&) override { return Called("EditReference", false); }
  void EnsureHost() override { Calls.push_back("EnsureHost"); }
  TItemPtr<TFmtReference> FindSpecReference(const WString&, const WString&, int32_t) override {
    Calls.push_back("FindSpecReference");
    return nullptr;
  }
  WString GetReferenceField(const TFmtReference&, const WString& FieldName) override {
    Calls.push_back("GetReferenceField");
    for (const auto& [Name, Value] : Fields)
      if (Name == FieldName) return Value;
    return WString();
  }
  WString SelectStyle() override { return Called("SelectStyle", WString()); }
  void ShowSearchWindow(const WString&) override { Calls.push_back("ShowSearchWindow"); }
  void StartHost() override { Calls.push_back("StartHost"); }
  bool UpdateReference(TFmtReference& Reference) override {
    Calls.push_back("UpdateReference");
    if (Offline) throw EKV(u"The reference manager does not answer");
    bool Answer = true;
    if (!Updates.empty()) {
      Answer = Updates.front();
      Updates.pop_front();
    }
    if (const auto It = Titles.find(Reference.ID()); Answer && It != Titles.end()) Reference.SetTitle(It->second);
    return Answer;
  }

  TFmtReferences Selected{true, true};
  std::vector<std::pair<WString, WString>> Fields;
  std::deque<bool> Updates;
  std::map<int32_t, WString> Titles;
  bool Offline = false;
  std::vector<std::string> Calls;

 private:
  template <class T>
  T Called(const char* Name, T Answer) {
    Calls.push_back(Name);
    return Answer;
  }
};

// Answers every show operation with Confirm; the reference picker picks the
// reference at Pick (group, reference) of the groups it is shown.
class TFakeAddinUI : public IAddinUI {
 public:
  void CloseProgress() override { Calls.push_back("CloseProgress"); }
  bool ShowEditCommentForm(TCitation&) override { return Shown("ShowEditCommentForm"); }
  bool ShowEditGroupForm(TCitation&, bool) override { return Shown("ShowEditGroupForm"); }
  bool ShowEditReferenceForm(TCitation&, bool) override { return Shown("ShowEditReferenceForm"); }
  bool ShowFormatForm(TKVDocument&) override { return Shown("ShowFormatForm"); }
  bool ShowPreferenceForm(TKVDocument&) override { return Shown("ShowPreferenceForm"); }
  bool ShowSelectReferenceForm(TFmtRefGroups& Groups, TGUID& UID) override {
    if (Confirm) UID = Groups.Items(Pick.first).References().Items(Pick.second)->UID();
    return Shown("ShowSelectReferenceForm");
  }
  void UpdateProgress(int32_t Total, int32_t Current) override {
    Calls.push_back("UpdateProgress " + std::to_string(Current) + "/" + std::to_string(Total));
  }

  bool Confirm = true;
  std::pair<int32_t, int32_t> Pick{0, 0};
  std::vector<std::string> Calls;

 private:
  bool Shown(const char* Name) {
    Calls.push_back(Name);
    return Confirm;
  }
};

// An application without live formatting whose progress goes nowhere.
class TFakeApplication final : public TKVBaseApplication {
 public:
  bool GetLiveFormat() override { return false; }
  void Close() override {}
  void Update(int32_t, int32_t) override {}
};

}  // namespace zv::test
