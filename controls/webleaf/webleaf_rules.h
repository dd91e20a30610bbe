// webleaf_rules.h: the browser host control's decisions that need no window: how a command-line
// text selects web or host-page mode, the launch table's program line, what a followed link does,
// the mail program's command, and the zoom levels. Texts are CP949 bytes; the tests upper-case only
// ASCII letters, as the texts they look for are ASCII.
#pragma once

#include "platform/files/program_starter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace webleaf {

std::string AsciiUpper(std::string_view text);
bool ContainsNoCase(std::string_view text, std::string_view upperNeedle);

// What CmdLineMsg does with a text.
enum class CommandKind { Nothing, WebHome, WebLaunch, WebMail, WebNavigate, HostPage };
struct CommandLine {
    CommandKind kind = CommandKind::Nothing;
    std::string rest; // web: the text after "***" without leading blanks; host page: the whole text
};
CommandLine ParseCommandLine(std::string_view text);

// The launch table's key of a "***" rest: upper-cased, cut before its first ".EXE".
std::string LaunchKey(std::string_view rest);

// The program to start for a launch entry: the table's folder joined with the bare file name that
// stands before the first blank of rest, the words after that blank as separate arguments, and the
// member number as one more argument when rest holds a blank. Nothing when the folder is empty or
// the file name is not a bare name.
std::optional<platform::ProgramStart> LaunchProgram(std::string_view folder, std::string_view rest,
                                                    std::string_view memberNumber);

// Words of a command text: blanks separate them, double quotes group blanks into one word.
std::vector<std::string> SplitWords(std::string_view text);

// The mail program's open command as a program and its arguments; the older build cuts the program
// differently. An empty program when nothing can be started.
platform::ProgramStart MailProgram(std::string_view command, bool olderBuild);

// What following a link does.
enum class LinkAction { Pass, Close, Mail, WebAddress, HostRequest, Upload, Go };
struct LinkRule {
    LinkAction action = LinkAction::Pass;
    std::string text; // the host request's link text or the Go name
};
LinkRule ClassifyLink(std::string_view address, bool webMode);

// The upload dialog's answer: the count, "|", then every path followed by "|"; empty for none.
std::string UploadText(const std::vector<std::string>& paths);

// The zoom level that follows level (3, 4, 0, 1, 2, 3, ...) and the text scale of each of 0-4.
int NextZoomLevel(int level);
double ZoomFactor(int level);

} // namespace webleaf
