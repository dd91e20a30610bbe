// menu_page_builder.cpp: the effect of each menu-text record on the service-menu tree.
#include "controls/navigator/menu_page_builder.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace navigator {

namespace {

// "Happiness and fulfilment", the third text of a kind-0 advertisement entry.
constexpr char kAdDefaultText[] = "\xC7\xE0\xBA\xB9\xB0\xFA \xBC\xBA\xC3\xEB";

// Lets a short record be read by position: a missing field counts as empty.
std::string Field(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string();
}

std::string AsciiUpper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Each field from first on, followed by end, appended to target; no such field empties it.
void AppendLines(std::string& target, const std::vector<std::string>& fields, std::size_t first,
                 const char* end) {
    if (fields.size() <= first) {
        target.clear();
        return;
    }
    // The lines are added to what target already holds, so several records can build up one text.
    for (std::size_t i = first; i < fields.size(); ++i)
        target += fields[i] + end;
}

// Takes the child with the given page out of parent, keeping the object; null when none.
CMenuItem* TakeChildByPage(CMenuItem& parent, const std::string& page) {
    auto& children = parent.m_arrChildren;
    for (auto it = children.begin(); it != children.end(); ++it) {
        if (*it && (*it)->m_strPage == page) {
            // The child is released before its slot is erased, because erasing an owning slot
            // would delete the node. The caller must put it back under a parent.
            CMenuItem* child = it->release();
            children.erase(it);
            return child;
        }
    }
    return nullptr;
}

} // namespace

// Must run before the records of each menu text. With m_parseNode null, items and node records
// have no effect until a header has chosen a node. m_adText is left alone, since only TakeAdText
// empties it.
void MenuPageBuilder::Begin(char letter, CMenuItem* requestNode, CMenuItem* nodeToOpen) {
    m_letter = letter;
    m_requestNode = requestNode;
    m_nodeToOpen = nodeToOpen;
    m_parseNode = nullptr;
    m_stepNode = nullptr;
    m_headerPage.clear();
    m_headerCode.clear();
    m_headerPrefix.clear();
    m_category.clear();
    m_goPage.clear();
    m_hasGoPage = false;
    m_notToOpen = false;
    m_itemsExpected = 0;
}

std::string MenuPageBuilder::TakeAdText() {
    std::string text;
    // The swap hands over the collected text and leaves the member empty for the next one.
    text.swap(m_adText);
    return text;
}

MenuStep MenuPageBuilder::Handle(const MenuRecord& record) {
    switch (record.kind) {
    case MenuRecordKind::Skip:
        return MenuStep::Continue;
    case MenuRecordKind::End:
        return MenuStep::End;
    case MenuRecordKind::Ad1:
    case MenuRecordKind::Ad2:
        // Advertisement text is kept as the raw body, so these kinds are dealt with before the
        // body is split into fields.
        m_adText += record.body;
        return MenuStep::Continue;
    default:
        break;
    }
    const std::vector<std::string> fields = SplitMenuFields(record.body);
    switch (record.kind) {
    case MenuRecordKind::Category:
        if (!fields.empty())
            m_category = fields[0];
        return MenuStep::Continue;
    case MenuRecordKind::Header:
        return OnHeader(fields);
    case MenuRecordKind::GoPage:
        if (fields.size() == 1 || fields.size() == 2) {
            // The page is held here until the next accepted item takes it, so this record must
            // come before its item.
            m_goPage = fields[0];
            m_hasGoPage = true;
        }
        return MenuStep::Continue;
    case MenuRecordKind::Item:
        OnItem(fields);
        return MenuStep::Continue;
    default:
        break;
    }
    // The remaining kinds describe the menu being read and are dropped while no node is chosen.
    if (m_parseNode != nullptr)
        FillNode(record.kind, fields, *m_parseNode);
    return MenuStep::Continue;
}

