// Opening a document or a link in the desktop's handler for it.
#pragma once

#include "platform/controls/Messages.h"

// The answer of ShellExecute: greater than 32 when the opener was started,
// otherwise one of the error codes below.
using HINSTANCE = intptr_t;

constexpr Integer SW_HIDE = 0;  // Accepted for ShowCmd; the opener decides how to show the target.
constexpr Integer SW_SHOWNORMAL = 1;  // Accepted for ShowCmd; the opener decides how to show the target.
constexpr Integer SW_SHOW = 5;  // Accepted for ShowCmd; the opener decides how to show the target.

constexpr HINSTANCE ERROR_FILE_NOT_FOUND = 2;  // the opener program was not found
constexpr HINSTANCE SE_ERR_ACCESSDENIED = 5;   // the opener program may not be run
constexpr HINSTANCE SE_ERR_OOM = 8;  // the system had no memory or processes left to start the opener
constexpr HINSTANCE ERROR_BAD_FORMAT = 11;  // the opener could not be started otherwise
constexpr HINSTANCE SE_ERR_NOASSOC = 31;    // a verb other than "open"
// An unsafe target, Parameters given, or a NUL in Directory; nothing was
// started.
constexpr HINSTANCE ERROR_INVALID_PARAMETER = 87;

// Starts the desktop's opener with File as its one argument and answers at
// once, without waiting for it; the opener's exit is collected in the
// background, so it leaves no zombie. The opener is the program named by
// the environment variable ORV_OPENER when set and not empty, otherwise
// "xdg-open"; a name without '/' is looked up on PATH. It is started
// directly (posix_spawn), never through a shell, so no character of File is
// interpreted. Operation: "open" (any case) or empty; any other verb
// answers SE_ERR_NOASSOC. File must not be empty, begin with '-' (it would
// read as an option) or hold a NUL or another control character; such a
// target, or non-empty Parameters (the opener takes no more than one
// argument), answers ERROR_INVALID_PARAMETER and starts nothing. Directory,
// when not empty, is the opener's working directory. Owner and ShowCmd are
// accepted for the platform's sake; the opener decides how to show the
// target.
HINSTANCE ShellExecute(HWND Owner, const String& Operation, const String& File, const String& Parameters,
                       const String& Directory, Integer ShowCmd);
