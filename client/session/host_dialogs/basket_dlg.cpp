// basket_dlg.cpp: the basket dialog's controls (laid out in dialog units, the list drawn with its
// tab stops), the list and delete requests, the host's answers and the fetch request.
#include "client/session/host_dialogs/basket_dlg.h"

#include "client/session/session_messages.h"
#include "client/shell/settings/dialog_font.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"
#include "veskutil/dialogunits.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTextLayout>

namespace {

// "장바구니" (basket), " 받기" (receive), "삭제" (delete), "취소" (cancel), "안내" (information)
constexpr char kCaption[] = "\xC0\xE5\xB9\xD9\xB1\xB8\xB4\xCF";
constexpr char kReceive[] = " \xB9\xDE\xB1\xE2";
constexpr char kDelete[] = "\xBB\xE8\xC1\xA6";
constexpr char kCancel[] = "\xC3\xEB\xBC\xD2";
constexpr char kInfo[] = "\xBE\xC8\xB3\xBB";
// "선택한 파일이 없습니다" (no file selected)
constexpr char kNothingSelected[] = "\xBC\xB1\xC5\xC3\xC7\xD1 \xC6\xC4\xC0\xCF\xC0\xCC \xBE\xF8\xBD\xC0"
                                    "\xB4\xCF\xB4\xD9";

constexpr char kListRequest[] = "BAGLIST|";
// Sent alone it asks for every file; OnReceive appends a count and names for a partial choice.
constexpr char kFetchAll[] = "DOWNBAG|";
// Horizontal dialog units, turned into pixels by the delegate.
constexpr int kTabStops[] = {70, 110, 150, 190, 230, 270, 310};

// The file name of a list line: its first word without blanks.
std::string FirstWord(const std::string& line) {
    // A line of blanks only yields an empty name.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = line.find_first_of(" \t\r\n", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The letter comes from the first field of a 'Q' record. Letters without a case of their own get
// the information icon.
UINT IconOf(char kind) {
    switch (kind) {
    case 'A':
        return platform::MB_ICONSTOP;
    case 'B':
        return platform::MB_ICONQUESTION;
    case 'C':
        return platform::MB_ICONEXCLAMATION;
    default:
        return platform::MB_ICONINFORMATION;
    }
}

// Draws each line with its columns at the list's tab stops.
class CTabStopDelegate : public QStyledItemDelegate {
public:
    // The stops are converted once, so the units must already come from the dialog's final font.
    CTabStopDelegate(const DialogUnits& du, QObject* parent) : QStyledItemDelegate(parent) {
        for (int stop : kTabStops) {
            m_tabs.push_back(QTextOption::Tab(du.X(stop), QTextOption::LeftTab));
        }
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        // The style draws only the background, selection and focus. With the text left in, it
        // would appear twice, once without the tab stops.
        item.text.clear();
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
        QTextOption layout;
        layout.setTabs(m_tabs);
        layout.setWrapMode(QTextOption::NoWrap);
        painter->save();
        // The style no longer draws the text, so the colour for selected rows has to be chosen
        // here.
        painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                               : QPalette::Text));
        painter->drawText(QRectF(option.rect.adjusted(2, 0, 0, 0)), text, layout);
        painter->restore();
    }

private:
    QList<QTextOption::Tab> m_tabs;
};

} // namespace

CBasketDlg::CBasketDlg(QWidget* parent, CHostDialogSession& session) : CDialog(parent), m_session(session) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(kCaption));
    // Must come before the units below, which are measured from this font.
    setFont(SettingsDialogFont());
    const DialogUnits du(font());

    m_pList = new QListWidget(this);
    m_pList->setObjectName(QString::number(IDC_BASKET_LIST));
    // In this mode a click toggles one line and leaves the others as they are.
    m_pList->setSelectionMode(QAbstractItemView::MultiSelection);
    // The view does not own its delegate; the parent given here does.
    m_pList->setItemDelegate(new CTabStopDelegate(du, m_pList));
    m_pList->setGeometry(du.Rect(7, 7, 173, 89));
    connect(m_pList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChange(); });

    m_pReceive = new QPushButton(platform::FromCp949(kReceive), this);
    m_pReceive->setObjectName(QString::number(IDC_RECEIVE));
    m_pReceive->setGeometry(du.Rect(7, 103, 50, 14));
    connect(m_pReceive, &QPushButton::clicked, this, [this] { OnReceive(); });

    m_pDelete = new QPushButton(platform::FromCp949(kDelete), this);
    m_pDelete->setObjectName(QString::number(IDC_DELETE));
    m_pDelete->setGeometry(du.Rect(68, 103, 50, 14));
    connect(m_pDelete, &QPushButton::clicked, this, [this] { OnDelete(); });

    auto* cancel = new QPushButton(platform::FromCp949(kCancel), this);
    cancel->setObjectName(QString::number(platform::IDCANCEL));
    cancel->setGeometry(du.Rect(130, 103, 50, 14));
    connect(cancel, &QPushButton::clicked, this, [this] { EndDialog(platform::IDCANCEL); });

    setFixedSize(du.X(187), du.Y(124));
}

