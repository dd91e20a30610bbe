// temp_registry.h: test fixtures: a temporary folder, and a registry living in one, with its
// warnings collected instead of printed.
#pragma once

#include "platform/files/atomic_file.h"
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumoreg.XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class TempRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("LUMOWIN_REGISTRY_DIR", folder_.path().c_str(), 1);
        platform::SetRegistryWarningHandler([this](const std::string& text) { warnings_.push_back(text); });
        platform::ResetRegistryForTests();
    }
    void TearDown() override {
        platform::ResetRegistryForTests();
        platform::SetRegistryWarningHandler(nullptr);
        unsetenv("LUMOWIN_REGISTRY_DIR");
    }

    // Drops what is in memory, as a restart of the program would.
    void Restart() { platform::ResetRegistryForTests(); }

    std::filesystem::path HiveFile(const char* name) const { return folder_.path() / name; }

    TempFolder folder_;
    std::vector<std::string> warnings_;
};
