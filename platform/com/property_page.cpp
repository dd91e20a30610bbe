// property_page.cpp: the property frame over the pages a control names.
#include "platform/com/property_page.h"

#include "platform/com/control.h"
#include "platform/com/module_loader.h"
#include "platform/text/cp949.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <memory>

namespace platform {

// Turns the properties verb into a modal tabbed dialog. DoVerb checks that the control is also a
// PropertyPageOwner with at least one page, then hands its caption and class ids to
// ShowPropertyFrame. That creates the pages through the module loader, gives each a tab and
// applies them all on OK. The frame works with pages through the virtual methods of PropertyPage,
// so dispatch calls to a page find no member.
HRESULT PropertyPage::Invoke(DISPID, WORD, std::span<Variant>, Variant*) {
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT ShowPropertyFrame(QWidget* parent, const std::string& caption, const std::vector<CLSID>& pages) {
    // Owns the pages, while shown only borrows them. Declared before the dialog, it is destroyed
    // after it, so the page windows go while their page objects still exist.
    std::vector<std::unique_ptr<ComObject>> objects;
    std::vector<PropertyPage*> shown;
    for (const CLSID& clsid : pages) {
        std::unique_ptr<ComObject> object;
        if (SUCCEEDED(CoCreateInstance(clsid, &object))) {
            // An object of some other class is dropped here, and its id gets no tab.
            if (auto* page = dynamic_cast<PropertyPage*>(object.get())) {
                shown.push_back(page);
                objects.push_back(std::move(object));
            }
        }
    }
    if (shown.empty()) {
        return E_FAIL;
    }
    QDialog frame(parent);
    frame.setObjectName(QStringLiteral("PropertyFrame"));
    // "속성": the frame's caption after the object's name.
    frame.setWindowTitle(FromCp949(caption + " \xBC\xD3\xBC\xBA"));
    auto* layout = new QVBoxLayout(&frame);
    auto* tabs = new QTabWidget(&frame);
    for (PropertyPage* page : shown) {
        tabs->addTab(page->CreatePageWindow(tabs), FromCp949(page->GetTitle()));
    }
    layout->addWidget(tabs);
    auto* buttons = new QDialogButtonBox(&frame);
    // "확인", "취소", "적용(&A)".
    QPushButton* ok = buttons->addButton(FromCp949("\xC8\xAE\xC0\xCE"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(FromCp949("\xC3\xEB\xBC\xD2"), QDialogButtonBox::RejectRole);
    QPushButton* apply = buttons->addButton(FromCp949("\xC0\xFB\xBF\xEB(&A)"), QDialogButtonBox::ApplyRole);
    ok->setObjectName(QStringLiteral("1"));
    cancel->setObjectName(QStringLiteral("2"));
    apply->setObjectName(QStringLiteral("12321"));
    // Nothing has changed yet that Apply could set.
    apply->setEnabled(false);
    const auto applyAll = [&shown] {
        for (PropertyPage* page : shown) {
            page->Apply();
        }
    };
    // Capturing locals by reference works because exec below does not return until the dialog has
    // closed.
    QObject::connect(ok, &QPushButton::clicked, &frame, [&] {
        applyAll();
        frame.accept();
    });
    QObject::connect(cancel, &QPushButton::clicked, &frame, &QDialog::reject);
    layout->addWidget(buttons);
    frame.exec();
    // The same answer for OK and Cancel: the caller cannot tell which button closed the frame.
    return S_OK;
}

HRESULT DoVerb(Control& control, LONG verb) {
    const auto* owner = dynamic_cast<const PropertyPageOwner*>(&control);
    if (verb != OLEIVERB_PROPERTIES || owner == nullptr || owner->GetPropertyPages().empty()) {
        return OLEOBJ_E_NOVERBS;
    }
    return ShowPropertyFrame(control.window(), owner->GetPropertyCaption(), owner->GetPropertyPages());
}

} // namespace platform
