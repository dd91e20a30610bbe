// game_info_panel.cpp: the panel's controls placed by template 2003 in 9-point "굴림체" units.
#include "controls/reriv/gameroom/game_info_panel.h"

#include "controls/reriv/gameroom/game_reader.h"
#include "controls/reriv/gameroom/play_texts.h"
#include "controls/reriv/gameroom/play_view.h"
#include "controls/reriv/reriv_resources.h"
#include "listwnd/dialog_layout.h"
#include "platform/text/cp949.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace reriv {

namespace {

// Builds the panel's child controls in the constructor and afterwards changes only their texts and
// pictures. The field table gives each value label a control id; SetText and Text find the label
// by that id and convert between the CP949 of the game room and Qt's Unicode. ShowFields and
// ShowClocks write separate groups of labels, so a clock update leaves the others alone. Keys,
// clicks on the turn pictures and presses on the left edge are handed to the play view, which is
// the panel's parent.
constexpr int kBorderStrip = 4;

// Position and size are in dialog units. The id must match the one ShowFields or ShowClocks writes
// to, because SetText passes over an id it can't find.
struct Field {
    int id;
    int x, y, w, h;
    Qt::Alignment align;
};

// clang-format off
constexpr Field kFields[] = {
    {2055, 5, 3, 167, 12, Qt::AlignCenter},   {2056, 40, 19, 30, 9, Qt::AlignCenter},
    {2057, 122, 19, 40, 9, Qt::AlignCenter},  {2058, 5, 70, 46, 11, Qt::AlignCenter},
    {2059, 53, 70, 46, 11, Qt::AlignCenter},  {2060, 5, 82, 46, 10, Qt::AlignLeft},
    {2061, 53, 82, 46, 10, Qt::AlignLeft},    {2067, 5, 92, 46, 10, Qt::AlignCenter},
    {2068, 53, 92, 46, 10, Qt::AlignCenter},  {2062, 5, 103, 93, 10, Qt::AlignCenter},
    {2064, 109, 45, 64, 10, Qt::AlignCenter}, {560, 109, 66, 64, 10, Qt::AlignRight},
    {2069, 110, 89, 26, 10, Qt::AlignCenter}, {2070, 144, 89, 26, 10, Qt::AlignCenter},
    {2065, 139, 103, 31, 10, Qt::AlignCenter},{2063, 5, 118, 167, 11, Qt::AlignCenter},
    {2066, 5, 130, 167, 11, Qt::AlignCenter},
};
// clang-format on

void AddLine(QWidget* parent, const DialogUnits& du, int x, int y, int w, int h, QFrame::Shadow shadow) {
    auto* line = new QFrame(parent);
    // The longer side decides the direction: 167 by 1 gives a horizontal line, 1 by 81 a vertical
    // one.
    line->setFrameShape(w > h ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(shadow);
    line->setGeometry(du.Rect(x, y, w, std::max(h, 1)));
}

} // namespace

CTurnButton::CTurnButton(QWidget* parent, int id) : QAbstractButton(parent) {
    setObjectName(QString::number(id));
    setFocusPolicy(Qt::NoFocus);
}

// A picture is loaded only when its number changes, so repeated calls with the same numbers are
// cheap. Both numbers start at 0, so passing 0 first loads nothing.
void CTurnButton::SetBitmaps(int up, int down) {
    if (up != up_) {
        up_ = up;
        upPicture_ = RerivBitmap(up);
    }
    if (down != down_) {
        down_ = down;
        downPicture_ = RerivBitmap(down);
    }
    update();
}

void CTurnButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& picture = isDown() ? downPicture_ : upPicture_;
    if (!picture.isNull()) {
        // The picture is stretched to the button's size, which depends on the dialog font.
        painter.drawPixmap(rect(), picture);
    }
}

