// stock_ctrl_commands.cpp: the stock control's commands: the selection dialogs, auto refresh,
// paging, code downloads, printing, saving, the notice windows' OK and the tool-bar size.
#include "controls/stock/stock_ctrl.h"

#include "controls/stock/stock_auto_view.h"
#include "controls/stock/stock_dialogs.h"
#include "controls/stock/stock_input_bar.h"
#include "controls/stock/stock_interface.h"
#include "controls/stock/stock_message.h"
#include "controls/stock/stock_multi_select.h"
#include "controls/stock/stock_notice_dlgs.h"
#include "controls/stock/stock_texts.h"
#include "controls/stock/stock_toolbar.h"
#include "controls/stock/stock_view.h"
#include "platform/print/print_device.h"
#include "platform/prompt/file_dialog.h"

using namespace StockEvents;

namespace {

LPARAM Address(const void* pointer) {
    return reinterpret_cast<LPARAM>(pointer);
}

} // namespace

// Reached through WM_COMMAND and also directly from mousePressEvent. Ids without a case are
// ignored.
void CStockCtrl::OnCommand(UINT id) {
    switch (id) {
    case ID_STOCK_AUTOVIEW:
        OnAutoView();
        break;
    case ID_STOCK_CODESEARCH:
        OnCodeSearch();
        break;
    case ID_STOCK_AUTOREFRESH:
        OnAutoRefreshDialog();
        break;
    case ID_STOCK_NEXTPAGE:
        OnNextPage();
        break;
    case ID_STOCK_NEXTLIST:
        OnNextList();
        break;
    case ID_STOCK_GETCODES:
        OnGetCodes();
        break;
    case ID_STOCK_SAVE:
        OnSaveText();
        break;
    case ID_STOCK_CLOSE:
        ExitService();
        break;
    case ID_STOCK_REQUEST:
        RequestScreen();
        break;
    case ID_STOCK_NOTICEOK:
        // The dialog is dropped, not just hidden: OnNotice appends to an existing one, so the next
        // long notice would otherwise follow the old text.
        if (m_pNotice) {
            m_pNotice->ReleaseKeys();
            m_pNotice.reset();
        }
        FocusInput();
        break;
    case ID_STOCK_SHORTNOTICEOK:
        if (m_pShortNotice) {
            m_pShortNotice->ReleaseKeys();
            m_pShortNotice.reset();
        }
        FocusInput();
        break;
    case ID_STOCK_TOOLBARSIZE:
        OnToolbarSize();
        break;
    default:
        break;
    }
}

void CStockCtrl::OnAutoView() {
    CStockAutoViewSheet sheet(this);
    sheet.exec();
    FocusInput();
}

void CStockCtrl::OnCodeSearch() {
    // The input kind decides what has to be chosen first. Kinds 0, 6, 7 and 11 need no choice and
    // send the request at once; kinds 5 and 9 send it only after an accepted dialog; for the
    // others nothing is sent from here.
    switch (m_nInputKind) {
    case 0:
    case 6:
    case 7:
    case 11:
        ResetScreen();
        RequestScreen();
        break;
    case 1:
    case 8:
    case 10: {
        CStockCodeSearchDlg dialog(this);
        dialog.exec();
        break;
    }
    case 2:
    case 3:
    case 4: {
        CStockCodeSelectDlg dialog(this);
        dialog.exec();
        break;
    }
    case 5: {
        CStockMultiSelectDlg dialog(this);
        if (dialog.exec() == QDialog::Accepted) {
            // The reset puts the page back to 1 before the request is built from it; otherwise the
            // new selection could be asked for at an old page.
            ResetScreen();
            RequestScreen();
        }
        break;
    }
    case 9: {
        CStockCodeSelectDlg select(this);
        // Kind 9 needs two answers, a code and then a time, and cancelling either one sends
        // nothing.
        if (select.exec() == QDialog::Accepted) {
            CStockTimeDlg time(this);
            if (time.exec() == QDialog::Accepted) {
                // The selections are handed to ScreenParameter inside RequestScreen, so the flag
                // has to be set before that call.
                m_selections.sectorTimeSet = true;
                ResetScreen();
                RequestScreen();
            }
        }
        // The time step and the typed text are cleared after a cancelled dialog as well.
        m_nTimeStep = 0;
        if (m_pInputBar) {
            m_pInputBar->Edit()->ClearText();
            m_pInputBar->update();
        }
        break;
    }
    default:
        break;
    }
    update();
    FocusInput();
}

