// tealface_ctrl.cpp: the skin control's selections and getters.
#include "controls/tealface/tealface_ctrl.h"

#include "controls/tealface/skin_bitmaps.h"
#include "controls/tealface/tealface_interface.h"
#include "platform/prompt/prompt.h"

#include <QPainter>

namespace {

// Its address is the module's instance handle: unique in the process while the module is loaded.
char g_skinModule;

// Writes the low 16 bits of value as a short. A zero address is skipped, so a caller can leave out
// an output it does not need; any other address must point to two writable bytes in this process.
void Put(LPARAM address, int value) {
    if (address != 0) {
        *reinterpret_cast<short*>(address) = static_cast<short>(value);
    }
}

// The 32-bit counterpart of Put, used for the region points. It writes four bytes, so the address
// must belong to a LONG and not to a short like the other outputs.
void PutLong(LPARAM address, int value) {
    if (address != 0) {
        *reinterpret_cast<LONG*>(address) = value;
    }
}

// Pairs addresses and values by position, so the order of the braces at each call matters: enabled
// bitmap, disabled bitmap, then sx, sy, dx, dy. A zero address drops only its own value.
void PutSix(LPARAM a, LPARAM b, LPARAM c, LPARAM d, LPARAM e, LPARAM f, std::array<int, 6> values) {
    const LPARAM addresses[] = {a, b, c, d, e, f};
    for (std::size_t i = 0; i < 6; ++i) {
        Put(addresses[i], values[i]);
    }
}

using C = CTealfaceCtrl;
using platform::DispMethod;

// Binds each dispatch id to the method that serves it. Invoke looks nowhere else, so a new method
// needs both an id in tealface_interface.h and an entry here before a client can call it by id.
const platform::DispatchMap<C> kDispatch{
    DispMethod<&C::GetInstanceHandle>(dispidGetInstanceHandle),
    DispMethod<&C::SetInitialize>(dispidSetInitialize),
    DispMethod<&C::GetWinStartPos>(dispidGetWinStartPos),
    DispMethod<&C::GetWinEndPos>(dispidGetWinEndPos),
    DispMethod<&C::GetButtonNums>(dispidGetButtonNums),
    DispMethod<&C::GetButtonRows>(dispidGetButtonRows),
    DispMethod<&C::GetButtonSize>(dispidGetButtonSize),
    DispMethod<&C::GetBitmapIDs>(dispidGetBitmapIDs),
    DispMethod<&C::GetButtonID>(dispidGetButtonID),
    DispMethod<&C::HasSmallBody>(dispidHasSmallBody),
    DispMethod<&C::HasRegion>(dispidHasRegion),
    DispMethod<&C::GetColorNums>(dispidGetColorNums),
    DispMethod<&C::HasDisplayWnd>(dispidHasDisplayWnd),
    DispMethod<&C::GetBodyRgnCount>(dispidGetBodyRgnCount),
    DispMethod<&C::GetBodyRgnPt>(dispidGetBodyRgnPt),
    DispMethod<&C::GetBodyBmpID>(dispidGetBodyBmpID),
    DispMethod<&C::GetCurMediaBMP>(dispidGetCurMediaBMP),
    DispMethod<&C::GetButtonIDEnable>(dispidGetButtonIDEnable),
    DispMethod<&C::SetBtnInit>(dispidSetBtnInit),
    DispMethod<&C::GetBtnbmpIDs>(dispidGetBtnbmpIDs),
    DispMethod<&C::GetBtnPos>(dispidGetBtnPos),
    DispMethod<&C::GetBtnRgnCount>(dispidGetBtnRgnCount),
    DispMethod<&C::GetBtnRgnPt>(dispidGetBtnRgnPt),
    DispMethod<&C::GetStatusWndPos>(dispidGetStatusWndPos),
    DispMethod<&C::GetNavigationWndPos>(dispidGetNavigationWndPos),
    DispMethod<&C::GetStatusBmpID>(dispidGetStatusBmpID),
    DispMethod<&C::GetScreenWndPos>(dispidGetScreenWndPos),
    DispMethod<&C::GetPaletteNums>(dispidGetPaletteNums),
    DispMethod<&C::GetPalette>(dispidGetPalette),
    DispMethod<&C::GetStatusWndBmp>(dispidGetStatusWndBmp),
    DispMethod<&C::SetMediaInfoBmp>(dispidSetMediaInfoBmp),
    DispMethod<&C::GetMuteInfoBmp>(dispidGetMuteInfoBmp),
    DispMethod<&C::GetRandomInfoBmp>(dispidGetRandomInfoBmp),
    DispMethod<&C::GetRepeatInfoBmp>(dispidGetRepeatInfoBmp),
    DispMethod<&C::GetPrefixInfoBmp>(dispidGetPrefixInfoBmp),
    DispMethod<&C::GetTimeInfoPos>(dispidGetTimeInfoPos),
    DispMethod<&C::GetTrackInfoPos>(dispidGetTrackInfoPos),
    DispMethod<&C::GetTitleInfoPos>(dispidGetTitleInfoPos),
    DispMethod<&C::GetPlayStatusInfoPos>(dispidGetPlayStatusInfoPos),
    DispMethod<&C::GetMediaInfoPos>(dispidGetMediaInfoPos),
    DispMethod<&C::GetTotalTimeInfoPos>(dispidGetTotalTimeInfoPos),
    DispMethod<&C::GetMediaInfoBmpID>(dispidGetMediaInfoBmpID),
    DispMethod<&C::GetHelpString>(dispidGetHelpString),
    DispMethod<&C::GetFMAMInfoBmpID>(dispidGetFMAMInfoBmpID),
    DispMethod<&C::GetFMAMInfoPos>(dispidGetFMAMInfoPos),
    DispMethod<&C::GetContactInfoBmp>(dispidGetContactInfoBmp),
    DispMethod<&C::GetBufferInfoPos>(dispidGetBufferInfoPos),
    DispMethod<&C::GetHerzInfoPos>(dispidGetHerzInfoPos),
    DispMethod<&C::AboutBox>(dispidTealfaceAboutBox),
};

} // namespace

