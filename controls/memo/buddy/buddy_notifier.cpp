// buddy_notifier.cpp: the banner run for a connect report, its slot and the answer.
#include "controls/memo/buddy/buddy_notifier.h"

#include "controls/memo/buddy/balloon_banner.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/memo_tabs.h"
#include "controls/memo/messenger_dlg.h"
#include "controls/memo/note_dlg.h"
#include "platform/text/cp949.h"
#include "veskutil/prompt_voice.h"

#include <QPointer>
#include <string_view>

// Greets a connecting buddy with a modal banner and acts on the answer. OnOnline shows the banner,
// notes it in a slot, runs it and passes the result to Answer, which brings up the window. The
// banner is a local of OnOnline, so a slot only borrows it and must be emptied before that call
// returns. Calls that arrive while a banner runs find it through the slots, comparing names
// without regard to case.
CBuddyNotifier::CBuddyNotifier(CMessengerDlg& window) : m_window(window) {}

// May run while OnOnline is still inside RunModal; the banners are cancelled but not deleted,
// because they live on that call's stack.
CBuddyNotifier::~CBuddyNotifier() {
    for (Slot& slot : m_slots) {
        if (slot.used && slot.banner) {
            slot.banner->Cancel();
        }
    }
}

CBalloonBanner* CBuddyNotifier::BannerOf(const std::string& name) const {
    for (const Slot& slot : m_slots) {
        if (slot.used && platform::EqualsNoCase(slot.id, name)) {
            return slot.banner;
        }
    }
    return nullptr;
}

void CBuddyNotifier::CloseBannersOf(const std::string& name) {
    for (Slot& slot : m_slots) {
        if (slot.used && slot.banner && platform::EqualsNoCase(slot.id, name)) {
            slot.banner->Close();
        }
    }
}

void CBuddyNotifier::OnOnline(const std::string& name) {
    if (BannerOf(name)) {
        return;
    }
    PlayPromptVoice("Enter Wave File", 1);
    CBalloonBanner banner(name, !m_window.isVisible() || m_window.IsIdListLayout());
    if (!banner.Show()) {
        m_window.Ctrl().ShowMemo(true);
        m_window.raise();
        const std::string_view format(memotext::kNoteBuddyCame);
        const std::size_t at = format.find("%s");
        std::string note(format.substr(0, at));
        // A format without "%s" is shown as it stands, without the name.
        if (at != std::string_view::npos) {
            note.append(name).append(format.substr(at + 2));
        }
        ShowNote(&m_window, note, 1);
        return;
    }
    Slot* slot = nullptr;
    for (Slot& free : m_slots) {
        if (!free.used) {
            slot = &free;
            break;
        }
    }
    // With all slots taken the banner still runs, but BannerOf and CloseBannersOf cannot find it.
    if (slot) {
        *slot = {true, name, &banner};
    }
    // Has to be taken before the run: afterwards no member, m_window included, may be touched
    // until this pointer has been tested.
    const QPointer<CMessengerDlg> alive(&m_window);
    const int result = banner.RunModal();
    // The window (and this notifier with it) may have gone while the banner ran.
    if (!alive) {
        return;
    }
    // Cleared before Answer, so that the slot is free again and never points at a banner that has
    // gone out of scope.
    if (slot) {
        *slot = {};
    }
    Answer(result, name);
}

void CBuddyNotifier::Answer(int result, const std::string& name) {
    // 1 leads to a memo and 2 to a talk; any other result leaves the window as it is.
    if (result != 1 && result != 2) {
        return;
    }
    if (m_window.IsIdListLayout()) {
        m_window.ToggleLayout();
    }
    m_window.Ctrl().ShowMessenger(true);
    m_window.raise();
    m_window.activateWindow();
    if (result == 2) {
        m_window.OpenTalk(name, true);
        return;
    }
    const int tab = m_window.Tabs().FindTab(name);
    // Index 0 is not accepted as the buddy's own tab; then the name goes in as the recipient
    // instead.
    if (tab > 0) {
        m_window.Tabs().setCurrentIndex(tab);
    } else {
        m_window.SetRecipient(name);
    }
    m_window.MemoText().setFocus();
}
