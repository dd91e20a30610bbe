// picture_files.h: the kinds of file the viewer knows by extension, and the pictures of a folder in
// the order the picture window visits them: grouped by pattern (".JPG", ".JPEG", ".CMP", ".GIF",
// ".BMP", ".TGA"), by name within each group. Extensions compare without regard to case.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The extension with its dot ("" when the file name has none).
std::string FileExtension(std::string_view path);
bool IsPictureExtension(std::string_view extension);
bool IsMediaExtension(std::string_view extension);
bool IsProgramExtension(std::string_view extension);

// Full paths (folder + name) of the folder's picture files; folders and unreadable entries left out.
std::vector<std::string> ListPictureFiles(const std::filesystem::path& folder);

// The index of the entry equal to path without regard to case, or -1.
int FindPicture(const std::vector<std::string>& list, std::string_view path);
