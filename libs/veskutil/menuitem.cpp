// menuitem.cpp: building, walking, searching and archiving the service-menu tree.
#include "veskutil/menuitem.h"

#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"

#include <array>
#include <cstdint>

namespace {

// The texts archived before the advertisement values, and those after the entries, in stored order.
std::array<std::string*, 19> HeadTexts(CMenuItem& m) {
    // This order is the archive's order for both storing and loading, so moving, adding or
    // removing an entry makes trees stored earlier unreadable.
    return {&m.m_strType,       &m.m_strPage,       &m.m_strTitle,      &m.m_strScript,
            &m.m_strHeader,     &m.m_strMenuValue1, &m.m_strMenuValue2, &m.m_strPageCode,
            &m.m_strItemValue4, &m.m_strItemValue5, &m.m_strItemValue6, &m.m_strItemValue7,
            &m.m_strGoName,     &m.m_strBackValue1, &m.m_strBackImage1, &m.m_strBackValue3,
            &m.m_strBackImage2, &m.m_strBackValue5, &m.m_strAdMode};
}

std::array<std::string*, 7> TailTexts(CMenuItem& m) {
    return {&m.m_strTtsAd,  &m.m_strCtText0,      &m.m_strCtText1, &m.m_strItFlag,
            &m.m_strItText, &m.m_strRequestState, &m.m_strCategory};
}

// A negative count would make the loading loops run zero times and the load would carry on as if
// the list were empty, so it is refused here. Zero is a valid count.
std::int32_t ReadCount32(CArchive& ar) {
    std::int32_t count;
    ar >> count;
    if (count < 0) {
        throw CArchiveException(CArchiveException::badLength, "negative element count in a menu tree");
    }
    return count;
}

} // namespace

void CAdItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_strValue1 << m_strValue2 << m_strValue3;
    } else {
        ar >> m_strValue1 >> m_strValue2 >> m_strValue3;
    }
}

// Some texts have non-empty member defaults, such as "12" for m_strPageCode. Clearing both lists
// removes them, so a node made here differs from a default-constructed one.
CMenuItem::CMenuItem(int level, BOOL open) : m_nLevel(level), m_bOpen(open) {
    for (std::string* text : HeadTexts(*this)) {
        text->clear();
    }
    for (std::string* text : TailTexts(*this)) {
        text->clear();
    }
}

CMenuItem::~CMenuItem() {
    DeleteAll();
}

// The two branches mirror each other and must change together. Loading appends entries and
// children without clearing first, so whatever the node already holds stays in front of them.
void CMenuItem::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_nMenuId << m_nRequestedMenuId << m_nLevel;
        for (std::string* text : HeadTexts(*this)) {
            ar << *text;
        }
        ar << m_nAdCount << m_nAdValue;
        ar << static_cast<std::int32_t>(m_arrAds.size());
        for (CAdItem& ad : m_arrAds) {
            ad.Serialize(ar);
        }
        for (std::string* text : TailTexts(*this)) {
            ar << *text;
        }
        ar << m_nMenuKind << m_bHasGoName;
        // A stored tree always comes back closed and with the navigator's flag set.
        ar << FALSE << TRUE;
        // Children past an empty position are unreachable by every walk; the count matches what follows.
        const int count = WalkCount();
        ar << static_cast<std::int32_t>(count);
        for (int i = 0; i < count; ++i) {
            m_arrChildren[static_cast<std::size_t>(i)]->Serialize(ar);
        }
        return;
    }

    ar >> m_nMenuId >> m_nRequestedMenuId >> m_nLevel;
    for (std::string* text : HeadTexts(*this)) {
        ar >> *text;
    }
    ar >> m_nAdCount >> m_nAdValue;
    for (std::int32_t n = ReadCount32(ar); n > 0; --n) {
        CAdItem ad;
        ad.Serialize(ar);
        m_arrAds.push_back(std::move(ad));
    }
    for (std::string* text : TailTexts(*this)) {
        ar >> *text;
    }
    ar >> m_nMenuKind >> m_bHasGoName >> m_bOpen >> m_nNaviFlag;
    for (std::int32_t n = ReadCount32(ar); n > 0; --n) {
        auto* child = new CMenuItem;
        // Attached before it is loaded, so that the tree owns the child if its Serialize throws.
        // The level AddItem gives it is then replaced by the stored one.
        AddItem(child);
        child->Serialize(ar);
    }
}

// The child knows its parent but is not yet in m_arrChildren, so no walk finds it until AddItem or
// InsertItem takes it.
CMenuItem* CMenuItem::CreateSubItem() {
    auto* child = new CMenuItem(m_nLevel + 1, FALSE);
    child->SetParent(this);
    return child;
}

void CMenuItem::AddItem(CMenuItem* child) {
    if (!child) {
        return;
    }
    // Level -1 marks a node that has no place yet; a level set earlier is kept. The parent pointer
    // is not touched here.
    if (child->m_nLevel == -1) {
        child->m_nLevel = m_nLevel + 1;
    }
    m_arrChildren.emplace_back(child);
}

