// Controls carry the identifiers the dialogs are specified with, as the dynamic property "ctrlId", so
// that code and tests find them by those numbers whatever the layout.
#pragma once

#include <QVariant>
#include <QWidget>

namespace tarvo::platform {

inline constexpr const char* kControlIdProperty = "ctrlId";

template <typename W>
W* WithControlId(W* widget, int id) {
  widget->setProperty(kControlIdProperty, id);
  return widget;
}

template <typename W = QWidget>
W* FindControl(const QWidget* root, int id) {
  for (W* widget : root->findChildren<W*>()) {
    if (widget->property(kControlIdProperty).toInt() == id && widget->property(kControlIdProperty).isValid()) {
      return widget;
    }
  }
  return nullptr;
}

}  // namespace tarvo::platform
