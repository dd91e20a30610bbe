// hot_key_page.h: CHotKeyPage, the settings sheet's page "단축키 정의" (dialog 10118): a row per macro
// (Ctrl-1 .. Ctrl-0) with the macro's name and text. The fields start from the stored macros; on OK
// all ten are written, changed or not.
#pragma once

#include <QWidget>
#include <array>

class QLineEdit;

class CHotKeyPage : public QWidget {
public:
    static constexpr int kMacros = 10;
    // The edit ids of the rows, in macro order.
    static constexpr std::array<int, kMacros> kNameEdits = {1235, 1236, 1237, 1238, 1239,
                                                            1240, 1242, 1243, 1244, 1245};
    static constexpr std::array<int, kMacros> kTextEdits = {5107, 5108, 5109, 5110, 5111,
                                                            5112, 5113, 5114, 5155, 5116};

    explicit CHotKeyPage(QWidget* parent);
    void OnOK();

private:
    std::array<QLineEdit*, kMacros> names_{};
    std::array<QLineEdit*, kMacros> texts_{};
};