int CBasketDlg::DoModal() {
    // Set up before the modal loop, because OnInitDialog already sends a request whose answer must
    // arrive at this dialog.
    const CScopedMsgTarget target(GetSafeHwnd());
    return CDialog::DoModal();
}

BOOL CBasketDlg::OnInitDialog() {
    CenterOnMainWindow(*this);
    // Nothing can be fetched until a list arrives. The delete button stays enabled, but OnDelete
    // ignores clicks while the request is out.
    m_pReceive->setEnabled(false);
    RequestList();
    return TRUE;
}

LRESULT CBasketDlg::OnHostEvent(WPARAM wParam, LPARAM lParam) {
    // Any session event ends the wait, even one passed on to the frame. This comes before the
    // handlers because OnReply may start a new request and set the busy state again.
    SetBusy(false);
    switch (wParam) {
    case 'L':
        OnList();
        return 0;
    case 'Q':
        OnHostMessage();
        return 0;
    case 'K':
        OnReply();
        return 0;
    default:
        return ::SendMessage(GetFrameHwnd(), WM_HOSTEVENT, wParam, lParam);
    }
}

void CBasketDlg::OnList() {
    CBufferParser fields;
    if (!m_session.TakeRecord(fields)) {
        return;
    }
    // No file line came, so the dialog closes with nothing to fetch. With 7 fields, rows 0 to 4
    // are headings and rows 5 and 6 are files.
    if (fields.GetCount() <= kHeadingLines) {
        m_pReceive->setEnabled(false);
        m_pDelete->setEnabled(false);
        // With exactly the headings the last one is the host's word to the member.
        if (fields.GetCount() == kHeadingLines) {
            platform::MessageBox(this, fields.GetAt(kHeadingLines - 1), kInfo, platform::MB_OK);
        }
        EndDialog(platform::IDCANCEL);
        return;
    }
    {
        // Filling and selecting would otherwise run OnSelChange again and again on a half-built
        // list; the buttons are set directly afterwards.
        const QSignalBlocker quiet(m_pList);
        // A second list replaces the first, so that file numbers stay the host's.
        m_pList->clear();
        m_lines.clear();
        for (int i = 0; i < fields.GetCount(); ++i) {
            // The raw bytes are kept at the same index as the row, which OnReceive relies on to
            // find a file's name.
            m_lines.push_back(fields.GetAt(i));
            m_pList->addItem(platform::FromCp949(m_lines.back()));
        }
        // Every file starts selected, so pressing receive at once asks for the whole basket.
        for (int i = kHeadingLines; i < m_pList->count(); ++i) {
            m_pList->item(i)->setSelected(true);
        }
    }
    m_pReceive->setEnabled(true);
    m_pDelete->setEnabled(true);
}

void CBasketDlg::OnHostMessage() {
    CBufferParser fields;
    if (!m_session.TakeRecord(fields)) {
        return;
    }
    // Field 0 chooses the icon and field 3 is the text shown.
    platform::MessageBox(this, fields.GetAt(3), kInfo, platform::MB_OK | IconOf(FirstChar(fields.GetAt(0))));
}

void CBasketDlg::OnReply() {
    CBufferParser fields;
    if (!m_session.TakeRecord(fields) || fields.GetAt(0) != "DB") {
        return;
    }
    const std::string answer = fields.GetAt(1);
    if (answer == "OK") {
        platform::MessageBox(this, fields.GetAt(2), kInfo, platform::MB_OK);
        {
            // Rows and raw lines are dropped together to keep their indexes matched. The host is
            // then asked for a new list, since deleting changes the file numbers.
            const QSignalBlocker quiet(m_pList);
            m_pList->clear();
            m_lines.clear();
        }
        // Sets the busy state again, so the buttons do nothing until the new list is in.
        RequestList();
    } else if (answer == "NOK") {
        platform::MessageBox(this, fields.GetAt(2), kInfo, platform::MB_OK);
    }
}

