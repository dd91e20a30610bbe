// mci.h: the multimedia command strings the client sends, a small subset: open, play, stop and
// close of wave-audio and sequencer (MIDI) files by alias. Every device plays into the current
// sound sink (sound_sink.h). Words are not case-sensitive; a file name with blanks is written in
// double quotes. User-interface thread only.
//
//   open <file> type waveaudio|sequencer [alias <name>]   (without alias the device is named <file>)
//   play <name> [from <ms>] [notify] (without from: from where it stopped)
//   stop <name>
//   close <name> | close all
#pragma once

#include "platform/core/messages.h"
#include "platform/core/wintypes.h"

#include <string_view>

namespace platform {

using MCIERROR = DWORD;

// The error numbers of the class library's multimedia interface, for the errors of the subset.
constexpr MCIERROR MCIERR_BASE = 256;
constexpr MCIERROR MCIERR_UNRECOGNIZED_KEYWORD = MCIERR_BASE + 3;
constexpr MCIERROR MCIERR_UNRECOGNIZED_COMMAND = MCIERR_BASE + 5;
constexpr MCIERROR MCIERR_INVALID_DEVICE_NAME = MCIERR_BASE + 7;
constexpr MCIERROR MCIERR_MISSING_COMMAND_STRING = MCIERR_BASE + 11;
constexpr MCIERROR MCIERR_MISSING_STRING_ARGUMENT = MCIERR_BASE + 13;
constexpr MCIERROR MCIERR_BAD_INTEGER = MCIERR_BASE + 14;
constexpr MCIERROR MCIERR_FILE_NOT_FOUND = MCIERR_BASE + 19;
constexpr MCIERROR MCIERR_OUTOFRANGE = MCIERR_BASE + 26;
constexpr MCIERROR MCIERR_DEVICE_TYPE_REQUIRED = MCIERR_BASE + 31;
constexpr MCIERROR MCIERR_DUPLICATE_ALIAS = MCIERR_BASE + 33;
constexpr MCIERROR MCIERR_MISSING_DEVICE_NAME = MCIERR_BASE + 36;
constexpr MCIERROR MCIERR_NO_CLOSING_QUOTE = MCIERR_BASE + 38;
constexpr MCIERROR MCIERR_DUPLICATE_FLAGS = MCIERR_BASE + 39;
constexpr MCIERROR MCIERR_INVALID_FILE = MCIERR_BASE + 40;
// A sequencer was asked for on a machine without a MIDI output (midiOutGetNumDevs() is 0).
constexpr MCIERROR MCIERR_SEQ_NOMIDIPRESENT = MCIERR_BASE + 87;

using MCIDEVICEID = DWORD;

// The end-of-play notice a "play ... notify" posts to its callback window: wParam one of the flags,
// lParam the device id. A play that ends posts SUCCESSFUL; a new play with notify of the same device
// SUPERSEDED; stop and close ABORTED.
constexpr UINT MM_MCINOTIFY = 0x03B9;
constexpr WPARAM MCI_NOTIFY_SUCCESSFUL = 1;
constexpr WPARAM MCI_NOTIFY_SUPERSEDED = 2;
constexpr WPARAM MCI_NOTIFY_ABORTED = 4;
constexpr WPARAM MCI_NOTIFY_FAILURE = 8;

// Carries out one command; 0 on success, else the error (nothing changed). callback receives the
// notice of a play with notify.
MCIERROR mciSendString(std::string_view command, HWND callback = nullptr);

// The id of the device open under the name, 0 when there is none.
MCIDEVICEID mciGetDeviceID(std::string_view name);

} // namespace platform
