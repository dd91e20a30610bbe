// picture_paths.cpp: the picture strip's file names, found without regard to case.
#include "controls/chat/picture_paths.h"

#include "platform/files/file_names.h"

#include <cctype>
#include <cstdio>

namespace chat_pictures {
namespace {

// Turns a picture letter, photo ID or action command into a file path. The public functions choose
// the name, and this helper looks it up without regard to case; when nothing is found it returns
// the plain joined path, so a result does not prove that the file exists.
std::string InFolder(const std::string& folder, const std::string& name) {
    if (const auto found = platform::FindFileNoCase(folder, name)) {
        return found->string();
    }
    return folder + "/" + name;
}

// Pads to two digits: "MAN" and 3 give "MAN03.BMP".
std::string Numbered(const char* stem, int number) {
    char name[24];
    std::snprintf(name, sizeof name, "%s%.2d.BMP", stem, number);
    return name;
}

} // namespace

// Letters and digits alone keep separators and dots out of the file name. The cast is needed
// because isalnum is undefined for negative char values.
bool IsPlainId(std::string_view id) {
    if (id.empty() || id.size() > 9) {
        return false;
    }
    for (const char c : id) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

std::string PicturePath(const std::string& imageDir, const std::string& upDir, std::string_view id,
                        std::string_view letter) {
    // A 'Z' anywhere in the text counts, not just in first place.
    if (letter.find('Z') != std::string_view::npos) {
        if (IsPlainId(id) && !upDir.empty()) {
            for (const char* extension : {".BMP", ".JPG"}) {
                if (const auto photo = platform::FindFileNoCase(upDir, std::string(id) + extension)) {
                    return photo->string();
                }
            }
        }
        return InFolder(imageDir, "MAN01.BMP");
    }
    // 'C' is 67, so 67 - 64 gives MAN03.
    const int code = letter.empty() ? 0 : static_cast<unsigned char>(letter.front());
    if (code >= 'A' && code <= 'J') {
        return InFolder(imageDir, Numbered("MAN", code - 64));
    }
    // Letters past the woman pictures keep the numbering; a missing file shows no picture.
    const int number = code - 74;
    // 'K' is 75 and gives WOMAN01; an empty letter falls below zero and is held at WOMAN00.
    return InFolder(imageDir, Numbered("WOMAN", number < 0 ? 0 : number));
}

std::string ActionPicturePath(const std::string& imageDir, int command) {
    if (command < 1952 || command > 1975) {
        return {};
    }
    return InFolder(imageDir, Numbered("SMILEY", command - 1951));
}

} // namespace chat_pictures
