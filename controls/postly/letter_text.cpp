// letter_text.cpp: the letter's lines, its header and its cache file.
#include "controls/postly/letter_text.h"

#include "platform/files/file_names.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace postly {

// The unfinished line stays in pending_ between calls. After "ab\r" nothing is returned; "\ncd"
// then completes " ab\r\n" and leaves "cd" waiting.
std::vector<std::string> LetterTextAssembler::Append(std::string_view data) {
    std::vector<std::string> lines;
    for (const char c : data) {
        if (c == '\0') {
            continue;
        }
        if (c != '\n') {
            pending_ += c;
            continue;
        }
        // The carriage return may have ended the frame before: the line, not the frame, is looked at.
        if (pending_.empty() || pending_.back() != '\r') {
            pending_ += '\r';
        }
        std::string line = " " + pending_ + "\n";
        pending_.clear();
        if (!headerComplete_) {
            header_ += line;
            // The fourth line still goes into the header; the fifth is the first one returned to
            // the caller.
            headerComplete_ = ++headerLines_ == kHeaderLines;
        } else {
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

// Starts the header afresh on every call, so it can be run again over a longer text, as TakeHeader
// does. Unlike Append it puts no blank before a line.
void LetterTextAssembler::SplitHeader(std::string& text) {
    header_.clear();
    headerLines_ = 0;
    std::size_t start = 0;
    while (headerLines_ < kHeaderLines) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            header_ += text.substr(start);
            return;
        }
        std::string line = text.substr(start, end - start);
        if (line.empty() || line.back() != '\r') {
            line += '\r';
        }
        header_ += line + "\n";
        start = end + 1;
        ++headerLines_;
    }
    headerComplete_ = true;
    // start is just past the fourth line feed here, so only the body remains in text.
    text.erase(0, start);
}

// Collects the frames in partial_ and splits the whole collection anew each time. "a\nb\n" returns
// nothing; "c\nd\n<html>" then completes the header and returns "<html>". Later frames pass
// through unchanged.
std::string LetterTextAssembler::TakeHeader(std::string_view frame) {
    if (headerComplete_) {
        return std::string(frame);
    }
    partial_ += frame;
    // A copy is split because SplitHeader cuts the header off its argument.
    std::string text = partial_;
    SplitHeader(text);
    if (!headerComplete_) {
        return {};
    }
    partial_.clear();
    return text;
}

// The swap empties pending_, so the tail is not handed out twice or joined to a later frame.
std::string LetterTextAssembler::TakePendingLine() {
    std::string line;
    line.swap(pending_);
    return line;
}

// Marking the header complete makes Append send every following line to the viewer and TakeHeader
// return frames as they come.
void LetterTextAssembler::SetHeader(std::string header) {
    header_ = std::move(header);
    headerComplete_ = true;
    headerLines_ = kHeaderLines;
}

void LetterTextAssembler::Reset() {
    *this = LetterTextAssembler();
}

// Joining the parts gives the text back exactly. "a\nb" gives "a\n" and "b"; a closing line feed
// adds no empty part, and an empty text gives none.
std::vector<std::string> SplitShownText(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            break;
        }
        parts.emplace_back(text.substr(start, end + 1 - start));
        start = end + 1;
    }
    return parts;
}

// For the lines "a" and "b" with the prefix '>', the result is ">a\r\n>b", or ">a \n>b" with
// blanks.
std::string ViewerText(const std::vector<std::string>& lines, bool blanks, char prefix) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const bool last = i + 1 == lines.size();
        if (!last) {
            line += blanks ? " \n" : "\r\n";
        }
        if (prefix != '\0') {
            out += prefix;
        }
        out += line;
    }
    return out;
}

std::FILE* CreateOwnerFile(const std::filesystem::path& file) {
    if (file.empty()) {
        return nullptr;
    }
    std::error_code error;
    // The error is ignored because a missing file is normal; if something could not be removed,
    // O_EXCL makes the open below fail.
    std::filesystem::remove(file, error);
    // O_EXCL also refuses a file or link that appears after the removal, and the mode is set at
    // creation, so the file never starts out with wider access.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return nullptr;
    }
    std::FILE* stream = ::fdopen(fd, "wb");
    // fdopen takes over the descriptor only when it succeeds, so a failure must close it here. On
    // success the caller closes the stream.
    if (!stream) {
        ::close(fd);
    }
    return stream;
}

bool IsLetterNumber(std::string_view number) {
    return !number.empty() &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::filesystem::path LetterCachePath(const std::filesystem::path& tempDir, std::string_view page,
                                      std::string_view number, bool html) {
    // Both texts become part of a file name, so each is checked before the path is built.
    if (tempDir.empty() || !platform::IsPlainFileName(page) || !IsLetterNumber(number)) {
        return {};
    }
    return tempDir / (std::string(page) + "_" + std::string(number) + (html ? ".HTM" : ".TXT"));
}

bool WriteLetterCache(const std::filesystem::path& file, std::string_view header, std::string_view body) {
    if (file.empty()) {
        return false;
    }
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    // A file left by someone else keeps its mode on truncation; the cache is the member's alone.
    ::fchmod(fd, 0600);
    // No lengths are stored: the path between header and body is the only thing that tells
    // ReadLetterCache where to split.
    const std::string text = std::string(header) + file.string() + std::string(body);
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
        // write may take only part of the text, so the loop continues from done until everything
        // is out.
        if (wrote <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(wrote);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    return ::close(fd) == 0;
}

std::optional<CachedLetter> ReadLetterCache(const std::filesystem::path& file) {
    if (file.empty()) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string marker = file.string();
    // The first occurrence splits the text, so a body that mentions the path keeps it. The path
    // must be spelled as it was when writing; a renamed cache file no longer matches its marker.
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return CachedLetter{text.substr(0, at), text.substr(at + marker.size())};
}

} // namespace postly
