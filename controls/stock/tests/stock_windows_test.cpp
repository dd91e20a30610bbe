// stock_windows_test.cpp: the stock control's dialogs and small windows, offscreen, over a control
// in the recording host: auto refresh, code search (also after the wrong-code question), code select
// with the time input, multi-company select, the auto-view sheet, the header edit's lines, the wait
// window; each is grabbed to a screenshot.
#include "controls/stock/stock_auto_view.h"
#include "controls/stock/stock_dialogs.h"
#include "controls/stock/stock_fonts.h"
#include "controls/stock/stock_multi_select.h"
#include "controls/stock/stock_notice_dlgs.h"
#include "controls/stock/stock_requests.h"
#include "controls/stock/stock_texts.h"
#include "controls/stock/tests/stock_ctrl_fixture.h"
#include "controls/stock/views/stock_header_edit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <gmock/gmock.h>

namespace {

using stocktest::Cp;
using testing::ElementsAre;

// Events are processed between show and grab so that pending layout and paint work is done before
// the picture is taken. The window stays shown afterwards: the auto refresh test relies on that
// when it checks that a refused accept leaves its dialog visible.
void Shot(QWidget* window, const char* name) {
    window->show();
    QCoreApplication::processEvents();
    window->grab().save(QString::fromStdString(lumo::test::ScreenshotDir() + "/stock_" + name + ".png"));
}

// Runs answer on the next modal dialog once it shows.
void AnswerDialog(std::function<void(QWidget*)> answer) {
    // Call this before the step that opens the dialog, because a modal dialog blocks that step
    // until it is closed. The timer ticks every 5 ms inside the dialog's own event loop, and ticks
    // that find no modal widget do nothing.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            // Stopped before the answer runs, since an answer may show windows or open a further
            // dialog and a later tick would then answer a second time. The timer cannot be deleted
            // inside its own signal, hence deleteLater.
            timer->stop();
            timer->deleteLater();
            answer(dialog);
        }
    });
    timer->start();
}

class StockWindowsTest : public StockCtrlTest {};

// Goes through the dialog twice, first switching refresh on with one refused value, then switching
// it off, and compares the control's state, the profile and the moment of the next request.
TEST_F(StockWindowsTest, AutoRefreshDialogChecksTheIntervalAndWritesTheAutoSection) {
    Create("29");
    StartService();
    {
        CStockAutoRefreshDlg dialog(&Ctrl());
        EXPECT_TRUE(dialog.No()->isChecked());
        EXPECT_FALSE(dialog.Minutes()->isEnabled());
        dialog.Yes()->setChecked(true);
        EXPECT_TRUE(dialog.Minutes()->isEnabled());
        // 60 minutes is accepted while 300 seconds is not, so the first accept gives only the
        // seconds prompt and leaves the dialog open for the correction to 59.
        dialog.Minutes()->setValue(60);
        dialog.Seconds()->setValue(300);
        Shot(&dialog, "auto_refresh");
        dialog.accept();
        EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kSecondRange));
        EXPECT_TRUE(dialog.isVisible());
        dialog.Seconds()->setValue(59);
        dialog.accept();
    }
    EXPECT_TRUE(Ctrl().AutoRefresh());
    EXPECT_EQ(ProfileValue("Auto", "Minute"), "60");
    EXPECT_EQ(ProfileValue("Auto", "Sec"), "59");
    EXPECT_EQ(ProfileValue("Auto", "Set"), "1");
    Deliver('L', stocktest::Record("S-T29", stocktest::ScreenBody('0', "a", "")));
    // Counted after the record has been delivered, so that only a request caused by the clock can
    // raise the number.
    const std::size_t before = host.requests.size();
    // 60 minutes and 59 seconds are 3659 seconds, or 3659000 ms. One millisecond less must send
    // nothing, and the last one must send exactly one request.
    clock.Advance(3658999);
    EXPECT_EQ(host.requests.size(), before);
    clock.Advance(1);
    EXPECT_EQ(host.requests.size(), before + 1);
    {
        // Switching off writes Set as 0 but leaves the stored minutes at 60.
        CStockAutoRefreshDlg dialog(&Ctrl());
        dialog.No()->setChecked(true);
        dialog.accept();
    }
    EXPECT_FALSE(Ctrl().AutoRefresh());
    EXPECT_EQ(ProfileValue("Auto", "Set"), "0");
    EXPECT_EQ(ProfileValue("Auto", "Minute"), "60");
}

