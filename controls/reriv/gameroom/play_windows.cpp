// play_windows.cpp: the input and output windows, the play tool bar and the caption panels.
#include "controls/reriv/gameroom/play_windows.h"

#include "controls/reriv/gameroom/board_view.h"
#include "controls/reriv/gameroom/play_texts.h"
#include "controls/reriv/gameroom/play_view.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/reriv_resources.h"
#include "controls/reriv/waitroom/game_dialog_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/files/atomic_file.h"
#include "platform/print/print_device.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <span>

namespace reriv {

namespace {

constexpr int kBorderStrip = 4;
constexpr int kPasteCommand = 1885;
constexpr int kSpecialCharCommand = 1886;
// Counted in CP949 bytes, not characters: a Korean syllable takes two, so 2,047 bytes hold at most
// 1,023 of them.
constexpr std::size_t kClipboardLimit = 2047;

// One row of a button table. The order of the rows matters: the row number picks the icon's cell
// in the bitmap strip and the place on the bar. Labels and tips are CP949 bytes, turned into
// QString when the button is made.
struct ToolButton {
    unsigned command;
    const char* label;
    const char* tip;
};

// Labels and tips (strings 4002-4021 for playing and watching; 4010 and 4095-4101 for records).
// clang-format off
constexpr ToolButton kPlayButtons[] = {
    // "대기실", "바둑이용자 목록(/W)"
    {33311, "\xB4\xEB\xB1\xE2\xBD\xC7", "\xB9\xD9\xB5\xCF\xC0\xCC\xBF\xEB\xC0\xDA \xB8\xF1\xB7\xCF(/W)"},
    // "물리기", "한수 물리기 요청(/1)"
    {33312, "\xB9\xB0\xB8\xAE\xB1\xE2", "\xC7\xD1\xBC\xF6 \xB9\xB0\xB8\xAE\xB1\xE2 \xBF\xE4\xC3\xBB(/1)"},
    // "재출력", "화면 재출력(/2)"
    {33313, "\xC0\xE7\xC3\xE2\xB7\xC2", "\xC8\xAD\xB8\xE9 \xC0\xE7\xC3\xE2\xB7\xC2(/2)"},
    // "상태저장", "현재 상태 저장(/3)"
    {33314, "\xBB\xF3\xC5\xC2\xC0\xFA\xC0\xE5", "\xC7\xF6\xC0\xE7 \xBB\xF3\xC5\xC2 \xC0\xFA\xC0\xE5(/3)"},
    // "계속두기", "종료하지 않고 계속두기(/5)"
    {33315, "\xB0\xE8\xBC\xD3\xB5\xCE\xB1\xE2", "\xC1\xBE\xB7\xE1\xC7\xCF\xC1\xF6 \xBE\xCA\xB0\xED \xB0\xE8\xBC\xD3\xB5\xCE\xB1\xE2(/5)"},
    // "패스", "한수 쉬기(/4)"
    {33316, "\xC6\xD0\xBD\xBA", "\xC7\xD1\xBC\xF6 \xBD\xAC\xB1\xE2(/4)"},
    // "소리전환", "소리 켜기/끄기(/8)"
    {33317, "\xBC\xD2\xB8\xAE\xC0\xFC\xC8\xAF", "\xBC\xD2\xB8\xAE \xC4\xD1\xB1\xE2/\xB2\xF4\xB1\xE2(/8)"},
    // "바둑돌소리", "바둑돌 소리 켜기/끄기"
    {33318, "\xB9\xD9\xB5\xCF\xB5\xB9\xBC\xD2\xB8\xAE", "\xB9\xD9\xB5\xCF\xB5\xB9 \xBC\xD2\xB8\xAE \xC4\xD1\xB1\xE2/\xB2\xF4\xB1\xE2"},
    // "판교체", "바둑판 무늬 바꿈"
    {33319, "\xC6\xC7\xB1\xB3\xC3\xBC", "\xB9\xD9\xB5\xCF\xC6\xC7 \xB9\xAB\xB4\xCC \xB9\xD9\xB2\xDE"},
    // "계가요청", "계가 요청(/7)"
    {33320, "\xB0\xE8\xB0\xA1\xBF\xE4\xC3\xBB", "\xB0\xE8\xB0\xA1 \xBF\xE4\xC3\xBB(/7)"},
    // "게임포기", "게임 포기(/F)"
    {33321, "\xB0\xD4\xC0\xD3\xC6\xF7\xB1\xE2", "\xB0\xD4\xC0\xD3 \xC6\xF7\xB1\xE2(/F)"},
    // "무승부", "무승부 요청(/6)"
    {33322, "\xB9\xAB\xBD\xC2\xBA\xCE", "\xB9\xAB\xBD\xC2\xBA\xCE \xBF\xE4\xC3\xBB(/6)"},
    // "요청수락", "요청 수락(/Y)"
    {33323, "\xBF\xE4\xC3\xBB\xBC\xF6\xB6\xF4", "\xBF\xE4\xC3\xBB \xBC\xF6\xB6\xF4(/Y)"},
    // "요청거절", "요청 거절(/Z)"
    {33324, "\xBF\xE4\xC3\xBB\xB0\xC5\xC0\xFD", "\xBF\xE4\xC3\xBB \xB0\xC5\xC0\xFD(/Z)"},
    // "계가종료", "계가 종료(/END)"
    {33325, "\xB0\xE8\xB0\xA1\xC1\xBE\xB7\xE1", "\xB0\xE8\xB0\xA1 \xC1\xBE\xB7\xE1(/END)"},
    // "계가취소", "계가 취소(/CAN)"
    {33326, "\xB0\xE8\xB0\xA1\xC3\xEB\xBC\xD2", "\xB0\xE8\xB0\xA1 \xC3\xEB\xBC\xD2(/CAN)"},
    // "도움말", "도움말(/H)"
    {33327, "\xB5\xB5\xBF\xF2\xB8\xBB", "\xB5\xB5\xBF\xF2\xB8\xBB(/H)"},
    // "퇴실", "대국실 나가기(/Q)"
    {33328, "\xC5\xF0\xBD\xC7", "\xB4\xEB\xB1\xB9\xBD\xC7 \xB3\xAA\xB0\xA1\xB1\xE2(/Q)"},
    // "다음메뉴", "다음명령 표시"
    {33329, "\xB4\xD9\xC0\xBD\xB8\xDE\xB4\xBA", "\xB4\xD9\xC0\xBD\xB8\xED\xB7\xC9 \xC7\xA5\xBD\xC3"},
    // "이전메뉴", "이전명령 표시"
    {33330, "\xC0\xCC\xC0\xFC\xB8\xDE\xB4\xBA", "\xC0\xCC\xC0\xFC\xB8\xED\xB7\xC9 \xC7\xA5\xBD\xC3"},
};
// The board pattern button leads this table, so its icon is cell 0 of the record strip, while the
// same command takes cell 8 of the play strip. A new row must go where its icon stands in the
// strip.
constexpr ToolButton kRecordButtons[] = {
    // "판교체", "바둑판 무늬 바꿈"
    {33319, "\xC6\xC7\xB1\xB3\xC3\xBC", "\xB9\xD9\xB5\xCF\xC6\xC7 \xB9\xAB\xB4\xCC \xB9\xD9\xB2\xDE"},
    // "수동진행", "수동으로 진행(엔터)"
    {33301, "\xBC\xF6\xB5\xBF\xC1\xF8\xC7\xE0", "\xBC\xF6\xB5\xBF\xC0\xB8\xB7\xCE \xC1\xF8\xC7\xE0(\xBF\xA3\xC5\xCD)"},
    // "자동진행", "자동으로 진행"
    {33302, "\xC0\xDA\xB5\xBF\xC1\xF8\xC7\xE0", "\xC0\xDA\xB5\xBF\xC0\xB8\xB7\xCE \xC1\xF8\xC7\xE0"},
    // "최종화면", "최종화면 보기(99)"
    {33303, "\xC3\xD6\xC1\xBE\xC8\xAD\xB8\xE9", "\xC3\xD6\xC1\xBE\xC8\xAD\xB8\xE9 \xBA\xB8\xB1\xE2(99)"},
    // "다음수", "다음수 보기(엔터)"
    {33304, "\xB4\xD9\xC0\xBD\xBC\xF6", "\xB4\xD9\xC0\xBD\xBC\xF6 \xBA\xB8\xB1\xE2(\xBF\xA3\xC5\xCD)"},
    // "물리기", "한수 물리기(P)"
    {33305, "\xB9\xB0\xB8\xAE\xB1\xE2", "\xC7\xD1\xBC\xF6 \xB9\xB0\xB8\xAE\xB1\xE2(P)"},
    // "재출력", "화면 재출력(R)"
    {33306, "\xC0\xE7\xC3\xE2\xB7\xC2", "\xC8\xAD\xB8\xE9 \xC0\xE7\xC3\xE2\xB7\xC2(R)"},
    // "중단", "중단(Q)"
    {33307, "\xC1\xDF\xB4\xDC", "\xC1\xDF\xB4\xDC(Q)"},
};
// clang-format on

constexpr int kPlayStrip = 1007;
constexpr int kRecordStrip = 1019;

// A press on the left border of a window hands the divider drag to the play view.
bool OnLeftBorder(QWidget& window, QMouseEvent* event) {
    // A text window gets its mouse events in viewport coordinates, so the position goes through
    // the screen to count x from the window's outer edge. The test includes the limit: x from 0 to
    // 4 belongs to the divider.
    return event->button() == Qt::LeftButton &&
           window.mapFromGlobal(event->globalPosition().toPoint()).x() <= kBorderStrip;
}

std::string Cp949(const QString& text) {
    return platform::ToCp949(text);
}

} // namespace

CPlayInputEdit::CPlayInputEdit(CPlayView& view) : QPlainTextEdit(&view), view_(view) {
    setObjectName(QString::number(kId));
    // Without wrapping, one line on the screen is one text block, which is the unit
    // SendCurrentLine sends.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    viewport()->setCursor(Qt::IBeamCursor);
}

void CPlayInputEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SendCurrentLine();
    }
    // The base class comes second because it splits the line and moves the caret down; sending
    // after it would read the new line instead of the typed one. Enter in the middle of a line
    // therefore sends the whole line and then breaks it in two.
    QPlainTextEdit::keyPressEvent(event);
}

