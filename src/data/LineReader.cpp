// Reads a data file line by line in pieces.
#include "data/LineReader.h"

namespace tarvo {

bool LineReader::Next(std::string& piece) {
  piece.clear();
  std::streambuf* buffer = in_.rdbuf();
  using Traits = std::char_traits<char>;
  while (piece.size() < maxPieceBytes_) {
    Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) break;
    char ch = Traits::to_char_type(c);
    if (ch == '\r' && Traits::eq_int_type(buffer->sgetc(), Traits::to_int_type('\n'))) continue;
    piece += ch;
    if (ch == '\n') break;
  }
  return !piece.empty();
}

}  // namespace tarvo
