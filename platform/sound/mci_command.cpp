// mci_command.cpp: the word splitter and the grammar of the command subset.
#include "platform/sound/mci_command.h"

#include "platform/text/cp949.h"

#include <charconv>

namespace platform {

namespace {

// Turns a command string into an MciCommand in two stages: SplitMciWords cuts it into words, then
// ParseMciCommand reads the verb and the device name and lets a function for open or play read the
// options. The first error found ends the parse and is returned in place of the command, so a
// half-filled one never gets out. Nothing is kept between calls. Blanks are the space and the tab;
// other control characters count as part of a word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The whole word must be digits: "12ms" leaves characters over, and a sign or a value too large
// for DWORD makes from_chars fail or stop early.
std::optional<DWORD> ParseNumber(const std::string& word) {
    DWORD value = 0;
    const char* end = word.data() + word.size();
    const auto [last, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || last != end || word.empty()) {
        return std::nullopt;
    }
    return value;
}

MCIERROR ParseOpenOptions(const std::vector<std::string>& words, MciCommand& command) {
    bool haveType = false;
    bool haveAlias = false;
    // Words 0 and 1 are the verb and the file, so keyword and value pairs start at 2. In "open
    // a.wav type waveaudio alias x" the keywords stand at 2 and 4, in either order.
    for (std::size_t i = 2; i < words.size(); i += 2) {
        const std::string& keyword = words[i];
        const bool isType = EqualsNoCase(keyword, "type");
        if (!isType && !EqualsNoCase(keyword, "alias")) {
            return MCIERR_UNRECOGNIZED_KEYWORD;
        }
        // Tested before the duplicate check, so a second "type" at the very end reports a missing
        // argument.
        if (i + 1 >= words.size()) {
            return MCIERR_MISSING_STRING_ARGUMENT;
        }
        bool& seen = isType ? haveType : haveAlias;
        if (seen) {
            return MCIERR_DUPLICATE_FLAGS;
        }
        seen = true;
        const std::string& value = words[i + 1];
        if (!isType) {
            command.alias = value;
        } else if (EqualsNoCase(value, "waveaudio")) {
            command.type = MciDeviceType::WaveAudio;
        } else if (EqualsNoCase(value, "sequencer")) {
            command.type = MciDeviceType::Sequencer;
        } else {
            return MCIERR_INVALID_DEVICE_NAME;
        }
    }
    if (!haveType) {
        return MCIERR_DEVICE_TYPE_REQUIRED;
    }
    if (!haveAlias) {
        command.alias = command.device;
    }
    return 0;
}

// Needs at least two words, which the caller has checked. The list is taken by value because a
// closing "notify" is removed from it.
MCIERROR ParsePlayOptions(std::vector<std::string> words, MciCommand& command) {
    // The size test keeps "play notify" as a play of a device with that name. Only the last word
    // counts: "play x notify from 5" is refused at "notify", and "play x from notify" lacks its
    // number.
    if (words.size() > 2 && EqualsNoCase(words.back(), "notify")) {
        command.notify = true;
        words.pop_back();
    }
    if (words.size() == 2) {
        return 0;
    }
    if (!EqualsNoCase(words[2], "from")) {
        return MCIERR_UNRECOGNIZED_KEYWORD;
    }
    if (words.size() == 3) {
        return MCIERR_MISSING_STRING_ARGUMENT;
    }
    command.from = ParseNumber(words[3]);
    if (!command.from) {
        return MCIERR_BAD_INTEGER;
    }
    // A fifth word, as in "play x from 5 y", is refused.
    return words.size() == 4 ? 0 : MCIERR_UNRECOGNIZED_KEYWORD;
}

} // namespace

std::variant<std::vector<std::string>, MCIERROR> SplitMciWords(std::string_view command) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < command.size()) {
        if (IsBlank(command[i])) {
            ++i;
            continue;
        }
        // A quote matters only where a word begins; inside a word it is an ordinary character.
        if (command[i] == '"') {
            const std::size_t close = command.find('"', i + 1);
            if (close == std::string_view::npos) {
                return MCIERR_NO_CLOSING_QUOTE;
            }
            // In open "my song.mid" the quotes stand at 5 and 17, so 11 characters are taken from
            // 6 and the scan goes on at 18.
            words.emplace_back(command.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const std::size_t start = i;
        while (i < command.size() && !IsBlank(command[i])) {
            ++i;
        }
        words.emplace_back(command.substr(start, i - start));
    }
    return words;
}

std::variant<MciCommand, MCIERROR> ParseMciCommand(std::string_view text) {
    auto split = SplitMciWords(text);
    if (const auto* error = std::get_if<MCIERROR>(&split)) {
        return *error;
    }
    const auto& words = std::get<std::vector<std::string>>(split);
    if (words.empty()) {
        return MCIERR_MISSING_COMMAND_STRING;
    }
    MciCommand command;
    const std::string& verb = words[0];
    if (EqualsNoCase(verb, "open")) {
        command.verb = MciVerb::Open;
    } else if (EqualsNoCase(verb, "play")) {
        command.verb = MciVerb::Play;
    } else if (EqualsNoCase(verb, "stop")) {
        command.verb = MciVerb::Stop;
    } else if (EqualsNoCase(verb, "close")) {
        command.verb = MciVerb::Close;
    } else {
        return MCIERR_UNRECOGNIZED_COMMAND;
    }
    // An empty pair of quotes gives an empty word, which is refused like a missing name.
    if (words.size() < 2 || words[1].empty()) {
        return MCIERR_MISSING_DEVICE_NAME;
    }
    command.device = words[1];
    MCIERROR error = 0;
    switch (command.verb) {
    case MciVerb::Open:
        error = ParseOpenOptions(words, command);
        break;
    case MciVerb::Play:
        error = ParsePlayOptions(words, command);
        break;
    case MciVerb::Stop:
    case MciVerb::Close:
        error = words.size() == 2 ? 0 : MCIERR_UNRECOGNIZED_KEYWORD;
        break;
    }
    if (error != 0) {
        return error;
    }
    return command;
}

} // namespace platform
