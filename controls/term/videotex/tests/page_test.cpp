// page_test.cpp: a videotex page of our own (text in both sets, lines of each texture, filled and
// outlined shapes, arcs, mosaics and an input field) rendered and saved to the screenshots folder.
#include "controls/term/videotex/tests/videotex_test_support.h"
#include "platform/text/cp949.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <set>

namespace videotex::test {
namespace {

Bytes Text(const std::string& ascii) {
    return Bytes(ascii.begin(), ascii.end());
}

// Korean text through G1 and SO, in its 7-bit form.
Bytes Korean(const char* utf8) {
    Bytes out = {0x0E};
    for (unsigned char c : platform::Utf8ToCp949(utf8)) {
        out.push_back(c & 0x7F);
    }
    out.push_back(0x0F);
    return out;
}

Bytes At(int row, int column) {
    return {0x1C, static_cast<std::uint8_t>(0x20 + row), static_cast<std::uint8_t>(0x20 + column)};
}

Bytes Ink(int color) {
    return {0xBE, static_cast<std::uint8_t>(0xC0 | (color << 2))};
}

Bytes MoveTo(double x, double y) {
    return Bytes{0xA4} + Value(x, y);
}

TEST(VideotexPageTest, DrawsAPageOfEveryKindOfPicture) {
    StubView view;
    ScriptedVideotex vtx(view);
    vtx.CreateSurface(640, 480);
    Bytes page = Bytes{0x1B, 0x24, 0x29, 0x43} + Ink(8) + Bytes{0x0C};
    // Title row on a background colour.
    page = page + Bytes{0xBE, 0xF0, 0xCC} + At(19, 1) + Text("Videotex test page  ") + Korean("안녕하세요") +
           Text(" ") + Korean("화면");
    page = page + Ink(12) + MoveTo(0.05, 0.55) + Bytes{0xB5} + Value(0.2, 0) + Value(-0.1, 0.15); // triangle
    page =
        page + Ink(13) + Bytes{0xA3, 0xC4} + MoveTo(0.3, 0.55) + Bytes{0xB1} + Value(0.15, 0.12); // rectangle
    page = page + Bytes{0xA3, 0xC0} + Ink(10) + MoveTo(0.55, 0.6) + Bytes{0xAD} + Value(0.1, 0);  // disc
    page = page + Ink(15) + MoveTo(0.75, 0.55) + Bytes{0xAC} + Value(0.08, 0.08) + Value(0.08, -0.08); // arc
    for (int texture = 0; texture < 4; ++texture) {
        const double y = 0.45 - 0.03 * texture;
        page = page + Ink(11 + texture) + Bytes{0xA3, static_cast<std::uint8_t>(0xC0 | texture)} +
               MoveTo(0.05, y) + Bytes{0xA8} + Value(0.45, y);
    }
    page = page + Bytes{0xA3, 0xC0} + Ink(14) + MoveTo(0.55, 0.3) + Bytes{0xA1, 0xC8} + Value(4.0 / 640, 0) +
           Bytes{0xA8} + Value(0.95, 0.45) + Bytes{0xA1, 0xC8} + Value(0, 0); // a thick diagonal
    // Mosaics, solid then separated.
    page = page + Ink(12) + At(7, 1) + Bytes{0x1B, 0x2B, 0x7D, 0x1B, 0x6F};
    for (std::uint8_t c = 0x21; c < 0x40; ++c) {
        page.push_back(c);
    }
    page = page + Bytes{0xA1, 0xC8} + Value(0.005, 0.008) + Bytes{0x99} + At(6, 1); // separated, pel 3 x 4
    for (std::uint8_t c = 0x60; c < 0x7F; ++c) {
        page.push_back(c);
    }
    page = page + Bytes{0x9A, 0x0F} + Ink(7) + At(4, 1) + Text("Name:");
    page = page + Bytes{0xB8} + Value(0.2, 0.1) + Value(0.5, 0.0390625) + Bytes{0x9F};
    vtx.Run(page);
    for (unsigned char c : std::string("hello ") + platform::Utf8ToCp949("세계")) {
        vtx.TypeChar(c);
    }

    const QImage& image = *vtx.Picture();
    std::set<QRgb> colors;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            colors.insert(image.pixel(x, y));
        }
    }
    EXPECT_GE(colors.size(), 9u);
    EXPECT_EQ(image.pixel(384, 111) | 0xFF000000, qRgb(252, 0, 124)); // inside the disc
    EXPECT_TRUE(image.save(QString::fromStdString(lumo::test::ScreenshotDir() + "/videotex_page.png")));
}

} // namespace
} // namespace videotex::test
