// version_record_test.cpp: the version records the build stamps, read back from the files through
// the Win32-style calls, and files that are not ELF, carry another note or are cut short.
#include "platform/files/version_record.h"
#include "tests/support/test_paths.h"

#include "platform/files/atomic_file.h"
#include "tests/support/temp_folder.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Follows the two-call order of the Win32 interface: ask for the size, then fill a block of that
// size. A file without a record gives an empty block, which callers check before they look
// anything up.
std::vector<char> ReadBlock(const std::string& path) {
    // Starts at 1 so that the zero expected below proves the call wrote to it.
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSize(path.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<char> block(size);
    if (size != 0) {
        EXPECT_TRUE(GetFileVersionInfo(path.c_str(), 0, size, block.data()));
    }
    return block;
}

// Returns a marker when the lookup fails, so a missing entry differs from an empty value. The
// reported length includes the terminating NUL, which is checked and then left out of the result.
std::string QueryString(const std::vector<char>& block, const char* path) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValue(block.data(), path, &value, &length)) {
        return "<missing>";
    }
    EXPECT_GT(length, 0u);
    EXPECT_EQ(static_cast<const char*>(value)[length - 1], '\0');
    return std::string(static_cast<const char*>(value), length - 1);
}

TEST(VersionRecord, StampedModuleCarriesItsOwnFileVersionAndTheProductTexts) {
    const std::vector<char> block = ReadBlock(lumo::test::BuildPath(VERSION_PROBE));
    ASSERT_FALSE(block.empty());

    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    VS_FIXEDFILEINFO fixed;
    // Copied out because the pointer leads into a block of plain chars, with no promise of
    // alignment for the structure.
    std::memcpy(&fixed, value, sizeof fixed);
    EXPECT_EQ(fixed.dwSignature, kVersionSignature);
    // Each DWORD packs two parts of the version, the higher one in the upper 16 bits: 98 and 30
    // here, 0 and 3 in the next.
    EXPECT_EQ(fixed.dwFileVersionMS, (98u << 16) | 30u);
    EXPECT_EQ(fixed.dwFileVersionLS, 3u);
    EXPECT_EQ(fixed.dwFileType, VFT_DLL);

    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", &value, &length));
    ASSERT_EQ(length, 4u);
    WORD translation[2];
    std::memcpy(translation, value, sizeof translation);
    // These two words make up the table name in the paths below: 949 is 0x3b5, so 0x0412 and 949
    // give 041203b5.
    EXPECT_EQ(translation[0], 0x0412);
    EXPECT_EQ(translation[1], 949);

    // The second row differs from the first only in case and must find the same value. The last
    // two rows name the table but no entry in it, which is not a string that can be returned.
    const struct {
        const char* path;
        std::string value;
    } cases[] = {
        {"\\StringFileInfo\\041203b5\\FileVersion", "98, 30, 0, 3"},
        {"\\StringFileInfo\\041203B5\\fileversion", "98, 30, 0, 3"},
        {"\\StringFileInfo\\041203b5\\ProductName", "LumoWin"},
        {"\\StringFileInfo\\041203b5\\OriginalFilename", "version_probe.so"},
        {"\\StringFileInfo\\040904e4\\FileVersion", "<missing>"}, // another translation
        {"\\StringFileInfo\\041203b5\\Comments", "<missing>"},
        {"\\StringFileInfo\\041203b5", "<missing>"},
        {"\\StringFileInfo\\041203b5\\", "<missing>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(QueryString(block, c.path), c.value) << c.path;
    }
}

TEST(VersionRecord, StampedProgramCarriesTheProductVersion) {
    // This path leads to the running test program, which is stamped as well.
    const std::vector<char> block = ReadBlock("/proc/self/exe");
    ASSERT_FALSE(block.empty());
    VS_FIXEDFILEINFO fixed;
    // The fixed part stands at the very start of the block, so it can be copied without a lookup.
    std::memcpy(&fixed, block.data(), sizeof fixed);
    EXPECT_EQ(fixed.dwFileType, VFT_APP);
    std::string product = LUMOWIN_PROJECT_VERSION; // "a.b.c" becomes "a, b, c, 0"
    // The replacement text contains no dot, so the loop ends once all dots are gone: 1.2.3 becomes
    // 1, 2, 3 and the comparison adds the final 0.
    for (std::size_t dot; (dot = product.find('.')) != std::string::npos;) {
        product.replace(dot, 1, ", ");
    }
    EXPECT_EQ(QueryString(block, "\\StringFileInfo\\041203b5\\ProductVersion"), product + ", 0");
    EXPECT_EQ(QueryString(block, "\\StringFileInfo\\041203b5\\FileVersion"), product + ", 0");
}

TEST(VersionRecord, FilesWithoutARecordGiveNoVersionInformation) {
    TempFolder folder;
    std::string probe;
    ASSERT_TRUE(platform::ReadWholeFile(lumo::test::BuildPath(VERSION_PROBE), probe));
    // The explicit length of 8 keeps the NUL in the search text. Inside the note, the owner's name
    // comes before the product texts, so the first match there is the owner.
    const std::size_t owner = probe.find(std::string("LumoWin\0", 8));
    ASSERT_NE(owner, std::string::npos);
    std::string otherOwner = probe;
    // Changes the last letter only. The length and all offsets stay the same, so the file is still
    // well formed and just the owner differs.
    otherOwner[owner + 6] = 'X';

    // The first 64 bytes are a complete 64-bit ELF header whose section table lies past the end.
    // The row that loses one byte relies on the section table, or the note, reaching the last byte
    // of the file, so that its range no longer fits.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "not a program\n"},
        {"elf-header-only", probe.substr(0, 64)},
        {"cut-before-sections", probe.substr(0, probe.size() / 2)},
        {"cut-last-byte", probe.substr(0, probe.size() - 1)},
        {"other-note-owner", otherOwner},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Write(c.name, c.bytes).string();
        EXPECT_EQ(GetFileVersionInfoSize(path.c_str(), nullptr), 0u) << c.name;
        char block[8];
        EXPECT_FALSE(GetFileVersionInfo(path.c_str(), 0, sizeof block, block)) << c.name;
    }
    EXPECT_EQ(GetFileVersionInfoSize((folder.path() / "missing").c_str(), nullptr), 0u);
    const DWORD size = GetFileVersionInfoSize(lumo::test::BuildPath(VERSION_PROBE).c_str(), nullptr);
    std::vector<char> small(size - 1);
    // A block one byte too small is refused as a whole; the record is not cut to fit.
    EXPECT_FALSE(GetFileVersionInfo(lumo::test::BuildPath(VERSION_PROBE).c_str(), 0, size - 1, small.data()));
}

} // namespace
