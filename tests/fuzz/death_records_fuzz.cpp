// death_records_fuzz.cpp: libFuzzer target for the Go problem control's host records
// (controls/tesuji/record_pieces.h, death_list.h). The input's first bytes cut the rest into
// delivered pieces with their sub-codes; every joined record is read as a "DEATHLIST" record and as
// a file notice whose path is checked against a cache folder. A list must hold the rows it declares;
// a notice path that is accepted must lie directly inside the cache folder.
#include "controls/tesuji/death_list.h"
#include "controls/tesuji/record_pieces.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& CacheFolder() {
    static const std::filesystem::path folder = [] {
        char name[] = "/tmp/death-records-fuzz-XXXXXX";
        if (!::mkdtemp(name)) {
            std::abort();
        }
        std::ofstream(std::string(name) + "/x1110001.dtp") << "x";
        return std::filesystem::canonical(name);
    }();
    return folder;
}

void CheckRecord(const std::string& record) {
    if (const auto list = tesuji::ParseDeathList(record)) {
        if (list->index < 0 || list->index > 4 || tesuji::LevelIndexOf(list->levelCode) != list->index) {
            std::abort();
        }
        const std::vector<std::string> fields = RecordFields(record);
        if (fields.size() < 6 + 4 * list->rows.size()) {
            std::abort();
        }
    }
    const std::vector<std::string> fields = RecordFields(record);
    if (fields.size() > 1) {
        // Paths are tried as given and inside the cache folder.
        for (const std::string& path : {fields[1], CacheFolder().string() + "/" + fields[1]}) {
            if (const auto accepted = tesuji::NoticedProblemPath(CacheFolder().string(), path)) {
                if (accepted->parent_path() != CacheFolder()) {
                    std::abort();
                }
            }
        }
        (void)tesuji::CachedProblemPath(CacheFolder().string(), fields[1]);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // Byte 0: how many cuts; each cut byte gives a piece length and its last piece flag.
    const std::size_t cuts = data[0] % 8;
    if (size < 1 + cuts) {
        return 0;
    }
    const char* body = reinterpret_cast<const char*>(data + 1 + cuts);
    std::size_t left = size - 1 - cuts;
    CRecordPieces pieces;
    for (std::size_t i = 0; i <= cuts; ++i) {
        const bool lastCut = i == cuts;
        const std::size_t length = lastCut ? left : std::min<std::size_t>(left, data[1 + i] & 0x7F);
        const char sub = lastCut || (data[1 + i] & 0x80) ? 'G' : 'E';
        const LPARAM lParam = static_cast<LPARAM>((length & 0xFFFF) << 16) | sub;
        std::optional<std::string> record;
        const long consumed =
            pieces.Deliver(length ? body : nullptr, static_cast<long>(length), lParam, record);
        if (consumed < 0 || static_cast<std::size_t>(consumed) > length) {
            std::abort();
        }
        body += consumed;
        left -= static_cast<std::size_t>(consumed);
        if (record) {
            if (record->size() > CRecordPieces::kMaxRecord || record->find('\0') != std::string::npos) {
                std::abort();
            }
            CheckRecord(*record);
            pieces.Empty();
        }
    }
    return 0;
}
