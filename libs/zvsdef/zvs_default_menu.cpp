// zvs_default_menu.cpp: the default menu's data, its frame file and its objects.
#include "zvsdef/zvs_default_menu.h"

#include "platform/core/clock.h"
#include "platform/text/cp949.h"

#include "zvscore/button_obj.h"
#include "zvscore/cache_mgr.h"
#include "zvscore/container_obj.h"
#include "zvscore/frame_obj.h"
#include "zvscore/image_obj.h"
#include "zvscore/object_mgr.h"
#include "zvscore/ocl_unit.h"
#include "zvscore/text_obj.h"
#include "zvscore/zvml_archive.h"
#include "zvscore/zvs_mgr.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace {

// The page's size and the places of its parts.
constexpr int kWidth = 600;
constexpr int kHeight = 440;
constexpr int kMargin = 20;
constexpr int kButtonWidth = 130;
constexpr int kButtonHeight = 24;
constexpr int kButtonsPerRow = 4;
constexpr int kLineHeight = 20;
constexpr int kPictureWidth = 160;
constexpr int kPictureHeight = 120;
constexpr COLORREF kInk = 0x00000000;
constexpr COLORREF kTitleInk = 0x00802000;
constexpr COLORREF kButtonFace = 0x00F0E0D0;

// A text in the current stamp form, so that the cache keeps the written frame file.
std::string Stamp() {
    const std::tm local = platform::LocalNow();
    char text[80];
    std::snprintf(text, sizeof text, "%02d%02d%02d%02d%02d%02d", local.tm_year % 100, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Quotes a title for a frame-text line: quotes and line breaks inside it would end the line.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c != '"' && c != '\\' && c != '\r' && c != '\n') {
            out += c;
        }
    }
    return out + "\"";
}

CTextObj* AddText(CContainerObj* page, const std::string& text, RECT area, int size, COLORREF ink) {
    auto* object = dynamic_cast<CTextObj*>(ZVSMgr::GetObjectMgr()->CreateObject(0x100F));
    if (object == nullptr) {
        return nullptr;
    }
    object->SetArea(&area);
    object->SetFontSize(size);
    object->SetForeColor(ink);
    object->SetTransparent(1);
    object->SetTextData(text.c_str());
    page->AddObj(object);
    object->RecalcArea();
    return object;
}

// The entry's page code as the word of a command the unit's actions send without one ("MU" becomes
// "MU <code>"), so that one unit serves every entry.
void AddUnitActions(CZVMLObj* object, CZVMLObj* root, const std::string& code) {
    CDefAction* actions = object->GetDefAction();
    actions->InitDefAction(CDefAction::kSlots);
    const CDefAction* from = root->GetDefAction();
    for (int slot = 0; slot < from->GetSlotNum(); ++slot) {
        for (const tagDEFACTION& action : *from->GetActionList(slot)) {
            const bool bare = action.code == ZMLOP_SENDBROWSER && !action.arg.empty() &&
                              action.arg.find(' ') == std::string::npos;
            actions->AddDefAction(slot, action.code, bare ? action.arg + " " + code : action.arg);
        }
    }
}

// An entry made from its object unit: a copy of the unit's single root object in the entry's place,
// showing the entry's title; null when the unit is gone or its root is no single content object
// without resources of its own (those belong to the unit, not to a copy).
CContentObj* UnitEntry(CContainerObj* page, const CZVSDefaultMenu::Entry& entry, RECT area) {
    if (entry.unit == nullptr || ZVSMgr::GetOCLManager()->IsValidOCLUnit(entry.unit) != 1) {
        return nullptr;
    }
    CZVMLObj* root = entry.unit->GetZVMLObj();
    if (root == nullptr || (root->GetType() & ZVML_TYPE_CONTAINER) != 0 || root->GetResourceNum() != 0) {
        return nullptr;
    }
    CZVMLObj* made = ZVSMgr::GetObjectMgr()->CreateObject(root->GetType());
    auto* object = dynamic_cast<CContentObj*>(made);
    if (object == nullptr) {
        delete made;
        return nullptr;
    }
    try {
        *made = *root;
    } catch (const CCopyObjException&) {
        delete made;
        return nullptr;
    }
    AddUnitActions(object, root, entry.code);
    // As a loaded unit's root: the font is taken and a script of the unit's set up.
    object->WindowProc(WM_OBJ_INITSCRIPT, 0, 0);
    object->SetArea(&area);
    if (auto* text = dynamic_cast<CTextObj*>(object)) {
        text->SetTextData(entry.title.c_str());
    } else if (auto* button = dynamic_cast<CButtonObj*>(object)) {
        button->SetCaption(entry.title.c_str());
    }
    object->SetName(entry.code);
    page->AddObj(object);
    object->RecalcArea();
    return object;
}

