// viewer_layout.cpp: the viewer dialogs' font and texts.
#include "controls/viewer/viewer_layout.h"

#include "controls/viewer/viewer_texts.h"
#include "platform/text/cp949.h"

QFont ViewerDialogFont() {
    QFont font;
    // Heap copies only: Qt's font cache keeps the names after the module is unloaded.
    font.setFamilies({QString::fromUtf8("굴림"), QString::fromLatin1("NanumGothic")});
    font.setPointSize(9);
    return font;
}

std::string viewer_text::Cp949(const char* utf8) {
    return platform::Utf8ToCp949(utf8);
}
