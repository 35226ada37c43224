// The command-line renderer, run as a program: what it writes for good
// command lines, and how it refuses bad ones (exit code 2 and one line on
// stderr, never a crash).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/graphics/Graphics.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const std::string Samples = std::string(ORV_SOURCE_DIR) + "/tools/samples/";

struct TRunResult {
  // The exit code, or -1 when the program did not exit normally (a crash).
  int Exit = -1;
  int Signal = 0;
  std::string Out;
  std::string Err;
  long PeakKilobytes = 0;  // the program's largest resident size
};

[[maybe_unused]] std::string ReadAll(int Fd) {
  std::string s;
  char buf[4096];
  for (;;) {
    ssize_t n = read(Fd, buf, sizeof buf);
    if (n <= 0) return s;
    s.append(buf, static_cast<size_t>(n));
  }
}

// Runs the renderer with Args. Its output is small, so reading stdout to the
// end before stderr cannot block.
TRunResult RunTool(const std::vector<std::string>& Args) {
#ifdef __EMSCRIPTEN__
  // No processes in WebAssembly: the suite skips itself (see TabRender).
  ADD_FAILURE() << "cannot start " << TABRENDER_PATH << " with " << Args.size() << " arguments here";
  return {};
#else
  std::vector<char*> argv;
  std::string program = TABRENDER_PATH;
  argv.push_back(program.data());
  std::vector<std::string> copies = Args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2], err[2];
  EXPECT_EQ(pipe(out), 0);
  EXPECT_EQ(pipe(err), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addclose(&actions, err[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  close(err[1]);
  TRunResult r;
  if (spawned == 0) {
    r.Out = ReadAll(out[0]);
    r.Err = ReadAll(err[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    r.PeakKilobytes = usage.ru_maxrss;
    if (WIFEXITED(status)) r.Exit = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) r.Signal = WTERMSIG(status);
  } else {
    ADD_FAILURE() << "cannot start " << program;
  }
  close(out[0]);
  close(err[0]);
  return r;
#endif
}

class TabRender : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "needs a process: runs tabrender as a program (its web build is checked by scripts/web-test.sh)";
#endif
    Dir = fs::path(::testing::TempDir()) /
          ("tabrender-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
  }
  void TearDown() override { fs::remove_all(Dir); }

  std::string File(const std::string& Name, const std::string& Text) {
    std::string path = (Dir / Name).string();
    std::ofstream(path, std::ios::binary) << Text;
    return path;
  }
  std::string OutPath(const std::string& Name = "out.png") { return (Dir / Name).string(); }

  // Renders Args into a PNG and loads it; the run must succeed.
  TBitmap* Render(std::vector<std::string> Args) {
    const std::string out = OutPath("render" + std::to_string(++Renders) + ".png");
    Args.push_back("-o");
    Args.push_back(out);
    TRunResult r = RunTool(Args);
    EXPECT_EQ(r.Exit, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    TBitmap* bmp = Pictures.emplace_back(new TBitmap()).get();
    if (r.Exit == 0) bmp->LoadFromPNG(out);
    return bmp;
  }

  fs::path Dir;
  int Renders = 0;
  std::vector<TOwnedPtr<TBitmap>> Pictures;
};

std::string ReadFile(const std::string& Path) {
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A valid 20000 x 16 grey picture: wider than one image of a list may be.
std::string WidePng() {
  TOwnedPtr<TBitmap> bmp(new TBitmap());
  bmp->SetPixelFormat(pf24bit);
  bmp->SetSize(20000, 16);
  std::vector<Byte> data = bmp->SaveToPNGData();
  return std::string(data.begin(), data.end());
}

Integer CountColor(const TBitmap* Bmp, TColor Color) {
  Integer n = 0;
  for (Integer y = 0; y < Bmp->Height(); ++y)
    for (Integer x = 0; x < Bmp->Width(); ++x)
      if (Bmp->GetPixel(x, y) == Color) ++n;
  return n;
}

// ------------------------------------------------------ bad command lines ---

struct TBadCase {
  const char* Name;
  std::vector<std::string> Args;  // {dir} stands for the test's directory
  const char* Message;            // a part of the one line on stderr
};

TEST_F(TabRender, BadCommandLinesExitWithTwoAndOneLine) {
  File("bad.txt", "object Tabs: TOrvekTabControl\n  Width = ,\nend\n");
  File("notab.txt", "object F: TForm\n  object B: TButton\n  end\nend\n");
  File("unknown.txt", "object Tabs: TOrvekTabControl\n  Colour = clRed\nend\n");
  File("notpage.txt", "object Tabs: TOrvekTabControl\n  object B: TButton\n  end\nend\n");
  File("notpng.png", "this is text");
  File("huge.txt", "object F: TForm\n  ClientWidth = 20000\n  ClientHeight = 20000\nend\n");
  File("zero.txt", "object Tabs: TOrvekTabControl\n  Width = 0\nend\n");
  File("button.txt", "object B: TButton\nend\n");
  File("binary.txt", "\xFF\xFE\x01garbage");
  // A PNG header announcing 23000 x 23000 pixels, and nothing after it.
  File("huge.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x59\xd8\0\0\x59\xd8\x08\x06\0\0\0\0\0\0\0", 33));
  fs::create_directories(Dir / "adir");
  File("sheetonform.txt",
       "object F: TForm\n  object T: TOrvekTabControl\n  end\n  object S: TOrvekTabSheet\n    Caption = 'x'\n  end\nend\n");
  File("hugefont.txt", "object T: TOrvekTabControl\n  Font.Height = -100000\nend\n");
  File("icon.png", ReadFile(Samples + "icons.png"));
  fs::create_hard_link(Dir / "icon.png", Dir / "samefile.png");
  File("wide.png", WidePng());
  const std::vector<TBadCase> cases = {
      {"unknown option", {"--bogus"}, "unknown option '--bogus'"},
      {"stray argument", {"out.png"}, "unexpected argument 'out.png'"},
      {"no output", {"--width", "100"}, "no output file"},
      {"not a number", {"--width", "abc"}, "--width: 'abc' is not a valid integer"},
      {"number with junk", {"--width=12px"}, "--width: '12px'"},
      {"number out of range", {"--height", "0"}, "--height: 0 is out of range"},
      {"size past the largest side", {"--width", "8193"}, "--width: 8193 is out of range (1 to 8192)"},
      {"form past the largest side", {"--form", "{dir}/huge.txt"},
       "huge.txt: Line 2, column 17: Value 20000 is out of range for property F.ClientWidth (0 to 8192)"},
      {"value missing", {"--width"}, "--width: a value is missing"},
      {"flag with a value", {"--rotate=yes"}, "--rotate: takes no value"},
      {"unknown side", {"--side", "top"}, "--side: 'top' is not one of above, below, left, right"},
      {"unknown scheme", {"--scheme", "pink"}, "--scheme: 'pink'"},
      {"seven colours", {"--colors", "clRed,clRed,clRed,clRed,clRed,clRed,clRed"}, "--colors:"},
      {"bad colour", {"--over-color", "bluish"}, "--over-color: 'bluish' is not a colour"},
      {"bad font", {"--font", "Tahoma"}, "--font: 'Tahoma'"},
      {"bad font style", {"--font", "Tahoma:-12:heavy"}, "--font: 'heavy'"},
      {"bad page image", {"--page", "Save:As"}, "--page: 'Save:As'"},
      {"bad text margins", {"--text-margins", "1,2,3"}, "--text-margins:"},
      {"missing form", {"--form", "{dir}/none.txt"}, "--form: '{dir}/none.txt' does not exist"},
      {"form is a directory", {"--form", "{dir}/adir"}, "is not a file"},
      {"malformed form", {"--form", "{dir}/bad.txt"}, "--form: {dir}/bad.txt: Line 2, column 11"},
      {"unknown property", {"--form", "{dir}/unknown.txt"}, "Line 2, column 3"},
      {"form without a tab control", {"--form", "{dir}/notab.txt"}, "holds no TOrvekTabControl"},
      {"control on the tab control", {"--form", "{dir}/notpage.txt"},
       "--form: {dir}/notpage.txt: B (TButton) on Tabs is not a TOrvekTabSheet"},
      {"missing image", {"--images", "{dir}/none.png"}, "--images: '{dir}/none.png' does not exist"},
      {"image from a device", {"--images", "/dev/zero"}, "--images: '/dev/zero' is not a file"},
      {"image from a directory", {"--images", "{dir}/adir"}, "--images: '{dir}/adir' is not a file"},
      {"image larger than a list holds", {"--images", "{dir}/huge.png"},
       "--images: {dir}/huge.png: 23000 x 23000 is larger than the 16384 x 16384 an image list holds"},
      {"description with no width", {"--form", "{dir}/zero.txt"},
       "zero.txt: Line 2, column 11: Width = 0 leaves the control nothing to draw"},
      {"description of another root", {"--form", "{dir}/button.txt"},
       "button.txt: Line 1, column 11: the root is a TButton; a description's root must be a TOrvekTabControl, or a "
       "TForm holding one"},
      {"binary description", {"--form", "{dir}/binary.txt"}, "Line 1, column 1: Invalid character '\\xFF'"},
      {"integer past 32 bits", {"--offset", "4294967295"}, "--offset: 4294967295 is out of range (0 to 2147483647)"},
      {"not a png", {"--images", "{dir}/notpng.png"}, "--images: Invalid PNG image"},
      {"image width without images", {"--image-width", "16"}, "--image-width: needs --images"},
      {"active beyond the pages", {"--page", "A", "--active", "1"}, "--active: 1 is not a page"},
      {"hover beyond the pages", {"--page", "A", "--hover", "tab:3"}, "--hover: tab:3 is not a page"},
      {"hover on an unknown element", {"--hover", "middle"}, "--hover: 'middle'"},
      {"hover on a tab scrolled off", {"--page", "A", "--page", "B", "--offset", "1", "--hover", "tab:0"},
       "tab:0 is not in view"},
      {"hover without a back arrow", {"--page", "A", "--hover", "back"}, "--hover: back: no back arrow"},
      {"hover without a forward arrow", {"--page", "A", "--hover", "forward"}, "no forward arrow"},
      {"hover on a close button that is off", {"--page", "A", "--hover", "close"}, "add --close-button"},
      {"focus on a close button that is off", {"--page", "A", "--focus", "close"}, "add --close-button"},
      {"sheet outside a tab control", {"--form", "{dir}/sheetonform.txt"},
       "sheetonform.txt: Line 4, column 3: S (TOrvekTabSheet) lies in F (TForm); a TOrvekTabSheet may only lie "
       "directly in a TOrvekTabControl"},
      {"description font height past --font's range", {"--form", "{dir}/hugefont.txt"},
       "hugefont.txt: Line 2, column 17: Font.Height = -100000 is out of range (-1000 to 1000, as for --font)"},
      {"font height past the range", {"--font", "Arial:-100000"}, "--font: -100000 is out of range (-1000 to 1000)"},
      {"image wider than one image", {"--page", "A", "--images", "{dir}/wide.png"},
       "--images: {dir}/wide.png is 20000 x 16 pixels, one image of an image list at most 16384 x 16384 (give "
       "--image-width"},
      {"output over an image read", {"--page", "A:0", "--images", "{dir}/icon.png", "-o", "{dir}/icon.png"},
       "--output: '{dir}/icon.png' is an image read (--images {dir}/icon.png)"},
      {"output over another name of an image", {"--images", "{dir}/icon.png", "-o", "{dir}/adir/../samefile.png"},
       "is an image read"},
      {"output over the description", {"--form", "{dir}/hugefont.txt", "-o", "{dir}/hugefont.txt"},
       "is the description read"},
      {"hexadecimal number", {"--width", "0x10"}, "--width: '0x10' is not a valid integer"},
      {"number in the library's hexadecimal", {"--width", "$10"}, "--width: '$10' is not a valid integer"},
      {"number after a blank", {"--width", " 5"}, "--width: ' 5' is not a valid integer"},
      {"number with a plus sign", {"--offset", "+1"}, "--offset: '+1' is not a valid integer"},
      {"page image in hexadecimal", {"--page", "A:$1"}, "--page: 'A:$1'"},
      {"name in capitals", {"--side", "ABOVE"}, "--side: 'ABOVE' is not one of above"},
      {"scheme in capitals", {"--scheme", "PURPLE"}, "--scheme: 'PURPLE'"},
      {"hover in capitals", {"--page", "A", "--hover", "BACK"}, "--hover: 'BACK'"},
      {"colour as a decimal number", {"--back-color1", "255"}, "--back-color1: '255' is not a colour"},
      {"colour name misspelt in case", {"--back-color1", "CLRED"}, "--back-color1: 'CLRED' is not a colour"},
      {"unwritable output", {"-o", "{dir}/adir/none/out.png"},
       "--output: Cannot create file \"{dir}/adir/none/out.png\": No such file or directory"},
  };
  const std::string dir = Dir.string();
  for (const TBadCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> args;
    bool hasOutput = false;
    for (std::string a : c.Args) {
      for (size_t at; (at = a.find("{dir}")) != std::string::npos;) a.replace(at, 5, dir);
      hasOutput = hasOutput || a == "-o";
      args.push_back(a);
    }
    const std::string out = OutPath();
    if (!hasOutput && std::string(c.Name) != "no output") {
      args.push_back("-o");
      args.push_back(out);
    }
    std::string message = c.Message;
    for (size_t at; (at = message.find("{dir}")) != std::string::npos;) message.replace(at, 5, dir);

    TRunResult r = RunTool(args);
    EXPECT_EQ(r.Signal, 0) << "crashed";
    EXPECT_EQ(r.Exit, 2) << r.Err;
    EXPECT_EQ(r.Err.rfind("tabrender: ", 0), 0u) << r.Err;
    EXPECT_NE(r.Err.find(message), std::string::npos) << r.Err;
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    EXPECT_FALSE(fs::exists(out)) << "a picture was written";
    fs::remove(out);
  }
  EXPECT_EQ(ReadFile((Dir / "icon.png").string()), ReadFile(Samples + "icons.png")) << "an input was written over";
}

// Memory follows the data that arrives and what can be shown, never what a
// file claims or how long a caption is: each run's peak stays near that of a
// plain one.
TEST_F(TabRender, MemoryFollowsTheDataNotTheClaims) {
  const long plain = RunTool({"--page", "A", "-o", OutPath()}).PeakKilobytes;
  ASSERT_GT(plain, 0);
  // A header of 16384 x 16384 pixels (768 MiB) with ten bytes of data.
  const std::string claim = File(
      "claim.png",
      std::string("\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x40\x00\x00\x00"
                  "\x40\x00\x08\x02\x00\x00\x00\x26\xaa\x87\xd3\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63"
                  "\x60\x80\x01\x00\x00\x0a\x00\x01\x7f\x80\x74\x5e\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42"
                  "\x60\x82",
                  68));
  // 100 MB of description (a sparse file: it costs no disk).
  const std::string big = File("big.txt", "object T: TOrvekTabControl\n");
  fs::resize_file(big, 100 * 1000 * 1000);
  // One caption of 10,000,000 characters.
  const std::string caption = File(
      "caption.txt", "object T: TOrvekTabControl\n  object S: TOrvekTabSheet\n    Caption = '" +
                         std::string(10000000, 'x') + "'\n  end\nend\n");
  struct {
    const char* Name;
    std::vector<std::string> Args;
    int Exit;
    const char* Message;
    long MostKilobytes;  // more than the plain run
  } rows[] = {
      {"a picture's header alone", {"--page", "A", "--images", claim}, 2, "Not enough image data", 64 * 1024},
      {"a description past the limit", {"--form", big}, 2, "is larger than 16 MiB, the most a description may hold",
       64 * 1024},
      // The caption's own bytes are read, kept and parsed (a few copies of
      // 10 MB); laying out each of its characters would cost 100 bytes each.
      {"a caption of ten million characters", {"--form", caption}, 0, "", 300 * 1024},
  };
  for (const auto& r : rows) {
    std::vector<std::string> args = r.Args;
    args.push_back("-o");
    args.push_back(OutPath());
    TRunResult run = RunTool(args);
    EXPECT_EQ(run.Exit, r.Exit) << r.Name << ": " << run.Err;
    EXPECT_NE(run.Err.find(r.Message), std::string::npos) << r.Name << ": " << run.Err;
    EXPECT_LT(run.PeakKilobytes - plain, r.MostKilobytes) << r.Name;
    fs::remove(OutPath());
  }
}

// Descriptions the tool draws, but with a word: what the picture lacks and
// why. Each warning is one line, and the picture is written.
TEST_F(TabRender, DescriptionsThatDrawWithAWarning) {
  struct {
    const char* Name;
    const char* Text;
    const char* Warning;
  } rows[] = {
      {"hidden root", "object T: TOrvekTabControl\n  Visible = False\nend\n",
       "warning: --form: {file}: Line 2, column 13: T is hidden (Visible = False), so the picture shows nothing of it"},
      {"hidden control on a form",
       "object F: TForm\n  object T: TOrvekTabControl\n    Visible = False\n  end\nend\n",
       "warning: --form: {file}: Line 3, column 15: T is hidden"},
      {"missing font family", "object T: TOrvekTabControl\n  Font.Name = 'NoSuchFontXYZ'\nend\n",
       "warning: --form: {file}: Line 2, column 15: this machine has no font family 'NoSuchFontXYZ'; drawing with "},
  };
  for (const auto& r : rows) {
    const std::string file = File("warn.txt", r.Text);
    TRunResult run = RunTool({"--form", file, "-o", OutPath()});
    std::string want = std::string("tabrender: ") + r.Warning;
    want.replace(want.find("{file}"), 6, file);
    EXPECT_EQ(run.Exit, 0) << r.Name << ": " << run.Err;
    EXPECT_EQ(run.Err.rfind(want, 0), 0u) << r.Name << ": " << run.Err;
    EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << r.Name << ": " << run.Err;
    EXPECT_TRUE(fs::exists(OutPath())) << r.Name;
    fs::remove(OutPath());
  }
  // A family that is there, and a height of 0 (the default), draw silently.
  EXPECT_TRUE(Render({"--form", File("quiet.txt", "object T: TOrvekTabControl\n  Font.Name = 'Tahoma'\n  Font.Height = 0\nend\n")}));
  EXPECT_TRUE(Render({"--page", "A", "--font", "Tahoma:0", "--back-color1", "$00FF8000", "--side", "left"}));
}

// The PNG goes to standard output for "-o -"; a description may start with
// a byte-order mark; a font family this machine lacks is drawn with another
// face, named in one warning.
TEST_F(TabRender, StandardOutputByteOrderMarkAndFontWarning) {
  TRunResult r = RunTool({"--page", "A", "-o", "-"});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Out.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0);
  TOwnedPtr<TBitmap> picture(new TBitmap);
  picture->LoadFromPNGData(r.Out.data(), r.Out.size());
  EXPECT_EQ(picture->Width(), 289);
  picture.reset();

  const std::string bom = File("bom.txt", "\xEF\xBB\xBFobject Tabs: TOrvekTabControl\n  Width = 120\nend\n");
  EXPECT_EQ(Render({"--form", bom})->Width(), 120);

  r = RunTool({"--page", "A", "--font", "No Such Family:-12", "-o", OutPath()});
  EXPECT_EQ(r.Exit, 0) << r.Err;
  EXPECT_EQ(r.Err.rfind("tabrender: warning: --font: this machine has no font family 'No Such Family'; drawing with ", 0), 0u)
      << r.Err;
  EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
  EXPECT_TRUE(Render({"--page", "A", "--font", "Tahoma:-12"}));  // a documented look-alike: no warning
}

TEST_F(TabRender, HelpGoesToStandardOutput) {
  TRunResult r = RunTool({"--help"});
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Out.rfind("Usage: tabrender", 0), 0u);
  EXPECT_EQ(r.Err, "");
}

// ------------------------------------------------------------ the picture ---

TEST_F(TabRender, PictureHasTheControlsSettledSize) {
  EXPECT_EQ(Render({"--width", "320", "--height", "150"})->Width(), 320);
  EXPECT_EQ(Render({"--width", "320", "--height", "150"})->Height(), 150);
  // Too small for margins and strip: the control grows, and so does the picture.
  TBitmap* small = Render({"--width", "20", "--height", "20"});
  EXPECT_EQ(small->Width(), 20);
  EXPECT_EQ(small->Height(), 59);
  // The size a description gives, for a control root and for a form root.
  EXPECT_EQ(Render({"--form", Samples + "pages.txt"})->Width(), 380);
  TBitmap* form = Render({"--form", Samples + "settings-form.txt"});
  EXPECT_EQ(form->Width(), 400);
  EXPECT_EQ(form->Height(), 240);
}

TEST_F(TabRender, ActiveSheetShowsThePageBackground) {
  // Page rectangle of the default control: (9, 49, 279, 183).
  TBitmap* withSheet = Render({"--page", "A", "--page", "B", "--scheme", "green"});
  TBitmap* without = Render({"--page", "A", "--page", "B", "--scheme", "green", "--active", "-1"});
  for (TPoint p : {TPoint{10, 50}, TPoint{144, 116}, TPoint{277, 181}})
    EXPECT_EQ(withSheet->GetPixel(p.X, p.Y), without->GetPixel(p.X, p.Y)) << p.X << "," << p.Y;
}

// The states a user reaches with pointer and keyboard each leave pixels of a
// colour chosen for them; the same command line without the state leaves
// (far) fewer.
struct TStateCase {
  const char* Name;
  std::vector<std::string> Base;
  std::vector<std::string> State;
  TColor Color;
  Integer MoreThan;  // the state adds more than this many pixels of Color
};

TEST_F(TabRender, StatesShowInThePicture) {
  const TColor red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
  const std::vector<std::string> pages = {"--page", "One", "--page", "Two", "--page", "Three"};
  auto with = [&](std::vector<std::string> extra) {
    std::vector<std::string> v = pages;
    v.insert(v.end(), extra.begin(), extra.end());
    return v;
  };
  const std::vector<TStateCase> cases = {
      // A hovered inactive tab is filled with OverColor.
      {"hovered tab", with({"--over-color", "#FF0000"}), {"--hover", "tab:1"}, red, 500},
      // A hovered built-in arrow has its cell filled with OverColor.
      {"hovered forward arrow", with({"--over-color", "#FF0000"}), {"--hover", "forward"}, red, 100},
      {"hovered back arrow", with({"--over-color", "#FF0000", "--offset", "1"}), {"--hover", "back"}, red, 100},
      // The tool's own close button fills itself while hovered.
      {"hovered close button", with({"--close-button", "--custom-close", "--close-color", "#00FF00"}),
       {"--hover", "close"}, green, 50},
      {"hovered close button, mirrored",
       with({"--bidi", "rtl", "--close-button", "--custom-close", "--close-color", "#00FF00"}),
       {"--hover", "close"}, green, 50},
      // The focus line on the active tab.
      {"focused control", with({"--focus-color", "#00FF00"}), {"--focus", "control"}, green, 100},
      // The dotted frame around the close cross, reached with the Tab key.
      {"focused close button", with({"--close-button", "--close-color", "#0000FF"}), {"--focus", "close"}, blue,
       10},
  };
  for (const TStateCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::vector<std::string> state = c.Base;
    state.insert(state.end(), c.State.begin(), c.State.end());
    const Integer before = CountColor(Render(c.Base), c.Color);
    const Integer after = CountColor(Render(state), c.Color);
    EXPECT_GT(after - before, c.MoreThan) << before << " -> " << after;
  }
}

TEST_F(TabRender, FocusOnTheCloseButtonTakesTheFocusLineAway) {
  const std::vector<std::string> base = {"--page", "One", "--close-button", "--focus-color", "#00FF00"};
  std::vector<std::string> control = base, close = base;
  control.insert(control.end(), {"--focus", "control"});
  close.insert(close.end(), {"--focus", "close"});
  EXPECT_GT(CountColor(Render(control), RGB(0, 255, 0)), 100);
  EXPECT_EQ(CountColor(Render(close), RGB(0, 255, 0)), 0);
}

TEST_F(TabRender, ImagesFromAStripOfIcons) {
  // icons.png holds three 16 x 16 icons: a blue disc, a green square, an
  // orange triangle; the middle of each is opaque.
  const TColor square = RGB(50, 160, 70), disc = RGB(40, 110, 220);
  const std::string icons = Samples + "icons.png";
  TBitmap* second = Render({"--images", icons, "--image-width", "16", "--page", "A:1"});
  EXPECT_GT(CountColor(second, square), 50);
  EXPECT_EQ(CountColor(second, disc), 0);
  // Without the width the strip is one wide image, and there is no image 1.
  TBitmap* whole = Render({"--images", icons, "--page", "A:1"});
  EXPECT_EQ(CountColor(whole, square), 0);
  // Several files add up: the second file's first icon is image 3.
  TBitmap* two = Render({"--images", icons + "," + icons, "--image-width", "16", "--page", "A:3"});
  EXPECT_GT(CountColor(two, disc), 50);
}

}  // namespace