// An entry: made from its unit when the unit is there, else a text that asks for its page code as a
// menu request when clicked.
void AddEntry(CContainerObj* page, const CZVSDefaultMenu::Entry& entry, RECT area, bool button) {
    if (UnitEntry(page, entry, area) != nullptr) {
        return;
    }
    CTextObj* object = AddText(page, entry.title, area, 12, kInk);
    if (object == nullptr) {
        return;
    }
    if (button) {
        object->SetTransparent(0);
        object->SetBackColor(kButtonFace);
    }
    // Named by its page code, so that a page's script can find it.
    object->SetName(entry.code);
    object->GetDefAction()->InitDefAction(CDefAction::kSlots);
    object->GetDefAction()->AddDefAction(1, ZMLOP_SENDBROWSER, "MU " + entry.code);
}

// A picture file by its extension, in any case.
bool IsPictureFile(const std::filesystem::path& file) {
    const std::string extension = platform::AsciiUpper(file.extension().string());
    return extension == ".JPG" || extension == ".JPEG" || extension == ".GIF" || extension == ".BMP";
}

// The name under which the picture cache holds a picture: a plain name as it is; a picture given as
// an absolute path (the quick picture) is copied into the picture cache first, so that the engine
// loads it like any cached picture. Only a picture file is copied, as the names come from the host.
// Empty when there is no picture or it cannot be copied.
std::string CachedPicture(const std::string& picture) {
    if (picture.find_first_of("/\\") == std::string::npos) {
        return picture;
    }
    const std::filesystem::path from(picture);
    const std::string name = from.filename().string();
    const char* cache = ZVSMgr::GetCacheMgr()->GetIMGDir();
    std::error_code error;
    if (cache[0] == '\0' || !from.is_absolute() || !CCacheMgr::IsSafeName(name.c_str()) ||
        !IsPictureFile(from) || !std::filesystem::is_regular_file(from, error)) {
        return {};
    }
    std::filesystem::copy_file(from, std::filesystem::path(cache) / name,
                               std::filesystem::copy_options::update_existing, error);
    return error ? std::string() : name;
}

// A picture of the menu, stretched into its area; its load starts once the page is in the frame.
CImageObj* AddPicture(CContainerObj* page, RECT area) {
    auto* image = dynamic_cast<CImageObj*>(ZVSMgr::GetObjectMgr()->CreateObject(ZVML_IMAGE));
    if (image == nullptr) {
        return nullptr;
    }
    image->SetArea(&area);
    image->SetResizable(1);
    image->SetBorder(0);
    page->AddObj(image);
    return image;
}

} // namespace

CZVSDefaultMenu::CZVSDefaultMenu() = default;

CZVSDefaultMenu::~CZVSDefaultMenu() = default;

void CZVSDefaultMenu::Reset() {
    m_strTitle.clear();
    m_strHeader.clear();
    m_strComment1.clear();
    m_strComment2.clear();
    m_strImage1.clear();
    m_strImage2.clear();
    m_strOption.clear();
    m_pFrame = nullptr;
    m_Groups.clear();
    m_ListGroups.clear();
}

CZVSDefaultMenu::Group* CZVSDefaultMenu::AddGroup(const char* name) {
    auto group = std::make_unique<Group>();
    group->named = name != nullptr;
    group->name = name != nullptr ? name : "";
    m_Groups.push_back(std::move(group));
    return m_Groups.back().get();
}

int CZVSDefaultMenu::AddMenu(Group* group, const char* title, const char* code, COCLUnit* unit) {
    if (group == nullptr) {
        return 0;
    }
    group->entries.push_back({title != nullptr ? title : "", code != nullptr ? code : "", unit});
    return 1;
}

int CZVSDefaultMenu::AddListGroupName(const char* name) {
    AddGroup(name);
    m_ListGroups.push_back(std::move(m_Groups.back()));
    m_Groups.pop_back();
    return 1;
}

