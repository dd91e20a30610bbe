// stampyear_test.cpp: widened stamps compare in time order across the century turn and 2010.
#include "veskutil/stampyear.h"

#include <gtest/gtest.h>

TEST(StampYear, TwoDigitYearsBeforeTheCenturyTurnGet19AndTheRest20) {
    EXPECT_EQ(WidenStampYear("9912312359"), "199912312359");
    EXPECT_EQ(WidenStampYear("0001010000"), "200001010000");
    EXPECT_EQ(WidenStampYear("1103150930"), "201103150930");
    EXPECT_EQ(WidenStampYear(""), "");
    EXPECT_LT(WidenStampYear("9912312359"), WidenStampYear("0001010000"));
    EXPECT_LT(WidenStampYear("0912312359"), WidenStampYear("1001010000"))
        << "a stamp after 2010 is later than one of 2009";
}
