// paged_dlgs.cpp: the paged list dialogs, their list windows and the user information dialog.
#include "controls/chat/dialogs/paged_dlgs.h"

#include "chatcommon/text_fields.h"
#include "controls/chat/chat_ctrl.h"
#include "controls/chat/chat_interface.h"
#include "controls/chat/chat_resources.h"
#include "controls/chat/chat_widgets.h"
#include "controls/chat/dialogs/input_dlgs.h"
#include "controls/chat/dialogs/list_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace chat_list_text;

namespace {

// Shows the host's lists a page at a time, lets the member invite someone from a list, and
// displays one member's details. Text from the host enters through ReceivePage, where pages_
// splits it and returns the lines to show; Next and Previous move through the pages pages_ holds,
// and only Next asks the host for more. Both list widgets keep each line's original bytes, from
// which an invitation takes the id, puts it in the control's shared text and posts the command.
// The user information dialog works apart from this, filling its fields from one record.
constexpr int kInviteMenuCommand = 1796;

// With the host's input box open a right click brings it forward instead; true then.
bool ForwardToInputBox(CChatCtrl& owner) {
    if (CChatInputBoxDlg* input = owner.Dialogs().InputBox()) {
        input->activateWindow();
        // Activating the window alone does not choose a field; this makes the member's typing go
        // straight into the answer.
        input->Edit()->setFocus();
        return true;
    }
    return false;
}

// exec blocks until the menu closes and returns null when it is dismissed, so only a click on the
// entry yields true. Events are still handled meanwhile, which is why RunInvite looks up the
// current item afresh.
bool RunInviteMenu(QWidget* parent, QPoint where) {
    QMenu menu(parent);
    menu.addAction(platform::FromCp949(kInviteMenu))->setData(kInviteMenuCommand);
    const QAction* chosen = menu.exec(where);
    return chosen && chosen->data().toInt() == kInviteMenuCommand;
}

void Invite(CChatCtrl& owner, const std::string& id) {
    // A line without a usable word leaves the id empty and nothing is sent. The shared text is set
    // before the command is posted, so the id is in place when the command is handled.
    if (!id.empty()) {
        owner.SetSharedText(id);
        owner.PostCommand(ChatCommand::Invite);
    }
}

} // namespace

// The list box of 3025, 3040 and 3044.

CChatInviteListBox::CChatInviteListBox(CChatCtrl& owner, QWidget* parent, bool inviteAllowed, int wordIndex)
    : QListWidget(parent), owner_(owner), inviteAllowed_(inviteAllowed), wordIndex_(wordIndex) {
    setFont(chat_widgets::ListFont());
}

void CChatInviteListBox::RunInvite() {
    const QListWidgetItem* item = currentItem();
    // A current item need not be selected, so both are checked; a mere focus position does not
    // invite anyone.
    if (!item || !item->isSelected()) {
        return;
    }
    std::string id;
    // Reads the bytes saved by Show rather than the displayed text, so the id does not depend on a
    // conversion back from Unicode.
    chatcommon::GetWord(item->data(chat_widgets::kBytesRole).toByteArray().toStdString(), wordIndex_, id);
    Invite(owner_, id);
}

void CChatInviteListBox::contextMenuEvent(QContextMenuEvent* event) {
    // The order matters: a list that allows no invitations ignores the right click altogether and
    // does not bring the input box forward either.
    if (!inviteAllowed_ || ForwardToInputBox(owner_)) {
        return;
    }
    if (currentItem() && currentItem()->isSelected() && RunInviteMenu(this, event->globalPos())) {
        RunInvite();
    }
}

// The club-user list of 3048.

CChatClubUserList::CChatClubUserList(CChatCtrl& owner, QWidget* parent) : QTreeWidget(parent), owner_(owner) {
    chat_widgets::SetUpList(*this, {kClubHeader}, true, false);
    icons_ = ChatIconStrip(1009, QColor(0, 0, 255));
    QPalette colours = palette();
    // Fixed colours keep the list the same whatever the desktop palette is.
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Text, Qt::black);
    colours.setColor(QPalette::Highlight, QColor(0, 0, 160));
    colours.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(colours);
}

