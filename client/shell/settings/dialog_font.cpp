// dialog_font.cpp: the settings dialogs' font.
#include "client/shell/settings/dialog_font.h"

#include "platform/text/cp949.h"

#include <QStringList>

// Lists two families in order of preference: Qt takes 굴림 where it is installed and otherwise goes
// on to NanumGothic.
QFont SettingsDialogFont() {
    QFont font;
    font.setFamilies(
        QStringList({platform::FromCp949("\xB1\xBC\xB8\xB2"), QStringLiteral("NanumGothic")})); // 굴림
    font.setPointSize(9);
    return font;
}
