// dialup_script.cpp: the dial script's lines and the writing of its file.
#include "controls/linkward/dialup_script.h"

#include "platform/files/file_names.h"

#include <cstdio>
#include <memory>

namespace {

// Builds the dial script from fixed lines around two variable ones and writes it to disk. The
// opening lines declare the counters, timeouts and prompts. The menu prompt and menu number follow
// as string declarations, because the remaining lines refer to them by name. The writer builds the
// text only when the folder holds no script yet, so an existing file decides what is dialled with.
constexpr const char* kHead[] = {
    "proc main\n\n",
    "\tinteger nTries = 3\n\n",
    "\tinteger nMenuTimeout = 8\n",
    "\tstring szLogin = \"name:\"\n",
    "\tinteger nLoginTimeout = 8\n\n",
    "\tstring szPW = \"word:\"\n",
    "\tinteger nPWTimeout = 8\n\n",
};

// After the menu prompt and the menu number.
constexpr const char* kBody[] = {
    "\twhile 0 < nTries do\n",
    "\t\twaitfor szPrompt then DoEnter\n",
    "\t\t\tuntil nMenuTimeout\n",
    "\t\ttransmit \"^M\"\n",
    "\t\tnTries = nTries - 1\n\n",
    "\tendwhile\n",
    "\tgoto BailOut\n\n",
    "DoEnter:\n\n",
    "\ttransmit szConnect\n\n",
    "\tnTries = 3\n\n",
    "\twhile 0 < nTries do\n",
    "\t\twaitfor szLogin until nLoginTimeout\n",
    "\t\tif TRUE == $SUCCESS then\n",
    "\t\t\tgoto PasswordAuth\n",
    "\t\ttransmit \"^M\"\n",
    "\t\tnTries = nTries - 1\n\n",
    "\tendwhile\n",
    "\tgoto BailOut\n\n",
    "PasswordAuth:\n\n",
    "\ttransmit $USERID, raw\n\n",
    "\ttransmit \"^M\"\n",
    "\tnTries = 3\n\n",
    "\twhile 0 < nTries do\n",
    "\t\twaitfor szPW until nPWTimeout\n",
    "\t\tif TRUE == $SUCCESS then\n",
    "\t\t\tgoto ExitMyProcOK\n",
    "\t\tendif\n",
    "\t\ttransmit \"^M\"\n",
    "\t\tnTries = nTries - 1\n\n",
    "\tendwhile\n\n",
    "BailOut:\n",
    "\tset screen keyboard on\n",
    "\thalt\n\n",
    "ExitMyProcOK:\n",
    "\ttransmit $PASSWORD, raw\n",
    "\ttransmit \"^M\"\n\n",
    "endproc\n",
};

// The text inside a script string: a quote, caret or backslash taken literally.
std::string Escaped(std::string_view text) {
    // For example, 1"2 becomes 1\"2, and a ^M typed in a profile stays two plain characters.
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '^' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

} // namespace

// Has no side effects; the same two texts give the same script.
std::string DialupScriptText(std::string_view menuPrompt, std::string_view menuNumber) {
    std::string text;
    for (const char* line : kHead) {
        text += line;
    }
    text += "\tstring szPrompt = \"" + Escaped(menuPrompt) + "\"\n\n";
    // The ^M is added after the escaping, so its caret keeps its meaning and sends a carriage
    // return after the menu number.
    text += "\tstring szConnect = \"" + Escaped(menuNumber) + "^M\"\n\n";
    for (const char* line : kBody) {
        text += line;
    }
    return text;
}

bool WriteDialupScript(const std::filesystem::path& file, std::string_view menuPrompt,
                       std::string_view menuNumber) {
    // Returns before the texts are looked at, so a changed prompt or number does not reach an
    // existing script.
    if (platform::FindFileNoCase(file.parent_path(), file.filename().string())) {
        return true;
    }
    // Binary mode keeps the line ends as written. The pointer closes the file on each way out and
    // does nothing when opening failed.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "ab"), &std::fclose);
    if (!out) {
        return false;
    }
    const std::string text = DialupScriptText(menuPrompt, menuNumber);
    return std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
}
