// option_dlg.cpp: the messenger's options and their preview.
#include "controls/memo/option_dlg.h"

#include "controls/memo/core/memo_ids.h"
#include "controls/memo/core/memo_records.h"
#include "controls/memo/exposure_dlg.h"
#include "controls/memo/memo_ctrl.h"
#include "controls/memo/memo_modal.h"
#include "controls/memo/messenger_dlg.h"
#include "platform/prompt/colour_dialog.h"
#include "platform/text/cp949.h"
#include "veskutil/specialchar.h"
#include "veskutil/specialchar_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A COLORREF holds red in the lowest byte, then green, then blue. 0x00FF8040 gives red 64, green
// 128, blue 255.
QColor FromRef(memo::COLORREF c) {
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The reverse of FromRef; an alpha value is dropped.
memo::COLORREF ToRef(const QColor& c) {
    return memo::Rgb(static_cast<BYTE>(c.red()), static_cast<BYTE>(c.green()), static_cast<BYTE>(c.blue()));
}

QString Text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The sample lines of slots 0 to 11, and the line of the members after them.
constexpr const char* kSamples[12] = {
    "[Fr:ID_1] 첫번째 메모의 색상: 앞으로 ID_1이(가) 보낸 메모는 이 색상으로 표시됩니다.",
    "[Fr:ID_2] 두번째 메모의 색상: 앞으로 ID_2이(가) 보낸 메모는 이 색상으로 표시됩니다.",
    "[Fr:ID_3] 마우스 왼쪽 버튼을 두번 누르면 색상을 바꿀 수 있습니다.",
    "[Fr:ID_4] 배경색을 바꾸려면 마우스 오른쪽 버튼을 두번 누르세요.",
    "[Fr:ID_5] ID 목록(트리)에서 Ctrl 키를 누르고 아이템을 클릭하면 메모 수신자가 추가됩니다.",
    "[Fr:ID_6] 받은 메모를 누르면 그 메모를 보낸 사람이 메모 수신자로 설정됩니다.",
    "[Fr:ID_7] Smiley 문자 삽입시, 단축키를 이용하면 편리합니다.",
    "[Fr:ID_8] 노란색 메세지 윈도우가 나타났을때 윈도우를 클릭하거나 ESC키를 누르면 곧바로 사라집니다.",
    "[Fr:ID_9] 떴다 ID의 현재상태를 갱신하려먼 +기호를 두번 눌러 트리를 접었다가 다시 펼쳐주세요.",
    "[Fr:ID_10] ID 목록(트리)에서 ID나 그룹은 끌어놓기(Drag and Drop)방식으로 옮길 수 있습니다.",
    "[Fr:ID_11] 열한번째 메모의 색상: 앞으로 ID_11이(가) 보낸 메모는 이 색상으로 표시됩니다.",
    "[Fr:ID_12] 열두번째 메모의 색상: 앞으로 ID_12이(가) 보낸 메모는 이 색상으로 표시됩니다.",
};
constexpr char kOthers[] = "[Fr:ID_13~] 열두번째 이후의 메모 색상";
// The member's ID goes in twice, which is why FillPreview counts its length twice for the buffer.
constexpr char kOwnLine[] = "[Fr:%s] %s님의 메모 색상입니다.";

// The preview list passes its double clicks to the dialog.
class PreviewList : public CMemoListBox {
public:
    // The dialog is passed as the list's owner, so the preview asks it for colours and the time
    // setting rather than asking the messenger.
    PreviewList(CMemoOptionDlg& dialog, QWidget* parent)
        : CMemoListBox(dialog, parent, 206, true), dialog_(dialog) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        // A right double click picks the background wherever it falls; any other button needs a
        // line under it, and on the empty area it does nothing.
        if (event->button() == Qt::RightButton) {
            dialog_.PickBackground();
        } else if (QListWidgetItem* item = itemAt(event->position().toPoint())) {
            dialog_.PickLineColour(row(item));
        }
    }

private:
    CMemoOptionDlg& dialog_;
};

} // namespace

