// postly_reading.cpp: reading a letter: the password checks and reading requests, the reading
// view's windows and layout, the letter's frames into the header pane and the text viewer or the
// HTML view, stepping, back to the list, the letter cache and quoting.
#include "controls/postly/composer_records.h"
#include "controls/postly/html_edit/html_edit_ctl.h"
#include "controls/postly/letter_view.h"
#include "controls/postly/mail_dialogs.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/mail_tab_ctrl.h"
#include "controls/postly/postly_ctrl.h"
#include "controls/postly/postly_interface.h"
#include "controls/postly/postly_texts.h"
#include "controls/postly/reading_texts.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/profile_font.h"
#include "listwnd/svctoolbarctrl.h"
#include "platform/clipboard/clipboard.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/sound.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace PostlyEvents;
using postly::CMailboxProtocol;

namespace {

// Opens, shows and leaves letters. ReadLetter and ShowLetterStep pass the password gate, set the
// flags and key of the new letter, then fill the view from the cache or send a request. The frames
// that answer it go through OnLetterText, which parts header from body with m_letter and leads the
// body to the text viewer, a temporary text file or an HTML file, and completes the view on the
// last frame. The current row, m_strLetterKey and m_bLetterIsHtml tie these steps together, so
// they must describe the new letter before its text is loaded, but still the old one while that is
// being cached.
constexpr UINT kReadBarId = 1;
constexpr UINT kViewerId = 50;
constexpr UINT kHeaderId = 51;
constexpr int kReadButtons = 9;
// Letter files up to and including 50000 bytes are added line by line; larger ones are set into
// the viewer in one go.
constexpr std::uintmax_t kLineByLineLimit = 50000;

// Events carry texts as plain addresses, so the string behind the pointer has to live until Fire
// returns.
LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

} // namespace

std::filesystem::path CPostlyCtrl::TempDir() {
    return Folder("TempDir", "");
}

std::filesystem::path CPostlyCtrl::DownDir() {
    return Folder("DownDir", "");
}

std::string CPostlyCtrl::PageName() const {
    return m_pMenuItem ? m_pMenuItem->m_strPage : std::string();
}

std::string CPostlyCtrl::CellOfCurrentRow(int column, std::size_t bytes) const {
    // With no list or no valid current row the result is empty, which spares callers a check but
    // means that CurrentKey can be empty too.
    if (!m_pList || m_protocol.CurrentRow() < 0 || m_protocol.CurrentRow() >= m_pList->GetItemCount()) {
        return {};
    }
    return platform::TruncateDbcs(m_pList->GetCellText(m_protocol.CurrentRow(), column), bytes);
}

std::string CPostlyCtrl::CurrentKey() const {
    return CellOfCurrentRow(m_protocol.KeyColumn(), 64);
}

void CPostlyCtrl::DispPane(const std::string& text) {
    EventDispPane::Fire(*this, Address(text.c_str()));
}

void CPostlyCtrl::PlayMailSound(const char* name, BOOL async) {
    const std::string use = GetProfileString("Prompt Voice", "Use", "");
    // Sounds are off when the setting is missing or starts with 0, so they have to be switched on
    // explicitly.
    if (use.empty() || use.front() == '0') {
        return;
    }
    const std::filesystem::path folder = Folder("VoiceDir", "");
    const std::filesystem::path file = folder.empty() ? std::filesystem::path(name) : folder / name;
    PlayWaveFile(file.c_str(), async);
}

// Reading and stepping.

void CPostlyCtrl::RequestPassword(int row) {
    // ShowLetterStep passes a row that is not yet current, hence the row argument; a row outside
    // the list falls back to the selected keys. The answer arrives in OnPasswordAnswer.
    std::string keys;
    if (row >= 0 && m_pList && row < m_pList->GetItemCount()) {
        keys = m_pList->GetCellText(row, m_protocol.KeyColumn());
    } else {
        keys = GetSelectedKeys(true);
    }
    char head[32];
    std::snprintf(head, sizeof head, "PASSWORD|%d|", CMailboxProtocol::kBoxNumber);
    m_protocol.SendRequest(head + platform::TruncateDbcs(keys, 448) + "|", postly::kKindOther);
}

