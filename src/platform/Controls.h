// Controls carry the identifiers the dialogs are specified with, as the dynamic property "ctrlId", so
// that code and tests find them by those numbers whatever the layout. A page or dialog is a scope of its
// own: the same identifier may stand in several pages, and a search finds the one of the scope asked.
#pragma once

#include <QVariant>
#include <QWidget>

namespace tarvo::platform {

inline constexpr const char* kControlIdProperty = "ctrlId";
inline constexpr const char* kControlScopeProperty = "ctrlScope";

template <typename W>
W* WithControlId(W* widget, int id) {
  widget->setProperty(kControlIdProperty, id);
  return widget;
}

// A page or dialog whose controls are found only by searching from it.
template <typename W>
W* AsControlScope(W* widget, int id) {
  widget->setProperty(kControlScopeProperty, true);
  return WithControlId(widget, id);
}

inline bool InScope(const QWidget* widget, const QWidget* root) {
  for (const QWidget* up = widget->parentWidget(); up != nullptr && up != root; up = up->parentWidget()) {
    if (up->property(kControlScopeProperty).toBool()) return false;
  }
  return true;
}

template <typename W = QWidget>
W* FindControl(const QWidget* root, int id) {
  for (W* widget : root->findChildren<W*>()) {
    QVariant value = widget->property(kControlIdProperty);
    if (value.isValid() && value.toInt() == id && InScope(widget, root)) return widget;
  }
  return nullptr;
}

}  // namespace tarvo::platform
