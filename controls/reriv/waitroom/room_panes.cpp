// room_panes.cpp: the room header, the chat output view and the chat input line.
#include "controls/reriv/waitroom/room_panes.h"

#include "chatcommon/list_layout.h"
#include "chatcommon/list_views.h"
#include "controls/reriv/lobbychat/chat_font.h"
#include "controls/reriv/lobbychat/room_member_table.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "controls/reriv/waitroom/room_rows.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <cstdio>

namespace reriv {

namespace {

constexpr QColor kTeal(0, 128, 128);
constexpr int kStrangerIcon = 10;
constexpr int kSystemIcon = 11;

std::string CopyLine(const std::string& nickname, const std::string& text) {
    std::string line = chatcommon::PadText(nickname, std::max<std::size_t>(nickname.size(), 12));
    return line + " " + text;
}

} // namespace

// Room header.

CRoomHeaderStatic::CRoomHeaderStatic(CWaitRoomWnd& owner) : QFrame(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 10, 0));
    setCursor(RerivHandCursor());
}

void CRoomHeaderStatic::SetRoom(int number, const std::string& grade, const std::string& state) {
    number_ = number;
    grade_ = grade;
    state_ = state;
    update();
}

void CRoomHeaderStatic::SetStateText(const std::string& state) {
    state_ = state;
    update();
}

std::string CRoomHeaderStatic::Text() const {
    return RoomHeaderText(number_, grade_, state_);
}

void CRoomHeaderStatic::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kTeal);
    painter.drawPixmap(0, 0, 20, 20, RerivBitmap(1052));
    painter.setPen(Qt::white);
    painter.drawText(rect().adjusted(25, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop, platform::FromCp949(Text()));
}

void CRoomHeaderStatic::mousePressEvent(QMouseEvent*) {
    if (!owner_.IsBusy()) {
        owner_.OpenListSettings();
    }
}

// Output view.

CLobbyOutputView::CLobbyOutputView(CWaitRoomWnd& owner) : QTreeWidget(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setIconSize(QSize(16, 16));
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 9, 0));
    icons_ = RerivIconStrip(1054, QColor(192, 192, 192));
}

void CLobbyOutputView::AddLine(const std::string& nickname, const std::string& text) {
    std::string_view line = text;
    if (nickname.empty()) {
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
    }
    std::string shown = platform::TruncateDbcs(line, kLineBytes);
    if (!shown.empty()) {
        // The host ends every line with a line end, which is not shown.
        shown.pop_back();
    }
    int icon = kSystemIcon;
    if (!nickname.empty()) {
        const CRoomMemberTable* table = owner_.MemberTable();
        icon = table ? table->MarkOf(nickname) : kStrangerIcon;
    }
    auto* item = new QTreeWidgetItem;
    item->setText(0, platform::FromCp949(nickname));
    item->setText(1, platform::FromCp949(shown));
    item->setData(0, Qt::UserRole, icon);
    if (icon < static_cast<int>(icons_.size())) {
        item->setIcon(0, icons_[static_cast<std::size_t>(icon)]);
    }
    if (nickname.empty()) {
        item->setForeground(1, QColor(255, 0, 0));
    }
    addTopLevelItem(item);
    if (CTts* speech = owner_.Tts()) {
        speech->TextToSpeechPlay(shown.c_str(), 0);
    }
    if (!scrollLock_) {
        scrollToItem(item);
    }
}

void CLobbyOutputView::SetColumnWidths(int total, std::span<const int> weights) {
    chatcommon::SetColumnWidths(*this, total, weights);
}

std::string CLobbyOutputView::CellText(int row, int column) const {
    return chatcommon::GetColumnText(*this, row, column);
}

int CLobbyOutputView::IconOf(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, Qt::UserRole).toInt() : -1;
}

void CLobbyOutputView::OnCopy() {
    std::string all;
    std::string last;
    for (int row = 0; row < LineCount(); ++row) {
        if (!topLevelItem(row)->isSelected()) {
            continue;
        }
        last = CopyLine(CellText(row, 0), CellText(row, 1));
        all += last + "\r\n";
    }
    owner_.SetPasteText(last.empty() ? std::string(13, ' ') : last);
    QApplication::clipboard()->setText(platform::FromCp949(all));
    owner_.FocusInputLine();
}

void CLobbyOutputView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    // Selected rows are filled across the whole width, not only under the columns.
    if (selectionModel()->isSelected(index)) {
        painter->fillRect(QRect(0, option.rect.top(), viewport()->width(), option.rect.height()),
                          option.palette.highlight());
    }
    QTreeWidget::drawRow(painter, option, index);
}

// Input line.

CLobbyInputEdit::CLobbyInputEdit(CWaitRoomWnd& owner) : QPlainTextEdit(&owner), owner_(owner) {
    setObjectName(QString::number(kId));
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 9, 0));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
}

void CLobbyInputEdit::PasteLine() {
    insertPlainText(platform::FromCp949(owner_.PasteText()));
}

void CLobbyInputEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SubmitCaretLine();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CLobbyInputEdit::SubmitCaretLine() {
    const std::string line = platform::ToCp949(textCursor().block().text());
    if (line.empty()) {
        return;
    }
    owner_.SetHandOver(line);
    owner_.SendInputLine();
    clear();
}

} // namespace reriv
