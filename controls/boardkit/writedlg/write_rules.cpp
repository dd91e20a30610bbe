// write_rules.cpp: the write dialogs' widget-free rules (write_rules.h).
#include "controls/boardkit/writedlg/write_rules.h"

#include "controls/boardkit/writedlg/writedlg_texts.h"
#include "platform/text/cp949.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace writedlg {
namespace {

// Decides, without any widget, what the write dialogs accept, how a new body begins and where
// files go. Most functions work on their arguments alone. PrivateBodyFolder is the exception that
// keeps state: it makes one folder per process, which BodyFilePath builds on and which is removed
// when the process ends normally.
constexpr std::string_view kLineEnd = " \r\n";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

bool FieldAllowed(std::string_view text) {
    // The length 5 is given because the set holds a zero byte; without it the view would end after
    // the '|' and the other characters would pass.
    return text.find_first_of(std::string_view("|\0\x04\r\n", 5)) == std::string_view::npos;
}

bool TitleBlank(std::string_view title) {
    return title.find_first_not_of(' ') == std::string_view::npos;
}

std::string ApplyClubRule(std::string_view title) {
    const std::string_view club = writedlg_text::kClub;
    const std::size_t at = title.find_first_not_of(" \t\r");
    // With two blanks before the mark, at is 2 and the two-byte mark is cut with them, so the
    // result starts at byte 4. Without the mark the leading blanks stay.
    if (at != std::string_view::npos && title.substr(at, club.size()) == club) {
        return std::string(title.substr(at + club.size()));
    }
    return std::string(title);
}

std::string CutTitle(std::string_view title, std::size_t maxBytes) {
    return platform::TruncateDbcs(title, maxBytes);
}

std::string AttachmentFilter(std::string_view kinds) {
    std::string filter;
    std::size_t start = 0;
    // Unknown and empty pieces add nothing, and a kind named twice is listed twice. The last piece
    // sets start past the end, which stops the loop.
    while (start < kinds.size()) {
        std::size_t bar = kinds.find('|', start);
        if (bar == std::string_view::npos) {
            bar = kinds.size();
        }
        const std::string_view kind = kinds.substr(start, bar - start);
        if (kind == "JPG") {
            filter += writedlg_text::kKindJpg;
        } else if (kind == "VIV") {
            filter += writedlg_text::kKindViv;
        } else if (kind == "RA") {
            filter += writedlg_text::kKindRa;
        } else if (kind == "ALL") {
            filter += writedlg_text::kKindAll;
        }
        start = bar + 1;
    }
    // Each entry ends in one '|', so one more gives the closing "||"; the default text already has
    // it.
    return filter.empty() ? std::string(writedlg_text::kKindDefault) : filter + "|";
}

bool KindsAllowAttachment(std::string_view kinds) {
    return Contains(kinds, "JPG") || Contains(kinds, "VIV") || Contains(kinds, "RA");
}

bool DropAttaches(std::string_view path, std::string_view kinds) {
    // Only the path is upper-cased; kinds are compared as they come and must be in capitals.
    const std::string upper = platform::AsciiUpper(path);
    return (Contains(upper, ".JPG") && Contains(kinds, "JPG")) ||
           (Contains(upper, ".VIV") && Contains(kinds, "VIV")) ||
           (Contains(upper, ".RA") && Contains(kinds, "RA"));
}

PdsDrop ClassifyPdsDrop(std::string_view path) {
    const std::string upper = platform::AsciiUpper(path);
    // Text is tested first, so a path holding both ".TXT" and ".ZIP" counts as text.
    if (Contains(upper, ".TXT")) {
        return PdsDrop::Text;
    }
    for (const char* data : {".ZIP", ".ARJ", ".RAR", ".LZH", ".EXE", ".COM"}) {
        if (Contains(upper, data)) {
            return PdsDrop::Data;
        }
    }
    return PdsDrop::Ask;
}

bool EndDateValid(std::string_view text) {
    return text.size() == 8 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

InitialBody WrapHeadTail(std::string_view body, std::string_view head, std::string_view tail) {
    InitialBody out;
    out.text = std::string(head) + std::string(kLineEnd) + std::string(body) + std::string(kLineEnd) +
               std::string(tail);
    // The caret lands on the first byte of body: a head of 4 bytes plus the 3 of kLineEnd gives 7.
    out.caret = head.size() + kLineEnd.size();
    return out;
}

std::optional<InitialBody> ComposeInitialBody(const HeadTailSettings& words, bool reply,
                                              std::string_view clipboard) {
    // With autoBody set the result always holds a value, even an empty text when neither reply nor
    // autoHead applies; nullopt needs both settings off.
    if (words.autoBody) {
        InitialBody out;
        if (words.autoHead) {
            out.text = words.headWord + std::string(kLineEnd);
            // The caret stays behind the head line, ahead of the quoted text: the head "Hi" gives
            // 5.
            out.caret = out.text.size();
        }
        if (reply) {
            out.text += clipboard;
        }
        if (words.autoHead) {
            out.text += " \r\n \r\n \r\n";
            out.text += std::string(kLineEnd) + words.tailWord;
        }
        return out;
    }
    if (words.autoHead) {
        return WrapHeadTail({}, words.headWord, words.tailWord);
    }
    return std::nullopt;
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            // Skipping the LF of a CR LF pair makes it end one line, not two: "a\r\nb" gives "a"
            // and "b".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            continue;
        }
        line += c;
    }
    lines.push_back(line);
    return lines;
}

