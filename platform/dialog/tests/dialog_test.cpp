// dialog_test.cpp: the modal dialog base driven headless: its first-show initialisation, and how
// Enter, Escape, the close box and EndDialog end a modal run.
#include "platform/dialog/dialog.h"

#include "platform/prompt/prompt.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// An edit with the focus and a default OK button, as most of the client's dialogs have; OnOK may
// refuse, as a dialog does whose fields fail their check.
class CTestDlg : public CDialog {
public:
    CTestDlg() {
        m_pEdit = new QLineEdit(this);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QString::number(platform::IDOK));
        ok->setDefault(true);
        ok->move(0, 30);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    }

    BOOL OnInitDialog() override {
        ++m_nInits;
        m_pEdit->setFocus();
        return TRUE;
    }
    void OnOK() override {
        ++m_nOks;
        if (!m_bRefuse) {
            CDialog::OnOK();
        }
    }

    QLineEdit* m_pEdit;
    int m_nInits = 0;
    int m_nOks = 0;
    bool m_bRefuse = false;
};

// Runs the dialog with steps played inside its loop; a run the steps do not end is ended after a
// while with -1, so that a fault cannot hang the test.
int RunModal(CTestDlg& dialog, const std::function<void()>& steps) {
    QTimer::singleShot(0, &dialog, steps);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, [&dialog] { dialog.EndDialog(-1); });
    guard.start(5000);
    return dialog.DoModal();
}

TEST(Dialog, InitRunsOnceOnTheFirstShow) {
    CTestDlg dialog;
    EXPECT_EQ(dialog.m_nInits, 0) << "nothing before the dialog is shown";
    dialog.show();
    EXPECT_EQ(dialog.m_nInits, 1);
    dialog.hide();
    EXPECT_EQ(RunModal(dialog, [&dialog] { dialog.EndDialog(platform::IDOK); }), platform::IDOK);
    EXPECT_EQ(dialog.m_nInits, 1) << "a second showing does not initialise again";
}

TEST(Dialog, EachWayOutGivesItsIdFromDoModal) {
    const struct {
        const char* name;
        std::function<void(CTestDlg&)> end;
        int result;
        int oks;
    } cases[] = {
        {"Enter presses OK", [](CTestDlg& d) { QTest::keyClick(d.m_pEdit, Qt::Key_Return); }, platform::IDOK,
         1},
        {"the OK button", [](CTestDlg& d) { d.findChild<QPushButton*>("1")->click(); }, platform::IDOK, 1},
        {"Escape", [](CTestDlg& d) { QTest::keyClick(d.m_pEdit, Qt::Key_Escape); }, platform::IDCANCEL, 0},
        {"the close box", [](CTestDlg& d) { d.close(); }, platform::IDCANCEL, 0},
        {"EndDialog with an id of its own", [](CTestDlg& d) { d.EndDialog(1037); }, 1037, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDlg dialog;
        EXPECT_EQ(RunModal(dialog, [&] { c.end(dialog); }), c.result);
        EXPECT_EQ(dialog.m_nOks, c.oks);
        EXPECT_FALSE(dialog.isVisible());
    }
}

TEST(Dialog, AnOkThatRefusesKeepsTheDialogOpen) {
    CTestDlg dialog;
    dialog.m_bRefuse = true;
    bool openAfterRefusal = false;
    const int result = RunModal(dialog, [&] {
        QTest::keyClick(dialog.m_pEdit, Qt::Key_Return);
        dialog.findChild<QPushButton*>("1")->click();
        openAfterRefusal = dialog.isVisible();
        dialog.m_bRefuse = false;
        QTest::keyClick(dialog.m_pEdit, Qt::Key_Return);
    });
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(dialog.m_nOks, 3);
    EXPECT_EQ(result, platform::IDOK);
}

} // namespace
