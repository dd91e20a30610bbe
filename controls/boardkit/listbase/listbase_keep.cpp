// listbase_keep.cpp: keeping what the list base shows: capture of the list's rows and of item
// texts into a text file (start, end, pause and resume), copying rows and texts to the clipboard,
// and the quoted text a reply form pastes.
#include "controls/boardkit/listbase/keep_text.h"
#include "controls/boardkit/listbase/keep_texts.h"
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/writedlg/write_rules.h"
#include "libs/panehost/service_contract.h"
#include "listwnd/sortlistctrl.h"
#include "listwnd/textviewwnd.h"
#include "platform/clipboard/clipboard.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QTextBlock>
#include <QTextEdit>
#include <cstring>
#include <ctime>
#include <sys/stat.h>

using namespace listbase_text;

namespace {

// The flush is part of the test: fwrite may only fill the buffer, and a full disk would then show
// up later or not at all.
bool WriteAll(std::FILE* file, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
}

} // namespace

// Returns the pane's text as one CP949 string per paragraph, so wrapping on screen adds no lines.
// Without a pane the result is empty.
std::vector<std::string> CListBaseCtrl::PaneLines() const {
    std::vector<std::string> lines;
    if (!m_pTextPane) {
        return lines;
    }
    const QTextDocument* document = m_pTextPane->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        lines.push_back(platform::ToCp949(block.text()));
    }
    // A text that ends in a line break has an empty last block: "a\nb\n" gives "a", "b" and "".
    // Just that one is dropped, so blank lines before it stay.
    if (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// A null list gives no cells, because the loop condition tests it before asking for the column
// count.
std::vector<std::string> CListBaseCtrl::RowCells(CSortListCtrl* list, int row) const {
    std::vector<std::string> cells;
    for (int column = 0; list && column < list->GetColumnCount(); ++column) {
        cells.push_back(list->GetCellText(row, column));
    }
    return cells;
}

// CopyShownText passes a prefix of 0 and CopyQuotedText passes '>'.
void CListBaseCtrl::GetShownText(std::string& out, BOOL blankForLineEnd, char prefix) {
    out = listbase::GatherLines(PaneLines(), blankForLineEnd != FALSE, prefix);
}

// Capture.

void CListBaseCtrl::OnCaptureStart() {
    // One command both starts and ends the capture, depending on m_bCaptureOn. Flag and file
    // pointer change together, so the capture methods never meet a closed file.
    if (m_bCaptureOn) {
        m_bCaptureOn = false;
        m_bCapturePaused = false;
        if (m_pCaptureFile) {
            // The file is closed before the question, so the viewer finds all of it on disk.
            std::fclose(m_pCaptureFile);
            m_pCaptureFile = nullptr;
            if (Ask(kCaptureDoneAsk) == platform::IDYES) {
                // The frame frees the copy with delete[].
                char* copy = new char[m_strCaptureFile.size() + 1];
                // The extra byte copies the terminating zero, since the frame receives nothing but
                // the address.
                std::memcpy(copy, m_strCaptureFile.c_str(), m_strCaptureFile.size() + 1);
                FireSendMsg(2, WM_VIEWEROPEN, reinterpret_cast<WPARAM>(copy), 0, 0);
            }
        }
    } else {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        const std::string folder = GetProfileString("Path", "DownDir", "");
        platform::FileSaveRequest request;
        request.defaultExt = "TXT";
        // tm counts years from 1900 and months from 0, so a year of 124 and a month of 2 become
        // 2024 and 3.
        request.fileName = listbase::CaptureFileName(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        request.filter = kCaptureFilter;
        request.initialDir = folder;
        const std::optional<std::string> chosen = platform::ChooseFileToSave(this, request);
        if (chosen) {
            update(0, 0, 10, 10);
            // A bare or relative name stays inside the capture folder.
            const std::optional<std::string> path = writedlg::PathInsideFolder(folder, *chosen);
            struct stat info {};
            // A path refused by PathInsideFolder is neither tested nor opened and ends in the same
            // message as a failed open.
            const bool exists = path && ::stat(path->c_str(), &info) == 0;
            const bool append = exists && Ask(kFileExistsAsk) == platform::IDYES;
            // A yes appends to an existing file; a no opens it with "w", which empties it. A new
            // file is created without a question.
            m_pCaptureFile = path ? std::fopen(path->c_str(), append ? "a" : "w") : nullptr;
            if (m_pCaptureFile) {
                m_strCaptureFile = *path;
                m_bCaptureOn = true;
                m_bCapturePaused = false;
                // What is on screen is written at once; later items are added as OnItemText
                // completes them.
                if (m_bListMode) {
                    CaptureListRows();
                } else {
                    CaptureShownText();
                }
            } else {
                // Capture stays off: it is never on without a file.
                ShowMessage(kCaptureOpenFailed, platform::MB_ICONINFORMATION);
            }
        }
    }
    FocusView();
    update(0, 0, 10, 10);
}

// Flips the pause flag. It has a visible effect only while capture is on, and starting or ending a
// capture clears it again.
void CListBaseCtrl::PauseCapture() {
    m_bCapturePaused = !m_bCapturePaused;
    if (m_bCaptureOn) {
        if (m_bCapturePaused) {
            ShowMessage(kCapturePaused, platform::MB_ICONINFORMATION);
        } else {
            ShowMessage(kCaptureResumed, platform::MB_ICONINFORMATION);
            // While paused, the capture methods return without writing, so the text now shown is
            // written on resuming; an item opened during the pause would be missing otherwise.
            if (m_pTextPane) {
                CaptureShownText();
            }
        }
    }
    FocusView();
}

// Writes each row as one line. The first failed write ends the capture for good: the file is
// closed, the pointer and the flag are cleared, and the remaining rows are not tried.
void CListBaseCtrl::CaptureListRows() {
    if (!m_bCaptureOn || m_bCapturePaused || !m_pCaptureFile || !m_pList) {
        return;
    }
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!WriteAll(m_pCaptureFile, listbase::RowText(RowCells(m_pList.get(), row), "\n"))) {
            m_bCaptureOn = false;
            std::fclose(m_pCaptureFile);
            m_pCaptureFile = nullptr;
            ShowMessage(kCaptureRowsFailed, platform::MB_ICONINFORMATION);
            return;
        }
    }
}