CTealfaceCtrl::CTealfaceCtrl() = default;

// The map holds no instance of its own; passing *this lets one constant map serve every control.
HRESULT CTealfaceCtrl::Invoke(DISPID id, WORD flags, std::span<Variant> args, Variant* result) {
    return kDispatch.Invoke(*this, id, flags, args, result);
}

LPARAM CTealfaceCtrl::GetInstanceHandle() {
    return reinterpret_cast<LPARAM>(&g_skinModule);
}

// Copies the table row for the code into the members that the window, button and bitmap getters
// read, so it has to run before them. An unknown code also returns TRUE but changes nothing, and
// the getters go on answering for the previous selection, or with zeros if there was none.
BOOL CTealfaceCtrl::SetInitialize(short childWnd) {
    const skin::WindowPart* part = skin::FindWindowPart(childWnd);
    if (!part) {
        return TRUE;
    }
    m_ptWinStart = {part->startX, part->startY};
    m_ptWinEnd = {part->endX, part->endY};
    m_nButtons = part->buttons;
    m_nButtonRows = part->rows;
    m_sizeButton = {part->buttonWidth, part->buttonHeight};
    m_anButtonIds = part->ids;
    // When the row keeps the enable list, the flags stay those of an earlier selection, or all
    // zero on a new control, while the ids beside them are already the new ones.
    if (!part->keepsEnabled) {
        m_anButtonEnable = part->enabled;
    }
    // SetBtnInit writes this same member, so a later single-button selection replaces the bitmaps
    // chosen here.
    m_anBitmapIds = part->bitmaps;
    return TRUE;
}

void CTealfaceCtrl::GetWinStartPos(LPARAM x, LPARAM y) {
    Put(x, m_ptWinStart.first);
    Put(y, m_ptWinStart.second);
}

void CTealfaceCtrl::GetWinEndPos(LPARAM x, LPARAM y) {
    Put(x, m_ptWinEnd.first);
    Put(y, m_ptWinEnd.second);
}

short CTealfaceCtrl::GetButtonNums() {
    return m_nButtons;
}

short CTealfaceCtrl::GetButtonRows() {
    return m_nButtonRows;
}