CGameInfoPanel::CGameInfoPanel(CPlayView& view) : QWidget(&view), view_(view) {
    setObjectName(QString::number(kId));
    // Must come first, since every position below is converted through these units.
    const DialogUnits du = listwnd::SetUpDialog(this, listwnd::DialogFont(true, 9), "", 177, 143);
    // The captions take id -1 because their text is not changed later.
    listwnd::AddStatic(this, du, -1, reriv_text::kRoomNumberLabel, 14, 20, 26, 9);
    listwnd::AddStatic(this, du, -1, reriv_text::kRoomStateLabel, 103, 20, 18, 9);
    listwnd::AddStatic(this, du, -1, reriv_text::kGameDateLabel, 110, 37, 30, 9);
    listwnd::AddStatic(this, du, -1, reriv_text::kStopwatchLabel, 110, 58, 30, 9);
    listwnd::AddStatic(this, du, -1, reriv_text::kCountsLabel, 110, 80, 40, 9);
    listwnd::AddStatic(this, du, -1, reriv_text::kMoveNumberLabel, 110, 104, 28, 9);
    AddLine(this, du, 5, 31, 167, 1, QFrame::Sunken);
    AddLine(this, du, 103, 33, 1, 81, QFrame::Plain);
    AddLine(this, du, 5, 115, 167, 1, QFrame::Plain);
    for (const Field& field : kFields) {
        QLabel* label = listwnd::AddStatic(this, du, field.id, "", field.x, field.y, field.w, field.h);
        // AlignLeft and AlignRight say nothing about the vertical, so the centring is added here
        // for the whole table.
        label->setAlignment(field.align | Qt::AlignVCenter);
    }
    black_ = new CTurnButton(this, 2006);
    black_->setGeometry(du.Rect(5, 34, 46, 35));
    white_ = new CTurnButton(this, 2007);
    white_->setGeometry(du.Rect(53, 34, 46, 35));
    black_->SetBitmaps(1001, 1002);
    white_->SetBitmaps(1003, 1004);
    // The panel is the connection's context object, so the connection ends with it.
    connect(black_, &QAbstractButton::clicked, this, [this] { view_.FocusInput(); });
    connect(white_, &QAbstractButton::clicked, this, [this] { view_.FocusInput(); });
}

// The base handler isn't called, so the event stays accepted and Qt doesn't pass it on to the
// parent as well.
void CGameInfoPanel::keyPressEvent(QKeyEvent* event) {
    view_.KeyToInput(event->key(), event->text());
}

void CGameInfoPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().x() <= kBorderStrip) {
        // The view gets the point in its own coordinates, as the panel's parent.
        view_.DividerPress(mapToParent(event->position().toPoint()));
    }
}

void CGameInfoPanel::SetText(int id, const std::string& text) {
    if (auto* label = listwnd::ItemAs<QLabel>(this, id)) {
        label->setText(platform::FromCp949(text));
    }
}

// A missing control gives an empty string, the same as an empty label.
std::string CGameInfoPanel::Text(int id) const {
    const auto* label = listwnd::ItemAs<QLabel>(this, id);
    return label ? platform::ToCp949(label->text()) : std::string();
}

// Fills 14 of the 17 labels in the table; the other three belong to ShowClocks. The prefixes
// become part of the label, so Text(2060) returns them too.
void CGameInfoPanel::ShowFields(const GameFields& f) {
    SetText(2058, f.blackPlayer);
    SetText(2059, f.whitePlayer);
    SetText(2062, f.statusLine);
    SetText(2060, reriv_text::kCapturedPrefix + f.blackCaptured);
    SetText(2061, reriv_text::kCapturedPrefix + f.whiteCaptured);
    SetText(2063, f.lastMove);
    SetText(2056, std::to_string(f.roomNumber));
    SetText(2057, f.roomState);
    SetText(2065, std::to_string(f.moveNumber));
    SetText(2064, f.gameDate);
    SetText(2055, f.title);
    SetText(2066, f.messageLine);
    SetText(2069, reriv_text::kBlackPrefix + f.blackCount);
    SetText(2070, reriv_text::kWhitePrefix + f.whiteCount);
}

void CGameInfoPanel::ShowClocks(const GameFields& f, int stopwatch) {
    SetText(2067, f.blackClock);
    SetText(2068, f.whiteClock);
    SetText(560, std::to_string(stopwatch) + reriv_text::kSecondsUnit);
}

void CGameInfoPanel::SetTurnPictures(int blackUp, int blackDown, int whiteUp, int whiteDown) {
    black_->SetBitmaps(blackUp, blackDown);
    white_->SetBitmaps(whiteUp, whiteDown);
}

} // namespace reriv
