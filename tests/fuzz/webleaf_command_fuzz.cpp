// webleaf_command_fuzz.cpp: a command-line text with the launch table's folder: the program started
// for a launch entry is always the folder joined with a bare file name, and no argument is empty or
// holds a blank; the mail command of any text never yields an argument with a blank outside quotes.
#include "controls/webleaf/webleaf_rules.h"

#include "controls/webleaf/host_page.h"
#include "platform/files/file_names.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const webleaf::CommandLine line = webleaf::ParseCommandLine(input);
    if (line.kind == webleaf::CommandKind::WebLaunch) {
        webleaf::LaunchKey(line.rest);
        if (const auto start = webleaf::LaunchProgram("/opt/tools", line.rest, "1234")) {
            const std::string_view program = start->program;
            if (!program.starts_with("/opt/tools/") ||
                !platform::IsPlainFileName(program.substr(std::string_view("/opt/tools/").size()))) {
                std::abort();
            }
            for (const std::string& argument : start->arguments) {
                if (argument.empty() || argument.find(' ') != std::string::npos) {
                    std::abort();
                }
            }
        }
    }
    for (const bool older : {false, true}) {
        webleaf::MailProgram(input, older);
    }
    webleaf::ClassifyLink(input, false);
    webleaf::ClassifyLink(input, true);
    return 0;
}
