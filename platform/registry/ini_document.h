// ini_document.h: the lines of one profile (INI) file, read and changed with Windows' rules. Names
// of sections and keys compare without regard to ASCII case (CP949-aware) and the first match wins;
// lines starting with ';' are comments; names and values are trimmed of blanks. A change touches
// only the lines it must: every other line keeps its bytes and its line end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
public:
    explicit IniDocument(std::string_view text);
    std::string Text() const;

    // The trimmed value of the key in the section, quotes kept; none when the section or key is
    // missing or the key's line has no '='.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    std::vector<std::string> SectionNames() const;
    std::vector<std::string> KeyNames(std::string_view section) const;
    // "key=value" for each entry of the section ("key" alone for a line without '=').
    std::vector<std::string> Entries(std::string_view section) const;

    // Rewrites the key's line, adds it after the section's last entry, or adds the section at the end.
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // False when there was nothing to remove.
    bool RemoveKey(std::string_view section, std::string_view key);
    bool RemoveSection(std::string_view section);

private:
    struct Line {
        std::string text; // without its line end
        std::string end;  // "\r\n", "\n", or empty on a last line without one
    };
    struct Range {
        std::size_t header; // the section's header line
        std::size_t end;    // the next header, or the end of the file
    };

    std::optional<Range> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const Range& range, std::string_view key) const;
    void Insert(std::size_t at, std::string text);

    std::vector<Line> lines_;
    std::string eol_; // the file's own line end, used for new lines
};

} // namespace platform
