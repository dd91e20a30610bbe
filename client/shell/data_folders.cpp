// data_folders.cpp: the data folders that start-up creates, one level each.
#include "client/shell/lumo_app.h"

void CLumoApp::CreateDataFolders() {
    for (const char* key : {"TempDir", "DownDir", "UpDir", "ImageOnDir", "TimeDir", "ZvsDir"}) {
        const std::string folder = GetProfileString("Path", key);
        if (!folder.empty()) {
            std::error_code ec;
            std::filesystem::create_directory(folder, ec);
        }
    }
}
