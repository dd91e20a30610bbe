// messenger_records.cpp: the messenger's side of the records: sending a memo or talk line from the
// selected tab, taking apart what arrives (with and without a talk), sender slotColours, one-to-one memos
// and talks, and buddies' connect reports.
#include "controls/memo/away_dlg.h"
#include "controls/memo/buddy/buddy_notifier.h"
#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_lines.h"
#include "controls/memo/core/memo_records.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_dialogs.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/memo_tabs.h"
#include "controls/memo/memo_ticker.h"
#include "controls/memo/messenger_dlg.h"
#include "controls/memo/note_dlg.h"
#include "platform/text/cp949.h"
#include "veskutil/prompt_voice.h"

#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The two bytes of the format's "%s" are replaced by value, so format length plus value length
// plus one holds the result and its null. With "%s left" and "ann" the buffer has 7 + 3 + 1 = 11
// bytes and the text needs 9.
std::string Format(const char* format, const std::string& value) {
    std::vector<char> text(std::strlen(format) + value.size() + 1);
    std::snprintf(text.data(), text.size(), format, value.c_str());
    return text.data();
}

} // namespace

// Sending.

void CMessengerDlg::SendText(const std::string& text) {
    // The selected tab decides the kind of record: tab 0 takes its recipients from the recipient
    // field, a higher tab sends to its own partner, and while a talk runs a higher tab sends a
    // talk line. With no tab selected nothing is sent.
    const int tab = m_pTabs->currentIndex();
    if (tab < 0) {
        return;
    }
    if (tab == 0) {
        SendFromMemoTab(text);
        return;
    }
    const std::string& header = m_settings.header;
    const std::string& footer = m_settings.footer;
    if (m_bTalking) {
        const auto line = memo::BuildTalkLine(header, text, footer);
        // The builder may give no line. Then nothing goes to the host, and the tab shows nothing
        // that was not sent. The tab gets the built line itself, header and footer included.
        if (line) {
            m_control.SendHostText(line->c_str(), SEND_TALK);
            m_pTabs->AddTabLine(tab, *line, false);
        }
        return;
    }
    // The tab's caption is the recipient ID, so a caption must stay exactly the partner's ID.
    const auto record = memo::BuildMemoRecord({m_pTabs->TabText(tab)}, header, text, footer);
    if (record) {
        m_control.SendHostText(record->c_str(), SEND_MEMO);
        m_pTabs->AddTabLine(tab, header + text + footer, false);
    }
}

// Checks the recipient field, sends one record for the whole list, then shows the memo locally: in
// the tab of each recipient who has one, and as a single "[To:" list line for the others.
void CMessengerDlg::SendFromMemoTab(const std::string& text) {
    const memo::RecipientList list = memo::ParseRecipients(
        m_pRecipient->Text(), [this](std::vector<std::string>& ids, const std::string& group) {
            // A group name in the field is turned into its members by the ID tree, so the checks
            // below count the expanded IDs.
            return m_pTree->ExpandRecipientGroup(ids, group);
        });
    switch (memo::CheckRecipients(list, m_strUserID)) {
    case memo::RecipientProblem::NoRecipient:
        Note(memotext::kNoteNoRecipient);
        return;
    case memo::RecipientProblem::TooMany: {
        char note[96];
        // The note text is itself a format that takes the limit; snprintf cuts it to the 96 bytes
        // of the buffer.
        std::snprintf(note, sizeof note, memotext::kNoteTooManyRecipients, memo::kMaxRecipients);
        Note(note);
        m_pRecipient->setFocus();
        return;
    }
    case memo::RecipientProblem::Self:
        Note(memotext::kNoteSelfRecipient);
        m_pRecipient->setFocus();
        return;
    case memo::RecipientProblem::None:
        break;
    }
    const std::string& header = m_settings.header;
    const std::string& footer = m_settings.footer;
    const auto record = memo::BuildMemoRecord(list.ids, header, text, footer);
    // Without a record the memo is neither sent nor shown.
    if (!record) {
        return;
    }
    m_control.SendHostText(record->c_str(), SEND_MEMO);
    int withoutTab = 0;
    std::string first;
    for (const std::string& id : list.ids) {
        const int tab = m_pTabs->FindTab(id);
        // Index 0 is the memo tab, so only an index above 0 is a one-to-one tab.
        if (tab > 0) {
            // The post-increment keeps the first recipient without a tab and counts the rest. For
            // a, b and c where b has a tab, b's tab gets the text, first becomes "a" and
            // withoutTab ends at 2.
            m_pTabs->AddTabLine(tab, header + text + footer, false);
        } else if (withoutTab++ == 0) {
            first = id;
        }
    }
    if (withoutTab > 0) {
        // One recipient without a tab gives "[To:a] ", several give "[To:a...] ". The "[To" start
        // matters: ResolveSenderSlot takes it as the mark of an own line.
        AddReceivedLine((withoutTab == 1 ? "[To:" + first + "] " : "[To:" + first + "...] ") + header + text +
                            footer,
                        true);
    } else {
        // Everyone had a tab, so the list gets no line and the first recipient's tab comes forward
        // instead. This relies on the recipient check having turned away an empty list, since
        // front() needs an element.
        m_pTabs->ShowTab(m_pTabs->FindTab(list.ids.front()), false);
    }
}