void CChatClubUserList::AddLine(const std::string& line) {
    auto* item = new QTreeWidgetItem;
    chat_widgets::SetCell(*item, 0, line);
    const int image = ClubLineImage(line);
    // The image number is stored even when the strip has no such icon. With 4 icons, a line of
    // image 4 appears without one, yet ImageOf still returns 4. ImageOf must read the same role.
    item->setData(0, Qt::UserRole + 2, image);
    if (image < static_cast<int>(icons_.size())) {
        item->setIcon(0, icons_[static_cast<std::size_t>(image)]);
    }
    addTopLevelItem(item);
}

int CChatClubUserList::ImageOf(int row) const {
    const QTreeWidgetItem* item = topLevelItem(row);
    // A row outside the list has no item and gives -1.
    return item ? item->data(0, Qt::UserRole + 2).toInt() : -1;
}

void CChatClubUserList::RunInvite() {
    const QTreeWidgetItem* item = currentItem();
    if (!item || !item->isSelected()) {
        return;
    }
    std::string id;
    // Here the id is word 0 of the line, whereas the list box is told by its dialog to take word
    // 1.
    chatcommon::GetWord(chat_widgets::Cell(*item, 0), 0, id);
    Invite(owner_, id);
}

void CChatClubUserList::contextMenuEvent(QContextMenuEvent* event) {
    if (ForwardToInputBox(owner_)) {
        return;
    }
    if (currentItem() && currentItem()->isSelected() && RunInviteMenu(this, event->globalPos())) {
        RunInvite();
    }
}

// The paged list dialogs.

const CChatPagedListDlg::Kind CChatPagedListDlg::kUserList = {
    3025, kUserListCaption, 330, 230, 3026, 3027, 3028, 20, 0, CChatPagedList::Style::Numbered, "A|N|",
    true, kUserListHeader};
// Its template number is not 3025, so the constructor builds the list box without the invitation
// menu.
const CChatPagedListDlg::Kind CChatPagedListDlg::kExpressions = {
    3040, kExprListCaption, 330, 230, 3041, 3042, 3043, 20, 3, CChatPagedList::Style::Plain, "V|N|",
    true, kExprListHeader};
// The one kind that requests its next page without showing the wait notice. It has no header line,
// so its list starts at 7 instead of 16.
const CChatPagedListDlg::Kind CChatPagedListDlg::kMinutes = {
    3044,      kMinutesCaption, 330,    212, 3045, 3046, 3047, 18, 0, CChatPagedList::Style::Plain,
    "SCAN|N|", false,           nullptr};
// The number 3048 makes the constructor build the club-user list instead of the plain list box.
const CChatPagedListDlg::Kind CChatPagedListDlg::kClubUsers = {
    3048,   kClubUsersCaption, 230, 212, 3049, 3050, 3051, 17, 3, CChatPagedList::Style::Plain, "WE|N|", true,
    nullptr};

