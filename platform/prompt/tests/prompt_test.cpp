// prompt_test.cpp: prompts answered by the hook, and the real boxes driven headless: their Korean
// texts, their buttons, and what clicking, typing or Escape gives back.
#include "platform/prompt/prompt.h"
#include "platform/prompt/prompt_recorder.h"

#include "platform/text/cp949.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <type_traits>

using namespace platform;

namespace {

// Exercises message boxes and text prompts in two ways: answered by a PromptRecorder, and as real
// Qt boxes driven from a timer. A real box blocks its caller, so a test first schedules a callback
// with WhenBoxShown and then opens the box; the callback checks the widgets and answers from
// inside the box's event loop. The fixture owns the QApplication for its suite, and the last test
// relies on that application being gone.
const std::string kNotice = "\xBE\xC8\xB3\xBB";                                     // "안내"
// The line break and the markup are deliberate test data: a box that treated its text as rich text
// would drop the tags.
const std::string kDiskLow = "\xC7\xCF\xB5\xE5 \xB5\xF0\xBD\xBA\xC5\xA9\n<b>x</b>"; // "하드 디스크\n<b>x</b>"
// These labels repeat the CP949 bytes of the button table in message_box.cpp. Buttons are found by
// label, so a changed label has to change in both places.
const QString kOk = FromCp949("\xC8\xAE\xC0\xCE");                                  // "확인"
const QString kCancel = FromCp949("\xC3\xEB\xBC\xD2");                              // "취소"
const QString kYes = FromCp949("\xBF\xB9");                                         // "예"
const QString kNo = FromCp949("\xBE\xC6\xB4\xCF\xBF\xE4");                          // "아니요"
const QString kAbort = FromCp949("\xC1\xDF\xB4\xDC");                               // "중단"
const QString kRetry = FromCp949("\xB4\xD9\xBD\xC3 \xBD\xC3\xB5\xB5");              // "다시 시도"
const QString kIgnore = FromCp949("\xB9\xAB\xBD\xC3");                              // "무시"

// One application serves the whole suite, as Qt allows a single instance at a time and widgets
// need it to exist.
class Prompt : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Static because QApplication keeps using argc and argv for as long as it lives, which is
        // beyond the end of this function.
        static int argc = 1;
        static char name[] = "platform_prompt_tests";
        static char* argv[] = {name, nullptr};
        app_ = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        // Deleting it here matters outside the suite: PromptWithoutApplication asserts that no
        // instance is left.
        delete app_;
        app_ = nullptr;
    }

    static QApplication* app_;
};
QApplication* Prompt::app_ = nullptr;

// The label must be one the box carries, since the tests click the result directly.
QPushButton* ButtonLabelled(QWidget* box, const QString& label) {
    for (QPushButton* button : box->findChildren<QPushButton*>()) {
        if (button->text() == label) {
            return button;
        }
    }
    return nullptr;
}

// Runs act on the box once it is up and modal (polling, since the box shows inside exec).
template <class Box = QMessageBox>
void WhenBoxShown(std::type_identity_t<std::function<void(Box*)>> act, int triesLeft = 200) {
    // Call this before opening the box: the timer fires in the box's own event loop. With 200
    // tries left it looks up to 201 times, at least 10 ms apart, so about two seconds pass before
    // it reports a failure. The lambda is mutable so that act can be moved on to the next try.
    QTimer::singleShot(10, [act = std::move(act), triesLeft]() mutable {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (box && box->isVisible()) {
            act(box);
        } else if (triesLeft > 0) {
            WhenBoxShown<Box>(std::move(act), triesLeft - 1);
        } else {
            ADD_FAILURE() << "no box was shown";
        }
    });
}

// Sent straight to the box and handled before sendEvent returns, so the test does not depend on
// keyboard focus.
void PressEscape(QMessageBox* box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
}

} // namespace

