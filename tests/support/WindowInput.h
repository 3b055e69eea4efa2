// Input delivered through the window system, as a person gives it: a click or key that a modal window
// blocks never arrives, and keys go to the widget that has the focus.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <string>
#include <vector>

#include "platform/Controls.h"

namespace tarvo::test {

// Clicks the middle of `widget` through its top-level window.
inline void ClickThroughWindow(QWidget* widget) {
  ASSERT_NE(widget, nullptr);
  QWidget* top = widget->window();
  ASSERT_NE(top->windowHandle(), nullptr) << "the window is not shown";
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    widget->mapTo(top, widget->rect().center()));
}

inline void PressKeyInWindow(QWidget* top, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  ASSERT_NE(top->windowHandle(), nullptr) << "the window is not shown";
  QTest::keyClick(top->windowHandle(), key, modifiers);
}

// How a focus chain names a widget: its control number, else its text, else its class.
inline std::string FocusName(const QWidget* widget) {
  if (widget == nullptr) return "(none)";
  QVariant id = widget->property(platform::kControlIdProperty);
  if (id.isValid()) return std::to_string(id.toInt());
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text().toStdString();
  return widget->metaObject()->className();
}

// Gives `first` the focus, then presses Tab `presses` times in its window; lists the widget that has
// the focus at the start and after each press.
inline std::vector<std::string> FocusChain(QWidget* first, int presses) {
  std::vector<std::string> chain;
  QWidget* top = first->window();
  top->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(top));
  first->setFocus(Qt::TabFocusReason);
  chain.push_back(FocusName(QApplication::focusWidget()));
  for (int i = 0; i < presses; ++i) {
    PressKeyInWindow(top, Qt::Key_Tab);
    chain.push_back(FocusName(QApplication::focusWidget()));
  }
  return chain;
}

}  // namespace tarvo::test
