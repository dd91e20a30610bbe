// dlg_file_select.cpp: the viewer's file dialog over the platform's file-open dialog.
#include "controls/viewer/dlg_file_select.h"

#include "controls/viewer/viewer_texts.h"
#include "platform/prompt/file_dialog.h"
#include "platform/prompt/prompt.h"

// Copies the dialog's fields into a platform request, converting title and filter, and waits for
// the choice. The fields must be set before the call; on cancel m_strPath keeps what it held.
int CDlgFileSelect::DoModal() {
    platform::FileOpenRequest request;
    request.title = viewer_text::Cp949(m_strTitle.c_str());
    request.initialDir = m_strInitialDir;
    request.fileName = m_strFileName;
    request.filter = viewer_text::Cp949(m_strFilter.c_str());
    const auto chosen = platform::ChooseFileToOpen(m_pParent, request);
    if (!chosen) {
        return platform::IDCANCEL;
    }
    m_strPath = *chosen;
    return platform::IDOK;
}
