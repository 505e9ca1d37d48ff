#pragma once
// The dialog tests' helpers: the open form of a class, and an action run on it
// from a GUI-thread timer once it has opened, inside its own modal loop.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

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

}  // namespace zv::test
