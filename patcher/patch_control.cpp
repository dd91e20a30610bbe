// patch_control.cpp: reading the control file's sections into a plan, with the name and size rules.
#include "patcher/patch_control.h"

#include "client/installer/windows_folders.h"
#include "platform/files/file_names.h"
#include "platform/registry/profile_file.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

namespace fs = std::filesystem;

namespace patcher {
namespace {

// Strips blanks and tabs at both ends and keeps those inside: " a b " has its first kept character
// at 1 and its last at 3, so three characters, "a b", remain. A text of blanks alone returns
// early, so the second search always finds a character.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A folder of the install named by a key: the existing entry whatever its case, else the name.
fs::path FolderIn(const fs::path& base, const std::string& name) {
    return platform::FindFileNoCase(base, name).value_or(base / name);
}

// Collects the plan's lists and the first error in one place. It holds references to the control
// file's name and to the plan, so both must outlive it. A refusal does not stop the reading: later
// calls still run, and the caller decides at the end from the error text.
class PlanReader {
public:
    PlanReader(const std::string& controlFile, PatchPlan& plan) : file_(controlFile), plan_(plan) {}

    // The list of names, or nothing (the plan marked invalid) when an entry breaks the rules.
    std::vector<std::string> Names(const char* section, const char* key, unsigned limit) {
        // The list is split before it is checked, so an empty entry inside it, as in "a,,b",
        // reaches the name rule and refuses the whole plan. An empty result can mean a refusal as
        // well as an absent list; only the plan's error tells them apart.
        std::vector<std::string> names = SplitList(ReadControlValue(file_, section, key, limit));
        // Thirty entries pass, 31 refuse the plan. The number is also written out in the message,
        // so change both together.
        if (names.size() > kMaxEntries) {
            Refuse(std::string(section) + "/" + key + ": more than 30 entries");
            return {};
        }
        for (const std::string& name : names) {
            if (!IsPackageName(name)) {
                Refuse(std::string(section) + "/" + key + ": bad name \"" + name + "\"");
                return {};
            }
        }
        return names;
    }

    // The keys of a section's EnumDest with their file lists; keys without files are skipped.
    template <typename FolderOf>
    std::vector<Placement> Placements(const char* section, unsigned limit, FolderOf folderOf) {
        std::vector<Placement> placements;
        // Each name in EnumDest serves twice: as the key in the same section that holds the file
        // list, and as the folder name given to folderOf. That is why it must pass the name rule
        // before either use.
        for (const std::string& key : Names(section, "EnumDest", kShortValue)) {
            std::vector<std::string> files = Names(section, key.c_str(), limit);
            if (!files.empty()) {
                placements.push_back({folderOf(key), std::move(files)});
            }
        }
        return placements;
    }

    // Keeps the first reason only; later refusals leave it as it is. Any non-empty reason makes
    // the plan invalid.
    void Refuse(const std::string& why) {
        if (plan_.error.empty()) {
            plan_.error = why;
        }
    }

private:
    const std::string& file_;
    PatchPlan& plan_;
};

} // namespace

std::string ReadControlValue(const std::string& controlFile, const char* section, const char* key,
                             unsigned limit) {
    // The buffer has room for the terminating zero, which the returned count leaves out. With a
    // limit of 400 at most 399 bytes come back, and the resize drops the unused rest.
    std::string value(limit, '\0');
    value.resize(GetPrivateProfileString(section, key, "", value.data(), limit, controlFile.c_str()));
    return value;
}

std::vector<std::string> SplitList(const std::string& value) {
    CBufferParser parser;
    parser.DoParsing(value.c_str(), static_cast<int>(value.size()), ',');
    std::vector<std::string> entries;
    for (int i = 0; i < parser.GetCount(); ++i) {
        entries.push_back(Trim(parser.GetAt(i)));
    }
    return entries;
}

// Checks length and digits only, not whether month or hour exist. The fixed width matters: it
// makes the order of two dates as texts the same as their order in time.
bool IsPatchDate(const std::string& date) {
    return date.size() == 12 && date.find_first_not_of("0123456789") == std::string::npos;
}

// Works from a list of allowed characters, so separators, drive colons, blanks and all bytes
// outside ASCII are refused. "." and ".." consist of allowed characters and need their own test.
bool IsPackageName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (const char c : name) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '_' || c == '-' || c == '.';
        if (!allowed) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> PatchPlan::PackageFiles() const {
    std::vector<std::string> files;
    // Compares with each name already taken, so "A.OCX" after "a.ocx" is dropped and the first
    // spelling stays. The lists are short enough for a linear search.
    const auto add = [&files](const std::string& name) {
        for (const std::string& known : files) {
            if (platform::EqualsNoCase(known, name)) {
                return;
            }
        }
        files.push_back(name);
    };
    for (const auto* placements : {&windows, &destination, &newFolders}) {
        for (const Placement& placement : *placements) {
            for (const std::string& file : placement.files) {
                add(file);
            }
        }
    }
    for (const std::string& component : components) {
        add(component);
    }
    return files;
}

// Fills every field even after a refusal, so a caller must look at valid before using the rest.
PatchPlan ReadPatchPlan(const std::string& controlFile, const fs::path& installRoot) {
    PatchPlan plan;
    PlanReader reader(controlFile, plan);
    plan.date = ReadControlValue(controlFile, "Vesk98Patch", "Date", kShortValue);
    if (!IsPatchDate(plan.date)) {
        reader.Refuse("no date of twelve digits");
    }
    plan.unregister = reader.Names("UNREGISTER", "OCX", kShortValue);
    plan.windows = reader.Placements("WinDir", kFileList, [&](const std::string& key) {
        return installer::WindowsKeyFolder(installRoot, key);
    });
    plan.destination = reader.Placements("Destination", kFileList,
                                         [&](const std::string& key) { return FolderIn(installRoot, key); });
    plan.newFolders = reader.Placements("CRECOPY", kNewFolderList,
                                        [&](const std::string& key) { return FolderIn(installRoot, key); });
    plan.components = reader.Names("REGISTER", "OCX", kFileList);
    // These entries skip the package name rule because they are compared with a version text and
    // never become a path.
    plan.browserVersions = SplitList(ReadControlValue(controlFile, "REGISTER", "HTML", kShortValue));
    plan.postDir = Trim(ReadControlValue(controlFile, "POSTEXEC", "DIR", kShortValue));
    plan.postExec = Trim(ReadControlValue(controlFile, "POSTEXEC", "EXEC", kShortValue));
    // Both values are optional, so an empty one is accepted here, unlike an empty entry in a name
    // list.
    for (const std::string* name : {&plan.postDir, &plan.postExec}) {
        if (!name->empty() && !IsPackageName(*name)) {
            reader.Refuse("POSTEXEC: bad name \"" + *name + "\"");
        }
    }
    // Must stay after the last check, since any of the reads above may have set the error.
    plan.valid = plan.error.empty();
    return plan;
}

} // namespace patcher
