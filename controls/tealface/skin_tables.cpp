// skin_tables.cpp: the skin's window parts, buttons, outlines, help texts and media bitmaps.
#include "controls/tealface/skin_tables.h"

#include "platform/text/cp949.h"

#include <initializer_list>

namespace skin {
namespace {

// For button ids that do not follow one another. Slots after the list stay 0, because the array
// starts zeroed. The index is not checked, so a list may hold at most kButtonSlots ids, and each
// id must fit a short.
std::array<short, kButtonSlots> Ids(std::initializer_list<int> ids) {
    std::array<short, kButtonSlots> out{};
    int i = 0;
    for (const int id : ids) {
        out[static_cast<std::size_t>(i++)] = static_cast<short>(id);
    }
    return out;
}

// Consecutive ids from the first slot on: Range(1501, 10) fills slots 0 to 9 with 1501 to 1510 and
// leaves the rest 0. The count may not exceed kButtonSlots.
std::array<short, kButtonSlots> Range(int first, int count) {
    std::array<short, kButtonSlots> out{};
    for (int i = 0; i < count; ++i) {
        out[static_cast<std::size_t>(i)] = static_cast<short>(first + i);
    }
    return out;
}

// Positions 1..count enabled, except those listed (1-based).
std::array<short, kButtonSlots> Enabled(int count, std::initializer_list<int> except = {}) {
    // Enabled(10, {6, 9}) sets slots 0 to 9 to 1, then clears slots 5 and 8. The exceptions are
    // applied second, or the first loop would switch them on again. A position of 0 would index
    // outside the array, so counting must start at 1.
    std::array<short, kButtonSlots> out{};
    for (int i = 1; i <= count; ++i) {
        out[static_cast<std::size_t>(i - 1)] = 1;
    }
    for (const int position : except) {
        out[static_cast<std::size_t>(position - 1)] = 0;
    }
    return out;
}

// Only positions 1..last, and the extra one when given.
std::array<short, kButtonSlots> First(int last, int extra = 0) {
    // First(4, 6) switches on positions 1 to 4 and 6 and leaves 5 off. An extra of 0 means none,
    // which works because positions start at 1.
    std::array<short, kButtonSlots> out = Enabled(last);
    if (extra > 0) {
        out[static_cast<std::size_t>(extra - 1)] = 1;
    }
    return out;
}

// The placing and bitmaps that several window parts share; Part adds the code, ids and enabled
// flags. Where the bitmaps are strips listed in kBitmaps, their width is buttons times width: part
// 90 has 12 x 57 = 684, the width of bitmap 1106. Change one of these numbers and the strip no
// longer divides evenly.
struct Geometry {
    int startX, startY, endX, endY;
    short buttons, rows;
    int width, height;
    BitmapIds bitmaps;
};

constexpr Geometry kBar{8, 280, 270, 305, 10, 1, 26, 25, {592, 595, 591, 173}};
// Twelve buttons in two rows are six across: 6 x 26 = 156 fits between x 17 and 174, and 2 x 18 =
// 36 fits between y 234 and 271.
constexpr Geometry kPanel{17, 234, 174, 271, 12, 2, 26, 18, {590, 593, 594, 168}};
constexpr Geometry kSmall{77, 57, 252, 76, 10, 2, 21, 18, {876, 878, 877, 879}};
// The panel bitmaps common to the four families built in the loop of WindowParts.
constexpr BitmapIds kShared{789, 790, 791, 792};

// The values are matched to WindowPart's members by position. Many are plain integers, so a
// changed member order there could still compile and fill the wrong fields; keep the two in step.
WindowPart Part(short code, const Geometry& g, std::array<short, kButtonSlots> ids,
                std::array<short, kButtonSlots> enabled, bool keeps = false) {
    return {code,    g.startX, g.startY,  g.endX, g.endY,  g.buttons, g.rows,
            g.width, g.height, g.bitmaps, ids,    enabled, keeps};
}

// Takes the geometry by value, so the shared constant stays as it is and only the copy gets other
// bitmaps.
Geometry With(Geometry g, BitmapIds bitmaps) {
    g.bitmaps = bitmaps;
    return g;
}

// Built on the first call and kept until the program ends. FindWindowPart hands out pointers to
// its elements, so the vector must not be changed after it is built.
const std::vector<WindowPart>& WindowParts() {
    static const std::vector<WindowPart> parts = [] {
        const auto but69 = Enabled(10, {6, 9});
        const auto but6910 = Enabled(10, {6, 9, 10});
        std::vector<WindowPart> p = {
            Part(0, kBar, Range(1501, 10), Enabled(10)),
            Part(1, kPanel, Range(1551, 12), Enabled(12)),
            Part(2, kSmall, Range(1501, 10), Enabled(10)),
            Part(10, kBar, Range(1403, 10), but69),
            Part(11, With(kPanel, {175, 178, 553, 185}), Range(1413, 12), First(3)),
            Part(12, kSmall, Range(1403, 10), but69),
            Part(20, kBar, Range(2101, 10), but69),
            Part(21, With(kPanel, {186, 184, 556, 188}), Range(2151, 12), First(5)),
            Part(22, kSmall, Range(2101, 10), but69),
        };
        // Each family gives three parts from a code and a first id. For {30, 2201}: bar 30 and
        // small part 32 both use ids 2201 to 2210, and panel 31 uses 2251 to 2262, since its ids
        // start 50 higher.
        const std::pair<int, int> families[] = {{30, 2201}, {40, 2501}, {50, 2301}, {60, 1601}};
        for (const auto& [code, first] : families) {
            const int panelFirst = first + 50;
            p.push_back(Part(static_cast<short>(code), kBar, Range(first, 10), but6910));
            // Family 60 has panel positions 1 to 6 enabled. The other three have 1 to 4 and 6,
            // with 5 left off.
            p.push_back(Part(static_cast<short>(code + 1), With(kPanel, kShared), Range(panelFirst, 12),
                             code == 60 ? First(6) : First(4, 6)));
            p.push_back(Part(static_cast<short>(code + 2), kSmall, Range(first, 10), but6910));
        }
        // The strips 910 to 913 are 168 wide, eight buttons of 21. They are listed as 910, 912,
        // 911, 913 to get the order normal, pressed, focus, disabled.
        p.push_back(
            Part(70, {15, 281, 186, 300, 8, 1, 21, 19, {910, 912, 911, 913}}, Range(980, 8), Enabled(8)));
        // The ids jump about, so they are listed one by one. The strip is 84 wide, three buttons
        // of 28.
        p.push_back(Part(71, {193, 281, 277, 300, 3, 1, 28, 19, {914, 916, 915, 917}}, Ids({988, 994, 989}),
                         Enabled(3)));
        // The same eight button ids as part 70, at another place and with its own strips.
        p.push_back(
            Part(72, {77, 57, 252, 76, 8, 1, 21, 19, {1068, 1070, 1069, 1071}}, Range(980, 8), Enabled(8)));
        // Four rows of three: 3 x 57 = 171 is the distance from x 15 to 186. There are pictures
        // only for normal and pressed, so 1106 serves for focus and disabled as well.
        p.push_back(Part(90, {15, 235, 186, 298, 12, 4, 57, 16, {1106, 1107, 1106, 1106}}, Range(1060, 12),
                         Enabled(12)));
        // This part and the three after it give an empty enabled array, which is all zeros, and
        // pass true for keeps. The zeros here come with that flag and are not a list of positions
        // left out.
        p.push_back(
            Part(100, {194, 167, 277, 230, 4, 4, 83, 16, {922, 924, 923, 925}}, Range(1020, 4), {}, true));
        p.push_back(
            Part(110, {194, 234, 277, 276, 11, 3, 21, 14, {918, 920, 919, 921}}, Range(3200, 11), {}, true));
        p.push_back(
            Part(120, {185, 6, 213, 56, 3, 3, 28, 17, {885, 887, 886, 888}}, Range(3218, 3), {}, true));
        // The same ids as part 100, 1020 to 1023, with buttons 57 wide instead of 83; hence the
        // other strip, 980, of 4 x 57 = 228 pixels.
        p.push_back(
            Part(130, {14, 14, 71, 75, 4, 4, 57, 15, {980, 982, 981, 983}}, Range(1020, 4), {}, true));
        return p;
    }();
    return parts;
}

enum class Kind {
    kPlain,   // the same in every state
    kState90, // another rectangle in state 90
    kState0,  // bitmaps of state 0, others for every other state
    kState01, // bitmaps of states 0 and 1; other states keep theirs; small layout only for layout 1
};

// FindButton reads the large fields for layout 0 and the small ones otherwise. The 90 rectangles
// are read only for kState90 and the other bitmaps only for kState0 and kState01, so rows of other
// kinds leave them empty. A row whose kind is changed must have the matching fields filled in.
struct Button {
    short id;
    Kind kind;
    Rect large, large90;
    BitmapIds largeBitmaps, largeOther;
    Rect small, small90;
    BitmapIds smallBitmaps, smallOther;
};

const std::vector<Button>& Buttons() {
    using K = Kind;
    // Rectangles are left, top, right, bottom: {233, 144, 246, 157} is 13 x 13, the size of bitmap
    // 956. Bitmaps are in the order normal, pressed, focus, disabled, while the ids in kBitmaps
    // have focus before pressed; that is why the middle two look swapped, as in {956, 958, 957,
    // 959}. A button with no disabled picture repeats another one: 1200 uses 926 again, and 1010
    // uses its pressed 962.
    static const std::vector<Button> buttons = {
        {1000,
         K::kPlain,
         {233, 144, 246, 157},
         {},
         {956, 958, 957, 959},
         {},
         {236, 9, 249, 22},
         {},
         {956, 958, 957, 959},
         {}},
        {1010,
         K::kPlain,
         {248, 144, 262, 157},
         {},
         {960, 962, 961, 962},
         {},
         {251, 9, 264, 22},
         {},
         {960, 962, 961, 962},
         {}},
        {1020,
         K::kPlain,
         {263, 144, 276, 157},
         {},
         {964, 966, 965, 967},
         {},
         {266, 9, 279, 22},
         {},
         {964, 966, 965, 967},
         {}},
        {1030,
         K::kPlain,
         {203, 144, 216, 157},
         {},
         {952, 954, 953, 955},
         {},
         {206, 9, 219, 22},
         {},
         {952, 954, 953, 955},
         {}},
        {1100,
         K::kPlain,
         {183, 224, 199, 250},
         {},
         {3013, 3011, 3012, 3014},
         {},
         {113, 29, 124, 50},
         {},
         {3063, 3061, 3062, 3064},
         {}},
        {1110,
         K::kPlain,
         {220, 224, 236, 250},
         {},
         {3017, 3015, 3016, 3018},
         {},
         {139, 30, 150, 51},
         {},
         {3067, 3065, 3066, 3068},
         {}},
        {1120,
         K::kPlain,
         {196, 212, 222, 227},
         {},
         {3021, 3019, 3020, 3022},
         {},
         {121, 22, 142, 33},
         {},
         {3071, 3069, 3070, 3072},
         {}},
        {1130,
         K::kPlain,
         {196, 248, 223, 263},
         {},
         {3025, 3023, 3024, 3026},
         {},
         {121, 48, 142, 59},
         {},
         {3075, 3073, 3074, 3076},
         {}},
        {1140,
         K::kPlain,
         {200, 228, 218, 246},
         {},
         {3029, 3027, 3028, 3030},
         {},
         {125, 34, 138, 47},
         {},
         {3079, 3077, 3078, 3080},
         {}},
        {1200,
         K::kState90,
         {167, 233, 188, 256},
         {194, 233, 215, 256},
         {926, 928, 927, 926},
         {},
         {256, 31, 277, 54},
         {198, 31, 219, 54},
         {926, 928, 927, 926},
         {}},
        {1210,
         K::kState90,
         {167, 256, 188, 279},
         {194, 256, 215, 279},
         {929, 931, 930, 929},
         {},
         {256, 54, 277, 77},
         {198, 54, 219, 77},
         {929, 931, 930, 929},
         {}},
        {1220,
         K::kPlain,
         {17, 252, 44, 272},
         {},
         {932, 934, 933, 935},
         {},
         {76, 32, 103, 52},
         {},
         {1080, 1082, 1081, 1083},
         {}},
        {1230,
         K::kPlain,
         {47, 252, 74, 272},
         {},
         {936, 938, 937, 939},
         {},
         {106, 32, 133, 52},
         {},
         {1084, 1086, 1085, 1087},
         {}},
        {1240,
         K::kPlain,
         {77, 252, 104, 272},
         {},
         {940, 942, 941, 943},
         {},
         {136, 32, 163, 52},
         {},
         {1088, 1090, 1089, 1091},
         {}},
        {1250,
         K::kPlain,
         {107, 252, 134, 272},
         {},
         {944, 946, 945, 947},
         {},
         {166, 32, 193, 52},
         {},
         {1092, 1094, 1093, 1095},
         {}},
        {1260,
         K::kState0,
         {135, 252, 162, 272},
         {},
         {810, 812, 811, 810},
         {807, 809, 808, 807},
         {196, 32, 223, 52},
         {},
         {1096, 1098, 1097, 1096},
         {1099, 1101, 1100, 1099}},
        {1270,
         K::kPlain,
         {218, 144, 231, 157},
         {},
         {972, 974, 973, 975},
         {},
         {221, 9, 234, 22},
         {},
         {972, 974, 973, 975},
         {}},
        {1280,
         K::kPlain,
         {218, 144, 231, 157},
         {},
         {1060, 1062, 1061, 1063},
         {},
         {14, 61, 71, 75},
         {},
         {1060, 1062, 1061, 1063},
         {}},
        {1290,
         K::kPlain,
         {218, 144, 231, 157},
         {},
         {1102, 1104, 1103, 1105},
         {},
         {226, 32, 253, 52},
         {},
         {1102, 1104, 1103, 1105},
         {}},
        {1300,
         K::kPlain,
         {221, 233, 242, 256},
         {},
         {1108, 1110, 1109, 1108},
         {},
         {223, 31, 244, 54},
         {},
         {1156, 1158, 1157, 1156},
         {}},
        {1310,
         K::kPlain,
         {221, 256, 242, 279},
         {},
         {1111, 1113, 1112, 1111},
         {},
         {223, 54, 244, 77},
         {},
         {1159, 1161, 1160, 1159},
         {}},
        {1320,
         K::kState01,
         {210, 282, 226, 298},
         {},
         {1118, 1120, 1119, 1121},
         {1114, 1116, 1115, 1117},
         {164, 61, 178, 75},
         {},
         {1166, 1168, 1167, 1169},
         {1162, 1164, 1163, 1165}},
        {1330,
         K::kPlain,
         {228, 282, 244, 298},
         {},
         {1122, 1124, 1123, 1125},
         {},
         {181, 61, 195, 75},
         {},
         {1170, 1172, 1171, 1173},
         {}},
        {1340,
         K::kPlain,
         {248, 235, 278, 255},
         {},
         {1126, 1128, 1127, 1129},
         {},
         {250, 31, 280, 47},
         {},
         {1174, 1176, 1175, 1177},
         {}},
        {1350,
         K::kPlain,
         {248, 279, 278, 299},
         {},
         {1130, 1132, 1131, 1133},
         {},
         {250, 61, 280, 77},
         {},
         {1178, 1180, 1179, 1181},
         {}},
        {1360,
         K::kPlain,
         {248, 256, 278, 276},
         {},
         {1134, 1136, 1135, 1137},
         {},
         {250, 46, 280, 62},
         {},
         {1182, 1184, 1183, 1185},
         {}},
        {1370,
         K::kState01,
         {192, 282, 208, 298},
         {},
         {1142, 1144, 1143, 1145},
         {1138, 1140, 1139, 1141},
         {147, 61, 161, 75},
         {},
         {1190, 1192, 1191, 1193},
         {1186, 1188, 1187, 1189}},
        {1380,
         K::kPlain,
         {89, 129, 154, 147},
         {},
         {968, 970, 969, 968},
         {},
         {9, 8, 72, 24},
         {},
         {976, 978, 977, 976},
         {}},
        {1390,
         K::kPlain,
         {76, 61, 144, 75},
         {},
         {1155, 1155, 1155, 1155},
         {},
         {76, 61, 144, 75},
         {},
         {1155, 1155, 1155, 1155},
         {}},
        {1400,
         K::kPlain,
         {157, 129, 174, 147},
         {},
         {1211, 1213, 1212, 1214},
         {},
         {76, 61, 144, 75},
         {},
         {1211, 1213, 1212, 1214},
         {}},
        {1410,
         K::kPlain,
         {157, 129, 174, 147},
         {},
         {1215, 1217, 1216, 1218},
         {},
         {76, 61, 144, 75},
         {},
         {1215, 1217, 1216, 1218},
         {}},
        {1420,
         K::kPlain,
         {103, 5, 176, 17},
         {},
         {1219, 1221, 1220, 1222},
         {},
         {76, 61, 144, 75},
         {},
         {1219, 1221, 1220, 1222},
         {}},
    };
    return buttons;
}

} // namespace

// Returns null for an unknown code. Otherwise the pointer leads into the static table and stays
// valid; the caller does not own it.
const WindowPart* FindWindowPart(short code) {
    for (const WindowPart& part : WindowParts()) {
        if (part.code == code) {
            return &part;
        }
    }
    return nullptr;
}

// Needs a non-null place. When it returns false, nothing has been written there, so the caller's
// old values remain. Otherwise it fills in the layout's normal values first and then lets the
// button's kind replace what the state changes.
bool FindButton(short id, short state, short layout, ButtonPlace* place) {
    for (const Button& button : Buttons()) {
        if (button.id != id) {
            continue;
        }
        // Buttons of this kind exist in layouts 0 and 1 only. For the other kinds any layout but 0
        // counts as small, so layout 2 finds button 1000 but not 1320.
        if (button.kind == Kind::kState01 && layout != 0 && layout != 1) {
            return false;
        }
        const bool large = layout == 0;
        place->rect = large ? button.large : button.small;
        place->bitmaps = large ? button.largeBitmaps : button.smallBitmaps;
        // Set on every successful call, so that a place used again does not carry the flag over
        // from an earlier button.
        place->keepBitmaps = false;
        switch (button.kind) {
        case Kind::kState90:
            // Only the position changes: in layout 0 button 1200 goes from x 167 to x 194 and
            // keeps its size and bitmaps.
            if (state == 90) {
                place->rect = large ? button.large90 : button.small90;
            }
            break;
        case Kind::kState0:
            // Button 1260 in layout 0 shows the set starting with 810 in state 0 and the one
            // starting with 807 in any other state.
            if (state != 0) {
                place->bitmaps = large ? button.largeOther : button.smallOther;
            }
            break;
        case Kind::kState01:
            // Button 1320 in layout 0 has 1118 for state 0 and 1114 for state 1. Any further state
            // sets keepBitmaps, while place->bitmaps still holds the state 0 ids; a caller must
            // look at the flag before using them.
            if (state == 1) {
                place->bitmaps = large ? button.largeOther : button.smallOther;
            } else if (state != 0) {
                place->keepBitmaps = true;
            }
            break;
        case Kind::kPlain:
            break;
        }
        return true;
    }
    return false;
}

std::vector<std::pair<int, int>> ButtonOutline(short button) {
    // Points count from the button's own corner, and each outline repeats its first point to
    // close. The first four fit the large rectangles: 1100 is 16 x 26 there, and its points run
    // from 0 to 15 and 0 to 25. The layout is not a parameter, so these shapes do not follow the
    // small one. An empty result means the button has no outline here.
    switch (button) {
    case 1100:
        return {{6, 0}, {0, 6}, {0, 19}, {6, 25}, {12, 25}, {15, 22}, {15, 3}, {12, 0}, {6, 0}};
    case 1110:
        return {{3, 0}, {0, 3}, {0, 22}, {3, 25}, {10, 25}, {15, 20}, {15, 6}, {9, 0}, {3, 0}};
    case 1120:
        return {{7, 0}, {0, 7}, {0, 10}, {4, 14}, {22, 14}, {25, 11}, {25, 7}, {18, 0}, {7, 0}};
    case 1130:
        return {{3, 0}, {0, 3}, {0, 7}, {7, 14}, {20, 14}, {26, 8}, {26, 3}, {23, 0}, {3, 0}};
    case 1200:
        return {{9, 0}, {0, 9}, {0, 13}, {3, 16}, {25, 16}, {25, 0}, {9, 0}};
    case 1210:
        return {{3, 0}, {0, 3}, {0, 7}, {9, 16}, {25, 16}, {25, 0}, {3, 0}};
    default:
        return {};
    }
}

std::string HelpString(short id) {
    // The keys include the button ids of the window parts, such as 980 to 987 for parts 70 and 72
    // and 1020 to 1023 for parts 100 and 130. The array holds only pointers to literals, so it
    // costs nothing to keep.
    static const std::pair<short, const char*> kTexts[] = {
        {980, "파일 열기"},      {981, "재생"},           {982, "멈춤"},       {983, "정지"},
        {984, "이전트랙"},       {985, "되감기"},         {986, "빠른 탐색"},  {987, "다음 트랙"},
        {988, "전체 화면"},      {989, "CD 열기/닫기"},   {990, "임의 순서"},  {991, "반복 재생"},
        {992, "앞부분 재생"},    {993, "목록 편집"},      {994, "환경 설정"},  {995, "Veskaro98 실행"},
        {996, "화면 넣기/빼기"}, {997, "Glimmer Player"}, {1006, "도움말"},    {1007, "아이콘"},
        {1008, "종료"},          {1009, "UI 변경"},       {1010, "소리 조절"}, {1011, "음소거"},
        {1012, "소리 낮춤"},     {1013, "소리 높임"},     {1014, "볼륨"},      {1015, "미디어 선택"},
        {1020, "오디오 파일"},   {1021, "비디오 파일"},   {1022, "오디오 CD"}, {1023, "라디오"},
        {1050, "채널 높임"},     {1051, "채널 낮춤"},     {1052, "재생"},      {1053, "멈춤"},
        {1054, "채널 편집"},     {1055, "채널 찾기"},     {1056, "파일 열기"},
    };
    for (const auto& [key, text] : kTexts) {
        if (key == id) {
            // The literals are taken as UTF-8 and converted on each call, so the result is a new
            // CP949 string. An id without a text gives an empty string.
            return platform::Utf8ToCp949(text);
        }
    }
    return {};
}

short MediaInfoBitmap(const std::string& type) {
    // The comparison is exact: capitals and no dot. "MP3" gives 1009, but "mp3" matches nothing
    // and gets the fallback. The order of the rows does not matter, since no name occurs twice.
    static const std::pair<const char*, short> kTypes[] = {
        {"AVI", 1000}, {"DAT", 1001}, {"MPEG", 1002}, {"MPG", 1003}, {"QT", 1005},
        {"MOV", 1004}, {"WAV", 1006}, {"MID", 1007},  {"RMI", 1008}, {"MP3", 1009},
        {"IMS", 1010}, {"RA", 1011},  {"CD", 1012},
    };
    for (const auto& [name, bitmap] : kTypes) {
        if (type == name) {
            return bitmap;
        }
    }
    // An unknown type gets the same bitmap as "CD", so the result is always a usable id and
    // callers cannot tell the two cases apart.
    return 1012;
}

short CurrentMediaBitmap(short media) {
    // Codes go in tens and must match exactly: 15 gives 0, which means no bitmap. Codes 30 to 60
    // share one picture. From 70 to 110 the ids go up by two, 1050 to 1058, and these are the 57 x
    // 15 marks in kBitmaps.
    switch (media) {
    case 0:
        return 3090;
    case 10:
        return 3091;
    case 20:
        return 3092;
    case 30:
    case 40:
    case 50:
    case 60:
        return 3093;
    case 70:
        return 1050;
    case 80:
        return 1052;
    case 90:
        return 1054;
    case 100:
        return 1056;
    case 110:
        return 1058;
    default:
        return 0;
    }
}

} // namespace skin