void CMenuItem::InsertItem(int index, CMenuItem* child) {
    // Owning the child from the start frees it should growing the array throw.
    std::unique_ptr<CMenuItem> owned(child);
    const auto at = static_cast<std::size_t>(index < 0 ? 0 : index);
    if (at < m_arrChildren.size()) {
        m_arrChildren.insert(m_arrChildren.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    } else {
        // With three children, index 5 grows the array to six and leaves positions 3 and 4 empty,
        // so walks stop before the new child until both are filled. Index 3 simply appends.
        m_arrChildren.resize(at + 1);
        m_arrChildren[at] = std::move(owned);
    }
}

// Null can mean an index out of range or an empty position within it.
CMenuItem* CMenuItem::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    return m_arrChildren[static_cast<std::size_t>(index)].get();
}

// Destroying the children takes their own subtrees along, so pointers to any node below become
// invalid. The node's own texts and ids are kept.
void CMenuItem::DeleteAll() {
    m_arrChildren.clear();
    m_arrAds.clear();
    m_nLevel = -1;
    m_bOpen = FALSE;
}

// For child, empty, child this gives 1 while GetCount gives 3. Walks limited by it can use
// GetItem's result without a null test.
int CMenuItem::WalkCount() const {
    int n = 0;
    while (n < GetCount() && m_arrChildren[static_cast<std::size_t>(n)]) {
        ++n;
    }
    return n;
}

void CMenuItem::BroadCastOpenState(BOOL open) {
    m_bOpen = open;
    for (int i = 0, n = WalkCount(); i < n; ++i) {
        GetItem(i)->BroadCastOpenState(open);
    }
}

int CMenuItem::GetTotalCountsOfKids() const {
    int total = 0;
    for (int i = 0, n = WalkCount(); i < n; ++i) {
        total += 1 + GetItem(i)->GetTotalCountsOfKids();
    }
    return total;
}

int CMenuItem::GetTotalInsertCounts() const {
    int total = 0;
    for (int i = 0, n = WalkCount(); i < n; ++i) {
        const CMenuItem* child = GetItem(i);
        // The node's own open state is not looked at. With two children, the first holding three
        // leaves, the total is 2 while that child is closed and 5 once it is open.
        total += 1 + (child->m_bOpen ? child->GetTotalInsertCounts() : 0);
    }
    return total;
}

// The whole text is compared, so letter must be upper case and a longer type such as "MA" does not
// match "M".
BOOL CMenuItem::TypeIs(const char* letter) {
    platform::AsciiUpperInPlace(m_strType);
    return m_strType == letter ? TRUE : FALSE;
}

BOOL CMenuItem::IsMenu() {
    return TypeIs("M");
}
BOOL CMenuItem::IsList() {
    return TypeIs("L");
}
BOOL CMenuItem::IsA() {
    return TypeIs("A");
}
BOOL CMenuItem::IsB() {
    return TypeIs("B");
}
BOOL CMenuItem::IsD() {
    return TypeIs("D");
}
BOOL CMenuItem::IsH() {
    return TypeIs("H");
}
BOOL CMenuItem::IsP() {
    return TypeIs("P") || TypeIs("N") ? TRUE : FALSE;
}

// The D, H, P and N types have no value of their own and come out as MENUTYPE_OTHER, as does an
// empty type.
EMenuType CMenuItem::GetMenuType() {
    if (IsMenu()) {
        return MENUTYPE_MENU;
    }
    if (IsList()) {
        return MENUTYPE_LIST;
    }
    if (IsA() || IsB()) {
        return MENUTYPE_AB;
    }
    return MENUTYPE_OTHER;
}

bool CMenuItem::MatchesPage(const char* name) const {
    if (m_strPage == name) {
        return true;
    }
    CBufferParser parts;
    parts.DoParsing(m_strPage.c_str(), static_cast<int>(m_strPage.size()) + 1, '.');
    const int count = parts.GetCount();
    // "A.B.C" is compared as "A.C". A page without a dot has no short form and matches by its
    // whole name only.
    return count >= 2 && parts.GetAt(0) + "." + parts.GetAt(count - 1) == name;
}

CMenuItem* CMenuItem::FindItemByPageName(const char* name) {
    if (!name) {
        return nullptr;
    }
    for (int i = 0, n = WalkCount(); i < n; ++i) {
        CMenuItem* child = GetItem(i);
        // A child with children of its own is not compared here, since the recursive call compares
        // it last, after everything below it.
        if (child->GetCount() > 0) {
            if (CMenuItem* hit = child->FindItemByPageName(name)) {
                return hit;
            }
        } else if (child->MatchesPage(name)) {
            return child;
        }
    }
    return MatchesPage(name) ? this : nullptr;
}

CMenuItem* CMenuItem::FindItemByScriptName(const char* name) {
    if (!name) {
        return nullptr;
    }
    // Unlike the page search, a node comes before its descendants, so an inner node wins over a
    // leaf with the same script name.
    if (m_strScript == name) {
        return this;
    }
    for (int i = 0, n = WalkCount(); i < n; ++i) {
        if (CMenuItem* hit = GetItem(i)->FindItemByScriptName(name)) {
            return hit;
        }
    }
    return nullptr;
}

// The base constructor has already emptied every text, so these four are the only ones the root
// carries.
CMenuItemTop::CMenuItemTop() : CMenuItem(0, TRUE) {
    m_strType = "M";
    m_strTitle = "TOP";
    m_strScript = "TOP.ZVS";
    m_strPage = "TOP";
}
