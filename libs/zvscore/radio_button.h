// radio_button.h: what a container asks of the radio buttons among its children when its choice
// changes: the button class implements it.
#pragma once

class IRadioButton {
public:
    // Status 0 releases the button, 2 chooses it (which, for a radio button, makes its container
    // call RadioBtnSelect).
    virtual int SetBtnStatus(int status) = 0;

protected:
    ~IRadioButton() = default;
};
