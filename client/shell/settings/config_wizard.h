// config_wizard.h: CConfig, the property sheet of the connection-profile wizard. Its window gives
// Back, Next and Cancel the connect dialog's font (the default font while there is no connect
// dialog) and starts with Back disabled; the wizard's pages switch Back with EnableBackButton.
#pragma once

#include "client/shell/widgets/property_sheet.h"

class CConfig : public CPropertySheet {
public:
    CConfig(const std::string& caption, QWidget* parent = nullptr, UINT initialPage = 0);

    void EnableBackButton(BOOL enable);

protected:
    void OnCreated() override;
};
