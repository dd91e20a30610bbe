// picture_paths.cpp: the member picture strip's file names, found without regard to case.
#include "controls/reriv/waitroom/picture_paths.h"

#include "platform/files/file_names.h"

#include <cctype>
#include <cstdio>

namespace reriv {
namespace {

constexpr int kFirstSmiley = 1952;
constexpr int kLastSmiley = 1976;
// Photo names are member IDs, which are at most this long.
constexpr std::size_t kMaxPhotoId = 12;

// relative ("reriv/MAN01.BMP" or a plain name) below folder, each part found without regard to case.
std::string InFolder(const std::string& folder, const std::string& relative) {
    if (const auto found = platform::ResolvePathNoCase(folder, relative)) {
        return found->string();
    }
    return folder + "/" + relative;
}

std::string Numbered(const char* stem, int number, const char* extension) {
    char name[32];
    std::snprintf(name, sizeof name, "%s%.2d%s", stem, number, extension);
    return name;
}

bool IsPhotoId(std::string_view id) {
    if (id.empty() || id.size() > kMaxPhotoId) {
        return false;
    }
    for (const char c : id) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string MemberPicturePath(const std::string& imageDir, const std::string& upDir, std::string_view id,
                              std::string_view letter) {
    if (letter.find('Z') != std::string_view::npos) {
        if (IsPhotoId(id) && !upDir.empty()) {
            for (const char* extension : {".BMP", ".JPG"}) {
                if (const auto photo = platform::FindFileNoCase(upDir, std::string(id) + extension)) {
                    return photo->string();
                }
            }
        }
        return InFolder(imageDir, "MAN01.BMP");
    }
    const int code = letter.empty() ? 0 : static_cast<unsigned char>(letter.front());
    if (code >= 'A' && code <= 'J') {
        return InFolder(imageDir, Numbered("reriv/MAN", code - 'A' + 1, ".BMP"));
    }
    if (code == 'Y') {
        return InFolder(imageDir, "reriv/reriver.BMP");
    }
    // Letters outside the woman pictures name a file that is not there: the box stays white.
    const int number = code - 'K' + 1;
    return InFolder(imageDir, Numbered("reriv/WOMAN", number < 0 ? 0 : number, ".BMP"));
}

void SmileyFiles(const std::string& imageDir, const std::string& voiceDir, int command, std::string& picture,
                 std::string& sound) {
    picture.clear();
    sound.clear();
    if (command < kFirstSmiley || command > kLastSmiley) {
        return;
    }
    const int number = command - kFirstSmiley + 1;
    picture = InFolder(imageDir, Numbered("SMILEY", number, ".BMP"));
    sound = InFolder(voiceDir, Numbered("SMILEY", number, ".WAV"));
}

} // namespace reriv