void CPostlyCtrl::SendLetterRequest() {
    // An HTML letter in mode 8 is fetched through the attachment command instead of RET. The
    // choice rests on m_bLetterIsHtml, so callers set it, and m_strLetterKey, beforehand.
    if (m_nMode == 8 && m_bLetterIsHtml) {
        m_nAttachCommand = -1;
        OnAttachmentCommand(40000);
        return;
    }
    char head[32];
    std::snprintf(head, sizeof head, "RET|%d|", CMailboxProtocol::kBoxNumber);
    m_protocol.SendRequest(head + m_strLetterKey + "|", postly::kKindOther);
    DispPane(postly::kRequestingText);
}

void CPostlyCtrl::ReadLetter(bool notice) {
    if (notice) {
        // Set before CreateReadingView, which hides toolbar buttons for a notice and leaves the
        // letter type alone.
        m_bReadingNotice = TRUE;
        const int row = m_pNotice ? m_pNotice->GetFirstSelected() : -1;
        CreateReadingView();
        m_bLetterIsHtml = FALSE;
        char text[64];
        // Notices are requested by position, counted from 1: the first row, 0, is asked for as 1.
        std::snprintf(text, sizeof text, "RETAD|%d|%d|", CMailboxProtocol::kBoxNumber, row + 1);
        m_protocol.SendRequest(text, postly::kKindOther);
        DispPane(postly::kRequestingText);
        PlayMailSound("CHECK.WAV", TRUE);
        return;
    }
    m_bReadingNotice = FALSE;
    m_bMimeInfoKnown = FALSE;
    if (!CheckSelection(false, postly::kReadCaption)) {
        return;
    }
    GetSelectedKeys(false);
    // In modes 5 and 7 the first pass ends here with a password request. OnPasswordAnswer sets
    // m_bPasswordAnswered and posts the pending command, and a pass that finds the flag set goes
    // on.
    if ((m_nMode == 5 || m_nMode == 7) && !m_bPasswordAnswered) {
        RequestPassword(m_protocol.CurrentRow());
        return;
    }
    // The answer counts for one letter, so both password flags are used up here. A typed password
    // lives on as m_bSecretLetter, which keeps SaveLetterCache from writing the letter to disk.
    m_bPasswordAnswered = FALSE;
    m_bSecretLetter = m_bPasswordTyped;
    m_bPasswordTyped = FALSE;
    if (m_nMode != 6) {
        m_bLetterIsHtml = platform::ContainsText(CellOfCurrentRow(4, 16), "HTM");
    }
    m_strLetterKey = CurrentKey();
    // The windows must exist before the cache is tried, because LoadLetterCache writes straight
    // into them.
    CreateReadingView();
    if (!LoadLetterCache(m_strLetterKey)) {
        SendLetterRequest();
    }
    if (m_protocol.SelectedTab() == 0) {
        MarkCurrentRow(1);
    }
    PlayMailSound("CHECK.WAV", TRUE);
}

void CPostlyCtrl::ShowNextLetter() {
    if (!m_pList || m_protocol.CurrentRow() >= m_pList->GetItemCount() - 1) {
        // Outside search mode 1, a list shorter than a full page means the search has nothing more
        // to give, so the message names the end of the search instead.
        const bool shortSearch =
            m_protocol.SearchMode() != 1 && m_pList && m_pList->GetItemCount() < CMailboxProtocol::kPageSize;
        ShowMessage(shortSearch ? postly::kSearchListEnd : postly::kNoNextItem, platform::MB_ICONINFORMATION);
        return;
    }
    ShowLetterStep(1);
}

void CPostlyCtrl::ShowPreviousLetter() {
    if (m_protocol.CurrentRow() <= 0) {
        ShowMessage(postly::kListStart, platform::MB_ICONINFORMATION);
        return;
    }
    ShowLetterStep(-1);
}