MenuStep MenuPageBuilder::OnHeader(const std::vector<std::string>& fields) {
    if (fields.size() < 3) {
        // A header that is too short chooses no node and only marks the menu as not to be opened.
        m_notToOpen = true;
        return MenuStep::Continue;
    }
    if (m_letter == 'E' || m_letter == 'F') {
        // Letter F fills the root and E the node whose page was requested. If that request node is
        // null, the records that follow are ignored.
        m_parseNode = m_letter == 'F' ? &m_root : m_requestNode;
    } else if (m_letter == 'S' && fields.size() >= 5) {
        if (CMenuItem* found = m_root.FindItemByPageName(fields[1].c_str())) {
            // The page is already in the tree, so the rest of this text must not change it; the
            // caller gets the found node through m_stepNode.
            m_parseNode = nullptr;
            m_stepNode = found;
            return MenuStep::PageFound;
        }
        auto node = std::make_unique<CMenuItem>(1, FALSE);
        // The sixth field is the type; a header with five fields makes a menu.
        node->m_strType = fields.size() == 6 ? fields[5] : "M";
        node->m_strTitle = fields[4];
        node->m_strPage = fields[1];
        node->m_strScript = fields[3];
        CMenuItem* made = node.get();
        // AddItem takes over the node, so the raw pointer is kept beforehand for the steps that
        // follow.
        m_root.AddItem(node.release());
        made->SetParent(&m_root);
        m_sink.NodePlaced(made, false);
        if (made->IsMenu())
            m_nodeToOpen = made;
        m_sink.NodeSelected(made);
        m_parseNode = made;
        // This return comes before the header values are stored, so the page, code and prefix stay
        // empty for such a node.
        if (fields.size() == 6 && made->IsP()) {
            m_stepNode = made;
            return MenuStep::OpenAtOnce;
        }
    }
    m_headerPage = fields[0];
    m_headerCode = fields[1];
    m_headerPrefix = fields[2];
    if (m_headerPage == "TOP" && fields.size() >= 4)
        m_root.m_strScript = fields[3];
    // The category record comes ahead of the header, so it was kept until now; without one the
    // root keeps its old category.
    if (!m_category.empty())
        m_root.m_strCategory = m_category;
    return MenuStep::Continue;
}

void MenuPageBuilder::OnItem(const std::vector<std::string>& fields) {
    // An item needs a chosen node, exactly eight fields and a type of at most one letter; others
    // are passed over without a message.
    if (m_parseNode == nullptr || fields.size() != 8 || fields[0].size() > 1)
        return;
    // The record holds only the end of the page name: prefix "TOP." and code "55" give "TOP.55".
    const std::string page = m_headerPrefix + fields[1];
    // A child with the same page is reused, not replaced. Its own children survive, pointers to it
    // held elsewhere stay valid, and a go-path placeholder gets its real contents this way.
    CMenuItem* node = TakeChildByPage(*m_parseNode, page);
    const bool reused = node != nullptr;
    if (node == nullptr)
        node = new CMenuItem(-1, FALSE);
    node->m_strType = fields[0];
    node->m_strPage = page;
    node->m_strPageCode = fields[1];
    node->m_strTitle = fields[2];
    // A menu's script field is not taken over, so a reused menu keeps the script it had.
    if (fields[0] != "M" && fields[0] != "m")
        node->m_strScript = fields[3];
    node->m_strItemValue4 = fields[4];
    node->m_strItemValue5 = fields[5];
    node->m_strItemValue6 = fields[6];
    node->m_strItemValue7 = fields[7];
    if (m_hasGoPage) {
        node->m_bHasGoName = TRUE;
        node->m_strGoName = m_goPage;
        // Cleared so that the go page applies to this one item and not to those after it.
        m_goPage.clear();
        m_hasGoPage = false;
    }
    // Has to follow the assignment from the record, since these two pages are of type T whatever
    // the record says.
    if (page == "TOP.55" || page == "TOP.EDU.88")
        node->m_strType = "T";
    m_parseNode->AddItem(node);
    node->SetParent(m_parseNode);
    m_sink.NodePlaced(node, reused);
    if (m_itemsExpected > 0)
        --m_itemsExpected;
}

void MenuPageBuilder::OnMenuList(CMenuItem& node, const std::vector<std::string>& fields) {
    if (fields.size() < 3) {
        m_sink.DeveloperBox("***** MENU_PARSE_ML Count Error\n");
        return;
    }
    const int count = std::atoi(fields[0].c_str());
    // The count also serves as the menu id. As atoi gives 0 for text that is not a number, such a
    // list still leaves an id that OpenMenu does not treat as unloaded.
    node.m_nMenuId = count;
    m_itemsExpected = count;
    node.m_strHeader = m_headerCode;
    node.m_strMenuValue1 = fields[1];
    node.m_strMenuValue2 = fields[2];
    const std::size_t dot = m_headerPrefix.rfind('.');
    // Only the last part of the prefix counts: "TOP.NON" gives "NON" and kind 2, "TOP.EDU" gives
    // kind 1. A prefix without a dot is compared whole.
    const std::string last = dot == std::string::npos ? m_headerPrefix : m_headerPrefix.substr(dot + 1);
    node.m_nMenuKind = AsciiUpper(last) == "NON" ? 2 : 1;
}

