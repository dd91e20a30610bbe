// webleaf_rules.cpp: command-line texts, launch entries, links, the mail command and zoom levels.
#include "controls/webleaf/webleaf_rules.h"

#include "controls/webleaf/webleaf_texts.h"
#include "platform/files/file_names.h"

#include <array>

namespace webleaf {
namespace {

constexpr std::string_view kStars = "***";
// The schemes are written in upper case because they are searched for in text raised by
// AsciiUpper; a small letter here would never match.
constexpr std::string_view kOrvane = "ORVANE://";
constexpr std::string_view kGo = "GO://";
constexpr std::string_view kClose = "CLOSE://VESKAROEND";
constexpr std::string_view kMail = "MAILFR:";

std::string_view TrimLeft(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The text after the scheme found in address, without one trailing '/'.
std::string AfterScheme(std::string_view address, std::string_view upperScheme) {
    const std::size_t at = AsciiUpper(address).find(upperScheme);
    std::string_view text = address.substr(at + upperScheme.size());
    if (!text.empty() && text.back() == '/') {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// Where the option text of a mail command starts: the first '/' at the start of a word after the
// program. Windows paths hold no '/', so this is the first '/' of the command there; on this system
// a program path may hold '/' itself.
std::size_t OptionStart(std::string_view command, std::size_t programEnd) {
    for (std::size_t i = programEnd; i < command.size(); ++i) {
        // The blank in front is what tells an option from a path: in "/usr/bin/mail /compose" the
        // slashes at 0, 4 and 8 are passed over and the one at 14 is taken.
        if (command[i] == '/' && i > 0 && command[i - 1] == ' ') {
            return i;
        }
    }
    return std::string_view::npos;
}

void AddWords(std::vector<std::string>& out, std::string_view text) {
    for (std::string& word : SplitWords(text)) {
        out.push_back(std::move(word));
    }
}

} // namespace

// Only a to z change, one byte for one byte and whatever the locale, so the length stays the same
// and bytes of other scripts are untouched. AfterScheme relies on this for its positions.
std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

// The needle must already be in upper case, since only the text is raised.
bool ContainsNoCase(std::string_view text, std::string_view upperNeedle) {
    return AsciiUpper(text).find(upperNeedle) != std::string::npos;
}

// The order of checks is part of the rule: ".EXE" is looked for before the mail scheme, so
// "***mailfr:x.exe" is a launch. Blanks after the stars are dropped first, which makes "***   "
// the home page.
CommandLine ParseCommandLine(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    if (text.substr(0, kStars.size()) != kStars) {
        return {CommandKind::HostPage, std::string(text)};
    }
    const std::string rest(TrimLeft(text.substr(kStars.size())));
    if (rest.empty()) {
        return {CommandKind::WebHome, rest};
    }
    if (ContainsNoCase(rest, ".EXE")) {
        return {CommandKind::WebLaunch, rest};
    }
    if (ContainsNoCase(rest, kMail)) {
        return {CommandKind::WebMail, rest};
    }
    return {CommandKind::WebNavigate, rest};
}

// Without ".EXE" the search gives npos and the whole raised text is the key.
std::string LaunchKey(std::string_view rest) {
    std::string key = AsciiUpper(rest);
    return key.substr(0, key.find(".EXE"));
}

// Gives no result for an empty folder or a name that is not a plain file name, so "../bin/sh.exe"
// cannot lead out of the folder. The folder's backslashes become '/', so "C:\tools" and "tool.exe"
// give "C:/tools/tool.exe".
std::optional<platform::ProgramStart> LaunchProgram(std::string_view folder, std::string_view rest,
                                                    std::string_view memberNumber) {
    std::string base(TrimRight(folder));
    for (char& c : base) {
        c = c == '\\' ? '/' : c;
    }
    const std::size_t blank = rest.find(' ');
    const std::string_view name = rest.substr(0, blank);
    if (base.empty() || !platform::IsPlainFileName(name)) {
        return std::nullopt;
    }
    platform::ProgramStart start;
    start.program = base.back() == '/' ? base + std::string(name) : base + "/" + std::string(name);
    if (blank != std::string_view::npos) {
        // Blanks alone separate the arguments: a double quote is a byte like any other here.
        std::string_view words = rest.substr(blank + 1);
        // A blank at position 0 is part of a run of blanks and adds no word: "-a  b   " gives "-a"
        // and "b".
        while (!words.empty()) {
            const std::size_t end = words.find(' ');
            if (end != 0) {
                start.arguments.emplace_back(words.substr(0, end));
            }
            words = end == std::string_view::npos ? std::string_view() : words.substr(end + 1);
        }
        if (!memberNumber.empty()) {
            start.arguments.emplace_back(memberNumber);
        }
    }
    return start;
}

// Double quotes group blanks into a word and are dropped themselves. A quote also starts a word,
// so "" yields an empty one; a quote left open runs to the end of the text.
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord) {
                words.push_back(std::move(word));
                // A moved-from string has no defined content, so it is emptied before the next
                // word is collected.
                word.clear();
            }
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) {
        words.push_back(std::move(word));
    }
    return words;
}

// A command with '{' is split into words and its first word is the program. Otherwise the program
// is cut out first and the options are split after it, with the two builds differing in where the
// program starts and whether an unquoted command has options at all.
platform::ProgramStart MailProgram(std::string_view command, bool olderBuild) {
    platform::ProgramStart start;
    if (command.find('{') != std::string_view::npos) {
        std::vector<std::string> words = SplitWords(command);
        if (!words.empty()) {
            start.program = words.front();
            start.arguments.assign(words.begin() + 1, words.end());
        }
        return start;
    }
    const bool hasQuote = command.find('"') != std::string_view::npos;
    const bool hasSlash = command.find('/') != std::string_view::npos;
    if (!hasQuote && (!olderBuild || !hasSlash)) {
        start.program = std::string(TrimRight(command));
        return start;
    }
    // The newer build takes the program from behind the first character, the older one only skips a
    // leading double quote; both end it at the next double quote.
    const std::size_t skip = !olderBuild || command.front() == '"' ? 1 : 0;
    // The command has at least one character here, because one with neither quote nor slash, the
    // empty one included, has already returned.
    const std::string_view body = command.substr(skip);
    const std::size_t quote = body.find('"');
    std::string_view program = body.substr(0, quote);
    // The search starts behind the closing quote, so slashes and blanks inside a quoted path are
    // not taken for options. For "/usr/lib/mail stub" in quotes, skip is 1 and quote 18, so it
    // starts at 20 and finds the option at 21.
    const std::size_t option =
        OptionStart(command, quote == std::string_view::npos ? skip : skip + quote + 1);
    // With no closing quote the program reaches up to the first option, and the blank between them
    // is trimmed below.
    if (quote == std::string_view::npos && option != std::string_view::npos) {
        program = command.substr(skip, option - skip);
    }
    start.program = std::string(TrimRight(program));
    if (option != std::string_view::npos) {
        AddWords(start.arguments, command.substr(option));
    }
    return start;
}

LinkRule ClassifyLink(std::string_view address, bool webMode) {
    const std::string upper = AsciiUpper(address);
    // Web mode accepts a scheme only at the start, so that a web address carrying one in its query
    // stays a web address.
    const auto has = [&](std::string_view scheme) {
        return webMode ? upper.starts_with(scheme) : upper.find(scheme) != std::string::npos;
    };
    if (has(kClose)) {
        return {LinkAction::Close, {}};
    }
    if (has(kMail)) {
        return {LinkAction::Mail, {}};
    }
    if (webMode) {
        return {LinkAction::WebAddress, std::string(address)};
    }
    if (upper.find(kOrvane) != std::string::npos) {
        std::string text = AfterScheme(address, kOrvane);
        // Braces evaluate from left to right, so the text is compared before it is moved away. The
        // comparison is exact, on the text with its closing '/' already cut.
        return {text == webleaf_text::kUploadLink ? LinkAction::Upload : LinkAction::HostRequest,
                std::move(text)};
    }
    if (upper.find(kGo) != std::string::npos) {
        return {LinkAction::Go, AfterScheme(address, kGo)};
    }
    // An address with none of the schemes gets the default rule, which the tests expect to be
    // Pass.
    return {};
}

std::string UploadText(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return {};
    }
    std::string text = std::to_string(paths.size()) + "|";
    for (const std::string& path : paths) {
        text += path + "|";
    }
    return text;
}

// Goes round 0 to 4; a level above 4 also returns to 0.
int NextZoomLevel(int level) {
    return level >= 4 ? 0 : level + 1;
}

// Levels outside 0 to 4 take the nearest end, so -1 gives 0.75 and 9 gives 1.5. The table must
// keep five entries to match NextZoomLevel.
double ZoomFactor(int level) {
    static constexpr std::array<double, 5> kFactors{0.75, 0.875, 1.0, 1.25, 1.5};
    return kFactors[static_cast<std::size_t>(level < 0 ? 0 : level > 4 ? 4 : level)];
}

} // namespace webleaf
