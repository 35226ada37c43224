// tabrender: builds a tab control headless, from a form description or from
// options, and writes the control's picture to a PNG file.
//
// Sections: usage; errors; option values; the command line; building the
// control; custom arrows and close button; focus and hover; the picture; main.
//
// The picture is the control as the screen shows it: the control's window
// surface with the active sheet composed over the page rectangle, cropped to
// the control's bounds. The sheet itself shows the page background (a copy of
// the control's picture under the page rectangle) behind its own controls, so
// the composed picture is what a user sees, not the bare back buffer.
//
// Every state is reached the way a user reaches it: the focus through the
// form (and the Tab key for the close button), the hover by moving the
// pointer over the element through the headless screen.
//
// Exit codes: 0 on success, 2 for a bad command line, a missing or bad file
// and every error the library reports, 1 for anything unexpected.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <sstream>
#include <vector>

#include <sys/stat.h>

#include "OrvekTabControl/OrvekTabControl.h"
#include "platform/backend/Compose.h"
#include "platform/backend/HeadlessScreen.h"
#include "platform/forms/Forms.h"
#include "platform/graphics/CanvasState.h"
#include "platform/streaming/FormText.h"
#include "platform/streaming/Streaming.h"

namespace {

// ------------------------------------------------------------------ usage ---

const char* const UsageText = R"(Usage: tabrender [options] -o out.png

Builds a tab control without a screen and writes its picture to a PNG file.
Options are applied in a fixed order (after the form description, if any):
size, side and rotation, tab size, reading order, font, scheme, colours,
close button and custom drawing, images, pages, active page, scroll offset,
then focus and hover.

  -o, --output FILE      the PNG file to write (required; - writes the PNG
                         to standard output)
  --form FILE            a form description whose root is a TOrvekTabControl,
                         or a TForm holding one (the first one is drawn)
  --width N, --height N  the control's size in pixels (1 to 8192, the largest
                         side a control can have; a description's sizes
                         have the same limit)
  --side SIDE            where the tabs lie: above, below, left, right
  --rotate               side tabs rotated, captions running along the side
  --tabs-width N         TabsWidth (the control clamps what does not fit)
  --tabs-height N        TabsHeight
  --text-margins L,R,T,B the caption's margins inside a tab (TextMarginLeft,
                         TextMarginRight, TextMarginTop, TextMarginBottom)
  --scheme NAME          windows, blue, olive, silver, sky, black, orange,
                         purple, green, red or custom
  --colors C1,...,C8     all eight colours, in the order back1, back2, box1,
                         box2, arrow, over, close, focus-line
  --back-color1 C  --back-color2 C  --box-color1 C  --box-color2 C
  --arrow-color C  --over-color C  --close-color C  --focus-color C
                         one colour each; setting a colour makes the scheme
                         custom. A colour is a name as the class library
                         spells it (clRed, clBtnFace), #RRGGBB, or $00BBGGRR
                         (all eight digits)
  --gradient DIR         background gradient: horizontal or vertical
  --bidi MODE            ltr, rtl (mirrored strip), rtl-noalign, rtl-reading
  --rtl-reading          captions read right to left
  --font FONT            "Name:height[:bold,italic,underline,strikeout]";
                         the height is TFont.Height, -1000 to 1000 (also in
                         a description): a negative one is the character
                         height in pixels, 0 the default height;
                         a family this machine lacks is drawn with the face
                         fontconfig picks, with a warning naming it
  --page "CAPTION[:N]"   adds a page, with image N of the image list; repeat
                         for more pages ("&" marks the accelerator; a caption
                         that holds a colon itself ends in ":-1")
  --images A.png,B.png   the image list, from PNG files; each file gives one
                         image, or several side by side (see --image-width);
                         at most 16384 x 16384 pixels each
  --image-width N        the width of one image (default: the first file's)
  --active N             the active page (-1 for none; default 0 when pages
                         are added by options)
  --offset N             the scroll position: the number of tabs scrolled off
  --close-button         draw the close button on the active tab
  --custom-arrows        draw the scroll arrows through OnDrawArrow
  --custom-close         draw the close button through OnDrawCloseButton
  --focus WHAT           control (the focus line on the active tab) or close
                         (the focus on the close button, reached with Tab)
  --hover WHAT           tab:N, back, forward or close: the pointer is moved
                         over that element
  -h, --help             this text

Numbers (N) are decimal digits, with - before a negative one; names (SIDE,
NAME, DIR, MODE, WHAT, styles) are written in small letters, as above. The
output must not be one of the input files.

Exit status: 0 on success, 2 for a bad option or file, 1 otherwise.
)";

static_assert(MaxControlSide == 8192, "the usage text names the largest side");

// ----------------------------------------------------------------- errors ---

// A fault in the command line or in a file it names. The message is one line
// and names the option (and the value) it concerns.
struct TToolError {
  String Message;
};

[[noreturn]] void Fail(const String& Option, const String& What) {
  throw TToolError{Option.empty() ? What : Option + ": " + What};
}

// One line: messages of the library may hold line breaks.
String OneLine(String S) {
  for (size_t i = 0; i < S.size(); ++i)
    if (S[i] == '\r' || S[i] == '\n') S[i] = ' ';
  String out;
  for (char c : S)
    if (!(c == ' ' && !out.empty() && out.back() == ' ')) out += c;
  return out;
}

// ----------------------------------------------------------- option values ---

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// True when Text is an integer as --help writes N: decimal digits, after a
// minus sign for a negative one; no blanks, no plus sign, no hexadecimal.
bool IsDecimalInteger(const String& Text) {
  const size_t at = !Text.empty() && Text[0] == '-' ? 1 : 0;
  if (at >= Text.size()) return false;
  for (size_t i = at; i < Text.size(); ++i)
    if (Text[i] < '0' || Text[i] > '9') return false;
  return true;
}

