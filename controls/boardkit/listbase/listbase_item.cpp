// listbase_item.cpp: reading items in the list base: asking for an item or taking it from the disk
// cache, the text view and its two panes, the item text as it arrives, the read marks, stepping,
// going back to the list and deleting.
#include "controls/boardkit/listbase/item_cache.h"
#include "controls/boardkit/listbase/list_records.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/listbase/text_toolbar.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/svctoolbarctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/menuitem.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <algorithm>
#include <cstdio>
#include <optional>

using namespace listbase_text;

namespace {

// WholeKey gets this limit wherever a list cell becomes part of a cache path, so saving and
// deleting cut the same cell to the same key.
constexpr std::size_t kKeyBytes = 15;     // a key names a cache file within these bytes
constexpr std::size_t kItemKeys = 1024;   // an item request's key list
constexpr std::size_t kDeleteKeys = 1010; // a deletion's key list
constexpr std::size_t kShownKeys = 192;   // the shown item's deletion
// ShowTextFile sends 50000 bytes or fewer through the line splitter and puts 50001 or more into
// the pane in one go.
constexpr std::size_t kWholeFileLimit = 50001;

} // namespace

// Asking for an item.

void CListBaseCtrl::ViewSelected(BOOL createTextView) {
    // When the selection is refused, nothing has been created or asked for yet, so the list stays
    // as it was.
    if (!CheckSelection(m_pList.get(), TRUE, std::string())) {
        return;
    }
    // The panes have to exist before RequestItem: a cached item is written into them inside that
    // call, not later when a record arrives.
    if (createTextView) {
        CreateTextView();
    }
    RequestItem(0);
}

// Step 0 asks for the selected rows; -1 and +1 move from the shown item to its neighbour. Both
// ways end in one key string. The view is then emptied and filled from the disk cache if possible;
// otherwise a request goes out and OnItemText receives the answer.
void CListBaseCtrl::RequestItem(int step) {
    m_bShownDeletable = true;
    std::string key;
    std::string text;
    if (step != 0) {
        if (!CanStep(step)) {
            return;
        }
        // Saving comes before the row moves, because SaveItemCache takes the key of the text on
        // screen from m_nCurrentRow. In the other order the old text would be filed under the next
        // item's key.
        SaveItemCache();
        m_nCurrentRow += step;
        MarkRead(FALSE);
        int row = m_nCurrentRow;
        GetCurrentKey(m_pList.get(), row, m_nKeyColumn, key, kItemKeys);
        // The selection follows the step, so commands that work on the selected rows, such as
        // DeleteShownItem, meet the item now shown.
        if (m_pList) {
            m_pList->SelectRow(m_nCurrentRow, TRUE);
        }
        // With query mode 2 and key 123 this gives "RET|IMG|2|123|".
        text = "RET|IMG|" + std::to_string(m_nQueryMode) + "|" + key + "|";
    } else {
        // The read marks are taken from the selection here, so the call does not depend on
        // m_nCurrentRow, which is set on the next line.
        MarkRead(TRUE);
        m_nCurrentRow = m_pList ? m_pList->GetLastSelected() : -1;
        // The mark names the text now asked for: a bundle's left unsaved goes with it.
        m_bSkipCacheOnce =
            GetSelectedKeys(m_pList.get(), m_nCurrentRow, m_nKeyColumn, key, kItemKeys, TRUE) == 2;
        // A result of 2 from GetSelectedKeys is a bundle of items. Its request carries the board
        // number in place of IMG and the query mode: board 7 gives "RET|7|", then the keys and a
        // closing bar.
        if (m_bSkipCacheOnce) {
            text = "RET|" + std::to_string(m_nBoardNumber) + "|" + key + "|";
        } else {
            text = "RET|IMG|" + std::to_string(m_nQueryMode) + "|" + key + "|";
        }
    }
    if (key.empty()) {
        ShowMessage(kUnreadableKey, platform::MB_ICONINFORMATION);
        return;
    }
    // The sizes and the view are cleared before the cache is tried, since LoadItemCache fills the
    // same members and sets m_bTextComplete, which ResetTextView would wipe again.
    m_arrPictureSizes.clear();
    ResetTextView(0);
    if (LoadItemCache(key)) {
        // Sent, not posted: a record-less command that waited in the queue would take the record
        // of the next request put before the driver ran it.
        FireSendMsg(1, WM_HOSTCOMMAND, '5', 0, 1);
    } else {
        SendRequest(text, kItemRequest);
        FireDispPane(kAskingText);
    }
    PlayPrompt("Content Display Wave File", TRUE);
}

