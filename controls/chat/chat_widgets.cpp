// chat_widgets.cpp: title bar painting, list set-up and CP949 cells.
#include "controls/chat/chat_widgets.h"

#include "controls/chat/chat_resources.h"
#include "controls/chat/chat_session.h"
#include "controls/chat/chat_texts.h"
#include "platform/text/cp949.h"

#include <QHeaderView>
#include <QPainter>
#include <QWidget>

namespace chat_widgets {

// Paints the chat windows' title bars and prepares their list widgets, with the title and list
// fonts made by the chat session from one typeface. Callers pass CP949 bytes, which are converted
// to Unicode only for showing. A list goes through SetUpList first; its rows are then filled with
// SetCell and read back with Cell, which returns the stored bytes and not the visible text.
QFont TitleFont() {
    return CChatSession::CreateChatFont(chat_text::kGulimChe, 10, 0);
}

QFont ListFont() {
    return CChatSession::CreateChatFont(chat_text::kGulimChe, 9, 0);
}

void PaintTitleBar(QWidget& widget, const std::string& text, int dy) {
    QPainter painter(&widget);
    painter.fillRect(widget.rect(), QColor(0, 128, 128));
    // When the picture cannot be had, the teal fill drawn before it stands alone.
    const QPixmap picture = ChatBitmap(1002);
    if (!picture.isNull()) {
        painter.drawPixmap(0, 0, picture);
    }
    painter.setFont(TitleFont());
    painter.setPen(Qt::white);
    // Only the left and top edges move, so a bar 200 pixels wide leaves 175 for the text.
    const QRect area = widget.rect().adjusted(25, dy, 0, 0);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, platform::FromCp949(text));
}

void SetUpList(QTreeWidget& list, const std::vector<std::string>& columns, bool header, bool multiple) {
    list.setFont(ListFont());
    list.setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const std::string& title : columns) {
        titles << platform::FromCp949(title);
    }
    list.setHeaderLabels(titles);
    list.setHeaderHidden(!header);
    list.header()->setStretchLastSection(false);
    list.header()->setSectionsMovable(false);
    list.setRootIsDecorated(false);
    list.setItemsExpandable(false);
    list.setUniformRowHeights(true);
    list.setAllColumnsShowFocus(true);
    list.setIconSize(QSize(16, 16));
    list.setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                   : QAbstractItemView::SingleSelection);
    // Long text is clipped at the column edge instead of ending in dots.
    list.setTextElideMode(Qt::ElideNone);
}

void SetCell(QTreeWidgetItem& item, int column, const std::string& bytes) {
    item.setText(column, platform::FromCp949(bytes));
    // The QByteArray copies the bytes, so the row does not depend on the caller's string.
    item.setData(column, kBytesRole, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string Cell(const QTreeWidgetItem& item, int column) {
    // A cell that SetCell never filled has no data under this role and reads as an empty string.
    const QByteArray bytes = item.data(column, kBytesRole).toByteArray();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace chat_widgets