void CTealfaceCtrl::GetButtonSize(LPARAM x, LPARAM y) {
    Put(x, m_sizeButton.first);
    Put(y, m_sizeButton.second);
}

// Index order follows skin::BitmapIds: normal, pressed, focus, disabled. The values come from
// whichever of SetInitialize and SetBtnInit last stored bitmaps.
void CTealfaceCtrl::GetBitmapIDs(LPARAM normal, LPARAM down, LPARAM focus, LPARAM disable) {
    Put(normal, m_anBitmapIds[0]);
    Put(down, m_anBitmapIds[1]);
    Put(focus, m_anBitmapIds[2]);
    Put(disable, m_anBitmapIds[3]);
}

// Accepts 0 to 19, the size of the array, and not just the indexes below GetButtonNums; -1 or 20
// gives 0.
short CTealfaceCtrl::GetButtonID(short index) {
    return index >= 0 && index < skin::kButtonSlots ? m_anButtonIds[static_cast<std::size_t>(index)] : 0;
}

short CTealfaceCtrl::GetButtonIDEnable(short index) {
    return index >= 0 && index < skin::kButtonSlots ? m_anButtonEnable[static_cast<std::size_t>(index)] : 0;
}

BOOL CTealfaceCtrl::HasSmallBody() {
    return TRUE;
}

BOOL CTealfaceCtrl::HasRegion() {
    return TRUE;
}

short CTealfaceCtrl::GetColorNums() {
    return 236;
}

BOOL CTealfaceCtrl::HasDisplayWnd() {
    return TRUE;
}

// Picks the body outline, remembers it for GetBodyRgnPt and returns its number of points. The
// large body is region 0 whatever the medium. For the small body, media 0, 70 and 90 give region 1
// and the tens from 10 to 60 give region 2: 40 gives 2, while 45 and 80 match neither and return
// 0.
short CTealfaceCtrl::GetBodyRgnCount(short media, short isSmall) {
    short region = -1;
    if (isSmall == 0) {
        region = 0;
    } else if (media == 0 || media == 70 || media == 90) {
        region = 1;
    } else if (media >= 10 && media <= 60 && media % 10 == 0) {
        region = 2;
    }
    // Returning before the store keeps the region chosen by an earlier call, so GetBodyRgnPt still
    // answers for that one.
    if (region < 0) {
        return 0;
    }
    m_nBodyRegion = region;
    return static_cast<short>(skin::BodyOutline(region).size());
}

// Reads the outline last chosen by GetBodyRgnCount, so call that first and then pass indexes from
// 0 to its count minus one. FALSE means neither output was written.
BOOL CTealfaceCtrl::GetBodyRgnPt(short index, LPARAM x, LPARAM y) {
    const auto points = skin::BodyOutline(m_nBodyRegion);
    if (index < 0 || index >= static_cast<int>(points.size())) {
        return FALSE;
    }
    PutLong(x, points[static_cast<std::size_t>(index)].first);
    PutLong(y, points[static_cast<std::size_t>(index)].second);
    return TRUE;
}

short CTealfaceCtrl::GetBodyBmpID(short, short isSmall) {
    return isSmall != 0 ? skin::kSmallBody : skin::kLargeBody;
}

short CTealfaceCtrl::GetCurMediaBMP(short media) {
    return skin::CurrentMediaBitmap(media);
}

// The arguments change order on the way to FindButton: button goes first, media serves as its
// state and isSmall as its layout. If the table has no match, the rectangle and bitmaps of the
// previous selection remain.
void CTealfaceCtrl::SetBtnInit(short media, short isSmall, short button) {
    skin::ButtonPlace place{};
    if (!skin::FindButton(button, media, isSmall, &place)) {
        return;
    }
    m_rcButton = place.rect;
    // With keepBitmaps only the rectangle moves; the bitmaps stay as the last SetInitialize or
    // SetBtnInit left them.
    if (!place.keepBitmaps) {
        m_anBitmapIds = place.bitmaps;
    }
}

void CTealfaceCtrl::GetBtnbmpIDs(LPARAM normal, LPARAM down, LPARAM focus, LPARAM disable) {
    GetBitmapIDs(normal, down, focus, disable);
}

