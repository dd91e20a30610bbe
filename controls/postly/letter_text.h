// letter_text.h: a letter's text as the mail control shows it, apart from any window: the frames
// of a letter gathered into the four header lines and the viewer's lines, the header split off a
// whole text, a text split for the viewer, the viewer's lines read back for capture and quoting,
// and the local cache of letters already read. Texts are CP949 bytes.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace postly {

// The header is the letter's first four lines.
constexpr int kHeaderLines = 4;

// Gathers the frames of one letter. Each line ends with "\r\n" (a carriage return is put before a
// lone line feed) and gets one blank in front; zero bytes are dropped. The first four lines of the
// letter make the header, every later line goes to the viewer, and what follows the last line feed
// waits for the next frame.
class LetterTextAssembler {
public:
    // Adds a frame; the lines for the viewer, in order.
    std::vector<std::string> Append(std::string_view data);
    // Takes the header from the front of text: its first four lines (a lone line feed becoming
    // "\r\n"), text keeping the rest. With fewer than four lines everything goes to the header
    // and text stays as it was.
    void SplitHeader(std::string& text);
    // An HTML letter's frame: its front goes to the header until the header has four lines,
    // across frames; the part of the frame after the header.
    std::string TakeHeader(std::string_view frame);

    const std::string& Header() const { return header_; }
    bool HeaderComplete() const { return headerComplete_; }
    const std::string& PendingLine() const { return pending_; }
    std::string TakePendingLine();
    // A cached letter's header.
    void SetHeader(std::string header);
    void Reset();

private:
    std::string header_;
    int headerLines_ = 0;
    bool headerComplete_ = false;
    std::string pending_;
    std::string partial_;
};

// A whole text for the viewer: its parts between line feeds, each followed by its line feed
// again; a last part without one is kept too.
std::vector<std::string> SplitShownText(std::string_view text);

// The viewer's lines read back. Each line but the last ends with "\r\n"; with blanks that carriage
// return becomes a blank. A prefix character other than 0 goes before every line. Lines are read
// whole, whatever their length.
std::string ViewerText(const std::vector<std::string>& lines, bool blanks, char prefix);

// A new file of the member's alone for writing, replacing what stood there (a link is removed, not
// followed); null when it cannot be made.
std::FILE* CreateOwnerFile(const std::filesystem::path& file);

// A letter number that may go into a file name: decimal digits only.
bool IsLetterNumber(std::string_view number);

// The cache file of a letter: "<page>_<number>.TXT" or ".HTM" in the temporary folder. Empty when
// the page is no plain name or the number no letter number.
std::filesystem::path LetterCachePath(const std::filesystem::path& tempDir, std::string_view page,
                                      std::string_view number, bool html);

// Writes the header, the file's own path as the marker, then the body; the file is the member's
// alone. False when it cannot be written.
bool WriteLetterCache(const std::filesystem::path& file, std::string_view header, std::string_view body);

struct CachedLetter {
    std::string header;
    std::string body;
};
// The cached letter; nothing when the file is missing or does not hold its marker.
std::optional<CachedLetter> ReadLetterCache(const std::filesystem::path& file);

} // namespace postly