// Tells whether a step stays inside the loaded rows. With 20 rows, +1 is refused from row 19 and
// -1 from row 0. Without a list the row count is 0, so +1 is refused from row -1 as well.
BOOL CListBaseCtrl::CanStep(int delta) {
    const int rows = m_pList ? m_pList->GetItemCount() : 0;
    if (delta == 1 && m_nCurrentRow >= rows - 1) {
        // The next page is only asked for here and its rows come later, so the answer is FALSE
        // even after a yes and the user steps again.
        if (Ask(kListEndAsk) == platform::IDYES) {
            RequestNextPage(m_pList.get(), m_nKeyColumn, m_nRowsReceived, m_nQueryMode);
        }
        return FALSE;
    }
    if (delta == -1 && m_nCurrentRow <= 0) {
        ShowMessage(kListStart, platform::MB_ICONINFORMATION);
        return FALSE;
    }
    return TRUE;
}

// The text view.

QFont CListBaseCtrl::ViewerFont() const {
    return QFontFromLogFont(m_lfViewer);
}

// Builds the tool bar, the header pane and the text pane anew, sets their fonts and formats, and
// switches to text mode last, when all that mode shows is in place.
void CListBaseCtrl::CreateTextView() {
    // The old panes go first, so two children with the same control ids never exist side by side.
    m_pTextPane.reset();
    m_pHeaderPane.reset();
    std::vector<std::string> labels(std::begin(kTextToolbarLabels), std::end(kTextToolbarLabels));
    std::vector<std::string> tips(std::begin(kTextToolbarTips), std::end(kTextToolbarTips));
    CreateTextToolbar(labels, tips);

    m_pHeaderPane = std::make_unique<QTextEdit>(this);
    m_pHeaderPane->setObjectName(QString::number(IDC_HEADER_PANE));
    m_pHeaderPane->setReadOnly(true);
    m_pHeaderPane->setLineWrapMode(QTextEdit::NoWrap);
    m_pTextPane = std::make_unique<CTextViewWnd>();
    m_pTextPane->Create(this, IDC_TEXT_PANE, 0);
    m_pTextPane->setReadOnly(true);
    // Nothing in the panes is undone: keeping the history only costs time and memory.
    m_pTextPane->setUndoRedoEnabled(false);
    m_pHeaderPane->setUndoRedoEnabled(false);

    m_lfViewer = LOGFONT();
    ReadProfileFont("Viewer Font", m_lfViewer);
    // A LOGFONT height is negative when it gives the character height, so only its size is used
    // for the layout.
    m_nViewerFontHeight = std::abs(static_cast<int>(m_lfViewer.lfHeight));
    // Service types 1 to 4 get a header of five lines, the others four, plus 6 pixels. A font
    // height of 12 gives 66 or 54.
    m_nHeaderHeight = (m_nServiceType >= 1 && m_nServiceType <= 4 ? 5 : 4) * m_nViewerFontHeight + 6;
    const QFont font = ViewerFont();
    m_pHeaderPane->setFont(font);
    m_pTextPane->setFont(font);
    // The leading blank of each line in a face 2 points larger sets the lines a little apart.
    QFont spacer(platform::FromCp949(kGulimChe));
    // Qt reports a point size of -1 for a font set in pixels. In that case 0.75 converts at 96
    // dots an inch: 16 pixels are 12 points, and the spacer gets 14.
    spacer.setPointSizeF((font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 0.75) + 2);
    m_fmtSpacer = QTextCharFormat();
    m_fmtSpacer.setFont(spacer);
    m_fmtLine = QTextCharFormat();
    m_fmtLine.setFont(font);
    QPalette colours = m_pHeaderPane->palette();
    colours.setColor(QPalette::Base, QColor(100, 100, 100));
    colours.setColor(QPalette::Text, Qt::white);
    m_pHeaderPane->setPalette(colours);
    m_pHeaderPane->setTextColor(Qt::white);
    m_pHeaderPane->show();
    m_pTextPane->show();
    SetListMode(FALSE);
}

