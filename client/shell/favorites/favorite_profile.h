// favorite_profile.h: what the favourites take from the client's profile: where the member's
// favourites file and the web favourites folder lie, and the favourites that older versions kept in
// the profile itself (section "Favorite": "Number", "Title<i>", "GoName<i>"), which move into the
// favourites file once. Texts are CP949.
#pragma once

#include "client/shell/favorites/favorite_file.h"

#include <filesystem>
#include <vector>

class CWinApp;

// The program folder ("Path"/"ExeDir") and "Favorite"/"FavoriteFileName".
std::filesystem::path MemberFavoriteFile(const CWinApp& app);
// "Favorites" in the Windows folder of the install ("Path"/"SysDir").
std::filesystem::path WebFavoritesFolder(const CWinApp& app);

// The favourites kept in the profile, in order: each title cut before its first "(" and the Go
// name "ONGO" (in any case) renamed "DOLGAME".
std::vector<FAVORITE_RECORD> ReadProfileFavorites(const CWinApp& app);