// Keeps '|' out of the header and footer as they are typed, and keeps Return and Enter from
// travelling on to the dialog.
void COptionEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    // Paste is handled first because the key's own text does not show what the clipboard holds.
    // The field is cleaned afterwards: pasting "a|b" leaves "ab". setText puts the cursor at the
    // end.
    if (event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        QString cleaned = text();
        cleaned.remove(QLatin1Char('|'));
        setText(cleaned);
        return;
    }
    if (typed.contains(QLatin1Char('|')) || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Takes characters sent as IME messages, which do not pass through keyPressEvent, so record
// breakers are removed here as well. The open-status query is answered with 1.
LRESULT COptionEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM) {
    if (msg == WM_IME_CONTROL && wParam == IMC_GETOPENSTATUS) {
        return 1;
    }
    if (msg == WM_IME_CHAR && wParam != 0) {
        const std::string bytes = platform::ImeCharBytes(wParam);
        insert(platform::FromCp949(memo::WithoutRecordBreakers(bytes)));
    }
    return 0;
}

// Builds the controls and ties them to m_values, which the preview reads through the owner
// interface. The values are put into the controls later, in OnInitDialog.
CMemoOptionDlg::CMemoOptionDlg(CMessengerDlg& window)
    : CDialog(&window), m_window(window), m_values(window.Settings()),
      m_bAutoActivation(window.AutoActivation()) {
    setObjectName("252");
    setWindowTitle(Text("환경설정"));
    setFixedSize(460, 430);
    const auto label = [this](const char* text, QRect where) {
        auto* widget = new QLabel(Text(text), this);
        widget->setGeometry(where);
    };
    label("머리말", QRect(10, 10, 60, 20));
    m_pHeader = new COptionEdit(this);
    m_pHeader->setObjectName("1004");
    m_pHeader->setGeometry(70, 10, 150, 20);
    label("꼬리말", QRect(230, 10, 60, 20));
    m_pFooter = new COptionEdit(this);
    m_pFooter->setObjectName("1005");
    m_pFooter->setGeometry(290, 10, 160, 20);
    const char* schemes[3] = {"Windows 표준", "기본(Default)", "사용자 정의"};
    for (int i = 0; i < 3; ++i) {
        m_pSchemes[i] = new QRadioButton(Text(schemes[i]), this);
        m_pSchemes[i]->setObjectName(QString::number(203 + i));
        m_pSchemes[i]->setGeometry(10 + i * 130, 40, 125, 20);
        // clicked comes from the user's click and not from setChecked, so OnInitDialog has to call
        // SetScheme itself after checking a button.
        connect(m_pSchemes[i], &QRadioButton::clicked, this, [this, i] { SetScheme(i); });
    }
    const auto check = [this](int id, const char* text, QRect where) {
        auto* box = new QCheckBox(Text(text), this);
        box->setObjectName(QString::number(id));
        box->setGeometry(where);
        return box;
    };
    m_pLarge = check(207, "큰 이미지 사용", QRect(10, 64, 200, 20));
    m_pTime = check(224, "받은 시간 보이기", QRect(230, 64, 200, 20));
    m_pAutoStart = check(221, "떴다 ID 자동 시작", QRect(10, 88, 200, 20));
    m_pAutoAdd = check(223, "메모 보낸 사람을 ID 목록에 추가", QRect(230, 88, 220, 20));
    m_pEnglish = check(258, "알림에 영문 ID 사용", QRect(10, 112, 200, 20));
    m_pKeep = check(225, "부재중 메모 자동 저장", QRect(230, 112, 220, 20));
    // toggled also fires on setChecked. The handler uses m_pPreview, which is created further
    // down, so no box may be checked before then.
    connect(m_pLarge, &QCheckBox::toggled, this, [this](bool on) {
        m_values.largeIcons = on;
        m_pPreview->SetLargeIcons(on);
    });
    connect(m_pTime, &QCheckBox::toggled, this, [this](bool on) {
        m_values.showTime = on;
        m_pPreview->viewport()->update();
    });
    m_pPreview = new PreviewList(*this, this);
    m_pPreview->setGeometry(10, 140, 440, 240);
    auto* special = new QPushButton(Text("특수문자(&S)"), this);
    special->setObjectName("3");
    special->setGeometry(10, 394, 100, 26);
    // Clicking the special-character button takes the focus from the edit, so the last focused
    // edit is remembered. The header is the target until one of the two has had the focus.
    m_pLastEdit = m_pHeader;
    // The signal belongs to the application; naming the dialog as context ends the connection when
    // the dialog is destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The comparison with the two edits is what makes the cast below valid.
        if (now == m_pHeader || now == m_pFooter) {
            m_pLastEdit = static_cast<COptionEdit*>(now);
        }
    });
    connect(special, &QPushButton::clicked, this, [this] {
        DoSpecialCodeInputFunc(nullptr, m_pLastEdit->GetSafeHwnd());
        m_pLastEdit->setFocus();
    });
    auto* exposure = new QPushButton(Text("버디 리스트 세부설정..."), this);
    exposure->setObjectName("244");
    exposure->setGeometry(118, 394, 160, 26);
    connect(exposure, &QPushButton::clicked, this, [this] { RunExposure(); });
    auto* ok = new QPushButton(Text("확인"), this);
    ok->setObjectName("1");
    ok->setGeometry(290, 394, 76, 26);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    auto* cancel = new QPushButton(Text("취소"), this);
    cancel->setObjectName("2");
    cancel->setGeometry(374, 394, 76, 26);
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