// The value of a decimal integer (IsDecimalInteger), or nullopt when it lies
// outside Min to Max, however many digits it has.
std::optional<Integer> DecimalInRange(const String& Text, Integer Min, Integer Max) {
  const bool negative = Text[0] == '-';
  Int64 n = 0;
  for (size_t i = negative ? 1 : 0; i < Text.size(); ++i) {
    n = n * 10 + (Text[i] - '0');
    if (n > Int64(1) << 40) return std::nullopt;
  }
  if (negative) n = -n;
  if (n < Min || n > Max) return std::nullopt;
  return static_cast<Integer>(n);
}

Integer ParseInteger(const String& Option, const String& Value, Integer Min, Integer Max) {
  if (!IsDecimalInteger(Value)) Fail(Option, "'" + Value + "' is not a valid integer (decimal digits, - for a negative one)");
  const std::optional<Integer> n = DecimalInRange(Value, Min, Max);
  if (!n) Fail(Option, Format("%s is out of range (%d to %d)", Value, Min, Max));
  return *n;
}

template <class E>
struct TNamed {
  const char* Name;
  E Value;
};

template <class E>
E ParseName(const String& Option, const String& Value, std::initializer_list<TNamed<E>> Names) {
  String list;
  // Names are written as --help lists them, in small letters.
  for (const TNamed<E>& n : Names) {
    if (Value == n.Name) return n.Value;
    list += (list.empty() ? "" : ", ") + String(n.Name);
  }
  Fail(Option, "'" + Value + "' is not one of " + list);
}

std::vector<String> SplitList(const String& Text, char Separator) {
  std::vector<String> parts;
  size_t start = 0;
  for (;;) {
    size_t end = Text.find(Separator, start);
    parts.push_back(Text.substr(start, end == String::npos ? String::npos : end - start));
    if (end == String::npos) return parts;
    start = end + 1;
  }
}

bool AllHexDigits(const String& Text, size_t From) {
  for (size_t i = From; i < Text.size(); ++i)
    if (!IsHexDigit(Text[i])) return false;
  return true;
}

// A colour name of the class library, spelt as it spells it (clRed,
// clBtnFace), the library's number form with all eight hexadecimal digits
// ($00BBGGRR), or the web form #RRGGBB.
TColor ParseColor(const String& Option, const String& Value) {
  if (Value.size() == 7 && Value[0] == '#' && AllHexDigits(Value, 1)) {
    auto channel = [&](size_t at) { return static_cast<Byte>(std::stoi(Value.substr(at, 2), nullptr, 16)); };
    return RGB(channel(1), channel(3), channel(5));
  }
  bool known = Value.size() == 9 && Value[0] == '$' && AllHexDigits(Value, 1);
  if (!known) GetColorValues([&](const String& name) { known = known || name == Value; });
  try {
    if (known) return StringToColor(Value);
  } catch (const EConvertError&) {
  }
  Fail(Option, "'" + Value + "' is not a colour (a name such as clRed, #RRGGBB or $00BBGGRR)");
}

// The font heights the tool takes, from --font and from a description alike:
// TFont.Height, whose largest em size drawn is this many pixels; 0 is the
// default height.
constexpr Integer MaxFontHeight = 1000;

String FontHeightRange() { return Format("-%d to %d", MaxFontHeight, MaxFontHeight); }

struct TFontChoice {
  String Name;
  Integer Height = -11;
  TFontStyles Style;
};

TFontChoice ParseFont(const String& Option, const String& Value) {
  std::vector<String> parts = SplitList(Value, ':');
  if (parts.size() < 2 || parts.size() > 3 || parts[0].empty())
    Fail(Option, "'" + Value + "' is not Name:height[:styles]");
  TFontChoice font;
  font.Name = parts[0];
  font.Height = ParseInteger(Option, parts[1], -MaxFontHeight, MaxFontHeight);
  if (parts.size() == 3) {
    for (const String& s : SplitList(parts[2], ','))
      font.Style = font.Style + TFontStyles{ParseName<TFontStyle>(Option, s, {{"bold", fsBold},
                                                                              {"italic", fsItalic},
                                                                              {"underline", fsUnderline},
                                                                              {"strikeout", fsStrikeOut}})};
  }
  return font;
}

struct TPageChoice {
  String Caption;
  Integer ImageIndex = -1;
};

// "Caption" or "Caption:N"; the image index follows the last colon.
TPageChoice ParsePage(const String& Option, const String& Value) {
  TPageChoice page;
  size_t colon = Value.rfind(':');
  if (colon == String::npos) {
    page.Caption = Value;
    return page;
  }
  page.Caption = Value.substr(0, colon);
  String index = Value.substr(colon + 1);
  const std::optional<Integer> n =
      IsDecimalInteger(index) ? DecimalInRange(index, -1, std::numeric_limits<Integer>::max()) : std::nullopt;
  if (!n)
    Fail(Option, "'" + Value + "': the image index after the last colon, '" + index +
                     "', is not an integer of -1 or more (end a caption that holds a colon with :-1)");
  page.ImageIndex = *n;
  return page;
}

// ------------------------------------------------------- the command line ---

enum class THover { None, Tab, Back, Forward, Close };
enum class TFocus { None, Control, Close };

// The eight colours in the order of --colors (and of TOrvekTabSchemeColors).
constexpr size_t ColorCount = 8;

struct TRenderOptions {
  bool Help = false;
  String Output;
  String FormFile;
  std::optional<Integer> Width, Height, TabsWidth, TabsHeight;
  std::optional<std::array<Integer, 4>> TextMargins;
  std::optional<TOrvekTabButtonsPosition> Side;
  bool Rotate = false;
  std::optional<TOrvekTabColorScheme> Scheme;
  std::array<std::optional<TColor>, ColorCount> Colors;
  std::optional<TOrvekTabGradientDirection> Gradient;
  std::optional<TBiDiMode> BiDi;
  bool RTLReading = false;
  std::optional<TFontChoice> Font;
  std::vector<TPageChoice> Pages;
  std::vector<String> Images;
  std::optional<Integer> ImageWidth;
  std::optional<Integer> Active;
  std::optional<Integer> Offset;
  bool CloseButton = false;
  bool CustomArrows = false;
  bool CustomClose = false;
  TFocus Focus = TFocus::None;
  THover Hover = THover::None;
  Integer HoverTab = 0;
};

