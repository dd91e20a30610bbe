// composer_dialogs.cpp: the send options, the address book and the group editor.
#include "controls/postly/composer_dialogs.h"

#include "controls/postly/address_file.h"
#include "controls/postly/composer_texts.h"
#include "controls/postly/postly_texts.h"
#include "listwnd/dialog_layout.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"
#include "veskutil/picedit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace {

// Position and size are in dialog units, which du turns into pixels. The list sorts its rows by
// text, so a row's position says nothing about when it was added, and code that reads the rows
// back gets them in sorted order.
QListWidget* AddList(QWidget* dialog, const DialogUnits& du, int id, int x, int y, int w, int h,
                     bool multiple) {
    auto* list = new QListWidget(dialog);
    list->setObjectName(QString::number(id));
    list->setGeometry(du.Rect(x, y, w, h));
    list->setSortingEnabled(true);
    list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
    list->setIconSize(QSize(16, 16));
    return list;
}

// The i-th 16-pixel slice of a picture strip of the module, or nothing without the picture.
QIcon StripIcon(QWidget* owner, int bitmap, int index) {
    // The folder comes from a property set on the owner, so that property must be in place before
    // the first icon is asked for.
    const QPixmap strip(owner->property("lumoBitmapFolder").toString() +
                        QStringLiteral("/bitmap-%1.png").arg(bitmap));
    // Slice 3 is the pixels from x = 48 to 63. A picture that cannot be loaded gives an empty
    // icon, and the row is still added with its text.
    return strip.isNull() ? QIcon() : QIcon(strip.copy(16 * index, 0, 16, 16));
}

void AddRow(QListWidget* list, const std::string& text, const QIcon& icon) {
    auto* item = new QListWidgetItem(icon, platform::FromCp949(text));
    list->addItem(item);
}

// A list whose right double click removes the row under the cursor.
class RemovingFilter : public QObject {
public:
    // The list becomes the filter's parent and deletes it, which is why callers can create one
    // with new and keep no pointer.
    RemovingFilter(QListWidget* list, std::function<void()> after)
        : QObject(list), list_(list), after_(std::move(after)) {}
    // The filter is installed on the list's viewport, since that is the widget that receives an
    // item view's mouse events. Returning true keeps the handled double click from the list; other
    // events pass on unchanged.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            delete list_->currentItem();
            // The callback runs after the row is gone, so it can count the rows that remain.
            after_();
            return true;
        }
        return false;
    }

private:
    QListWidget* list_;
    std::function<void()> after_;
};

} // namespace

// Send options.