// Receiving.

void CMessengerDlg::OnMemoText(const std::string& text) {
    // The talk flag picks the parser: during a talk a text without the memo mark is a talk line,
    // otherwise it is dropped.
    if (m_bTalking) {
        ReceiveDuringTalk(text);
    } else {
        ReceiveWithoutTalk(text);
    }
}

// Handles a block of several memos or a single one. A block goes straight to the list; a single
// memo also sets the recipient, goes to the sender's tab if there is one, and may start the
// ticker, speech and the away reply.
void CMessengerDlg::ReceiveWithoutTalk(const std::string& text) {
    if (memo::IsMemoBlock(text)) {
        bool first = true;
        for (const memo::ReceivedMemo& memo : memo::ParseMemoBlock(text)) {
            // Only the first memo of a block clears the selection. For three memos the flag is
            // true, false, false.
            AddReceivedLine("[Fr:" + memo.sender + "] " + memo.text, first);
            first = false;
        }
        return;
    }
    // A text without the memo mark cannot be taken apart: it is no memo of anyone.
    if (!memo::StartsWithMemoPrefix(text)) {
        return;
    }
    const memo::ReceivedMemo memo = memo::ParseSingleMemo(text);
    if (m_settings.autoAdd && !memo.sender.empty()) {
        m_pTree->AddToFriends(memo.sender);
    }
    // The recipient is set before the away reply below: on the memo tab SendText reads its
    // recipients from this field, so the reply goes back to this sender.
    SetRecipient(memo.sender);
    const int selected = m_pTabs->currentIndex();
    if (selected < 0) {
        return;
    }
    const int tab = m_pTabs->FindTab(memo.sender);
    if (tab > 0) {
        // While away the sender's tab is brought forward even from another tab, because
        // SendAwayReply sends through the selected tab. Otherwise the tab changes only when the
        // memo tab was showing; another partner's tab stays and the ticker reports the memo.
        if (m_bAway || selected == 0) {
            m_pTabs->ShowTab(tab, false);
        } else if (selected != tab) {
            m_pTicker->Start(memo.sender, memo.text, false);
        }
        m_pTabs->AddTabLine(tab, memo.text, true);
        if (m_bAway) {
            SendAwayReply();
        }
        return;
    }
    if (selected != 0) {
        // The sender has no tab, so an away reply has to leave from the memo tab, whose recipient
        // field now holds the sender.
        if (m_bAway) {
            m_pTabs->ShowTab(0, false);
        } else {
            m_pTicker->Start(memo.sender, memo.text, false);
        }
    }
    const std::string line = "[Fr:" + memo.sender + "] " + memo.text;
    // During a transfer the notice has read it aloud already.
    if (!m_control.IsTransfer()) {
        Speak(line);
    }
    AddReceivedLine(line, true);
    if (m_bAway) {
        SendAwayReply();
    }
}

