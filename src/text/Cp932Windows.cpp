// Code page 932 through Windows' own conversion (MultiByteToWideChar and WideCharToMultiByte with code
// page 932), made to agree with iconv's "CP932": both strict, and both take the same few extra
// characters when writing code page 932.
#include <windows.h>

#include <algorithm>
#include <array>
#include <utility>

#include "Cp932Convert.h"

namespace tarvo {
namespace {

constexpr UINT kCodePage = 932;

bool IsLeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Windows reads these as U+0080 and private-use characters; iconv refuses them, and so do we.
bool IsRefusedSingleByte(unsigned char byte) {
  return byte == 0x80 || byte == 0xA0 || byte >= 0xFD;
}
bool IsRefusedWide(wchar_t c) {
  return c == 0x0080 || (c >= 0xF8F0 && c <= 0xF8F3);
}

// Characters that iconv writes as the code page 932 character they are commonly confused with.
constexpr std::array<std::pair<wchar_t, wchar_t>, 9> kCompatible = {{
    {0x00A2, 0xFFE0},
    {0x00A3, 0xFFE1},
    {0x00A5, 0x005C},
    {0x00AC, 0xFFE2},
    {0x2014, 0x2015},
    {0x2016, 0x2225},
    {0x203E, 0x007E},
    {0x2212, 0xFF0D},
    {0x301C, 0xFF5E},
}};

wchar_t Compatible(wchar_t c) {
  auto found =
      std::find_if(kCompatible.begin(), kCompatible.end(), [c](const auto& pair) { return pair.first == c; });
  return found == kCompatible.end() ? c : found->second;
}

bool ToWide(UINT codePage, std::string_view bytes, std::wstring& wide) {
  wide.clear();
  if (bytes.empty()) return true;
  int size = static_cast<int>(bytes.size());
  int length = ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (length <= 0) return false;
  wide.resize(static_cast<std::size_t>(length));
  return ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length) ==
         length;
}

// Fails when a character has no place in code page 932 (never a best fit, never the default '?').
bool FromWide(UINT codePage, std::wstring_view wide, std::string& bytes) {
  if (wide.empty()) return true;
  DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  BOOL usedDefault = FALSE;
  BOOL* usedDefaultOut = codePage == CP_UTF8 ? nullptr : &usedDefault;
  int size = static_cast<int>(wide.size());
  int length = ::WideCharToMultiByte(codePage, flags, wide.data(), size, nullptr, 0, nullptr, usedDefaultOut);
  if (length <= 0 || usedDefault) return false;
  std::string converted(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(codePage, flags, wide.data(), size, converted.data(), length, nullptr, nullptr);
  bytes += converted;
  return true;
}

// The bytes of the character that starts `input`: two for a lead byte (one when nothing follows).
std::size_t CharacterBytes(std::string_view input) {
  return IsLeadByte(static_cast<unsigned char>(input.front())) && input.size() > 1 ? 2 : 1;
}

bool DecodeCharacter(std::string_view character, std::string& output) {
  if (character.size() == 1 && IsLeadByte(static_cast<unsigned char>(character.front()))) return false;
  if (character.size() == 1 && IsRefusedSingleByte(static_cast<unsigned char>(character.front())))
    return false;
  std::wstring wide;
  return ToWide(kCodePage, character, wide) && FromWide(CP_UTF8, wide, output);
}

// One character at a time, to find where the input goes wrong.
bool DecodeByCharacter(std::string_view input, std::string& output, std::size_t& failedAt) {
  for (std::size_t at = 0; at < input.size();) {
    std::size_t bytes = CharacterBytes(input.substr(at));
    if (!DecodeCharacter(input.substr(at, bytes), output)) {
      failedAt = at;
      return false;
    }
    at += bytes;
  }
  return true;
}

bool HasRefusedSingleByte(std::string_view input) {
  for (std::size_t at = 0; at < input.size(); at += CharacterBytes(input.substr(at))) {
    unsigned char byte = static_cast<unsigned char>(input[at]);
    if (IsRefusedSingleByte(byte) || (IsLeadByte(byte) && at + 1 == input.size())) return true;
  }
  return false;
}

bool Decode(std::string_view input, std::string& output, std::size_t& failedAt) {
  std::wstring wide;
  std::string utf8;
  if (!HasRefusedSingleByte(input) && ToWide(kCodePage, input, wide) && FromWide(CP_UTF8, wide, utf8)) {
    output += utf8;
    return true;
  }
  return DecodeByCharacter(input, output, failedAt);
}

bool Encode(std::string_view input, std::string& output) {
  std::wstring wide;
  if (!ToWide(CP_UTF8, input, wide)) return false;
  if (std::any_of(wide.begin(), wide.end(), IsRefusedWide)) return false;
  std::transform(wide.begin(), wide.end(), wide.begin(), Compatible);
  return FromWide(kCodePage, wide, output);
}

}  // namespace

bool ConvertCp932(Cp932Direction direction, std::string_view input, std::string& output,
                  std::size_t& failedAt) {
  if (direction == Cp932Direction::kToUtf8) return Decode(input, output, failedAt);
  failedAt = 0;
  return Encode(input, output);
}

}  // namespace tarvo
