// Form descriptions: reading a component tree from text and writing it back.
//
// The text holds one block per component:
//
//   object Form1: TForm1
//     Caption = 'Hello'#13#10'world'
//     Font.Height = -11
//     Anchors = [akLeft, akTop]
//     OnCreate = FormCreate
//     object ComboBox1: TComboBox
//       Items.Strings = (
//         'one'
//         'two')
//     end
//   end
//
// Values are integers (decimal or $hex), identifiers (True/False, enumeration
// members, colour and cursor names, component and method names), strings
// ('it''s', control characters as #13, pieces joined by +), sets ([a, b]),
// string lists (('a' 'b')) and bytes ({0A1B}). See TypInfo.h for the
// property tables that give the values their meaning.
#pragma once

#include <functional>

#include "platform/base/Classes.h"
#include "platform/streaming/TypInfo.h"

// Errors of the reader. The message starts with "Line L, column C: " (both
// counted from 1, columns in characters), and Line()/Column() give the place.
class EFilerError : public Exception { using Exception::Exception; };
// A reading error with its place: the line and column it names, and the message
// without them (What).
class EReadError : public EFilerError {
 public:
  // The message is "Line ALine, column AColumn: What".
  EReadError(Integer ALine, Integer AColumn, const String& What);
  Integer Line() const { return FLine; }  // The line of the fault, counted from 1.
  Integer Column() const { return FColumn; }  // The column of the fault, counted from 1, in characters.
  // The message without its place.
  const String& What() const { return FWhat; }

 private:
  Integer FLine;
  Integer FColumn;
  String FWhat;
};
// A malformed text (the reader found no valid description at that place).
class EParserError : public EReadError { using EReadError::EReadError; };
// A value the writer cannot express (an enumeration outside its names).
class EWriteError : public EFilerError { using EFilerError::EFilerError; };

// Fills Root (already constructed) from Text (UTF-8; a byte-order mark at
// the start is skipped), whose outer block must name Root's class; Root takes the block's name. Nested blocks create components
// of registered classes owned by Root and, for those that have a parent
// (controls), parented to the enclosing component. Properties are set through
// their setters in the order they appear; every component is loading
// (csLoading) meanwhile. Once every component exists, references and events
// are resolved and the root's published fields set; then every component's
// Loaded() runs, Root's first, then the others in the order they were read.
// Finally the finishers run (AddReadFinisher: when Root is a form, its
// DoCreate, OnCreate); an exception from there reaches the caller as it is,
// with the description in place.
//
// Any error raises one EReadError (EParserError for malformed text) naming the
// place. Every component this read created is freed before it propagates, and
// Root's name and loading state are restored; properties of Root that were
// already set keep their new values.
void ReadComponentFromText(const String& Text, TComponent* Root);

// The description of Root and, through GetChildren, of the components it
// lists (those owned by Root), each property only when IsStoredProp says so.
// Reading the result into a fresh root of the same class gives back the same
// tree and values. Raises EWriteError for a value that has no text.
String WriteComponentToText(TComponent* Root);

// What the layers above tell the reader about their components (each adds
// its own from its registration function):
// - a watch answers, for a component the reader made, a test of whether it
//   still exists (null when the layer does not know the component), so that
//   a component freed during the read (by a setter of another) is skipped;
//   without one, the reader searches the root's components;
// - a finisher runs on the root once its description is in place, before
//   ReadComponentFromText returns (a form's OnCreate).
using TComponentWatch = std::function<bool()>;
// Adds a watch asked about the components the reader makes; the same watch
// added again counts once.
void AddComponentWatch(TComponentWatch (*Watch)(TComponent* Component));
// Adds a finisher run on every root read, in the order added; the same one
// added again counts once.
void AddReadFinisher(void (*Finish)(TComponent* Root));

// The text of a string value as the writer writes it: 'it''s', 'a'#13#10'b'.
String QuoteString(const String& S);