// Sends the block the caret stands in, wherever in it the caret is, so going back to an earlier
// line and pressing Enter sends that line again. An empty line goes out as a lone CR.
void CPlayInputEdit::SendCurrentLine() {
    // The line with its CR LF is read at most 2,043 bytes long; its LF is dropped.
    std::string line = platform::TruncateDbcs(Cp949(textCursor().block().text()), kLineLimit - 2) + "\r";
    // The answer is looked for anywhere in the line, so "ok /y" counts too. A byte search is
    // enough: the slash cannot be the second byte of a CP949 character.
    if (line.find("/y") != std::string::npos || line.find("/Y") != std::string::npos) {
        view_.ClearLeavePending();
    }
    view_.WriteLine(line);
}

void CPlayInputEdit::PasteText(const std::string& text) {
    // textCursor() is a copy, but it edits the shared document: a selection is replaced, and line
    // feeds start new blocks. Nothing is sent until Enter, and then just the caret's block.
    textCursor().insertText(platform::FromCp949(text));
}

void CPlayInputEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setTitle("Input2");
    menu.addAction(platform::FromCp949(reriv_text::kPasteItem))->setData(kPasteCommand);
    menu.addAction(platform::FromCp949(reriv_text::kSpecialCharItem))->setData(kSpecialCharCommand);
    // The chosen action belongs to the menu on the stack, so its command number must be read
    // before this method returns. A null result means that nothing was picked.
    const QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos());
    if (!chosen) {
        return;
    }
    if (chosen->data().toInt() == kPasteCommand) {
        PasteText(view_.Clipboard());
    } else {
        // The dialog gets this window's handle and sends its characters back as WM_IME_CHAR, which
        // WindowProc inserts.
        DoSpecialCodeInputFunc(nullptr, GetSafeHwnd());
        setFocus();
    }
}

