// memo_tabs.cpp: opening, closing and showing the messenger's tabs and their lists.
#include "controls/memo/memo_tabs.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_icons.h"
#include "controls/memo/memo_list.h"
#include "controls/memo/messenger_dlg.h"
#include "controls/memo/note_dlg.h"
#include "platform/text/cp949.h"

#include <cstdio>
#include <cstring>

// Keeps the tabs, their lists and their icons under one shared index, where 0 is the main list
// handed to Init, which must run first. A click arrives through currentChanged and a change from
// code through ShowTab; both end in the window's OnTabShown with the old and the new index.
// m_bChanging silences the handler while ShowTab or CloseTab change the bar themselves.
CMemoTabCtrl::CMemoTabCtrl(CMessengerDlg& window, QWidget* parent) : QTabBar(parent), m_window(window) {
    setObjectName(QString::number(memoid::kTabs));
    setExpanding(false);
    setDrawBase(true);
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (m_bChanging || index < 0) {
            return;
        }
        // A running talk keeps its tab.
        if (m_window.IsTalking() && IsTalkTab(m_nShown) && index != m_nShown) {
            // The bar has already moved when the signal comes, so it is set back, with signals
            // blocked to keep the handler from running again.
            const QSignalBlocker block(this);
            setCurrentIndex(m_nShown);
            return;
        }
        ShowTab(index, true);
    });
}

void CMemoTabCtrl::Init(CMemoListBox* mainList) {
    const QSignalBlocker block(this);
    addTab(platform::FromCp949(memotext::kMemoTabText));
    m_lists = {mainList};
    m_icons = {0};
    m_nShown = 0;
}

std::string CMemoTabCtrl::TabText(int index) const {
    return platform::TruncateDbcs(platform::ToCp949(tabText(index)), 24);
}

std::string CMemoTabCtrl::Partner(int index) const {
    const std::string text = TabText(index);
    const std::size_t mark = std::strlen(memotext::kTalkTabPrefix);
    // The length test keeps substr from throwing on a text shorter than the prefix.
    return IsTalkTab(index) && text.size() >= mark ? text.substr(mark) : text;
}

bool CMemoTabCtrl::IsTalkTab(int index) const {
    if (index <= 0 || index >= count()) {
        return false;
    }
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    return TabText(index).rfind(memotext::kTalkTabMark, 0) == 0;
}

int CMemoTabCtrl::FindTab(const std::string& id) const {
    // Starts past the main tab, so a hit is at least 1 and callers test for more than 0.
    for (int i = 1; i < count(); ++i) {
        if (platform::EqualsNoCase(TabText(i), id)) {
            return i;
        }
    }
    return -1;
}

CMemoListBox* CMemoTabCtrl::ListOf(int index) const {
    return index >= 0 && index < static_cast<int>(m_lists.size()) ? m_lists[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

int CMemoTabCtrl::OpenTab(const std::string& id, int icon, bool talk) {
    if (!talk && count() >= kMaxTabs) {
        char text[96];
        // kMaxTabs counts the main tab too, so the note names one fewer.
        std::snprintf(text, sizeof text, memotext::kNoteTooManyTabs, kMaxTabs - 1);
        ShowNote(&m_window, text);
        return 0;
    }
    std::string text = id;
    // A talk replaces the partner's plain tab instead of reusing it, while a plain request for an
    // open tab just shows it. The result is 1 only when a tab was added.
    if (talk) {
        const int existing = FindTab(id);
        if (existing > 0) {
            CloseTab(existing);
        }
        text = memotext::kTalkTabPrefix + id;
    } else {
        const int existing = FindTab(id);
        if (existing > 0) {
            ShowTab(existing, false);
            return 0;
        }
    }
    int index = 0;
    {
        const QSignalBlocker block(this);
        index = addTab(MemoIcon(icon), platform::FromCp949(text));
    }
    auto* list = new CMemoListBox(m_window, &m_window, memoid::kFirstTabList + index);
    list->SetLargeIcons(m_window.Settings().largeIcons);
    list->SetNoIcons(m_window.MainList().NoIcons());
    list->hide();
    m_lists.push_back(list);
    m_icons.push_back(icon);
    m_window.ApplyLayout();
    ShowTab(index, false);
    return 1;
}

void CMemoTabCtrl::CloseTab(int index) {
    if (index < 1 || index >= count() || index >= kMaxTabs) {
        return;
    }
    // The main tab is shown first, so the list about to be deleted is not the current one and
    // m_nShown stays valid when later indexes shift.
    ShowTab(0, false);
    delete m_lists[static_cast<std::size_t>(index)];
    m_lists.erase(m_lists.begin() + index);
    m_icons.erase(m_icons.begin() + index);
    m_bChanging = true;
    removeTab(index);
    m_bChanging = false;
    // List names carry the tab's index: after tab 2 of 4 closes, the former 3 and 4 become 2 and 3
    // and are renamed to match.
    for (int i = index; i < static_cast<int>(m_lists.size()); ++i) {
        m_lists[static_cast<std::size_t>(i)]->setObjectName(QString::number(memoid::kFirstTabList + i));
    }
}

void CMemoTabCtrl::ShowTab(int index, bool alreadySelected) {
    if (index < 0 || index >= count()) {
        return;
    }
    // After a click the bar already stands on the tab, so only a call from code moves it, and that
    // call returns early when nothing would change.
    if (!alreadySelected) {
        if (index == m_nShown && currentIndex() == index) {
            return;
        }
        m_bChanging = true;
        setCurrentIndex(index);
        m_bChanging = false;
    }
    const int from = m_nShown;
    // Updated before the window is told, so anything it asks of the tabs sees the new one as
    // shown.
    m_nShown = index;
    m_window.OnTabShown(from, index);
}

void CMemoTabCtrl::AddTabLine(int index, const std::string& text, bool partner) {
    CMemoListBox* list = ListOf(index);
    if (!list) {
        return;
    }
    MEMO_LINE record;
    std::string line = text;
    if (partner) {
        list->clearSelection();
        // A text ending in a line feed loses its last two bytes: "hi\r\n" goes from 4 to 2. A lone
        // "\n" is kept.
        if (line.size() > 1 && line.back() == '\n') {
            line.resize(line.size() - 2 < line.size() ? line.size() - 2 : 0);
        }
        record.sender = Partner(index);
        // The call gives the slot and also fills in the record's icon.
        record.slot = m_window.SlotOfPartner(record.sender, &record.icon);
    } else {
        record.sender = m_window.UserId();
        record.icon = memoid::kIconOwn;
        record.slot = -1;
    }
    list->AddLine(line, std::move(record));
}

void CMemoTabCtrl::DeleteTabLists() {
    // Starts at 1 because the main list came from outside through Init and is not deleted here.
    for (std::size_t i = 1; i < m_lists.size(); ++i) {
        delete m_lists[i];
    }
    // The minimum keeps an empty vector empty, where a plain resize to 1 would add a null list.
    m_lists.resize(std::min<std::size_t>(m_lists.size(), 1));
}