void CTealfaceCtrl::GetBtnPos(LPARAM left, LPARAM top, LPARAM right, LPARAM bottom) {
    Put(left, m_rcButton.left);
    Put(top, m_rcButton.top);
    Put(right, m_rcButton.right);
    Put(bottom, m_rcButton.bottom);
}

// Stores the outline that GetBtnRgnPt then hands out point by point. A small layout or a button
// without an outline returns 0 and leaves the stored outline alone, so a count of 0 does not empty
// it.
short CTealfaceCtrl::GetBtnRgnCount(short button, short isSmall) {
    if (isSmall != 0) {
        return 0;
    }
    auto outline = skin::ButtonOutline(button);
    if (outline.empty()) {
        return 0;
    }
    // The count is taken from the member because outline has been moved from and its size can no
    // longer be relied on.
    m_aptButtonRegion = std::move(outline);
    return static_cast<short>(m_aptButtonRegion.size());
}

// Serves the outline kept by the last GetBtnRgnCount that returned points. Before that the vector
// is empty and every index gives FALSE.
BOOL CTealfaceCtrl::GetBtnRgnPt(short index, LPARAM x, LPARAM y) {
    if (index < 0 || index >= static_cast<int>(m_aptButtonRegion.size())) {
        return FALSE;
    }
    PutLong(x, m_aptButtonRegion[static_cast<std::size_t>(index)].first);
    PutLong(y, m_aptButtonRegion[static_cast<std::size_t>(index)].second);
    return TRUE;
}

BOOL CTealfaceCtrl::GetStatusWndPos(LPARAM sx, LPARAM sy, LPARAM ex, LPARAM ey) {
    Put(sx, 16);
    Put(sy, 168);
    Put(ex, 186);
    Put(ey, 231);
    return TRUE;
}

BOOL CTealfaceCtrl::GetNavigationWndPos(LPARAM sx, LPARAM sy, LPARAM ex, LPARAM ey) {
    Put(sx, 15);
    Put(sy, 234);
    Put(ex, 162);
    Put(ey, 248);
    return TRUE;
}

short CTealfaceCtrl::GetStatusBmpID(short) {
    return 1;
}

// Only media 0, 10, 50 and 60 have a screen rectangle. Its size follows from the corners: 150 by
// 100 for 0, 120 by 94 for 10 and 60, 160 by 100 for 50. Other media also return TRUE but write
// nothing, so the caller's variables keep their old contents.
BOOL CTealfaceCtrl::GetScreenWndPos(short media, LPARAM sx, LPARAM sy, LPARAM ex, LPARAM ey) {
    std::array<int, 4> place{};
    if (media == 0) {
        place = {23, 28, 173, 128};
    } else if (media == 10 || media == 60) {
        place = {51, 24, 171, 118};
    } else if (media == 50) {
        place = {12, 28, 172, 128};
    } else {
        return TRUE;
    }
    Put(sx, place[0]);
    Put(sy, place[1]);
    Put(ex, place[2]);
    Put(ey, place[3]);
    return TRUE;
}

short CTealfaceCtrl::GetPaletteNums() {
    return skin::kPaletteEntries;
}

BOOL CTealfaceCtrl::GetPalette(short index, LPARAM red, LPARAM green, LPARAM blue) {
    if (index < 0 || index >= skin::kPaletteEntries) {
        return FALSE;
    }
    const auto rgb = skin::PaletteEntry(index);
    Put(red, rgb[0]);
    Put(green, rgb[1]);
    Put(blue, rgb[2]);
    return TRUE;
}

short CTealfaceCtrl::GetStatusWndBmp(short) {
    return 998;
}

// Remembered for GetTimeInfoPos and GetPlayStatusInfoPos, where only the value 90 makes a
// difference.
void CTealfaceCtrl::SetMediaInfoBmp(short media) {
    m_nMediaInfo = media;
}

// The random, repeat, prefix and mute fields form one row from y 44 to 55, each 17 wide and
// starting 20 apart at x 73, 93, 113 and 133. Moving one changes the gap of 3 to its neighbours.
void CTealfaceCtrl::GetMuteInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx,
                                   LPARAM dy) {
    PutSix(enable, disable, sx, sy, dx, dy, {298, 304, 133, 44, 150, 55});
}

