// module_registration.cpp: the /RegServer install step over the program folder.
#include "client/shell/module_registration.h"

#include "platform/com/module_loader.h"
#include "platform/text/cp949.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

bool EndsWithNoCase(const std::string& name, const std::string& suffix) {
    return name.size() > suffix.size() &&
           platform::EqualsNoCase(name.substr(name.size() - suffix.size()), suffix);
}

// The browser host control's two builds, WEBLEAF<build>.OCX, carry the same class: the install
// check copies the build that fits the installed browser to HTML.OCX and registers that copy. Were
// the builds registered here, the class would name whichever came last and never the copy.
bool IsBrowserBuild(const std::string& name) {
    return name.size() > 11 && platform::EqualsNoCase(name.substr(0, 7), "WEBLEAF") &&
           EndsWithNoCase(name, ".ocx");
}

} // namespace

bool IsRegServerRequest(const std::vector<std::string>& arguments) {
    return std::any_of(arguments.begin(), arguments.end(), [](const std::string& argument) {
        return argument.size() > 1 && (argument[0] == '/' || argument[0] == '-') &&
               platform::EqualsNoCase(argument.substr(1), "RegServer");
    });
}

std::vector<std::string> RegisterModulesIn(const fs::path& folder) {
    std::vector<fs::path> modules;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file(error) && (EndsWithNoCase(name, ".so") || EndsWithNoCase(name, ".ocx")) &&
            !IsBrowserBuild(name)) {
            modules.push_back(entry.path());
        }
    }
    std::sort(modules.begin(), modules.end());
    std::vector<std::string> failed;
    for (const fs::path& module : modules) {
        const HRESULT result = platform::RegisterServer(module.string());
        if (FAILED(result) && result != CO_E_ERRORINDLL) {
            failed.push_back(module.filename().string());
        }
    }
    return failed;
}