// The caller makes sure there is at least one field. The tests look for a character anywhere in
// the mode and 0 is tried first, so "10" is handled as 0.
void MenuPageBuilder::OnAd(CMenuItem& node, const std::vector<std::string>& fields) {
    const std::string& kind = fields[0];
    node.m_strAdMode = kind;
    CAdItem entry;
    if (kind.find('0') != std::string::npos) {
        node.m_nAdCount = 1;
        node.m_nAdValue = 0;
        entry.m_strValue1 = Field(fields, 1);
        // All further fields become one text: "0", "x", "a", "b" give x as the first value and "a"
        // and "b" on separate lines as the second.
        for (std::size_t i = 2; i < fields.size(); ++i)
            entry.m_strValue2 += fields[i] + "\n";
        entry.m_strValue3 = kAdDefaultText;
        node.m_arrAds.push_back(entry);
    } else if (kind.find('1') != std::string::npos) {
        node.m_nAdCount = 1;
        node.m_nAdValue = 0;
        entry.m_strValue1 = Field(fields, 1);
        entry.m_strValue2 = Field(fields, 2);
        entry.m_strValue3 = Field(fields, 3);
        node.m_arrAds.push_back(entry);
    } else if (kind.find_first_of("Rr") != std::string::npos) {
        // Without a count field the node's earlier count is the number wanted.
        const int wanted = fields.size() > 1 ? std::atoi(fields[1].c_str()) : node.m_nAdCount;
        if (fields.size() > 2)
            node.m_nAdValue = std::atoi(fields[2].c_str());
        // Readers index the entries by the count, so it never names more than the record holds.
        const int held = fields.size() > 3 ? static_cast<int>((fields.size() - 3) / 3) : 0;
        // Nine fields hold (9 - 3) / 3 = 2 entries, so a wanted count of 5 becomes 2, and a
        // negative one becomes 0.
        const int count = std::clamp(wanted, 0, held);
        node.m_nAdCount = count;
        for (int i = 0; i < count; ++i) {
            // Entries follow the three leading fields in groups of three, so entry 1 is read from
            // fields 6, 7 and 8.
            const std::size_t at = 3 + static_cast<std::size_t>(i) * 3;
            entry.m_strValue1 = fields[at];
            entry.m_strValue2 = fields[at + 1];
            entry.m_strValue3 = fields[at + 2];
            node.m_arrAds.push_back(entry);
        }
    }
}

void MenuPageBuilder::FillNode(MenuRecordKind kind, const std::vector<std::string>& fields, CMenuItem& node) {
    switch (kind) {
    case MenuRecordKind::Back:
        if (fields.size() != 5) {
            m_sink.DeveloperBox("***** MENU_PARSE_BK Count Error\n");
            return;
        }
        node.m_strBackValue1 = fields[0];
        node.m_strBackImage1 = fields[1];
        node.m_strBackValue3 = fields[2];
        node.m_strBackImage2 = fields[3];
        node.m_strBackValue5 = fields[4];
        return;
    case MenuRecordKind::MenuList:
        OnMenuList(node, fields);
        return;
    case MenuRecordKind::Script:
        if (fields.size() < 2) {
            m_sink.DeveloperBox("***** MENU_PARSE_ZVS Count Error\n");
            return;
        }
        // Two fields are required, though only the first is stored.
        node.m_strScript = fields[0];
        return;
    case MenuRecordKind::Comment:
        if (fields.empty())
            return;
        // The first field picks the text and is not part of it: "1", "a", "b" adds two lines to
        // m_strCtText0, while "0" adds them to m_strCtText1.
        AppendLines(std::atoi(fields[0].c_str()) != 0 ? node.m_strCtText0 : node.m_strCtText1, fields, 1,
                    "\n");
        return;
    case MenuRecordKind::Ad:
        if (!fields.empty())
            OnAd(node, fields);
        return;
    case MenuRecordKind::TtsAd:
        if (!fields.empty())
            node.m_strTtsAd = fields[0];
        return;
    case MenuRecordKind::Info:
        // Only a record that starts with "1" and has text after it counts; others leave the node's
        // flag and text as they were.
        if (fields.size() >= 2 && fields[0] == "1") {
            node.m_strItFlag = fields[0];
            AppendLines(node.m_strItText, fields, 1, "\r\n");
        }
        return;
    default:
        return;
    }
}

} // namespace navigator
