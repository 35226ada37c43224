/*
 * Renders numbers and strings as text, reads integers back from text, and compares or checks ASCII
 * names, with no state kept between calls. FormatV walks the format once: for each directive it
 * picks one variant argument, renders it to a body and pads that body to the width. Failures of a
 * format meet in FormatError, and both StrToInt and StrToIntDef rest on TryStrToInt, differing
 * just in how they report failure. Letter case and identifiers are judged by explicit ASCII
 * ranges, so the locale has no say there and other UTF-8 bytes pass through unchanged.
 */
#include "platform/base/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>

const char* const SInvalidCast = "Invalid class typecast";

namespace {

// Being noreturn lets FormatV call this in a branch that leaves its value unset: control never
// reaches the use of that value.
[[noreturn]] void FormatError(const String& fmt) {
  throw EConvertError("Format '" + fmt + "' invalid or incompatible with argument");
}

// Width is a minimum counted in bytes; a longer body is kept whole. Pad("42", 5, false) puts three
// blanks in front, and with leftJustify they follow.
String Pad(String body, Integer width, bool leftJustify) {
  if (width > 0 && static_cast<Integer>(body.size()) < width) {
    String fill(static_cast<size_t>(width) - body.size(), ' ');
    body = leftJustify ? body + fill : fill + body;
  }
  return body;
}

// Pads the digits of a number with zeros to `precision` digits, keeping a sign in front.
String ZeroPad(String digits, Integer precision) {
  // The sign is set aside so that the zeros land behind it and precision counts digits alone: "-7"
  // with precision 3 gives "-007".
  bool negative = !digits.empty() && digits[0] == '-';
  String body = negative ? digits.substr(1) : digits;
  if (precision > 0 && static_cast<Integer>(body.size()) < precision)
    body = String(static_cast<size_t>(precision) - body.size(), '0') + body;
  return negative ? "-" + body : body;
}

}  // namespace

String FormatV(const String& fmt, const std::vector<TFormatArg>& args) {
  String out;
  // Carries on from the last argument used, also after an explicit index: "%1:s %s" takes
  // arguments 1 and 2.
  size_t argIndex = 0;
  size_t i = 0;
  while (i < fmt.size()) {
    char c = fmt[i];
    if (c != '%') {
      out += c;
      ++i;
      continue;
    }
    ++i;
    if (i < fmt.size() && fmt[i] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // %[index:][-][width][.precision]type
    size_t save = i;
    // Digits here may be an index or a width, and only a following ':' tells. If there is none, i
    // goes back to save and the width loop reads them again. -1 stands for no digits at all.
    Integer number = -1;
    while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) {
      number = (number < 0 ? 0 : number) * 10 + (fmt[i] - '0');
      // Tested after each digit, so the next multiplication by ten stays far inside 32 bits; the
      // same limit on width and precision bounds the padding.
      if (number > 100000) FormatError(fmt);
      ++i;
    }
    if (i < fmt.size() && fmt[i] == ':' && number >= 0) {
      argIndex = static_cast<size_t>(number);
      ++i;
    } else {
      i = save;
    }
    bool leftJustify = false;
    if (i < fmt.size() && fmt[i] == '-') {
      leftJustify = true;
      ++i;
    }
    Integer width = 0;
    while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) {
      width = width * 10 + (fmt[i] - '0');
      if (width > 100000) FormatError(fmt);
      ++i;
    }
    Integer precision = -1;
    if (i < fmt.size() && fmt[i] == '.') {
      ++i;
      // A bare "." means precision 0, which differs from -1 (none given): "%.s" yields an empty
      // string and "%.f" no decimals.
      precision = 0;
      while (i < fmt.size() && std::isdigit(static_cast<unsigned char>(fmt[i]))) {
        precision = precision * 10 + (fmt[i] - '0');
        if (precision > 100000) FormatError(fmt);
        ++i;
      }
    }
    // A format that stops inside a directive, such as "%" or "%5", ends here.
    if (i >= fmt.size()) FormatError(fmt);
    char type = static_cast<char>(std::tolower(static_cast<unsigned char>(fmt[i])));
    ++i;
    if (argIndex >= args.size()) FormatError(fmt);
    const TFormatArg& arg = args[argIndex++];
    String body;
    switch (type) {
      case 'd': {
        Int64 v;
        if (auto p = std::get_if<Int64>(&arg)) v = *p;
        else if (auto q = std::get_if<uint64_t>(&arg)) v = static_cast<Int64>(*q);
        else FormatError(fmt);
        body = ZeroPad(std::to_string(v), precision);
        break;
      }
      case 'u': {
        uint64_t v;
        // A negative argument shows its low 32 bits, so -1 prints 4294967295.
        if (auto p = std::get_if<Int64>(&arg)) v = *p < 0 ? static_cast<uint32_t>(*p) : static_cast<uint64_t>(*p);
        else if (auto q = std::get_if<uint64_t>(&arg)) v = *q;
        else FormatError(fmt);
        body = ZeroPad(std::to_string(v), precision);
        break;
      }
      case 'x': {
        uint64_t v;
        // Negative values that fit in 32 bits are narrowed, so -1 prints FFFFFFFF and not sixteen
        // digits; smaller ones keep their 64-bit pattern.
        if (auto p = std::get_if<Int64>(&arg)) v = *p < 0 && *p >= INT32_MIN ? static_cast<uint32_t>(*p) : static_cast<uint64_t>(*p);
        else if (auto q = std::get_if<uint64_t>(&arg)) v = *q;
        else FormatError(fmt);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(v));
        body = ZeroPad(buf, precision);
        break;
      }
      case 's': {
        auto p = std::get_if<String>(&arg);
        if (!p) FormatError(fmt);
        // For strings the precision is an upper limit in bytes: "%.3s" of "abcdef" gives "abc".
        body = precision >= 0 && static_cast<size_t>(precision) < p->size() ? p->substr(0, static_cast<size_t>(precision)) : *p;
        break;
      }
      case 'f': {
        double v;
        if (auto p = std::get_if<double>(&arg)) v = *p;
        else if (auto q = std::get_if<Int64>(&arg)) v = static_cast<double>(*q);
        else FormatError(fmt);
        char buf[400];
        // Two decimals unless a precision is given. The cap of 50 keeps the largest double, with
        // 309 digits before the point, inside buf.
        std::snprintf(buf, sizeof buf, "%.*f", precision < 0 ? 2 : std::min(precision, 50), v);
        body = buf;
        break;
      }
      default:
        FormatError(fmt);
    }
    out += Pad(std::move(body), width, leftJustify);
  }
  return out;
}

