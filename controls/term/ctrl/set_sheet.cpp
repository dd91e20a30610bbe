// set_sheet.cpp: the settings sheet and its colour and general pages (set_sheet.h).
#include "controls/term/ctrl/set_sheet.h"

#include "controls/term/ctrl/hot_key_page.h"
#include "controls/term/settings/term_settings.h"
#include "platform/prompt/folder_dialog.h"
#include "platform/prompt/prompt.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace term;

namespace {

// Builds a tabbed settings dialog whose colour and general pages load stored values when
// constructed and hold the edits in widgets and members. CSetSheet::accept has the pages store
// their values in tab order and then closes the dialog; on those two pages Cancel stores nothing.
// Palette clicks travel through the picked callback to the colour page, which changes an index and
// repaints its sample. Browse buttons run a folder chooser and copy its answer into the matching
// edit. Settings text is CP949 and widget text is QString, so strings are converted at that
// border, as this helper does for labels.
QString Text(const char* cp949) {
    return platform::FromCp949(cp949);
}

QColor Color(int index) {
    // The mask keeps the index within 0 to 15, so 17 reads entry 1 and -1 reads entry 15. fromRgb
    // ignores the alpha bits, so the colour is opaque.
    return QColor::fromRgb(static_cast<QRgb>(kTermColors[index & 15]));
}

// A raised box: black outline, white top and left, grey right and bottom, filled inside.
void RaisedBox(QPainter& painter, const QRect& r, const QColor& fill) {
    painter.fillRect(r, fill);
    painter.setPen(Qt::black);
    // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and height.
    // Shrinking by one keeps the outline inside: a 28-pixel box is drawn as 27 and covers pixels 0
    // to 27.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.setPen(Qt::white);
    painter.drawLine(r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
    painter.drawLine(r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
    // Grey is drawn after white, so it wins the two corner pixels where the lines meet, top right
    // and bottom left.
    painter.setPen(QColor(128, 128, 128));
    painter.drawLine(r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    painter.drawLine(r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
}

bool FolderExists(const std::string& folder) {
    // isDir also refuses a path that names an ordinary file.
    return !folder.empty() && QFileInfo(platform::FromCp949(folder)).isDir();
}

} // namespace

// The palette.

CPaletteBox::CPaletteBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("5003"));
    // The size fits the pitch arithmetic: (132 - 20) / 4 + 4 gives a pitch of 32, with 28 for the
    // box and 4 for the gap. Boxes start at 4, 36, 68 and 100, and the last ends 4 pixels before
    // the edge.
    setFixedSize(132, 132);
}

QSize CPaletteBox::Pitch() const {
    // The distance from one box to the next, gap included. paintEvent and IndexAt both use it, so
    // drawing and hit testing stay in step.
    return QSize((width() - 20) / 4 + 4, (height() - 20) / 4 + 4);
}

int CPaletteBox::IndexAt(QPoint point) const {
    const QSize pitch = Pitch();
    // Tested before dividing, because integer division rounds towards zero: x = 1 would give (1 -
    // 2) / 32 = 0 and count as column 0.
    if (point.x() < 2 || point.y() < 2) {
        return -1;
    }
    // Cells start at 2 while boxes start at 4, so each 4-pixel gap is split between its
    // neighbours. Point (40, 70) gives column 38 / 32 = 1 and row 68 / 32 = 2, which is index 9; x
    // = 130 gives column 4 and so -1.
    const int col = (point.x() - 2) / pitch.width();
    const int row = (point.y() - 2) / pitch.height();
    return col >= 0 && col <= 3 && row >= 0 && row <= 3 ? row * 4 + col : -1;
}

void CPaletteBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QSize pitch = Pitch();
    const QSize box(pitch.width() - 4, pitch.height() - 4);
    for (int index = 0; index < 16; ++index) {
        // Row by row, the inverse of IndexAt: index 9 is column 1, row 2, and its box starts at
        // (36, 68).
        const QRect r(QPoint(4 + (index % 4) * pitch.width(), 4 + (index / 4) * pitch.height()), box);
        RaisedBox(painter, r, Color(index));
    }
}

void CPaletteBox::mousePressEvent(QMouseEvent* event) {
    const int index = IndexAt(event->position().toPoint());
    // An empty std::function throws when called, so picked is tested first. Margins and other
    // mouse buttons are ignored; the right button reports a background pick.
    if (index >= 0 && picked && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)) {
        picked(index, event->button() == Qt::RightButton);
    }
}

