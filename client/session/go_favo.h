// go_favo.h: the GO_FAVO record, with which the main client tells the host the dates and sizes of
// its local Go table, recommended favourites, alias table and phone files after a login.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct GoFavoFile {
    // The name sent to the host.
    std::string name;
    // The file examined; a missing file is reported as of 1998-07-14 00:00:00 with size 0.
    std::filesystem::path path;
};

// "GO_FAVO|<count>|" and, per file, "<name>|<yyyymmddhhmmss local time>|<size>|".
std::string GoFavoRecord(const std::vector<GoFavoFile>& files);
