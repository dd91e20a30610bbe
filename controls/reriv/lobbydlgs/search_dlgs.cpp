// search_dlgs.cpp: the search menu window, the user search dialog, the paged user and expression
// lists and the profile dialog.
#include "controls/reriv/lobbydlgs/search_dlgs.h"

#include "chatcommon/dialog_texts.h"
#include "chatcommon/text_fields.h"
#include "controls/reriv/lobby_texts.h"
#include "controls/reriv/lobbychat/chat_font.h"
#include "controls/reriv/lobbychat/chat_session.h"
#include "controls/reriv/lobbydlgs/lookup_dialogs.h"
#include "controls/reriv/lobbydlgs/lookup_texts.h"
#include "controls/reriv/reriv_interface.h"
#include "controls/reriv/waitroom/lobby_ui_texts.h"
#include "controls/reriv/waitroom/notice_dialogs.h"
#include "controls/reriv/waitroom/request_fields.h"
#include "controls/reriv/waitroom/wait_room_wnd.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/popup_menu.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace reriv {

namespace {

using namespace reriv_lookup_text;

constexpr int kInviteCommand = 1808;
constexpr int kPageLines = 20;
// The introduction field and the OK button of the profile dialog both pass this kind to their key
// helpers.
constexpr int kProfileKind = 55;

} // namespace

// CSearchMenuWnd.

CSearchMenuWnd::CSearchMenuWnd(CWaitRoomWnd& lobby) : QWidget(&lobby), lobby_(lobby) {
    setObjectName(QString::number(kId));
    hide();
}

// Takes a user search dialog that still exists down with the window. Deleting a null pointer does
// nothing, so no test is needed.
CSearchMenuWnd::~CSearchMenuWnd() {
    delete dialog_;
}

// Splits the menu commands in two groups. 1853, 1856, 1857 and 1858 need no typed text, so they
// become search kinds 2, 5, 6 and 7 and are posted at once. 1852, 1854 and 1855 first need an ID
// or a nickname, so they open CUserSearchDlg, whose OnOK posts the same search command.
void CSearchMenuWnd::DoCommand(int command) {
    switch (command) {
    case 1853:
    case 1856:
    case 1857:
    case 1858: {
        const int kind = command == 1853 ? 2 : command == 1856 ? 5 : command == 1857 ? 6 : 7;
        lobby_.SetSearchKind(kind);
        lobby_.PostMessage(WM_COMMAND, LobbyCommand::Search);
        break;
    }
    case 1852:
    case 1854:
    case 1855:
        // An existing dialog is reused and only switched to the new mode, so this window does not
        // create a second one beside it. Text already typed stays in the field, as far as the new
        // length limit allows.
        if (dialog_) {
            dialog_->Activate();
            dialog_->SetMode(command);
        } else {
            dialog_ = new CUserSearchDlg(lobby_, command);
            dialog_->show();
        }
        break;
    default:
        break;
    }
}

// CUserSearchDlg.

