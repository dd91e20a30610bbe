// messenger_dlg.cpp: the messenger window's controls, layouts, splitter, settings, member timer,
// commands and closing.
#include "controls/memo/messenger_dlg.h"

#include "controls/memo/away_dlg.h"
#include "controls/memo/buddy/buddy_notifier.h"
#include "controls/memo/buddy/buddy_tree.h"
#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_records.h"
#include "controls/memo/core/memo_texts.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_edits.h"
#include "controls/memo/memo_icons.h"
#include "controls/memo/memo_interface.h"
#include "controls/memo/memo_modal.h"
#include "controls/memo/memo_tabs.h"
#include "controls/memo/memo_ticker.h"
#include "controls/memo/memo_tooltip.h"
#include "controls/memo/note_dlg.h"
#include "controls/memo/option_dlg.h"
#include "controls/memo/splitter_bar.h"
#include "controls/memo/transfer_notice.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/speech/tts.h"
#include "platform/text/cp949.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

namespace {

// Builds the messenger's controls once and then shows, hides and moves them for two layouts, the
// ID list and the memo layout, the latter with a main tab and partner tabs. ApplyLayout derives
// the whole arrangement from m_bIdListLayout, the shown tab and the settings, so the code that
// changes one of these calls it afterwards. Button clicks meet in OnCommand. Closing hides the
// window rather than destroying it, and the settings are written at that point. The modal dialogs
// run nested loops, after which the window must be checked for still being there.
constexpr UINT_PTR kMemberTimer = 1;

// One table serves three ways in: the edit's Alt key is matched by key, the menu shows name, and
// both lead to ShowSmiley, which finds the text to type by command.
struct Smiley {
    char key;
    int command;
    const char* text;
    const char* name; // its item in the smiley menu
};
// Alt+A to Alt+W in the order of the smiley menu's accelerators.
constexpr Smiley kSmileys[23] = {
    {'A', 32772, ":-)", "\xB1\xE2\xBB\xDD"},             // "기쁨"
    {'B', 32773, ":-D", "\xBF\xF4\xC0\xBD"},             // "웃음"
    {'C', 32777, ":-]", "\xC7\xE0\xBA\xB9"},             // "행복"
    {'D', 32776, ":-*", "\xBB\xE7\xB6\xFB"},             // "사랑"
    {'E', 32792, ":-)~", "\xB1\xBA\xC4\xA7"},            // "군침"
    {'F', 32774, ";-)", "\xC0\xAE\xC5\xA9"},             // "윙크"
    {'G', 32794, "@}->--", "\xC0\xE5\xB9\xCC"},          // "장미"
    {'H', 32785, ":-(", "\xBD\xBD\xC7\xC4"},             // "슬픔"
    {'I', 32786, ":'-(", "\xB4\xAB\xB9\xB0"},            // "눈물"
    {'J', 32788, ":-[", "\xB0\xC6\xC1\xA4"},             // "걱정"
    {'K', 32781, "^^;", "\xB9\xCC\xBE\xC8"},             // "미안"
    {'L', 32778, "~>:-(", "\xC8\xAD\xB3\xB2"},           // "화남"
    {'M', 32779, ":-O", "\xBC\xD2\xB8\xAE\xC4\xA7"},     // "소리침"
    {'N', 32780, ":->", "\xBA\xF3\xC1\xA4\xB4\xEF"},     // "빈정댐"
    {'O', 32775, ":-P", "\xBE\xE0\xBF\xC3\xB8\xB2"},     // "약올림"
    {'P', 32782, "><;", "\xB4\xE7\xC8\xB2"},             // "당황"
    {'Q', 32784, ":-()", "\xC8\xB2\xB4\xE7"},            // "황당"
    {'R', 32789, "#:-O", "\xB3\xEE\xB6\xF7"},            // "놀람"
    {'S', 32787, "=:-(", "\xB9\xAB\xBC\xAD\xBF\xF2"},    // "무서움"
    {'T', 32783, "(*^_^*)", "\xBC\xF6\xC1\xDD\xC0\xBD"}, // "수줍음"
    {'U', 32791, ":/)", "\xBD\xE4\xB7\xB7\xC7\xD4"},     // "썰렁함"
    {'V', 32793, "X-(", "\xC1\xD7\xC0\xBA\xC3\xBC"},     // "죽은체"
    {'W', 32790, ":-X", "\xC4\xA7\xB9\xAC"},             // "침묵"
};

// The lowest byte is red: 0x00FF8000 gives red 0, green 128 and blue 255. ToRef goes the other
// way.
QColor FromRef(memo::COLORREF c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

memo::COLORREF ToRef(const QColor& c) {
    return memo::Rgb(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

} // namespace

CMessengerDlg::CMessengerDlg(CMemoCtrl& control) : QDialog(&control, Qt::Window), m_control(control) {
    setObjectName("130");
    setWindowTitle(platform::FromCp949(memotext::kMessengerCaption));
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(12);
    setFont(font);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // QRect's right() and bottom() name the last pixel inside, so 1 is added to get exclusive
        // edges: a 1920-pixel screen at 0 has right() 1919 and is stored as 1920.
        m_workArea = {area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    } else {
        m_workArea = {0, 0, 1024, 768};
    }
    // Build must come first, since Initialise already uses the tabs, the list, the tree and,
    // through ToggleLayout, the buttons.
    Build();
    Initialise();
}

CMessengerDlg::~CMessengerDlg() {
    FreeSpeech();
}

// Each control gets its numeric ID as object name, which is how Control and with it ApplyLayout
// find it again. The window is the parent of the widgets made here, so Qt deletes them with it.
void CMessengerDlg::Build() {
    const auto label = [this](int id, const char* text) {
        auto* widget = new QLabel(platform::FromCp949(text), this);
        widget->setObjectName(QString::number(id));
        m_labels[id] = widget;
        return widget;
    };
    m_pTabs = new CMemoTabCtrl(*this, this);
    label(memoid::kLabelIdList, memotext::kLabelIdList);
    label(memoid::kLabelRecipient, memotext::kLabelRecipient);
    label(memoid::kLabelReceived, memotext::kLabelReceived);
    label(memoid::kLabelMemoText, memotext::kLabelMemoText);
    m_pRecipient = new CRecipientEdit(this);
    m_pRecipient->setObjectName(QString::number(memoid::kRecipient));
    m_pRecipient->SetRefusal([this] { Note(memotext::kNotePasteRefused); });
    auto* tree = new CBuddyTree(*this);
    tree->setObjectName(QString::number(memoid::kTree));
    m_pTree = tree;
    m_pNotifier = std::make_unique<CBuddyNotifier>(*this);
    m_pList = new CMemoListBox(*this, this, memoid::kList);
    m_pMemoText = new CMemoEdit(this);
    m_pMemoText->setObjectName(QString::number(memoid::kMemoText));
    // The edit reports through three callbacks: a finished line goes to SendText, a refused paste
    // becomes a note, and an Alt letter is looked up in kSmileys; a letter not in the table does
    // nothing.
    m_pMemoText->SetSinks([this](const std::string& line) { SendText(line); },
                          [this] { Note(memotext::kNotePasteRefused); },
                          [this](char key) {
                              for (const Smiley& smiley : kSmileys) {
                                  if (smiley.key == key) {
                                      ShowSmiley(smiley.command);
                                  }
                              }
                          });
    m_pSplitter = new CSplitterBar(this, [this](int x) { SetLeadLine(x); });
    m_pTicker = new CMemoTicker(this);
    m_pTickerIcon = new QLabel(this);
    m_pTickerIcon->setObjectName(QString::number(memoid::kTickerIcon));
    m_pTicker->Init(m_pTickerIcon);

    struct ButtonSpec {
        int id;
        const char* caption;
        int icon;
        const char* tip;
    };
    const ButtonSpec buttons[] = {
        {memoid::kAddId, "+", 301, memotext::kTipAddId},
        {memoid::kAddGroup, "++", 302, memotext::kTipAddGroup},
        {memoid::kDeleteItem, "-", 303, memotext::kTipDelete},
        {memoid::kTalk, "1:1", 304, memotext::kTipTalk},
        {memoid::kOneToOne, "\xA1\xE6", 305, memotext::kTipOneToOne}, // "→"
        {memoid::kToggleLayout, "m", memoid::kIconToIdList, memotext::kTipToMemo},
        {memoid::kRefuse, "", memoid::kIconAllowed, memotext::kTipRefuse},
        {memoid::kEndTab, "\xA1\xE7", 0, memotext::kTipEndOneToOne}, // "←"
        {memoid::kSend, memotext::kButtonSend, 0, memotext::kTipSend},
        {memoid::kSpecial, memotext::kButtonSpecial, 0, memotext::kTipSpecial},
        {memoid::kSmiley, memotext::kButtonSmiley, 0, memotext::kTipSmiley},
        {memoid::kAway, memotext::kButtonAway, 0, memotext::kTipAway},
        {memoid::kOptions, memotext::kButtonOptions, 0, memotext::kTipOptions},
        {memoid::kClose, memotext::kButtonClose, 0, memotext::kTipClose},
    };
    for (const ButtonSpec& spec : buttons) {
        auto* button = new QPushButton(this);
        button->setObjectName(QString::number(spec.id));
        // A button shows its icon or its caption, not both, so the captions of entries with an
        // icon stay unseen.
        if (spec.icon != 0) {
            button->setIcon(MemoIcon(spec.icon));
            button->setIconSize(QSize(16, 16));
        } else {
            button->setText(platform::FromCp949(spec.caption));
        }
        auto* tip = new CMemoToolTip(this);
        tip->AddTool(button, spec.tip);
        m_tips[spec.id] = tip;
        // Push buttons in a QDialog are auto-default, and Enter could otherwise click one of them.
        button->setAutoDefault(false);
        // Copied because the lambda outlives spec, which belongs to a local array.
        const int id = spec.id;
        connect(button, &QPushButton::clicked, this, [this, id] { OnCommand(id); });
        m_buttons[id] = button;
    }
    m_pNotice = new CTransferNoticeDlg(
        this, [this](const std::string& line) { Speak(line); },
        [this] {
            hide();
            m_control.SetVisibleFlag(false);
        });
}

// The order matters: the tabs need the main list before LoadSettings, whose ToggleLayout shows tab
// 0. m_bInitialised is set last, so that resize events arriving earlier do not start a layout.
void CMessengerDlg::Initialise() {
    m_pTabs->Init(m_pList);
    m_pMemoText->setPlaceholderText(QString());
    const std::string use = m_control.HostProfile("TTS", "UseTTS", "0M");
    // Only the first character counts: the default "0M" leaves speech off, as does an empty value,
    // and any other first character turns it on.
    if (!use.empty() && use.front() != '0') {
        StartSpeech();
    }
    for (SenderSlot& slot : m_slots) {
        slot = {};
    }
    LoadSettings();
    SetTimer(kMemberTimer, kMemberTimerMs);
    m_bInitialised = true;
}

QPushButton* CMessengerDlg::Button(int id) const {
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

CMemoToolTip* CMessengerDlg::Tip(int id) const {
    const auto found = m_tips.find(id);
    return found == m_tips.end() ? nullptr : found->second;
}

void CMessengerDlg::SetTip(int id, const char* text) {
    if (CMemoToolTip* tip = Tip(id)) {
        tip->UpdateTipText(text);
    }
}

// Searches direct children only, so a control with the same number inside a child dialog is not
// taken by mistake. Gives null for an unknown ID, which ApplyLayout skips.
QWidget* CMessengerDlg::Control(int id) const {
    return findChild<QWidget*>(QString::number(id), Qt::FindDirectChildrenOnly);
}

// Settings.

void CMessengerDlg::LoadSettings() {
    // The member ID is read first because the local groups are stored under it.
    m_strUserID = memo::ReadMemberId(m_strUserID);
    const QPalette palette = QGuiApplication::palette();
    const memo::SystemColours system{ToRef(palette.base().color()), ToRef(palette.text().color())};
    m_settings = memo::LoadMemoSettings(m_workArea, system);
    m_recent.Load(m_settings.recentFiles);
    m_pTree->SetLocalGroupsText(memo::ReadLocalGroups(m_strUserID));
    m_pList->SetLargeIcons(m_settings.largeIcons);
    // The window starts in the ID-list layout by way of one toggle from the memo layout.
    // ToggleLayout stores the current geometry as the memo placement, so the window is first moved
    // to the loaded one; without that move the saved placement would be overwritten.
    m_bIdListLayout = false;
    MoveTo(m_settings.memoPlacement);
    ToggleLayout();
}

void CMessengerDlg::SaveSettings() {
    // Only the placement of the layout on screen is taken from the window; that of the other one
    // was stored when ToggleLayout last left it.
    if (m_bIdListLayout) {
        m_settings.listPlacement = WindowRect();
    } else {
        m_settings.memoPlacement = WindowRect();
    }
    m_settings.recentFiles = m_recent.Store();
    memo::SaveMemoSettings(m_settings);
    memo::WriteLocalGroups(m_strUserID, m_pTree->GetLocalGroupsText());
}

// Runs on the member timer and acts only when the ID has really changed; "abc" and "ABC" count as
// the same member.
void CMessengerDlg::CheckMember() {
    const std::string previous = m_strUserID;
    const std::string now = memo::ReadMemberId(previous);
    if (platform::EqualsNoCase(now, previous)) {
        return;
    }
    // The tree still holds the previous member's groups here, so they are written under the old ID
    // before the new member's groups replace them.
    memo::WriteLocalGroups(previous, m_pTree->GetLocalGroupsText());
    m_strUserID = now;
    m_pTree->SetLocalGroupsText(memo::ReadLocalGroups(now));
}

memo::MemoRect CMessengerDlg::WindowRect() const {
    // Uses the same exclusive edges as the work area: a window at x 100 and 300 wide has right()
    // 399 and is stored as 100 to 400.
    const QRect r = geometry();
    return {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void CMessengerDlg::MoveTo(const memo::MemoRect& rect) {
    setGeometry(static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.Width()),
                static_cast<int>(rect.Height()));
}

// Layout.

void CMessengerDlg::ToggleLayout() {
    if (m_bIdListLayout) {
        // Taken before the minimum size changes, because setMinimumSize can enlarge the window and
        // the stored placement would then be wrong. The new minimum in turn comes before MoveTo,
        // or the old layout's limit could hold back the new size.
        m_settings.listPlacement = WindowRect();
        m_bIdListLayout = false;
        setMinimumSize(memo::kMinMemoWidth, memo::kMinMemoHeight);
        MoveTo(m_settings.memoPlacement);
        m_pTree->ReselectCurrent();
    } else {
        // The ID-list layout hides the tab bar, so the main tab is brought back first and the memo
        // layout is later re-entered on tab 0.
        m_pTabs->ShowTab(0, false);
        m_settings.memoPlacement = WindowRect();
        m_bIdListLayout = true;
        setMinimumSize(memo::kMinListWidth, memo::kMinListHeight);
        MoveTo(m_settings.listPlacement);
    }
    UpdateLayoutButton();
    ApplyLayout();
}

void CMessengerDlg::UpdateLayoutButton() {
    QPushButton* button = Button(memoid::kToggleLayout);
    button->setIcon(MemoIcon(m_bIdListLayout ? memoid::kIconToIdList : memoid::kIconToMemo));
    SetTip(memoid::kToggleLayout, m_bIdListLayout ? memotext::kTipToMemo : memotext::kTipToIdList);
}

// Works in two steps: the layout map gives positions, then the flags below decide what is visible.
// It can be called repeatedly, since it computes everything anew from the current size and state.
void CMessengerDlg::ApplyLayout() {
    const int w = width();
    const int h = height();
    const bool memoTab = m_pTabs->Shown() == 0;
    const memo::LayoutMap map =
        m_bIdListLayout ? memo::IdListLayout(w, h) : memo::MemoLayout(w, h, m_settings.leadLine, memoTab);
    for (const auto& [id, r] : map) {
        QWidget* widget = id == memoid::kTree ? m_pTree->Widget() : Control(id);
        if (!widget) {
            continue;
        }
        if (id == memoid::kTabs) {
            // The tab bar keeps its own preferred height; only position and width come from the
            // map.
            widget->setGeometry(r.x, r.y, r.w, m_pTabs->sizeHint().height());
        } else {
            widget->setGeometry(r.x, r.y, r.w, r.h);
        }
    }
    // What each layout and tab shows.
    const bool memoLayout = !m_bIdListLayout;
    // At most one of partnerTab and memoPart is true, and both are false in the ID-list layout.
    // With tab 2 shown in the memo layout, partnerTab is true, which brings up the ticker and the
    // end button and hides the tree and the main list.
    const bool partnerTab = memoLayout && !memoTab;
    const bool memoPart = memoLayout && memoTab;
    m_pTabs->setVisible(memoLayout);
    m_pTree->Widget()->setVisible(m_bIdListLayout || memoPart);
    for (const int id : memoid::kSmallButtons) {
        Button(id)->setVisible(m_bIdListLayout || memoPart);
    }
    for (const int id : memoid::kBottomButtons) {
        Button(id)->setVisible(memoLayout);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pRecipient, m_pList, m_pSplitter,
                                                           m_labels[memoid::kLabelIdList]}) {
        widget->setVisible(memoPart);
    }
    for (QWidget* widget : std::initializer_list<QWidget*>{m_pMemoText, m_labels[memoid::kLabelMemoText],
                                                           m_labels[memoid::kLabelRecipient],
                                                           m_labels[memoid::kLabelReceived]}) {
        widget->setVisible(memoLayout);
    }
    // Has to follow the loop above, which also shows this label on partner tabs; this line limits
    // it to the main tab.
    m_labels[memoid::kLabelReceived]->setVisible(memoPart);
    m_labels[memoid::kLabelRecipient]->setText(
        platform::FromCp949(partnerTab ? memotext::kLabelTicker : memotext::kLabelRecipient));
    m_pTicker->setVisible(partnerTab);
    m_pTickerIcon->setVisible(partnerTab);
    Button(memoid::kEndTab)->setVisible(partnerTab);
    const memo::LayoutRect list = memo::TabListRect(w, h);
    // Starts at 1 because tab 0 uses m_pList, which is handled above. The lists of tabs in the
    // background are sized too but stay hidden, and raise() puts a partner's list over controls
    // sharing its area.
    for (int i = 1; i < m_pTabs->count(); ++i) {
        if (CMemoListBox* tabList = m_pTabs->ListOf(i)) {
            tabList->setGeometry(list.x, list.y, list.w, list.h);
            tabList->setVisible(memoLayout && m_pTabs->Shown() == i);
            tabList->raise();
        }
    }
    update();
}

// The tab control must have updated Shown() before this call, because ApplyLayout reads it. The
// ticker shows on partner tabs only, so returning to tab 0 stops it, while going from one partner
// to another lets it run on.
void CMessengerDlg::OnTabShown(int from, int to) {
    if (from != 0 && to == 0) {
        m_pTicker->Stop();
    }
    ApplyLayout();
    m_pMemoText->setFocus();
}

void CMessengerDlg::SetLeadLine(int x) {
    // DraggedLeadLine turns the dragged position into the value to keep, using the client width
    // that resizeEvent last recorded.
    m_settings.leadLine = memo::DraggedLeadLine(x, m_clientRect.width());
    ApplyLayout();
}

void CMessengerDlg::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Recorded even before initialisation, whereas ApplyLayout has to wait until the controls and
    // settings exist.
    m_clientRect = rect();
    if (m_bInitialised) {
        ApplyLayout();
    }
}

// Speech.

void CMessengerDlg::StartSpeech() {
    // A non-null m_pTts means that speech is ready. If LoadTTS returns anything but 0 the object
    // is dropped again, and Speak and StopSpeech then do nothing.
    if (m_pTts) {
        return;
    }
    m_pTts = std::make_unique<CTts>(&m_control, 0, 0, 0);
    if (m_pTts->LoadTTS() != 0) {
        m_pTts.reset();
    }
}

void CMessengerDlg::StopSpeech() {
    if (m_pTts) {
        m_pTts->TextToSpeechStop();
    }
}

// May be called repeatedly: OnControlDestroy and the destructor both do so, and the second call
// finds m_pTts null. Playback is stopped before the engine is freed, and FreeTTS is called only
// while its window exists.
void CMessengerDlg::FreeSpeech() {
    if (!m_pTts) {
        return;
    }
    m_pTts->TextToSpeechStop();
    if (m_pTts->IsWindow()) {
        m_pTts->FreeTTS();
    }
    m_pTts.reset();
}

void CMessengerDlg::Speak(const std::string& line) {
    if (m_pTts) {
        m_pTts->TextToSpeechPlay(line.c_str(), 0);
    }
}

// Messages and commands.

LRESULT CMessengerDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_TIMER && wParam == kMemberTimer) {
        CheckMember();
    }
    return 0;
}

void CMessengerDlg::Note(const std::string& text, int kind) {
    ShowNote(this, text, kind);
}

void CMessengerDlg::OnCommand(int id) {
    // Smiley commands form a continuous range and are taken out before the switch.
    if (id >= memoid::kFirstSmiley && id <= memoid::kLastSmiley) {
        ShowSmiley(id);
        return;
    }
    switch (id) {
    case memoid::kAddId:
        m_pTree->AddId();
        break;
    case memoid::kAddGroup:
        m_pTree->AddGroup();
        break;
    case memoid::kDeleteItem:
        m_pTree->DeleteSelected();
        break;
    case memoid::kTalk: {
        const std::string id = m_pTree->SelectedText();
        if (!id.empty()) {
            OpenTalk(id, true);
        }
        break;
    }
    case memoid::kOneToOne:
        OpenOneToOne();
        break;
    case memoid::kToggleLayout:
        ToggleLayout();
        m_pMemoText->setFocus();
        break;
    case memoid::kRefuse:
        ToggleRefusal();
        break;
    case memoid::kEndTab:
        EndTabOrTalk();
        break;
    case memoid::kSend: {
        // The button sends the edit a Return key press, so that a click and the Enter key go
        // through the same handling in the edit.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(m_pMemoText, &enter);
        m_pMemoText->setFocus();
        break;
    }
    case memoid::kSpecial:
        DoSpecialCodeInputFunc(nullptr, m_pMemoText->GetSafeHwnd());
        m_pMemoText->setFocus();
        break;
    case memoid::kSmiley: {
        QMenu menu(this);
        for (const Smiley& smiley : kSmileys) {
            // Qt shows what follows the tab character as the shortcut column. It is only text
            // here; the Alt keys themselves arrive through the edit's callback set in Build.
            const QString item =
                platform::FromCp949(smiley.name) + QStringLiteral("\tAlt+") + QChar(smiley.key);
            menu.addAction(item)->setData(smiley.command);
        }
        if (QAction* chosen = platform::TrackPopupMenu(menu, QCursor::pos())) {
            ShowSmiley(chosen->data().toInt());
        }
        break;
    }
    case memoid::kAway: {
        // The window can be destroyed while the modal loop runs. The guard then turns null, and
        // the method must return without touching a member.
        const QPointer<CMessengerDlg> alive(this);
        m_pAwayDlg = new CAwayMsgDlg(*this);
        RunMemoModal(*m_pAwayDlg);
        if (!alive) {
            return;
        }
        // If the dialog is already gone, data() is null and the delete does nothing.
        delete m_pAwayDlg.data();
        m_bAway = false;
        break;
    }
    case memoid::kOptions:
        RunOptions();
        break;
    case memoid::kClose:
        CloseWindow();
        break;
    default:
        break;
    }
}

// A command not in the table types nothing, but the focus still goes back to the memo text.
void CMessengerDlg::ShowSmiley(int command) {
    for (const Smiley& smiley : kSmileys) {
        if (smiley.command == command) {
            m_pMemoText->TypeText(smiley.text);
        }
    }
    m_pMemoText->setFocus();
}

// The state flips first and the rest follows from it: the host is told the new state, the icon
// shows it, and the tip offers the opposite action.
void CMessengerDlg::ToggleRefusal() {
    m_bRefused = !m_bRefused;
    m_control.SendHostText(m_bRefused ? memo::kRefuseMemos : memo::kAllowMemos, SEND_MEMO);
    QPushButton* button = Button(memoid::kRefuse);
    button->setIcon(MemoIcon(m_bRefused ? memoid::kIconRefused : memoid::kIconAllowed));
    SetTip(memoid::kRefuse, m_bRefused ? memotext::kTipAllow : memotext::kTipRefuse);
}

void CMessengerDlg::RunOptions() {
    // Both objects are guarded, because either may be gone when the modal loop returns.
    const QPointer<CMessengerDlg> alive(this);
    QPointer<CMemoOptionDlg> dialog = new CMemoOptionDlg(*this);
    const int result = RunMemoModal(*dialog);
    if (!alive) {
        return;
    }
    if (dialog && result == platform::IDOK) {
        // The dialog's values replace the whole settings object, so the placements, the lead line
        // and the away text are set aside and put back afterwards. A new setting that the dialog
        // does not edit needs the same treatment. SaveSettings refills the recent files from
        // m_recent, so they need none.
        const memo::MemoRect memoPlacement = m_settings.memoPlacement;
        const memo::MemoRect listPlacement = m_settings.listPlacement;
        const int lead = m_settings.leadLine;
        const std::string away = m_settings.away;
        m_settings = dialog->Values();
        m_settings.memoPlacement = memoPlacement;
        m_settings.listPlacement = listPlacement;
        m_settings.leadLine = lead;
        m_settings.away = away;
        // The host is told only when the choice differs from the one in force.
        if (dialog->AutoActivation() != m_bAutoActivation) {
            m_bAutoActivation = dialog->AutoActivation();
            m_control.SendHostText(m_bAutoActivation ? "BUDDY|A|O|" : "BUDDY|A|X|", SEND_BUDDY);
        }
        for (int i = 0; i < m_pTabs->count(); ++i) {
            if (CMemoListBox* list = m_pTabs->ListOf(i)) {
                list->SetLargeIcons(m_settings.largeIcons);
                list->viewport()->update();
            }
        }
        update();
    }
    delete dialog.data();
    m_pMemoText->setFocus();
}

// During a talk, closing ends the talk and returns with the window still open. Otherwise the
// window is only hidden: speech is stopped but not freed, and the member timer keeps running.
void CMessengerDlg::CloseWindow() {
    if (m_bTalking) {
        EndTabOrTalk();
        return;
    }
    SaveSettings();
    StopSpeech();
    m_control.SetVisibleFlag(false);
    hide();
}

void CMessengerDlg::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps Qt from closing the window itself, so the title bar's button
    // behaves like the close button.
    event->ignore();
    CloseWindow();
}

