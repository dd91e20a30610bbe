// go_test_folder.h: a temporary folder that the Go navigation tests write their files into.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

class GoTestFolder {
public:
    GoTestFolder() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "lumo-go-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~GoTestFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    GoTestFolder(const GoTestFolder&) = delete;
    GoTestFolder& operator=(const GoTestFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
