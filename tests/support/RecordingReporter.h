// A reporter that records every message and answers questions from a script, for tests.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "data/Reporter.h"

namespace tarvo::test {

class RecordingReporter : public Reporter {
 public:
  struct Shown {
    MessageKind kind;
    std::string text;
  };

  bool Show(MessageKind kind, std::string_view text) override {
    shown.push_back({kind, std::string(text)});
    if (kind != MessageKind::kQuestion) return true;
    if (answers.empty()) return false;
    bool answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Shown& s : shown) texts.push_back(s.text);
    return texts;
  }

  std::vector<Shown> shown;
  std::deque<bool> answers;  // the next answers to questions; No when empty
};

}  // namespace tarvo::test