TEST_F(Prompt, HookSeesEveryPromptAndItsAnswerIsReturned) {
    QWidget parent;
    PromptRecorder recorder(IDOK);
    // One queued reply for three prompts: the first gets IDNO, the other two fall back to the
    // recorder's default IDOK.
    recorder.QueueReply(IDNO);

    EXPECT_EQ(MessageBox(&parent, kDiskLow, kNotice, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("Timer Fail\n"), IDOK); // the queue is empty: the default
    SetPromptAppName("Veskaro98");
    EXPECT_EQ(AfxMessageBox("x", MB_ICONHAND), IDOK);
    // The name is shared by the whole process, so it is put back for whatever runs next.
    SetPromptAppName("LumoWin");

    const auto& shown = recorder.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, PromptKind::MessageBox);
    EXPECT_EQ(shown[0].text, kDiskLow);
    EXPECT_EQ(shown[0].caption, kNotice);
    EXPECT_EQ(shown[0].type, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    EXPECT_EQ(shown[0].parent, &parent);
    EXPECT_EQ(shown[1].text, "Timer Fail\n");
    EXPECT_EQ(shown[1].caption, "LumoWin");
    EXPECT_EQ(shown[1].type, MB_OK);
    EXPECT_EQ(shown[2].caption, "Veskaro98");
}

TEST_F(Prompt, RecordersNestAndRestoreTheHookTheyReplaced) {
    PromptRecorder outer(IDYES);
    {
        // While inner lives, its hook stands in front of outer's and "a" stops there. Its
        // destructor at the closing brace reinstates outer's hook, which is why outer records "b"
        // alone.
        PromptRecorder inner(IDCANCEL);
        EXPECT_EQ(MessageBox(nullptr, "a", "", MB_YESNOCANCEL), IDCANCEL);
        EXPECT_EQ(inner.Shown().size(), 1u);
    }
    EXPECT_EQ(MessageBox(nullptr, "b", "", MB_YESNOCANCEL), IDYES);
    ASSERT_EQ(outer.Shown().size(), 1u);
    EXPECT_EQ(outer.Shown()[0].text, "b");
}

TEST_F(Prompt, RealBoxShowsKoreanTextAndTheButtonsOfItsType) {
    // Each row gives a type and what the box must make of it. For example MB_OKCANCEL |
    // MB_ICONEXCLAMATION | MB_DEFBUTTON2 is 0x131: 0x1 picks OK and Cancel, 0x30 the warning icon,
    // and 0x100 >> 8 = 1 makes the second button, Cancel, the default. The Escape rows cover the
    // fallback order: Cancel if present, else No, else OK.
    struct Case {
        UINT type;
        QStringList labels; // in the order the type lists them
        QMessageBox::Icon icon;
        QString defaultLabel;
        QString click; // empty: press Escape
        int expected;
    } cases[] = {
        {MB_OK, {kOk}, QMessageBox::NoIcon, kOk, kOk, IDOK},
        {MB_OK | MB_ICONASTERISK, {kOk}, QMessageBox::Information, kOk, {}, IDOK},
        {MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2,
         {kOk, kCancel},
         QMessageBox::Warning,
         kCancel,
         kOk,
         IDOK},
        {MB_OKCANCEL, {kOk, kCancel}, QMessageBox::NoIcon, kOk, {}, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3,
         {kYes, kNo, kCancel},
         QMessageBox::Question,
         kCancel,
         kNo,
         IDNO},
        {MB_YESNOCANCEL, {kYes, kNo, kCancel}, QMessageBox::NoIcon, kYes, {}, IDCANCEL},
        {MB_YESNO | MB_ICONSTOP, {kYes, kNo}, QMessageBox::Critical, kYes, {}, IDNO},
        {MB_RETRYCANCEL, {kRetry, kCancel}, QMessageBox::NoIcon, kRetry, kRetry, IDRETRY},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2,
         {kAbort, kRetry, kIgnore},
         QMessageBox::NoIcon,
         kRetry,
         kAbort,
         IDABORT},
    };
    for (const Case& c : cases) {
        // Adds the type's number to a failure message, which tells the rows apart.
        SCOPED_TRACE(c.type);
        QWidget parent;
        // Set by the callback, so that a matching answer cannot pass unless the checks inside the
        // box were reached.
        bool checked = false;
        WhenBoxShown([&](QMessageBox* box) {
            checked = true;
            EXPECT_EQ(box->windowTitle(), FromCp949(kNotice));
            EXPECT_EQ(box->text(), FromCp949(kDiskLow)); // plain text: the markup stays as written
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            EXPECT_EQ(box->icon(), c.icon);
            EXPECT_EQ(box->parentWidget(), &parent);
            QStringList labels;
            for (QAbstractButton* button : box->buttons()) {
                labels << button->text();
            }
            // Compared as sets because QMessageBox arranges its buttons by role in the platform's
            // order, which need not be the order they were added in.
            EXPECT_EQ(QSet<QString>(labels.begin(), labels.end()),
                      QSet<QString>(c.labels.begin(), c.labels.end()));
            ASSERT_NE(box->defaultButton(), nullptr);
            EXPECT_EQ(box->defaultButton()->text(), c.defaultLabel);
            if (c.click.isEmpty()) {
                PressEscape(box);
            } else {
                ButtonLabelled(box, c.click)->click();
            }
        });
        // Blocks until the callback has answered, so the locals it captured by reference are still
        // alive when it runs.
        EXPECT_EQ(MessageBox(&parent, kDiskLow, kNotice, c.type), c.expected);
        EXPECT_TRUE(checked);
    }
}