// Handles just the two messages of the special-character dialog. The answer 1 reports an open
// input method; a character message carries its CP949 code in wParam and is inserted at the caret,
// with code 0 ignored. Other messages get 0 and have no effect.
LRESULT CPlayInputEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_IME_CONTROL && wParam == IMC_GETOPENSTATUS) {
        return 1;
    }
    if (msg == WM_IME_CHAR && wParam != 0) {
        insertPlainText(platform::FromCp949(platform::ImeCharBytes(wParam)));
    }
    return 0;
}

void CPlayInputEdit::mousePressEvent(QMouseEvent* event) {
    // A press on the border stops here, so starting a divider drag leaves the caret and the
    // selection alone. The point is passed on in the play view's coordinates.
    if (OnLeftBorder(*this, event)) {
        view_.DividerPress(view_.mapFromGlobal(event->globalPosition().toPoint()));
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

CPlayOutputEdit::CPlayOutputEdit(CPlayView& view) : QPlainTextEdit(&view), view_(view) {
    setObjectName(QString::number(kId));
    // Read-only stops the user's editing alone; text put in through a QTextCursor, as
    // AppendHostText does, still arrives.
    setReadOnly(true);
    // With an undo history the document would go on holding the text that Trim removes, and memory
    // would grow with the length of the session.
    setUndoRedoEnabled(false);
    viewport()->setCursor(RerivCursor(1704, QPoint(7, 0), Qt::IBeamCursor));
}

// The cursor is a copy, so it has to be set back to take effect. Moving it without keeping the
// anchor also drops the selection.
void CPlayOutputEdit::MoveCaretToEnd() {
    QTextCursor cursor = textCursor();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void CPlayOutputEdit::AppendHostText(std::string_view text) {
    std::string plain;
    plain.reserve(text.size());
    for (char c : text) {
        // LF alone starts a new line in the document. Dropping CR byte by byte cannot damage a
        // Korean character, as 0x0D is not part of any CP949 pair.
        if (c != '\r') {
            plain.push_back(c);
        }
    }
    // Done before inserting, since the user may have clicked or selected somewhere above: the text
    // would land there or replace the selection.
    MoveCaretToEnd();
    textCursor().insertText(platform::FromCp949(plain));
    // Trimming comes before scrolling, so that the view is placed on the shortened text.
    Trim();
    ensureCursorVisible();
}

// Takes whole lines off the top once the text is longer than kKeepCharacters; exactly 30,720
// characters stay. characterCount() also counts the closing paragraph mark, hence the 1 taken off.
void CPlayOutputEdit::Trim() {
    if (document()->characterCount() - 1 <= kKeepCharacters) {
        return;
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    // With lines of 80 characters plus their break, the selection grows to 81, then 162, and
    // stops: two lines go. NextBlock fails on the last line, which ends the loop and keeps that
    // line, however long it is.
    while (cursor.selectionEnd() - cursor.selectionStart() < kTrimAtLeast &&
           cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor)) {
    }
    cursor.removeSelectedText();
    MoveCaretToEnd();
}

std::string CPlayOutputEdit::SelectedText() const {
    QString selected = textCursor().selectedText();
    // Qt marks line breaks in a selection with U+2029, which CP949 does not have, so they are
    // replaced before the conversion. Each break then uses two bytes of the limit.
    selected.replace(QChar::ParagraphSeparator, "\r\n");
    return platform::TruncateDbcs(Cp949(selected), kClipboardLimit);
}

std::string CPlayOutputEdit::SaveText() const {
    std::string text;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        text += Cp949(block.text());
        // Blocks "a", "b" and an empty last one give "a", CR LF, "b", CR LF: text that ended in a
        // line break ends in one in the file too.
        if (block.next().isValid()) {
            text += "\r\n";
        }
    }
    return text;
}

void CPlayOutputEdit::OnMenuCommand(int command) {
    switch (command) {
    case kCopy:
        view_.SetClipboard(SelectedText());
        break;
    case kSaveText:
        SaveToFile();
        break;
    case kCoordinates:
        view_.Board()->ToggleCoordinates();
        break;
    case kPrint:
        if (const auto choice = platform::ChoosePrintDevice(this, platform::PrintDialogOptions())) {
            view_.Board()->PrintBoard(choice->device, choice->driver, choice->port, choice->copies);
        }
        break;
    default:
        break;
    }
}

void CPlayOutputEdit::SaveToFile() {
    platform::FileSaveRequest request;
    request.initialDir = view_.HostProfile("Path", "DownDir", "");
    request.defaultExt = "TXT";
    request.filter = reriv_text::kTextFilter;
    const std::optional<std::string> file = platform::ChooseFileToSave(this, request);
    // Three outcomes: no value writes nothing and shows nothing, an empty name asks for one, and a
    // name is written, with a box on failure. The focus goes back to the input window after each
    // of them.
    if (file && file->empty()) {
        platform::MessageBox(this, reriv_text::kEnterFileName, "", platform::MB_ICONEXCLAMATION);
    } else if (file && !platform::WriteFileAtomically(*file, SaveText())) {
        platform::MessageBox(this, reriv_text::kSaveFailed, "", platform::MB_ICONEXCLAMATION);
    }
    view_.FocusInput();
}

void CPlayOutputEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    menu.setTitle("OutputChat2");
    menu.addAction(platform::FromCp949(reriv_text::kCopyItem))->setData(kCopy);
    menu.addAction(platform::FromCp949(reriv_text::kSaveTextItem))->setData(kSaveText);
    menu.addAction(platform::FromCp949(reriv_text::kCoordinatesItem))->setData(kCoordinates);
    menu.addAction(platform::FromCp949(reriv_text::kPrintBoardItem))->setData(kPrint);
    if (const QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos())) {
        OnMenuCommand(chosen->data().toInt());
    }
}

