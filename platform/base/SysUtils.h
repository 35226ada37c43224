// Exceptions and the string helpers of the class library.
//
// Exception is the library's general exception class; its message is the text
// that the application shows. The derived classes name the kind of failure:
// EInvalidCast for a failed checked cast (As<T>), EConvertError for text that
// does not convert, EInvalidOperation for an operation the object's state does
// not allow (for example focusing a hidden control), EComponentError for bad
// component names, and so on.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/base/Types.h"

// The class library's exception: a message for the user; the derived classes
// below name the kind of failure.
class Exception : public std::exception {
 public:
  // An exception with the message a user is shown.
  explicit Exception(String message) : FMessage(std::move(message)) {}
  const String& Message() const { return FMessage; }  // the message
  // The message, for code that catches std::exception.
  const char* what() const noexcept override { return FMessage.c_str(); }

 private:
  String FMessage;
};

class EInvalidCast : public Exception { using Exception::Exception; };
class EConvertError : public Exception { using Exception::Exception; };
class EInvalidOperation : public Exception { using Exception::Exception; };
class EComponentError : public Exception { using Exception::Exception; };
class EListError : public Exception { using Exception::Exception; };
class EOutOfResources : public Exception { using Exception::Exception; };

// The text of a failed checked cast.
extern const char* const SInvalidCast;  // "Invalid class typecast"

// One argument of Format.
using TFormatArg = std::variant<Int64, uint64_t, String, double>;

namespace detail {
template <class T>
// Turns one Format argument into its TFormatArg: integers by their sign,
// enums by their value, bool as 0 or 1, floating point as double, anything
// else as a String.
TFormatArg ToFormatArg(const T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    return Int64(v ? 1 : 0);
  } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return Int64(v);
  } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
    if constexpr (std::is_enum_v<T>) return Int64(static_cast<std::underlying_type_t<T>>(v));
    else return uint64_t(v);
  } else if constexpr (std::is_floating_point_v<T>) {
    return double(v);
  } else {
    return String(v);
  }
}
}  // namespace detail

// Format with the class library's rules: %d (signed decimal), %u (unsigned
// decimal of the 32-bit pattern), %x (hexadecimal, upper case, of the 32-bit
// pattern), %s (string), %% (a percent sign); each may carry a minus sign
// (left-justify), a width and a precision (%.3d pads with zeros). An argument
// index "%1:s" selects an argument. A directive without a matching argument,
// or with one of the wrong kind, raises EConvertError.
String FormatV(const String& fmt, const std::vector<TFormatArg>& args);
template <class... Args>
// FormatV with the arguments given directly: Format("%d of %s", n, name).
String Format(const String& fmt, const Args&... args) {
  return FormatV(fmt, std::vector<TFormatArg>{detail::ToFormatArg(args)...});
}

String IntToStr(Int64 value);  // the decimal text of value, with a minus sign when negative
// Value in upper-case hexadecimal (negative: its 64-bit pattern), zero-padded
// to digits.
String IntToHex(Int64 value, Integer digits);

// String to integer: optional leading blanks, an optional sign, then decimal
// digits, or hexadecimal digits after "$", "0x" or "0X". The whole rest of the
// text must be digits. Empty text, any other character, or a value outside
// the signed 32-bit range answer the default (StrToIntDef) or raise
// EConvertError (StrToInt) with the message "'<text>' is not a valid integer value".
Integer StrToIntDef(const String& text, Integer defaultValue);
// See above: EConvertError for a text that is not a valid integer.
Integer StrToInt(const String& text);
// The same as StrToIntDef, answering false instead of the default.
bool TryStrToInt(const String& text, Integer& value);

String UpperCase(const String& s);  // ASCII letters only
String LowerCase(const String& s);  // ASCII letters only
bool SameText(const String& a, const String& b);  // ASCII case-insensitive
// True when s is a valid identifier: a letter or underscore, then letters,
// digits or underscores (ASCII).
bool IsValidIdent(const String& s);
