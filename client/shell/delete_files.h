// delete_files.h: emptying a folder of the files that match a wildcard pattern, as start-up does
// for the temporary folder and the presentation cache, and the folder settings page does on request.
#pragma once

#include <string>

// Deletes the files directly inside folder whose names match pattern ('*' any run of characters,
// '?' one; letters without regard to case; "*.*" every name). Sub-folders stay, and so does
// anything that cannot be deleted. Nothing happens for an empty folder or one that cannot be read.
void DeleteFilesInFolder(const std::string& folder, const std::string& pattern);