using TApply = std::function<void(TRenderOptions&, const String& Option, const String& Value)>;

struct TOptionDef {
  const char* Name;
  bool TakesValue;
  TApply Apply;
};

TApply ColorOption(size_t Index) {
  return [Index](TRenderOptions& o, const String& opt, const String& v) { o.Colors[Index] = ParseColor(opt, v); };
}

const std::vector<TOptionDef>& OptionDefs() {
  static const std::vector<TOptionDef> defs = {
      {"--help", false, [](TRenderOptions& o, const String&, const String&) { o.Help = true; }},
      {"--output", true, [](TRenderOptions& o, const String&, const String& v) { o.Output = v; }},
      {"--form", true, [](TRenderOptions& o, const String&, const String& v) { o.FormFile = v; }},
      {"--width", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Width = ParseInteger(opt, v, 1, MaxControlSide);
       }},
      {"--height", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Height = ParseInteger(opt, v, 1, MaxControlSide);
       }},
      {"--side", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Side = ParseName<TOrvekTabButtonsPosition>(
             opt, v, {{"above", bpAbove}, {"below", bpBelow}, {"left", bpLeft}, {"right", bpRight}});
       }},
      {"--rotate", false, [](TRenderOptions& o, const String&, const String&) { o.Rotate = true; }},
      {"--tabs-width", true,
       [](TRenderOptions& o, const String& opt, const String& v) { o.TabsWidth = ParseInteger(opt, v, 0, 8192); }},
      {"--tabs-height", true,
       [](TRenderOptions& o, const String& opt, const String& v) { o.TabsHeight = ParseInteger(opt, v, 0, 8192); }},
      {"--text-margins", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         std::vector<String> parts = SplitList(v, ',');
         if (parts.size() != 4) Fail(opt, "'" + v + "' is not four margins L,R,T,B");
         std::array<Integer, 4> m{};
         for (size_t i = 0; i < 4; ++i) m[i] = ParseInteger(opt, parts[i], 0, 8192);
         o.TextMargins = m;
       }},
      {"--scheme", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Scheme = ParseName<TOrvekTabColorScheme>(
             opt, v,
             {{"windows", csWindows}, {"blue", csBlue}, {"olive", csOlive}, {"silver", csSilver}, {"sky", csSky},
              {"black", csBlack}, {"orange", csOrange}, {"purple", csPurple}, {"green", csGreen}, {"red", csRed},
              {"custom", csCustom}});
       }},
      {"--colors", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         std::vector<String> parts = SplitList(v, ',');
         if (parts.size() != ColorCount)
           Fail(opt, Format("'%s' holds %d colours; eight are needed", v, static_cast<Integer>(parts.size())));
         for (size_t i = 0; i < ColorCount; ++i) o.Colors[i] = ParseColor(opt, parts[i]);
       }},
      {"--back-color1", true, ColorOption(0)},
      {"--back-color2", true, ColorOption(1)},
      {"--box-color1", true, ColorOption(2)},
      {"--box-color2", true, ColorOption(3)},
      {"--arrow-color", true, ColorOption(4)},
      {"--over-color", true, ColorOption(5)},
      {"--close-color", true, ColorOption(6)},
      {"--focus-color", true, ColorOption(7)},
      {"--gradient", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Gradient = ParseName<TOrvekTabGradientDirection>(
             opt, v, {{"horizontal", gdHorizontal}, {"vertical", gdVertical}});
       }},
      {"--bidi", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.BiDi = ParseName<TBiDiMode>(opt, v,
                                       {{"ltr", bdLeftToRight},
                                        {"rtl", bdRightToLeft},
                                        {"rtl-noalign", bdRightToLeftNoAlign},
                                        {"rtl-reading", bdRightToLeftReadingOnly}});
       }},
      {"--rtl-reading", false, [](TRenderOptions& o, const String&, const String&) { o.RTLReading = true; }},
      {"--font", true, [](TRenderOptions& o, const String& opt, const String& v) { o.Font = ParseFont(opt, v); }},
      {"--page", true,
       [](TRenderOptions& o, const String& opt, const String& v) { o.Pages.push_back(ParsePage(opt, v)); }},
      {"--images", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Images = SplitList(v, ',');
         for (const String& f : o.Images)
           if (f.empty()) Fail(opt, "'" + v + "' names an empty file");
       }},
      {"--image-width", true,
       [](TRenderOptions& o, const String& opt, const String& v) { o.ImageWidth = ParseInteger(opt, v, 1, 16384); }},
      {"--active", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Active = ParseInteger(opt, v, -1, std::numeric_limits<Integer>::max());
       }},
      {"--offset", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Offset = ParseInteger(opt, v, 0, std::numeric_limits<Integer>::max());
       }},
      {"--close-button", false, [](TRenderOptions& o, const String&, const String&) { o.CloseButton = true; }},
      {"--custom-arrows", false, [](TRenderOptions& o, const String&, const String&) { o.CustomArrows = true; }},
      {"--custom-close", false, [](TRenderOptions& o, const String&, const String&) { o.CustomClose = true; }},
      {"--focus", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         o.Focus = ParseName<TFocus>(opt, v, {{"control", TFocus::Control}, {"close", TFocus::Close}});
       }},
      {"--hover", true,
       [](TRenderOptions& o, const String& opt, const String& v) {
         if (v.rfind("tab:", 0) == 0) {
           o.Hover = THover::Tab;
           o.HoverTab = ParseInteger(opt, v.substr(4), 0, std::numeric_limits<Integer>::max());
           return;
         }
         if (v == "back") o.Hover = THover::Back;
         else if (v == "forward") o.Hover = THover::Forward;
         else if (v == "close") o.Hover = THover::Close;
         else Fail(opt, "'" + v + "' is not one of tab:N, back, forward, close");
       }},
  };
  return defs;
}

