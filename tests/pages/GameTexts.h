// Files the game writes, for the member page's import tests: a chat log holding one /who list and a
// guild dump line of someone last on today.
#pragma once

#include <QDate>

#include <string>
#include <vector>

namespace tarvo::test {

inline std::string WhoLog(const std::vector<std::string>& players) {
  const std::string stamp = "[Sat Dec 12 20:00:07 2026] ";
  std::vector<std::string> texts = {"Players on EverQuest:", std::string(27, '-')};
  texts.insert(texts.end(), players.begin(), players.end());
  texts.push_back("There are " + std::to_string(players.size()) + " players in EverQuest.");
  std::string log;
  for (const std::string& text : texts) log += stamp + text + "\r\n";
  return log;
}

inline std::string DumpLine(const std::string& name, int level) {
  const std::string today = QDate::currentDate().toString("MM/dd/yy").toStdString();
  return name + "\t" + std::to_string(level) + "\tWarrior\tMember\t\t" + today +
         "\tThe Plane of Knowledge\tnote\textra\r\n";
}

}  // namespace tarvo::test
