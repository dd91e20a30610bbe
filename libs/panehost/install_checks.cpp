// install_checks.cpp: the row check, the browser check and the check of a creation request.
#include "libs/panehost/install_checks.h"

#include "libs/panehost/service_choice.h"
#include "libs/panehost/service_table.h"
#include "platform/com/class_store.h"
#include "platform/com/module_loader.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/registry/registry_values.h"
#include "platform/sysinfo/system_identity.h"
#include "veskutil/browserversion.h"
#include "veskutil/fileversion.h"
#include "veskutil/menuitem.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace panehost {
namespace {

// Decides whether a requested control can be created from the program folder, and names the
// cabinet to fetch when it cannot. CheckExist turns a request into a table row through
// ChooseService, and CheckRow then tests file, version and registration in that order.
// CheckBrowser first puts the matching browser build in place and only then hands over to
// CheckRow. RemoveRegistration undoes the last of these tests, so the next CheckRow has to
// register the control again.
constexpr char kProfileRoot[] = "Software\\Orvane\\LumoWin\\";
constexpr int kPagePlain = 1218;
constexpr int kPageWebModem = 1219;
constexpr int kPageWebOther = 1220;

// "현 IE 버젼(%s) 에서는 Veskaro98이 정상동작하지 않습니다. \r\nIE 3.02 이상을 설치하십시오."
constexpr char kOldBrowser[] =
    "\xC7\xF6 IE \xB9\xF6\xC1\xAF(%s) \xBF\xA1\xBC\xAD\xB4\xC2 Veskaro98\xC0\xCC "
    "\xC1\xA4\xBB\xF3\xB5\xBF\xC0\xDB\xC7\xCF\xC1\xF6 \xBE\xCA\xBD\xC0\xB4\xCF\xB4\xD9. "
    "\r\nIE 3.02 \xC0\xCC\xBB\xF3\xC0\xBB \xBC\xB3\xC4\xA1\xC7\xCF\xBD\xCA\xBD\xC3\xBF\xC0.";

std::string FileVersionOf(const fs::path& file) {
    CFileVersion version;
    // A file that cannot be opened gives an empty version, which goes to the version rule like any
    // other text.
    return version.Open(file.string()) ? version.QueryValue("FileVersion") : std::string();
}

bool IsRegistered(const std::string& progId) {
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(progId, &clsid));
}

// Loads the control file by its path in the program folder and runs its self-registration; the
// program id must be registered afterwards.
bool RegisterInPlace(const fs::path& file, const std::string& progId) {
    return SUCCEEDED(platform::RegisterServer(file.string())) && IsRegistered(progId);
}

// "{8-4-4-4-12}" hexadecimal digits.
bool IsWellFormedClassId(const std::string& text) {
    // 38 is two braces, 32 digits and 4 hyphens. With the brace at index 0, the first 8 digits
    // take 1 to 8, so the hyphens fall on 9, 14, 19 and 24.
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') {
        return false;
    }
    for (std::size_t i = 1; i < 37; ++i) {
        const char c = text[i];
        if (i == 9 || i == 14 || i == 19 || i == 24) {
            if (c != '-') {
                return false;
            }
        } else if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// Copies source over target through a new file renamed into place: the old file may still be loaded,
// and writing into a loaded module would change the code that runs.
bool ReplaceFile(const fs::path& source, const fs::path& target) {
    // The new file lies beside the target (HTML.OCX.new~ for HTML.OCX), so the rename stays within
    // one folder.
    fs::path fresh = target;
    fresh += ".new~";
    std::error_code error;
    fs::copy_file(source, fresh, fs::copy_options::overwrite_existing, error);
    if (!error) {
        fs::rename(fresh, target, error);
    }
    // A failed copy and a failed rename both end here: the leftover is removed and the target
    // keeps its old content.
    if (error) {
        fs::remove(fresh, error);
        return false;
    }
    return true;
}

} // namespace

std::string ReadClientProfile(const std::string& section, const std::string& key) {
    return platform::ReadRegistryString(HKEY_CURRENT_USER, kProfileRoot + section, key);
}

BOOL CheckRow(int row, const std::string& exeDir, std::string* cab) {
    if (row < 0 || static_cast<std::size_t>(row) >= kServiceTable.size()) {
        return FALSE;
    }
    const ServiceRow& entry = kServiceTable[static_cast<std::size_t>(row)];
    const auto file = exeDir.empty() ? std::nullopt : platform::FindFileNoCase(exeDir, entry.file);
    if (file && VersionPasses(FileVersionOf(*file), entry.progId)) {
        // The file is loaded for self-registration only when the program id is unknown; a
        // registered control is not loaded by this check.
        if (IsRegistered(entry.progId) || RegisterInPlace(*file, entry.progId)) {
            return TRUE;
        }
    }
    if (cab) {
        *cab = entry.cabinet;
    }
    return FALSE;
}

