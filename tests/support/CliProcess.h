// Runs the built tarvo-cli in the background, for commands that go on until told to stop: the test
// reads its output lines as they come, each wait bounded by a time limit, and signals it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::test {

class CliProcess {
 public:
  explicit CliProcess(const std::vector<std::string>& args) {
    int out[2];
    int err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      ::dup2(err[1], 2);
      std::vector<char*> argv;
      std::string program = TARVO_CLI_PATH;
      argv.push_back(program.data());
      std::vector<std::string> copies = args;
      for (std::string& arg : copies) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    out_.descriptor = out[0];
    err_.descriptor = err[0];
  }
  ~CliProcess() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (out_.descriptor >= 0) ::close(out_.descriptor);
    if (err_.descriptor >= 0) ::close(err_.descriptor);
  }
  CliProcess(const CliProcess&) = delete;
  CliProcess& operator=(const CliProcess&) = delete;

  // The next line of standard output or error, without its line feed; nothing when none came in time.
  std::optional<std::string> OutLine(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return NextLine(out_, limit);
  }
  std::optional<std::string> ErrLine(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    return NextLine(err_, limit);
  }
  // Everything left on standard error once the process has ended.
  std::string RestOfErr() {
    std::string rest = err_.pending;
    char bytes[4096];
    ssize_t got = 0;
    while ((got = ::read(err_.descriptor, bytes, sizeof bytes)) > 0)
      rest.append(bytes, static_cast<std::size_t>(got));
    return rest;
  }

  void Signal(int signal) const { ::kill(pid_, signal); }

  // The exit status, or nothing when it did not end in time (then it is killed).
  std::optional<int> Wait(std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      int raw = 0;
      if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status_;
      }
      ::poll(nullptr, 0, 10);  // the child gives no descriptor to wait on for its end
    }
    return std::nullopt;
  }

 private:
  struct Stream {
    int descriptor = -1;
    std::string pending;
  };

  static std::optional<std::string> NextLine(Stream& stream, std::chrono::milliseconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (std::size_t end = stream.pending.find('\n'); end != std::string::npos) {
        std::string line = stream.pending.substr(0, end);
        stream.pending.erase(0, end + 1);
        return line;
      }
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd watched{stream.descriptor, POLLIN, 0};
      if (::poll(&watched, 1, static_cast<int>(left.count())) <= 0) continue;
      char bytes[4096];
      ssize_t got = ::read(stream.descriptor, bytes, sizeof bytes);
      if (got <= 0) return std::nullopt;
      stream.pending.append(bytes, static_cast<std::size_t>(got));
    }
  }

  pid_t pid_ = -1;
  Stream out_;
  Stream err_;
  std::optional<int> status_;
};

}  // namespace tarvo::test
