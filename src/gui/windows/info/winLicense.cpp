#include "windows/info/winLicense.h"

#include "platform/WindowSettings.h"

#include "text/Text.h"

#include <QStringList>

namespace {

platform::ControlDescription Placed(const QString& name, int tab, int left, int top, int width, int height) {
    platform::ControlDescription d = platform::PlacedControlDescription(name, tab, left, top, width, height);
    d.add(u"Enabled", true).add(u"Visible", true);
    return d;
}

} // namespace

QString winLicense::LicenseText() {
    const QStringList lines{
        QStringLiteral("Vesmira License Agreement"),
        QString(),
        QStringLiteral("Vesmira is donationware by Dorvane Software. By using it you accept these terms."),
        QString(),
        QStringLiteral("1. Use. You may use Vesmira free of charge, at home and at work, on as many computers as you "
                       "like. The prompts you write with it are yours."),
        QString(),
        QStringLiteral("2. Passing it on. You may give Vesmira to others free of charge, as long as you pass it on "
                       "unchanged and complete, with this agreement. You may not sell it."),
        QString(),
        QStringLiteral("3. Donations. Donations are voluntary and welcome. They help Dorvane Software keep working "
                       "on Vesmira; they buy no extra rights or support, and not donating takes nothing away."),
        QString(),
        QStringLiteral("4. No warranty. Vesmira is provided \"as is\", without warranty of any kind, express or "
                       "implied, including fitness for a particular purpose. You use it at your own risk."),
        QString(),
        QStringLiteral("5. No liability. In no event is Dorvane Software liable for any damage or loss, direct or "
                       "indirect, that arises from using Vesmira or from being unable to use it."),
        QString(),
        QStringLiteral("Copyright December 2026 Dorvane Software. All rights reserved."),
    };
    return lines.join(vesmira::LineEnding);
}

platform::TextArea* winLicense::txtLicense() const {
    return controlAs<platform::TextArea>(QStringLiteral("txtLicense"));
}
platform::ColorButton* winLicense::btnOK() const {
    return controlAs<platform::ColorButton>(QStringLiteral("btnOK"));
}

void winLicense::Layout() {
    setBackgroundColor(platform::ColorGroup::White());
    platform::WindowSettings settings;
    settings.width = 480;
    settings.height = 400;
    settings.title = QStringLiteral("License Agreement");
    settings.closeButton = settings.maximizeButton = settings.minimizeButton = false;
    settings.resizeable = false;
    settings.visible = true;
    platform::SetProperties(this, platform::WindowSettingsDescription(settings));
}

void winLicense::CreateControls() {
    createControl<platform::TextArea>(QStringLiteral("txtLicense"), StandardColours<platform::TextArea>(),
                                      Placed(QStringLiteral("txtLicense"), 0, 20, 20, 440, 310)
                                          .add(u"FontName", u"System")
                                          .add(u"FontSize", 0)
                                          .add(u"ReadOnly", true)
                                          .add(u"HasBorder", true)
                                          .add(u"HasVerticalScrollbar", true)
                                          .add(u"HasHorizontalScrollbar", false)
                                          .add(u"AllowTabs", false)
                                          .add(u"AllowStyledText", false));

    createControl<platform::ColorButton>(QStringLiteral("btnOK"),
                                         {{ColorStep::Background, platform::ColorGroup(128, 255, 128)},
                                          {ColorStep::Text, platform::ColorGroup::Black()}},
                                         Placed(QStringLiteral("btnOK"), 1, 190, 350, 100, 30)
                                             .add(u"FontName", u"System")
                                             .add(u"FontSize", 0)
                                             .add(u"Caption", u"OK"));
    bindPressed(controlAs<platform::ColorButton>(QStringLiteral("btnOK")), &winLicense::btnOK_Pressed);
}

void winLicense::Opening() {
    platform::TextArea* text = txtLicense();
    if (!text)
        throw platform::NilObjectError(QStringLiteral("txtLicense"));
    text->setPlainText(LicenseText());
}

void winLicense::btnOK_Pressed(platform::ColorButton*) {
    winLicense::instance()->close();
}
