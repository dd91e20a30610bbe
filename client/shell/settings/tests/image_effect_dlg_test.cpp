// image_effect_dlg_test.cpp: the image-effect dialog's buttons and types, the button checked for a
// stored type, and what OK and Cancel leave in "IMAGE EFFECT"/"EffectType".
#include "client/shell/settings/image_effect_dlg.h"
#include "client/shell/settings/tests/settings_fixture.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <gtest/gtest.h>

namespace {

class ImageEffectDlgTest : public SettingsTest {
protected:
    // The default of -100 marks a missing value and cannot be confused with -1, which the dialog
    // stores for no effect. The cast turns the unsigned profile number back into a signed one, so
    // a stored -1 reads as -1.
    int Stored() const { return static_cast<int>(app_.GetProfileInt("IMAGE EFFECT", "EffectType", -100)); }

    // The dialog's controls carry their decimal id as object name, so 1044 is looked up as "1044".
    QRadioButton* Button(const CImageEffectDlg& dialog, UINT id) const {
        return dialog.findChild<QRadioButton*>(QString::number(id));
    }
    // Returns the id of the first checked button, or 0 when none is checked; the button ids start
    // at 1031, so 0 is free for that.
    UINT Checked(const CImageEffectDlg& dialog) const {
        for (const QRadioButton* button : dialog.findChildren<QRadioButton*>()) {
            if (button->isChecked()) {
                return button->objectName().toUInt();
            }
        }
        return 0;
    }
};

} // namespace

TEST(ImageEffectButtons, EachTypeHasItsButton) {
    struct Case {
        int type;
        UINT id;
    };
    // The cases sit where the numbering breaks. Up to 12 the id is the type plus 1031, then 13 and
    // 14 are swapped, as are 15 and 16. Type 24 takes the last button, 1059, which moves 25 to 28
    // down by one: 25 gives 1055.
    const Case cases[] = {{-1, 1031}, {1, 1032},  {12, 1043}, {13, 1045}, {14, 1044}, {15, 1047},
                          {16, 1046}, {17, 1048}, {23, 1054}, {24, 1059}, {25, 1055}, {28, 1058}};
    for (const Case& c : cases) {
        EXPECT_EQ(CImageEffectDlg::ButtonOfType(c.type), c.id) << c.type;
        EXPECT_EQ(CImageEffectDlg::TypeOfButton(c.id), c.type) << c.id;
    }
    // 0, 29 and -2 lie just outside the valid types, and the answer for them is id 0.
    EXPECT_EQ(CImageEffectDlg::ButtonOfType(0), 0u);
    EXPECT_EQ(CImageEffectDlg::ButtonOfType(29), 0u);
    EXPECT_EQ(CImageEffectDlg::ButtonOfType(-2), 0u);

    QSet<UINT> ids;
    // The set drops duplicates. With 28 types and -1 it holds 29 ids only if none repeats, and a
    // range of 1031 to 1059 then leaves no gap.
    for (int type = 1; type <= 28; ++type) {
        ids.insert(CImageEffectDlg::ButtonOfType(type));
    }
    ids.insert(CImageEffectDlg::ButtonOfType(-1));
    EXPECT_EQ(ids.size(), 29) << "1031 to 1059, one each";
    EXPECT_EQ(*std::min_element(ids.begin(), ids.end()), 1031u);
    EXPECT_EQ(*std::max_element(ids.begin(), ids.end()), 1059u);
}

TEST_F(ImageEffectDlgTest, StoredTypeIsCheckedAndAClickChangesIt) {
    // 13 belongs to a swapped pair, so a plain offset would check 1044 instead of 1045.
    app_.WriteProfileInt("IMAGE EFFECT", "EffectType", 13);
    CImageEffectDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.objectName(), "144");
    EXPECT_EQ(dialog.findChildren<QRadioButton*>().size(), 29);
    EXPECT_EQ(Checked(dialog), 1045u);
    Button(dialog, 1044)->click();
    EXPECT_EQ(dialog.GetEffectType(), 14);
    EXPECT_EQ(Checked(dialog), 1044u) << "one choice at a time";
    // The push buttons are named by id as well: "1" is OK and "2" is Cancel.
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(Stored(), 14);

    const QString dir = QString::fromStdString(lumo::test::ScreenshotDir());
    QDir().mkpath(dir);
    EXPECT_TRUE(dialog.grab().save(dir + "/image-effect-dlg.png"));
}

TEST_F(ImageEffectDlgTest, TypeOutsideTheTableShowsNoneAndOkKeepsIt) {
    app_.WriteProfileInt("IMAGE EFFECT", "EffectType", 99);
    CImageEffectDlg dialog;
    dialog.show();
    // The button for no effect is only what is displayed. The dialog still holds 99, and OK writes
    // that back as long as no button is clicked.
    EXPECT_EQ(Checked(dialog), 1031u);
    dialog.findChild<QPushButton*>("1")->click();
    EXPECT_EQ(Stored(), 99);
}

TEST_F(ImageEffectDlgTest, MissingTypeIsNoneAndCancelWritesNothing) {
    {
        CImageEffectDlg dialog;
        dialog.show();
        EXPECT_EQ(dialog.GetEffectType(), -1);
        EXPECT_EQ(Checked(dialog), 1031u);
        Button(dialog, 1050)->click();
        dialog.findChild<QPushButton*>("2")->click();
    }
    // Still the missing marker: neither opening the dialog nor the click on 1050 reached the
    // profile.
    EXPECT_EQ(Stored(), -100);
    CImageEffectDlg dialog;
    dialog.show();
    dialog.findChild<QPushButton*>("1")->click();
    // OK without a click writes -1, so from here on the value exists.
    EXPECT_EQ(Stored(), -1);
}

TEST_F(ImageEffectDlgTest, OpensCentredOnItsFrame) {
    QWidget frame;
    frame.setGeometry(100, 100, 800, 600);
    frame.show();
    CImageEffectDlg dialog(&frame);
    dialog.show();
    const QPoint off = dialog.geometry().center() - frame.geometry().center();
    // A tolerance of 2 pixels absorbs the rounding of both centres to whole pixels.
    EXPECT_LE(std::abs(off.x()), 2);
    EXPECT_LE(std::abs(off.y()), 2);
}