// Brings the view back to the state before an item: no header, text, media name or splitter, and
// m_bTextComplete false, so that SaveItemCache has nothing to store until a new text is complete.
// The panes stay and are only emptied; either may be absent.
void CListBaseCtrl::ResetTextView(int pictureCount) {
    m_bHasPictures = pictureCount > 0;
    m_nPictureCount = pictureCount;
    m_nPictureIndex = pictureCount;
    m_rcSplitter = QRect();
    m_rgnSplitter = QRect();
    m_splitterPlaced.reset();
    m_strHeader.clear();
    m_text.Reset();
    m_strMediaName.clear();
    m_bPictureShown = false;
    m_bPictureLoading = false;
    m_bTextComplete = false;
    if (m_pTextPane) {
        m_pTextPane->clear();
        m_pTextPane->setFont(ViewerFont());
    }
    if (m_pHeaderPane) {
        m_pHeaderPane->clear();
    }
    setFocus();
}

// BackToList passes FALSE and keeps the tool bar object; CreateTextToolbar replaces it when the
// next text view is built.
void CListBaseCtrl::DestroyTextView(BOOL withToolbar) {
    if (withToolbar) {
        m_pTextToolbar.reset();
    }
    m_pHeaderPane.reset();
    m_pTextPane.reset();
    DestroyPictureButtons();
}

void CListBaseCtrl::BackToList() {
    FireDispPane(std::string());
    // The cache file is written before the reset, which clears the header, the media name, the
    // text and the completion flag it is made from. The picture sizes are cleared after it for the
    // same reason.
    SaveItemCache();
    ResetTextView(0);
    m_arrPictureSizes.clear();
    delete m_pPictureWnd.data();
    SetListMode(TRUE);
    // The row may lie outside the list by now, or be -1 if nothing was selected, so it is checked
    // before it is selected and scrolled to.
    if (m_pList && m_nCurrentRow >= 0 && m_nCurrentRow < m_pList->GetItemCount()) {
        m_pList->SelectRow(m_nCurrentRow, TRUE);
        m_pList->scrollTo(m_pList->model()->index(m_nCurrentRow, 0));
    }
    DestroyTextView(FALSE);
    // A text that opened the view by itself has no list to return to, so going back closes the
    // service. The flag is cleared first so that this happens once.
    if (m_bOpenedIntoText) {
        m_bOpenedIntoText = false;
        CloseService();
    }
}

// m_strHeader keeps the text as received, with its own line ends, for the cache, capture and
// copying. Only the pane's copy has CR LF reduced to LF, and the header is kept even without a
// pane.
void CListBaseCtrl::ShowHeader(const std::string& header) {
    m_strHeader = header;
    if (m_pHeaderPane) {
        QString text = platform::FromCp949(header);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_pHeaderPane->setPlainText(text);
    }
}

// Adds one line at the end of the text pane. Its first byte goes in with the larger spacer format
// and the rest with the line format. The split is made on bytes before decoding, so the line has
// to begin with a one-byte character.
void CListBaseCtrl::InsertPaneLine(const std::string& line) {
    if (!m_pTextPane || line.empty()) {
        return;
    }
    QTextCursor cursor(m_pTextPane->document());
    cursor.movePosition(QTextCursor::End);
    QString text = platform::FromCp949(line.substr(1));
    // The pairs are replaced before single carriage returns; the other way round "\r\n" would
    // become two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    cursor.insertText(platform::FromCp949(line.substr(0, 1)), m_fmtSpacer);
    cursor.insertText(text, m_fmtLine);
}

// Takes a piece of any length; m_text holds back an unfinished tail between calls, and the caller
// fetches it with TakeRemainder once the last piece is in.
void CListBaseCtrl::AppendText(const char* data, int length, int) {
    if (!data || length <= 0) {
        return;
    }
    // One edit block per piece: the pane lays its lines out once, not after every line.
    std::optional<QTextCursor> block;
    if (m_pTextPane) {
        block.emplace(m_pTextPane->document());
        block->beginEditBlock();
    }
    m_text.Append(std::string_view(data, static_cast<std::size_t>(length)));
    if (m_pTextPane) {
        block->endEditBlock();
        m_pTextPane->moveCursor(QTextCursor::End);
    }
}

