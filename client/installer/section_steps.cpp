// section_steps.cpp: file lists and the REGISTER section over the journal.
#include "client/installer/section_steps.h"

#include "platform/files/file_names.h"
#include "platform/text/cp949.h"

namespace fs = std::filesystem;

namespace installer {
namespace {

// Carries out file lists and component registrations as calls on the journal, stopping at the
// first that fails. The REGISTER pass first renames the package's own HTML.OCX, which frees the
// name html.ocx for the variant that fits the browser. Each variant is copied to the BIN folder
// under its own name before the matching one is renamed in the work folder and registered.
bool InstallBrowserVariant(CInsBack& journal, const std::string& name, const std::string& binFolder,
                           const std::string& workFolder, bool matches) {
    if (!journal.Copy(binFolder, name)) {
        return false;
    }
    if (!matches) {
        return true; // the variant stays in BIN under its own name, unregistered
    }
    const auto variant = platform::FindFileNoCase(workFolder, name);
    // Once html.ocx exists, a later match keeps its own name and html.ocx is registered again.
    if (variant && !platform::FindFileNoCase(workFolder, "html.ocx")) {
        std::error_code ec;
        fs::rename(*variant, fs::path(workFolder) / "html.ocx", ec);
    }
    return journal.Register(binFolder, "html.ocx");
}

} // namespace

bool PlaceFiles(CInsBack& journal, const std::string& folder, const std::vector<std::string>& files,
                const std::function<void(const std::string&)>& placed) {
    if (folder.empty()) {
        return false;
    }
    for (const std::string& file : files) {
        if (!journal.Copy(folder, file)) {
            return false;
        }
        if (placed) {
            placed(file);
        }
    }
    return true;
}

RegisterResult InstallRegisterSection(CInsBack& journal, std::vector<std::string> names,
                                      const std::string& workFolder, const std::string& binFolder,
                                      const std::function<bool(int)>& variantMatches,
                                      const std::function<void(const std::string&)>& starting) {
    for (std::string& name : names) {
        name = platform::AsciiUpper(name);
        if (name == "HTML.OCX") {
            if (const auto html = platform::FindFileNoCase(workFolder, name)) {
                std::error_code ec;
                // This must be done for the whole list before the first variant. Otherwise
                // InstallBrowserVariant would take the package's HTML.OCX for a variant already
                // chosen.
                fs::rename(*html, fs::path(workFolder) / "HTML~.OCX", ec);
            }
            name = "HTML~.OCX";
        }
    }
    int variants = 0;
    for (const std::string& name : names) {
        if (starting) {
            starting(name);
        }
        if (name.find("HTML") != std::string::npos) {
            // Only names containing "HTML" advance the count: in A.OCX, HTML6.OCX, B.OCX,
            // HTML7.OCX the last one gets 1.
            const int index = variants++;
            if (!InstallBrowserVariant(journal, name, binFolder, workFolder, variantMatches(index))) {
                return RegisterResult::VariantFailed;
            }
        } else if (!journal.Register(binFolder, name)) {
            return RegisterResult::ComponentFailed;
        }
    }
    return RegisterResult::Done;
}

} // namespace installer