TRenderOptions ParseCommandLine(const std::vector<String>& Args) {
  TRenderOptions o;
  for (size_t i = 0; i < Args.size(); ++i) {
    String arg = Args[i];
    if (arg == "-o") arg = "--output";
    if (arg == "-h") arg = "--help";
    if (arg.rfind("--", 0) != 0) Fail("", "unexpected argument '" + arg + "' (options start with --)");
    String name = arg, value;
    bool inlineValue = false;
    if (size_t eq = arg.find('='); eq != String::npos) {
      name = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const TOptionDef* def = nullptr;
    for (const TOptionDef& d : OptionDefs())
      if (name == d.Name) def = &d;
    if (!def) Fail("", "unknown option '" + name + "' (see --help)");
    if (!def->TakesValue && inlineValue) Fail(name, "takes no value");
    if (def->TakesValue && !inlineValue) {
      // A following option means the value was left out ("--width -o x").
      if (i + 1 >= Args.size() || Args[i + 1].rfind("--", 0) == 0 || Args[i + 1] == "-o" || Args[i + 1] == "-h")
        Fail(name, "a value is missing");
      value = Args[++i];
    }
    def->Apply(o, name, value);
  }
  if (o.Help) return o;
  if (o.Output.empty()) Fail("", "no output file (give -o out.png)");
  if (o.ImageWidth && o.Images.empty()) Fail("--image-width", "needs --images");
  return o;
}

// ------------------------------------------------------ building the control ---


// A file named on the command line must be a regular file: a directory
// fails obscurely, and a device such as /dev/zero is read without end.
void CheckInputFile(const String& Option, const String& Path) {
  std::error_code ec;
  if (!std::filesystem::exists(Path, ec)) Fail(Option, "'" + Path + "' does not exist");
  if (!std::filesystem::is_regular_file(Path, ec)) Fail(Option, "'" + Path + "' is not a file");
}

// The largest description read: far more than any form needs (40,000
// buttons take 3 MiB), and little enough that reading and building it stays
// within a few times that in memory.
constexpr Int64 MaxDescriptionBytes = 16 * 1024 * 1024;

// Reads a description in pieces, up to its limit: a larger file is refused
// by its size before a byte is read, and one that grows while it is read
// stops at the limit.
String ReadTextFile(const String& Option, const String& Path) {
  CheckInputFile(Option, Path);
  const String tooLarge = Format("'%s' is larger than %d MiB, the most a description may hold", Path,
                                 static_cast<Integer>(MaxDescriptionBytes / (1024 * 1024)));
  std::error_code ec;
  const auto size = std::filesystem::file_size(Path, ec);
  if (!ec && size > static_cast<uintmax_t>(MaxDescriptionBytes)) Fail(Option, tooLarge);
  std::ifstream in(Path, std::ios::binary);
  if (!in) Fail(Option, "cannot open '" + Path + "'");
  String text;
  char piece[65536];
  while (in) {
    in.read(piece, sizeof piece);
    text.append(piece, static_cast<size_t>(in.gcount()));
    if (static_cast<Int64>(text.size()) > MaxDescriptionBytes) Fail(Option, tooLarge);
  }
  if (in.bad()) Fail(Option, "cannot read '" + Path + "'");
  return text;
}

// The form and the control to draw; the form owns everything.
struct TScene {
  TForm* Form = nullptr;
  TOrvekTabControl* Tab = nullptr;
  TImageList* Images = nullptr;
  // The description read, and the block of the control drawn (null when it
  // cannot be told, or without a description).
  formtext::TObjectNode Description;
  const formtext::TObjectNode* TabNode = nullptr;
};

String PlaceText(const formtext::TPlace& P) { return Format("Line %d, column %d", P.Line, P.Column); }

// The block of the component named Name (names are unique in a description).
const formtext::TObjectNode* FindBlock(const formtext::TObjectNode& Node, const String& Name) {
  if (!Name.empty() && SameText(Node.Name, Name)) return &Node;
  for (const formtext::TObjectNode& child : Node.Children)
    if (const formtext::TObjectNode* found = FindBlock(child, Name)) return found;
  return nullptr;
}

// A control's children are its pages (after its own hidden button); anything
// else placed on it in a description would only fail later, in the first
// render, without naming the file.
TOrvekTabControl* CheckedPages(TOrvekTabControl* Tab, const String& Path) {
  for (Integer i = 1; i < Tab->ControlCount(); ++i) {
    TControl* child = Tab->Controls(i);
    if (!dynamic_cast<TOrvekTabSheet*>(child))
      Fail("--form", Path + ": " + child->Name() + " (" + child->ClassName() + ") on " + Tab->Name() +
                         " is not a TOrvekTabSheet; a tab control holds only pages");
  }
  return Tab;
}

// What the reader would take but the picture cannot show as written: a sheet
// outside a tab control (whose first property would fail with a message
// about that property), and a font height outside what --font takes.
void CheckDescription(const formtext::TObjectNode& Node, const formtext::TObjectNode* Parent, const String& Path) {
  const String sheet = TOrvekTabSheet::StaticClassName();
  if (SameText(Node.ClassName, sheet) && !(Parent && SameText(Parent->ClassName, TOrvekTabControl::StaticClassName()))) {
    const String where = Parent ? (Parent->Name.empty() ? "" : Parent->Name + " ") + "(" + Parent->ClassName + ")"
                                : String("the root");
    Fail("--form", Path + ": " + PlaceText(Node.Place) + ": " + (Node.Name.empty() ? String() : Node.Name + " ") + "(" +
                       sheet + ") lies in " + where + "; a " + sheet +
                       " may only lie directly in a TOrvekTabControl");
  }
  for (const formtext::TPropNode& p : Node.Props)
    if (p.Name.size() >= 11 && SameText(p.Name.substr(p.Name.size() - 11), "Font.Height") &&
        p.Value.Kind == formtext::TValueNode::vNumber &&
        (p.Value.Number < -MaxFontHeight || p.Value.Number > MaxFontHeight))
      Fail("--form", Path + ": " + PlaceText(p.Value.Place) + ": " + p.Name + " = " + IntToStr(p.Value.Number) +
                         " is out of range (" + FontHeightRange() + ", as for --font)");
  for (const formtext::TObjectNode& child : Node.Children) CheckDescription(child, &Node, Path);
}

// Reads the description into a control on the form, or into the form
// itself, as its root class says.
void LoadDescription(TScene& S, const String& Path) {
  const String text = ReadTextFile("--form", Path);
  try {
    S.Description = formtext::ParseFormText(text);
    const formtext::TObjectNode& root = S.Description;
    const bool tabRoot = SameText(root.ClassName, TOrvekTabControl::StaticClassName());
    if (!tabRoot && !SameText(root.ClassName, TForm::StaticClassName()))
      Fail("--form", Path + ": " + PlaceText(root.ClassPlace) + ": the root is a " + root.ClassName +
                         "; a description's root must be a TOrvekTabControl, or a TForm holding one");
    CheckDescription(root, nullptr, Path);
    if (tabRoot) {
      S.Tab = new TOrvekTabControl(S.Form);
      S.Tab->SetParent(S.Form);
      ReadComponentFromText(text, S.Tab);
      S.Tab->SetLeft(0);
      S.Tab->SetTop(0);
      S.TabNode = &root;
      CheckedPages(S.Tab, Path);
      return;
    }
    ReadComponentFromText(text, S.Form);
  } catch (const Exception& e) {
    Fail("--form", Path + ": " + OneLine(e.Message()));
  }
  for (Integer i = 0; i < S.Form->ComponentCount(); ++i)
    if (auto* tab = dynamic_cast<TOrvekTabControl*>(S.Form->Components(i))) {
      S.Tab = CheckedPages(tab, Path);
      S.TabNode = FindBlock(S.Description, tab->Name());
      return;
    }
  Fail("--form", Path + ": the description holds no TOrvekTabControl");
}

// A control without width or height has no picture; a description may have
// given it that size (the options, applied later, may give it another).
void CheckDrawnSize(const TScene& S, const String& Path) {
  const TOrvekTabControl* tab = S.Tab;
  if (tab->Width() > 0 && tab->Height() > 0) return;
  if (S.TabNode)
    for (const formtext::TPropNode& p : S.TabNode->Props)
      if ((SameText(p.Name, "Width") && tab->Width() == 0) || (SameText(p.Name, "Height") && tab->Height() == 0))
        Fail("--form", Format("%s: %s: %s = %d leaves the control nothing to draw (1 to %d pixels, or --width and "
                              "--height)",
                              Path, PlaceText(p.Value.Place), p.Name, static_cast<Integer>(p.Value.Number), MaxControlSide));
  Fail("--form", Format("%s: the control is %d x %d pixels and has nothing to draw (give --width and --height)", Path,
                        tab->Width(), tab->Height()));
}

// Runs a step of the library, reporting its errors as errors of an option.
template <class F>
void AsOption(const String& Option, F Step) {
  try {
    Step();
  } catch (const Exception& e) {
    Fail(Option, OneLine(e.Message()));
  }
}

TImageList* LoadImages(TForm* Form, const TRenderOptions& O) {
  for (const String& file : O.Images) CheckInputFile("--images", file);
  Integer width = 0, height = 0;
  // The list's size comes from the first file's header; each picture is
  // checked against what a list holds before it is decoded.
  AsOption("--images", [&] {
    const TSize first = TCustomImageList::CheckPNGFile(O.Images.front());
    width = O.ImageWidth.value_or(first.cx);
    height = first.cy;
    // A strip may be wider than one image can be, when --image-width cuts it.
    if (width > MaxImageListSide)
      Fail("--images", Format("%s is %d x %d pixels, one image of an image list at most %d x %d (give --image-width "
                              "to cut it into a strip of images)",
                              O.Images.front(), first.cx, first.cy, MaxImageListSide, MaxImageListSide));
  });
  TImageList* list = nullptr;
  AsOption("--images", [&] { list = new TImageList(Form, width, height); });
  for (const String& file : O.Images) AsOption("--images", [&] { list->AddPNG(file); });
  return list;
}

void ApplyColors(TOrvekTabControl* Tab, const TRenderOptions& O) {
  using TSetter = void (TOrvekTabControl::*)(TColor);
  static const std::array<TSetter, ColorCount> setters = {
      &TOrvekTabControl::SetBackColor1, &TOrvekTabControl::SetBackColor2, &TOrvekTabControl::SetBoxColor1,
      &TOrvekTabControl::SetBoxColor2,  &TOrvekTabControl::SetArrowColor, &TOrvekTabControl::SetOverColor,
      &TOrvekTabControl::SetCloseButtonColor, &TOrvekTabControl::SetFocusLineColor};
  for (size_t i = 0; i < ColorCount; ++i)
    if (O.Colors[i]) (Tab->*setters[i])(*O.Colors[i]);
}

// ------------------------------------------- custom arrows and close button ---


void FillBox(TCanvas* C, const TRect& R, TColor Color) {
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Color);
  C->FillRect(R);
}