// The colour page.

CColorPage::CColorPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("102"));
    GetTermColors(text_, background_);
    auto* group =
        new QGroupBox(Text("\xB9\xE9\xB1\xD7\xB6\xF3\xBF\xEE\xB5\xE5/\xC6\xF9\xC6\xAE \xBB\xF6\xB1\xF2"),
                      this); // 백그라운드/폰트 색깔
    auto* palette = new CPaletteBox(group);
    sample_ = new QWidget(group);
    sample_->setObjectName(QStringLiteral("5002"));
    sample_->setFixedSize(150, 60);
    // The sample is a plain QWidget, so the page draws it by catching its paint events in
    // eventFilter.
    sample_->installEventFilter(this);
    // The conditional yields the member itself, not a copy, so the assignment changes background_
    // on a right click and text_ on a left one. The palette is a descendant of the page, so the
    // captured pointer stays valid while it can be clicked.
    palette->picked = [this](int index, bool background) {
        (background ? background_ : text_) = index;
        sample_->update();
    };
    fonts_ = new QComboBox(this);
    fonts_->setObjectName(QStringLiteral("186"));
    fonts_->setEditable(true);
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    fonts_->addItems(families);
    const QString stored = platform::FromCp949(GetTermFontName());
    // A stored font that is not installed is kept as edit text. Otherwise the box would stay on an
    // installed family and OK would replace the stored name.
    const int found = fonts_->findText(stored, Qt::MatchExactly);
    if (found >= 0) {
        fonts_->setCurrentIndex(found);
    } else {
        fonts_->setEditText(stored);
    }
    auto* grid = new QGridLayout(group);
    grid->addWidget(palette, 0, 0, 3, 1);
    grid->addWidget(new QLabel(Text("\xB1\xDB\xC0\xDA: \xBF\xDE\xC2\xCA\xB9\xF6\xC6\xB0"), group), 0,
                    1); // 글자: 왼쪽버튼
    grid->addWidget(new QLabel(Text("\xB9\xE8\xB0\xE6:\xBF\xC0\xB8\xA5\xC2\xCA \xB9\xF6\xC6\xB0"), group), 1,
                    1); // 배경:오른쪽 버튼
    grid->addWidget(sample_, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    auto* fontLabel = new QLabel(Text("\xB9\xD9\xC5\xC1\xB1\xDB\xB2\xC3[&F]:"), this); // 바탕글꼴[&F]:
    // The buddy link makes the label's &F mnemonic move the focus to the font box.
    fontLabel->setBuddy(fonts_);
    layout->addWidget(fontLabel);
    layout->addWidget(fonts_);
    layout->addStretch(1);
}

