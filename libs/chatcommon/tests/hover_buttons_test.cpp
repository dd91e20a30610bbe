// hover_buttons_test.cpp: the hover bar's hit test, its one hint at a time and where the hint goes,
// the hint leaving with the mouse or the bar, and the picture buttons' up and pressed pictures.
#include "chatcommon/hover_buttons.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>
#include <memory>

namespace {

using chatcommon::CChatHintTip;
using chatcommon::CHoverBar;
using chatcommon::CHoverBitmapButton;
using chatcommon::CHoverButton;

// The bar hands this number to its hint, which carries it as its object name.
constexpr int kHintId = 700;

// The bar takes this function as its source of fonts by point size, so a test can call it with the
// same size and measure what the bar measured.
QFont TestFont(int points) {
    QFont font(QStringLiteral("Monospace"));
    font.setPointSize(points);
    return font;
}

// Two text buttons side by side; the second one's rectangle also covers the first's right half,
// so the order of the hit test shows.
class TestBar : public CHoverBar {
public:
    explicit TestBar(QWidget& window) : CHoverBar(window, kHintId, TestFont) {
        first = new CHoverButton(*this, QStringLiteral("1"));
        // The object name holds the button's id as text; HintText gets it back as the number 11.
        first->setObjectName(QStringLiteral("11"));
        first->setGeometry(0, 0, 40, 20);
        second = new CHoverButton(*this, QStringLiteral("2"));
        second->setObjectName(QStringLiteral("12"));
        second->setGeometry(20, 0, 40, 20);
        setGeometry(0, 50, 100, 20);
    }
    std::string HintText(int id) const override { return id == 11 ? "first" : "second one"; }

    CHoverButton* first;
    CHoverButton* second;

protected:
    std::vector<QAbstractButton*> HoverButtons() const override { return {first, second}; }
};

class HoverBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(200, 120);
        bar = new TestBar(window);
        window.show();
    }
    QPoint At(QWidget* widget, QPoint local) const { return widget->mapToGlobal(local); }
    // sendEvent delivers before it returns, so a test can look at the hint on the next line. No
    // button is held, which makes this a plain hover.
    void Send(QWidget* widget, QEvent::Type type, QPoint local) {
        QMouseEvent move(type, local, widget->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    QWidget window;
    TestBar* bar = nullptr;
};

TEST_F(HoverBarTest, TheFirstButtonInOrderShowsOneHintBelowTheCursor) {
    // x 30 in the first button is x 10 in the second, since the second starts at 20, so both hold
    // this point.
    bar->ShowHintAt(At(bar->first, QPoint(30, 5)));
    CChatHintTip* hint = bar->Hint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Text(), "first") << "where both buttons hold the point, the first in order wins";
    EXPECT_EQ(hint->parentWidget(), &window);
    EXPECT_EQ(hint->objectName(), QString::number(kHintId));
    // The hint is a child of the window, so its position is in window coordinates: the cursor's
    // point, 16 pixels lower.
    EXPECT_EQ(hint->pos(), window.mapFromGlobal(At(bar->first, QPoint(30, 5))) + QPoint(0, 16));
    const auto [charWidth, lineHeight] = CChatHintTip::Measure(TestFont(10));
    // "first" has five characters, so the hint is five character widths wide and one line high.
    EXPECT_EQ(hint->size(), QSize(charWidth * 5, lineHeight));

    // x 35 in the second button is x 55 in the bar, past the first button's right edge at 40, so
    // only the second button could answer here.
    bar->ShowHintAt(At(bar->second, QPoint(35, 5)));
    EXPECT_EQ(bar->Hint(), hint) << "a shown hint is never replaced";
    EXPECT_EQ(bar->Hint()->Text(), "first");
}

TEST_F(HoverBarTest, NothingOutsideTheButtons) {
    // x 90 is still inside the bar, which is 100 wide, but past the second button's right edge at
    // 60.
    bar->ShowHintAt(At(bar, QPoint(90, 5)));
    EXPECT_EQ(bar->Hint(), nullptr);
}

TEST_F(HoverBarTest, TheHintGoesWhenTheMouseLeavesTheButtonOrTheBarGoes) {
    Send(bar->second, QEvent::MouseMove, QPoint(30, 5));
    ASSERT_NE(bar->Hint(), nullptr);
    EXPECT_EQ(bar->Hint()->Text(), "second one");
    // y 25 is below the 20-pixel button, yet the event is sent to that button, so the hint must go
    // by the position in the event.
    Send(bar->second, QEvent::MouseMove, QPoint(30, 25));
    EXPECT_EQ(bar->Hint(), nullptr) << "a move outside the button";

    // A plain Enter event carries no position, so the hint has to come up without one.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(bar->first, &enter);
    ASSERT_NE(bar->Hint(), nullptr);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar->first, &leave);
    EXPECT_EQ(bar->Hint(), nullptr);

    bar->ShowHintAt(At(bar->first, QPoint(5, 5)));
    delete bar;
    // The hint is the window's child, not the bar's, so Qt's parent rule alone would not remove it
    // with the bar.
    EXPECT_EQ(window.findChild<CChatHintTip*>(), nullptr) << "the bar takes its hint with it";
}

TEST_F(HoverBarTest, PictureButtonsShowTheirUpOrPressedPicture) {
    // Ids 1 to 3 give red, blue and green, and ids above 3 a null pixmap. Id 0 would give a
    // transparent picture, so the case with down 0 shows that the up picture is used instead of
    // loading 0.
    static const auto load = [](int id) {
        QPixmap picture(8, 8);
        picture.fill(id == 1 ? Qt::red : id == 2 ? Qt::blue : id == 3 ? Qt::green : Qt::transparent);
        return id > 3 ? QPixmap() : picture;
    };
    struct Case {
        int up, down;
        bool pressed;
        int shown; // 0: no picture, the button's own colour
    };
    for (const Case c :
         {Case{1, 2, false, 1}, Case{1, 2, true, 2}, Case{1, 0, true, 1}, Case{9, 0, false, 0}}) {
        CHoverBitmapButton button(*bar, load, c.up, c.down);
        button.resize(16, 16);
        button.setDown(c.pressed);
        // The picture is 8 by 8 in a 16 by 16 button. Drawn at the top left it would end at pixel
        // 7, so the sample at 8, 8 has its colour only if the picture is centred or stretched.
        // grab() paints the button without showing it.
        const QColor centre = button.grab().toImage().pixelColor(8, 8);
        const QColor expected =
            c.shown ? load(c.shown).toImage().pixelColor(0, 0) : button.palette().button().color();
        EXPECT_EQ(centre, expected) << "up " << c.up << " down " << c.down << " pressed " << c.pressed;
    }
    CHoverBitmapButton button(*bar, load, 1, 0);
    button.resize(16, 16);
    // The new picture replaces the up picture given to the constructor.
    button.SetBitmap(3);
    EXPECT_EQ(button.grab().toImage().pixelColor(8, 8), QColor(Qt::green));
}

} // namespace
