// mci_command.h: parsing one multimedia command string of the subset in mci.h into its parts,
// without touching any device. Private to platform/sound; the tests use it directly.
#pragma once

#include "platform/sound/mci.h"
#include "platform/sound/sound_sink.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace platform {

enum class MciVerb { Open, Play, Stop, Close };

struct MciCommand {
    MciVerb verb = MciVerb::Open;
    std::string device; // open: the file; otherwise the device name (or "all" to close)
    MciDeviceType type = MciDeviceType::WaveAudio; // open
    std::string alias;                             // open: the name to use (the file when no alias was given)
    std::optional<DWORD> from;                     // play
    bool notify = false;                           // play: tell the callback window of the end
};

// The words of a command: blank-separated, a double-quoted word keeps its blanks (quotes removed).
// MCIERR_NO_CLOSING_QUOTE when a quote is not closed.
std::variant<std::vector<std::string>, MCIERROR> SplitMciWords(std::string_view command);

std::variant<MciCommand, MCIERROR> ParseMciCommand(std::string_view command);

} // namespace platform
