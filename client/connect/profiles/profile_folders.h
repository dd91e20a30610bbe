// profile_folders.h: the install folders the profile dialogs read ("Path" section of the client's
// profile): the program folder (phone book), the image folder (page pictures) and the script folder
// (login scripts). Empty while no application object exists.
#pragma once

#include <string>

class QWidget;

std::string ProfileFolder(const char* key);

// The script file chooser of the script page and the settings-change dialog: an existing "*.SCR"
// file, starting in the script folder. The chosen full path, or false when the member cancels (or
// the path is longer than the 255 bytes a script path may have).
bool ChooseScriptFile(QWidget* owner, std::string& path);
