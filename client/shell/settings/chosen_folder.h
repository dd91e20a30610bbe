// chosen_folder.h: the folder of a file the member picked, as the settings pages keep it when the
// member chooses a folder by picking any file in it.
#pragma once

#include <string>

// The text before the file's last separator ('/' or '\'). The root folder stays "/": an empty text
// would read as "no folder" to the pages that store it.
std::string FolderOfChosenFile(const std::string& path);
