// cabinet_test.cpp: ExtractCabinet on cabinets made by Debian's gcab, checked against cabextract,
// and on hostile and damaged cabinets, which must leave nothing behind.
#include "client/installer/cabinet.h"
#include "client/installer/tests/installer_fixture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace installertest {
namespace {

// Compressible and incompressible contents, an empty file, and a CP949 name ("한글.txt").
const std::vector<std::pair<std::string, std::string>>& Contents() {
    static const std::vector<std::pair<std::string, std::string>> contents = [] {
        std::string random(70000, '\0');
        for (std::size_t i = 0; i < random.size(); ++i) {
            // The bytes look random but are the same in each run, so a failure can be repeated. A
            // cabinet data block holds at most 32768 uncompressed bytes, so 70000 bytes need more
            // than two blocks and extraction has to join them.
            random[i] = static_cast<char>((i * 2654435761u) >> 13);
        }
        return std::vector<std::pair<std::string, std::string>>{
            {"REPEAT.TXT", std::string(100000, 'a')},
            {"RANDOM.BIN", random},
            {"EMPTY.DAT", ""},
            {"\xC7\xD1\xB1\xDB.txt", "hangul"},
        };
    }();
    return contents;
}

// Each test runs twice: with true gcab compresses the entries (its z option), with false it stores
// them.
class Cabinets : public ::testing::TestWithParam<bool> {
protected:
    fs::path Build(const char* name) {
        std::vector<fs::path> files;
        for (const auto& [file, data] : Contents()) {
            files.push_back(folder_.Write("in/" + file, data));
        }
        const fs::path cabinet = folder_.path() / name;
        // The n option drops the folder part, so the entries are bare names although full paths
        // are passed.
        std::vector<std::string> argv = {"gcab", GetParam() ? "-czn" : "-cn", cabinet.string()};
        for (const auto& file : files) {
            argv.push_back(file.string());
        }
        // EXPECT is used because ASSERT can only stand in a function that returns void. A failed
        // build is reported here, and the test goes on with the path.
        EXPECT_EQ(RunTool(argv), 0);
        return cabinet;
    }
    TempFolder folder_;
};

TEST_P(Cabinets, ExtractsWhatCabextractExtracts) {
    const fs::path cabinet = Build("PKG.CAB");
    fs::create_directories(folder_.path() / "ours");
    fs::create_directories(folder_.path() / "oracle");
    // The target folder is passed with a closing slash, as CInstallScript::Run passes it.
    ASSERT_TRUE(ExtractCabinet(cabinet.string(), (folder_.path() / "ours").string() + "/"));
    ASSERT_EQ(RunTool({"cabextract", "-q", "-d", (folder_.path() / "oracle").string(), cabinet.string()}), 0);

    // cabextract turns a name that is not UTF-8 into replacement characters; ours keeps the bytes.
    for (const auto& [name, data] : Contents()) {
        const fs::path ours = folder_.path() / "ours" / name;
        EXPECT_TRUE(ReadFile(ours) == data) << name;
        // A set high bit in the first byte marks the CP949 name, which cannot be looked up among
        // cabextract's files. Its content has been checked above against the source data.
        if (name.front() & 0x80) {
            continue;
        }
        EXPECT_TRUE(ReadFile(folder_.path() / "oracle" / name) == data) << name;
        struct stat mine {
        }, theirs{};
        ASSERT_EQ(::stat(ours.c_str(), &mine), 0);
        ASSERT_EQ(::stat((folder_.path() / "oracle" / name).c_str(), &theirs), 0);
        // The test data sets no times, so cabextract's result is the reference for how the stored
        // time is turned into a file time.
        EXPECT_EQ(mine.st_mtime, theirs.st_mtime) << name;
    }
    // Comparing the counts also covers the CP949 entry on cabextract's side and shows that neither
    // tool wrote extra files.
    EXPECT_EQ(TreeOf(folder_.path() / "ours").size(), TreeOf(folder_.path() / "oracle").size());
}

TEST_P(Cabinets, RefusesEntriesThatAreNotBareNames) {
    // gcab stores the names it is given; the hostile ones are written over a name of the same length.
    const std::string placeholder = "AAAevil.txt";
    folder_.Write("in/" + placeholder, "payload");
    const fs::path made = folder_.path() / "base.cab";
    ASSERT_EQ(RunTool({"gcab", GetParam() ? "-czn" : "-cn", made.string(),
                       (folder_.path() / "in" / placeholder).string()}),
              0);
    const std::string bytes = ReadFile(made);
    const std::size_t at = bytes.find(placeholder);
    ASSERT_NE(at, std::string::npos);

    for (const std::string hostile :
         {"..\\evil.txt", "../evil.txt", "/tmp/evil.t", "C:\\evil.txt", "C:evil.txt!", "sub\\evil.tx"}) {
        std::string patched = bytes;
        // The placeholder and each hostile name have 11 characters, so the patch moves no other
        // byte and the offsets in the cabinet stay right. A refusal is then due to the name, not
        // to a broken structure.
        patched.replace(at, placeholder.size(), hostile.substr(0, placeholder.size()));
        const fs::path cabinet = folder_.path() / "work" / "HOSTILE.CAB";
        WriteFile(cabinet, patched);
        EXPECT_FALSE(ExtractCabinet(cabinet.string(), (folder_.path() / "work").string() + "/")) << hostile;
        // The cabinet lies in its own target folder, as in a real run, and must be the only thing
        // left there.
        EXPECT_EQ(TreeOf(folder_.path() / "work"), std::vector<std::string>{"HOSTILE.CAB"}) << hostile;
    }
    // These are the places outside the target that "../evil.txt" and "/tmp/evil.t" would have
    // reached.
    EXPECT_FALSE(fs::exists(folder_.path() / "evil.txt"));
    EXPECT_FALSE(fs::exists("/tmp/evil.t"));
}

TEST_P(Cabinets, RefusesDamagedCabinetsAndOtherFiles) {
    const std::string bytes = ReadFile(Build("GOOD.CAB"));
    // The cases are an empty file, a file of another kind, a cut just behind the 36-byte fixed
    // header, and a cut halfway through the cabinet.
    const std::string cases[] = {"", "not a cabinet", bytes.substr(0, 40), bytes.substr(0, bytes.size() / 2)};
    fs::create_directories(folder_.path() / "out");
    for (const std::string& data : cases) {
        const fs::path cabinet = folder_.path() / "BAD.CAB";
        WriteFile(cabinet, data);
        EXPECT_FALSE(ExtractCabinet(cabinet.string(), (folder_.path() / "out").string() + "/"))
            << data.size();
    }
    // An entry named like the cabinet would overwrite it while it is read.
    folder_.Write("in/SELF.CAB", "entry");
    const fs::path self = folder_.path() / "self" / "SELF.CAB";
    fs::create_directories(self.parent_path());
    // This cabinet is stored in both runs, since the clash of names does not depend on
    // compression.
    ASSERT_EQ(RunTool({"gcab", "-cn", self.string(), (folder_.path() / "in" / "SELF.CAB").string()}), 0);
    EXPECT_FALSE(ExtractCabinet(self.string(), self.parent_path().string() + "/"));
}

// The generator supplies false and true, and the lambda turns them into readable test name
// endings.
INSTANTIATE_TEST_SUITE_P(Compression, Cabinets, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Mszip" : "Stored"; });

} // namespace
} // namespace installertest
