// Reading lines as the data files are meant to be read.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "data/LineReader.h"

namespace tarvo {
namespace {

// Drains the reader into a vector, one piece per call to Next, each piece at most maxPiece bytes
// with its line ending kept at its end.
std::vector<std::string> Pieces(const std::string& text, std::size_t maxPiece) {
  std::istringstream in(text);
  LineReader lines(in, maxPiece);
  std::vector<std::string> pieces;
  std::string piece;
  while (lines.Next(piece)) pieces.push_back(piece);
  return pieces;
}

TEST(LineReader, DropsOnlyTheCarriageReturnBeforeALineFeed) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Pieces("a\r\nb\n", 399), (V{"a\n", "b\n"}));
  // In "a\rb\r\r\n" the lone carriage returns stay and only the one right before the line feed
  // goes, so a single piece "a\rb\r\n" results.
  EXPECT_EQ(Pieces("a\rb\r\r\n", 399), (V{"a\rb\r\n"}));
  EXPECT_EQ(Pieces("last", 399), (V{"last"}));
  EXPECT_EQ(Pieces("", 399), V{});
}

TEST(LineReader, HandsOutLongLinesInPieces) {
  std::string line(399, 'x');
  std::vector<std::string> pieces = Pieces(line + "\r\n" + "y\n", 399);
  ASSERT_EQ(pieces.size(), 3u);
  // A line that fills the 399-byte piece exactly comes out without its ending; the line feed, its
  // carriage return dropped, follows as a piece of its own.
  EXPECT_EQ(pieces[0], line);
  EXPECT_EQ(pieces[1], "\n");
  EXPECT_EQ(pieces[2], "y\n");
}

}  // namespace
}  // namespace tarvo