BOOL CMemoOptionDlg::OnInitDialog() {
    m_pHeader->setText(platform::FromCp949(m_values.header));
    m_pFooter->setText(platform::FromCp949(m_values.footer));
    m_pAutoStart->setChecked(m_bAutoActivation);
    m_pTime->setChecked(m_values.showTime);
    m_pAutoAdd->setChecked(m_values.autoAdd);
    m_pEnglish->setChecked(m_values.englishId);
    m_pKeep->setChecked(m_values.autoKeep);
    FillPreview();
    // The stored scheme is used as an index and must lie between 0 and 2.
    m_pSchemes[m_values.scheme]->setChecked(true);
    // Runs after the preview is filled and also sets the large-icon box, which is why that box is
    // missing from the list above.
    SetScheme(m_values.scheme);
    return TRUE;
}

// The row order is a contract with PickLineColour: row 0 is the member's own line, rows 1 to 12
// are slots 0 to 11, and row 13 stands for the remaining senders.
void CMemoOptionDlg::FillPreview() {
    const std::string own = m_window.UserId();
    // The size is taken from the UTF-8 format, whose Hangul takes three bytes against two in
    // CP949, so the converted text fits. The ID is inserted after the conversion and is not
    // converted itself.
    std::vector<char> first(std::strlen(kOwnLine) + 2 * own.size() + 8);
    std::snprintf(first.data(), first.size(), platform::Utf8ToCp949(kOwnLine).c_str(), own.c_str(),
                  own.c_str());
    m_pPreview->AddLine(first.data(), {own, {}, memoid::kIconOwn, -1});
    for (int i = 0; i < 12; ++i) {
        m_pPreview->AddLine(platform::Utf8ToCp949(kSamples[i]),
                            {"ID_" + std::to_string(i + 1), {}, memoid::kIconFirstSlot + i, i});
    }
    m_pPreview->AddLine(platform::Utf8ToCp949(kOthers), {"ID_13", {}, memoid::kIconOther, -2});
    m_pPreview->scrollToTop();
}

// Schemes 0 and 1 overwrite the colours and the icon size, taking window and text colours from the
// current palette. Scheme 2 leaves the values as they are, so changing from 1 to 2 starts the
// member's own scheme from the defaults.
void CMemoOptionDlg::SetScheme(int scheme) {
    m_values.scheme = scheme;
    const QPalette palette = QGuiApplication::palette();
    const memo::COLORREF window = ToRef(palette.base().color());
    const memo::COLORREF text = ToRef(palette.text().color());
    if (scheme == 0) {
        m_values.largeIcons = false;
        m_values.background = window;
        m_values.own = text;
        m_values.other = text;
        m_values.slotColours.fill(text);
    } else if (scheme == 1) {
        m_values.largeIcons = true;
        m_values.background = window;
        m_values.own = text;
        m_values.other = memo::kDefaultOtherColour;
        m_values.slotColours = memo::kDefaultSlotColours;
    }
    m_pLarge->setChecked(m_values.largeIcons);
    // The icon size can be chosen freely only in the member's own scheme; the other two fix it.
    m_pLarge->setEnabled(scheme == 2);
    // Called directly because toggled does not fire when the box already had this state.
    m_pPreview->SetLargeIcons(m_values.largeIcons);
    m_pPreview->viewport()->update();
}