CMailOptionDlg::CMailOptionDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), postly::kOptionsCaption, 200, 128);
    listwnd::AddStatic(this, du, -1, postly::kOptionsCaption, 10, 6, 180, 10);
    listwnd::AddGroup(this, du, "", 7, 18, 186, 82);
    m_pSecret = listwnd::AddCheckBox(this, du, IDC_SECRET, postly::kSecretCheck, 15, 28, 60, 12);
    listwnd::AddStatic(this, du, IDC_PASSWORD_LABEL, postly::kSecretPasswordLabel, 80, 30, 36, 10);
    m_pPassword = listwnd::AddEdit(this, du, IDC_PASSWORD, 120, 27, 65, 13);
    m_pPassword->setEchoMode(QLineEdit::Password);
    // This limit counts characters, while OnOK counts CP949 bytes. Five Hangul syllables are 5
    // here and 10 there, so OnOK has to check the length again.
    m_pPassword->setMaxLength(kMaxPassword);
    m_pReserve = listwnd::AddCheckBox(this, du, IDC_RESERVE, postly::kReserveCheck, 15, 48, 60, 12);
    listwnd::AddStatic(this, du, IDC_DATE_LABEL, postly::kReserveLabel, 80, 50, 36, 10);
    QLineEdit* date = listwnd::AddEdit(this, du, IDC_DATE, 120, 47, 65, 13);
    m_pNotify = listwnd::AddCheckBox(this, du, IDC_NOTIFY, postly::kNotifyCheck, 15, 68, 60, 12);
    // The host-save and pager options exist but are never shown.
    m_pHostSave = listwnd::AddCheckBox(this, du, IDC_HOST_SAVE, postly::kHostSaveCheck, 15, 84, 60, 12);
    listwnd::AddStatic(this, du, IDC_FILE_LABEL, postly::kFileNameLabel, 80, 86, 36, 10);
    m_pFileName = listwnd::AddEdit(this, du, IDC_FILE_NAME, 120, 83, 65, 13);
    QLineEdit* pager = listwnd::AddEdit(this, du, 266, 120, 83, 65, 13);
    // The hidden controls must still be created: OnInitDialog fills them and OnOK reads them back,
    // which carries the host-save options through the dialog unchanged.
    for (const int id : {IDC_HOST_SAVE, IDC_FILE_LABEL, IDC_FILE_NAME, 266u}) {
        listwnd::Item(this, static_cast<int>(id))->hide();
    }
    auto* ok = listwnd::AddButton(this, du, IDC_CONFIRM, postly::kOkCaption, 40, 106, 55, 15);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, postly::kCancelCaption, 105, 106, 55, 15);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    // The date and pager fields start as plain edits and are handed to picture edits. From there
    // on the dialog sets masks, data and enabled state through m_pDate and m_pPagerNumber, not
    // through the plain edits.
    m_pDate = new CPicEdit(this);
    m_pDate->SubclassEdit(date);
    m_pPagerNumber = new CPicEdit(this);
    m_pPagerNumber->SubclassEdit(pager);
    // The clicked signal is sent for the member's clicks but not for setChecked, so filling the
    // boxes in OnInitDialog does not move the focus.
    for (QCheckBox* box : {m_pSecret, m_pReserve, m_pHostSave}) {
        connect(box, &QCheckBox::clicked, this, [this, box](bool on) {
            // The field is enabled before it gets the focus, because a disabled widget cannot take
            // it.
            EnableFields();
            if (on) {
                QWidget* edit = box == m_pSecret
                                    ? static_cast<QWidget*>(m_pPassword)
                                    : (box == m_pReserve ? static_cast<QWidget*>(m_pDate) : m_pFileName);
                edit->setFocus();
            }
        });
    }
}

// The caller puts the current options into m_options before the dialog runs. A field is filled
// when its box is on, so a value left over from an option that is off does not appear.
BOOL CMailOptionDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    // The masks are set before SetData puts a date into the field.
    m_pDate->SetMask("99//99//99");
    m_pPagerNumber->SetMask("99999999");
    m_pSecret->setChecked(m_options.secret);
    if (m_options.secret) {
        m_pPassword->setText(platform::FromCp949(m_options.password));
    }
    m_pReserve->setChecked(m_options.reserved);
    if (m_options.reserved) {
        m_pDate->SetData(m_options.date, 0, FALSE, FALSE);
    }
    m_pHostSave->setChecked(m_options.hostSave);
    if (m_options.hostSave) {
        m_pFileName->setText(platform::FromCp949(m_options.hostSaveName));
    }
    m_pNotify->setChecked(m_options.notify);
    // This call is needed because setChecked sends no clicked signal, and the fields would
    // otherwise not match their boxes at the start.
    EnableFields();
    return TRUE;
}

// Each label and edit follows its own check box. The notify box is absent from the table because
// it has no field.
void CMailOptionDlg::EnableFields() {
    const struct {
        QCheckBox* box;
        int label;
        QWidget* edit;
    } pairs[] = {{m_pSecret, IDC_PASSWORD_LABEL, m_pPassword},
                 {m_pReserve, IDC_DATE_LABEL, m_pDate},
                 {m_pHostSave, IDC_FILE_LABEL, m_pFileName}};
    for (const auto& pair : pairs) {
        listwnd::Item(this, pair.label)->setEnabled(pair.box->isChecked());
        pair.edit->setEnabled(pair.box->isChecked());
    }
}

