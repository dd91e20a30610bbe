// main_frame.cpp: the terminal frame, its bars and commands (main_frame.h).
#include "controls/term/ctrl/main_frame.h"
#include "libs/panehost/service_contract.h"

#include "controls/term/ctrl/chat_input_bar.h"
#include "controls/term/ctrl/lanman_view.h"
#include "controls/term/ctrl/macro_bar.h"
#include "controls/term/ctrl/set_sheet.h"
#include "controls/term/ctrl/term_interface.h"
#include "controls/term/ctrl/term_resources.h"
#include "controls/term/ctrl/term_toolbar.h"
#include "controls/term/session/term_mode.h"
#include "controls/term/settings/term_settings.h"
#include "platform/prompt/popup_menu.h"
#include "platform/text/cp949.h"

#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

using namespace term;

namespace {

// Builds the terminal view with its bars below it and routes commands between them. Tool-bar
// clicks, macro-bar clicks and WM_COMMAND messages meet in OnCommand, which handles the frame's
// own ids and passes the rest to the view; UpdateCmdUI splits its work the same way. Create has to
// succeed before commands arrive, because several branches use chatBar_ and macroBar_ without a
// null test. The shown state of those two bars is read from the settings at creation and written
// back after a toggle.
constexpr UINT ID_FRAME_CLOSE = 32829;
constexpr UINT ID_VIEW_CLOSING = 32789;
constexpr UINT ID_STATUS_BAR = 59393;
constexpr UINT ID_OTHER_BAR = 32806;
constexpr UINT ID_SET_KEY = 32775;
constexpr UINT ID_HEADER_FOOTER = 40000;
constexpr UINT ID_HEADER_FOOTER_SWITCH = 32853;

} // namespace

std::string CMainFrame::ToolBarStripPath() {
    return TermResourcePath("bitmap-2.png");
}

CMainFrame::CMainFrame(QWidget* parent, CLanmanDoc* document, HWND control)
    : document_(document), control_(control) {
    // Only the links and the window identity are set here. The child widgets wait for Create,
    // which can report failure where a constructor cannot.
    setParent(parent);
    setObjectName(QStringLiteral("TermFrame"));
    setProperty("hwnd", QVariant::fromValue<qulonglong>(GetSafeHwnd().Id()));
}

