// One running copy per user: a local socket named for the user. A second copy asks the first to come
// forward and ends; a name left behind by a crashed copy is removed and taken over.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace tarvo::platform {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString name = DefaultName(), QObject* parent = nullptr);

  // True when this process is now the running copy; false when another copy was asked to come
  // forward (this process should then end at once).
  bool Claim();

  static QString DefaultName();

 Q_SIGNALS:
  // Another copy was started: bring the main window forward.
  void ActivationRequested();

 private:
  bool AskRunningCopy();

  QString name_;
  QLocalServer server_;
};

}  // namespace tarvo::platform
