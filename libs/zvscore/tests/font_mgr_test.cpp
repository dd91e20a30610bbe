// font_mgr_test.cpp: the shared font cache: its key, the user count, the height rule and the face map.
#include "zvscore/font_mgr.h"
#include "zvscore/zvs_mgr.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Spelled as bytes, so the encoding of the source file has no influence on the name.
const char kGulim[] = "\xB1\xBC\xB8\xB2"; // 굴림

// Each AddFont counts one user and each DelFont takes one away; the entry leaves the cache with
// the second release.
TEST(FontMgrTest, SameAttributesShareOneFontUntilTheLastUserLetsGo) {
    CFontMgr mgr;
    const tagFONTATTR bold9{kGulim, 9, FONT_BOLD};
    QFont* first = mgr.AddFont(&bold9);
    std::string copy(kGulim); // the key compares the text, not the pointer
    const tagFONTATTR again{copy.c_str(), 9, FONT_BOLD};
    QFont* second = mgr.AddFont(&again);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(mgr.GetNodeNum(), 1);
    EXPECT_TRUE(first->bold());

    mgr.DelFont(first);
    EXPECT_EQ(mgr.SearchFont(first), first);
    mgr.DelFont(first);
    // The pointer is only a value to look up here; the font behind it is not touched any more.
    EXPECT_EQ(mgr.SearchFont(first), nullptr);
    EXPECT_EQ(mgr.GetNodeNum(), 0);
}

// Each of the other three differs from plain in one attribute, so every part of the key is tested
// alone. A negative size is a height in pixels: -12 gives 12.
TEST(FontMgrTest, StyleSizeAndCaseOfTheFaceMakeDistinctFonts) {
    CFontMgr mgr;
    const tagFONTATTR plain{"Arial", 9, 0};
    const tagFONTATTR italic{"Arial", 9, FONT_ITALIC};
    const tagFONTATTR pixels{"Arial", -12, 0};
    const tagFONTATTR lower{"arial", 9, 0};
    QFont* a = mgr.AddFont(&plain);
    QFont* b = mgr.AddFont(&italic);
    QFont* c = mgr.AddFont(&pixels);
    QFont* d = mgr.AddFont(&lower);
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(a, d);
    EXPECT_EQ(mgr.GetNodeNum(), 4);
    EXPECT_TRUE(b->italic());
    EXPECT_FALSE(a->italic());
    EXPECT_EQ(c->pixelSize(), 12);
}

TEST(FontMgrTest, PointSizesBecomeHeightsAt96PixelsPerInch) {
    const struct {
        int size;
        int height;
    } cases[] = {{9, 12}, {10, 13}, {12, 16}, {0, 0}, {-12, 12}, {127, 169}};
    for (const auto& c : cases) {
        EXPECT_EQ(FontCharHeight(c.size), c.height) << c.size;
    }
    CFontMgr mgr;
    const tagFONTATTR ten{kGulim, 10, 0};
    EXPECT_EQ(mgr.AddFont(&ten)->pixelSize(), 13);
}

// held has a single user, so a release counted against the wrong entry would remove it.
TEST(FontMgrTest, UnknownFontReleasedChangesNothing) {
    CFontMgr mgr;
    const tagFONTATTR attr{kGulim, 9, 0};
    QFont* held = mgr.AddFont(&attr);
    QFont stranger;
    mgr.DelFont(&stranger);
    mgr.DelFont(nullptr);
    EXPECT_EQ(mgr.SearchFont(held), held);
    EXPECT_EQ(mgr.GetNodeNum(), 1);
}

// The second name starts with the same four bytes as the first but maps to the fixed-width face,
// so the whole name has to be compared. A name without a mapping comes back unchanged.
TEST(FontMgrTest, KoreanAndFixedFacesMapOntoInstalledNanumFaces) {
    const struct {
        const char* page;
        const char* installed;
    } cases[] = {
        {"\xB1\xBC\xB8\xB2", "NanumGothic"},               // 굴림
        {"\xB1\xBC\xB8\xB2\xC3\xBC", "NanumGothicCoding"}, // 굴림체
        {"\xB5\xB8\xBF\xF2", "NanumGothic"},               // 돋움
        {"\xB9\xD9\xC5\xC1", "NanumMyeongjo"},             // 바탕
        {"Fixedsys", "NanumGothicCoding"},
        {"Arial", "Arial"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MapFontFace(c.page), QString::fromLatin1(c.installed)) << c.installed;
    }
    CFontMgr mgr;
    const tagFONTATTR fixed{"Fixedsys", 9, 0};
    // value(0) gives an empty string for an empty list, so a missing family fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(mgr.AddFont(&fixed)->families().value(0), QStringLiteral("NanumGothicCoding"));
}

// Fonts can only be shared if every caller gets the same manager.
TEST(FontMgrTest, EngineHasOneFontCache) {
    EXPECT_EQ(ZVSMgr::GetFontMgr(), ZVSMgr::GetFontMgr());
}

} // namespace
