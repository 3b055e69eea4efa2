// Reads a data file line by line as the files are meant to be read: a CR right before a LF is dropped,
// and a line longer than the piece size is handed out in pieces, each parsed as a line of its own.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace tarvo {

// The class, options, catalogue and rule files are read 399 bytes at a time.
inline constexpr std::size_t kLinePieceBytes = 399;

class LineReader {
 public:
  LineReader(std::istream& in, std::size_t maxPieceBytes) : in_(in), maxPieceBytes_(maxPieceBytes) {}

  // The next piece, with its line feed when the line ended within it. False at the end of the input.
  bool Next(std::string& piece);

 private:
  std::istream& in_;
  std::size_t maxPieceBytes_;
};

}  // namespace tarvo