CUserSearchDlg::CUserSearchDlg(CWaitRoomWnd& owner, int command)
    : CLobbyDialog(owner, kTemplate, kUserSearchCaption, 210, 70) {
    const DialogUnits& du = Units();
    prompt_ = listwnd::AddStatic(this, du, 3203, "", 7, 7, 196, 10);
    label_ = listwnd::AddStatic(this, du, 3204, "", 7, 26, 40, 10);
    edit_ = listwnd::AddEdit(this, du, kEditId, 50, 24, 153, 13);
    QPushButton* ok = AddButton(1, reriv_text::kOk, 50, 48, 50, 14);
    QPushButton* cancel = AddButton(2, reriv_text::kCancel, 110, 48, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    // Member IDs are typed in upper case once the dialog has asked for one.
    TypeInUpperCase(*edit_, [this] { return upperCase_; });
    // The prompt and label were created empty and the length limit is not set yet; this call
    // supplies them. It must come after the widgets exist.
    SetMode(command);
}

// Turns the one dialog into the form for a command: 1852 asks for the ID of a profile, 1854 for
// the ID of a member who may be online, and the remaining case for a nickname. It runs at
// construction and again each time the menu reuses the dialog.
void CUserSearchDlg::SetMode(int command) {
    // The key helper is attached on the first call only; later mode changes keep using it.
    if (!editKeys_) {
        editKeys_ = new CKeyEdit(*this, 70, *edit_);
    }
    command_ = command;
    const bool byId = command == 1852 || command == 1854;
    prompt_->setText(platform::FromCp949(command == 1852   ? kProfilePrompt
                                         : command == 1854 ? kCurrentPrompt
                                                           : kNicknamePrompt));
    label_->setText(
        platform::FromCp949(byId ? chatcommon_dlg::kMemberIdLabel : chatcommon_dlg::kNicknameLabel));
    // The limit counts characters, not CP949 bytes: ten Hangul syllables fit, which are 20 bytes
    // once converted. Qt cuts text that is already longer, so going from a nickname to an ID can
    // shorten the field to 8.
    edit_->setMaxLength(byId ? 8 : 10);
    if (byId) {
        upperCase_ = true;
    }
    CentreOnLobby();
}

std::string CUserSearchDlg::Prompt() const {
    return platform::ToCp949(prompt_->text());
}

std::string CUserSearchDlg::Label() const {
    return platform::ToCp949(label_->text());
}

// Works on the CP949 form of the text, the one handed to the lobby. Empty text and text that fails
// the request field check each get their own message; both keep the dialog open and put the focus
// back in the field.
void CUserSearchDlg::OnOK() {
    const std::string text = platform::ToCp949(edit_->text());
    const bool byId = command_ == 1852 || command_ == 1854;
    if (text.empty() || !IsSafeRequestField(text)) {
        platform::MessageBox(this,
                             text.empty() ? (byId ? kEnterId : kEnterNickname) : reriv_text::kBadCharacters,
                             "", platform::MB_ICONEXCLAMATION);
        edit_->setFocus();
        return;
    }
    Owner().SetSearchText(text);
    // Text and kind are stored before the command is posted, because the command itself carries
    // neither. 1852 gives kind 4, 1854 gives 3 and 1855 gives 1.
    Owner().SetSearchKind(command_ == 1852 ? 4 : command_ == 1854 ? 3 : 1);
    PostToLobby(LobbyCommand::Search);
}

void CUserSearchDlg::OnCancel() {
    PostToLobby(LobbyCommand::CloseSearchMenu);
}

// CPagedListBox.

CPagedListBox::CPagedListBox(CWaitRoomWnd& owner, bool invite, QWidget* parent)
    : QListWidget(parent), owner_(owner), invite_(invite) {
    setFont(CreateChatFont(*this, reriv_ui::kListFace, 9, 0));
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// Hands the member ID of the selected line to the lobby and then posts the invite command. The ID
// must be stored first, since the command does not carry it. A line that yields no word posts
// nothing.
void CPagedListBox::RunInvite() {
    const QListWidgetItem* line = currentItem();
    // A list can have a current item that is not selected, so both are checked.
    if (!line || !line->isSelected()) {
        return;
    }
    std::string id;
    // Reads the raw bytes that CPagedListDlg::Show stored with the line, not the text on display.
    chatcommon::GetWord(line->data(Qt::UserRole).toByteArray().toStdString(), 1, id);
    if (!id.empty()) {
        owner_.SetHandOver(id);
        owner_.PostMessage(WM_COMMAND, LobbyCommand::Invite);
    }
}

void CPagedListBox::contextMenuEvent(QContextMenuEvent* event) {
    // While the lobby has an input box open, a right click brings that box forward instead of
    // opening the menu.
    if (CRerivInputDlg* input = owner_.InputBox()) {
        input->activateWindow();
        input->Edit()->setFocus();
        return;
    }
    if (!invite_ || selectedItems().isEmpty()) {
        return;
    }
    // A right click on another line moves the choice there first, so the invitation goes to the
    // line under the pointer. Over empty space the earlier selection is used.
    if (QListWidgetItem* under = itemAt(event->pos())) {
        setCurrentItem(under);
    }
    QMenu menu(this);
    menu.addAction(platform::FromCp949(kInviteMenu))->setData(kInviteCommand);
    const QAction* chosen = platform::TrackPopupMenu(menu, event->globalPos());
    // The result is null when the menu is dismissed. The action belongs to the local menu, so it
    // must be read before this function returns.
    if (chosen && chosen->data().toInt() == kInviteCommand) {
        RunInvite();
    }
}

// The paged dialogs.

const CPagedListDlg::Kind CUserListDlg::kKind = {
    3522, kUserListCaption, 3523, 3524, 3525, 54, 0, CChatPagedList::Style::Numbered, "A|N|"};
const CPagedListDlg::Kind CExpressionListDlg::kKind = {
    3534, kExpressionListCaption, 3536, 3537, 3538, 56, 3, CChatPagedList::Style::Plain, "V|N|"};

// pages_ keeps the received text divided into pages of 20 lines, while list_ shows lines of the
// current page. Next and Previous stay disabled until a page arrives, which is why Cancel gets the
// first focus.
CPagedListDlg::CPagedListDlg(CWaitRoomWnd& owner, const Kind& kind, bool invite)
    : CLobbyDialog(owner, kind.templateId, kind.caption, 330, 230), kind_(kind),
      pages_(kPageLines, kind.skipLines, kind.style, CChatPagedList::LineRule::EndPage) {
    const DialogUnits& du = Units();
    list_ = new CPagedListBox(owner, invite, this);
    list_->setObjectName(QString::number(kind.listId));
    list_->setGeometry(du.Rect(7, 7, 316, 195));
    next_ = AddButton(kind.nextId, kNextButton, 80, 210, 50, 14);
    previous_ = AddButton(kind.previousId, kPreviousButton, 140, 210, 50, 14);
    cancel_ = AddButton(2, reriv_text::kCancel, 200, 210, 50, 14);
    next_->setEnabled(false);
    previous_->setEnabled(false);
    connect(next_, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(previous_, &QPushButton::clicked, this, [this] { OnPrevious(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyButton(*this, kind.cancelKind, *cancel_);
    CentreOnLobby();
    cancel_->setFocus();
}

// Takes a page of text from the host. Cancel is enabled again because OnNext disables it while it
// waits. The lines are added to what the list already shows; OnNext has emptied it before asking.
// The buttons are updated last, once pages_ has taken in the text.
void CPagedListDlg::AddPage(std::string_view text, bool final) {
    cancel_->setEnabled(true);
    for (const std::string& line : pages_.ReceivePage(text, final)) {
        Show(line);
    }
    UpdateButtons();
}

// Moves forward in one of two ways. If pages_ can step on, the page is shown from memory at once.
// If not, the next one is requested from the host and the list stays empty, with Cancel disabled,
// until AddPage delivers it.
void CPagedListDlg::OnNext() {
    list_->clear();
    if (pages_.StepNext()) {
        for (const std::string& line : pages_.PageLines()) {
            Show(line);
        }
    } else {
        Owner().SendRequest(1, kind_.nextRequest);
        cancel_->setEnabled(false);
        Owner().ShowWaitNotice();
    }
    UpdateButtons();
}

// Going back needs no request, as the lines come from pages_. The step must come before PageLines,
// which is read for the page now current.
void CPagedListDlg::OnPrevious() {
    list_->clear();
    pages_.StepPrevious();
    UpdateButtons();
    for (const std::string& line : pages_.PageLines()) {
        Show(line);
    }
}

// Returns the stored CP949 lines in display order, without converting the shown text back.
std::vector<std::string> CPagedListDlg::ShownLines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < list_->count(); ++i) {
        lines.push_back(list_->item(i)->data(Qt::UserRole).toByteArray().toStdString());
    }
    return lines;
}

void CPagedListDlg::OnCancel() {
    PostToLobby(LobbyCommand::CancelListDialog);
}

// Each item carries the line twice: decoded for display, and as the original CP949 bytes under
// UserRole for RunInvite and ShownLines. The list widget owns the item, so clearing the list
// deletes it.
void CPagedListDlg::Show(const std::string& line) {
    auto* item = new QListWidgetItem(platform::FromCp949(line));
    item->setData(Qt::UserRole, QByteArray::fromStdString(line));
    list_->addItem(item);
}

void CPagedListDlg::UpdateButtons() {
    next_->setEnabled(pages_.NextEnabled());
    previous_->setEnabled(pages_.PreviousEnabled());
}

// CProfileDlg.

CProfileDlg::CProfileDlg(CWaitRoomWnd& owner) : CLobbyDialog(owner, kTemplate, kProfileCaption, 260, 200) {
    const DialogUnits& du = Units();
    const char* labels[] = {kMemberIdField, kNameField, kRegionField, kHobbyField, kJobField};
    // The field IDs run on from 3527 and the rows are 16 units apart: the fifth field, i = 4, is
    // 3531 with its label at y = 9 + 64 = 73. The order of fields_ matters, because Fill and
    // FieldText both find a field by its position.
    for (int i = 0; i < 5; ++i) {
        listwnd::AddStatic(this, du, 0, labels[i], 10, 9 + i * 16, 40, 9);
        QLineEdit* field = listwnd::AddEdit(this, du, 3527 + i, 55, 7 + i * 16, 195, 12);
        field->setReadOnly(true);
        fields_.push_back(field);
    }
    listwnd::AddStatic(this, du, 0, kIntroField, 10, 89, 40, 9);
    introduction_ = new QPlainTextEdit(this);
    introduction_->setObjectName(QString::number(kIntroId));
    introduction_->setReadOnly(true);
    introduction_->setGeometry(du.Rect(55, 87, 195, 36));
    new CKeyEdit(*this, kProfileKind, *introduction_);
    listwnd::AddGroup(this, du, kUsageGroup, 7, 126, 246, 44);
    // The two usage lines take IDs 3532 and 3533 and positions 5 and 6 in fields_, so position =
    // ID - 3527 holds for all seven fields.
    for (int i = 0; i < 2; ++i) {
        QLineEdit* field = listwnd::AddEdit(this, du, 3532 + i, 14, 138 + i * 14, 232, 12);
        field->setReadOnly(true);
        fields_.push_back(field);
    }
    QPushButton* ok = AddButton(1, reriv_text::kOk, 105, 178, 50, 14);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, kProfileKind, *ok);
    CentreOnLobby();
    ok->setFocus();
}

// The values stand in the order in which the constructor filled fields_. The loop runs to the size
// of fields_, so a field added there needs a value here too, or the array is read past its end.
// The pointers refer to the local profile, which lives until the method returns.
void CProfileDlg::Fill(std::string_view text) {
    const CChatSession::Profile profile = CChatSession::ParseProfile(text);
    const std::string* values[] = {&profile.id,  &profile.name,   &profile.region, &profile.hobby,
                                   &profile.job, &profile.usage1, &profile.usage2};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setText(platform::FromCp949(*values[i]));
    }
    // An introduction that is empty or holds only spaces clears the box. Otherwise the whole text
    // is shown, including its leading spaces, after its newlines are converted.
    const std::size_t first = profile.introduction.find_first_not_of(' ');
    introduction_->setPlainText(first == std::string::npos ? QString()
                                                           : platform::FromCp949(chatcommon::ConvertNewlines(
                                                                 profile.introduction, true)));
}

// The introduction is not in fields_, so its ID is tested first. For the others 3527 gives
// position 0 and 3533 gives 6; an ID outside that range gives an empty string. The result is
// CP949.
std::string CProfileDlg::FieldText(int id) const {
    if (id == kIntroId) {
        return platform::ToCp949(introduction_->toPlainText());
    }
    const int index = id - 3527;
    return index >= 0 && index < static_cast<int>(fields_.size())
               ? platform::ToCp949(fields_[static_cast<std::size_t>(index)]->text())
               : std::string();
}

void CProfileDlg::OnOK() {
    PostToLobby(LobbyCommand::CloseListDialog);
}

} // namespace reriv