// Puts a CR before each LF, so "a\nb" becomes "a\r\nb". The input must have bare line feeds, since
// an existing "\r\n" would gain a second CR. LoadItemCache uses it to give a cached header its
// line ends back.
std::string CListBaseCtrl::ExpandLineEnds(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

void CListBaseCtrl::ShowText(const std::string& text) {
    if (!m_pTextPane) {
        return;
    }
    // The edit block belongs to the document, so it also covers the cursors InsertPaneLine makes
    // for each piece.
    QTextCursor block(m_pTextPane->document());
    block.beginEditBlock();
    listbase::SplitShownText(text, [this](const std::string& piece) { InsertPaneLine(piece); });
    block.endEditBlock();
}

// Takes one piece of an item's text. Pieces go to the spool file if one is open, otherwise
// straight to the pane. A low word of 'G' in lParam marks the last piece; until then the method
// returns early and the lock stays taken.
void CListBaseCtrl::OnItemText(LPARAM lParam) {
    const std::string chunk = ReadRecord(1);
    Release(chunk.size());
    TakeLock();
    // Text arriving in list mode opens the text view by itself, except for service type 29, which
    // stays in the list.
    if (m_bListMode && m_nServiceType != 29) {
        OpenIntoText();
    }
    if (!chunk.empty()) {
        if (m_pSpoolFile) {
            std::fwrite(chunk.data(), 1, chunk.size(), m_pSpoolFile);
        } else {
            AppendText(chunk.data(), static_cast<int>(chunk.size()), 0);
        }
    }
    if ((lParam & 0xFFFF) != 'G') {
        return;
    }
    ReleaseLock();
    FireDispPane(kTextDone);
    // The last piece may end without closing its line, so what m_text still holds has to be
    // written or shown now, or the end of the item would be lost.
    const std::string remainder = m_text.TakeRemainder();
    if (m_pSpoolFile) {
        std::fwrite(remainder.data(), 1, remainder.size(), m_pSpoolFile);
        // Closing flushes the buffered bytes, so it must come before ShowTextFile reads the file
        // back.
        std::fclose(m_pSpoolFile);
        m_pSpoolFile = nullptr;
        ShowTextFile(m_strPendingText);
        m_strPendingText.clear();
    } else {
        ShowText(remainder);
    }
    // Set only after the last piece, which keeps SaveItemCache from storing half an item.
    m_bTextComplete = true;
    // Capture follows the remainder, because it reads the lines from the pane.
    if (m_bCaptureOn && m_pCaptureFile) {
        CaptureShownText();
    }
    int height = 0;
    GetTextToolbarHeight(height);
    AfterTextShown();
    PlaceTextPane();
    if (m_pTextPane) {
        // Appending leaves the cursor at the end, so it is moved back for the reader to begin at
        // the top.
        m_pTextPane->moveCursor(QTextCursor::Start);
        m_pTextPane->setFocus();
    }
}

void CListBaseCtrl::OpenIntoText() {
    CreateTextView();
    m_bOpenedIntoText = true;
    m_text.SetHeaderDone(true);
}

// Shows a spooled text and then removes the file, so it can be shown once. An unreadable file
// gives FALSE and is not removed.
BOOL CListBaseCtrl::ShowTextFile(const std::string& path) {
    const std::optional<std::string> content = listbase::ReadWholeFile(path);
    if (!content) {
        return FALSE;
    }
    setFocus();
    int height = 0;
    GetTextToolbarHeight(height);
    if (m_pTextPane) {
        if (content->size() < kWholeFileLimit) {
            AppendText(content->data(), static_cast<int>(content->size()), 0);
            ShowText(m_text.TakeRemainder());
        } else {
            // A large text skips the line splitter, so the header is cut off here: what stands
            // before the marker goes to the header pane, and the body starts two bytes after it. A
            // text without the marker is all body.
            const std::size_t marker = content->find(listbase::kItemMarker);
            std::string body = *content;
            if (marker != std::string::npos) {
                ShowHeader(content->substr(0, marker));
                const std::size_t start =
                    std::min(content->size(), marker + listbase::kItemMarker.size() + 2);
                body = content->substr(start);
            }
            QString text = platform::FromCp949(body);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            m_pTextPane->setPlainText(text);
        }
        PlaceTextPane();
        m_pTextPane->moveCursor(QTextCursor::Start);
        m_pTextPane->setFocus();
    }
    std::remove(path.c_str());
    return TRUE;
}

// The cache.

void CListBaseCtrl::SaveItemCache() {
    // The flag, set for a bundle, holds for one save only: a text of several items must not be
    // filed under the key of one.
    if (m_bSkipCacheOnce) {
        m_bSkipCacheOnce = false;
        return;
    }
    if (!m_bTextComplete || !m_pList) {
        return;
    }
    const std::string key = listbase::WholeKey(m_pList->GetCellText(m_nCurrentRow, m_nKeyColumn), kKeyBytes);
    const std::string path = listbase::TxtCachePath(m_strTempDir, m_strPageName, m_nBoardNumber, key);
    if (key.empty() || path.empty()) {
        return;
    }
    const std::string text = m_pTextPane ? platform::ToCp949(m_pTextPane->toPlainText()) : std::string();
    listbase::WriteWholeFile(path, listbase::FormatItemCache(path, m_strHeader, m_nPictureCount,
                                                             m_arrPictureSizes, m_strMediaName, text));
}

// Fills the view from the item's cache file in place of a request. FALSE makes RequestItem ask the
// service, as when the file is absent or cannot be parsed.
BOOL CListBaseCtrl::LoadItemCache(const std::string& key) {
    const std::string path = listbase::TxtCachePath(m_strTempDir, m_strPageName, m_nBoardNumber, key);
    const std::optional<std::string> content = listbase::ReadWholeFile(path);
    if (!content) {
        return FALSE;
    }
    const std::optional<listbase::ItemCache> cache = listbase::ParseItemCache(*content, path);
    if (!cache) {
        return FALSE;
    }
    std::string header = cache->header;
    ShowHeader(ExpandLineEnds(header));
    m_nPictureCount = cache->pictureCount;
    // The index counts from 0 and starts at the last picture: three pictures give index 2, and
    // that file is loaded first.
    m_nPictureIndex = cache->pictureCount - 1;
    if (cache->pictureCount < 1) {
        delete m_pPictureWnd.data();
    } else {
        m_arrPictureSizes.assign(cache->sizes.begin(), cache->sizes.end());
        const std::string picture = listbase::CachedPicturePath(m_strTempDir, m_strPageName, key,
                                                                cache->pictureCount, m_nPictureIndex);
        if (!LoadPicture(picture)) {
            return FALSE;
        }
    }
    setFocus();
    m_strMediaName = cache->media;
    PlayMedia(m_strMediaName);
    if (m_bCaptureOn && m_pCaptureFile) {
        CaptureShownText();
    }
    Relayout();
    if (m_pTextPane) {
        TakeLock();
        ShowText(cache->text);
        ReleaseLock();
        PlaceTextPane();
        m_pTextPane->moveCursor(QTextCursor::Start);
        m_pTextPane->setFocus();
    }
    m_bTextComplete = true;
    return TRUE;
}

// Removes the cache files of the selected rows. The path is built as in SaveItemCache; a row that
// was never cached has no file, and the failed removal is ignored.
void CListBaseCtrl::DeleteCachedTexts(CSortListCtrl* list, int, int keyColumn) {
    for (int row = 0; list && row < list->GetItemCount(); ++row) {
        if (!list->IsRowSelected(row)) {
            continue;
        }
        const std::string key = listbase::WholeKey(list->GetCellText(row, keyColumn), kKeyBytes);
        const std::string path = listbase::TxtCachePath(m_strTempDir, m_strPageName, m_nBoardNumber, key);
        if (!key.empty() && !path.empty()) {
            std::remove(path.c_str());
        }
    }
}

void CListBaseCtrl::DeleteFiles(const std::string& folder, const std::string& pattern) {
    listbase::DeleteMatchingFiles(folder, pattern);
}

// Read marks.

void CListBaseCtrl::LoadReadMarks() {
    // Sets the page name and temporary folder as well as the marks. The cache paths are built from
    // both, so this has to run before an item is saved or looked up.
    m_strPageName = m_nServiceType != 0 && m_pMenuItem ? m_pMenuItem->m_strPage : std::string();
    m_strTempDir = GetProfileString("Path", "TempDir", "");
    m_arrReadMarks.clear();
    if (const std::optional<std::string> content =
            listbase::ReadWholeFile(listbase::IdxPath(m_strTempDir, m_strPageName, m_nBoardNumber))) {
        m_arrReadMarks = listbase::ParseReadMarks(*content);
    }
}

// An empty set writes nothing, so a file from an earlier session is left as it is.
void CListBaseCtrl::SaveReadMarks() {
    const std::string path = listbase::IdxPath(m_strTempDir, m_strPageName, m_nBoardNumber);
    if (!m_arrReadMarks.empty() && !path.empty()) {
        listbase::WriteWholeFile(path, listbase::FormatReadMarks(m_arrReadMarks));
    }
}

// Keeps each mark once, so opening an item again does not make the file grow.
void CListBaseCtrl::AddReadMark(const std::string& key) {
    const std::uint32_t mark = listbase::MarkOf(key);
    if (std::find(m_arrReadMarks.begin(), m_arrReadMarks.end(), mark) == m_arrReadMarks.end()) {
        m_arrReadMarks.push_back(mark);
    }
}

// Sets image 0 on the rows and remembers their keys, either for the whole selection or for
// m_nCurrentRow alone. For a step the caller must therefore move the row first.
void CListBaseCtrl::MarkRead(BOOL allSelected) {
    if (!m_pList) {
        return;
    }
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const bool marked = allSelected ? m_pList->IsRowSelected(row) != FALSE : row == m_nCurrentRow;
        if (marked) {
            m_pList->SetItemImage(row, 0, 0);
            AddReadMark(m_pList->GetCellText(row, m_nKeyColumn));
        }
    }
}