bool CColorPage::eventFilter(QObject* watched, QEvent* event) {
    // Painting on sample_ is allowed here because the filter runs during that widget's own paint
    // event. Returning true stops the widget from handling the event again.
    if (watched == sample_ && event->type() == QEvent::Paint) {
        QPainter painter(sample_);
        const QRect r = sample_->rect().adjusted(4, 4, -4, -4);
        RaisedBox(painter, r, Color(background_));
        // Set after RaisedBox, which leaves its own grey pen in the painter.
        painter.setPen(Color(text_));
        // This is the page's font, so the sample previews the colours and not the face chosen in
        // the box.
        painter.setFont(font());
        painter.drawText(r, Qt::AlignCenter, Text("\xC8\xAD\xB8\xE9\xB9\xE8\xBB\xF6")); // 화면배색
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CColorPage::OnOK() {
    SetTermColors(text_, background_);
    // currentText also returns a typed name, which is stored without being matched against the
    // list.
    SetTermFontName(platform::ToCp949(fonts_->currentText()));
}

// The general page.

CGeneralPage::CGeneralPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("107"));
    // Makes one check box from a control id, a CP949 label and a stored flag. The id becomes the
    // object name in decimal, and any nonzero BOOL ticks the box.
    const auto check = [this](int id, const char* label, BOOL on) {
        auto* box = new QCheckBox(Text(label), this);
        box->setObjectName(QString::number(id));
        box->setChecked(on != FALSE);
        return box;
    };
    smartMouse_ =
        check(1087, "\xBD\xBA\xB8\xB6\xC6\xAE \xB8\xB6\xBF\xEC\xBD\xBA", GetAutoMouse()); // 스마트 마우스
    autoDown_ = check(1015, "\xC0\xDA\xB5\xBF \xB9\xDE\xB1\xE2(&A)", GetAutoDown());
    autoUpload_ = check(1088, "\xC0\xDA\xB5\xBF \xBF\xC3\xB8\xAE\xB1\xE2(&U)", GetAutoUpload());
    autoExe_ =
        check(1016, "\xB9\xDE\xC0\xBA \xC6\xC4\xC0\xCF \xC0\xDA\xB5\xBF \xBD\xC7\xC7\xE0(&E)", GetAutoExe());
    autoLogin_ = check(1166, "\xC0\xDA\xB5\xBF \xC1\xA2\xBC\xD3 \xBB\xE7\xBF\xEB", GetAutoLogin());
    loginTime_ = new QSpinBox(this);
    loginTime_->setObjectName(QStringLiteral("1163"));
    // The range is set before the value because setValue clamps to the current range, and a new
    // QSpinBox only goes up to 99.
    loginTime_->setRange(kMinLoginTime, kMaxLoginTime);
    loginTime_->setValue(GetLoginTime());
    // These copies are the starting folders for Browse. Typing in an edit does not change them;
    // OnOK reads the edits instead.
    downFolder_ = GetDownDir();
    capFolder_ = GetCapDir();
    downDir_ = new QLineEdit(platform::FromCp949(downFolder_), this);
    downDir_->setObjectName(QStringLiteral("1023"));
    capDir_ = new QLineEdit(platform::FromCp949(capFolder_), this);
    capDir_->setObjectName(QStringLiteral("1025"));
    auto* browseDown = new QPushButton(Text("\xB0\xE6\xB7\xCE\xC3\xA3\xB1\xE2(&B)"), this);
    browseDown->setObjectName(QStringLiteral("1024"));
    auto* browseCap = new QPushButton(Text("\xB0\xE6\xB7\xCE\xC3\xA3\xB1\xE2(&J)"), this);
    browseCap->setObjectName(QStringLiteral("1026"));
    QObject::connect(browseDown, &QPushButton::clicked, this, [this] { Browse(downDir_, downFolder_); });
    QObject::connect(browseCap, &QPushButton::clicked, this, [this] { Browse(capDir_, capFolder_); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(smartMouse_, 0, 0, 1, 3);
    grid->addWidget(autoDown_, 1, 0, 1, 3);
    grid->addWidget(autoUpload_, 2, 0, 1, 3);
    grid->addWidget(autoExe_, 3, 0, 1, 3);
    grid->addWidget(downDir_, 4, 0, 1, 2);
    grid->addWidget(browseDown, 4, 2);
    grid->addWidget(capDir_, 5, 0, 1, 2);
    grid->addWidget(browseCap, 5, 2);
    grid->addWidget(autoLogin_, 6, 0, 1, 3);
    auto* wait = new QHBoxLayout;
    wait->addWidget(new QLabel(Text("\xB4\xEB\xB1\xE2\xBD\xC3\xB0\xA3"), this)); // 대기시간
    wait->addWidget(loginTime_);
    wait->addWidget(new QLabel(Text("\xC3\xCA"), this)); // 초
    wait->addStretch(1);
    // The grid takes ownership of the wait layout, which was created without a parent.
    grid->addLayout(wait, 7, 0, 1, 3);
    // Row 8 is empty and takes the spare height, keeping the controls at the top.
    grid->setRowStretch(8, 1);
}

bool CDirChooserDlg::DoModal() {
    platform::FolderRequest request;
    request.title = "\xB0\xE6\xB7\xCE \xBC\xB1\xC5\xC3"; // 경로 선택
    request.initialDir = folder_;
    const std::optional<std::string> chosen = platform::ChooseFolder(parent_, request);
    // On cancel folder_ keeps the starting folder, so callers should test the result before using
    // GetPath.
    if (chosen) {
        folder_ = *chosen;
    }
    return chosen.has_value();
}

void CGeneralPage::Browse(QLineEdit* edit, std::string& folder) {
    // The chooser works on its own copy, so a cancelled dialog changes neither the member nor the
    // edit. After a choice both are updated, and the next browse starts from the new folder.
    CDirChooserDlg chooser(this, folder);
    if (chooser.DoModal()) {
        folder = chooser.GetPath();
        edit->setText(platform::FromCp949(folder));
    }
}

void CGeneralPage::OnOK() {
    // The switches and the wait are stored before the folders are checked, so they are kept even
    // when a folder is refused.
    SetAutoMouse(smartMouse_->isChecked());
    SetAutoDown(autoDown_->isChecked());
    SetAutoUpload(autoUpload_->isChecked());
    SetAutoExe(autoExe_->isChecked());
    SetAutoLogin(autoLogin_->isChecked());
    SetLoginTime(loginTime_->value());
    const std::string down = platform::ToCp949(downDir_->text());
    // The folder is checked before SetDownDir, so a missing one shows a message and the stored
    // folder stays.
    if (!FolderExists(down)) {
        platform::MessageBox(
            this,
            "\xB4\xD9\xBF\xEE\xB7\xCE\xB5\xE5 \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE\xB8\xA6 \xC3\xA3\xC0\xBB "
            "\xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9",
            "", platform::MB_OK);
        return;
    }
    SetDownDir(down);
    const std::string capture = platform::ToCp949(capDir_->text());
    if (!FolderExists(capture)) {
        platform::MessageBox(
            this,
            "\xB0\xA5\xB9\xAB\xB8\xAE \xC0\xFA\xC0\xE5 \xB5\xF0\xB7\xBA\xC5\xE4\xB8\xAE\xB8\xA6 "
            "\xC3\xA3\xC0\xBB \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9",
            "", platform::MB_OK);
        return;
    }
    SetCapDir(capture);
}

// The sheet.

CSetSheet::CSetSheet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CSetSheet"));
    setWindowTitle(Text("\xC8\xAF\xB0\xE6\xBC\xB3\xC1\xA4")); // 환경설정
    auto* tabs = new QTabWidget(this);
    colorPage_ = new CColorPage(tabs);
    hotKeyPage_ = new CHotKeyPage(tabs);
    generalPage_ = new CGeneralPage(tabs);
    tabs->addTab(colorPage_, Text("\xB9\xD9\xC5\xC1\xC8\xAD\xB8\xE9")); // 바탕화면
    // The hot-key page supplies its own tab title, so it must be constructed before this call.
    tabs->addTab(hotKeyPage_, hotKeyPage_->windowTitle());
    tabs->addTab(generalPage_, Text("\xC0\xCF\xB9\xDD\xBC\xB3\xC1\xA4")); // 일반설정
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection reaches CSetSheet::accept and the pages are stored
    // before the dialog closes.
    QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
    if (parent != nullptr) {
        // The final size is needed before centring. For a parent centred at (500, 400) and a sheet
        // of 300 x 200, rect().center() is (149, 99) and the sheet goes to (351, 301).
        adjustSize();
        move(parent->mapToGlobal(parent->rect().center()) - rect().center());
    }
}

void CSetSheet::accept() {
    // The pages run before QDialog::accept, which ends exec; the frame reads the settings as soon
    // as exec returns.
    colorPage_->OnOK();
    hotKeyPage_->OnOK();
    generalPage_->OnOK();
    QDialog::accept();
}