// The base class is not called, so scrolling keys and Ctrl+C do not act on this window; what is
// typed here is handed to the play view for the input line.
void CPlayOutputEdit::keyPressEvent(QKeyEvent* event) {
    view_.KeyToInput(event->key(), event->text());
}

void CPlayOutputEdit::mousePressEvent(QMouseEvent* event) {
    if (OnLeftBorder(*this, event)) {
        view_.DividerPress(view_.mapFromGlobal(event->globalPosition().toPoint()));
        return;
    }
    QPlainTextEdit::mousePressEvent(event);
}

CPlayToolBar::CPlayToolBar(CPlayView& view, int mode) : QWidget(&view) {
    setObjectName(QString::number(kId));
    setCursor(RerivHandCursor());
    // Modes other than 0 and 1 get the record table.
    const bool playing = mode == 0 || mode == 1;
    const std::span<const ToolButton> table =
        playing ? std::span<const ToolButton>(kPlayButtons) : std::span<const ToolButton>(kRecordButtons);
    const QPixmap strip = RerivBitmap(playing ? kPlayStrip : kRecordStrip);
    // A missing strip is reported, but the bar is still built with text-only buttons. The cell
    // size is then 0 and goes unused.
    if (strip.isNull()) {
        platform::MessageBox(&view, reriv_text::kToolbarBitmapFailed, reriv_text::kGuide,
                             platform::MB_ICONEXCLAMATION);
    }
    // The cells are square, so the strip's height is also their width. In a strip 24 pixels high,
    // row 3 of the table takes pixels 72 to 95.
    const int cell = strip.height();
    for (std::size_t i = 0; i < table.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::number(table[i].command));
        button->setText(platform::FromCp949(table[i].label));
        button->setToolTip(platform::FromCp949(table[i].tip));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        if (!strip.isNull()) {
            button->setIcon(strip.copy(static_cast<int>(i) * cell, 0, cell, cell));
        }
        const unsigned command = table[i].command;
        connect(button, &QToolButton::clicked, this, [&view, command] { view.OnCommand(command); });
        // The vector keeps the table's order for the layout; the map is sorted by number and
        // serves lookups. In the record table the two orders differ, as 33319 comes first.
        commands_.push_back(command);
        buttons_[command] = button;
    }
    // The first page when playing is 33311 to 33319 with the "next" button 33329; the second page
    // and its "previous" button 33330 start hidden. For records 33319 and 33301 to 33303 start
    // visible. The numbers must be in the table, since a missing one would give a null button
    // here.
    if (playing) {
        for (unsigned command = 33320; command <= 33328; ++command) {
            buttons_[command]->hide();
        }
        buttons_[33330]->hide();
    } else {
        for (unsigned command = 33304; command <= 33307; ++command) {
            buttons_[command]->hide();
        }
    }
    PlaceButtons();
}

