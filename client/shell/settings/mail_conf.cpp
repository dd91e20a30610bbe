// mail_conf.cpp: the mail page's texts and check boxes.
#include "client/shell/settings/mail_conf.h"

#include "client/shell/settings/page_controls.h"
#include "client/shell/winapp.h"
#include "platform/text/cp949.h"

#include <QCheckBox>
#include <QPlainTextEdit>

namespace {

// Carries the mail page's two texts and two switches between the profile and the controls. The
// constructor makes the controls, and OnInitDialog and OnOK look them up by id, so each id they
// use has to be created there. Both work in the same profile section and convert the texts in
// opposite directions, from CP949 on opening and back to it on OK.
constexpr char kCaption[] = "\xB8\xDE\xC0\xCF"; // 메일
constexpr char kSection[] = "MailHead";

} // namespace

CMailConf::CMailConf() : CPropertyPage(IDD, kCaption) {
    PageControls controls(this, 230, 140);
    controls.Label("\xB8\xD3\xB8\xB4\xB8\xBB :", 10, 8, 60, 10); // 머릿말 :
    controls.MultiEdit(IDC_HEADWORD, 10, 19, 210, 36);
    controls.Label("\xB2\xBF\xB8\xB4\xB8\xBB : ", 10, 60, 60, 10); // 꼬릿말 :
    controls.MultiEdit(IDC_TAILWORD, 10, 71, 210, 36);
    controls.Check(
        IDC_AUTOHEAD,
        "\xB8\xD3\xB8\xB4\xB8\xBB/\xB2\xBF\xB8\xB4\xB8\xBB \xC0\xDA\xB5\xBF \xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2",
        10, 113, 210, 10); // 머릿말/꼬릿말 자동 붙여넣기
    controls.Check(
        IDC_AUTOBODY,
        "\xC8\xB8\xBD\xC5\xBD\xC3 \xB3\xBB\xBF\xEB \xC0\xDA\xB5\xBF \xBA\xD9\xBF\xA9\xB3\xD6\xB1\xE2", 10,
        126, 210, 10); // 회신시 내용 자동 붙여넣기
}

BOOL CMailConf::OnInitDialog() {
    CWinApp* app = AfxGetApp();
    const auto show = [this, app](UINT id, const char* key) {
        QString value = platform::FromCp949(app->GetProfileString(kSection, key));
        // The edit works with bare line feeds, so a stored "A\r\nB" is shown as "A\nB"; OnOK
        // reverses this.
        value.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        PageItem<QPlainTextEdit>(this, id)->setPlainText(value);
    };
    show(IDC_HEADWORD, "HeadWord");
    show(IDC_TAILWORD, "TailWord");
    // A switch missing from the profile reads as 0 and leaves its box clear; any other number than
    // 0 ticks it.
    PageItem<QCheckBox>(this, IDC_AUTOHEAD)
        ->setChecked(app->GetProfileInt(kSection, "AutoHeadAppend", 0) != 0);
    PageItem<QCheckBox>(this, IDC_AUTOBODY)
        ->setChecked(app->GetProfileInt(kSection, "AutoBodyAppend", 0) != 0);
    return TRUE;
}

void CMailConf::OnOK() {
    CWinApp* app = AfxGetApp();
    // The stored texts keep the platform's line ends.
    const auto text = [this](UINT id) {
        QString value = PageItem<QPlainTextEdit>(this, id)->toPlainText();
        // toPlainText separates lines with a single '\n', so each one becomes exactly one "\r\n"
        // and repeated saves do not pile up carriage returns.
        value.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        return platform::ToCp949(value);
    };
    app->WriteProfileString(kSection, "HeadWord", text(IDC_HEADWORD).c_str());
    app->WriteProfileString(kSection, "TailWord", text(IDC_TAILWORD).c_str());
    app->WriteProfileInt(kSection, "AutoHeadAppend",
                         PageItem<QCheckBox>(this, IDC_AUTOHEAD)->isChecked() ? 1 : 0);
    app->WriteProfileInt(kSection, "AutoBodyAppend",
                         PageItem<QCheckBox>(this, IDC_AUTOBODY)->isChecked() ? 1 : 0);
}