// A solid triangle pointing in Direction, centred in the cell: the tool's own
// arrow, to show what OnDrawArrow can do.
void DrawCustomArrow(TOrvekTabControl* Tab, TCanvas* C, TRect R, TOrvekTabArrowDirection Direction,
                     TOrvekTabButtonState State) {
  TCanvasStateSaver keep(C);
  if (State != bsNormal) FillBox(C, R, Tab->OverColor());
  if (State == bsPressed) {
    C->Brush()->SetColor(Tab->ArrowColor());
    C->FrameRect(R);
  }
  const bool across = Direction == adLeft || Direction == adRight;
  // Half the triangle's base, fitted into the cell; its row d from the tip
  // is 2d + 1 pixels long.
  const Integer half = std::max<Integer>(1, std::min(across ? R.Height() / 3 : R.Width() / 3,
                                                     across ? R.Width() - 2 : R.Height() - 2));
  const Integer cx = R.Left + R.Width() / 2, cy = R.Top + R.Height() / 2;
  const Integer tip = half / 2, base = half / 2 - (half - 1), side = half - 1;
  std::vector<TPoint> points;
  switch (Direction) {
    case adLeft: points = {{cx - tip, cy}, {cx - base, cy - side}, {cx - base, cy + side}}; break;
    case adRight: points = {{cx + tip, cy}, {cx + base, cy - side}, {cx + base, cy + side}}; break;
    case adUp: points = {{cx, cy - tip}, {cx - side, cy - base}, {cx + side, cy - base}}; break;
    case adDown: points = {{cx, cy + tip}, {cx - side, cy + base}, {cx + side, cy + base}}; break;
  }
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetColor(Tab->ArrowColor());
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(Tab->ArrowColor());
  C->Polygon(points);
}

