// favorite_profile.cpp: the favourites' profile values.
#include "client/shell/favorites/favorite_profile.h"

#include "client/shell/install_paths.h"
#include "client/shell/winapp.h"
#include "platform/text/cp949.h"

#include <cstdio>

namespace {

// Builds the favourites' paths from profile values and turns the numbered profile entries into
// records. Nothing is written back: the caller gets the records and the profile stays as it is.
constexpr char kSection[] = "Favorite";
// Only this much of a title is searched for its remark.
constexpr std::size_t kTitleScan = 256;

} // namespace

std::filesystem::path MemberFavoriteFile(const CWinApp& app) {
    return std::filesystem::path(app.GetProfileString("Path", "ExeDir")) /
           app.GetProfileString(kSection, "FavoriteFileName");
}

std::filesystem::path WebFavoritesFolder(const CWinApp& app) {
    return install::WindowsFolder(app.GetProfileString("Path", "SysDir")) / "Favorites";
}

std::vector<FAVORITE_RECORD> ReadProfileFavorites(const CWinApp& app) {
    std::vector<FAVORITE_RECORD> records;
    // A missing number counts as 0, and a negative one gives no records either.
    const int count = static_cast<int>(app.GetProfileInt(kSection, "Number", 0));
    for (int i = 0; i < count; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "Title%d", i);
        std::string title = app.GetProfileString(kSection, key);
        std::snprintf(key, sizeof key, "GoName%d", i);
        std::string goName = app.GetProfileString(kSection, key);
        // "Baduk (new)" becomes "Baduk ", with its space kept. A byte search is enough, since no
        // second byte of a CP949 character can equal "(".
        const auto paren = title.substr(0, kTitleScan).find('(');
        if (paren != std::string::npos) {
            title.resize(paren);
        }
        if (platform::EqualsNoCase(goName, "ONGO")) {
            goName = "DOLGAME";
        }
        // The 1 makes each entry a favourite; no groups come from the profile.
        records.push_back({1, std::move(title), std::move(goName)});
    }
    return records;
}
