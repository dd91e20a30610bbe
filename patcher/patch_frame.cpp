// patch_frame.cpp: the hidden main window.
#include "patcher/patch_frame.h"

CPatchFrame::CPatchFrame() {
    setWindowTitle(QStringLiteral("Hello"));
}