QToolButton* CPlayToolBar::Button(unsigned command) const {
    const auto found = buttons_.find(command);
    // A command of the other mode gives null, which ShowButton and EnableButton pass over.
    // Indexing the map instead would add a null entry that BarHeight would then follow.
    return found == buttons_.end() ? nullptr : found->second;
}

void CPlayToolBar::ShowButton(unsigned command, bool shown) {
    if (QToolButton* button = Button(command)) {
        button->setVisible(shown);
        // The buttons after this one move to close the gap or make room.
        PlaceButtons();
    }
}

void CPlayToolBar::EnableButton(unsigned command, bool enabled) {
    if (QToolButton* button = Button(command)) {
        button->setEnabled(enabled);
    }
}

// Hidden buttons count as well, so the height stays the same when the page changes. The 4 is the
// margin of 2 pixels above and below that PlaceButtons leaves.
int CPlayToolBar::BarHeight() const {
    int height = 0;
    for (const auto& [command, button] : buttons_) {
        height = std::max(height, button->sizeHint().height());
    }
    return height + 4;
}

void CPlayToolBar::PlaceButtons() {
    int x = 2;
    for (unsigned command : commands_) {
        QToolButton* button = buttons_[command];
        // isHidden() is true just for buttons hidden on purpose. isVisible() would be false for
        // all of them until the bar is on the screen, and the constructor's layout would place
        // none. A skipped button takes no room: widths 50, hidden and 60 give x 2 and 52.
        if (button->isHidden()) {
            continue;
        }
        const QSize size = button->sizeHint();
        button->setGeometry(x, 2, size.width(), size.height());
        x += size.width();
    }
}

void CPlayToolBar::resizeEvent(QResizeEvent*) {
    PlaceButtons();
}

// Members are set up in the order of the class, so input_ must stay declared before picture_,
// whose bitmap depends on it. An id other than kOutputId makes the input caption.
CPlayCaption::CPlayCaption(QWidget* parent, int id)
    : QWidget(parent), input_(id != kOutputId), picture_(RerivBitmap(input_ ? 380 : 381)),
      font_(listwnd::DialogFont(true, 10)) {
    setObjectName(QString::number(id));
    font_.setWeight(QFont::Normal);
}

void CPlayCaption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor teal(51, 153, 153);
    painter.fillRect(rect(), teal);
    painter.drawPixmap(2, 0, 32, 24, picture_);
    painter.setFont(font_);
    painter.setPen(Qt::white);
    painter.drawText(
        QRect(40, 4, width() - 40, height() - 4), Qt::AlignLeft | Qt::AlignTop,
        platform::FromCp949(input_ ? reriv_text::kInputPaneCaption : reriv_text::kOutputPaneCaption));
}

} // namespace reriv
