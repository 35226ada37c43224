// The syntax of form descriptions: the text parsed into a tree of blocks,
// before anything is created (ReadComponentFromText reads the tree; a tool
// may inspect it to name the place of a value in its messages).
#pragma once

#include <vector>

#include "platform/base/Types.h"

namespace formtext {

// A place in the text: where a value, a name or a keyword begins.
struct TPlace {
  Integer Line = 1;  // counted from 1
  Integer Column = 1;  // counted from 1, in characters (not bytes)
};

// A property's value as written: a number, an identifier, a string, a set of
// identifiers, a list of values or bytes.
struct TValueNode {
  // What the value is: vNumber, vIdent, vText (a string), vSet ([a, b]), vList
  // ((a b), also the strings of a list) or vBytes ({0A1B}).
  enum TKind : uint8_t { vNumber, vIdent, vText, vSet, vList, vBytes };
  TKind Kind = vNumber;  // which of the fields below hold the value
  Int64 Number = 0;  // Number
  String Text;       // Ident (possibly dotted), Text (the decoded string), Bytes
  std::vector<TValueNode> Items;  // Set (identifiers), List (scalars)
  TPlace Place;  // where the value begins
};

// One "Name = Value" line of a block.
struct TPropNode {
  String Name;  // possibly dotted: Font.Name, Items.Strings
  TPlace Place;  // where the name begins
  TValueNode Value;  // the value, parsed
};

// One "object Name: Class ... end" block with its properties and its nested
// blocks.
struct TObjectNode {
  String Name;  // empty for an unnamed component
  String ClassName;  // the class the block names (after the colon, or alone when unnamed)
  TPlace Place;       // of the keyword 'object'
  TPlace NamePlace;  // where the name begins; for an unnamed block, where the class name does
  TPlace ClassPlace;  // where the class name begins
  std::vector<TPropNode> Props;  // the properties in the order they are written
  std::vector<TObjectNode> Children;  // the nested blocks in the order they are written
};

// Blocks nest at most this deep; deeper text is refused rather than risking
// the stack.
constexpr int MaxDepth = 200;

// Parses a whole description (one outer block, nothing after it but blanks).
// Raises EParserError with the place of the fault.
TObjectNode ParseFormText(const String& Text);

}  // namespace formtext
