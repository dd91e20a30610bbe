// stock_screens.cpp: the screen table and the record codes' receivers.
#include "controls/stock/stock_screens.h"

#include <algorithm>
#include <iterator>

namespace {

using V = StockView;

// Describes the stock screens and routes incoming records to the view that shows them. A screen is
// found by its number in this table, while a record goes from its code to an index, from the index
// to a view and from the view to a control id: S-T25 gives 6, then D, then 517. The views of
// screens 21 to 75 stand both here and in ViewOfRecordCode, so a change to one must be made in the
// other. Caption ids do not follow the numbers throughout (48 has 4038, 49 has 4060), so they
// cannot be computed.
constexpr StockScreen kScreens[] = {
    {21, 21, 4011, V::A, 1, false}, {22, 22, 4012, V::B, 1, true},   {23, 80, 4013, V::A, 1, false},
    {24, 24, 4014, V::E, 1, false}, {25, 25, 4015, V::D, 5, false},  {26, 26, 4016, V::B, 4, true},
    {27, 27, 4017, V::B, 3, true},  {28, 28, 4018, V::B, 2, true},   {29, 29, 4019, V::A, 0, true},
    {30, 30, 4020, V::E, 0, false}, {31, 31, 4021, V::C, 0, true},   {32, 32, 4022, V::B, 0, false},
    {33, 33, 4023, V::A, 3, true},  {34, 34, 4024, V::E, 3, false},  {35, 35, 4025, V::A, 0, true},
    {36, 36, 4026, V::A, 0, false}, {37, 37, 4027, V::A, 0, false},  {38, 38, 4028, V::A, 0, false},
    {39, 39, 4029, V::A, 0, false}, {40, 40, 4030, V::A, 0, false},  {41, 41, 4031, V::A, 0, false},
    {42, 42, 4032, V::A, 0, false}, {43, 43, 4033, V::A, 0, false},  {44, 44, 4034, V::A, 0, false},
    {45, 45, 4035, V::A, 0, false}, {46, 82, 4036, V::B, 0, true},   {47, 81, 4037, V::B, 0, false},
    {48, 48, 4038, V::B, 0, false}, {49, 49, 4060, V::B, 0, false},  {50, 50, 4061, V::B, 0, false},
    {51, 51, 4039, V::A, 1, false}, {52, 52, 4040, V::B, 1, true},   {53, 53, 4041, V::D, 5, false},
    {54, 54, 4042, V::B, 0, true},  {55, 55, 4043, V::B, 0, true},   {56, 56, 4044, V::A, 6, false},
    {57, 57, 4045, V::A, 9, false}, {58, 58, 4046, V::A, 6, false},  {59, 59, 4047, V::B, 0, true},
    {60, 60, 4048, V::B, 0, true},  {61, 79, 4049, V::A, 8, false},  {62, 62, 4050, V::A, 6, false},
    {63, 63, 4051, V::B, 0, false}, {64, 64, 4052, V::B, 0, true},   {65, 65, 4053, V::B, 0, false},
    {66, 66, 4054, V::B, 7, true},  {67, 67, 4055, V::B, 1, true},   {68, 68, 4056, V::B, 1, true},
    {69, 69, 4057, V::B, 1, true},  {70, 70, 4058, V::B, 0, true},   {71, 71, 4059, V::B, 0, true},
    {72, 72, 4062, V::B, 0, true},  {73, 73, 4063, V::F, 10, false}, {74, 74, 4064, V::F, 11, false},
    {75, 75, 4065, V::A, 1, false}, {79, 79, 4049, V::A, 8, false},  {80, 80, 4013, V::A, 1, false},
    {81, 81, 4037, V::B, 0, false}, {82, 82, 4036, V::B, 0, true},
};

} // namespace

// The search does not rely on the table's order, and the first match wins. The result points into
// the constant table, so it stays valid and must not be freed. The aliases 79 to 82 have rows of
// their own, so a stored sentAs value can be looked up again.
const StockScreen* FindStockScreen(int number) {
    const auto* found = std::find_if(std::begin(kScreens), std::end(kScreens),
                                     [number](const StockScreen& screen) { return screen.number == number; });
    return found == std::end(kScreens) ? nullptr : found;
}

int LookupStockRecordCode(std::string_view record) {
    // Five characters must be present before the digits at positions 3 and 4 are read; whatever
    // follows them is ignored.
    if (record.size() < 5) {
        return 0;
    }
    const std::string_view code = record.substr(0, 5);
    if (code == "S-SCD") {
        return 1;
    }
    if (code.substr(0, 3) != "S-T" || code[3] < '0' || code[3] > '9' || code[4] < '0' || code[4] > '9') {
        return 0;
    }
    const int screen = (code[3] - '0') * 10 + (code[4] - '0');
    // Subtracting 19 leaves 0 for no match and 1 for S-SCD, so S-T21 gives 2 and S-T75 gives 56.
    // The aliases 79 to 82 fall outside the range and give 0.
    return screen >= 21 && screen <= 75 ? screen - 19 : 0;
}

StockView ViewOfRecordCode(int index) {
    if (index < 2 || index > 56) {
        return V::None;
    }
    // Adding 19 undoes the subtraction in LookupStockRecordCode, so the cases read as screen
    // numbers; both places must use the same offset.
    switch (index + 19) {
    case 21:
    case 23:
    case 29:
    case 33:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43:
    case 44:
    case 45:
    case 51:
    case 56:
    case 57:
    case 58:
    case 61:
    case 62:
    case 75:
        return V::A;
    case 31:
        return V::C;
    case 25:
    case 53:
        return V::D;
    case 24:
    case 30:
    case 34:
        return V::E;
    case 73:
    case 74:
        return V::F;
    case 22:
    case 26:
    case 27:
    case 28:
    case 32:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 52:
    case 54:
    case 55:
    case 59:
    case 60:
    case 63:
    case 64:
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
    case 70:
    case 71:
    case 72:
        return V::B;
    default:
        return V::None; // 76 to 78 and the unlisted numbers (S-T47..50 are B above)
    }
}

// None gives 0, which is the id of none of the six views. The ids are not evenly spaced, so they
// cannot be derived from the enum's order.
int ViewControlId(StockView view) {
    switch (view) {
    case V::A:
        return 511;
    case V::B:
        return 513;
    case V::C:
        return 515;
    case V::D:
        return 517;
    case V::E:
        return 518;
    case V::F:
        return 521;
    default:
        return 0;
    }
}