TEST_F(StockWindowsTest, CodeSearchSelectsTheFirstEntryAfterTheTypedName) {
    Create("21");
    StartService();
    Deliver('L', stocktest::Record("S-T21", stocktest::ScreenBody('0', "a", "")));
    CStockCodeSearchDlg dialog(&Ctrl());
    ASSERT_EQ(dialog.List()->count(), 6);
    // The typed text is only the beginning of a name; the row that becomes current is the one
    // starting with 한국전력, and accept then takes that row.
    dialog.SearchEdit()->setText(platform::FromCp949(Cp("한국")));
    const int row = dialog.List()->currentRow();
    EXPECT_THAT(platform::ToCp949(dialog.List()->item(row)->text()), testing::StartsWith(Cp("한국전력")));
    Shot(&dialog, "code_search");
    dialog.accept();
    // The selection holds a whole list line, so the code has to be taken out of it with
    // GetLineCode before comparing.
    EXPECT_EQ(CStockUtil::GetLineCode(Ctrl().Selections().company.text), "A015760");
    Pump();
    EXPECT_EQ(Transcript().back(), "U " + BuildStockFrame("S-RST", ScreenRequestBody(21, "A015760", 1)));
}

TEST_F(StockWindowsTest, AWrongCodeOpensTheSearchWithTheTypedText) {
    Create("21");
    StartService();
    Deliver('L', stocktest::Record("S-T21", stocktest::ScreenBody('0', "a", "")));
    // Both the reply to the question and the answer to the search dialog are set up before
    // TypeEnter, because the question and the modal dialog run inside that call.
    prompts.QueueReply(platform::IDYES);
    std::string searched;
    AnswerDialog([&](QWidget* dialog) {
        // The control creates this dialog itself, so the test reaches its edit by object name. The
        // text is copied out here because the dialog is gone by the time it is compared.
        searched = platform::ToCp949(dialog->findChild<QLineEdit*>("3703")->text());
        static_cast<QDialog*>(dialog)->reject();
    });
    TypeEnter(Cp("한국"));
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kWrongCodeAsk));
    EXPECT_EQ(searched, Cp("한국"));
    EXPECT_EQ(Ctrl().InputBar()->Edit()->Text(), Cp("한국")); // the edit keeps the text
}

TEST_F(StockWindowsTest, CodeSearchOnTheDisclosureScreenSetsTheCompanyAndTheListKey) {
    Create("73");
    StartService();
    // Starts from a key other than 0000, so that the later check proves the choice of a company
    // set it back.
    Ctrl().Selections().listKey = "0042";
    CStockCodeSearchDlg dialog(&Ctrl());
    dialog.List()->setCurrentRow(2);
    // The signal is emitted directly in place of a mouse double click. It has to choose row 2 and
    // close the search just as accept does, which the request for A005930 shows.
    emit dialog.List()->itemDoubleClicked(dialog.List()->item(2));
    Pump();
    EXPECT_EQ(Ctrl().Selections().listKey, "0000");
    EXPECT_EQ(Transcript().back(),
              "U " + BuildStockFrame("S-RST", ScreenRequestBody(73, "A005930|0000|", 1)));
}

TEST_F(StockWindowsTest, SectorAndTimeComeFromTheSelectAndTimeDialogs) {
    Create("57");
    StartService();
    EXPECT_EQ(host.requests.size(), 1u); // no sector and time yet: only the date query
    // Counts the dialogs answered: 0 is the sector list, anything later the time input. The check
    // for 2 after the command proves that both appeared.
    int step = 0;
    // Held in a named std::function because the lambda hands itself to AnswerDialog again for the
    // second dialog. It captures locals by reference, so both dialogs must be finished before the
    // test returns.
    std::function<void(QWidget*)> answer = [&](QWidget* dialog) {
        if (step++ == 0) {
            auto* list = dialog->findChild<QListWidget*>("3732");
            std::vector<std::string> items;
            for (int i = 0; i < list->count(); ++i) {
                items.push_back(platform::ToCp949(list->item(i)->text()));
            }
            // The expected order is neither by code nor by name: 30, 15, 27. Row 2, chosen below,
            // is therefore sector 27.
            EXPECT_THAT(items,
                        ElementsAre(Cp("30 음식료품 음식"), Cp("15 섬유의복 섬유"), Cp("27 전기전자 전기")));
            EXPECT_EQ(platform::ToCp949(dialog->findChild<QLabel*>("3733")->text()),
                      stock_text::kHeadingSector);
            Shot(dialog, "code_select");
            list->setCurrentRow(2);
            // Armed before accept, so that the timer is already running when the time dialog
            // opens.
            AnswerDialog(answer);
            static_cast<QDialog*>(dialog)->accept();
        } else {
            auto* edit = dialog->findChild<QLineEdit*>("3053");
            Shot(dialog, "time_input");
            // An hour past 23, a minute past 59 and a text of only three digits. Each gives one
            // kWrongTime prompt and leaves the dialog open, so the same edit can be used for the
            // next try.
            for (const char* bad : {"2400", "1260", "130"}) {
                edit->setText(bad);
                static_cast<QDialog*>(dialog)->accept();
            }
            edit->setText("1310");
            static_cast<QDialog*>(dialog)->accept();
        }
    };
    AnswerDialog(answer);
    Command(ID_STOCK_CODESEARCH);
    EXPECT_EQ(step, 2);
    EXPECT_THAT(prompts.Texts(),
                ElementsAre(stock_text::kWrongTime, stock_text::kWrongTime, stock_text::kWrongTime));
    EXPECT_EQ(Transcript().back(), "U " + BuildStockFrame("S-RST", ScreenRequestBody(57, "27|1310|", 1)));
    EXPECT_EQ(Ctrl().TimeStep(), 0);
}