// The tool's own close button: a round button of CustomCloseSize pixels with
// a cross, filled while hovered, and a dotted frame while it has the focus.
constexpr Integer CustomCloseSize = 12;

void DrawCustomClose(TOrvekTabControl* Tab, TCanvas* C, Integer X, Integer Y, TOrvekTabButtonState State,
                     bool Focused) {
  TCanvasStateSaver keep(C);
  TColor cross = Tab->CloseButtonColor();
  C->Brush()->SetStyle(bsClear);
  if (State != bsNormal) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(State == bsPressed ? Tab->ArrowColor() : Tab->CloseButtonColor());
    cross = Tab->BoxColor1();
  }
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetColor(Tab->CloseButtonColor());
  C->Ellipse(X, Y, X + CustomCloseSize, Y + CustomCloseSize);
  C->Pen()->SetColor(cross);
  C->MoveTo(X + 3, Y + 3);
  C->LineTo(X + CustomCloseSize - 3, Y + CustomCloseSize - 3);
  C->MoveTo(X + CustomCloseSize - 4, Y + 3);
  C->LineTo(X + 2, Y + CustomCloseSize - 3);
  if (Focused) {
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetStyle(psDot);
    C->Pen()->SetColor(Tab->CloseButtonColor());
    C->Rectangle(X - 2, Y - 2, X + CustomCloseSize + 2, Y + CustomCloseSize + 2);
  }
}

void InstallCustomDrawing(TOrvekTabControl* Tab, const TRenderOptions& O) {
  if (O.CustomArrows) {
    Tab->SetOnDrawArrow([Tab](TObject*, TCanvas* C, TRect R, TOrvekTabArrowDirection D, TOrvekTabButtonState S) {
      DrawCustomArrow(Tab, C, R, D, S);
    });
    Tab->SetCustomArrow(true);
  }
  if (O.CustomClose) {
    Tab->SetOnMeasureCloseButton([](TObject*, Integer& W, Integer& H) {
      W = CustomCloseSize;
      H = CustomCloseSize;
    });
    Tab->SetOnDrawCloseButton([Tab](TObject*, TCanvas* C, Integer X, Integer Y, TOrvekTabButtonState S, bool F) {
      DrawCustomClose(Tab, C, X, Y, S, F);
    });
    Tab->SetCustomClose(true);
  }
}

// ------------------------------------------------------------ the scene ---

void Warn(const String& Option, const String& What);

// A family this machine lacks is drawn with what fontconfig picks instead;
// say which face that is, unless it is one of the library's documented
// look-alikes for the family (DejaVu Sans for Tahoma...).
String Substitute(const String& Option, const String& Name, TFontStyles Style = {}) {
  String used;
  AsOption(Option, [&] { used = DrawnFontFamily(Name, Style); });
  for (const String& family : FontFamilyCandidates(Name))
    if (SameText(family, used)) return String();
  return used;
}

String NoFamily(const String& Name, const String& Used) {
  return "this machine has no font family '" + Name + "'; drawing with " + Used;
}

void WarnOfSubstitute(const TFont& Font) {
  const String used = Substitute("--font", Font.Name(), Font.Style());
  if (!used.empty()) Warn("--font", NoFamily(Font.Name(), used));
}

// The same for each family a description names (once each), and a word when
// the control drawn is hidden: its picture would be blank without a reason.
void WarnOfDescription(const TScene& S, const String& Path) {
  std::vector<String> seen;
  std::function<void(const formtext::TObjectNode&)> fonts = [&](const formtext::TObjectNode& Node) {
    for (const formtext::TPropNode& p : Node.Props) {
      if (!(p.Name.size() >= 9 && SameText(p.Name.substr(p.Name.size() - 9), "Font.Name")) ||
          p.Value.Kind != formtext::TValueNode::vText)
        continue;
      const String& name = p.Value.Text;
      if (std::any_of(seen.begin(), seen.end(), [&](const String& s) { return SameText(s, name); })) continue;
      seen.push_back(name);
      if (const String used = Substitute("--form", name); !used.empty())
        Warn("--form", Path + ": " + PlaceText(p.Value.Place) + ": " + NoFamily(name, used));
    }
    for (const formtext::TObjectNode& child : Node.Children) fonts(child);
  };
  fonts(S.Description);
  for (TControl* c = S.Tab; c && c != S.Form; c = c->Parent()) {
    if (c->Visible()) continue;
    String place;
    if (const formtext::TObjectNode* node = FindBlock(S.Description, c->Name()))
      for (const formtext::TPropNode& p : node->Props)
        if (SameText(p.Name, "Visible")) place = PlaceText(p.Value.Place) + ": ";
    const String name = c->Name().empty() ? c->ClassName() : c->Name();
    Warn("--form", Path + ": " + place + name + " is hidden (Visible = False), so the picture shows nothing of " +
                       (c == S.Tab ? String("it") : "the control " + S.Tab->Name()));
    return;
  }
}

