// service_setup_dlg.cpp: the connection profiles dialog's window: its controls (laid out in dialog
// units), the list with its measured columns and owner-drawn rows, the radio groups, the list's
// clicks and the buttons other than the wizard's.
#include "client/connect/profiles/service_setup_dlg.h"

#include "client/connect/profiles/login_pages.h"
#include "client/connect/profiles/modem_pages.h"
#include "client/connect/profiles/name_type_pages.h"
#include "client/connect/profiles/profile_folders.h"
#include "client/connect/profiles/profile_layout.h"
#include "client/connect/profiles/profile_links.h"
#include "client/connect/profiles/profile_list_ops.h"
#include "client/connect/profiles/profile_texts.h"
#include "client/connect/profiles/setting_change_dlg.h"
#include "client/shell/settings/dialog_font.h"
#include "client/shell/widgets/image_holder.h"
#include "platform/files/file_names.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>

namespace pl = profile_layout;
namespace pt = profile_text;

namespace {

// The page pictures of the image folder, in the order the dialog holds them.
constexpr const char* kPictureFiles[10] = {"iCurrent.bmp", "iType.bmp",   "iMethod.bmp", "iDial.bmp",
                                           "iAutoMen.bmp", "iScript.bmp", "iModem.bmp",  "iMode.bmp",
                                           "iPPP.bmp",     "iTcpIp.bmp"};
// A cell shows at most 63 bytes of its text.
constexpr std::size_t kMaxCellText = 63;

// The radios by group: type (dial-up, LAN, PPP), method, mode.
constexpr UINT kTypeRadios[3] = {CServiceSetupDlg::IDC_DIALUP, CServiceSetupDlg::IDC_LAN,
                                 CServiceSetupDlg::IDC_PPP};
// The position in this array is the stored nLoginMethod, and in the one above the stored nNetwork:
// SyncRadios indexes both with the profile's values, so their order must not change.
constexpr UINT kMethodRadios[3] = {CServiceSetupDlg::IDC_AUTOMATIC, CServiceSetupDlg::IDC_MANUAL,
                                   CServiceSetupDlg::IDC_SCRIPT};
// These follow no stored index: bGui is nonzero for the first and 0 for the second.
constexpr UINT kModeRadios[2] = {CServiceSetupDlg::IDC_DEDICATED, CServiceSetupDlg::IDC_TERMINAL};

} // namespace

// The profile list (1212): a report list whose rows its dialog draws, and whose clicks it reports.
class CProfileListCtrl : public QTreeWidget {
public:
    explicit CProfileListCtrl(CServiceSetupDlg& dialog) : QTreeWidget(&dialog), m_dialog(dialog) {
        setRootIsDecorated(false);
        setItemsExpandable(false);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setUniformRowHeights(true);
        header()->setStretchLastSection(false);
        header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // An item view receives its mouse events on the viewport, so that is where the clicks have
        // to be caught.
        viewport()->installEventFilter(this);
    }

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override {
        // The base class is not called, so the dialog paints the entire row. The rows have no
        // children, so the row number is also the index of the top-level item.
        m_dialog.OnDrawItem(*painter, option.rect, index.row(), selectionModel()->isSelected(index));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == viewport()) {
            if (event->type() == QEvent::MouseButtonRelease) {
                const auto button = static_cast<QMouseEvent*>(event)->button();
                if (button == Qt::LeftButton || button == Qt::RightButton) {
                    // Reported on release because the press has already moved the selection by
                    // then, so OnListClick reads the new row. The event still goes on to the list.
                    m_dialog.OnListClick();
                }
            } else if (event->type() == QEvent::MouseButtonDblClick) {
                m_dialog.OnListDblClk();
                // The event ends here: the handler may have run a modal dialog and refilled the
                // list, so the item that was clicked may no longer exist.
                return true;
            }
        }
        return QTreeWidget::eventFilter(watched, event);
    }