TEST_F(StockWindowsTest, MultiSelectTakesUpToFourDifferentCompanies) {
    Create("25");
    StartService();
    EXPECT_EQ(Ctrl().View(StockView::D), nullptr); // no company chosen: no view
    CStockMultiSelectDlg dialog(&Ctrl());
    dialog.accept();
    EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kNoCodeChosen));
    // Fills all four places with company 0 in two of them. A duplicate is taken while adding and
    // refused only at accept.
    for (const int i : {0, 1, 0, 2}) {
        dialog.AddCompany(i);
    }
    // A fifth company is not added: the returned count stays 4 and the prompt says why.
    EXPECT_EQ(dialog.AddCompany(3), 4);
    EXPECT_EQ(prompts.Texts().back(), stock_text::kFourCompaniesOnly);
    Shot(&dialog, "multi_select");
    dialog.accept();
    EXPECT_EQ(prompts.Texts().back(), stock_text::kSameCompanyTwice);
    EXPECT_FALSE(Ctrl().Selections().companiesSet);
    // Later entries move up after a removal, so removing index 2 twice turns 0, 1, 0, 2 into 0, 1,
    // 2 and then 0, 1.
    dialog.RemoveCompany(2);
    dialog.RemoveCompany(2);
    // Enter in the search edit adds the company found.
    dialog.Picker().SearchEdit()->setText(platform::FromCp949(Cp("한국")));
    QTest::keyClick(dialog.Picker().SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.Picker().Count(), 3);
    dialog.accept();
    EXPECT_EQ(Ctrl().Selections().companyCount, 3);
    Ctrl().ResetScreen();
    Command(ID_STOCK_REQUEST);
    EXPECT_NE(Ctrl().View(StockView::D), nullptr);
    // The body has room for four companies. With three chosen the fourth field is empty but keeps
    // its separator, which gives the two bars at the end.
    EXPECT_EQ(Transcript().back(),
              "U " + BuildStockFrame("S-RST", ScreenRequestBody(25, "A000270|A035420|A015760||", 1)));
}

