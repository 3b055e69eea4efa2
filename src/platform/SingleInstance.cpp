// One running copy per user, on a local socket.
#include "platform/SingleInstance.h"

#include <QLocalSocket>

namespace tarvo::platform {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr QByteArrayView kActivate = "activate\n";

}  // namespace

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {
  connect(&server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains("activate")) Q_EMIT ActivationRequested();
        socket->disconnectFromServer();
      });
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
  });
}

bool SingleInstance::AskRunningCopy() {
  QLocalSocket socket;
  socket.connectToServer(name_);
  if (!socket.waitForConnected(kConnectTimeoutMs)) return false;
  socket.write(kActivate.data(), kActivate.size());
  socket.waitForBytesWritten(kConnectTimeoutMs);
  socket.waitForDisconnected(kConnectTimeoutMs);
  return true;
}

SingleInstance::Claimed SingleInstance::Claim() {
  // Listening would quietly replace a running copy's socket, so a running copy is asked first.
  if (AskRunningCopy()) return Claimed::kOtherCopy;
  // Nobody answers on the name: it is free, or a copy crashed and left it behind.
  QLocalServer::removeServer(name_);
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  return server_.listen(name_) ? Claimed::kThisCopy : Claimed::kUnguarded;
}

}  // namespace tarvo::platform
