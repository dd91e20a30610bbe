// go_name_list.cpp: the Go-name list, its history file and its profile import.
#include "client/shell/go/go_name_list.h"

#include "client/shell/winapp.h"
#include "platform/core/clock.h"
#include "platform/files/atomic_file.h"
#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

#include <QComboBox>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Holds the Go names in a linked list ordered by last use and moves them to and from a binary file
// of fixed-size records. Searches walk from the front and stop at the first match, so the most
// recently used of several matches wins. Changes live in memory: a caller sets a path, calls Load,
// changes the list through Touch or Remove, and calls Save to keep the result. The import of
// profile entries runs through Touch too, so it follows the same order and duplicate rules.
constexpr int kImportEntries = 10;

std::uint32_t Now() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(platform::WallNow().time_since_epoch()).count();
    return static_cast<std::uint32_t>(seconds);
}

// The lowest byte comes first: 04 03 02 01 gives 0x01020304. Going through unsigned char matters
// because a negative char would sign-extend and set the higher bits.
std::uint32_t ReadU32(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

void AppendU32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

} // namespace

BOOL CGoNameList::SetPath(const std::filesystem::path& folder, std::string_view fileName) {
    const auto inside = platform::JoinInside(folder, fileName);
    // A refused name also clears a path set earlier, so a later Save cannot write to the former
    // file.
    m_path = inside.value_or(std::filesystem::path());
    return inside.has_value();
}

BOOL CGoNameList::Load() {
    std::string bytes;
    if (m_path.empty() || !platform::ReadWholeFile(m_path, bytes)) {
        return FALSE;
    }
    if (bytes.size() < 4) {
        return FALSE;
    }
    // The count is signed, so FF FF FF FF becomes -1: the loop does not run and Load succeeds with
    // nothing added.
    const auto count = static_cast<std::int32_t>(ReadU32(bytes.data()));
    std::size_t pos = 4;
    for (std::int32_t k = 0; k < count; ++k) {
        // pos advances only after this check has passed, so it cannot exceed the size and the
        // unsigned subtraction cannot wrap.
        if (bytes.size() - pos < kRecordSize) {
            return FALSE;
        }
        const char* record = bytes.data() + pos;
        // A field without its zero keeps what fits beside one, whole characters only.
        std::size_t length = strnlen(record, kNameField);
        if (length == kNameField) {
            length = platform::DbcsSafeLength(std::string_view(record, length), kNameField - 1);
        }
        m_entries.push_back(GoNameEntry{std::string(record, length), ReadU32(record + kNameField),
                                        ReadU32(record + kNameField + 4), ReadU32(record + kNameField + 8)});
        pos += kRecordSize;
    }
    return TRUE;
}

BOOL CGoNameList::Save() const {
    if (m_path.empty()) {
        return FALSE;
    }
    std::string bytes;
    bytes.reserve(4 + m_entries.size() * kRecordSize);
    AppendU32(bytes, static_cast<std::uint32_t>(m_entries.size()));
    for (const GoNameEntry& entry : m_entries) {
        // Cutting at 511 bytes leaves room for at least one zero. FIND is padded with 508 zeros,
        // which keeps every record at 524 bytes.
        std::string field = entry.name.substr(0, kNameField - 1);
        field.resize(kNameField, '\0');
        bytes += field;
        AppendU32(bytes, entry.firstUse);
        AppendU32(bytes, entry.lastUse);
        AppendU32(bytes, entry.useCount);
    }
    return platform::WriteFileAtomically(m_path, bytes);
}

BOOL CGoNameList::Touch(std::string_view name) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (platform::EqualsNoCase(it->name, name)) {
            it->lastUse = Now();
            ++it->useCount;
            // splice relinks the node without copying it, so pointers from Find stay valid. The
            // stored spelling and firstUse are kept.
            m_entries.splice(m_entries.begin(), m_entries, it);
            return FALSE;
        }
    }
    if (name.size() >= kNameField) {
        return FALSE;
    }
    const std::uint32_t now = Now();
    m_entries.push_front(GoNameEntry{std::string(name), now, now, 1});
    return TRUE;
}

BOOL CGoNameList::Remove(std::string_view name) {
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (platform::EqualsNoCase(it->name, name)) {
            m_entries.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

const GoNameEntry* CGoNameList::Find(std::string_view name) const {
    for (const GoNameEntry& entry : m_entries) {
        if (platform::EqualsNoCase(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

int CGoNameList::Complete(std::string_view typed, std::string* name) const {
    for (const GoNameEntry& entry : m_entries) {
        // An empty typed text matches the front entry. When nothing matches, *name is left as it
        // was.
        if (entry.name.size() >= typed.size() &&
            platform::EqualsNoCase(std::string_view(entry.name).substr(0, typed.size()), typed)) {
            *name = entry.name;
            return 0;
        }
    }
    return 1;
}

BOOL CGoNameList::FillComboBox(QComboBox* comboBox, int n) const {
    if (m_entries.empty()) {
        return FALSE;
    }
    int added = 0;
    for (auto it = m_entries.begin(); it != m_entries.end() && added < n; ++it, ++added) {
        comboBox->addItem(platform::FromCp949(it->name));
    }
    return TRUE;
}

// The list is emptied before the application object is looked up, so without one it ends empty.
void CGoNameList::ImportGoList() {
    m_entries.clear();
    const CWinApp* app = AfxGetApp();
    if (!app) {
        return;
    }
    for (int i = 1; i <= kImportEntries; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "GO LIST ENTRY %d", i);
        const std::string name = app->GetProfileString("Go List", key);
        if (name.empty()) {
            break;
        }
        // Each entry goes to the front, which reverses their order; a repeat in another case
        // counts as a second use.
        Touch(name);
    }
}