TEST_F(StockWindowsTest, AutoViewSheetChecksBothPagesBeforeWriting) {
    // The count says 3 but only entries 0 and 1 are stored. The gap is skipped when the page is
    // filled, so the picker shows two.
    Profile("Code", "mccode", "3");
    Profile("Code", "mccode0", stocktest::Cp("A005930 1 005930 거래소 삼성전자"));
    Profile("Code", "mccode1", stocktest::Cp("A000660 1 000660 거래소 현대전자"));
    Create("21");
    {
        CStockAutoViewSheet sheet(&Ctrl());
        EXPECT_EQ(sheet.MultiPage()->Picker().Count(), 2); // index 2 is missing
        // Two bad values beside a good one. The price box refuses the name 중가 although it accepts
        // the code 2 below. The good kosdaq code must not reach the profile while another box is
        // wrong.
        sheet.CodePage()->Box("comp")->setEditText("999999");
        sheet.CodePage()->Box("price")->setEditText(platform::FromCp949(Cp("중가")));
        sheet.CodePage()->Box("kosdaq")->setEditText("045390");
        Shot(&sheet, "auto_view");
        sheet.OnSave();
        EXPECT_THAT(prompts.Texts(), ElementsAre(stock_text::kBadCompanyCode, stock_text::kBadPriceCode));
        EXPECT_EQ(ProfileValue("Code", "kosdaq"), "");
        sheet.CodePage()->Box("comp")->setEditText("000660");
        sheet.CodePage()->Box("price")->setEditText("2");
        // Index 0 twice empties the list, because the second company moves up after the first
        // removal.
        sheet.MultiPage()->RemoveCompany(0);
        sheet.MultiPage()->RemoveCompany(0);
        sheet.Tabs()->setCurrentIndex(1);
        Shot(&sheet, "auto_view_companies");
        sheet.OnSave();
        EXPECT_EQ(prompts.Texts().back(), stock_text::kAutoViewSaved);
    }
    EXPECT_EQ(CStockUtil::GetLineCode(ProfileValue("Code", "comp")), "A000660");
    // Only the code 2 was typed; saving completes it to the whole line.
    EXPECT_EQ(ProfileValue("Code", "price"), Cp("2 1만원-5만원 중가"));
    EXPECT_EQ(CStockUtil::GetLineCode(ProfileValue("Code", "kosdaq")), "A045390");
    EXPECT_EQ(ProfileValue("Code", "type"), "");
    // The count alone ends the list: it becomes 0 while the numbered entries are left behind, so a
    // reader must go by the count.
    EXPECT_EQ(ProfileValue("Code", "mccode"), "0");
    EXPECT_NE(ProfileValue("Code", "mccode1"), ""); // old entries stay
}

TEST_F(StockWindowsTest, HeaderEditLinesRangesColoursAndTexts) {
    Create("21");
    CStockHeaderEdit header(&Ctrl(), nullptr);
    header.ReplaceText(" code  005930\r\n\r\n price 1,000\r\n last");
    EXPECT_TRUE(header.isReadOnly());
    EXPECT_EQ(header.textCursor().position(), 0);
    int start = 0;
    int end = 0;
    header.GetLineRange(0, start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(0, 14));
    header.GetLineRange(2, start, end);
    EXPECT_EQ(std::pair(start, end), std::pair(15, 28));
    // GetLineText leaves out the first character, the blank each line starts with, and gives an
    // empty string for a line past the end.
    EXPECT_EQ(header.GetLineText(0), "code  005930");
    EXPECT_EQ(header.GetLineText(3), "last");
    EXPECT_EQ(header.GetLineText(9), "");
    header.SetLineColor(2, Qt::red);
    const QTextBlock price = header.document()->findBlockByNumber(2);
    EXPECT_EQ(price.begin().fragment().charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_NE(header.document()->findBlockByNumber(3).begin().fragment().charFormat().foreground().color(),
              QColor(Qt::red));
    // 16 pixels a line whatever the font, plus its external leading.
    const int leading = CStockUtil::GetLineTextMetrics(&header).externalLeading;
    EXPECT_EQ(GetLinesHeight(&header, 0), 0);
    EXPECT_EQ(GetLinesHeight(&header, 3), 48 + 3 * leading);
    QWidget large;
    // A widget with a far larger font still reports a line height of 16, so heights computed from
    // line counts do not follow the font.
    large.setFont(CStockUtil::MakeFont(StockFace(), 30));
    EXPECT_EQ(CStockUtil::GetLineTextMetrics(&large).height, 16);
    header.resize(300, 90);
    Shot(&header, "header_edit");
    header.Clear();
    EXPECT_TRUE(header.toPlainText().isEmpty());
}

TEST_F(StockWindowsTest, ControlWaitAndNoticeWindowsAsShown) {
    Create("21");
    StartService();
    Shot(Ctrl().WaitWindow(), "wait");
    EXPECT_EQ(Ctrl().WaitWindow()->Text(), stock_text::kWaitText);
    Deliver('L', stocktest::Record("S-T21", stocktest::ScreenBody('0', "a", "")));
    // The closing NUL is appended as a character of its own, since a literal's terminator does not
    // become part of a std::string.
    Deliver('Q', "A|x|y|" + Cp("오늘의 증시는 오후 3시에 마감합니다") + "|" + '\0');
    Shot(Ctrl().ShortNoticeWindow(), "short_notice");
    // A text with a line break and 120 more characters is expected in the long notice window,
    // where the single line above went to the short one.
    Deliver('Q', "A|x|y|" + Cp("증권 서비스 안내\r\n") + std::string(120, '=') + "|" + '\0');
    Shot(Ctrl().NoticeWindow(), "long_notice");
    Ctrl().InputBar()->Edit()->SetText("005930");
    Shot(&Ctrl(), "control");
}

} // namespace