BOOL CheckBrowser(const std::string& exeDir, std::string* cab) {
    const std::string browser = veskutil::ReadBrowserVersion();
    bool warn = false;
    const int build = BrowserBuild(browser, &warn);
    if (warn) {
        // The format's size already counts its terminator and the two bytes of %s, so adding the
        // version's length always leaves enough room.
        std::vector<char> text(sizeof kOldBrowser + browser.size());
        std::snprintf(text.data(), text.size(), kOldBrowser, browser.c_str());
        platform::AfxMessageBox(text.data());
    }
    bool inPlace = false;
    if (!exeDir.empty()) {
        const auto installed = platform::FindFileNoCase(exeDir, "HTML.OCX");
        inPlace = installed && ThirdVersionNumber(FileVersionOf(*installed)) == build;
        if (!inPlace) {
            // Build 3, for example, looks for WEBLEAF3.OCX.
            const std::string own = "WEBLEAF" + std::to_string(build) + ".OCX";
            if (const auto source = platform::FindFileNoCase(exeDir, own)) {
                // An installed file is replaced under the spelling it has, so no second HTML.OCX
                // that differs only in case appears beside it.
                const fs::path target = installed ? *installed : fs::path(exeDir) / "HTML.OCX";
                // The version is read again after the copy: a source whose name and version
                // disagree does not count as in place.
                inPlace = ReplaceFile(*source, target) && ThirdVersionNumber(FileVersionOf(target)) == build;
            }
        }
    }
    // Set here because CheckRow leaves cab alone when it succeeds and is not reached when no
    // suitable build is in place.
    if (cab) {
        *cab = kServiceTable[kRowHtml].cabinet;
    }
    return inPlace ? CheckRow(kRowHtml, exeDir, cab) : FALSE;
}

BOOL CheckExist(int type, const CMenuItem* item, const std::string& exeDir, std::string* cab, BOOL* sendPage,
                int* pageCode, BOOL* pending) {
    *pending = FALSE;
    *sendPage = TRUE;
    *pageCode = kPagePlain;
    // Type 7 needs no control, so the answer is yes without a look at the folder, and cab stays as
    // it was.
    if (type == 7) {
        *sendPage = FALSE;
        return TRUE;
    }
    if (type == 0) {
        return CheckRow(kRowZvshost, exeDir, cab);
    }
    // CreateServiceBridge refuses the same types without a node; the two tests must agree, or a
    // request could pass the check and then fail.
    if (!item && type >= 1 && type <= 3) {
        return FALSE; // no node, no service
    }
    const ServiceChoice choice =
        item ? ChooseService(type, item->m_strPage, item->m_strScript) : ChooseService(type, {}, {});
    switch (choice.action) {
    case ServiceChoice::Action::Presentation:
        return CheckRow(kRowZvshost, exeDir, cab);
    case ServiceChoice::Action::WebByScript:
        if (ReadClientProfile("Services", "ConnectMode") == "A") {
            *pageCode = kPageWebModem;
            // On NT in mode A the answer is TRUE before the browser is checked, with pending set
            // and cab untouched. On other systems the browser check still follows, with the modem
            // page code.
            if (platform::GetSystemIdentity().platformId == platform::VER_PLATFORM_WIN32_NT) {
                *pending = TRUE;
                return TRUE;
            }
        } else {
            *pageCode = kPageWebOther;
        }
        return CheckBrowser(exeDir, cab);
    case ServiceChoice::Action::Window:
        if (choice.wrapper == Wrapper::CHtml) {
            return CheckBrowser(exeDir, cab);
        }
        // The wrapper leads to its class, whose program id finds the row. CHtml is handled above
        // because its build must be chosen first.
        return CheckRow(RowOfProgId(ServiceClassOf(choice.wrapper).progId), exeDir, cab);
    default:
        return FALSE;
    }
}

void RemoveRegistration(const std::string& progId) {
    // Read before the program id's key is deleted, since the class id is found only beneath it.
    const std::string clsid = platform::ReadRegistryString(HKEY_CLASSES_ROOT, progId + "\\CLSID", "");
    if (RegDeleteKey(HKEY_CLASSES_ROOT, progId.c_str()) != ERROR_SUCCESS) {
        return;
    }
    // An empty value would make the path below name the CLSID key itself instead of one class
    // under it.
    if (IsWellFormedClassId(clsid)) {
        RegDeleteKey(HKEY_CLASSES_ROOT, ("CLSID\\" + clsid).c_str());
    }
}

} // namespace panehost
