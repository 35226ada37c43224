// ShellExecute over posix_spawn, with a background reaper per child; in a
// browser, where no process can be started, it opens a new tab instead
// (ShellApiWeb.cpp).
#include "platform/forms/ShellApi.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/base/SysUtils.h"

#ifdef __EMSCRIPTEN__
HINSTANCE OpenInBrowserTab(const String& Target);
#else
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

namespace {

// True when Target could be taken for something other than one plain
// argument: empty, an option, or holding control characters (C0, DEL, or
// the C1 range encoded in UTF-8).
bool UnsafeTarget(const String& Target) {
  if (Target.empty() || Target[0] == '-') return true;
  for (size_t i = 0; i < Target.size(); ++i) {
    auto c = static_cast<unsigned char>(Target[i]);
    if (c < 0x20 || c == 0x7F) return true;
    if (c == 0xC2 && i + 1 < Target.size()) {
      auto next = static_cast<unsigned char>(Target[i + 1]);
      if (next >= 0x80 && next <= 0x9F) return true;
    }
  }
  return false;
}

#ifndef __EMSCRIPTEN__
HINSTANCE SpawnError(int Error) {
  switch (Error) {
    case ENOENT:
    case ENOTDIR: return ERROR_FILE_NOT_FOUND;
    case EACCES:
    case EPERM: return SE_ERR_ACCESSDENIED;
    case ENOMEM: return SE_ERR_OOM;
    default: return ERROR_BAD_FORMAT;
  }
}
#endif

}  // namespace

HINSTANCE ShellExecute(HWND, const String& Operation, const String& File, const String& Parameters,
                       const String& Directory, Integer) {
  if (!Operation.empty() && !SameText(Operation, "open")) return SE_ERR_NOASSOC;
  if (UnsafeTarget(File) || !Parameters.empty()) return ERROR_INVALID_PARAMETER;
  if (Directory.find('\0') != String::npos) return ERROR_INVALID_PARAMETER;
#ifdef __EMSCRIPTEN__
  return OpenInBrowserTab(File);
#else

  const char* fromEnv = std::getenv("ORV_OPENER");
  const String opener = fromEnv && *fromEnv ? String(fromEnv) : String("xdg-open");
  std::vector<char*> argv{const_cast<char*>(opener.c_str()), const_cast<char*>(File.c_str()), nullptr};

  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return SE_ERR_OOM;
  if (!Directory.empty() && posix_spawn_file_actions_addchdir_np(&actions, Directory.c_str()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return SE_ERR_OOM;
  }
  pid_t pid = 0;
  int error = posix_spawnp(&pid, opener.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return SpawnError(error);

  // The opener may run as long as it likes (some stay until the document
  // is closed); its exit status is collected here, off the user-interface
  // thread, so that no zombie stays.
  try {
    std::thread([pid] {
      int status = 0;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
    }).detach();
  } catch (const std::system_error&) {
    // No thread to spare: collect it now rather than leave a zombie.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return 42;
#endif
}
