// html_local_files.cpp: the page's src and background references.
#include "controls/postly/html_edit/html_local_files.h"

#include "platform/text/cp949.h"

#include <QUrl>
#include <algorithm>
#include <cctype>

namespace postly {
namespace {

// The cast is needed because a CP949 byte above 0x7F is negative where char is signed, and isalnum
// is undefined for negative values.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

// The scheme of a reference ("http", "file"), empty when it has none; a single letter is a drive.
std::string SchemeOf(std::string_view value) {
    std::size_t i = 0;
    while (i < value.size() && IsSpace(value[i])) {
        ++i;
    }
    const std::size_t start = i;
    while (i < value.size() && (std::isalnum(static_cast<unsigned char>(value[i])) || value[i] == '+' ||
                                value[i] == '-' || value[i] == '.')) {
        ++i;
    }
    // A one-letter prefix is no scheme: "C:\a.gif" stops at the colon with length 1 and gives an
    // empty result, while "cid:x" gives "CID". A name without a colon, such as "a.gif", also ends
    // here.
    if (i >= value.size() || value[i] != ':' || i - start < 2 ||
        !std::isalpha(static_cast<unsigned char>(value[start]))) {
        return {};
    }
    return platform::AsciiUpper(value.substr(start, i - start));
}

} // namespace

// Walks the page byte by byte without building a tree. CP949 trail bytes are letters or lie above
// 0x7F, so none can pass for '<', '>', '=' or a quote. The offsets count from the start of html
// and hold only for that same text.
std::vector<HtmlReference> ScanHtmlReferences(std::string_view html) {
    std::vector<HtmlReference> references;
    std::size_t i = 0;
    while ((i = html.find('<', i)) != std::string_view::npos) {
        ++i;
        // Tags inside a comment are skipped; a comment that is never closed ends the scan.
        if (html.compare(i, 3, "!--") == 0) {
            const std::size_t end = html.find("-->", i + 3);
            i = end == std::string_view::npos ? html.size() : end + 3;
            continue;
        }
        // The tag name, then its attributes up to '>'.
        while (i < html.size() && IsNameChar(html[i])) {
            ++i;
        }
        while (i < html.size() && html[i] != '>') {
            if (IsSpace(html[i]) || html[i] == '/') {
                ++i;
                continue;
            }
            const std::size_t nameStart = i;
            while (i < html.size() && !IsSpace(html[i]) && html[i] != '=' && html[i] != '>') {
                ++i;
            }
            const std::string name = platform::AsciiUpper(html.substr(nameStart, i - nameStart));
            std::size_t j = i;
            while (j < html.size() && IsSpace(html[j])) {
                ++j;
            }
            // An attribute without '=' has no value. The scan goes on from i, not j, and the outer
            // loop skips the blanks again.
            if (j >= html.size() || html[j] != '=') {
                if (i == nameStart) {
                    ++i;
                }
                continue;
            }
            ++j;
            while (j < html.size() && IsSpace(html[j])) {
                ++j;
            }
            std::size_t valueStart = j;
            std::size_t valueEnd = j;
            // A quoted value may hold blanks and '>' without ending the tag, since i jumps past
            // the closing quote.
            if (j < html.size() && (html[j] == '"' || html[j] == '\'')) {
                const char quote = html[j];
                valueStart = j + 1;
                valueEnd = html.find(quote, valueStart);
                // Without a closing quote the value runs to the end of the page, and the min below
                // keeps i from passing that end.
                if (valueEnd == std::string_view::npos) {
                    valueEnd = html.size();
                }
                i = std::min(valueEnd + 1, html.size());
            } else {
                // An unquoted value ends only at a blank or '>', so a slash belongs to it.
                while (valueEnd < html.size() && !IsSpace(html[valueEnd]) && html[valueEnd] != '>') {
                    ++valueEnd;
                }
                i = valueEnd;
            }
            if (name == "SRC" || name == "BACKGROUND") {
                // The range leaves the quotes out, so a rewrite keeps them. In <img src="a.gif">
                // the offset is 10 and the length 5.
                references.push_back({valueStart, valueEnd - valueStart,
                                      std::string(html.substr(valueStart, valueEnd - valueStart))});
            }
        }
    }
    return references;
}

bool IsLocalReference(std::string_view value) {
    if (value.empty()) {
        return false;
    }
    const std::string scheme = SchemeOf(value);
    return scheme.empty() || scheme == "FILE";
}

std::vector<std::string> LocalFiles(std::string_view html) {
    std::vector<std::string> files;
    for (const HtmlReference& reference : ScanHtmlReferences(html)) {
        // Names are compared byte for byte, so "A.gif" and "a.gif" are two entries.
        if (IsLocalReference(reference.value) &&
            std::find(files.begin(), files.end(), reference.value) == files.end()) {
            files.push_back(reference.value);
        }
    }
    return files;
}

// Copies the page in pieces between the replaced values, which works because the scanner returns
// them in rising order without overlap. The first matching pair wins, and replaced text is not
// looked at again, so two names can be swapped in one call.
std::string ReplaceLocalFiles(std::string_view html,
                              const std::vector<std::pair<std::string, std::string>>& replacements) {
    std::string out;
    std::size_t done = 0;
    for (const HtmlReference& reference : ScanHtmlReferences(html)) {
        const auto match =
            std::find_if(replacements.begin(), replacements.end(),
                         [&reference](const auto& pair) { return pair.first == reference.value; });
        // done stays where it is here, so the skipped value is copied along with the next piece.
        if (match == replacements.end() || !IsLocalReference(reference.value)) {
            continue;
        }
        // With "a.gif" at offset 10, the first ten bytes are copied, then the new name, and done
        // becomes 15, just past the old one.
        out.append(html.substr(done, reference.offset - done));
        out += match->second;
        done = reference.offset + reference.length;
    }
    out.append(html.substr(done));
    return out;
}

std::optional<std::filesystem::path> ResolveInsideFolder(const std::filesystem::path& folder,
                                                         std::string_view value) {
    // SchemeOf does not report a drive letter, so the colon in second place is tested separately.
    if (folder.empty() || value.empty() || !SchemeOf(value).empty() || value.front() == '/' ||
        value.front() == '\\' || (value.size() > 1 && value[1] == ':')) {
        return std::nullopt;
    }
    std::string relative(value);
    // Backslashes must become slashes before the path is split; otherwise "..\x" would be a single
    // part on Linux and pass the test for "..".
    std::replace(relative.begin(), relative.end(), '\\', '/');
    const std::filesystem::path path(relative);
    for (const auto& part : path) {
        // Whole parts are compared, so "a..b.gif" is accepted and "x/../y" is not.
        if (part == "..") {
            return std::nullopt;
        }
    }
    std::error_code error;
    // Both the folder and the file are made canonical, with links followed, because the prefix
    // comparison below is only meaningful between resolved paths. It fails when the path does not
    // exist.
    const std::filesystem::path base = std::filesystem::canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    const std::filesystem::path file = std::filesystem::canonical(base / path, error);
    if (error || !std::filesystem::is_regular_file(file, error)) {
        return std::nullopt;
    }
    // A link inside the folder that leads out of it is refused too.
    const std::string prefix = base.string() + "/";
    // The slash ending the prefix matters: for the folder /t/page, a link leading to
    // /t/page2/a.gif would match without it.
    if (file.string().compare(0, prefix.size(), prefix) != 0) {
        return std::nullopt;
    }
    return file;
}

std::string DroppedPath(std::string_view text) {
    if (SchemeOf(text) == "FILE") {
        const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
        return url.isLocalFile() ? url.toLocalFile().toStdString() : std::string();
    }
    if (!text.empty() && text.front() == '/') {
        return std::string(text);
    }
    // Starts one character before ":\", so "x C:\a.txt" gives "C:\a.txt". At position 0 there is
    // no drive letter before the colon, and the result is empty.
    const std::size_t drive = text.find(":\\");
    return drive == std::string_view::npos || drive == 0 ? std::string()
                                                         : std::string(text.substr(drive - 1));
}

} // namespace postly
