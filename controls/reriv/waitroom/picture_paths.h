// picture_paths.h: the files the Go lobby's member picture strip shows: a member's picture by its
// letter ('A' to 'J' the men MAN01-MAN10 and 'K' to 'T' the women WOMAN01-WOMAN10 of the image
// folder's "reriv" folder, 'Y' a player's picture there, 'Z' the member's photo in the photo
// folder, or MAN01 of the image folder without one) and the picture and sound of a smiley command
// (1952-1976). A photo's path is made only from an ID of letters and digits.
#pragma once

#include <string>
#include <string_view>

namespace reriv {

std::string MemberPicturePath(const std::string& imageDir, const std::string& upDir, std::string_view id,
                              std::string_view letter);

// Both empty for a command outside 1952-1976.
void SmileyFiles(const std::string& imageDir, const std::string& voiceDir, int command, std::string& picture,
                 std::string& sound);

} // namespace reriv
