// control_pad.cpp: the pad's layout and texts, and the level tabs with their lists.
#include "controls/tesuji/control_pad.h"

#include "chatcommon/chat_profile.h"
#include "controls/tesuji/death_host_wnd.h"
#include "controls/tesuji/death_list.h"
#include "controls/tesuji/death_list_ctrl.h"
#include "controls/tesuji/death_message_dlg.h"
#include "controls/tesuji/reriv_frame.h"
#include "controls/tesuji/tesuji_ctrl.h"
#include "controls/tesuji/tesuji_registry.h"
#include "controls/tesuji/tesuji_resources.h"
#include "platform/text/cp949.h"

#include <algorithm>

namespace tesuji {

namespace {

// Shows a problem's texts over five level tabs and fills each tab's list from the host on demand.
// Selecting a level shows its list and, if that list has no rows, asks the host for the first
// page; the answer comes back through OnDeathList, which fills the list named by the record rather
// than the one on show. The pad makes the tabs in AttachFrame, because they need the frame's host
// window, and passes records and sizes on to them.
struct LevelInfo {
    const char* text;
    int id;
    const char* section;
};

// The position in this table is the tab index, which LevelCodeOf turns into the host's level code:
// entry 2 has code 5 and keeps its list settings under "Level3".
const LevelInfo kLevels[kLevelCount] = {
    {"입문", 114, "Level1"}, {"초급", 115, "Level2"},     {"중급", 116, "Level3"},
    {"고급", 117, "Level4"}, {"유단자용", 118, "Level5"},
};

constexpr int kNoMoreListMs = 3000;

std::string SettingsSection() {
    return platform::Utf8ToCp949("설정");
}

} // namespace

std::string NoMoreListText() {
    return platform::Utf8ToCp949("더 이상 목록이 없습니다.");
}

CDeathLevelTab::CDeathLevelTab(CDeathHostWnd& host, QWidget* pad) : QTabBar(pad), m_host(host) {
    setObjectName("113");
    setFont(host.Font());
    setExpanding(false);
    m_nCurrentLevel = TesujiProfile().GetProfileInt(SettingsSection(), "Level", 0);
    const QPixmap icon = TesujiIcon(222);
    for (int i = 0; i < kLevelCount; ++i) {
        if (icon.isNull()) {
            addTab(QString::fromUtf8(kLevels[i].text));
        } else {
            addTab(QIcon(icon), QString::fromUtf8(kLevels[i].text));
        }
        m_lists[i] = new CDeathListCtrl(host, kLevels[i].id, kLevels[i].section, LevelCodeOf(i), pad);
        m_lists[i]->hide();
    }
    // List 0 is shown first, so that a stored level outside 0-4, which SelectLevel turns away,
    // still leaves one list on show.
    m_lists[0]->show();
    // Connected only after the tabs and lists exist: adding the first tab already makes it current
    // and emits this signal.
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_bSelecting) {
            SelectLevel(index, true);
        }
    });
    SelectLevel(m_nCurrentLevel, false);
}

CDeathLevelTab::~CDeathLevelTab() {
    TesujiProfile().WriteProfileInt(SettingsSection(), "Level", m_nCurrentLevel);
    // The lists are children of the pad, not of this tab bar. Deleting one takes it out of the
    // pad's children, so it is not deleted a second time.
    for (CDeathListCtrl* list : m_lists) {
        delete list;
    }
}

void CDeathLevelTab::SelectLevel(int index, bool fromUser) {
    if (!fromUser) {
        // setCurrentIndex emits currentChanged, and without the flag the handler would enter
        // SelectLevel again as if the user had clicked.
        m_bSelecting = true;
        setCurrentIndex(index);
        m_bSelecting = false;
    }
    if (index < 0 || index >= kLevelCount) {
        return;
    }
    for (int i = 0; i < kLevelCount; ++i) {
        m_lists[i]->setVisible(i == index);
    }
    CDeathListCtrl& list = *m_lists[index];
    // Having no rows is the only sign that a level is still to be fetched, so a level that stays
    // empty is asked for again at each visit. The stored selection is read before the request
    // because OnDeathList uses it once rows arrive. For tab 2 the request is "DEATHLIST|5|1|50|".
    if (list.RowCount() == 0) {
        list.ReadPrevSel();
        m_host.Control().SendToHost('U', DeathListRequest(list.LevelCode(), 1).c_str(), TRUE);
    }
    m_nCurrentLevel = index;
}

