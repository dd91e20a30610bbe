// file_steps.h: the file operations of the component installer, as the journal and the install
// script need them: a copy that replaces its target in one rename, deleting, and "giving the normal
// attribute" (owner read and write). None creates a folder and none follows a link at the target.
#pragma once

#include <filesystem>

namespace installer {

// Copies the regular file from over to, keeping from's permission bits. The new contents go to a
// temporary file beside to and replace it with one rename, so a failure leaves to as it was. False
// when from is not a readable regular file or to's folder does not exist.
bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes the file (a link itself, never what it points at).
bool DeleteFile(const std::filesystem::path& file);

// Removes a file, a link or a folder with everything below it, never following a link. True when
// nothing is left at the path.
bool RemoveTree(const std::filesystem::path& path);

// Whether anything (a link too) is at that path.
bool Exists(const std::filesystem::path& path);

// Lets the owner read and write a regular file or folder; links and missing paths are left alone.
void MakeNormal(const std::filesystem::path& path);

} // namespace installer
