// postly_capture.cpp: capturing the mailbox list or the letters read into a text file of the
// member's choosing, with pausing and resuming.
#include "controls/postly/html_edit/html_edit_ctl.h"
#include "controls/postly/mail_list_variants.h"
#include "controls/postly/postly_ctrl.h"
#include "controls/postly/postly_texts.h"
#include "controls/postly/reading_texts.h"
#include "libs/panehost/service_contract.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"

#include <QDate>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

// Writes the mailbox list or the open letter to a text file that stays open in m_pCapture until
// the capture is ended. OnCaptureStart is a toggle: called during a capture, it closes the file
// and offers to view it. Text goes out through CaptureWrite, and EndCapture closes the file and
// clears both flags when opening or writing fails. m_bListMode picks CaptureList or CaptureLetter,
// and while m_bCapturePaused is set neither writes.
void CPostlyCtrl::OnCaptureStart() {
    if (m_bCapturing) {
        m_bCapturing = FALSE;
        m_bCapturePaused = FALSE;
        if (m_pCapture) {
            std::fclose(m_pCapture);
            m_pCapture = nullptr;
        }
        if (ShowMessage(postly::kCaptureEnded, platform::MB_ICONQUESTION | platform::MB_YESNO) ==
            platform::IDYES) {
            OpenInViewer(m_strCapturePath);
        }
        update(0, 0, 10, 10);
        return;
    }
    m_bCapturing = TRUE;
    m_bCapturePaused = FALSE;
    const QDate today = QDate::currentDate();
    char name[32];
    // Year, month and day make the suggested name, so 5 March 2024 gives 20240305.txt.
    std::snprintf(name, sizeof name, "%04d%02d%02d.txt", today.year(), today.month(), today.day());
    platform::FileSaveRequest request;
    request.title = postly::kSaveTitle;
    request.initialDir = DownDir().string();
    request.fileName = name;
    request.defaultExt = "TXT";
    request.filter = postly::kCaptureFilter;
    const auto path = platform::ChooseFileToSave(this, request);
    if (!path) {
        m_bCapturing = FALSE;
        update(0, 0, 10, 10);
        return;
    }
    m_strCapturePath = *path;
    std::error_code error;
    const bool exists = std::filesystem::exists(m_strCapturePath, error);
    const bool append = exists && ShowMessage(postly::kFileExists, platform::MB_ICONQUESTION |
                                                                       platform::MB_YESNO) == platform::IDYES;
    // Declining to append opens the file with "wb", which empties what was there.
    m_pCapture = std::fopen(m_strCapturePath.c_str(), append ? "ab" : "wb");
    if (!m_pCapture) {
        EndCapture(m_bListMode ? postly::kCaptureListFailed : postly::kCaptureLetterFailed);
    } else if (m_bListMode) {
        CaptureList();
    } else {
        CaptureLetter();
    }
    update(0, 0, 10, 10);
}

void CPostlyCtrl::OnCapturePause() {
    // The flag flips even with no capture running; OnCaptureStart clears it before a new one
    // begins.
    m_bCapturePaused = !m_bCapturePaused;
    if (!m_bCapturing) {
        return;
    }
    ShowMessage(m_bCapturePaused ? postly::kCapturePaused : postly::kCaptureResumed,
                platform::MB_ICONINFORMATION);
    if (!m_bCapturePaused && !m_bListMode) {
        CaptureLetter();
    }
}

// Flushes after each write, so a write error shows at once and not when the file is closed. A null
// file, a short write or a failed flush gives false.
bool CPostlyCtrl::CaptureWrite(const std::string& text) {
    return m_pCapture && std::fwrite(text.data(), 1, text.size(), m_pCapture) == text.size() &&
           std::fflush(m_pCapture) == 0;
}

void CPostlyCtrl::EndCapture(const char* message) {
    if (m_pCapture) {
        std::fclose(m_pCapture);
        m_pCapture = nullptr;
    }
    m_bCapturing = FALSE;
    m_bCapturePaused = FALSE;
    ShowMessage(message, platform::MB_ICONWARNING);
}

void CPostlyCtrl::CaptureList() {
    if (m_bCapturePaused || !m_pList) {
        return;
    }
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        if (!CaptureWrite(m_pList->GetRowText(row, FALSE) + "\n")) {
            EndCapture(postly::kCaptureListFailed);
            // The loop must stop here: the file is now closed, so each further row would fail and
            // show the message again.
            return;
        }
    }
}

void CPostlyCtrl::CaptureLetter() {
    if (m_bCapturePaused || !m_pCapture) {
        return;
    }
    // On a resume this writes the whole letter again, header included.
    std::string header = m_letter.Header();
    for (char& c : header) {
        c = c == '\r' ? ' ' : c;
    }
    std::string text = header;
    if (m_bLetterIsHtml && m_pHtml) {
        const std::filesystem::path temp = TempDir() / "_temp_.txt";
        if (m_pHtml->SaveFile(temp.string(), TRUE)) {
            std::ifstream in(temp, std::ios::binary);
            text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::error_code error;
        // Runs whether or not SaveFile succeeded; the error_code form keeps a missing file from
        // throwing.
        std::filesystem::remove(temp, error);
    } else {
        text += GetViewerText(true, 0);
    }
    if (!CaptureWrite(text + " \n")) {
        EndCapture(postly::kCaptureLetterFailed);
    }
}
