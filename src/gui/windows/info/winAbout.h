#pragma once

#include "platform/Window.h"
#include "windows/info/AboutLayout.h"

// The About window: program name, version, credit lines, the link to the maker's site and the donation
// picture. Built hidden on first request; OK only hides it, so a later request shows the same window as it was.
class winAbout : public platform::Window {
    Q_OBJECT
public:
    // The one About window, built hidden when there is none.
    static winAbout* instance() { return platform::SingleInstance<winAbout>::instance(); }
    // The About window if there is one, without building it.
    static winAbout* existing() { return platform::SingleInstance<winAbout>::existing(); }

    // Control accessors, one per control in tab order, each returning its kind.
    VESMIRA_ABOUT_CONTROLS(VESMIRA_CONTROL_ACCESSOR)

    void Button1_Pressed(platform::PushButton* button);
    bool lblLink_MouseDown(platform::Label* label, qint64 x, qint64 y);
    bool imgDonate_MouseDown(platform::ImageViewer* viewer, qint64 x, qint64 y);
    void btnLicense_Pressed(platform::PushButton* button);

    // Whether this class itself handles the window event of that name. Qt has no such query by name, so the
    // answer is the class's own list; nothing in the program asks.
    bool IsEventImplemented(const QString& eventName) const;

protected:
    void Layout() override;
    void CreateControls() override;
    void Opening() override;

private:
    void _CreateControls0();
};