void CTealfaceCtrl::GetRandomInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx,
                                     LPARAM dy) {
    PutSix(enable, disable, sx, sy, dx, dy, {497, 496, 73, 44, 90, 55});
}

void CTealfaceCtrl::GetRepeatInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx,
                                     LPARAM dy) {
    PutSix(enable, disable, sx, sy, dx, dy, {494, 498, 93, 44, 110, 55});
}

void CTealfaceCtrl::GetPrefixInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx,
                                     LPARAM dy) {
    PutSix(enable, disable, sx, sy, dx, dy, {495, 499, 113, 44, 130, 55});
}

// For medium 90 the time lands on (112, 25), the same point GetTotalTimeInfoPos returns.
void CTealfaceCtrl::GetTimeInfoPos(LPARAM sx, LPARAM sy) {
    Put(sx, m_nMediaInfo == 90 ? 112 : 50);
    Put(sy, 25);
}

void CTealfaceCtrl::GetTrackInfoPos(LPARAM sx, LPARAM sy) {
    Put(sx, 13);
    Put(sy, 25);
}

void CTealfaceCtrl::GetTitleInfoPos(LPARAM sx, LPARAM sy) {
    Put(sx, 10);
    Put(sy, 4);
}

// For medium 90, x 100 lies just right of the buffer field, which ends at 97; the usual 40 falls
// inside the contact field, 10 to 61.
void CTealfaceCtrl::GetPlayStatusInfoPos(LPARAM sx, LPARAM sy) {
    Put(sx, m_nMediaInfo == 90 ? 100 : 40);
    Put(sy, 44);
}

void CTealfaceCtrl::GetMediaInfoPos(LPARAM sx, LPARAM sy) {
    Put(sx, 0);
    Put(sy, 44);
}

void CTealfaceCtrl::GetTotalTimeInfoPos(LPARAM sx, LPARAM sy) {
    Put(sx, 112);
    Put(sy, 25);
}

short CTealfaceCtrl::GetMediaInfoBmpID(std::string media) {
    return skin::MediaInfoBitmap(media);
}

// The second argument is ignored, so the text depends on the id alone.
std::string CTealfaceCtrl::GetHelpString(short id, short) {
    return skin::HelpString(id);
}

void CTealfaceCtrl::GetFMAMInfoBmpID(LPARAM fmEnable, LPARAM fmDisable, LPARAM amEnable, LPARAM amDisable) {
    Put(fmEnable, 1151);
    Put(fmDisable, 1152);
    Put(amEnable, 1153);
    Put(amDisable, 1154);
}

// Both pairs share x 40 and differ by 8 in y, so they are two stacked points and not the corners
// of a box as in GetMuteInfoBmp.
void CTealfaceCtrl::GetFMAMInfoPos(LPARAM sx, LPARAM sy, LPARAM dx, LPARAM dy) {
    Put(sx, 40);
    Put(sy, 23);
    Put(dx, 40);
    Put(dy, 31);
}

void CTealfaceCtrl::GetContactInfoBmp(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx,
                                      LPARAM dy) {
    PutSix(enable, disable, sx, sy, dx, dy, {1147, 1148, 10, 44, 61, 55});
}

// Despite its name it also returns two bitmap ids, 1149 and 1150, ahead of the corners.
void CTealfaceCtrl::GetBufferInfoPos(LPARAM enable, LPARAM disable, LPARAM sx, LPARAM sy, LPARAM dx,
                                     LPARAM dy) {
    PutSix(enable, disable, sx, sy, dx, dy, {1149, 1150, 64, 44, 97, 55});
}

void CTealfaceCtrl::GetHerzInfoPos(LPARAM sx, LPARAM sy) {
    Put(sx, 58);
    Put(sy, 23);
}

void CTealfaceCtrl::AboutBox() {
    platform::MessageBox(this, kTealfaceName, "About TEALFACE");
}

// Draws a plain ellipse and reads none of the skin state. The rectangle is one pixel smaller at
// the right and bottom because a one-pixel outline would otherwise fall outside the widget there
// and be clipped.
void CTealfaceCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawEllipse(rect().adjusted(0, 0, -1, -1));
}
