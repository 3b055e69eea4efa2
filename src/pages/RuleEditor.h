// The rule editor: one user rule's ten groups of six class slots, with its rule name and file name.
#pragma once

#include <QDialog>

#include <array>
#include <optional>
#include <string>

#include "data/DataModel.h"
#include "data/RuleFiles.h"

class QComboBox;
class QGridLayout;
class QLineEdit;

namespace tarvo {

inline constexpr const char* kRuleEditorCaption = "TARVO - Rule";
// Slot s (0 to 5) of group g (0 to 9) is the combo box kFirstSlotId + g * 6 + s.
inline constexpr int kFirstSlotId = 1131;
inline constexpr int kEditorSlots = kEditorGroups * kSlotsPerGroup;

// Adds a rule when state.ruleBeingEdited is -1; otherwise changes that catalogue entry's slots, shown from
// state.loadedRule, which the caller has read, and its name (never its file name). Accepted once the
// rule file (and when adding or renaming, the catalogue) is written; a new rule is then appended to the
// catalogue in memory, a renamed one carries its new name there.
class RuleEditor : public QDialog {
 public:
  RuleEditor(State& state, QWidget* parent);

 private:
  void BuildSlots(QGridLayout* grid);
  void ShowProposedNames();
  void ShowEditedRule();
  void TryAccept();
  // The typed name as code page 932, or nothing after its message has been shown.
  std::optional<std::string> ReadTypedName(const QLineEdit* edit, std::string_view missing,
                                           std::string_view unusable, std::string_view tooLong);
  EditorSlots SlotCodes() const;
  // The catalogue entry being changed; null when adding.
  const UserRule* EditedRule() const;

  State& state_;
  bool adding_;
  QLineEdit* nameEdit_;
  QLineEdit* fileNameEdit_;
  QString shownName_;  // the edited rule's name as the editor opened with it
  std::array<QComboBox*, kEditorSlots> slots_{};
};

}  // namespace tarvo