void CBasketDlg::OnSelChange() {
    {
        // Headings can't stay selected. Deselecting them would call this method again through the
        // signal, hence the blocker.
        const QSignalBlocker quiet(m_pList);
        for (int i = 0; i < kHeadingLines && i < m_pList->count(); ++i) {
            m_pList->item(i)->setSelected(false);
        }
    }
    // With the headings cleared, whatever is still selected is a file.
    const bool any = !m_pList->selectedItems().isEmpty();
    m_pReceive->setEnabled(any);
    m_pDelete->setEnabled(any);
}

std::vector<int> CBasketDlg::SelectedFiles() const {
    std::vector<int> selected;
    // The values are list rows, so the first file is 5, not 1.
    for (int i = kHeadingLines; i < m_pList->count(); ++i) {
        if (m_pList->item(i)->isSelected()) {
            selected.push_back(i);
        }
    }
    return selected;
}

void CBasketDlg::OnReceive() {
    if (m_nBusy) {
        return;
    }
    const std::vector<int> selected = SelectedFiles();
    // Nothing selected closes the dialog just as cancel does.
    if (selected.empty()) {
        EndDialog(platform::IDCANCEL);
        return;
    }
    // Can't go below zero: a selected file means there are more rows than headings.
    const auto files = static_cast<std::size_t>(m_pList->count() - kHeadingLines);
    m_strFetchRequest = kFetchAll;
    // With three files, choosing two gives "DOWNBAG|2,A.ZIP,B.ZIP|", while choosing all three
    // leaves just "DOWNBAG|".
    if (selected.size() < files) {
        m_strFetchRequest += std::to_string(selected.size());
        for (int line : selected) {
            const auto index = static_cast<std::size_t>(line);
            if (index < m_lines.size()) {
                // Taken from the stored line, so the name goes back in the host's own bytes
                // without a round trip through Qt text.
                m_strFetchRequest += "," + FirstWord(m_lines[index]);
            }
        }
        m_strFetchRequest += "|";
    }
    // Nothing is sent here; IDOK tells the caller that the request is ready.
    EndDialog(platform::IDOK);
}

void CBasketDlg::OnDelete() {
    if (m_nBusy) {
        return;
    }
    const std::vector<int> selected = SelectedFiles();
    if (selected.empty()) {
        platform::MessageBox(this, kNothingSelected, kInfo, platform::MB_OK);
        m_pList->clearSelection();
        if (m_pList->count() > kHeadingLines) {
            // Selects the first file, which also enables the buttons again through OnSelChange.
            m_pList->item(kHeadingLines)->setSelected(true);
        }
        return;
    }
    std::string request = "DB|";
    for (std::size_t i = 0; i < selected.size(); ++i) {
        // Turns rows into the host's file numbers, counted from 1: row 5 becomes 5 - 4 = 1, so
        // rows 5 and 7 give "DB|1,3|".
        request += (i ? "," : "") + std::to_string(selected[i] - (kHeadingLines - 1));
    }
    request += "|";
    m_session.SendHostCommand(request, 'U', 0);
    // Holds off further clicks until the host answers, because a deletion makes the numbers on
    // screen out of date.
    SetBusy(true);
}

void CBasketDlg::RequestList() {
    SetBusy(true);
    m_session.SendHostCommand(kListRequest, 'U', 0);
}

// The wait cursor shows over the dialog while a request is out.
void CBasketDlg::SetBusy(bool busy) {
    // OnReceive and OnDelete test this flag; the cursor alone would not stop a click.
    m_nBusy = busy ? 1 : 0;
    if (busy) {
        setCursor(Qt::WaitCursor);
    } else {
        unsetCursor();
    }
}

LRESULT CBasketDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    // Messages other than host events are answered with 0 and dropped.
    return msg == WM_HOSTEVENT ? OnHostEvent(wParam, lParam) : 0;
}

HWND CBasketDlg::GetFrameHwnd() const {
    return m_session.GetMainWnd();
}