// Does not check the bounds itself: both callers have made sure that the neighbouring row exists.
void CPostlyCtrl::ShowLetterStep(int step) {
    if ((m_nMode == 5 || m_nMode == 7) && !m_bPasswordAnswered) {
        // The password asked for is the one of the letter stepped onto.
        RequestPassword(m_protocol.CurrentRow() + step);
        return;
    }
    m_bPasswordAnswered = FALSE;
    // Must come before the secret flag, row, type and key change and before the view is cleared,
    // since the cache entry of the letter being left is made from all of these.
    SaveLetterCache();
    m_bSecretLetter = m_bPasswordTyped;
    m_bPasswordTyped = FALSE;
    m_protocol.SetCurrentRow(m_protocol.CurrentRow() + step);
    m_bMimeInfoKnown = FALSE;
    if (m_nMode != 6) {
        m_bLetterIsHtml = platform::ContainsText(CellOfCurrentRow(4, 16), "HTM");
    }
    ShowListView(false);
    m_strLetterKey = CurrentKey();
    // Without this, m_letter would still count its header as complete and take the new one for
    // body text, and the new lines would follow the old letter's in the viewer.
    ClearReadingView();
    if (LoadLetterCache(m_strLetterKey)) {
        SendMsg(1, postly::kMsgHostCommand, '5', 0, 0);
    } else {
        SendLetterRequest();
    }
    if (m_protocol.SelectedTab() == 0) {
        MarkCurrentRow(1);
    }
    PlayMailSound("CHECK.WAV", TRUE);
}

void CPostlyCtrl::BackToList() {
    // Saving comes first because ClearReadingView empties the widgets and the header that the
    // cache entry is written from.
    if (!m_bReadingNotice) {
        SaveLetterCache();
    }
    ClearReadingView();
    DispPane("");
    m_bLetterIsHtml = FALSE;
    ShowListView(true);
    SelectRow(m_protocol.CurrentRow());
    DestroyReadingView(false);
    m_bReadingNotice = FALSE;
}

// Row marks.

void CPostlyCtrl::MarkCurrentRow(int kind) {
    const int row = m_protocol.CurrentRow();
    // The protocol's own record is marked first; if it refuses the row, the list stays as it is,
    // so the two do not drift apart.
    if (!m_pList || !m_protocol.MarkRow(row, kind == 2 ? '>' : '*')) {
        return;
    }
    m_pList->SetItemImage(row, 0, kind == 2 ? 2 : 1);
    m_pList->SetCell(row, 0, kind == 2 ? ">" : "*", kind == 2 ? 2 : 1);
    m_pList->viewport()->update();
}

int CPostlyCtrl::FindRowByNumber(int number, int column) const {
    // Cells are compared by their leading number, and the first match wins. A missing list also
    // gives -1, so a caller that gets a row may use m_pList without testing it.
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row) {
        if (postly::LeadingNumber(m_pList->GetCellText(row, column)) == number) {
            return row;
        }
    }
    return -1;
}

void CPostlyCtrl::MarkLettersRead(const std::vector<int>& numbers) {
    for (const int number : numbers) {
        const int row = FindRowByNumber(number, m_protocol.KeyColumn());
        if (row < 0) {
            continue;
        }
        const std::string status = m_pList->GetCellText(row, 0);
        // Just a blank status becomes a star; a mark already there, such as >, is kept.
        if (status.find_first_not_of(' ') == std::string::npos) {
            m_pList->SetCell(row, 0, "*", 1);
        }
    }
}

// The reading view's windows.

