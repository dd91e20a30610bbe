// picture_files.cpp: extension tables and the picture list of a folder.
#include "controls/viewer/picture_files.h"

#include <algorithm>
#include <strings.h>

namespace {

// Sorts files into kinds by extension and lists the pictures of a folder. FileExtension cuts the
// extension out of a path, the tables decide its kind, and FindPicture gives a path's position in
// the list from ListPictureFiles. The order of this first table is also the order of the groups in
// that list.
constexpr const char* kPicturePatterns[] = {".JPG", ".JPEG", ".CMP", ".GIF", ".BMP", ".TGA"};
constexpr const char* kMediaExtensions[] = {".MP3", ".MP2", ".RMI",  ".WAV", ".MID", ".RA",
                                            ".AVI", ".MPG", ".MPEG", ".MOV", ".QT",  ".DAT"};

bool SameNoCase(std::string_view a, std::string_view b) {
    // The lengths are compared first because string_view data need not end in a zero and
    // strncasecmp is given only one length.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

template <std::size_t N> bool InTable(std::string_view extension, const char* const (&table)[N]) {
    return std::any_of(std::begin(table), std::end(table),
                       [extension](const char* entry) { return SameNoCase(extension, entry); });
}

} // namespace

std::string FileExtension(std::string_view path) {
    // Dots in folder names must not count: "a.b/readme" gives an empty string, "x/a.tar.gz" gives
    // ".gz".
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

bool IsPictureExtension(std::string_view extension) {
    return InTable(extension, kPicturePatterns);
}

bool IsMediaExtension(std::string_view extension) {
    return InTable(extension, kMediaExtensions);
}

bool IsProgramExtension(std::string_view extension) {
    return SameNoCase(extension, ".EXE");
}

std::vector<std::string> ListPictureFiles(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // The error-code forms do not throw. A folder that cannot be opened gives an empty list, and a
    // failure midway keeps the names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) {
            names.push_back(it->path().filename().string());
        }
    }
    // Directory order is unspecified. This sort goes by byte value, so B.jpg comes before a.jpg.
    std::sort(names.begin(), names.end());
    std::vector<std::string> list;
    // One pass for each pattern makes the groups: a.gif, b.jpeg and c.jpg come out as c.jpg,
    // b.jpeg, a.gif.
    for (const char* pattern : kPicturePatterns) {
        for (const std::string& name : names) {
            if (SameNoCase(FileExtension(name), pattern)) {
                list.push_back((folder / name).string());
            }
        }
    }
    return list;
}

int FindPicture(const std::vector<std::string>& list, std::string_view path) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Whole paths are compared as text, so the folder must be spelled as in the list. Of names
        // differing only in case, the first wins.
        if (SameNoCase(list[i], path)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}