int CZVSDefaultMenu::AddListMenu(const char* title, const char* code, COCLUnit* unit) {
    if (m_ListGroups.empty()) {
        AddListGroupName(nullptr);
    }
    return AddMenu(m_ListGroups.back().get(), title, code, unit);
}

int CZVSDefaultMenu::GetDefaultZVSName(char* out, int room) {
    char name[16];
    std::snprintf(name, sizeof name, "DEFMENU%d.ZVS", m_nBuilds % 2);
    if (out == nullptr || room <= static_cast<int>(std::strlen(name))) {
        return 0;
    }
    ++m_nBuilds;
    std::snprintf(out, static_cast<std::size_t>(room), "%s", name);
    CCacheMgr* cache = ZVSMgr::GetCacheMgr();
    if (cache->GetZVSDir()[0] == '\0') {
        return 1;
    }
    char path[CCacheMgr::kSlotChars] = {};
    if (cache->GetZVSCacheFile(path, name) == 1) {
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file << "VR 2 0\nFR 0 0 0 0 " << kWidth << ' ' << kHeight << "\nWT " << Quoted(m_strTitle) << "\n";
        if (file.good()) {
            file.close();
            cache->WriteTimeStamp(name, Stamp().c_str());
        }
    }
    return 1;
}

int CZVSDefaultMenu::MakingDefaultMenu() {
    if (m_pFrame == nullptr) {
        return 0;
    }
    CObjectMgr* objects = ZVSMgr::GetObjectMgr();
    auto* back = dynamic_cast<CContainerObj*>(objects->CreateObject(ZVML_BACK));
    auto* page = dynamic_cast<CContainerObj*>(objects->CreateObject(ZVML_PAGE));
    if (back == nullptr || page == nullptr) {
        delete back;
        delete page;
        return 0;
    }
    const int right = kWidth - kMargin;
    int y = 10;
    AddText(page, m_strTitle, {kMargin, y, right, y + 30}, 20, kTitleInk);
    y += 34;
    // The pictures side by side below the title. A second picture made of the suffix alone means
    // the node names none.
    std::vector<std::pair<CImageObj*, std::string>> pictures;
    int x = kMargin;
    for (const std::string& picture : {CachedPicture(m_strImage1), m_strImage2 == "00" ? "" : m_strImage2}) {
        if (picture.empty()) {
            continue;
        }
        if (CImageObj* image = AddPicture(page, {x, y, x + kPictureWidth, y + kPictureHeight})) {
            pictures.emplace_back(image, picture);
            x += kPictureWidth + 10;
        }
    }
    if (!pictures.empty()) {
        y += kPictureHeight + 10;
    }
    for (const std::string* line : {&m_strHeader, &m_strComment1, &m_strComment2}) {
        if (!line->empty()) {
            AddText(page, *line, {kMargin, y, right, y + kLineHeight}, 12, kInk);
            y += kLineHeight + 4;
        }
    }
    for (const std::unique_ptr<Group>& group : m_Groups) {
        if (group->named) {
            AddText(page, group->name, {kMargin, y, right, y + kLineHeight}, 12, kTitleInk);
            y += kLineHeight + 2;
        }
        for (std::size_t i = 0; i < group->entries.size(); ++i) {
            const int column = static_cast<int>(i % kButtonsPerRow);
            if (i > 0 && column == 0) {
                y += kButtonHeight + 6;
            }
            const int x = kMargin + column * (kButtonWidth + 10);
            AddEntry(page, group->entries[i], {x, y, x + kButtonWidth, y + kButtonHeight}, true);
        }
        y += kButtonHeight + 10;
    }
    for (const std::unique_ptr<Group>& group : m_ListGroups) {
        if (group->named) {
            AddText(page, group->name, {kMargin, y, right, y + kLineHeight}, 12, kTitleInk);
            y += kLineHeight + 2;
        }
        for (const Entry& entry : group->entries) {
            AddEntry(page, entry, {kMargin + 10, y, right, y + kLineHeight}, false);
            y += kLineHeight;
        }
        y += 6;
    }
    m_pFrame->AddBack(back, -1, -1);
    m_pFrame->AddPage(page, -1, -1);
    // A picture's resource belongs to the frame, which the page now reaches.
    for (const auto& [image, name] : pictures) {
        image->SetResource(0, name.c_str(), nullptr);
    }
    m_pFrame->ZMLOP_GotoPage(m_pFrame->GetPageList()->GetNodeNum());
    return 1;
}