void CPostlyCtrl::CreateReadingView() {
    DestroyReadingView(true);
    m_pReadBar = std::make_unique<CSvcToolBarCtrl>();
    m_pReadBar->Create(this, kReadBarId, 0);
    const std::vector<std::string> captions(std::begin(postly::kReadingCaptions),
                                            std::end(postly::kReadingCaptions));
    m_pReadBar->AddButtons(kReadButtons, Bitmap(202), &captions, {});
    m_pReadBar->SetTips(
        std::vector<std::string>(std::begin(postly::kReadingTips), std::end(postly::kReadingTips)));
    AdjustReadingToolbar();
    if (m_bReadingNotice) {
        // Buttons are looked up by their number as object name, and one that is not found is
        // skipped.
        for (int id = 2; id <= 8; ++id) {
            if (QAction* action = m_pReadBar->findChild<QAction*>(QString::number(id))) {
                action->setVisible(false);
            }
        }
    }

    m_pHeaderPane = std::make_unique<QTextEdit>(this);
    m_pHeaderPane->setObjectName(QString::number(kHeaderId));
    m_pHeaderPane->setReadOnly(true);
    m_pHeaderPane->setLineWrapMode(QTextEdit::NoWrap);
    m_pHeaderPane->document()->setDocumentMargin(1);
    m_pHeaderPane->setStyleSheet(
        QStringLiteral("QTextEdit { background: rgb(100, 100, 100); color: white; }"));

    m_pViewer = std::make_unique<CMailTextViewWnd>();
    m_pViewer->Create(this, kViewerId, 0);
    m_pViewer->setReadOnly(true);
    m_pViewer->setLineWrapMode(QTextEdit::NoWrap);

    m_pHtml = std::make_unique<CHtmlEditCtl>(this);
    m_pHtml->SetDefaultFont(postly::kGulim, 12, postly::kGulimChe, 12);
    m_pHtml->SetEditingMode(0);
    m_pHtml->onHyperlinkSelected = [this](const std::string& link) { OnHyperlink(link); };
    m_pHtml->onFileDropped = [this](const std::vector<std::string>& paths) { OnEditorFilesDropped(paths); };
    m_pHtml->onOpenSelected = [this] {
        m_pHtml->DoMenuAction(CHtmlEditCtl::kAfterOpen);
        m_pHtml->SetIsDirty(1);
    };

    LOGFONT viewerFont;
    ReadProfileFont(*this, "Viewer Font", viewerFont);
    // A LOGFONT height may be negative, which selects by character height, so the sign is dropped.
    // The header pane is sized for four lines: a height of -16 gives 4 * 16 + 9 = 73.
    m_nViewerFontHeight = std::abs(viewerFont.lfHeight);
    m_nHeaderHeight = 4 * m_nViewerFontHeight + 9;
    m_viewerFont = QFontFromLogFont(viewerFont);
    m_pViewer->setFont(m_viewerFont);
    m_pHeaderPane->setFont(m_viewerFont);

    if (m_nMode != 6 && !m_bReadingNotice) {
        m_bLetterIsHtml = platform::ContainsText(CellOfCurrentRow(4, 8), "HTM");
    }
    ShowListView(false);
}

// With true, all windows but the attachment button go, ready for CreateReadingView to build them
// again. With false, on the way back to the list, the toolbar is just hidden and the attachment
// button goes instead.
void CPostlyCtrl::DestroyReadingView(bool withToolbar) {
    if (withToolbar) {
        m_pReadBar.reset();
    } else if (m_pReadBar) {
        m_pReadBar->hide();
    }
    m_pHeaderPane.reset();
    m_pViewer.reset();
    m_pHtml.reset();
    if (!withToolbar) {
        m_pAttachButton.reset();
    }
}

// Hides buttons and shows none again, so it counts on the fresh toolbar that CreateReadingView has
// just made.
void CPostlyCtrl::AdjustReadingToolbar() {
    if (!m_pReadBar) {
        return;
    }
    const auto hide = [this](int id) {
        if (QAction* action = m_pReadBar->findChild<QAction*>(QString::number(id))) {
            action->setVisible(false);
        }
    };
    if (platform::ContainsText(platform::AsciiUpper(CellOfCurrentRow(4, 64)), "TEXT")) {
        hide(7);
    }
    if (m_nMode == 6) {
        hide(7);
        hide(6);
    }
}

// Empties m_letter together with the panes, so that the next text starts with a header again, and
// withdraws a password answer that was not used. Focus moves to a toolbar, the reading one if it
// exists.
void CPostlyCtrl::ClearReadingView() {
    m_bPasswordAnswered = FALSE;
    m_letter.Reset();
    if (m_pHeaderPane) {
        m_pHeaderPane->clear();
    }
    if (m_pViewer) {
        m_pViewer->clear();
    }
    if (m_pReadBar) {
        m_pReadBar->setFocus();
    } else if (m_pToolBar) {
        m_pToolBar->setFocus();
    }
}

void CPostlyCtrl::ShowReadingWindows(bool on) {
    for (QWidget* window :
         std::initializer_list<QWidget*>{m_pReadBar.get(), m_pHeaderPane.get(), m_pAttachButton.get()}) {
        if (window) {
            window->setVisible(on);
        }
    }
    // At most one body view is visible: the other is hidden even when on is true. An HTML letter
    // falls back to the text viewer if there is no HTML view.
    if (m_bLetterIsHtml && m_pHtml) {
        m_pHtml->setVisible(on);
        if (m_pViewer) {
            m_pViewer->OnFindCommand(2, 2);
            m_pViewer->hide();
        }
    } else {
        if (m_pViewer) {
            m_pViewer->setVisible(on);
        }
        if (m_pHtml) {
            m_pHtml->hide();
        }
    }
}