void CListBaseCtrl::CaptureShownText() {
    if (m_bCapturePaused || !m_bCaptureOn || !m_pCaptureFile) {
        return;
    }
    // The header comes from m_strHeader and the body from the pane, so the text has to be in the
    // pane before this call.
    if (!WriteAll(m_pCaptureFile, listbase::CapturedItem(m_strHeader, PaneLines()))) {
        std::fclose(m_pCaptureFile);
        m_pCaptureFile = nullptr;
        m_bCaptureOn = false;
        ShowMessage(kCaptureFailed, platform::MB_ICONINFORMATION);
    }
}

// Copy.

void CListBaseCtrl::Copy() {
    if (m_bListMode) {
        CopyListRows(m_pList.get(), FALSE);
    } else {
        CopyShownText(FALSE);
    }
}

void CListBaseCtrl::CopyAll() {
    if (m_bListMode) {
        CopyListRows(m_pList.get(), TRUE);
    } else {
        CopyShownText(TRUE);
    }
}

void CListBaseCtrl::CopyListRows(CSortListCtrl* list, BOOL all) {
    if (!list) {
        return;
    }
    // FALSE keeps the rows already selected, so the selection grows to the whole list and the loop
    // below copies all of it. The rows stay selected afterwards.
    if (all) {
        for (int row = 0; row < list->GetItemCount(); ++row) {
            list->SelectRow(row, FALSE);
        }
    }
    std::string text;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        if (list->IsRowSelected(row)) {
            // The clipboard gets CR LF line ends, whereas the capture file gets LF. With no row
            // selected an empty text is set.
            text += listbase::RowText(RowCells(list, row), "\r\n");
        }
    }
    platform::SetClipboardCp949(text);
}

void CListBaseCtrl::CopyShownText(BOOL all) {
    if (!m_pTextPane) {
        return;
    }
    // A partial copy is left to the pane and takes its selection alone, without the header.
    if (!all) {
        m_pTextPane->copy();
        return;
    }
    std::string shown;
    GetShownText(shown, FALSE, 0);
    // The kept header goes in front of the body lines. Selecting everything in both panes
    // afterwards only shows the user what was copied.
    platform::SetClipboardCp949(m_strHeader + shown);
    if (m_pHeaderPane) {
        m_pHeaderPane->selectAll();
    }
    m_pTextPane->selectAll();
}

// Puts the whole shown text on the clipboard with '>' as the line prefix, whatever is selected and
// without the header.
void CListBaseCtrl::CopyQuotedText() {
    std::string quoted;
    GetShownText(quoted, FALSE, '>');
    platform::SetClipboardCp949(quoted);
}