void CListBaseCtrl::ApplyReadMarks() {
    if (!m_pList) {
        return;
    }
    const int rows = m_pList->GetItemCount();
    // Only the rows of the last page are checked, from the bottom up. With 60 rows and 20 received
    // these are 59 to 40; the lower bound stops at 0 if more were received than the list holds.
    for (int row = rows - 1; row >= std::max(rows - m_nRowsReceived, 0); --row) {
        const std::uint32_t key = listbase::MarkOf(m_pList->GetCellText(row, m_nKeyColumn));
        if (std::find(m_arrReadMarks.begin(), m_arrReadMarks.end(), key) != m_arrReadMarks.end()) {
            m_pList->SetItemImage(row, 0, 0);
        }
    }
}

// Deleting.

void CListBaseCtrl::DeleteSelected(CSortListCtrl* list, BOOL multiple, int) {
    if (!CheckSelection(list, multiple, kDeleteCaption)) {
        return;
    }
    if (Ask(kDeleteSelectedAsk) != platform::IDYES) {
        return;
    }
    // GetSelectedKeys works on a copy, so m_nCurrentRow still names the shown item whatever the
    // call does to its argument.
    int row = m_nCurrentRow;
    std::string keys;
    GetSelectedKeys(list, row, m_nKeyColumn, keys, kDeleteKeys, TRUE);
    if (!keys.empty()) {
        // Board 7 and key 123 give "D|7|123|".
        SendRequest("D|" + std::to_string(m_nBoardNumber) + "|" + keys + "|", kItemRequest);
    }
}

// Deletes the item on screen once. The flag falls only after the request is sent, so a refusal or
// an empty key leaves the command usable, and RequestItem raises it again.
void CListBaseCtrl::DeleteShownItem() {
    if (!m_bShownDeletable) {
        ShowMessage(kAlreadyDeleted, platform::MB_ICONINFORMATION);
        return;
    }
    if (Ask(kDeleteShownAsk) != platform::IDYES) {
        return;
    }
    int row = m_nCurrentRow;
    std::string keys;
    GetSelectedKeys(m_pList.get(), row, m_nKeyColumn, keys, kShownKeys, TRUE);
    if (keys.empty()) {
        return;
    }
    SendRequest("D|" + std::to_string(m_nBoardNumber) + "|" + keys + "|", kItemRequest);
    m_bShownDeletable = false;
}