void CPostlyCtrl::LayoutReadingView() {
    if (!m_pTab) {
        return;
    }
    int toolBarHeight = 0;
    if (m_pReadBar) {
        for (QAction* action : m_pReadBar->actions()) {
            if (QWidget* button = m_pReadBar->widgetForAction(action)) {
                button->setFixedSize(m_nButtonWidth, m_nButtonHeight);
            }
        }
        // The style is set before the size hint is read, because captions under the icons make the
        // toolbar taller.
        m_pReadBar->setToolButtonStyle(m_nButtonHeight < 30 ? Qt::ToolButtonIconOnly
                                                            : Qt::ToolButtonTextUnderIcon);
        toolBarHeight = m_pReadBar->sizeHint().height();
        m_pReadBar->setGeometry(0, height() - toolBarHeight, width(), toolBarHeight);
        m_pReadBar->raise();
    }
    // The tab control fills the window down to 3 pixels above the toolbar. The panes are laid over
    // its display area, so each is raised after it is placed; the clamps to 0 cover windows too
    // small to hold them.
    m_rcReading = QRect(0, 0, width(), std::max(0, height() - toolBarHeight - 3));
    m_pTab->setGeometry(m_rcReading);
    const QRect area = m_pTab->DisplayRect();
    const int left = area.left();
    const int top = area.top();
    const int bodyTop = top + m_nHeaderHeight + 4;
    if (m_pHtml) {
        m_pHtml->setGeometry(left + 2, bodyTop + 2, std::max(0, area.width() - 5),
                             std::max(0, area.bottom() - 2 - bodyTop - 2));
        m_pHtml->raise();
    }
    LayoutViewer();
    int headerRight = width() - 3;
    if (m_pAttachButton) {
        // For a header height of 73 the button starts at width - 82 and the header pane ends at
        // width - 85, which leaves a gap of 3 pixels.
        m_pAttachButton->setGeometry(width() - m_nHeaderHeight - 9, top + 2, m_nHeaderHeight + 3,
                                     m_nHeaderHeight);
        m_pAttachButton->raise();
        headerRight = width() - m_nHeaderHeight - 12;
    }
    if (m_pHeaderPane) {
        m_pHeaderPane->setGeometry(left, top + 2, std::max(0, headerRight - left), m_nHeaderHeight + 4);
        m_pHeaderPane->raise();
    }
}

void CPostlyCtrl::LayoutViewer() {
    if (!m_pViewer || !m_pTab) {
        return;
    }
    const QRect area = m_pTab->DisplayRect();
    const int bodyTop = area.top() + m_nHeaderHeight + 4;
    // QRect::bottom() is the last row inside the area, hence the + 1. An area from 30 with height
    // 400 ends at 429; with the body at 107 the viewer gets 430 - 107 = 323.
    m_pViewer->setGeometry(area.left(), bodyTop, area.width(), std::max(0, area.bottom() + 1 - bodyTop));
    m_pViewer->raise();
}

// The letter's text.

void CPostlyCtrl::SetHeaderPane() {
    if (m_pHeaderPane) {
        m_pHeaderPane->setPlainText(postly::ViewerString(m_letter.Header()));
    }
}

void CPostlyCtrl::AddViewerLines(const std::vector<std::string>& lines) {
    if (m_pViewer) {
        postly::AddViewerLines(*m_pViewer, lines, m_viewerFont);
    }
}

void CPostlyCtrl::AppendLetterText(std::string_view data) {
    // A header can spread over several frames; comparing before and after fills the pane once, at
    // the frame that completes it.
    const bool hadHeader = m_letter.HeaderComplete();
    const std::vector<std::string> lines = m_letter.Append(data);
    if (!hadHeader && m_letter.HeaderComplete()) {
        SetHeaderPane();
    }
    AddViewerLines(lines);
}

void CPostlyCtrl::ShowLetterText(const std::string& text) {
    AddViewerLines(postly::SplitShownText(text));
}

