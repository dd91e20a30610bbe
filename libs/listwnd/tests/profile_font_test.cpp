// profile_font_test.cpp: a profile font read with its defaults, one-byte fields keeping their low
// byte and an over-long face cut at a character boundary.
#include "listwnd/profile_font.h"
#include "listwnd_fixture.h"

#include <gtest/gtest.h>
#include <string>

using namespace listwnd_test;

TEST(ProfileFont, EmptySectionGivesTheDefaults) {
    OwnerWindow owner;
    LOGFONT font;
    ReadProfileFont(owner, "List Font", font);
    EXPECT_EQ(font.lfHeight, -16);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_EQ(font.lfCharSet, 129);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 11);
    EXPECT_EQ(font.lfItalic, 0);
    EXPECT_STREQ(font.lfFaceName, "\xB9\xD9\xC5\xC1\xC3\xBC");
}

TEST(ProfileFont, StoredValuesWinAndOnlyTheirSectionCounts) {
    OwnerWindow owner;
    owner.profile["Viewer Font/HEIGHT"] = "-20";
    owner.profile["Viewer Font/ITALIC"] = "257"; // low byte 1
    owner.profile["Viewer Font/FACENAME"] = "NanumGothic";
    owner.profile["List Font/WEIGHT"] = "700";
    LOGFONT font;
    ReadProfileFont(owner, "Viewer Font", font);
    EXPECT_EQ(font.lfHeight, -20);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_STREQ(font.lfFaceName, "NanumGothic");
}

TEST(ProfileFont, LongFaceIsCutWithoutSplittingACharacter) {
    OwnerWindow owner;
    std::string face(30, 'a');
    face += "\xB0\xA1\xB0\xA1"; // two double-byte syllables: byte 31 would split the first
    owner.profile["List Font/FACENAME"] = face;
    LOGFONT font;
    ReadProfileFont(owner, "List Font", font);
    EXPECT_EQ(std::string(font.lfFaceName), std::string(30, 'a'));
}
