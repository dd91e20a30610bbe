// memo_about.h: the memo module's two small classes of its own beside the control: the about box
// (dialog 1, "About Memo Control": the member's icon, "Memo Control, Version 1.0", OK) and the
// property page CMemoPropPage ("General", template 200), a class of the module with its own class id
// and ProgID that holds no settings; the container's properties verb on the control shows it.
#pragma once

#include "platform/com/property_page.h"
#include "platform/dialog/dialog.h"

constexpr CLSID CLSID_MemoPropPage = platform::GuidLiteral("{7A715EA7-9101-11D1-B0F2-0060083C7581}");
constexpr char kMemoPropPageProgId[] = "MEMO.MemoPropPage.1";
constexpr char kMemoPropPageName[] = "General";

class CMemoAboutDlg final : public CDialog {
public:
    static constexpr int kTemplateId = 1;

    explicit CMemoAboutDlg(QWidget* parent);
    BOOL OnInitDialog() override { return TRUE; }
};

class CMemoPropPage final : public platform::PropertyPage {
public:
    static constexpr int kTemplateId = 200;

    std::string GetTitle() const override { return kMemoPropPageName; }
    // An empty page: there is nothing to set.
    QWidget* CreatePageWindow(QWidget* parent) override;
};
