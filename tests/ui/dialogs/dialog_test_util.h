#pragma once
// The dialog tests' helpers: the open form of a class, an action run on it
// from a GUI-thread timer once it has opened, inside its own modal loop, and a
// fixture with a data root of styles and fresh user settings.

#include "core/runtime/text_conv.h"
#include "host/ribbon/recent_style_adapter.h"
#include "model/config/cfg_file_info_matrix.h"
#include "model/config/config_list.h"
#include "model/settings/addin_config.h"
#include "model/style/style_config_file.h"
#include "model/style/style_config_list.h"
#include "support/test_env.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace zv::test {

// The first visible top-level window of class T, or nullptr.
template <class T>
T* OpenForm() {
  for (QWidget* Widget : QApplication::topLevelWidgets())
    if (auto* Form = dynamic_cast<T*>(Widget); Form && Form->isVisible()) return Form;
  return nullptr;
}

// Runs Act on the open T after Delay; fails when none is open then.
template <class T>
void OnOpenForm(std::chrono::milliseconds Delay, std::function<void(T&)> Act) {
  QTimer::singleShot(Delay, [Act = std::move(Act)] {
    T* Form = OpenForm<T>();
    ASSERT_NE(Form, nullptr) << "no form open";
    Act(*Form);
  });
}

template <class T>
void OnOpenForm(std::function<void(T&)> Act) {
  OnOpenForm<T>(std::chrono::milliseconds(0), std::move(Act));
}

// A fresh data root and user settings for every case.
class DialogTest : public HomeTest {
 protected:
  void SetUp() override {
    Home.MakeDataRoot();
    Reset();
  }
  void TearDown() override { Reset(); }
  static void Reset() {
    ResetRecentStyleAdapter();
    ResetConfigAddinUser();
    ResetConfigLists();
  }
  // Writes a system style file; answers its file name.
  static WString SaveStyle(const WString& Name, const WString& Title, const WString& Category = WString()) {
    const WString FileName = CfgFileInfoMatrix(cftStyle).FileNameSys(Name);
    std::filesystem::create_directories(std::filesystem::path(WToUtf8(FileName)).parent_path());
    const auto Style = Create<TStyleConfigFile>();
    Style->SetTitle(Title);
    Style->SetCategory(Category);
    Style->SaveToFile(FileName);
    return FileName;
  }
  // The user settings as their file holds them.
  static std::unique_ptr<TKVConfigAddinUser> Stored() {
    auto Saved = std::make_unique<TKVConfigAddinUser>();
    Saved->Load();
    return Saved;
  }
};

}  // namespace zv::test