void CMailOptionDlg::OnOK() {
    const std::string password = platform::ToCp949(m_pPassword->text());
    // The check comes before the first write to m_options, so a password that is too long leaves
    // the options as they were and the dialog open.
    if (password.size() > static_cast<std::size_t>(kMaxPassword)) {
        platform::MessageBox(this, postly::kPasswordTooLong, postly::kInfoCaption,
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        m_pPassword->setFocus();
        return;
    }
    m_options.secret = m_pSecret->isChecked();
    // The password is stored even when the secret box is off, so readers of the options must look
    // at secret first.
    m_options.password = password;
    m_options.reserved = m_pReserve->isChecked();
    // Without a reservation the date in m_options keeps its former value; reserved tells whether
    // it counts.
    if (m_options.reserved) {
        m_pDate->GetData(m_options.date, TRUE);
    }
    m_options.notify = m_pNotify->isChecked();
    m_options.hostSave = m_pHostSave->isChecked();
    m_options.hostSaveName = platform::ToCp949(m_pFileName->text());
    EndDialog(platform::IDOK);
}

// The address book.

CAddressBookDlg::CAddressBookDlg(std::filesystem::path mailFolder, QWidget* parent)
    : CDialog(parent), m_mailFolder(std::move(mailFolder)) {
    setObjectName(QString::number(IDD));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), postly::kAddressBookCaption, 250, 170);
    m_pGroups = AddList(this, du, IDC_GROUPS, 7, 7, 100, 130, false);
    m_pIds = AddList(this, du, IDC_IDS, 140, 7, 103, 130, true);
    auto* load = listwnd::AddButton(this, du, IDC_LOAD, postly::kRightArrow, 112, 50, 22, 14);
    auto* remove = listwnd::AddButton(this, du, IDC_REMOVE, postly::kLeftArrow, 112, 70, 22, 14);
    auto* add = listwnd::AddButton(this, du, IDC_NEW, "", 7, 145, 22, 18);
    auto* erase = listwnd::AddButton(this, du, IDC_DELETE, "", 32, 145, 22, 18);
    auto* change = listwnd::AddButton(this, du, IDC_CHANGE, "", 57, 145, 22, 18);
    add->setToolTip(platform::FromCp949(postly::kNewGroup));
    erase->setToolTip(platform::FromCp949(postly::kDeleteGroup));
    change->setToolTip(platform::FromCp949(postly::kChangeGroup));
    m_pOk = listwnd::AddButton(this, du, platform::IDOK, postly::kOkCaption, 130, 148, 55, 15);
    m_pOk->setDefault(true);
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, postly::kCancelCaption, 190, 148, 55, 15);
    connect(m_pOk, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(load, &QPushButton::clicked, this, [this] { LoadSelectedGroup(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelectedIds(); });
    connect(add, &QPushButton::clicked, this, [this] { OnNewGroup(); });
    connect(erase, &QPushButton::clicked, this, [this] { OnDeleteGroup(); });
    connect(change, &QPushButton::clicked, this, [this] { OnChangeGroup(); });
    // A single click shows the group's IDs on the right, and a double click opens the group in the
    // editor. On the right list a double click confirms the whole dialog.
    connect(m_pGroups, &QListWidget::itemClicked, this, [this] { LoadSelectedGroup(); });
    connect(m_pGroups, &QListWidget::itemDoubleClicked, this, [this] { OnChangeGroup(); });
    connect(m_pIds, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    // A right double click takes a row out without passing through RemoveSelectedIds, so the OK
    // button has to be updated from the callback.
    m_pIds->viewport()->installEventFilter(new RemovingFilter(m_pIds, [this] { UpdateOk(); }));
}

BOOL CAddressBookDlg::OnInitDialog() {
    // The picture folder is copied from the parent before the first StripIcon call below. The
    // group editor in turn reads it from this dialog, its own parent.
    if (parentWidget()) {
        setProperty("lumoBitmapFolder", parentWidget()->property("lumoBitmapFolder"));
    }
    for (const auto& [id, bitmap] : {std::pair{IDC_NEW, 103}, {IDC_DELETE, 104}, {IDC_CHANGE, 105}}) {
        listwnd::ItemAs<QPushButton>(this, static_cast<int>(id))->setIcon(StripIcon(this, bitmap, 0));
    }
    for (const std::string& name : postly::GroupNames(m_mailFolder)) {
        AddRow(m_pGroups, name, StripIcon(this, 102, 0));
    }
    if (m_pGroups->count() > 0) {
        // In a single-selection list the current row is also selected, so the load below finds the
        // first group. Without groups that call leaves the ID list empty and OK disabled.
        m_pGroups->setCurrentRow(0);
        m_pGroups->setFocus();
    }
    LoadSelectedGroup();
    listwnd::CenterWindow(this);
    return TRUE;
}

// A current row that is not selected counts as no group. The row's text is converted back to
// CP949, and GroupFile makes the file path from that name.
std::string CAddressBookDlg::SelectedGroup() const {
    const QListWidgetItem* item = m_pGroups->currentItem();
    return item && item->isSelected() ? platform::ToCp949(item->text()) : std::string();
}

// OK depends on there being rows, not on a selection, so confirming with every row deselected
// gives an empty result.
void CAddressBookDlg::UpdateOk() {
    m_pOk->setEnabled(m_pIds->count() > 0);
}

void CAddressBookDlg::LoadSelectedGroup() {
    // Clearing first drops the rows of the previous group, along with removals made in the list.
    // Those are not written to the file, so loading the same group again brings the IDs back.
    m_pIds->clear();
    const std::string group = SelectedGroup();
    if (!group.empty()) {
        int image = 0;
        for (const std::string& id : postly::ReadAddressFile(postly::GroupFile(m_mailFolder, group))) {
            AddRow(m_pIds, id, StripIcon(this, 101, image));
            // The strip has ten slices in use, so the eleventh ID gets slice 0 again. The count
            // follows the file's order, not the sorted order on screen.
            image = (image + 1) % 10;
        }
    }
    // Everything starts out selected, so pressing OK at once takes the whole group.
    m_pIds->selectAll();
    UpdateOk();
}

void CAddressBookDlg::RemoveSelectedIds() {
    // selectedItems returns a list of its own, so deleting items, which also takes them out of the
    // widget, does not disturb the loop.
    for (QListWidgetItem* item : m_pIds->selectedItems()) {
        delete item;
    }
    UpdateOk();
}

void CAddressBookDlg::OnNewGroup() {
    CAddressGroupDlg editor(true, m_mailFolder, this);
    editor.DoModal();
    // The editor reports through m_path alone: it stays empty after a cancel and is emptied by a
    // failed write, and in both cases no row is added.
    if (!editor.m_path.empty()) {
        const std::string name = editor.m_path.stem().string();
        // The editor refuses a name whose file exists, but a row can outlive its file. Saving such
        // a name again must not show it twice.
        if (m_pGroups->findItems(platform::FromCp949(name), Qt::MatchExactly).isEmpty()) {
            AddRow(m_pGroups, name, StripIcon(this, 102, 0));
        }
    }
}

void CAddressBookDlg::OnDeleteGroup() {
    const std::string group = SelectedGroup();
    // The buttons stay enabled without a selection, so the missing group is caught here, without a
    // message.
    if (group.empty()) {
        return;
    }
    const std::filesystem::path file = postly::GroupFile(m_mailFolder, group);
    char question[1024];
    // snprintf cuts a question with a very long path at 1023 bytes.
    std::snprintf(question, sizeof question, postly::kDeleteGroupFormat, file.string().c_str());
    if (platform::MessageBox(this, question, postly::kInfoCaption,
                             platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES) {
        return;
    }
    std::error_code error;
    std::filesystem::remove(file, error);
    delete m_pGroups->currentItem();
    // The right list still holds the deleted group's IDs. This shows the group that is selected
    // now, or clears the list and disables OK when there is none.
    LoadSelectedGroup();
}

void CAddressBookDlg::OnChangeGroup() {
    const std::string group = SelectedGroup();
    if (group.empty()) {
        platform::MessageBox(this, postly::kChooseGroupFirst, postly::kInfoCaption,
                             platform::MB_OK | platform::MB_ICONWARNING);
        return;
    }
    CAddressGroupDlg editor(false, m_mailFolder, this);
    // The path has to be set before DoModal, because the editor's OnInitDialog reads the name and
    // the IDs from it.
    editor.m_path = postly::GroupFile(m_mailFolder, group);
    editor.DoModal();
    // The group is loaded again after a cancel too, which also restores IDs that were removed from
    // the right list.
    LoadSelectedGroup();
}

// The selected IDs are joined in the list's sorted order with a blank after each one. Rows aa, bb
// and cc with bb deselected give "aa cc ", so readers must expect the blank at the end.
void CAddressBookDlg::OnOK() {
    m_strResult.clear();
    for (int row = 0; row < m_pIds->count(); ++row) {
        if (m_pIds->item(row)->isSelected()) {
            m_strResult += platform::ToCp949(m_pIds->item(row)->text()) + " ";
        }
    }
    EndDialog(platform::IDOK);
}

// The group editor.

CAddressGroupDlg::CAddressGroupDlg(bool newGroup, std::filesystem::path mailFolder, QWidget* parent)
    : CDialog(parent), m_bNew(newGroup), m_mailFolder(std::move(mailFolder)) {
    setObjectName(QString::number(IDD));
    const DialogUnits du =
        listwnd::SetUpDialog(this, listwnd::DialogFont(false, 9), postly::kGroupCaption, 250, 170);
    listwnd::AddStatic(this, du, -1, postly::kGroupNameLabel, 7, 9, 55, 10);
    m_pName = listwnd::AddEdit(this, du, IDC_NAME, 65, 7, 120, 13);
    // The edit allows 40 characters, but a valid name is at most 40 bytes. A name of 21 Hangul
    // syllables fits here and is refused in OnOK, as it takes 42 bytes.
    m_pName->setMaxLength(40);
    listwnd::AddStatic(this, du, -1, postly::kIdInputLabel, 7, 27, 100, 10);
    listwnd::AddStatic(this, du, -1, postly::kIdListLabel, 140, 27, 100, 10);
    m_pInput = new QPlainTextEdit(this);
    m_pInput->setObjectName(QString::number(IDC_INPUT));
    m_pInput->setGeometry(du.Rect(7, 38, 100, 105));
    m_pIds = AddList(this, du, IDC_IDS, 140, 38, 103, 105, true);
    auto* add = listwnd::AddButton(this, du, IDC_ADD, postly::kRightArrow, 112, 70, 22, 14);
    auto* back = listwnd::AddButton(this, du, IDC_TAKE_BACK, postly::kLeftArrow, 112, 90, 22, 14);
    auto* ok = listwnd::AddButton(this, du, platform::IDOK, postly::kOkCaption, 130, 150, 55, 15);
    auto* cancel = listwnd::AddButton(this, du, platform::IDCANCEL, postly::kCancelCaption, 190, 150, 55, 15);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(back, &QPushButton::clicked, this, [this] { OnTakeBack(); });
    // A double click hands the ID back to the input box on a line of its own, where it can be
    // corrected and added again. The text is read before the item is deleted.
    connect(m_pIds, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_pInput->appendPlainText(item->text());
        delete item;
    });
    // Nothing in this dialog depends on the number of IDs, so the callback is empty.
    m_pIds->viewport()->installEventFilter(new RemovingFilter(m_pIds, [] {}));
    // These make no sense before a new group has a name. Cancel is left out and stays usable
    // throughout.
    m_nameDependents = {m_pInput, m_pIds, add, back, ok};
    connect(m_pName, &QLineEdit::textChanged, this, [this] {
        // Setting the name of an existing group in OnInitDialog also sends textChanged. The test
        // keeps the name from governing the controls in that case.
        if (m_bNew) {
            EnableForName();
        }
    });
}

BOOL CAddressGroupDlg::OnInitDialog() {
    listwnd::CenterWindow(this);
    if (m_bNew) {
        EnableForName();
        m_pName->setFocus();
        return TRUE;
    }
    for (QWidget* window : m_nameDependents) {
        window->setEnabled(true);
    }
    // An existing group cannot be renamed: the name is for show, and OnOK writes back to m_path.
    m_pName->setEnabled(false);
    m_pName->setText(platform::FromCp949(m_path.stem().string()));
    for (const std::string& id : postly::ReadAddressFile(m_path)) {
        AddId(id);
    }
    m_pInput->setFocus();
    return TRUE;
}

// This looks just at whether something has been typed. Forbidden characters and the byte length
// are checked in OnOK, where a message can explain them.
void CAddressGroupDlg::EnableForName() {
    const bool named = !m_pName->text().isEmpty();
    for (QWidget* window : m_nameDependents) {
        window->setEnabled(named);
    }
}

void CAddressGroupDlg::AddId(const std::string& id) {
    // The icon goes by the rows present: the first ID gets slice 0 and the twelfth, with 11 rows
    // before it, gets slice 1. An ID that is already in the list is added again.
    const int image = m_pIds->count() % 10;
    // The strip is looked up through the parent's property, since this dialog has no copy of its
    // own. Without a parent the path is empty, the picture is null and the row has no icon.
    const QPixmap strip(parentWidget() ? parentWidget()->property("lumoBitmapFolder").toString() +
                                             QStringLiteral("/bitmap-101.png")
                                       : QString());
    m_pIds->addItem(new QListWidgetItem(strip.isNull() ? QIcon() : QIcon(strip.copy(16 * image, 0, 16, 16)),
                                        platform::FromCp949(id)));
}

// Each paragraph of the input box is one line and gives at most one ID: "abc def" adds abc. Blank
// lines add nothing. The box is emptied at the end, so whatever followed an ID on its line is gone
// as well.
void CAddressGroupDlg::OnAdd() {
    for (QTextBlock block = m_pInput->document()->begin(); block.isValid(); block = block.next()) {
        const std::string line = platform::TruncateDbcs(platform::ToCp949(block.text()), 1024);
        const std::string id = postly::IdOfInputLine(line);
        if (!id.empty()) {
            AddId(id);
        }
    }
    m_pInput->clear();
}

void CAddressGroupDlg::OnTakeBack() {
    std::string text = platform::ToCp949(m_pInput->toPlainText());
    // A last line without a line end would run together with the first ID taken back. With "aa" in
    // the box and bb selected the text becomes "aa\r\nbb\r\n", not "aabb".
    if (!text.empty() && text.back() != '\n') {
        text += "\r\n";
    }
    for (QListWidgetItem* item : m_pIds->selectedItems()) {
        text += platform::ToCp949(item->text()) + "\r\n";
        delete item;
    }
    // The whole text is put back at once, so the member's unfinished lines stay above the returned
    // IDs.
    m_pInput->setPlainText(platform::FromCp949(text));
}

void CAddressGroupDlg::OnOK() {
    const std::string name = platform::ToCp949(m_pName->text());
    if (!postly::IsGroupNameValid(name)) {
        platform::MessageBox(
            this, std::string(postly::kGroupNameHead) + postly::kGroupNameBadChars + postly::kGroupNameTail,
            postly::kInfoCaption, platform::MB_OK | platform::MB_ICONWARNING);
        m_pName->setFocus();
        return;
    }
    const std::filesystem::path file = m_bNew ? postly::GroupFile(m_mailFolder, name) : m_path;
    std::error_code error;
    // Writing truncates the file, so a new group under a taken name would wipe out the existing
    // group. Changing a group skips this test because its file is expected to be there.
    if (m_bNew && std::filesystem::exists(file, error)) {
        platform::MessageBox(this, postly::kGroupExists, postly::kInfoCaption,
                             platform::MB_OK | platform::MB_ICONWARNING);
        m_pName->setFocus();
        return;
    }
    std::vector<std::string> ids;
    // Every row is saved, selected or not, in the list's sorted order rather than the order of
    // entry.
    for (int row = 0; row < m_pIds->count(); ++row) {
        ids.push_back(platform::ToCp949(m_pIds->item(row)->text()));
    }
    // The error is not examined here: without the folder the write below fails and returns false.
    std::filesystem::create_directories(m_mailFolder, error);
    // m_path is the result the address book reads. It is emptied when the write fails, so
    // OnNewGroup adds no row for a group that has no file.
    m_path = postly::WriteAddressFile(file, ids) ? file : std::filesystem::path();
    EndDialog(platform::IDOK);
}
