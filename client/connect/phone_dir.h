// phone_dir.h: the access phone book "PhoneDir.ini" in the program folder, which the host keeps
// current: a count of areas, and per area (a section named by its decimal index) a title and its
// numbers, each followed by "|". Read by the phone-book and access-number dialogs; texts are CP949.
#pragma once

#include <string>
#include <vector>

// The phone book's path in the program folder.
std::string PhoneDirPath(const std::string& programFolder);

// The area titles in index order, as many as the file's count says (an area without its section
// has an empty title). A missing file has no areas. A title is cut to 39 bytes, never inside a
// double-byte character.
std::vector<std::string> ReadPhoneAreas(const std::string& path);

// The numbers of an area in file order, empty pieces left out. Only the first 255 bytes of the
// number text count; a number cut off by that limit, or longer than 31 bytes, is left out, since
// dialling part of a number would reach a wrong line.
std::vector<std::string> ReadPhoneNumbers(const std::string& path, int area);
