// patch_frame.h: CPatchFrame, the patch program's main window. It is never shown: it exists so that
// the program has a main window, titled "Hello", that the run closes when it ends.
#pragma once

#include <QWidget>

class CPatchFrame : public QWidget {
    Q_OBJECT
public:
    CPatchFrame();
};