// Tells talk lines from memos by the memo prefix. A talk line goes to the selected tab; a memo
// from outside goes to its sender's tab or the list and is also shown on the ticker, without
// changing the selected tab.
void CMessengerDlg::ReceiveDuringTalk(const std::string& text) {
    const int selected = m_pTabs->currentIndex();
    if (!memo::StartsWithMemoPrefix(text)) {
        const memo::ReceivedMemo line = memo::ParseTalkLine(text);
        // The partner's "/Q" is answered with the quit record and is not shown as a line. The talk
        // flag stays set here; OnTalkEnded clears it.
        if (line.text == "/Q") {
            m_control.SendHostText(memo::kTalkQuit, SEND_TALK);
            return;
        }
        // The tab gets the text as it arrived; the parsed form serves only for the "/Q" test.
        m_pTabs->AddTabLine(selected, text, true);
        if (m_bAway) {
            SendAwayReply();
        }
        return;
    }
    const memo::ReceivedMemo memo = memo::ParseSingleMemo(text);
    if (m_settings.autoAdd && !memo.sender.empty()) {
        m_pTree->AddToFriends(memo.sender);
    }
    const int tab = m_pTabs->FindTab(memo.sender);
    if (tab > 0) {
        m_pTabs->AddTabLine(tab, memo.text, true);
    } else {
        AddReceivedLine("[Fr:" + memo.sender + "] " + memo.text, true);
    }
    m_pTicker->Start(memo.sender, memo.text, true);
}

// Sends through SendText, so the reply goes wherever the selected tab leads. Callers must have the
// right tab, and for the memo tab the right recipient, in place first. With no away dialog or an
// empty reply nothing is sent.
void CMessengerDlg::SendAwayReply() {
    if (m_pAwayDlg) {
        const std::string reply = m_pAwayDlg->GetAwayReply();
        if (!reply.empty()) {
            SendText(reply);
        }
    }
}

void CMessengerDlg::AddReceivedLine(const std::string& line, bool clearSelection) {
    std::string text = line;
    if (clearSelection) {
        // Clearing the selection would otherwise signal a selection change. The blocker ends with
        // this block, so AddLine below signals as usual.
        const QSignalBlocker block(m_pList);
        m_pList->clearSelection();
        text = memo::WithoutLineBreak(text);
    }
    MEMO_LINE record;
    record.slot = ResolveSenderSlot(text, &record.icon);
    // The slot is resolved first because -1 marks an own line, whose sender is the member rather
    // than the ID named in the "[To:" part.
    record.sender = record.slot == -1 ? m_strUserID : memo::SenderOfLine(text);
    m_pList->AddLine(text, std::move(record));
}

// Sender slotColours.

int CMessengerDlg::ResolveSenderSlot(const std::string& line, int* icon) {
    // Own lines take no slot, so writing to someone does not use up a colour.
    if (line.rfind("[To", 0) == 0) {
        *icon = memoid::kIconOwn;
        return -1;
    }
    const std::string sender = memo::SenderOfLine(line);
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // IDs are compared without regard to case, so "Ann" and "ann" share one slot and one
        // colour.
        if (m_slots[i].used && platform::EqualsNoCase(m_slots[i].id, sender)) {
            *icon = memoid::kIconFirstSlot + static_cast<int>(i);
            return static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        // A new sender takes the lowest free slot. Slots therefore fill from the front without
        // gaps, which SlotOfPartner depends on.
        if (!m_slots[i].used) {
            m_slots[i] = {true, sender};
            *icon = memoid::kIconFirstSlot + static_cast<int>(i);
            return static_cast<int>(i);
        }
    }
    *icon = memoid::kIconOther;
    // With twelve senders in place, a thirteenth gets -2 and is not remembered.
    return -2;
}

// Looks a partner up without giving out a slot, unlike ResolveSenderSlot. The scan stops at the
// first unused slot, as the used ones lie together at the front.
int CMessengerDlg::SlotOfPartner(const std::string& id, int* icon) {
    int found = -2;
    for (std::size_t i = 0; i < m_slots.size() && m_slots[i].used; ++i) {
        if (platform::EqualsNoCase(m_slots[i].id, id)) {
            found = static_cast<int>(i);
        }
    }
    // A partner without a slot is drawn as the other members are.
    *icon = found >= 0 ? memoid::kIconFirstSlot + found : memoid::kIconOther;
    return found;
}

// One-to-one memos and talks.

void CMessengerDlg::OpenOneToOne() {
    // The ID selected in the tree becomes a tab caption and later a recipient in a record, so
    // characters that would break a record are taken out first. If nothing is left, no tab opens.
    const std::string partner = memo::WithoutRecordBreakers(m_pTree->SelectedText());
    if (partner.empty()) {
        return;
    }
    if (platform::EqualsNoCase(partner, m_strUserID)) {
        Note(memotext::kNoteSelfOneToOne);
        return;
    }
    int icon = 0;
    // A made-up "[Fr:" line gives the partner a slot as a received memo would, so the tab's icon
    // matches the partner's later lines.
    ResolveSenderSlot("[Fr:" + partner + "]", &icon);
    // The tabs belong to the memo layout, so the ID-list layout is left before one opens.
    if (m_bIdListLayout) {
        ToggleLayout();
    }
    m_pTabs->OpenTab(partner, icon, false);
}

