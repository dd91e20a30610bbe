// pathutil_test.cpp: path splitting on both separators and the new-name builders, as tables.
#include "veskutil/pathutil.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(PathUtil, TrimAndExtractPath) {
    struct Case {
        const char* path;
        const char* trimmed;
        const char* folder;
    } cases[] = {
        {"C:\\VESK\\IMAGE\\a.bmp", "a.bmp", "C:\\VESK\\IMAGE"},
        {"/root/IMAGE/a.bmp", "a.bmp", "/root/IMAGE"},
        {"dir\\sub/name.txt", "name.txt", "dir"}, // the last '\' wins even with a '/' after it
        {"dir/sub\\name.txt", "name.txt", "dir/sub"},
        {"name.txt", "name.txt", "name.txt"},
        {"folder/", "", "folder"},
        {"", "", ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        const char* label = c.path ? c.path : "(null)";
        // TrimPath cuts after the last separator of either kind, while ExtractPath prefers the
        // last backslash. For "dir\sub/name.txt" the results are "name.txt" and "dir", so joining
        // the two does not restore the path.
        EXPECT_EQ(TrimPath(c.path), c.trimmed) << label;
        EXPECT_EQ(ExtractPath(c.path), c.folder) << label;
    }
}

TEST(PathUtil, Extensions) {
    struct Case {
        const char* path;
        const char* ext;
    } cases[] = {
        {"a/b.txt", "txt"}, {"a.tar.gz", "gz"}, {"dir.d/file", "d/file"}, {"file.", ""}, {"file", ""},
    };
    for (const auto& c : cases) {
        // The extension starts after the last dot anywhere in the path, so a dot in a folder name
        // yields "d/file". The new-name builders below treat such a dot differently.
        EXPECT_EQ(ExtractExtension(c.path), c.ext) << c.path;
    }
    std::string path = "a/b";
    ExtensionAdd(path, "zvs");
    EXPECT_EQ(path, "a/b.zvs");
    // A null extension still appends the dot, and an extension already present is kept, not
    // replaced.
    ExtensionAdd(path, nullptr);
    EXPECT_EQ(path, "a/b.zvs.");
}

TEST(PathUtil, NewNames) {
    struct Case {
        const char* path;
        const char* ext;
        BOOL ok;
        const char* sameFolder; // GetFilenameWithNewExtension
        const char* inFolder;   // GetNewFullPathNameWithExt with folder "/out"
    } cases[] = {
        {"/root/DOWN/song.mp3", "lyr", TRUE, "/root/DOWN/song.lyr", "/out/song.lyr"},
        {"C:\\DOWN\\a.b.c", "x", TRUE, "C:\\DOWN\\a.b.x", "/out/a.b.x"},
        {"dir.d/file", "x", TRUE, "dir.d/file.x", "/out/file.x"}, // a '.' in the folder is no extension
        {"name", "x", TRUE, "name.x", "/out/name.x"},
        {"", "x", FALSE, "", ""},
        {"name", nullptr, FALSE, "", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(GetFilenameWithNewExtension(out, c.path, c.ext), c.ok) << c.path;
        EXPECT_EQ(out, c.sameFolder) << c.path;
        // Clearing the text keeps the first builder's result from passing for the second one's; on
        // failure both must leave it empty.
        out.clear();
        EXPECT_EQ(GetNewFullPathNameWithExt(out, c.path, "/out", c.ext), c.ok) << c.path;
        EXPECT_EQ(out, c.inFolder) << c.path;
    }
    std::string out;
    // An empty target folder is refused and does not fall back to a bare file name.
    EXPECT_EQ(GetNewFullPathNameWithExt(out, "a.b", "", "x"), FALSE);
}

TEST(PathUtil, CheckFileExist) {
    const auto dir = std::filesystem::temp_directory_path();
    // A directory counts as existing too, so TRUE does not mean that the path can be read as a
    // file.
    EXPECT_EQ(CheckFileExist(dir.string()), TRUE);
    EXPECT_EQ(CheckFileExist((dir / "no-such-file-here.xyz").string()), FALSE);
    EXPECT_EQ(CheckFileExist(""), FALSE);
}
