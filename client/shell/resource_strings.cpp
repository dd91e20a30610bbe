// resource_strings.cpp: the string table and the picture files of the main program.
#include "client/shell/resource_strings.h"

#include "client/shell/resource.h"

#include <map>

namespace {

std::filesystem::path g_resourceFolder;

const std::map<UINT, std::string>& StringTable() {
    static const std::map<UINT, std::string> table = {
        {IDR_MAINFRAME, "Veskaro98\n\nLumo\n\n\nLumowin.Document\nLumo Document"},
        {IDS_APP_TITLE, "Veskaro98"},
        // "원하는 서비스로 이동하려면 F5를 입력후 GO명을 입력하세요..."
        {IDS_GO_HINT,
         "\xBF\xF8\xC7\xCF\xB4\xC2 \xBC\xAD\xBA\xF1\xBD\xBA\xB7\xCE \xC0\xCC\xB5\xBF\xC7\xCF"
         "\xB7\xC1\xB8\xE9 F5\xB8\xA6 \xC0\xD4\xB7\xC2\xC8\xC4 GO\xB8\xED\xC0\xBB \xC0\xD4\xB7\xC2"
         "\xC7\xCF\xBC\xBC\xBF\xE4..."},
        {AFX_IDS_APP_TITLE, "lumowin"},
        // The two menu-item panes are sized to their text when a service shows.
        {ID_INDICATOR_MENUTITLE, ""},
        {ID_INDICATOR_MENUHEADER, ""},
        // "포트" (port)
        {ID_INDICATOR_PORT, "\xC6\xF7\xC6\xAE"},
        // "연결시간" (connected time)
        {ID_INDICATOR_CONNECTTIME, "\xBF\xAC\xB0\xE1\xBD\xC3\xB0\xA3"},
        // The web mail pop-up: "메일 읽기(&R)", "메일 쓰기(&W)", "뉴스 그룹(&N)"
        {IDS_WEB_MAIL_READ, "\xB8\xDE\xC0\xCF \xC0\xD0\xB1\xE2(&R)"},
        {IDS_WEB_MAIL_WRITE, "\xB8\xDE\xC0\xCF \xBE\xB2\xB1\xE2(&W)"},
        {IDS_WEB_NEWS, "\xB4\xBA\xBD\xBA \xB1\xD7\xB7\xEC(&N)"},
    };
    return table;
}

QPixmap LoadPicture(const std::string& name) {
    QPixmap picture;
    if (!g_resourceFolder.empty()) {
        picture.load(QString::fromStdString((g_resourceFolder / name).string()));
    }
    return picture;
}

} // namespace

bool LoadResString(UINT id, std::string& text) {
    const auto& table = StringTable();
    const auto it = table.find(id);
    if (it == table.end()) {
        return false;
    }
    text = it->second;
    return true;
}

std::string LoadResString(UINT id) {
    std::string text;
    LoadResString(id, text);
    return text;
}

void SetResourceFolder(const std::filesystem::path& folder) {
    g_resourceFolder = folder;
}

QPixmap LoadResBitmap(UINT id) {
    return LoadPicture("bitmap-" + std::to_string(id) + ".png");
}

QPixmap LoadResIcon(UINT id) {
    return LoadPicture("icon-" + std::to_string(id) + ".png");
}