// Serves both sides of a talk request. The asking side sends the record and waits; the asked side
// first puts the question to the member and sends the same kind of record to accept. Both keep the
// partner's ID, which OnTalkAccepted needs for the tab.
void CMessengerDlg::OpenTalk(const std::string& id, bool asking) {
    const auto record = memo::BuildTalkRequest(id);
    if (!record) {
        return;
    }
    if (asking) {
        m_control.SendHostText(record->c_str(), SEND_TALK);
        ShowWaitBox(this, Format(memotext::kWaitForAnswer, id));
        m_control.EnableMainFrame(false);
        m_strTalkPartner = id;
        return;
    }
    // The question may stay open while this window is destroyed, so no member may be touched until
    // the guard is checked. A refusal leaves without sending a record.
    const QPointer<CMessengerDlg> alive(this);
    const bool accepts = AskTalkRequest(id, this);
    if (!alive || !accepts) {
        return;
    }
    m_control.SendHostText(record->c_str(), SEND_TALK);
    ShowWaitBox(this, "");
    m_strTalkPartner = id;
}

// Starts the talk for the partner kept by OpenTalk. The wait box is closed first, as closing it
// enables this window again. From here until the talk ends the main frame and the options button
// stay disabled, and OnMemoText takes the talk path.
void CMessengerDlg::OnTalkAccepted() {
    HideWaitBox();
    m_control.EnableMainFrame(false);
    Button(memoid::kOptions)->setEnabled(false);
    if (m_bIdListLayout) {
        ToggleLayout();
    }
    int icon = 0;
    ResolveSenderSlot("[Fr:" + m_strTalkPartner + "]", &icon);
    m_pTabs->OpenTab(m_strTalkPartner, icon, true);
    m_bTalking = true;
    SetTip(memoid::kEndTab, memotext::kTipEndTalk);
}

void CMessengerDlg::OnTalkEnded() {
    // The window can be destroyed while the note is up, so the guard is checked before any member
    // is used again.
    const QPointer<CMessengerDlg> alive(this);
    Note(memotext::kNoteTalkEnded);
    if (!alive) {
        return;
    }
    // The selection is read after the note, since it may have changed meanwhile. The tab is closed
    // only if it is the talk's, so a one-to-one tab in front stays.
    const int selected = m_pTabs->currentIndex();
    m_bTalking = false;
    if (m_pTabs->IsTalkTab(selected)) {
        m_pTabs->CloseTab(selected);
    }
    m_control.EnableMainFrame(true);
    Button(memoid::kOptions)->setEnabled(true);
    SetTip(memoid::kEndTab, memotext::kTipEndOneToOne);
}

void CMessengerDlg::EndTabOrTalk() {
    const int selected = m_pTabs->currentIndex();
    // On a talk tab the quit record goes out before the note, so the partner does not wait for the
    // member to dismiss it. On other tabs the button simply closes the tab.
    if (m_pTabs->IsTalkTab(selected)) {
        m_control.SendHostText(memo::kTalkQuit, SEND_TALK);
        const QPointer<CMessengerDlg> alive(this);
        Note(memotext::kNoteTalkQuit);
        if (!alive) {
            return;
        }
        m_bTalking = false;
        m_control.EnableMainFrame(true);
        Button(memoid::kOptions)->setEnabled(true);
        SetTip(memoid::kEndTab, memotext::kTipEndOneToOne);
        return;
    }
    // The memo tab, index 0, cannot be closed this way.
    if (selected > 0) {
        m_pTabs->CloseTab(selected);
    }
}

void CMessengerDlg::OnBuddyState(const std::string& koreanId, const std::string& englishId, bool online) {
    // The Korean ID is used unless the settings ask for the English one or it is empty. Banners
    // and notes must use the same name, because CloseBannersOf finds them by it.
    const std::string name = !m_settings.englishId && !koreanId.empty() ? koreanId : englishId;
    m_pTree->SetBuddyOnline(koreanId, englishId, online);
    if (!online) {
        m_pNotifier->CloseBannersOf(name);
        PlayPromptVoice("Leave Wave File", 1);
        // The note comes last: nothing of this window is used after it.
        Note(Format(memotext::kNoteBuddyLeft, name), 2);
        return;
    }
    m_pNotifier->OnOnline(name);
}