void CDeathLevelTab::OnDeathList(const std::string& record) {
    const std::optional<DeathList> parsed = ParseDeathList(record);
    if (!parsed) {
        return;
    }
    CDeathListCtrl& list = *m_lists[parsed->index];
    if (parsed->rows.empty()) {
        ShowTimedMessage(NoMoreListText(), m_host.Frame(), kNoMoreListMs);
    }
    if (!list.HasColumns()) {
        list.MakeColumns(parsed->titles);
    }
    for (const DeathListRow& row : parsed->rows) {
        list.AddProblemRow(row.number, row.column1, row.column2, row.file);
    }
    // Later pages leave an existing selection alone. If the stored row is 60 and the first page
    // brings rows 0-49, SelectRow finds nothing, and the next page tries again.
    if (list.CurrentRow() < 0) {
        list.SelectRow(list.PrevSel());
    }
}

void CDeathLevelTab::RequestNextList() {
    if (m_nCurrentLevel >= 0 && m_nCurrentLevel < kLevelCount) {
        m_lists[m_nCurrentLevel]->RequestNextList();
    }
}

void CDeathLevelTab::Step(int delta) {
    if (m_nCurrentLevel < 0 || m_nCurrentLevel >= kLevelCount) {
        return;
    }
    CDeathListCtrl& list = *m_lists[m_nCurrentLevel];
    const int row = list.CurrentRow() + delta;
    // The current row is tested by itself because -1 + 1 gives row 0, which would otherwise open a
    // problem when none is selected. Stepping past either end does nothing.
    if (list.CurrentRow() >= 0 && row >= 0 && row < list.RowCount()) {
        list.SelectRow(row);
        list.OpenRow(row);
    }
}

void CDeathLevelTab::PreviousProblem() {
    Step(-1);
}

void CDeathLevelTab::NextProblem() {
    Step(1);
}

void CDeathLevelTab::SetArea(const QRect& area) {
    setGeometry(area.x(), area.y(), area.width(), std::min(area.height(), sizeHint().height()));
    for (CDeathListCtrl* list : m_lists) {
        // The lists are siblings of the tab bar, so they are placed in pad coordinates: an area at
        // y 153 with height 342 puts them at y 183 with height 307.
        list->setGeometry(8, area.y() + 30, std::max(0, area.width() - 10), std::max(0, area.height() - 35));
    }
}

CDeathControlPadView::CDeathControlPadView(QWidget* parent) : QWidget(parent) {
    setObjectName("219");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0, 64, 128));
    setPalette(colours);
    m_info = new QLabel(this);
    m_info->setObjectName("201");
    m_info->setGeometry(3, 3, 200, 52);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_comment = new QLabel(this);
    m_comment->setObjectName("202");
    m_comment->setGeometry(3, 58, 200, 90);
    m_comment->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_comment->setWordWrap(true);
    QPalette white = m_info->palette();
    white.setColor(QPalette::WindowText, QColor(255, 255, 255));
    m_info->setPalette(white);
    QPalette cyan = m_comment->palette();
    cyan.setColor(QPalette::WindowText, QColor(0, 255, 255));
    m_comment->setPalette(cyan);
}

// Must run before LevelTab() is used, which dereferences the tab pointer. Making the tabs can
// already send a list request to the host.
void CDeathControlPadView::AttachFrame(CRerivFrame* frame) {
    m_pFrame = frame;
    m_info->setFont(frame->HostWnd().Font());
    m_comment->setFont(frame->HostWnd().Font());
    m_pTab = new CDeathLevelTab(frame->HostWnd(), this);
    // Lays out the new tabs at the pad's present size. The handler ignores its argument, so null
    // will do.
    resizeEvent(nullptr);
    m_pTab->show();
}

void CDeathControlPadView::OnDeathList(const std::string& record) {
    if (m_pTab) {
        m_pTab->OnDeathList(record);
    }
}

void CDeathControlPadView::SetProblemTexts(const std::string& info, const std::string& comment) {
    m_info->setText(platform::FromCp949(info));
    m_comment->setText(platform::FromCp949(comment));
}

void CDeathControlPadView::resizeEvent(QResizeEvent*) {
    m_info->resize(std::max(0, width() - 6), m_info->height());
    m_comment->resize(std::max(0, width() - 6), m_comment->height());
    if (m_pTab) {
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. With the comment at
        // y 58 and 90 high, bottom is 147 and the tabs start at 153.
        const int top = m_comment->geometry().bottom() + 1 + 5;
        m_pTab->SetArea(QRect(3, top, std::max(0, width() - 6), std::max(0, height() - top - 5)));
    }
}

} // namespace tesuji