CChatPagedListDlg::CChatPagedListDlg(CChatCtrl& owner, const Kind& kind)
    : CChatCommandDialog(owner, kind.templateId, kind.caption, kind.width, kind.height), kind_(kind),
      pages_(kind.pageSize, kind.skipLines, kind.style) {
    const int listTop = kind.header ? 16 : 7;
    if (kind.header) {
        listwnd::AddStatic(this, Units(), 0, kind.header, 7, 5, kind.width - 14, 9);
    }
    QWidget* list = nullptr;
    // Only one of clubList_ and listBox_ is created, and ClearWindow, Show and ShownLines choose
    // their branch by which pointer is set.
    if (kind.templateId == 3048) {
        list = clubList_ = new CChatClubUserList(owner, this);
    } else {
        list = listBox_ = new CChatInviteListBox(owner, this, kind.templateId == 3025, 1);
    }
    list->setObjectName(QString::number(kind.listId));
    // Leaves 26 units below the list for the buttons: with height 230 and a header the list runs
    // from 16 to 204 and the buttons start at 210.
    list->setGeometry(Units().Rect(7, listTop, kind.width - 14, kind.height - listTop - 26));
    const int y = kind.height - 20;
    // The three buttons stand 60 units apart around the middle: width 330 puts them at 80, 140 and
    // 200, which leaves 80 units free on both sides.
    next_ = listwnd::AddButton(this, Units(), kind.nextId, kNextButton, kind.width / 2 - 85, y, 50, 14);
    previous_ =
        listwnd::AddButton(this, Units(), kind.previousId, kPreviousButton, kind.width / 2 - 25, y, 50, 14);
    cancel_ = listwnd::AddButton(this, Units(), 2, kCancelButton, kind.width / 2 + 35, y, 50, 14);
    for (QPushButton* button : {next_, previous_, cancel_}) {
        button->setAutoDefault(false);
        // Cancel is disabled as well until ReceivePage brings the first text.
        button->setEnabled(false);
    }
    connect(next_, &QPushButton::clicked, this, [this] { OnNext(); });
    connect(previous_, &QPushButton::clicked, this, [this] { OnPrevious(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { OnCancel(); });
    new CKeyButton(*this, kind.templateId, *cancel_);
    Centre();
}

// Adds lines below those already shown and clears nothing; OnNext has emptied the window before
// its request. Cancel comes back even if the text yields no line, so an empty answer does not lock
// the member in. The buttons are updated last, when pages_ has taken in the text.
void CChatPagedListDlg::ReceivePage(std::string_view text, bool last) {
    cancel_->setEnabled(true);
    for (const std::string& line : pages_.ReceivePage(text, last)) {
        Show(line);
    }
    UpdateButtons();
}

// Shows the next page at once if pages_ already holds it. Otherwise the host is asked and the
// window stays empty until ReceivePage fills it.
void CChatPagedListDlg::OnNext() {
    ClearWindow();
    if (pages_.StepNext()) {
        for (const std::string& line : pages_.PageLines()) {
            Show(line);
        }
    } else {
        // Cancel stays off while the answer is awaited; ReceivePage turns it on again.
        cancel_->setEnabled(false);
        if (kind_.waitOnNext) {
            Owner().ShowWait();
        }
        Owner().SendToHost(1, kind_.nextRequest);
    }
    UpdateButtons();
}

// Earlier pages come from pages_, so the host is not asked. The result of StepPrevious is not
// tested: the step relies on UpdateButtons enabling the button only when PreviousEnabled() holds.
void CChatPagedListDlg::OnPrevious() {
    ClearWindow();
    pages_.StepPrevious();
    UpdateButtons();
    for (const std::string& line : pages_.PageLines()) {
        Show(line);
    }
}

// Returns the lines of the current page as the host's bytes, in the order shown.
std::vector<std::string> CChatPagedListDlg::ShownLines() const {
    std::vector<std::string> lines;
    if (listBox_) {
        for (int i = 0; i < listBox_->count(); ++i) {
            lines.push_back(listBox_->item(i)->data(chat_widgets::kBytesRole).toByteArray().toStdString());
        }
    } else {
        for (int i = 0; i < clubList_->topLevelItemCount(); ++i) {
            lines.push_back(chat_widgets::Cell(*clubList_->topLevelItem(i), 0));
        }
    }
    return lines;
}

void CChatPagedListDlg::ClearWindow() {
    if (listBox_) {
        listBox_->clear();
    } else {
        clubList_->clear();
    }
}

void CChatPagedListDlg::Show(const std::string& line) {
    if (clubList_) {
        clubList_->AddLine(line);
        return;
    }
    auto* item = new QListWidgetItem(platform::FromCp949(line));
    // The item displays converted text but also carries the original bytes, which RunInvite and
    // ShownLines read.
    item->setData(chat_widgets::kBytesRole, QByteArray::fromStdString(line));
    listBox_->addItem(item);
}

// Leaves Cancel alone, since that depends on whether an answer is awaited and not on the position
// in the list.
void CChatPagedListDlg::UpdateButtons() {
    next_->setEnabled(pages_.NextEnabled());
    previous_->setEnabled(pages_.PreviousEnabled());
}

// 3029.

CChatUserInfoDlg::CChatUserInfoDlg(CChatCtrl& owner)
    : CChatCommandDialog(owner, kTemplate, kUserInfoCaption, 260, 200) {
    const char* labels[] = {kMemberIdLabel, kNameLabel, kRegionLabel, kHobbyLabel, kJobLabel};
    // The order in fields_ is relied on elsewhere: ids 3030 to 3034 take indexes 0 to 4, and the
    // two usage lines, 3035 and 3036, follow as 5 and 6. Fill and FieldText must change along with
    // it.
    for (int i = 0; i < 5; ++i) {
        listwnd::AddStatic(this, Units(), 0, labels[i], 10, 9 + i * 16, 40, 9);
        QLineEdit* field = listwnd::AddEdit(this, Units(), 3030 + i, 55, 7 + i * 16, 195, 12);
        field->setReadOnly(true);
        fields_.push_back(field);
    }
    listwnd::AddStatic(this, Units(), 0, kIntroLabel, 10, 89, 40, 9);
    introduction_ = new QPlainTextEdit(this);
    introduction_->setObjectName(QStringLiteral("3037"));
    introduction_->setReadOnly(true);
    introduction_->setGeometry(Units().Rect(55, 87, 195, 36));
    new CKeyEdit(*this, kTemplate, false, *introduction_);
    listwnd::AddGroup(this, Units(), kUsageGroup, 7, 126, 246, 44);
    for (int i = 0; i < 2; ++i) {
        QLineEdit* field = listwnd::AddEdit(this, Units(), 3035 + i, 14, 138 + i * 14, 232, 12);
        field->setReadOnly(true);
        fields_.push_back(field);
    }
    QPushButton* ok = listwnd::AddButton(this, Units(), 1, kOkButton, 105, 178, 50, 14);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    new CKeyButton(*this, kTemplate, *ok);
    Centre();
    ok->setFocus();
}

void CChatUserInfoDlg::Fill(std::string_view record) {
    // Cuts the record at its first NUL; without one, find returns npos and substr keeps
    // everything.
    record = record.substr(0, record.find('\0'));
    CChatSession::UserInfo info;
    if (record.find(',') == std::string_view::npos) {
        // A record without fields names only the member.
        info.id = platform::TruncateDbcs(record, 12);
    } else {
        info = Owner().Session().ParseUserInfo(record);
    }
    // Listed in the order in which the constructor filled fields_, seven values for seven fields,
    // since the loop pairs them by index.
    const std::string* values[] = {&info.id,  &info.name,   &info.region, &info.hobby,
                                   &info.job, &info.usage1, &info.usage2};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        fields_[i]->setText(platform::FromCp949(*values[i]));
    }
    // An introduction that is empty or holds only spaces is shown as an empty field.
    const bool blank = info.introduction.find_first_not_of(' ') == std::string::npos;
    introduction_->setPlainText(
        blank ? QString() : platform::FromCp949(CChatSession::ConvertNewlines(info.introduction, true)));
}

std::string CChatUserInfoDlg::FieldText(int id) const {
    if (id == 3037) {
        return platform::ToCp949(introduction_->toPlainText());
    }
    // Turns a control id into an index: 3032 gives 2 and 3036 gives 3036 - 3035 + 5 = 6. Ids
    // outside the range, such as 3029 (-1) or 3038 (8), return an empty string. 3037 is handled
    // above because its text lives in another widget.
    const int index = id <= 3034 ? id - 3030 : id - 3035 + 5;
    return index >= 0 && index < static_cast<int>(fields_.size())
               ? platform::ToCp949(fields_[static_cast<std::size_t>(index)]->text())
               : std::string();
}
