// go_name_list.h: CGoNameList, the most-recently-used list of the Go names the member typed, kept
// in the history file of the program folder (History.Hst by default). The frame owns it; the Go
// dialog and the band bar's Go box fill their lists from it and complete typed names with it.
// Names are CP949; comparisons ignore ASCII case only.
#pragma once

#include "platform/core/wintypes.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <list>
#include <string>
#include <string_view>

class QComboBox;

struct GoNameEntry {
    std::string name;
    // Seconds since 1970.
    std::uint32_t firstUse = 0;
    std::uint32_t lastUse = 0;
    std::uint32_t useCount = 0;
};

class CGoNameList {
public:
    // A name lives in a 512-byte field with its terminating zero.
    static constexpr std::size_t kNameField = 512;
    // Size of one record of the history file.
    static constexpr std::size_t kRecordSize = kNameField + 12;

    void SetPath(const std::filesystem::path& path) { m_path = path; }
    // The file named by a setting, inside the program folder: a name that would leave it (or an
    // empty one) leaves the list without a file, so that Load fails and Save writes nothing.
    BOOL SetPath(const std::filesystem::path& folder, std::string_view fileName);
    const std::filesystem::path& GetPath() const { return m_path; }

    // Appends the file's records to the list (it is not emptied first). FALSE when the file cannot
    // be read or is cut short; the records read whole before the cut stay.
    BOOL Load();
    // Replaces the file at once with the count and every record, front first. Nothing is written
    // without a path.
    BOOL Save() const;

    // A known name is used again and moves to the front (FALSE); a new name shorter than 512 bytes
    // is put at the front (TRUE); a longer one changes nothing (FALSE).
    BOOL Touch(std::string_view name);
    BOOL Remove(std::string_view name);
    const GoNameEntry* Find(std::string_view name) const;
    // 0 with the first name, front first, that begins with the typed text in any ASCII case; else 1.
    int Complete(std::string_view typed, std::string* name) const;
    // Adds the first n names to the combo box; FALSE, adding nothing, when the list is empty.
    BOOL FillComboBox(QComboBox* comboBox, int n) const;
    // Empties the list and takes the old profile entries "Go List" / "GO LIST ENTRY 1" to 10, up to
    // the first empty one, the last read ending at the front.
    void ImportGoList();

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    const std::list<GoNameEntry>& Entries() const { return m_entries; }

private:
    std::list<GoNameEntry> m_entries;
    std::filesystem::path m_path;
};
