/*
 * Decodes and encodes UTF-8, with DecodeUtf8At as the one place that reads and judges bytes.
 * DecodeUtf8 and Utf8Boundaries both loop over it and advance by at least one byte a turn, so bad
 * input cannot stall them. They differ at a sequence cut short, which the first skips whole and
 * the second enters byte by byte. In the other direction EncodeUtf8 wraps AppendUtf8.
 */
#include "platform/base/Utf8.h"

TUtf8Char DecodeUtf8At(std::string_view Text, size_t Index) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(Text[k]); };
  const unsigned char lead = byte(Index);
  if (lead < 0x80) return {lead, 1};
  size_t length;
  char32_t cp, least;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, cp = lead & 0x1F, least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, cp = lead & 0x0F, least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, cp = lead & 0x07, least = 0x10000;
  } else {
    return {0xFFFD, 1};
  }
  size_t k = 1;
  // Stops at the first byte that is no continuation: for E2 82 at the end of Text, length is 3 but
  // k ends at 2.
  for (; k < length && Index + k < Text.size() && (byte(Index + k) & 0xC0) == 0x80; ++k)
    cp = (cp << 6) | (byte(Index + k) & 0x3F);
  if (k < length) return {0xFFFD, k, true};  // one replacement for what was read
  // E0 80 80 decodes to 0, below the least value 0x800, so it becomes U+FFFD with length 3.
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  return {cp, length};
}

std::u32string DecodeUtf8(std::string_view Text) {
  std::u32string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size();) {
    const TUtf8Char c = DecodeUtf8At(Text, i);
    out.push_back(c.CodePoint);
    i += c.Length;
  }
  return out;
}

void AppendUtf8(String& Out, char32_t c) {
  if (c < 0x80) {
    Out += static_cast<char>(c);
  } else if (c < 0x800) {
    Out += static_cast<char>(0xC0 | (c >> 6));
    Out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return;
    Out += static_cast<char>(0xE0 | (c >> 12));
    Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    Out += static_cast<char>(0xF0 | (c >> 18));
    Out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    Out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

String EncodeUtf8(char32_t CodePoint) {
  String s;
  AppendUtf8(s, CodePoint);
  return s;
}

std::vector<size_t> Utf8Boundaries(std::string_view Text) {
  std::vector<size_t> boundaries;
  size_t i = 0;
  while (i < Text.size()) {
    boundaries.push_back(i);
    const TUtf8Char c = DecodeUtf8At(Text, i);
    i += c.CutShort ? 1 : c.Length;
  }
  boundaries.push_back(Text.size());
  return boundaries;
}
