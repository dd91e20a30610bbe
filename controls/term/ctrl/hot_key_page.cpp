// hot_key_page.cpp: the hot-key page of the settings sheet (hot_key_page.h).
#include "controls/term/ctrl/hot_key_page.h"

#include "controls/term/settings/term_settings.h"
#include "platform/text/cp949.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Shows the stored macros as rows of editable name and text, and writes them back when OnOK is
// called. The constructor reads each macro and fills its row, keeping the edits in two arrays that
// OnOK walks in the same order. Texts are converted from CP949 for display and back to it for
// storing.
CHotKeyPage::CHotKeyPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("10118"));
    setWindowTitle(platform::FromCp949("\xB4\xDC\xC3\xE0\xC5\xB0 \xC1\xA4\xC0\xC7")); // 단축키 정의
    auto* group = new QGroupBox(platform::FromCp949("\xBB\xE7\xBF\xEB\xC0\xDA \xC1\xA4\xC0\xC7"), this);
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(platform::FromCp949("\xC0\xCC\xB8\xA7 "), group), 0, 1);
    grid->addWidget(new QLabel(platform::FromCp949("\xB3\xBB\xBF\xEB "), group), 0, 2);
    for (int i = 0; i < kMacros; ++i) {
        // Macros count from 1 and the arrays from 0. The macro number is also the grid row, as row
        // 0 holds the headings.
        const int n = i + 1;
        std::string title;
        std::string text;
        term::GetMacro(n, title, text);
        // The remainder turns macro 10 into "Ctrl-0"; 1 to 9 keep their digit.
        grid->addWidget(new QLabel(QStringLiteral("Ctrl-%1").arg(n % 10), group), n, 0);
        names_[i] = new QLineEdit(platform::FromCp949(title), group);
        // The ids come from a table because they do not run without gaps.
        names_[i]->setObjectName(QString::number(kNameEdits[i]));
        texts_[i] = new QLineEdit(platform::FromCp949(text), group);
        texts_[i]->setObjectName(QString::number(kTextEdits[i]));
        grid->addWidget(names_[i], n, 1);
        grid->addWidget(texts_[i], n, 2);
    }
    grid->setColumnStretch(2, 3);
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    // 엔터는 '|'를 사용하여 주십시오.
    layout->addWidget(
        new QLabel(platform::FromCp949("\xBF\xA3\xC5\xCD\xB4\xC2 '|'\xB8\xA6 \xBB\xE7\xBF\xEB\xC7\xCF"
                                       "\xBF\xA9 \xC1\xD6\xBD\xCA\xBD\xC3\xBF\xC0."),
                   this));
}

void CHotKeyPage::OnOK() {
    for (int i = 0; i < kMacros; ++i) {
        term::SetMacro(i + 1, platform::ToCp949(names_[i]->text()), platform::ToCp949(texts_[i]->text()));
    }
}
