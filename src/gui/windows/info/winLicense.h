#pragma once

#include "platform/Window.h"
#include "windows/info/LicenseLayout.h"

// The licence agreement: the donationware terms in a read-only text area and an OK button that closes the
// window. Visible as soon as it exists; once closed it is gone, and the next request builds a new one.
class winLicense : public platform::Window {
    Q_OBJECT
public:
    // The one licence window, built (and shown) when there is none.
    static winLicense* instance() { return platform::SingleInstance<winLicense>::instance(); }
    // The licence window if there is one, without building it.
    static winLicense* existing() { return platform::SingleInstance<winLicense>::existing(); }

    // The terms, lines joined with the one line ending.
    static QString LicenseText();

    // Control accessors, one per control in tab order, each returning its kind.
    VESMIRA_LICENSE_CONTROLS(VESMIRA_CONTROL_ACCESSOR)

    void btnOK_Pressed(platform::ColorButton* button);

protected:
    void Layout() override;
    void CreateControls() override;
    void Opening() override;
};