bool WriteLinesFile(const std::string& path, const std::vector<std::string>& lines) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    bool good = true;
    for (const std::string& line : lines) {
        // After a first failed write good stays false and nothing more is written, but the loop
        // runs out so the file is still closed.
        good = good && std::fwrite(line.data(), 1, line.size(), file) == line.size() &&
               std::fwrite("\r\n", 1, 2, file) == 2;
    }
    // The call stands left of && so that it runs even after a failure; buffered bytes may fail to
    // reach a full disk only here or at fclose.
    good = std::fflush(file) == 0 && good;
    good = std::fclose(file) == 0 && good;
    return good;
}

// The folder goes with the process that made it.
struct BodyFolder {
    // Empty until the folder is made, so the destructor then has nothing to remove.
    std::string path;
    ~BodyFolder() {
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
};

std::string PrivateBodyFolder() {
    // The attempt is made once, also with several threads calling; if it fails, the path stays
    // empty for the rest of the process.
    static std::once_flag once;
    static BodyFolder folder;
    std::call_once(once, [] {
        const char* tmp = std::getenv("TMPDIR");
        // A relative TMPDIR is passed over, so the folder does not depend on the current
        // directory.
        std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
        while (base.size() > 1 && base.back() == '/') {
            base.pop_back();
        }
        std::string pattern = base + "/lumowin-write-" + std::to_string(::getuid()) + "-XXXXXX";
        // mkdtemp writes the real name over the X's in pattern, which is why a writable buffer is
        // passed.
        if (::mkdtemp(pattern.data()) != nullptr && FieldAllowed(pattern)) {
            ::chmod(pattern.c_str(), 0700);
            folder.path = pattern;
        }
    });
    return folder.path;
}

std::string BodyFilePath() {
    const std::string folder = PrivateBodyFolder();
    return folder.empty() ? std::string() : folder + "/" + writedlg_text::kBodyFile;
}

std::string PanicFolder(const std::string& downDir, const std::string& exeDir) {
    auto absolute = [](const std::string& path) { return !path.empty() && path[0] == '/' && path != "/"; };
    if (absolute(downDir)) {
        return downDir;
    }
    if (absolute(exeDir)) {
        std::string root = exeDir;
        while (root.size() > 1 && root.back() == '/') {
            root.pop_back();
        }
        const std::size_t slash = root.rfind('/');
        // "/opt/app/" gives "/opt/DOWN"; a program folder directly under the root, such as "/app",
        // gives no folder.
        root = slash == 0 || slash == std::string::npos ? std::string() : root.substr(0, slash);
        return root.empty() ? std::string() : root + "/DOWN";
    }
    return {};
}

std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& chosen) {
    if (chosen.empty()) {
        return std::nullopt;
    }
    if (chosen[0] == '/') {
        return chosen;
    }
    if (folder.empty() || folder[0] != '/') {
        return std::nullopt;
    }
    std::size_t start = 0;
    while (start <= chosen.size()) {
        std::size_t slash = chosen.find_first_of("/\\", start);
        if (slash == std::string::npos) {
            slash = chosen.size();
        }
        // Whole pieces are compared, split at both kinds of slash: "a\..\b" is refused while
        // "a..b" passes.
        if (chosen.substr(start, slash - start) == "..") {
            return std::nullopt;
        }
        start = slash + 1;
    }
    std::string base = folder;
    while (base.size() > 1 && base.back() == '/') {
        base.pop_back();
    }
    return base + "/" + chosen;
}

} // namespace writedlg