TEST_F(Prompt, EscapeCannotDismissAbortRetryIgnore) {
    bool stillOpen = false;
    // EscapeIdOf gives 0 for this button set, so no escape button is set and both attempts have to
    // be ignored. Visibility is read here, as the box is gone once the call returns; the click on
    // Ignore then ends it.
    WhenBoxShown([&](QMessageBox* box) {
        PressEscape(box);
        box->close(); // the window's close button counts as Escape
        stillOpen = box->isVisible();
        ButtonLabelled(box, kIgnore)->click();
    });
    EXPECT_EQ(AfxMessageBox("x", MB_ABORTRETRYIGNORE), IDIGNORE);
    EXPECT_TRUE(stillOpen);
}

TEST_F(Prompt, ParentDestroyedWhileTheBoxIsOpenGivesZero) {
    auto* parent = new QWidget;
    // The box is a child of parent and dies with it, inside exec. The QPointer in ShowMessageBox
    // turns null, and the function returns 0 without touching the box again.
    WhenBoxShown([&](QMessageBox*) { delete parent; });
    EXPECT_EQ(MessageBox(parent, "x", "", MB_OK), 0);
}

TEST_F(Prompt, TextPromptIsAnsweredByTheHook) {
    PromptRecorder recorder(IDOK);
    recorder.QueueReply(IDOK);
    recorder.QueueReply(IDCANCEL);
    // Just the first prompt uses this line. The second is cancelled, and the third is accepted
    // when the line queue is already empty.
    recorder.QueueInput("\xC8\xAB"); // "홍"
    EXPECT_EQ(AskForText(nullptr, kDiskLow, kNotice, "guest"), "\xC8\xAB");
    EXPECT_EQ(AskForText(nullptr, "b", "", "guest"), std::nullopt);
    EXPECT_EQ(AskForText(nullptr, "c", "", "guest"), "guest"); // OK without a queued line: the default

    const auto& shown = recorder.Shown();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, PromptKind::TextInput);
    EXPECT_EQ(shown[0].text, kDiskLow);
    EXPECT_EQ(shown[0].caption, kNotice);
    // The opening text, not the answer: the recorder copies the request before it replaces input.
    EXPECT_EQ(shown[0].input, "guest");
    EXPECT_EQ(shown[0].type, MB_OKCANCEL);
}

TEST_F(Prompt, RealTextPromptGivesTheTypedLineOrNothing) {
    struct Case {
        std::function<void(QDialog*)> answer;
        std::optional<std::string> expected;
    } cases[] = {
        {[](QDialog* box) {
             // The field is found by its object name, so the dialog must keep calling it "input".
             auto* edit = box->findChild<QLineEdit*>("input");
             // Selecting first makes the typed text replace "guest" instead of adding to it.
             edit->selectAll();
             QTest::keyClicks(edit, QStringLiteral("Kim "));
             // Inserted directly, since keyClicks simulates keys for Latin characters; the result
             // mixes ASCII and Korean to test the way back to CP949.
             edit->insert(FromCp949("\xC8\xAB"));
             QTest::keyClick(edit, Qt::Key_Return);
         },
         "Kim \xC8\xAB"},
        {[](QDialog* box) { ButtonLabelled(box, kOk)->click(); }, "guest"},
        {[](QDialog* box) { ButtonLabelled(box, kCancel)->click(); }, std::nullopt},
        {[](QDialog* box) { QTest::keyClick(box->findChild<QLineEdit*>("input"), Qt::Key_Escape); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        QWidget parent;
        bool checked = false;
        // The box type is named because the default accepts a QMessageBox and nothing else.
        WhenBoxShown<QDialog>([&](QDialog* box) {
            checked = true;
            EXPECT_EQ(box->windowTitle(), FromCp949(kNotice));
            EXPECT_EQ(box->parentWidget(), &parent);
            auto* label = box->findChild<QLabel*>();
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), FromCp949(kDiskLow)); // plain text: the markup stays as written
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
            ASSERT_NE(box->findChild<QLineEdit*>("input"), nullptr);
            EXPECT_EQ(box->findChild<QLineEdit*>("input")->text(), "guest");
            c.answer(box);
        });
        EXPECT_EQ(AskForText(&parent, kDiskLow, kNotice, "guest"), c.expected);
        EXPECT_TRUE(checked);
    }
}

// A suite of its own, outside the fixture, so no application is created for it. ShowMessageBox
// checks for a QApplication before it builds a widget, which Qt would not survive without one.
TEST(PromptWithoutApplication, NothingIsShownAndZeroReturned) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    EXPECT_EQ(AfxMessageBox("x", MB_OKCANCEL), 0);
    EXPECT_EQ(AskForText(nullptr, "x", "", "d"), std::nullopt);
}