void CMessengerDlg::keyPressEvent(QKeyEvent* event) {
    // Escape does not close the messenger as it would close a dialog.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would answer Escape with reject(), which hides the window without the saving
        // done in CloseWindow.
        return;
    }
    QDialog::keyPressEvent(event);
}

// A plain QLabel lets mouse presses through to its parent, so clicks on the ticker icon are
// recognised here by position.
void CMessengerDlg::mousePressEvent(QMouseEvent* event) {
    if (m_pTabs->Shown() != 0 && m_pTicker->IsRunning() &&
        m_pTickerIcon->geometry().contains(event->position().toPoint())) {
        const bool talk = m_pTicker->IsTalk();
        // A copy, since GetSender returns a reference to the ticker's own string.
        const std::string sender = m_pTicker->GetSender();
        m_pTicker->Stop();
        if (!talk) {
            const int tab = m_pTabs->FindTab(sender);
            // A sender without a tab of its own leads to tab 0, the main list. During a talk the
            // click only stops the ticker.
            m_pTabs->ShowTab(tab > 0 ? tab : 0, false);
        }
    }
    QDialog::mousePressEvent(event);
}

void CMessengerDlg::OnControlDestroy() {
    // Stopped first, so that no member check runs during the teardown.
    KillTimer(kMemberTimer);
    if (m_bTalking) {
        EndTabOrTalk();
    } else {
        SaveSettings();
        hide();
    }
    FreeSpeech();
    m_pTabs->DeleteTabLists();
}

