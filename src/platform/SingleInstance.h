// One running copy per user: a local socket (a named pipe on Windows). A second copy asks the first to
// come forward and ends; a socket left behind by a crashed copy is removed and taken over.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace tarvo::platform {

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString name = DefaultName(), QObject* parent = nullptr);

  enum class Claimed {
    kThisCopy,   // this process is now the running copy
    kOtherCopy,  // another copy was asked to come forward: this process should end at once
    kUnguarded,  // the channel could not be opened: this copy runs without the guard
  };
  Claimed Claim();

  // Why the last Claim ran unguarded.
  QString ErrorText() const { return server_.errorString(); }

  // The user's channel name (SingleInstanceNamePosix.cpp, SingleInstanceNameWindows.cpp).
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
