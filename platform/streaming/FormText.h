// The syntax of form descriptions: the text parsed into a tree of blocks,
// before anything is created (ReadComponentFromText reads the tree; a tool
// may inspect it to name the place of a value in its messages).
#pragma once

#include <vector>

#include "platform/base/Types.h"

namespace formtext {

struct TPlace {
  Integer Line = 1;
  Integer Column = 1;
};

struct TValueNode {
  enum TKind : uint8_t { vNumber, vIdent, vText, vSet, vList, vBytes };
  TKind Kind = vNumber;
  Int64 Number = 0;  // Number
  String Text;       // Ident (possibly dotted), Text (the decoded string), Bytes
  std::vector<TValueNode> Items;  // Set (identifiers), List (scalars)
  TPlace Place;
};

struct TPropNode {
  String Name;  // possibly dotted: Font.Name, Items.Strings
  TPlace Place;
  TValueNode Value;
};

struct TObjectNode {
  String Name;  // empty for an unnamed component
  String ClassName;
  TPlace Place;       // of the keyword 'object'
  TPlace NamePlace;
  TPlace ClassPlace;
  std::vector<TPropNode> Props;
  std::vector<TObjectNode> Children;
};

// Blocks nest at most this deep; deeper text is refused rather than risking
// the stack.
constexpr int MaxDepth = 200;

// Parses a whole description (one outer block, nothing after it but blanks).
// Raises EParserError with the place of the fault.
TObjectNode ParseFormText(const String& Text);

}  // namespace formtext