// The list's owner.

QColor CMessengerDlg::ListBackground() const {
    return FromRef(m_settings.background);
}

QColor CMessengerDlg::GetSlotColour(int slot) const {
    if (slot == -1) {
        return FromRef(m_settings.own);
    }
    // Slots 0 to 11 have their own colours; -1 is the member's own colour, and anything else, such
    // as 12 or -2, gets the common one.
    if (slot < 0 || slot > 11) {
        return FromRef(m_settings.other);
    }
    return FromRef(m_settings.slotColours[static_cast<std::size_t>(slot)]);
}

bool CMessengerDlg::MemoTabCurrent() const {
    return m_pTabs->Shown() == 0;
}

void CMessengerDlg::AddToFriends(const std::string& id) {
    m_pTree->AddToFriends(id);
}

void CMessengerDlg::SetRecipient(const std::string& text) {
    m_pRecipient->SetText(text);
}

std::string CMessengerDlg::Recipient() const {
    return m_pRecipient->Text();
}

void CMessengerDlg::SetExposure(int mode, const std::string& allow, const std::string& deny) {
    m_nExposureMode = mode;
    m_strAllow = allow;
    m_strDeny = deny;
}

void CMessengerDlg::OnListSelectionChanged() {
    // Selected lines from "abc", "ABC" and "xyz" give the recipient text "abc xyz": IDs are
    // compared without case, and the first spelling and the row order are kept. With nothing
    // usable selected the recipient field is emptied.
    std::vector<std::string> ids;
    for (const int row : m_pList->SelectedRows()) {
        const std::string& line = m_pList->LineText(row);
        // rfind with position 0 tests only the start of the line, so a "[To" further inside a memo
        // does not exclude it.
        if (line.rfind("[To", 0) == 0) {
            continue;
        }
        const std::string sender = memo::SenderOfLine(line);
        // An empty sender counts as known, which keeps it out of the list.
        bool known = sender.empty();
        for (const std::string& id : ids) {
            known = known || platform::EqualsNoCase(id, sender);
        }
        if (!known) {
            ids.push_back(sender);
        }
    }
    std::string text;
    for (const std::string& id : ids) {
        text += (text.empty() ? "" : " ") + id;
    }
    SetRecipient(text);
}
