// The member dialog: class, name, level and account of one member, added at the end of the roster or
// changed in place.
#pragma once

#include <QDialog>

#include <optional>
#include <string>

#include "data/DataModel.h"
#include "roster/Roster.h"

class QComboBox;
class QLineEdit;

namespace tarvo {

inline constexpr const char* kMemberDialogCaption = "TARVO - Member";
inline constexpr int kAddingMember = -1;

class MemberDialog : public QDialog {
 public:
  // `memberBeingEdited` is kAddingMember to append a new, participating member. The member is stored
  // through `roster`, which tells its observers.
  MemberDialog(State& state, Roster& roster, int memberBeingEdited, QWidget* parent);

 private:
  void FillClasses();
  void FillLevels(int memberLevel);
  void FillAccounts();
  void ShowMember(const Member& member);
  void TryAccept();
  std::optional<std::string> Refusal(const QString& name, const QString& account) const;
  void Store(const QString& name, const QString& account);

  State& state_;
  Roster& roster_;
  int memberBeingEdited_;
  QComboBox* classChoice_;
  QLineEdit* nameEdit_;
  QComboBox* levelChoice_;
  QComboBox* accountChoice_;
};

}  // namespace tarvo
