// go_address_table.h: CGoAddressTable, the table from web addresses to the Go names of the
// service's own pages, read from the scrambled file ZEDEDO.DAT of the program folder. The service
// manager owns it; the Go command looks typed addresses up in it. Texts are CP949.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>

// The text without leading spaces and tabs and without a leading "http://" in any letter case.
std::string StripHttpPrefix(std::string_view text);

class CGoAddressTable {
public:
    struct Entry {
        std::string key;   // web address
        std::string value; // Go name
    };

    // Keys and values longer than this are cut.
    static constexpr std::size_t kMaxField = 4094;

    // Reads, unscrambles and parses the whole file. TRUE only when the parse ended normally; the
    // entries read before a malformed line stay, but the table is then not loaded.
    BOOL Load(const std::filesystem::path& path);

    // Not loaded: value empty and TRUE. Otherwise the first entry whose key equals the name (with
    // StripHttpPrefix applied, any ASCII case) gives its value and TRUE; none gives FALSE.
    BOOL Lookup(std::string_view name, std::string* value) const;

    // Undoes the login packet's scramble over the whole buffer: each byte becomes the inverted low
    // nibble of itself over the high nibble of the byte after it (the first for the last).
    static void Unscramble(std::uint8_t* data, std::size_t length);

    // Adds the entries of an unscrambled text; TRUE when it ended at its end or at a zero byte.
    BOOL Parse(std::string_view text);

    BOOL IsLoaded() const { return m_bLoaded; }
    const std::list<Entry>& Entries() const { return m_entries; }
    const std::filesystem::path& GetPath() const { return m_path; }

private:
    std::list<Entry> m_entries;
    BOOL m_bLoaded = FALSE;
    std::filesystem::path m_path;
};
