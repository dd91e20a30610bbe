// set_sheet.h: the terminal's settings sheet "환경설정": the colour page (text and background colour
// from a 16-colour palette, the font face), the hot-key page (hot_key_page.h) and the general page
// (automatic transfers, smart mouse, automatic login and its wait, the download and capture
// folders). Each page writes its settings when the sheet is accepted; the frame then applies them.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>
#include <string>
#include <utility>

class CHotKeyPage;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// CDirChooserDlg: the folder chooser "경로 선택" of the browse buttons, starting in a folder; the
// platform's folder dialog (answered through its hook in tests).
class CDirChooserDlg {
public:
    CDirChooserDlg(QWidget* parent, std::string initialDir)
        : parent_(parent), folder_(std::move(initialDir)) {}
    // True when the member chose a folder; GetPath then gives it (CP949).
    bool DoModal();
    const std::string& GetPath() const { return folder_; }

private:
    QWidget* parent_;
    std::string folder_;
};

// The palette box 5003: 4 x 4 colour boxes; left click picks the text colour, right click the
// background colour.
class CPaletteBox : public QWidget {
public:
    explicit CPaletteBox(QWidget* parent);
    // The colour index under a point, or -1 on the margins.
    int IndexAt(QPoint point) const;
    std::function<void(int index, bool background)> picked;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QSize Pitch() const;
};

class CColorPage : public QWidget {
public:
    explicit CColorPage(QWidget* parent);
    void OnOK();
    int TextColor() const { return text_; }
    int BackColor() const { return background_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int text_ = 15;
    int background_ = 3;
    QWidget* sample_;
    QComboBox* fonts_;
};

class CGeneralPage : public QWidget {
public:
    explicit CGeneralPage(QWidget* parent);
    void OnOK();

private:
    void Browse(QLineEdit* edit, std::string& folder);

    QCheckBox* smartMouse_;
    QCheckBox* autoDown_;
    QCheckBox* autoUpload_;
    QCheckBox* autoExe_;
    QCheckBox* autoLogin_;
    QSpinBox* loginTime_;
    QLineEdit* downDir_;
    QLineEdit* capDir_;
    std::string downFolder_;
    std::string capFolder_;
};

class CSetSheet : public QDialog {
public:
    explicit CSetSheet(QWidget* parent);
    void accept() override;

private:
    CColorPage* colorPage_;
    CHotKeyPage* hotKeyPage_;
    CGeneralPage* generalPage_;
};