bool CMainFrame::Create() {
    toolBar_ = new CTermToolBarCtrl(this);
    // The tool bar loads first, so a failure leaves the other child pointers null and the caller
    // only has to delete the frame.
    if (!toolBar_->LoadToolBar(ToolBarStripPath(), [this](UINT id) { OnCommand(id); })) {
        return false;
    }
    chatBar_ = new CChatInputBar(this);
    macroBar_ = new CMacroBar(this, [this](UINT id) { OnCommand(id); });
    view_ = new CLanmanView(this, document_, control_);
    // The chat bar is built before the view exists, so it receives the view here. The lambda
    // copies the pointer and sends each byte to the view's WriteChar.
    chatBar_->SetView(view_, [view = view_](int byte) { view->WriteChar(byte); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Stretch 1 gives the spare height to the view; the bars follow from top to bottom in the
    // order they are added.
    layout->addWidget(view_, 1);
    layout->addWidget(macroBar_);
    layout->addWidget(chatBar_);
    layout->addWidget(toolBar_);
    macroBar_->setVisible(GetMacroBarShown() != FALSE);
    chatBar_->setVisible(GetChatBoxShown() != FALSE);
    return true;
}

QWidget* CMainFrame::ChatBar() const {
    return chatBar_;
}

QWidget* CMainFrame::MacroBar() const {
    return macroBar_;
}

LRESULT CMainFrame::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    switch (msg) {
    case WM_COMMAND:
        // The command id is the low 16 bits: a wParam of 0x18007 gives 0x8007, which is
        // ID_SET_KEY.
        OnCommand(static_cast<UINT>(wParam & 0xFFFF));
        return 0;
    case WM_IDLEUPDATECMDUI:
        if (toolBar_ != nullptr && toolBar_->isVisible()) {
            toolBar_->UpdateButtons([this](CCmdUI& ui) { UpdateCmdUI(ui); });
        }
        return 0;
    case WM_CLOSE:
        // Takes the same route as the close command, so the view's close request is made in one
        // place.
        OnCommand(ID_FRAME_CLOSE);
        return 0;
    default:
        return 0;
    }
}

void CMainFrame::OnCommand(UINT id) {
    switch (id) {
    case ID_TERM_SETTINGS:
    case ID_SET_KEY:
        OpenSettings();
        return;
    case ID_HEADER_FOOTER:
        chatBar_->OpenHeaderFooter();
        return;
    case ID_HEADER_FOOTER_SWITCH:
        chatBar_->ToggleHeaderFooter();
        return;
    case ID_TOOLBAR:
    case ID_STATUS_BAR:
    case ID_MACRO_BAR:
    case ID_CHAT_BAR:
    case ID_OTHER_BAR:
        ToggleBar(id);
        return;
    case ID_CAPTURE_MENU:
        ShowCaptureMenu();
        return;
    // These ids are consumed here; without the cases they would fall through to the view.
    case 32801:
    case 32849:
        return;
    case ID_FRAME_CLOSE:
        // The frame never closes itself while its view lives: the host ends the terminal.
        if (view_ != nullptr) {
            // The flag is set before the message is posted, so the view can already see it when
            // ID_VIEW_CLOSING arrives.
            view_->closeRequested = true;
            ::PostMessage(view_->GetSafeHwnd(), WM_COMMAND, ID_VIEW_CLOSING, 0);
        }
        return;
    default:
        if (view_ != nullptr) {
            view_->OnCommand(id);
        }
        return;
    }
}

void CMainFrame::UpdateCmdUI(CCmdUI& ui) {
    switch (ui.m_nID) {
    case ID_MACRO_BAR:
    case ID_CHAT_BAR:
    case ID_OTHER_BAR: {
        const bool videotex = GetTermMode() == TM_VIDEOTEX;
        ui.Enable(!videotex);
        const QWidget* bar = ui.m_nID == ID_MACRO_BAR  ? static_cast<QWidget*>(macroBar_)
                             : ui.m_nID == ID_CHAT_BAR ? static_cast<QWidget*>(chatBar_)
                                                       : nullptr;
        // In videotex mode the items are greyed and unchecked even if a bar is showing.
        // ID_OTHER_BAR has no widget, so it never gets a check mark.
        ui.SetCheck(!videotex && bar != nullptr && bar->isVisible() ? 1 : 0);
        return;
    }
    case ID_HEADER_FOOTER_SWITCH:
        // The caption names what the next click does, so it offers to stop while the header and
        // footer are on.
        ui.SetText(chatBar_->HeaderFooterOn() ? "\xB5\xA1\xB8\xBB \xC1\xDF\xC1\xF6"   // 덧말 중지
                                              : "\xB5\xA1\xB8\xBB \xBD\xC7\xC7\xE0"); // 덧말 실행
        return;
    default:
        if (view_ != nullptr) {
            view_->UpdateCmdUI(ui);
        }
        return;
    }
}

void CMainFrame::ToggleBar(UINT id) {
    // Repeats the rule of UpdateCmdUI, since a command sent as WM_COMMAND does not pass through a
    // greyed button.
    if (GetTermMode() == TM_VIDEOTEX) {
        return;
    }
    // ID_STATUS_BAR and ID_OTHER_BAR map to null: nothing is toggled for them.
    QWidget* bar = id == ID_TOOLBAR     ? static_cast<QWidget*>(toolBar_)
                   : id == ID_MACRO_BAR ? static_cast<QWidget*>(macroBar_)
                   : id == ID_CHAT_BAR  ? static_cast<QWidget*>(chatBar_)
                                        : nullptr;
    if (bar != nullptr) {
        bar->setVisible(!bar->isVisible());
    }
    // Focus follows the chat bar: into it when it appears, back to the view when it goes.
    if (id == ID_CHAT_BAR) {
        if (chatBar_->isVisible()) {
            chatBar_->setFocus();
        } else if (view_ != nullptr) {
            view_->setFocus();
        }
    }
    WriteBarSettings();
}

void CMainFrame::WriteBarSettings() {
    // Saves the two flags that Create reads back; the tool bar's state is not stored.
    SetChatBoxShown(chatBar_->isVisible());
    SetMacroBarShown(macroBar_->isVisible());
}

void CMainFrame::OpenSettings() {
    CSetSheet sheet(view_ != nullptr ? static_cast<QWidget*>(view_) : this);
    // The sheet's pages store their values before exec returns Accepted, so the calls below work
    // from the new settings. Cancel leaves the view and macro bar as they are.
    if (sheet.exec() != QDialog::Accepted || view_ == nullptr) {
        return;
    }
    view_->ApplyColors();
    macroBar_->LoadCaptions();
    view_->SetSmartMouse(GetAutoMouse() != FALSE);
    view_->FitFont();
}

// Menu 250's first pop-up, just above the capture button, owned by the view.
void CMainFrame::ShowCaptureMenu() {
    if (view_ == nullptr) {
        return;
    }
    // One reading of the state drives the three items: start is enabled only when no capture runs,
    // stop and pause only when one does.
    const bool running = view_->capturing;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("250"));
    QAction* start = menu.addAction(platform::FromCp949("\xB0\xA5\xB9\xAB\xB8\xAE \xBD\xC3\xC0\xDB(&S)"));
    // Each action carries its command id as data, so the chosen action converts straight into a
    // WM_COMMAND.
    start->setData(ID_CAPTURE_START);
    start->setEnabled(!running);
    QAction* stop = menu.addAction(platform::FromCp949("\xB0\xA5\xB9\xAB\xB8\xAE \xC1\xBE\xB7\xE1(C)"));
    stop->setData(ID_CAPTURE_STOP);
    stop->setEnabled(running);
    QAction* pause = menu.addAction(platform::FromCp949(
        view_->capturePaused ? "\xB0\xA5\xB9\xAB\xB8\xAE \xB0\xE8\xBC\xD3 (&P)"
                             : "\xB0\xA5\xB9\xAB\xB8\xAE \xC0\xCF\xBD\xC3 \xC1\xDF\xC1\xF6 (&P)"));
    pause->setData(ID_CAPTURE_PAUSE);
    pause->setEnabled(running);
    // Fallback position at the frame's lower left corner, used when the tool bar has no capture
    // button.
    QPoint at = mapToGlobal(QPoint(0, height()));
    if (QToolButton* button = toolBar_->ButtonOf(ID_CAPTURE_MENU)) {
        // Lifts the menu by its own height so its bottom meets the button's top: a button at y 700
        // and a menu 66 high give y 634.
        at = button->mapToGlobal(QPoint(0, 0)) - QPoint(0, menu.sizeHint().height());
    }
    // A null result means no choice, and nothing is posted. A choice is posted directly to the
    // view, so it runs after this function has returned.
    if (QAction* chosen = platform::TrackPopupMenu(menu, at)) {
        ::PostMessage(view_->GetSafeHwnd(), WM_COMMAND, chosen->data().toUInt(), 0);
    }
}