void Configure(TScene& S, const TRenderOptions& O) {
  TOrvekTabControl* tab = S.Tab;
  if (O.Width || O.Height) tab->SetBounds(tab->Left(), tab->Top(), O.Width.value_or(tab->Width()),
                                          O.Height.value_or(tab->Height()));
  if (O.Side) tab->SetTabsPosition(*O.Side);
  if (O.Rotate) tab->SetRotateTabs(true);
  // Tab sizes and text margins clamp against each other: the margins go
  // first so that smaller tabs may follow, and again so that larger margins
  // fit the new tabs.
  auto textMargins = [&] {
    if (!O.TextMargins) return;
    tab->SetTextMarginLeft((*O.TextMargins)[0]);
    tab->SetTextMarginRight((*O.TextMargins)[1]);
    tab->SetTextMarginTop((*O.TextMargins)[2]);
    tab->SetTextMarginBottom((*O.TextMargins)[3]);
  };
  textMargins();
  if (O.TabsWidth) tab->SetTabsWidth(static_cast<Cardinal>(*O.TabsWidth));
  if (O.TabsHeight) tab->SetTabsHeight(static_cast<Cardinal>(*O.TabsHeight));
  textMargins();
  if (O.BiDi) tab->SetBiDiMode(*O.BiDi);
  if (O.RTLReading) tab->SetRTLReading(true);
  if (O.Gradient) tab->SetBackgroundGradientDirection(*O.Gradient);
  if (O.Font) {
    tab->Font()->SetName(O.Font->Name);
    tab->Font()->SetHeight(O.Font->Height);
    tab->Font()->SetStyle(O.Font->Style);
    WarnOfSubstitute(*tab->Font());
  }
  if (O.Scheme) tab->SetColorScheme(*O.Scheme);
  ApplyColors(tab, O);
  if (O.CloseButton) tab->SetDrawCloseButton(true);
  InstallCustomDrawing(tab, O);
  if (!O.Images.empty()) {
    S.Images = LoadImages(S.Form, O);
    tab->SetImages(S.Images);
  }
  // One batch: the control renders once at its end, not for every page.
  tab->DisableAlign();
  for (const TPageChoice& p : O.Pages) {
    auto* sheet = new TOrvekTabSheet(S.Form);
    sheet->SetParent(tab);
    sheet->SetCaption(p.Caption);
    sheet->SetImageIndex(p.ImageIndex);
  }
  tab->EnableAlign();
  std::optional<Integer> active = O.Active;
  if (!active && !O.Pages.empty() && !tab->ActiveTab()) active = 0;
  if (active) {
    if (*active >= tab->PageCount())
      Fail("--active", Format("%d is not a page (the control has %d)", *active, tab->PageCount()));
    AsOption("--active", [&] {
      if (*active < 0) tab->SetActiveTab(nullptr);
      else tab->SetTabIndex(*active);
    });
  }
  if (O.Offset) tab->SetTabOffset(static_cast<Cardinal>(*O.Offset));
}

// -------------------------------------------------------- focus and hover ---

void ApplyFocus(TScene& S, const TRenderOptions& O) {
  TOrvekTabControl* tab = S.Tab;
  if (O.Focus == TFocus::None) {
    // Showing the form focused its first control; the picture shows none.
    S.Form->SetActiveControl(nullptr);
    return;
  }
  if (!tab->CanFocus()) Fail("--focus", "the control cannot take the focus (it is hidden or disabled)");
  AsOption("--focus", [&] { S.Form->SetActiveControl(tab); });
  if (O.Focus == TFocus::Close) {
    if (!tab->DrawCloseButton()) Fail("--focus", "close: the control draws no close button (add --close-button)");
    // As a user does: the close button is the next stop after the control.
    HeadlessScreen().PressKey(S.Form, VK_TAB);
    TWinControl* focused = FocusedWindow();
    if (!focused || focused->Parent() != tab)
      Fail("--focus", "close: the Tab key did not move the focus to the close button");
  }
}

// The middle of R, or nullopt when R is empty.
std::optional<TPoint> Middle(const TRect& R) {
  if (R.IsEmpty()) return std::nullopt;
  return TPoint{R.Left + R.Width() / 2, R.Top + R.Height() / 2};
}

// The part of a tab's box that lies in view: the box cut to the strip's
// visible span.
TRect VisiblePart(const TOrvekTabLayout& Layout, const TRect& Box) {
  const TOrvekTabSpan span = Layout.VisibleSpan();
  TRect r = Box;
  if (Layout.IsHorizontal()) {
    r.Left = std::max(r.Left, span.From);
    r.Right = std::min(r.Right, span.To);
  } else {
    r.Top = std::max(r.Top, span.From);
    r.Bottom = std::min(r.Bottom, span.To);
  }
  return r;
}

// The tab of page Index among those in view, or null.
const TOrvekTabPlace* PlaceOf(const TOrvekTabLayout& Layout, Integer Index) {
  for (const TOrvekTabPlace& p : Layout.Places)
    if (p.PageIndex == Index) return &p;
  return nullptr;
}

