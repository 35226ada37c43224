// The SDL2 screen's suite runs on its own X server: started without one,
// the program runs itself again under xvfb-run, and skips (exit code 77)
// only when Xvfb cannot be started there.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/controls/Clipboard.h"
#include "platform/forms/Forms.h"

extern char** environ;

namespace {

constexpr int SkipCode = 77;
const char* const ChildMarker = "ORV_XVFB_MARKER";

int RunUnderXvfb(int argc, char** argv) {
  char marker[] = "/tmp/orv-xvfb-XXXXXX";
  int fd = mkstemp(marker);
  if (fd < 0) {
    std::perror("mkstemp");
    return 1;
  }
  close(fd);
  setenv(ChildMarker, marker, 1);
  setenv("ORV_SCREEN", "sdl", 1);
  setenv("ORV_SCALE", "1", 1);
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("ORV_RENDERER");  // the suite asks for renderers itself
  // A desktop's locale: the input method gives typed text as UTF-8.
  setenv("LC_ALL", "C.UTF-8", 1);
  std::vector<std::string> args = {"xvfb-run", "-a", "-s", "-screen 0 1280x1024x24 -nolisten tcp", argv[0]};
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  std::vector<char*> cargs;
  for (auto& a : args) cargs.push_back(a.data());
  cargs.push_back(nullptr);
  pid_t pid;
  int status = 0;
  bool started = posix_spawnp(&pid, "xvfb-run", nullptr, nullptr, cargs.data(), environ) == 0;
  if (started) waitpid(pid, &status, 0);
  std::string seen;
  std::getline(std::ifstream(marker), seen);
  std::remove(marker);
  if (!started || seen != "started") {
    std::printf("SKIPPED: the SDL2 screen tests need an X server and Xvfb could not be started%s\n",
                started ? " (see xvfb-run's message above)" : " (xvfb-run not found; install xvfb)");
    return SkipCode;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

// Under LeakSanitizer: the system libraries below SDL (D-Bus, Xlib and its
// input method, the GL drivers) keep allocations for the whole process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\nleak:libX11.so\nleak:libGLX\nleak:libGL\nleak:libLLVM\nleak:dri.so\n";
}

extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

int main(int argc, char** argv) {
  // Used by the tests as another program: only choose the screen; print
  // the clipboard's text.
  if (argc == 2 && std::string(argv[1]) == "--initialize-only") {
    Application->Initialize();
    return 0;
  }
  if (argc == 2 && std::string(argv[1]) == "--print-clipboard") {
    Application->Initialize();
    std::fputs(Clipboard()->AsText().c_str(), stdout);
    return 0;
  }
  const char* marker = std::getenv(ChildMarker);
  if (!marker) return RunUnderXvfb(argc, argv);
  std::ofstream(marker) << "started\n";
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
