// chosen_folder.cpp: the folder part of a chosen file's path.
#include "client/shell/settings/chosen_folder.h"

std::string FolderOfChosenFile(const std::string& path) {
    const std::size_t sep = path.find_last_of("/\\");
    if (sep == std::string::npos) {
        return path;
    }
    return sep == 0 ? path.substr(0, 1) : path.substr(0, sep);
}
