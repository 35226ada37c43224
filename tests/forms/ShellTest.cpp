// ShellExecute: the opener gets the target as one untouched argument, unsafe
// targets start nothing, and the opener's exit leaves no zombie.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/forms/ShellApi.h"

namespace fs = std::filesystem;

namespace {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Dir = fs::temp_directory_path() /
          ("orv-shell-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(Dir);
    fs::create_directories(Dir);
    Log = Dir / "log";
    // The recording opener: its pid, its argument count, then each argument
    // between NUL bytes, exactly as received.
    fs::path opener = Dir / "opener";
    // The unnamed stream closes the script at the end of this statement, before it is run; a
    // script still open for writing may fail to start as busy. It fills log.tmp first and then
    // renames it, so a reader that sees log sees it complete.
    std::ofstream(opener) << "#!/bin/sh\n"
                          << "{ echo $$; echo $#; for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } > '"
                          << (Dir / "log.tmp").string() << "'\n"
                          << "mv '" << (Dir / "log.tmp").string() << "' '" << Log.string() << "'\n";
    fs::permissions(opener, fs::perms::owner_all);
    setenv("ORV_OPENER", opener.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("ORV_OPENER");
    fs::remove_all(Dir);
  }
  // What the opener recorded (empty if it did not run within a few seconds).
  std::string Recorded() {
    // Waits at most 500 x 10 ms. If no log appears, the open fails and the result stays empty.
    for (int i = 0; i < 500 && !fs::exists(Log); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(Log, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path Dir, Log;
};

// In a browser no process starts: links open in a new tab instead.
#ifdef __EMSCRIPTEN__
#define ORV_NEEDS_PROCESS() GTEST_SKIP() << "needs a process: the opener is a program"
#else
#define ORV_NEEDS_PROCESS() (void)0
#endif

TEST_F(ShellTest, OpenerGetsTheTargetAsOneUntouchedArgumentAndLeavesNoZombie) {
  ORV_NEEDS_PROCESS();
  const std::string targets[] = {
      "https://orvek.example/support page?q=a b",
      "mailto:\"dev\" <dev@orvek.example>; echo 'x'",
      "https://orvek.example/$(touch PWNED)/`touch PWNED`/${HOME}|&>*",
  };
  for (const std::string& target : targets) {
    SCOPED_TRACE(target);
    fs::remove(Log);
    EXPECT_GT(ShellExecute(nullptr, "Open", target, "", Dir.string(), SW_SHOW), 32);
    std::string log = Recorded();
    ASSERT_FALSE(log.empty());
    std::istringstream in(log);
    pid_t pid = 0;
    int argc = 0;
    in >> pid >> argc;
    in.get();
    std::string arg;
    std::getline(in, arg, '\0');
    EXPECT_EQ(argc, 1);
    EXPECT_EQ(arg, target);
    EXPECT_FALSE(fs::exists(Dir / "PWNED"));
    // Once the opener is done it is collected: its process entry goes
    // instead of staying as a zombie.
    fs::path proc = "/proc/" + std::to_string(pid);
    for (int i = 0; i < 500 && fs::exists(proc); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(fs::exists(proc));
  }
}

TEST_F(ShellTest, UnsafeTargetsAndOtherVerbsStartNothing) {
  struct Case {
    const char* name;
    std::string verb, target, params;
    HINSTANCE expected;
  } const cases[] = {
      {"an option", "Open", "-x", "", ERROR_INVALID_PARAMETER},
      {"an option after nothing else", "open", "--help", "", ERROR_INVALID_PARAMETER},
      {"empty", "Open", "", "", ERROR_INVALID_PARAMETER},
      {"a NUL", "Open", std::string("https://orvek.example/\0-x", 25), "", ERROR_INVALID_PARAMETER},
      {"a line break", "Open", "https://orvek.example/\n-x", "", ERROR_INVALID_PARAMETER},
      {"an escape", "Open", "https://orvek.example/\x1b[2J", "", ERROR_INVALID_PARAMETER},
      {"DEL", "Open", "https://orvek.example/\x7f", "", ERROR_INVALID_PARAMETER},
      {"a C1 control", "Open", "https://orvek.example/\xc2\x9b", "", ERROR_INVALID_PARAMETER},
      {"parameters", "Open", "https://orvek.example/", "--new-window", ERROR_INVALID_PARAMETER},
      {"another verb", "print", "https://orvek.example/", "", SE_ERR_NOASSOC},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ShellExecute(nullptr, c.verb, c.target, c.params, "", SW_SHOW), c.expected);
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fs::exists(Log));
  ORV_NEEDS_PROCESS();
  // Non-ASCII text is not a control character.
  EXPECT_GT(ShellExecute(nullptr, "", "https://orvek.example/caf\xc3\xa9", "", "", SW_SHOW), 32);
  EXPECT_NE(Recorded(), "");
}

TEST_F(ShellTest, MissingOpenerIsReportedNotHidden) {
  ORV_NEEDS_PROCESS();
  setenv("ORV_OPENER", (Dir / "no-such-opener").c_str(), 1);
  EXPECT_EQ(ShellExecute(nullptr, "Open", "https://orvek.example/", "", "", SW_SHOW), ERROR_FILE_NOT_FOUND);
  setenv("ORV_OPENER", "orv-no-such-opener-on-path", 1);
  EXPECT_EQ(ShellExecute(nullptr, "Open", "https://orvek.example/", "", "", SW_SHOW), ERROR_FILE_NOT_FOUND);
}

#ifdef __EMSCRIPTEN__
// Without a browser window (under node) nothing can open; a javascript:
// address, which would run in this page's origin, is refused everywhere.
TEST_F(ShellTest, BrowserTabsOpenOnlyPlainAddresses) {
  EXPECT_EQ(ShellExecute(nullptr, "Open", "https://orvek.example/", "", "", SW_SHOW), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(ShellExecute(nullptr, "Open", "JavaScript:alert(1)", "", "", SW_SHOW), ERROR_INVALID_PARAMETER);
}
#endif

}  // namespace
