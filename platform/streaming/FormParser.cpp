// Tokenizer and parser of form descriptions.
#include "platform/streaming/FormText.h"

#include "platform/base/SysUtils.h"
#include "platform/base/Utf8.h"
#include "platform/streaming/Streaming.h"

namespace formtext {


namespace {

// Turns the text of a form description into a tree of object nodes. The lexer walks the text byte
// by byte and hands out one token per call; the parser keeps a single token of lookahead and
// descends from object to property to value. Both stop at the first error by throwing EParserError
// with a line and column, so a caller gets a whole tree or none. Names are kept as text: whether a
// class or property exists is not checked here.
enum class TTok : uint8_t { End, Ident, Number, Text, Bytes, Symbol };

struct TToken {
  TTok Kind = TTok::End;
  String Text;     // Ident, Text (decoded), Bytes (decoded), Symbol (one character)
  Int64 Number = 0;
  TPlace Place;
};

bool IsIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsIdentChar(char c) { return IsIdentStart(c) || (c >= '0' && c <= '9'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

String Describe(const TToken& t) {
  switch (t.Kind) {
    case TTok::End: return "end of text";
    case TTok::Ident: return "'" + t.Text + "'";
    case TTok::Number: return "number";
    case TTok::Text: return "string";
    case TTok::Bytes: return "binary data";
    case TTok::Symbol: return "'" + t.Text + "'";
  }
  return String();
}

class TLexer {
 public:
  explicit TLexer(const String& text) : FText(text) {
    // A UTF-8 byte-order mark, as some editors write, is not part of the text.
    if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FPos = 3;
  }

  [[noreturn]] void Fail(TPlace p, const String& what) const { throw EParserError(p.Line, p.Column, what); }

  TToken Next() {
    SkipBlanks();
    TToken t;
    t.Place = FPlace;
    if (FPos >= FText.size()) return t;
    char c = FText[FPos];
    if (IsIdentStart(c)) {
      t.Kind = TTok::Ident;
      // Dotted names (Font.Name, Items.Strings) are one token.
      while (FPos < FText.size()) {
        while (FPos < FText.size() && IsIdentChar(FText[FPos])) t.Text += Take();
        // A dot joins only when an identifier start follows: Font.Name is one token, while in
        // Font.1 the token ends at Font and the dot is then rejected as an invalid character.
        if (FPos + 1 < FText.size() && FText[FPos] == '.' && IsIdentStart(FText[FPos + 1])) t.Text += Take();
        else break;
      }
      return t;
    }
    if (IsDigit(c) || c == '$') return ReadNumber(t);
    if (c == '\'' || c == '#') return ReadString(t);
    if (c == '{') return ReadBytes(t);
    if (String("=:[](),+-").find(c) != String::npos) {
      t.Kind = TTok::Symbol;
      t.Text = String(1, Take());
      return t;
    }
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      Fail(t.Place, "Invalid character #" + IntToStr(static_cast<unsigned char>(c)));
    String shown;
    shown += Take();
    while (FPos < FText.size() && (static_cast<unsigned char>(FText[FPos]) & 0xC0) == 0x80) shown += Take();
    Fail(t.Place, "Invalid character '" + shown + "'");
  }

 private:
  // Apart from the byte-order mark, bytes are consumed only here, which keeps FPlace in step with
  // FPos. Moving FPos directly would falsify later error positions.
  char Take() {
    char c = FText[FPos++];
    if (c == '\n') {
      ++FPlace.Line;
      FPlace.Column = 1;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      // Columns count characters: UTF-8 continuation bytes add nothing.
      ++FPlace.Column;
    }
    return c;
  }
  // The next byte is a continuation byte: it does not start a column.
  void SkipBlanks() {
    while (FPos < FText.size()) {
      char c = FText[FPos];
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') Take();
      else break;
    }
  }

  TToken ReadNumber(TToken& t) {
    t.Kind = TTok::Number;
    uint64_t v = 0;
    int digits = 0;
    if (FText[FPos] == '$') {
      Take();
      while (FPos < FText.size() && HexValue(FText[FPos]) >= 0) {
        // Checked before the shift: if v is at most INT64_MAX / 16, four more bits still fit in a
        // signed 64-bit value.
        if (v > (uint64_t(INT64_MAX) >> 4)) Fail(t.Place, "Number too large");
        v = (v << 4) | static_cast<uint64_t>(HexValue(Take()));
        ++digits;
      }
    } else {
      while (FPos < FText.size() && IsDigit(FText[FPos])) {
        uint64_t d = static_cast<uint64_t>(Take() - '0');
        // Rearranged from v * 10 + d > INT64_MAX so that the test itself cannot overflow. With v =
        // 922337203685477580, d = 7 passes and d = 8 fails.
        if (v > (uint64_t(INT64_MAX) - d) / 10) Fail(t.Place, "Number too large");
        v = v * 10 + d;
        ++digits;
      }
    }
    // A lone $, 12ab and 1.5 are all refused here rather than split into two tokens.
    if (digits == 0 || (FPos < FText.size() && (IsIdentChar(FText[FPos]) || FText[FPos] == '.')))
      Fail(t.Place, "Invalid number");
    t.Number = static_cast<Int64>(v);
    return t;
  }

  // 'text' with '' for a quote, #13 or #$0D for a character by number,
  // pieces written next to each other.
  TToken ReadString(TToken& t) {
    // A blank outside the quotes ends the token. 'It''s'#33 gives It's!, but 'a' 'b' gives two
    // tokens, which a list reads as two items; ParseValue joins pieces across blanks at a '+'.
    t.Kind = TTok::Text;
    while (FPos < FText.size()) {
      char c = FText[FPos];
      if (c == '\'') {
        TPlace start = FPlace;
        Take();
        for (;;) {
          // A string has to close on the line it opened on, so a forgotten quote is reported at
          // the opening one and does not swallow the following lines.
          if (FPos >= FText.size() || FText[FPos] == '\n' || FText[FPos] == '\r') Fail(start, "Unterminated string");
          char d = Take();
          if (d == '\'') {
            if (FPos < FText.size() && FText[FPos] == '\'') {
              Take();
              t.Text += '\'';
            } else {
              break;
            }
          } else {
            t.Text += d;
          }
        }
      } else if (c == '#') {
        TPlace start = FPlace;
        Take();
        uint64_t v = 0;
        int digits = 0;
        bool hex = FPos < FText.size() && FText[FPos] == '$';
        if (hex) Take();
        while (FPos < FText.size() && (hex ? HexValue(FText[FPos]) >= 0 : IsDigit(FText[FPos]))) {
          v = v * (hex ? 16 : 10) + static_cast<uint64_t>(HexValue(Take()));
          ++digits;
          // Tested after each digit, which keeps v far below the limit of uint64_t however many
          // digits follow.
          if (v > 0x10FFFF) Fail(start, "Invalid character code");
        }
        // Surrogate codes are not characters and have no valid UTF-8 form.
        if (digits == 0 || (v >= 0xD800 && v <= 0xDFFF)) Fail(start, "Invalid character code");
        AppendUtf8(t.Text, static_cast<uint32_t>(v));
      } else {
        break;
      }
    }
    return t;
  }

  TToken ReadBytes(TToken& t) {
    t.Kind = TTok::Bytes;
    Take();
    // Holds the first digit of a pair, or -1 when none is pending. Blanks are skipped before each
    // digit, so {4 1} and {41} both give the single byte 0x41.
    int high = -1;
    for (;;) {
      SkipBlanks();
      if (FPos >= FText.size()) Fail(t.Place, "Unterminated binary data");
      TPlace here = FPlace;
      char c = Take();
      if (c == '}') break;
      int v = HexValue(c);
      if (v < 0) Fail(here, "Invalid binary data");
      if (high < 0) {
        high = v;
      } else {
        t.Text += static_cast<char>((high << 4) | v);
        high = -1;
      }
    }
    if (high >= 0) Fail(t.Place, "Odd number of hexadecimal digits in binary data");
    return t;
  }

  // Only a reference is held, so the text has to outlive the lexer.
  const String& FText;
  size_t FPos = 0;
  TPlace FPlace;
};

class TParser {
 public:
  // Loads the first token, since the parsing methods expect FTok to hold the next unread one.
  explicit TParser(const String& text) : FLex(text) { Advance(); }

  TObjectNode ParseRoot() {
    TObjectNode root = ParseObject(1);
    // Only blanks may follow the 'end' of the root; a second object is an error.
    if (FTok.Kind != TTok::End) Fail("End of text expected but " + Describe(FTok) + " found");
    return root;
  }

 private:
  [[noreturn]] void Fail(const String& what) const { FLex.Fail(FTok.Place, what); }
  void Advance() { FTok = FLex.Next(); }
  bool IsKeyword(const char* word) const { return FTok.Kind == TTok::Ident && SameText(FTok.Text, word); }
  bool IsSymbol(char c) const { return FTok.Kind == TTok::Symbol && FTok.Text[0] == c; }
  void Expect(char c) {
    if (!IsSymbol(c)) Fail(String("'") + c + "' expected but " + Describe(FTok) + " found");
    Advance();
  }
  // A plain identifier (no dots).
  String ExpectName(const char* what) {
    if (FTok.Kind != TTok::Ident || FTok.Text.find('.') != String::npos)
      Fail(String(what) + " expected but " + Describe(FTok) + " found");
    String s = FTok.Text;
    Advance();
    return s;
  }

  TObjectNode ParseObject(int depth) {
    // Nested objects are parsed by recursion, so this limit bounds the stack that a deeply nested
    // text can use. The root counts as depth 1.
    if (depth > MaxDepth) Fail("Objects nested too deeply");
    if (!IsKeyword("object")) Fail("'object' expected but " + Describe(FTok) + " found");
    TObjectNode node;
    node.Place = FTok.Place;
    Advance();
    // Whether the first name is the component's or the class's is known only once a ':' is seen or
    // not, so its place is saved until then. Without a colon Name is left unset and both places
    // are the same.
    TPlace first = FTok.Place;
    String name = ExpectName("Component name or class name");
    if (IsSymbol(':')) {
      Advance();
      node.Name = name;
      node.NamePlace = first;
      node.ClassPlace = FTok.Place;
      node.ClassName = ExpectName("Class name");
    } else {
      node.ClassName = name;
      node.NamePlace = node.ClassPlace = first;
    }
    // Properties first, then the nested blocks.
    while (!IsKeyword("end") && !IsKeyword("object")) node.Props.push_back(ParseProperty());
    while (IsKeyword("object")) node.Children.push_back(ParseObject(depth + 1));
    // A property written after a nested object ends up here, since the property loop is already
    // over.
    if (!IsKeyword("end")) Fail("'end' expected but " + Describe(FTok) + " found");
    Advance();
    return node;
  }

  TPropNode ParseProperty() {
    TPropNode p;
    p.Place = FTok.Place;
    if (FTok.Kind != TTok::Ident) Fail("Property name expected but " + Describe(FTok) + " found");
    p.Name = FTok.Text;
    Advance();
    Expect('=');
    p.Value = ParseValue(true);
    return p;
  }

  TValueNode ParseValue(bool allowLists) {
    TValueNode v;
    v.Place = FTok.Place;
    if (IsSymbol('-') || FTok.Kind == TTok::Number) {
      bool negative = IsSymbol('-');
      if (negative) {
        Advance();
        if (FTok.Kind != TTok::Number) Fail("Number expected but " + Describe(FTok) + " found");
      }
      v.Kind = TValueNode::vNumber;
      // The lexer caps numbers at INT64_MAX, so the negation cannot overflow.
      v.Number = negative ? -FTok.Number : FTok.Number;
      Advance();
    } else if (FTok.Kind == TTok::Ident) {
      v.Kind = TValueNode::vIdent;
      v.Text = FTok.Text;
      Advance();
    } else if (FTok.Kind == TTok::Text) {
      v.Kind = TValueNode::vText;
      v.Text = FTok.Text;
      Advance();
      // Long strings are written in pieces joined by '+'.
      while (IsSymbol('+')) {
        Advance();
        if (FTok.Kind != TTok::Text) Fail("String expected but " + Describe(FTok) + " found");
        v.Text += FTok.Text;
        Advance();
      }
    } else if (FTok.Kind == TTok::Bytes) {
      v.Kind = TValueNode::vBytes;
      v.Text = FTok.Text;
      Advance();
    } else if (allowLists && IsSymbol('[')) {
      v.Kind = TValueNode::vSet;
      Advance();
      // An empty set is allowed, a trailing comma is not: after ',' another identifier must
      // follow.
      if (!IsSymbol(']')) {
        for (;;) {
          TValueNode item;
          item.Kind = TValueNode::vIdent;
          item.Place = FTok.Place;
          item.Text = ExpectName("Identifier");
          v.Items.push_back(std::move(item));
          if (!IsSymbol(',')) break;
          Advance();
        }
      }
      Expect(']');
    } else if (allowLists && IsSymbol('(')) {
      v.Kind = TValueNode::vList;
      Advance();
      while (!IsSymbol(')')) {
        if (FTok.Kind == TTok::End) Fail("')' expected but end of text found");
        // Items stand side by side without commas, and false rules out sets and lists inside a
        // list: (1 -2 'a') gives three items.
        v.Items.push_back(ParseValue(false));
      }
      Advance();
    } else {
      Fail("Property value expected but " + Describe(FTok) + " found");
    }
    return v;
  }

  TLexer FLex;
  TToken FTok;
};

}  // namespace

TObjectNode ParseFormText(const String& Text) { return TParser(Text).ParseRoot(); }

}  // namespace formtext
