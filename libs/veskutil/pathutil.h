// pathutil.h: taking CP949 file paths apart and building new file names. Either '\' or '/' may
// separate folders in the paths given; new paths are joined with '/'. There are no drive letters.
#pragma once

#include "platform/core/wintypes.h"

#include <string>

// The part after the last '\' or '/' (the whole path when it has neither); empty for a null path.
std::string TrimPath(const char* path);
// TRUE when the file or folder exists.
BOOL CheckFileExist(const std::string& path);
// The text after the last '.' of the whole path; empty when there is none or it ends the path.
std::string ExtractExtension(const std::string& path);
// Appends '.' and ext (a null ext counts as empty).
void ExtensionAdd(std::string& path, const char* ext);
// The text before the last '\', or when there is none before the last '/'; the whole path when it
// has neither; empty for a null path.
std::string ExtractPath(const char* path);
// out = path without its file extension + "." + ext. FALSE when path is empty or ext is null.
BOOL GetFilenameWithNewExtension(std::string& out, const std::string& path, const char* ext);
// out = folder + "/" + file name of path without its extension + "." + ext. FALSE when path or
// folder is empty or ext is null.
BOOL GetNewFullPathNameWithExt(std::string& out, const std::string& path, const std::string& folder,
                               const char* ext);