BOOL CPostlyCtrl::ShowLetterFile(const std::filesystem::path& path) {
    // If the file cannot be opened, FALSE is returned and nothing on screen changes.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return FALSE;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    setFocus();
    if (text.size() <= kLineByLineLimit) {
        AppendLetterText(text);
    } else {
        // The header is looked for in the first 1024 bytes only. If it takes 300 of them, 724 stay
        // in head and the rest of the text is joined on. The size test above guarantees that byte
        // 1024 exists, as substr would throw past the end.
        std::string head = text.substr(0, 1024);
        if (!m_letter.HeaderComplete()) {
            m_letter.SplitHeader(head);
            SetHeaderPane();
        }
        if (m_pViewer) {
            m_pViewer->setPlainText(postly::ViewerString(head + text.substr(1024)));
        }
    }
    LayoutViewer();
    if (m_pViewer) {
        m_pViewer->moveCursor(QTextCursor::Start);
        m_pViewer->setFocus();
    }
    // The file was just a carrier for the text and goes once it is shown. The error code keeps a
    // failed removal from throwing.
    std::error_code error;
    std::filesystem::remove(path, error);
    return TRUE;
}

std::string CPostlyCtrl::GetViewerText(bool blanks, char prefix) const {
    if (!m_pViewer) {
        return {};
    }
    std::vector<std::string> lines;
    for (QTextBlock block = m_pViewer->document()->begin(); block.isValid(); block = block.next()) {
        lines.push_back(platform::ToCp949(block.text()));
    }
    return postly::ViewerText(lines, blanks, prefix);
}

// The composer's answer quotes through here. An HTML letter is quoted from its text.
std::string CPostlyCtrl::CopyQuoted() {
    std::string text = GetViewerText(false, 0);
    if (m_bLetterIsHtml && m_pHtml) {
        // The page's pictures stand in its text as object marks; they are no part of a quote.
        text = platform::ToCp949(m_pHtml->toPlainText().remove(QChar::ObjectReplacementCharacter));
    }
    // The clipboard is overwritten in either case, so an empty letter leaves an empty text there.
    std::string quoted = text.empty() ? std::string() : postly::QuoteText(text);
    platform::SetClipboardCp949(quoted);
    return quoted;
}

void CPostlyCtrl::CloseLetterFile() {
    if (m_pLetterFile) {
        std::fclose(m_pLetterFile);
        // The null handle makes a second call do nothing, and tells OnLetterText to send text to
        // the viewer instead of a file.
        m_pLetterFile = nullptr;
    }
}

void CPostlyCtrl::ShowHtmlFile(const std::filesystem::path& file) {
    if (m_pHtml) {
        m_pHtml->OpenFile(file.string());
    }
}

void CPostlyCtrl::OnLetterText(const std::string& frame, bool last) {
    // Zero bytes end the host's records; they are no part of a letter, whichever way it is shown.
    std::string text = frame;
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    const std::filesystem::path htmlFile = TempDir() / "veskaro.htm";
    // The file is opened at the first frame and the handle kept across frames, so later ones
    // append to it.
    if (m_bLetterIsHtml && !m_pHtmlFile && m_mimeNames.empty()) {
        m_pHtmlFile = postly::CreateOwnerFile(htmlFile);
    }
    // Text goes to the file that OnRetAnswer opened, if there is one, and otherwise straight into
    // the viewer. HTML first loses its header and then goes to the HTML file.
    if (!m_bLetterIsHtml && m_pLetterFile) {
        std::fwrite(text.data(), 1, text.size(), m_pLetterFile);
    } else if (!m_bLetterIsHtml) {
        AppendLetterText(text);
    } else {
        const bool hadHeader = m_letter.HeaderComplete();
        const std::string body = m_letter.TakeHeader(text);
        if (!hadHeader) {
            SetHeaderPane();
        }
        if (m_pHtmlFile && !(m_nMode == 6 && !m_mimeNames.empty())) {
            std::fwrite(body.data(), 1, body.size(), m_pHtmlFile);
        }
    }
    if (!last) {
        return;
    }
    DispPane(postly::kTextReceived);
    const auto closeHtmlFile = [this, &htmlFile] {
        // Closing writes out what is still buffered, so it must happen before the HTML view opens
        // the same file.
        if (m_pHtmlFile) {
            std::fclose(m_pHtmlFile);
            m_pHtmlFile = nullptr;
        }
        ShowHtmlFile(htmlFile);
    };
    if (m_bLetterIsHtml && m_nMode != 6) {
        closeHtmlFile();
        // Can be asked only now, as the page has to be loaded before its local files can be
        // counted.
        const long files = m_pHtml ? m_pHtml->GetLocalFilesNum() : 0;
        m_bInlinePending = files > 0;
        m_inlineNames.clear();
        if (files > 0) {
            std::string numbers;
            // The files are numbered from 2: three of them are requested as 2,3,4.
            for (long i = 2; i <= files + 1; ++i) {
                numbers += (numbers.empty() ? "" : ",") + std::to_string(i);
            }
            char head[32];
            std::snprintf(head, sizeof head, "DOWN|%d|", CMailboxProtocol::kBoxNumber);
            m_protocol.SendRequest(head + m_strLetterKey + "|" + numbers + "|", postly::kKindOther);
        }
    } else if (m_bLetterIsHtml) {
        if (!m_bReadingNotice && !m_mimeNames.empty()) {
            PostCommand(40000);
        } else {
            closeHtmlFile();
        }
    } else if (m_pLetterFile) {
        const std::string pending = m_letter.TakePendingLine();
        std::fwrite(pending.data(), 1, pending.size(), m_pLetterFile);
        // The file has to be closed before ShowLetterFile reads it back. That call also removes
        // it, so the path is forgotten afterwards.
        CloseLetterFile();
        ShowLetterFile(m_letterFilePath);
        m_letterFilePath.clear();
    } else {
        ShowLetterText(m_letter.TakePendingLine());
    }
    if (!m_bLetterIsHtml && m_nMode == 6 && !m_bReadingNotice && !m_mimeNames.empty()) {
        PostCommand(40000);
    }
    // Drops any unfinished line so that it cannot turn up in front of the next text.
    m_letter.TakePendingLine();
    if (m_bCapturing) {
        CaptureLetter();
    }
    if (m_pViewer) {
        m_pViewer->moveCursor(QTextCursor::Start);
        m_pViewer->setFocus();
    }
    LayoutReadingView();
    UpdateAttachmentButton();
}

