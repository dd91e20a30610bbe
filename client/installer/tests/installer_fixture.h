// installer_fixture.h: what the installer's tests share: an install root of their own with the
// client's "Path" values in a private registry, a release key pair for the signature check, message
// boxes answered and recorded, packages built with Debian's gcab, and the expected logs in data/.
#pragma once

#include "platform/com/tests/com_test_support.h"
#include "platform/prompt/prompt.h"

#include <filesystem>
#include <string>
#include <vector>

namespace installertest {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file);
void WriteFile(const fs::path& file, const std::string& data);
// The expected text of data/<name> (CP949 bytes).
std::string Golden(const char* name);
// Runs a program of the system (gcab, cabextract) with arguments; its exit status, -1 when it
// cannot be started.
int RunTool(const std::vector<std::string>& argv);
// Every file below folder, as paths relative to it.
std::vector<std::string> TreeOf(const fs::path& folder);

class InstallerTest : public comtest::ModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;

    fs::path Folder(const char* name) const { return root_ / name; }
    // Writes file.sig, a detached signature of file by the test's release key.
    void Sign(const fs::path& file) const;
    // A cabinet of the files (stored by their bare names), compressed with MSZIP when zip is set.
    fs::path MakeCabinet(const fs::path& cabinet, const std::vector<fs::path>& files, bool zip = true) const;
    // The bytes of the test module INSCTRL, with a tail that tells copies apart.
    static std::string ModuleBytes(const std::string& tail);

    fs::path root_;
    std::vector<std::string> prompts_;

private:
    std::string secretKey_;
    platform::PromptHook previousHook_;
};

} // namespace installertest