void CMemoOptionDlg::PickLineColour(int row) {
    // Colours can be changed only in scheme 2, as the other schemes set them on their own. A
    // negative row means no line.
    if (m_values.scheme != 2 || row < 0) {
        return;
    }
    // Rows map to values in the order FillPreview adds them: row 0 is the own colour, row 5 is
    // slotColours[4], and row 13 is the colour of the others.
    memo::COLORREF* target = row == 0    ? &m_values.own
                             : row <= 12 ? &m_values.slotColours[static_cast<std::size_t>(row - 1)]
                                         : &m_values.other;
    if (const auto chosen = platform::ChooseColour(this, FromRef(*target))) {
        *target = ToRef(*chosen);
        m_pPreview->viewport()->update();
    }
}

void CMemoOptionDlg::PickBackground() {
    if (m_values.scheme != 2) {
        return;
    }
    // A cancelled colour dialog gives no value, and the background stays.
    if (const auto chosen = platform::ChooseColour(this, FromRef(m_values.background))) {
        m_values.background = ToRef(*chosen);
        m_pPreview->viewport()->update();
    }
}

// Reads the controls that do not write to m_values as they change. The scheme, colours and icon
// size are there already from their handlers.
void CMemoOptionDlg::OnOK() {
    // The edits filter keys, but text can also come in by the context menu or by dropping, so it
    // is cleaned once more before it can reach a record.
    m_values.header = memo::WithoutRecordBreakers(platform::ToCp949(m_pHeader->text()));
    m_values.footer = memo::WithoutRecordBreakers(platform::ToCp949(m_pFooter->text()));
    m_values.showTime = m_pTime->isChecked();
    m_values.autoAdd = m_pAutoAdd->isChecked();
    m_values.englishId = m_pEnglish->isChecked();
    m_values.autoKeep = m_pKeep->isChecked();
    m_bAutoActivation = m_pAutoStart->isChecked();
    // Called last, so the values are complete when the dialog ends.
    CDialog::OnOK();
}

void CMemoOptionDlg::RunExposure() {
    // Both dialogs are guarded because either may be destroyed during the modal run; the exposure
    // dialog is a child and goes with this one.
    const QPointer<CMemoOptionDlg> alive(this);
    QPointer<CBuddyExposureDlg> dialog = new CBuddyExposureDlg(m_window.ExposureMode(), m_window.AllowList(),
                                                               m_window.DenyList(), m_window, this);
    // The control can reach the dialog through this pointer while it is open.
    m_window.Ctrl().SetExposureDlg(dialog);
    RunMemoModal(*dialog);
    if (!alive || !dialog) {
        return;
    }
    // The pointer is cleared before the delete below, so the control does not keep a dead dialog.
    m_window.Ctrl().SetExposureDlg(nullptr);
    if (dialog->ResultFlag() == 1) {
        // The result goes to the messenger at once. Cancelling the options afterwards does not
        // take it back.
        m_window.SetExposure(dialog->Mode(), dialog->AllowText(), dialog->DenyText());
    }
    delete dialog.data();
}

// Answers from the values being edited, so a new choice shows in the preview before OK.
QColor CMemoOptionDlg::ListBackground() const {
    return FromRef(m_values.background);
}

QColor CMemoOptionDlg::SlotColour(int slot) const {
    // The own line is tested first, because -1 would otherwise fall under the range test below and
    // get the others' colour. Slot -2 does fall there, as intended for senders without a slot.
    if (slot == -1) {
        return FromRef(m_values.own);
    }
    if (slot < 0 || slot > 11) {
        return FromRef(m_values.other);
    }
    return FromRef(m_values.slotColours[static_cast<std::size_t>(slot)]);
}

bool CMemoOptionDlg::ShowsTime() const {
    return m_values.showTime;
}