// The cache.

void CPostlyCtrl::SaveLetterCache() {
    if (m_bListMode || m_bComposing || m_bReadingNotice || m_bSecretLetter) {
        return;
    }
    const bool text = m_pViewer && m_pViewer->isVisible();
    // The last argument picks the HTML or the text entry. It comes from the visible view here and
    // from m_bLetterIsHtml in LoadLetterCache; the two must agree, or a saved letter is not found
    // again.
    const std::filesystem::path file = postly::LetterCachePath(TempDir(), PageName(), m_strLetterKey, !text);
    if (file.empty()) {
        return;
    }
    // The line break put before HTML is taken off again by LoadLetterCache, so the two have to be
    // changed together.
    const std::string body = text ? GetViewerText(false, 0) : "\r\n" + (m_pHtml ? m_pHtml->GetValue() : "");
    postly::WriteLetterCache(file, m_letter.Header(), body);
}

// Expects m_bLetterIsHtml to be set for this key and the viewer to be empty, since cached lines
// are added to what it holds. FALSE leaves the view untouched, and the caller then requests the
// letter.
BOOL CPostlyCtrl::LoadLetterCache(const std::string& key) {
    const auto cached =
        postly::ReadLetterCache(postly::LetterCachePath(TempDir(), PageName(), key, m_bLetterIsHtml));
    if (!cached) {
        return FALSE;
    }
    m_letter.SetHeader(cached->header);
    SetHeaderPane();
    if (m_bLetterIsHtml) {
        std::string html = cached->body;
        if (html.rfind("\r\n", 0) == 0) {
            html.erase(0, 2);
        }
        if (m_pHtml) {
            // The base folder is set before the page so that relative names in it can be resolved
            // when it loads.
            m_pHtml->SetBaseFolder(m_nMode == 6 ? LetterFolder() : TempDir());
            m_pHtml->SetValue(html);
            m_pHtml->setFocus();
        }
    } else {
        ShowLetterText(cached->body);
        LayoutViewer();
        if (m_pViewer) {
            m_pViewer->moveCursor(QTextCursor::Start);
            m_pViewer->setFocus();
        }
    }
    if (m_bCapturing) {
        CaptureLetter();
    }
    UpdateAttachmentButton();
    return TRUE;
}

// The host's reading answers.

void CPostlyCtrl::OnPasswordAnswer(const postly::PasswordAnswer& answer) {
    // Accept lets the letter through without a dialog, while Ask needs the password typed first.
    // The second way also sets m_bPasswordTyped, which the next reading pass turns into the secret
    // flag. After a cancelled dialog no command is posted.
    if (answer.kind == postly::PasswordAnswer::Accept) {
        m_bPasswordAnswered = TRUE;
        PostCommand(static_cast<UINT>(m_nAttachCommand));
    } else if (answer.kind == postly::PasswordAnswer::Ask) {
        CMailPasswordDlg dialog(this);
        dialog.m_strExpected = answer.expected;
        if (dialog.DoModal() == platform::IDOK) {
            m_bPasswordAnswered = TRUE;
            m_bPasswordTyped = TRUE;
            PostCommand(static_cast<UINT>(m_nAttachCommand));
        }
        update();
    }
}