void ApplyHover(TScene& S, const TRenderOptions& O) {
  TOrvekTabControl* tab = S.Tab;
  std::optional<TPoint> at;
  if (O.Hover == THover::None) return;
  const TOrvekTabLayout layout = tab->Layout();
  switch (O.Hover) {
    case THover::None:
      return;
    case THover::Tab: {
      if (O.HoverTab >= tab->PageCount())
        Fail("--hover", Format("tab:%d is not a page (the control has %d)", O.HoverTab, tab->PageCount()));
      if (const TOrvekTabPlace* place = PlaceOf(layout, O.HoverTab)) at = Middle(VisiblePart(layout, place->Box));
      if (!at) Fail("--hover", Format("tab:%d is not in view (see --offset)", O.HoverTab));
      break;
    }
    case THover::Back:
      if (!layout.HasBackArrow()) Fail("--hover", "back: no back arrow is shown (scroll the strip with --offset)");
      at = Middle(layout.ArrowCell(false).Rect);
      break;
    case THover::Forward:
      if (!layout.HasForwardArrow()) Fail("--hover", "forward: no forward arrow is shown (all tabs fit)");
      at = Middle(layout.ArrowCell(true).Rect);
      break;
    case THover::Close: {
      if (!tab->DrawCloseButton()) Fail("--hover", "close: the control draws no close button (add --close-button)");
      if (!tab->ActiveTab()) Fail("--hover", "close: no page is active");
      const TOrvekTabPlace* place = PlaceOf(layout, tab->TabIndex());
      if (place) at = Middle(TOrvekTabLayout::UncoveredPart(place->CloseButton, layout.EndPatch()));
      if (!at) Fail("--hover", "close: the active tab's close button is not in view");
      break;
    }
  }
  const TPoint p = tab->ClientToParent(*at, S.Form);
  HeadlessScreen().MouseMove(S.Form, p.X, p.Y);
}

// ------------------------------------------------------------- the picture ---

// Writes the picture to the file Output, or to standard output for "-".
void WritePicture(TOrvekTabControl* Tab, const String& Output) {
  TOwnedPtr<TBitmap> picture(new TBitmap());
  ComposeControl(Tab, *picture);
  // Surfaces are opaque; RGB keeps viewers from showing stray alpha.
  picture->SetPixelFormat(pf24bit);
  if (Output != "-") {
    AsOption("--output", [&] { picture->SaveToPNG(Output); });
    return;
  }
  std::vector<Byte> bytes;
  AsOption("--output", [&] { bytes = picture->SaveToPNGData(); });
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0)
    Fail("--output", String("cannot write the picture to standard output: ") + std::strerror(errno));
}

// The picture must not replace a file it is made from: the output is
// compared with each input by device and inode, so another name for the
// same file (a link, a path through another directory) is caught too.
void CheckOutputIsNoInput(const TRenderOptions& O) {
  if (O.Output == "-") return;
  struct stat out {};
  if (stat(O.Output.c_str(), &out) != 0) return;
  auto same = [&](const String& Input) {
    struct stat in {};
    return stat(Input.c_str(), &in) == 0 && in.st_dev == out.st_dev && in.st_ino == out.st_ino;
  };
  if (!O.FormFile.empty() && same(O.FormFile))
    Fail("--output", "'" + O.Output + "' is the description read (--form " + O.FormFile + "); it is not written over");
  for (const String& image : O.Images)
    if (same(image))
      Fail("--output", "'" + O.Output + "' is an image read (--images " + image + "); it is not written over");
}

int Run(const std::vector<String>& Args) {
  const TRenderOptions o = ParseCommandLine(Args);
  if (o.Help) {
    std::fputs(UsageText, stdout);
    return 0;
  }
  CheckOutputIsNoInput(o);
  RegisterOrvekTabClasses();
  HeadlessScreen();  // the screen the form is shown on

  TScene scene;
  TOwnedPtr<TForm> form(new TForm(nullptr));
  scene.Form = form.get();
  if (!o.FormFile.empty()) {
    LoadDescription(scene, o.FormFile);
  } else {
    scene.Tab = new TOrvekTabControl(scene.Form);
    scene.Tab->SetParent(scene.Form);
  }
  if (!o.FormFile.empty()) WarnOfDescription(scene, o.FormFile);
  Configure(scene, o);
  if (!o.FormFile.empty()) CheckDrawnSize(scene, o.FormFile);

  // The form holds the whole control, so that the pointer can reach it.
  const TPoint origin = scene.Tab->ClientToParent(TPoint{0, 0}, scene.Form);
  scene.Form->SetClientWidth(std::max(scene.Form->ClientWidth(), origin.X + scene.Tab->Width()));
  scene.Form->SetClientHeight(std::max(scene.Form->ClientHeight(), origin.Y + scene.Tab->Height()));
  scene.Form->Show();
  ApplyFocus(scene, o);
  ApplyHover(scene, o);
  Application->ProcessMessages();
  WritePicture(scene.Tab, o.Output);
  return 0;
}


// One line on standard error, with control characters and bytes that are
// not UTF-8 written as \xNN, so that a binary file's bytes quoted in a
// message cannot garble the terminal.
void Report(const String& Message) {
  String out;
  const size_t n = Message.size();
  for (size_t i = 0; i < n;) {
    const auto c = static_cast<unsigned char>(Message[i]);
    size_t len = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3 : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) ok = (static_cast<unsigned char>(Message[i + k]) & 0xC0) == 0x80;
    // No overlong three- and four-byte forms, surrogates or code points past U+10FFFF.
    if (ok && len == 3) {
      const auto d = static_cast<unsigned char>(Message[i + 1]);
      ok = !(c == 0xE0 && d < 0xA0) && !(c == 0xED && d >= 0xA0);
    }
    if (ok && len == 4) {
      const auto d = static_cast<unsigned char>(Message[i + 1]);
      ok = !(c == 0xF0 && d < 0x90) && !(c == 0xF4 && d >= 0x90);
    }
    if (ok && (len > 1 || (c >= 0x20 && c != 0x7F))) {
      out.append(Message, i, len);
      i += len;
      continue;
    }
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", c);
    out += hex;
    ++i;
  }
  std::fprintf(stderr, "tabrender: %s\n", out.c_str());
}

void Warn(const String& Option, const String& What) { Report("warning: " + Option + ": " + What); }

}  // namespace

int main(int argc, char** argv) {
  std::vector<String> args(argv + 1, argv + argc);
  try {
    return Run(args);
  } catch (const TToolError& e) {
    Report(OneLine(e.Message));
    return 2;
  } catch (const Exception& e) {
    Report(OneLine(e.Message()));
    return 2;
  } catch (const std::exception& e) {
    Report("unexpected error: " + OneLine(e.what()));
    return 1;
  }
}