private:
    CServiceSetupDlg& m_dialog;
};

// Only builds and connects the controls; the profiles, pictures and columns come in OnInitDialog.
// The font is set before the units are taken, because every rectangle below is scaled by it.
CServiceSetupDlg::CServiceSetupDlg(QWidget* parent) : CDialog(parent) {
    setObjectName(QString::number(IDD));
    setWindowTitle(platform::FromCp949(pt::kSetupCaption));
    setFont(SettingsDialogFont());
    const DialogUnits du(font());

    m_pList = new CProfileListCtrl(*this);
    m_pList->setObjectName(QString::number(IDC_LIST));
    m_pList->setGeometry(du.Rect(7, 7, 286, 90));

    pl::Group(this, du, 0, pt::kGroupType, {7, 102, 90, 50});
    m_radios[0] = pl::Radio(this, du, IDC_DIALUP, pt::kDialUp, {15, 114, 74, 10});
    m_radios[1] = pl::Radio(this, du, IDC_LAN, pt::kLan, {15, 126, 74, 10});
    m_radios[2] = pl::Radio(this, du, IDC_PPP, pt::kPpp, {15, 138, 74, 10});
    // PPP cannot be chosen here, but the radio must exist: SyncRadios checks it for a profile with
    // nNetwork 2, and OnTypeRadio goes through all three types.
    m_radios[2]->hide();
    pl::Group(this, du, 0, pt::kGroupMethod, {102, 102, 90, 50});
    m_radios[3] = pl::Radio(this, du, IDC_AUTOMATIC, pt::kAutomatic, {110, 114, 74, 10});
    m_radios[4] = pl::Radio(this, du, IDC_MANUAL, pt::kManual, {110, 126, 74, 10});
    m_radios[5] = pl::Radio(this, du, IDC_SCRIPT, pt::kScript, {110, 138, 74, 10});
    pl::Group(this, du, 0, pt::kGroupMode, {197, 102, 96, 50});
    m_radios[6] = pl::Radio(this, du, IDC_DEDICATED, pt::kDedicated, {205, 114, 84, 10});
    m_radios[7] = pl::Radio(this, du, IDC_TERMINAL, pt::kTerminal, {205, 126, 84, 10});

    m_pSavePasswords = pl::Check(this, du, IDC_SAVE_PASSWORDS, pt::kSavePasswords, {7, 158, 90, 10});
    auto* add = pl::Button(this, du, IDC_ADD, pt::kAdd, {7, 174, 44, 14});
    auto* change = pl::Button(this, du, IDC_CHANGE, pt::kChange, {55, 174, 44, 14});
    auto* remove = pl::Button(this, du, IDC_DELETE, pt::kDelete, {103, 174, 44, 14});
    auto* ids = pl::Button(this, du, IDC_MEMBER_IDS, pt::kMemberIds, {151, 174, 48, 14});
    auto* ok = pl::Button(this, du, platform::IDOK, pt::kOk, {205, 174, 42, 14});
    ok->setDefault(true);
    auto* cancel = pl::Button(this, du, platform::IDCANCEL, pt::kCancel, {251, 174, 42, 14});
    setFixedSize(du.X(300), du.Y(195));

    for (UINT id : kTypeRadios) {
        // clicked comes from the user only, not from setChecked, so SyncRadios can set the radios
        // without writing anything back to the profile.
        connect(RadioOf(id), &QRadioButton::clicked, this, [this, id] { OnTypeRadio(id); });
    }
    for (UINT id : kMethodRadios) {
        connect(RadioOf(id), &QRadioButton::clicked, this, [this, id] { OnMethodRadio(id); });
    }
    for (UINT id : kModeRadios) {
        connect(RadioOf(id), &QRadioButton::clicked, this, [this, id] { OnModeRadio(id); });
    }
    // The choice goes into the login list at the click, not at OK.
    connect(m_pSavePasswords, &QCheckBox::clicked, this,
            [this](bool checked) { TheLoginList().SavePasswords = checked ? 1 : 0; });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(change, &QPushButton::clicked, this, [this] { OnChange(); });
    connect(remove, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(ids, &QPushButton::clicked, this, [this] { RunDeleteIds(this); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The pages and pictures go with the dialog.
CServiceSetupDlg::~CServiceSetupDlg() = default;

// The order matters: pages take a pointer to their picture, so the pictures are loaded first; the
// colors are read before a row is drawn with them; and the columns exist before FillList adds rows
// of four cells.
BOOL CServiceSetupDlg::OnInitDialog() {
    LoadPictures();
    CreatePages();
    const QPalette colors = palette();
    m_windowColor = colors.color(QPalette::Base);
    m_windowText = colors.color(QPalette::Text);
    m_highlightColor = colors.color(QPalette::Highlight);
    m_highlightText = colors.color(QPalette::HighlightedText);
    InsertColumns();
    FillList();
    m_pSavePasswords->setChecked(TheLoginList().SavePasswords != 0);
    return TRUE;
}

void CServiceSetupDlg::LoadPictures() {
    const std::filesystem::path folder = ProfileFolder("ImageDir");
    for (std::size_t i = 0; i < m_pictures.size(); ++i) {
        auto picture = std::make_unique<CImageHolder>();
        // The folder is searched without regard to letter case, so "ITYPE.BMP" is found for
        // "iType.bmp". If nothing matches, the plain path is tried.
        const std::filesystem::path file =
            platform::FindFileNoCase(folder, kPictureFiles[i]).value_or(folder / kPictureFiles[i]);
        // A picture that does not load stays null, which the pages take as an empty picture area.
        m_pictures[i] = picture->Load(file) ? std::move(picture) : nullptr;
    }
}

// Sizes the first three columns by their widest text and gives the rest of the list's width to the
// port. With 500 pixels inside the frame, a widest name of 80 (84), phone of 90 (100) and an
// address under 100 (104) leave 212 for the port. The widths come from the profiles present at
// this moment; FillList does not measure again.
void CServiceSetupDlg::InsertColumns() {
    const ProfileList& list = TheProfileList();
    const QFontMetrics metrics(m_pList->font());
    // The header text is the starting width, so a column is never narrower than its title, even
    // with no profiles.
    const auto widest = [&](const char* header, auto field) {
        int width = metrics.horizontalAdvance(platform::FromCp949(header));
        for (const auto& profile : list.profiles) {
            width = std::max(width, metrics.horizontalAdvance(platform::FromCp949(field(*profile))));
        }
        return width;
    };
    int remaining = m_pList->width() - 2 * m_pList->frameWidth();
    const int name = widest(pt::kColumnName, [](const CONNECTION_PROFILE& p) { return p.szServiceName; }) + 4;
    remaining -= name;
    const int phone =
        widest(pt::kColumnPhone, [](const CONNECTION_PROFILE& p) { return p.szSelectedPhone; }) + 10;
    remaining -= phone;
    const int address = std::max(100, widest(pt::kColumnAddress,
                                             [](const CONNECTION_PROFILE& p) { return p.szHostAddress; })) +
                        4;
    const int rest = remaining - address;
    // When the other columns use up the width, the port still gets 90 pixels and the columns
    // together become wider than the list.
    const int port = rest > 0 ? rest : 90;

    m_pList->setColumnCount(4);
    m_pList->setHeaderLabels({platform::FromCp949(pt::kColumnName), platform::FromCp949(pt::kColumnPhone),
                              platform::FromCp949(pt::kColumnAddress), platform::FromCp949(pt::kColumnPort)});
    const int widths[4] = {name, phone, address, port};
    for (int column = 0; column < 4; ++column) {
        m_pList->setColumnWidth(column, widths[column]);
    }
}

// Rebuilds all rows from the profile list, in its order, so that row number and profile index are
// the same; OnListClick, EditProfile and OnDrawItem rely on this. Item pointers taken before the
// call are invalid afterwards.
void CServiceSetupDlg::FillList() {
    const ProfileList& list = TheProfileList();
    m_pList->clear();
    for (const auto& profile : list.profiles) {
        const std::array<std::string, 4> cells = ProfileRowTexts(*profile);
        QStringList texts;
        for (const std::string& cell : cells) {
            // The cut is made on the CP949 bytes, before the conversion, so the limit counts bytes
            // and a double-byte character is not split.
            texts << platform::FromCp949(platform::TruncateDbcs(cell, kMaxCellText));
        }
        m_pList->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    // topLevelItem gives null for an index outside the list, so a selection of -1 leaves no row
    // selected.
    if (QTreeWidgetItem* current = m_pList->topLevelItem(list.nSelected)) {
        current->setSelected(true);
    }
    SyncRadios();
}

// Shows the selected profile's type, method and mode. All eight radios are cleared first because
// they are not exclusive on their own; without a profile they stay cleared.
void CServiceSetupDlg::SyncRadios() {
    for (QRadioButton* radio : m_radios) {
        radio->setChecked(false);
    }
    const CONNECTION_PROFILE* profile = TheProfileList().Selected();
    if (!profile) {
        return;
    }
    // A stored value outside 0 to 2 would index past the array; its group then shows no choice.
    if (profile->nLoginMethod >= 0 && profile->nLoginMethod < 3) {
        RadioOf(kMethodRadios[profile->nLoginMethod])->setChecked(true);
    }
    if (profile->nNetwork >= 0 && profile->nNetwork < 3) {
        RadioOf(kTypeRadios[profile->nNetwork])->setChecked(true);
    }
    RadioOf(profile->bGui != 0 ? IDC_DEDICATED : IDC_TERMINAL)->setChecked(true);
}

// Finds the radio by its object name, which holds the id as text. Callers use the result without a
// null check, so each id in the group arrays needs its radio built in the constructor.
QRadioButton* CServiceSetupDlg::RadioOf(UINT id) const {
    for (QRadioButton* radio : m_radios) {
        if (radio->objectName().toUInt() == id) {
            return radio;
        }
    }
    return nullptr;
}

void CServiceSetupDlg::OnTypeRadio(UINT id) {
    if (RadioOf(id)->isChecked()) {
        for (UINT other : kTypeRadios) {
            // Unchecks the other two types, which Qt does not do for these buttons.
            RadioOf(other)->setChecked(other == id);
        }
        if (CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
            // The same numbers as the positions in kTypeRadios: dial-up 0, LAN 1, PPP 2.
            profile->nNetwork = id == IDC_DIALUP ? 0 : id == IDC_PPP ? 2 : 1;
        }
    }
    // The type decides what the phone, address and port cells show, so the rows are rebuilt;
    // method and mode appear in no cell, and their handlers skip this.
    FillList();
}

void CServiceSetupDlg::OnMethodRadio(UINT id) {
    if (!RadioOf(id)->isChecked()) {
        return;
    }
    for (UINT other : kMethodRadios) {
        RadioOf(other)->setChecked(other == id);
    }
    if (CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
        // Must agree with the positions in kMethodRadios, through which SyncRadios reads the value
        // back.
        profile->nLoginMethod = id == IDC_AUTOMATIC ? 0 : id == IDC_MANUAL ? 1 : 2;
    }
}

void CServiceSetupDlg::OnModeRadio(UINT id) {
    if (!RadioOf(id)->isChecked()) {
        return;
    }
    for (UINT other : kModeRadios) {
        RadioOf(other)->setChecked(other == id);
    }
    if (CONNECTION_PROFILE* profile = TheProfileList().Selected()) {
        // SyncRadios takes any nonzero value as the dedicated mode; a click stores 1.
        profile->bGui = id == IDC_DEDICATED ? 1 : 0;
    }
}

// Makes the row selected in the list box the current profile, which the radios and the wizard's
// pages then read and write. With no row selected the current profile stays as it was.
void CServiceSetupDlg::OnListClick() {
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    TheProfileList().nSelected = m_pList->indexOfTopLevelItem(selected.front());
    SyncRadios();
}

void CServiceSetupDlg::OnListDblClk() {
    // Brings the selection and the radios up to date first, so that they already match the row
    // while its dialog is open.
    OnListClick();
    OnChange();
}

// Runs the dialog that fits the selected profile and returns its result, or -1 when there is
// nothing to edit. The backup is filled only past both early returns, so an empty one tells
// OnChange that no dialog was run.
int CServiceSetupDlg::EditProfile() {
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    if (selected.isEmpty()) {
        return -1;
    }
    ProfileList& list = TheProfileList();
    list.nSelected = m_pList->indexOfTopLevelItem(selected.front());
    CONNECTION_PROFILE* profile = list.Selected();
    if (!profile) {
        return -1;
    }
    // A full copy with its index, taken before the dialog starts, since the dialogs work on the
    // current profile itself.
    m_editBackup.emplace(list.nSelected, *profile);
    // A LAN profile (1) gets the LAN settings; dial-up and PPP get the settings-change dialog.
    const int result = profile->nNetwork == 1 ? RunLanSetup(this) : CSettingChangeDlg(this).DoModal();
    FillList();
    return result;
}

void CServiceSetupDlg::OnChange() {
    // Drops a copy left from an earlier edit; otherwise the test below could restore that one when
    // EditProfile returns -1.
    m_editBackup.reset();
    if (EditProfile() == platform::IDOK || !m_editBackup) {
        return;
    }
    // A cancelled edit leaves the profile as it was before, whether or not it has been saved yet.
    ProfileList& list = TheProfileList();
    const auto& [index, before] = *m_editBackup;
    // The index is checked again because the dialog ran in between and the list may have become
    // shorter.
    if (index >= 0 && index < list.Count()) {
        *list.profiles[static_cast<std::size_t>(index)] = before;
    }
    // index and before refer into the backup, so it is released only after the copy back.
    m_editBackup.reset();
    // EditProfile has already refilled the list with the edited values; this shows the restored
    // ones.
    FillList();
}

void CServiceSetupDlg::OnDelete() {
    if (!DeleteSelectedProfile(TheProfileList())) {
        platform::MessageBox(this, pt::kKeepOne, pt::kInfo, platform::MB_OK);
        return;
    }
    // DeleteSelectedProfile has already moved the selection to a remaining profile, which is
    // selected here.
    FillList();
}

// Paints one row for the list: first the background, then the four cells from left to right at the
// current column widths. The painter belongs to the list, so its pen and brush are put back at the
// end.
void CServiceSetupDlg::OnDrawItem(QPainter& painter, const QRect& row, int index, bool selected) const {
    painter.save();
    const QColor fill = selected ? m_highlightColor : m_windowColor;
    painter.setPen(QPen(fill, 1));
    painter.setBrush(fill);
    // A one-pixel pen draws the outline one pixel beyond the rectangle's width and height, so a
    // row of 100 by 16 is drawn as 99 by 15 to fill exactly its own area.
    painter.drawRect(row.adjusted(0, 0, -1, -1));
    painter.setPen(selected ? m_highlightText : m_windowText);
    const QTreeWidgetItem* item = m_pList->topLevelItem(index);
    int left = row.left();
    // If no item has this index, only the background is painted.
    for (int column = 0; column < 4 && item; ++column) {
        const int width = m_pList->columnWidth(column);
        // Each text gets its own column's rectangle, so a long name is cut at the column's edge
        // and does not run into the phone number.
        painter.drawText(QRect(left, row.top(), width, row.height()), Qt::AlignLeft | Qt::AlignTop,
                         item->text(column));
        left += width;
    }
    painter.restore();
}
