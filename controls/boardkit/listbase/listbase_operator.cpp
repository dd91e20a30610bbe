// listbase_operator.cpp: CListBaseCtrl's board operator commands ("SYS" requests with their dialogs
// and the host's answers) and votes, with the agree list the host may answer a vote with.
#include "controls/boardkit/listbase/listbase_ctrl.h"
#include "controls/boardkit/listbase/listbase_texts.h"
#include "controls/boardkit/listbase/operator_records.h"
#include "controls/boardkit/listbase/operator_texts.h"
#include "listwnd/choicedlg.h"
#include "listwnd/forwarddlg.h"
#include "listwnd/headercombobox.h"
#include "listwnd/searchdlg.h"
#include "listwnd/sortlistctrl.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/bufferparser.h"
#include "veskutil/menuitem.h"

#include <QDate>
#include <QHeaderView>

using namespace listbase_text;

namespace {

// A key list must stay shorter than this to be sent: the dialogs' checks refuse 256 bytes and pass
// 255.
constexpr std::size_t kOperatorKeys = 256; // an operator command's key list
constexpr std::size_t kTitleBytes = 255;
constexpr std::size_t kVoteKeyBytes = 63;

} // namespace

void CListBaseCtrl::GetAreaName(std::string& name) {
    name = listbase::AreaName(m_nServiceType);
}

// The area and board number are put in here, so callers pass just the command's own fields, in the
// order the request needs them.
void CListBaseCtrl::SendSys(const std::string& command, const std::vector<std::string>& fields) {
    std::string area;
    GetAreaName(area);
    SendRequest(listbase::SysRequest(area, command, m_nBoardNumber, fields), kItemRequest);
}

// A key list of the selected rows, never cut: empty (the user told) when it does not fit.
std::string CListBaseCtrl::SelectedKeyList() {
    // The row goes in as a local copy, so m_nCurrentRow stays as it is whatever the call does with
    // its argument.
    int row = m_nCurrentRow;
    std::string keys;
    GetSelectedKeys(m_pList.get(), row, m_nKeyColumn, keys, kOperatorKeys, TRUE);
    return keys;
}

void CListBaseCtrl::SysSequence() {
    ClearList();
    SendSys("SEQ", {});
}

void CListBaseCtrl::SysBackup() {
    CForwardDlg dialog(this);
    dialog.m_strCaption = kBackupCaption;
    dialog.m_strFirstLabel = kBackupFileLabel;
    dialog.m_strFirst = listbase::BackupFileName(QDate::currentDate());
    dialog.m_strSecondLabel = kBackupListLabel;
    dialog.m_strSecond = SelectedKeyList();
    dialog.m_strHint = kBackupHint;
    // The user can type over the prefilled key list, so its length is tested again after the
    // dialog. Cancelling, an overlong list or a refused word ends the command with nothing sent.
    if (dialog.DoModal() != platform::IDOK || dialog.m_strSecond.size() >= kOperatorKeys ||
        !QueryWordAllowed(dialog.m_strFirst) || !QueryWordAllowed(dialog.m_strSecond)) {
        return;
    }
    // The key list goes first and the file name second, the reverse of their order in the dialog.
    SendSys("BAT", {dialog.m_strSecond, dialog.m_strFirst});
}

void CListBaseCtrl::SysTransfer() {
    CForwardDlg dialog(this);
    dialog.m_strCaption = kTransferCaption;
    dialog.m_strFirstLabel = kRoomLabel;
    dialog.m_strFirst = std::to_string(m_nBoardNumber);
    dialog.m_strSecondLabel = kListNumberLabel;
    dialog.m_strSecond = SelectedKeyList();
    if (dialog.DoModal() != platform::IDOK || dialog.m_strSecond.size() >= kOperatorKeys ||
        !QueryWordAllowed(dialog.m_strFirst) || !QueryWordAllowed(dialog.m_strSecond)) {
        return;
    }
    // Emptied after the dialog's checks, so a cancelled transfer leaves the list on screen.
    ClearList();
    SendSys("TR", {dialog.m_strSecond, dialog.m_strFirst});
}

void CListBaseCtrl::SysDelete() {
    DeleteSelected(m_pList.get(), TRUE, 0);
}