void CPostlyCtrl::OnRetAnswer(const postly::RetAnswer& answer) {
    if (answer.kind == postly::RetAnswer::Read) {
        // This kind just reports letters as read, so it ends here without touching the open letter
        // or its file.
        MarkLettersRead(answer.readNumbers);
        if (!answer.message.empty()) {
            ShowMessage(answer.message, platform::MB_ICONINFORMATION);
        }
        return;
    }
    if (answer.kind != postly::RetAnswer::Answer) {
        return;
    }
    if (answer.answer == 'P') {
        CMailPasswordDlg dialog(this);
        dialog.m_strExpected = answer.expected;
        if (dialog.DoModal() == platform::IDOK) {
            // The view is cleared before the request, so the text that answers it starts with a
            // fresh header.
            ClearReadingView();
            m_protocol.SendRequest("RET|1|" + answer.letter + ":P|", postly::kKindOther);
        }
        update();
    } else if (answer.answer == 'N') {
        ClearReadingView();
        m_protocol.SendRequest("RET|1|" + answer.letter + ":N|", postly::kKindOther);
    }
    // The letter arrives into a file of its own; a secret letter is never cached.
    m_bSecretLetter = TRUE;
    CloseLetterFile();
    const std::string page = PageName();
    // Page and letter number become part of a file name, so both must be plain for the path to
    // stay in the temporary folder. If a check or the creation fails, m_pLetterFile stays null and
    // OnLetterText shows the text directly.
    if (platform::IsPlainFileName(page) && postly::IsLetterNumber(answer.letter) && !TempDir().empty()) {
        m_letterFilePath = TempDir() / (page + "_" + std::to_string(CMailboxProtocol::kBoxNumber) + "_" +
                                        answer.letter + ".TXT");
        m_pLetterFile = postly::CreateOwnerFile(m_letterFilePath);
        if (!m_pLetterFile) {
            m_letterFilePath.clear();
        }
    }
}

void CPostlyCtrl::OnCopyAnswer(const std::string& letter, const std::string& expected) {
    CMailPasswordDlg dialog(this);
    dialog.m_strExpected = expected;
    if (dialog.DoModal() == platform::IDOK) {
        // Set only once the password is accepted; cancelling sends nothing and leaves the flag as
        // it was.
        m_bSecretLetter = TRUE;
        m_protocol.SendRequest("COPY|1|" + letter + ":P||", postly::kKindOther);
    }
    update();
}

// Links in the HTML view.

void CPostlyCtrl::OnHyperlink(const std::string& link) {
    // The upper-case copy serves the comparisons alone; the events get the link as written,
    // because paths can depend on letter case.
    const std::string upper = platform::AsciiUpper(link);
    if (upper.find("CLOSE://VESKAROEND") != std::string::npos) {
        PostCommand(postly::kCloseCommand);
        return;
    }
    if (upper.find("ORVANE://") != std::string::npos) {
        // The page is what follows the last slash: a link ending in //GO/NEWS gives NEWS. The
        // prefix just found contains slashes, so the search cannot fail.
        const std::string page = link.substr(link.find_last_of('/') + 1);
        FireEventDoGo::Fire(*this, Address(page.c_str()));
        return;
    }
    // A letter's page may not open local files or run scripts through the frame.
    if (upper.rfind("FILE:", 0) == 0 || upper.rfind("JAVASCRIPT:", 0) == 0) {
        return;
    }
    // Mode 6 asks before following a link and any answer but yes drops it; other modes go straight
    // on.
    if (m_nMode == 6 && ShowMessage(postly::kFollowLink + link,
                                    platform::MB_ICONQUESTION | platform::MB_YESNO) != platform::IDYES) {
        return;
    }
    EventNotifyUrl::Fire(*this, Address(link.c_str()));
    FireEventDoGo::Fire(*this, Address(link.c_str()));
}

void CPostlyCtrl::OnEditorFilesDropped(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        AttachFile(path);
    }
}
