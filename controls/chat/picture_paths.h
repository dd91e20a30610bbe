// picture_paths.h: the files of the picture strip: a participant's picture by picture letter ('A'
// to 'J' the man pictures MAN01-MAN10, others the woman pictures from WOMAN01, 'Z' the participant's
// photo in the photo folder, or MAN01 without one) and the smiley picture of an action command
// (1952-1975: SMILEY01-SMILEY24). A photo's path is made only from an ID of letters and digits.
#pragma once

#include <string>
#include <string_view>

namespace chat_pictures {

// A photo ID: at most 9 letters and digits.
bool IsPlainId(std::string_view id);

// imageDir holds the character pictures, upDir the photos (ID.BMP, else ID.JPG).
std::string PicturePath(const std::string& imageDir, const std::string& upDir, std::string_view id,
                        std::string_view letter);
// Empty for a command outside 1952-1975.
std::string ActionPicturePath(const std::string& imageDir, int command);

} // namespace chat_pictures