// The selected board's title in the board selector's line: the first two board-list widths give
// its start and length.
std::string CListBaseCtrl::SelectedBoardTitle() const {
    if (!m_pBoardSelector) {
        return {};
    }
    // The widths are applied to CP949 bytes, where a Hangul syllable takes two, while a QString
    // counts it as one unit. Cutting before this conversion would shift the title's start and end.
    const std::string line = platform::ToCp949(m_pBoardSelector->currentText());
    CBufferParser widths;
    widths.DoParsing(m_strBoardListWidths.data(), static_cast<int>(m_strBoardListWidths.size()), '|');
    // Without both a start and a length there is nothing to cut by, so the whole line serves as
    // the title.
    if (widths.GetCount() < 2) {
        return line;
    }
    // Negative widths become 0, since the casts below would turn them into huge sizes. A start at
    // or past the line's end gives an empty title, and substr shortens a length that runs over:
    // widths 6 and 40 on a 30-byte line give bytes 6 to 29.
    const int start = std::max(0, widths.GetInt(0));
    const int length = std::max(0, widths.GetInt(1));
    if (static_cast<std::size_t>(start) >= line.size()) {
        return {};
    }
    return line.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

void CListBaseCtrl::SysRenameBoard() {
    std::string area;
    GetAreaName(area);
    CSearchDlg dialog(this);
    dialog.m_strTitle = kRenameBoardCaption;
    dialog.m_strLabel = kRenameBoardLabel;
    // In the PDS area the title comes from the board selector; otherwise, or with no selector, it
    // comes from the menu item. With neither, no title is prefilled.
    if (m_pBoardSelector && area == "PDS") {
        dialog.m_strText = SelectedBoardTitle();
    } else if (m_pMenuItem) {
        dialog.m_strText = m_pMenuItem->m_strTitle;
    }
    if (dialog.DoModal() == platform::IDOK && QueryWordAllowed(dialog.GetText())) {
        SendSys("REN", {dialog.GetText()});
    }
}

void CListBaseCtrl::SysRetitleItem() {
    if (!CheckSelection(m_pList.get(), FALSE, kRetitleCheck)) {
        return;
    }
    int row = m_nCurrentRow;
    std::string key;
    GetCurrentKey(m_pList.get(), row, m_nKeyColumn, key, 16);
    const std::vector<std::string> cells = RowCells(m_pList.get(), row);
    CSearchDlg dialog(this);
    dialog.m_strTitle = kRetitleCaption;
    dialog.m_strLabel = kRetitleLabel;
    // The row's last cell is taken as its title; a row without cells starts the dialog with an
    // empty text.
    dialog.m_strText = cells.empty() ? std::string() : cells.back().substr(0, kTitleBytes);
    // The key is tested first, so a row without one ends the command before the dialog opens.
    if (key.empty() || dialog.DoModal() != platform::IDOK || !QueryWordAllowed(dialog.GetText())) {
        return;
    }
    SendSys("CHG", {key, dialog.GetText()});
}

// The mode flag does not change here; OnSysAnswer flips it when the host's answer calls for it.
void CListBaseCtrl::SysOperatorMode() {
    if (m_bOperatorMode) {
        ShowMessage(kAlreadySysop, platform::MB_ICONINFORMATION);
        return;
    }
    ClearList();
    SendSys("SYSOP", {});
}

void CListBaseCtrl::SysRegister() {
    CSearchDlg dialog(this);
    dialog.m_strTitle = kRegisterCaption;
    dialog.m_strLabel = kRegisterLabel;
    dialog.m_strText = SelectedKeyList();
    if (dialog.DoModal() != platform::IDOK || dialog.GetText().size() >= kOperatorKeys ||
        !QueryWordAllowed(dialog.GetText())) {
        return;
    }
    ClearList();
    // The board number is a field of its own here, besides the one SendSys hands to SysRequest.
    SendSys("REG", {dialog.GetText(), std::to_string(m_nBoardNumber)});
}

void CListBaseCtrl::SysUserMode() {
    // This check matters because OnSysAnswer inverts the flag instead of setting it: a toggle
    // answered to a request for the mode already on would leave the flag wrong.
    if (!m_bOperatorMode) {
        ShowMessage(kAlreadyUser, platform::MB_ICONINFORMATION);
        return;
    }
    ClearList();
    SendSys("USER", {});
}

void CListBaseCtrl::OnSysAnswer(CBufferParser& parser) {
    std::vector<std::string> fields;
    for (int i = 0; i < parser.GetCount(); ++i) {
        fields.push_back(parser.GetAt(i));
    }
    const listbase::SysAnswer answer = listbase::ParseSysAnswer(fields);
    // An answer that calls for no action leaves the temporary file, the mode and the list
    // untouched.
    if (answer.action == listbase::SysAnswer::Action::kNone) {
        return;
    }
    DeleteTempFile();
    // A failure is reported but does not end the handling: the commands that emptied the list
    // before sending still need the request below to fill it again.
    if (answer.failed) {
        ShowMessage(answer.text, platform::MB_ICONINFORMATION);
    }
    if (answer.action == listbase::SysAnswer::Action::kToggleMode) {
        // A mode change asks for the list header again, where other answers need just the first
        // page.
        m_bOperatorMode = !m_bOperatorMode;
        m_bColumnsPending = true;
        RequestListHeader(1, 2);
    } else {
        RequestFirstPage();
    }
}

// Works in two rounds. With no agree list waiting, the vote goes out with the item's key alone.
// With m_bAgreeList set, m_strPendingText is read as the host's choices, the user picks one, and
// the vote goes out with that choice's value added.
void CListBaseCtrl::Vote(BOOL agree) {
    if (!CheckSelection(m_pList.get(), FALSE, agree ? kAgreeCaption : kDisagreeCaption)) {
        return;
    }
    int row = m_nCurrentRow;
    std::string key;
    GetCurrentKey(m_pList.get(), row, m_nKeyColumn, key, kVoteKeyBytes + 1);
    if (key.empty()) {
        return;
    }
    if (!m_bAgreeList) {
        SendRequest(listbase::VoteRequest(agree, m_nBoardNumber, key), kItemRequest);
        return;
    }
    // The flag and text are used up before the dialog opens, so after an empty list or a cancelled
    // choice the next vote starts as a plain one. The returns above, for no selection or no key,
    // keep the list waiting.
    m_bAgreeList = false;
    const std::vector<listbase::AgreeChoice> choices = listbase::ParseAgreeList(m_strPendingText);
    m_strPendingText.clear();
    if (choices.empty()) {
        return;
    }
    CChoiceDlg dialog(this);
    for (const listbase::AgreeChoice& choice : choices) {
        dialog.m_arrChoices.push_back(choice.label);
    }
    // Labels were added in the order of the choices, so the selected position indexes both; the
    // range test covers a dialog closed without a selection.
    if (dialog.DoModal() != platform::IDOK || dialog.m_nSelected < 0 ||
        dialog.m_nSelected >= static_cast<int>(choices.size())) {
        return;
    }
    SendRequest(listbase::VoteRequest(agree, m_nBoardNumber, key, choices[dialog.m_nSelected].value),
                kItemRequest);
}