void CStockCtrl::OnAutoRefreshDialog() {
    CStockAutoRefreshDlg dialog(this);
    if (dialog.exec() == QDialog::Accepted) {
        SetTitleText();
    }
    FocusInput();
}

void CStockCtrl::OnNextPage() {
    // Kinds 10 and 11 page through a text and have their own end flag; the other kinds page
    // through the data records.
    const bool disclosure = m_nInputKind == 10 || m_nInputKind == 11;
    if (disclosure ? m_paging.endOfText : m_paging.endOfData) {
        StockMessageBox(this, stock_text::kNoMoreData);
        return;
    }
    if (disclosure) {
        // RequestPage works from m_paging, so the command is noted before the request is built.
        m_paging.lastPagingCommand = ID_STOCK_NEXTPAGE;
    }
    RequestScreen();
}

void CStockCtrl::OnNextList() {
    if (m_nInputKind != 10 && m_nInputKind != 11) {
        return;
    }
    if (m_paging.endOfData) {
        StockMessageBox(this, stock_text::kNoMoreList);
        return;
    }
    // The text in view F belongs to the list being left, so it is emptied before the next list is
    // requested.
    if (CStockView* view = View(StockView::F)) {
        view->ClearText();
    }
    m_selections.listKey = "0000";
    m_paging.lastPagingCommand = ID_STOCK_NEXTLIST;
    RequestScreen();
}

void CStockCtrl::OnGetCodes() {
    // Only the first file is requested here. OnFileDone clears its flag and asks for the next one,
    // and when no flag is left CodeFilesReady requests the screen. The miss count starts again so
    // that earlier failures do not shorten the tries.
    m_downloadFlags.fill(true);
    m_nFileMisses = 0;
    RequestNextCodeFile();
}

void CStockCtrl::Print() {
    const auto choice = platform::ChoosePrintDevice(this, platform::PrintDialogOptions{});
    // A cancelled dialog gives no choice and prints nothing. Otherwise the first existing view
    // prints itself on the chosen device.
    if (choice) {
        if (CStockView* view = CurrentView()) {
            view->PrintScreen(choice->device, choice->driver, choice->port, choice->copies);
        }
    }
    FocusInput();
}

void CStockCtrl::OnSaveText() {
    // The dialog starts in the download folder; the process's current folder is left alone.
    platform::FileSaveRequest request;
    request.initialDir = HostProfileString("Path", "DownDir");
    request.defaultExt = "TXT";
    request.filter = stock_text::kSaveFilter;
    const std::optional<std::string> path = platform::ChooseFileToSave(this, request);
    if (path) {
        if (CStockView* view = CurrentView()) {
            view->SaveText(*path);
        }
    }
    update();
    FocusInput();
}

void CStockCtrl::OnToolbarSize() {
    // The size itself is the state being toggled, so these values must equal the two sizes
    // OnCreate chooses from. The profile stores whether the new size is small: going from large to
    // small writes 1, which OnCreate reads back.
    const bool large = m_buttonSize == QSize(55, 36);
    m_buttonSize = large ? QSize(24, 22) : QSize(55, 36);
    EventWriteProfileInt::Fire(*this, Address("Toolbar Size"), Address("IsSmall"), large ? 1 : 0);
    RecalcLayout();
}