String IntToStr(Int64 value) { return std::to_string(value); }

String IntToHex(Int64 value, Integer digits) {
  char buf[32];
  // Uses the full 64-bit pattern, so -1 gives sixteen F's whatever digits says; digits is only a
  // minimum, and 255 with 4 gives 00FF.
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value));
  return ZeroPad(buf, digits);
}

// Writes value only on success; a caller's variable is untouched when the answer is false.
bool TryStrToInt(const String& text, Integer& value) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  // The sign has been read before the prefix, so "-$10" is accepted and gives -16.
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Nothing left after the blanks, sign or prefix: "", "-", "$" and "0x" all fail here.
  if (i >= text.size()) return false;
  Int64 magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit;
    char c = text[i];
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return false;
    magnitude = magnitude * base + digit;
    // The limit is one above INT32_MAX because the sign is not applied yet: "-2147483648" needs
    // that magnitude. Testing in each round also keeps the 64-bit product from overflowing.
    if (magnitude > Int64(INT32_MAX) + 1) return false;
  }
  Int64 v = negative ? -magnitude : magnitude;
  // Refuses the one magnitude let through above when it has no minus sign.
  if (v < INT32_MIN || v > INT32_MAX) return false;
  value = static_cast<Integer>(v);
  return true;
}

Integer StrToIntDef(const String& text, Integer defaultValue) {
  Integer v;
  return TryStrToInt(text, v) ? v : defaultValue;
}

Integer StrToInt(const String& text) {
  Integer v;
  if (!TryStrToInt(text, v)) throw EConvertError("'" + text + "' is not a valid integer value");
  return v;
}

namespace {
char UpCase(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

String UpperCase(const String& s) {
  String r = s;
  for (char& c : r) c = UpCase(c);
  return r;
}

String LowerCase(const String& s) {
  String r = s;
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

// Compared in place: name lookups call this for every candidate.
bool SameText(const String& a, const String& b) {
  // Passing both end iterators makes strings of different length unequal instead of reading past
  // the end of b.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return UpCase(x) == UpCase(y); });
}

bool IsValidIdent(const String& s) {
  if (s.empty()) return false;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  if (!letter(s[0])) return false;
  for (char c : s)
    if (!letter(c) && !(c >= '0' && c <= '9')) return false;
  return true;
}
