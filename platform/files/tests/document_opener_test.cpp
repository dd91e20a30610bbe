// document_opener_test.cpp: association commands read as paths, the registry's association before
// xdg-open, the document as one absolute argument, and what is never opened as a document.
#include "platform/files/associations.h"
#include "platform/files/document_opener.h"
#include "platform/files/program_starter.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(AssociationProgram, CommandsAreReadAsPaths) {
    // An unquoted program ends at the first space, tab or quote, and a quoted one at its closing
    // quote. The row with the NUL needs the s suffix: a plain literal would be cut at the NUL when
    // it is turned into a std::string, and the bytes after it would never reach the function.
    const struct {
        std::string command;
        std::string program;
    } cases[] = {
        {"C:\\WINDOWS\\PBRUSH.EXE %1", "C:\\WINDOWS\\PBRUSH.EXE"},
        {"/usr/bin/image-viewer %1", "/usr/bin/image-viewer"},
        {"/usr/bin/viewer --new %1", "/usr/bin/viewer"},
        {"\"/opt/My Viewer/view\" \"%1\"", "/opt/My Viewer/view"},
        {"  /usr/bin/v\t%1", "/usr/bin/v"},
        {"/usr/bin/v\"%1\"", "/usr/bin/v"},
        {"/usr/bin/viewer", ""}, // no end: no program
        {"%1", ""},
        {"\"/opt/unclosed %1", ""},
        {"", ""},
        {"/usr/bin/v\0 %1"s, ""}, // a NUL ends the command
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::AssociationProgram(c.command), c.program) << c.command;
    }
}

class DocumentOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable is set before the reset, so that a registry opened afterwards uses this
        // test's own folder and not the user's.
        setenv("LUMOWIN_REGISTRY_DIR", registry.path().c_str(), 1);
        platform::ResetRegistryForTests();
        platform::SetProgramStarter([this](const platform::ProgramStart& start) {
            started.push_back(start);
            return std::int64_t{77};
        });
    }
    void TearDown() override {
        // The starter captures this, so it has to be gone before the fixture is destroyed.
        platform::SetProgramStarter({});
        platform::ResetRegistryForTests();
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }
    // Writes the unnamed value of a key, creating the key when needed. The ASSERT macros return
    // from this helper only, so a failure here is recorded but the calling test runs on.
    static void SetDefault(const std::string& key, const std::string& value) {
        HKEY handle = nullptr;
        ASSERT_EQ(RegCreateKey(HKEY_CLASSES_ROOT, key.c_str(), &handle), ERROR_SUCCESS);
        // The null name selects the key's default value, and the size counts the terminating NUL,
        // as REG_SZ data does.
        ASSERT_EQ(RegSetValueEx(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                static_cast<DWORD>(value.size() + 1)),
                  ERROR_SUCCESS);
        RegCloseKey(handle);
    }

    TempFolder registry;
    TempFolder files;
    std::vector<platform::ProgramStart> started;
};

TEST_F(DocumentOpenerTest, TheRegistryAssociationComesFirstThenXdgOpen) {
    // The association takes two steps: the extension's default value names a class, and that
    // class's shell\open\command default holds the command line.
    SetDefault(".txt", "txt_auto_file");
    SetDefault("txt_auto_file\\shell\\open\\command", "/usr/bin/my-editor %1");
    // The key was written as .txt, so finding it from .TXT shows that the lookup ignores case.
    EXPECT_EQ(platform::AssociatedProgram(".TXT"), "/usr/bin/my-editor");
    EXPECT_EQ(platform::AssociatedProgram(".jpg"), "");

    // The leading dash could be read as an option if the bare name were passed. The absolute path
    // begins with a slash, so the editor takes it as a file.
    const auto note = files.Write("-note.TXT", "hello");
    // The space checks that the path stays a single argument, and .jpg has no association here, so
    // this file goes to xdg-open.
    const auto picture = files.Write("a b.jpg", "x");
    EXPECT_EQ(platform::OpenDocument(note.string()), 77);
    EXPECT_EQ(platform::OpenDocument(picture.string()), 77);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0].program, "/usr/bin/my-editor");
    EXPECT_EQ(started[0].arguments, std::vector<std::string>{note.string()});
    EXPECT_EQ(started[1].program, "xdg-open");
    EXPECT_EQ(started[1].arguments, std::vector<std::string>{picture.string()});
}

TEST_F(DocumentOpenerTest, ProgramsFoldersAndMissingFilesAreNeverOpened) {
    const auto script = files.Write("run.sh", "#!/bin/sh\n");
    // The content alone does not make this a program for the test; the execute bit is added
    // because Write creates an ordinary file.
    std::filesystem::permissions(script, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    // SETUP.EXE and x.Desktop have no execute bit, so they are refused for their extensions,
    // whatever the case of the letters.
    for (const std::string& path :
         {script.string(), files.Write("SETUP.EXE").string(), files.Write("x.Desktop").string(),
          files.path().string(), (files.path() / "missing.txt").string(), ""s}) {
        EXPECT_EQ(platform::OpenDocument(path), 0) << path;
    }
    // The recorder would have returned 77, so the zeros above already point to a refusal; the
    // empty list confirms that nothing was started.
    EXPECT_TRUE(started.empty());
}

TEST_F(DocumentOpenerTest, AReplacedOpenerSeesThePath) {
    std::string seen;
    platform::SetDocumentOpener([&seen](const std::string& path) {
        seen = path;
        return std::int64_t{5};
    });
    EXPECT_EQ(platform::OpenDocument("/x/y.txt"), 5);
    EXPECT_EQ(seen, "/x/y.txt");
    platform::SetDocumentOpener({});
    // No file is created at this path, so the real opener gives 0, which neither the replaced
    // opener (5) nor the recorder (77) would return.
    EXPECT_EQ(platform::OpenDocument("/x/y.txt"), 0);
}

} // namespace
