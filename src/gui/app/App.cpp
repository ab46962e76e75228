#include "app/App.h"

#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>

#include <signal.h>

namespace {

// Fusion's light colours, fixed here: Fusion's own standard palette follows the desktop's theme, and a dark theme
// would put the windows' fixed black texts on dark grey.
QPalette LightPalette() {
    struct Shade {
        QPalette::ColorRole role;
        QRgb normal; // active and inactive
        QRgb disabled;
    };
    static constexpr Shade shades[] = {
        {QPalette::WindowText, 0xff000000, 0xffbebebe},    {QPalette::Button, 0xffefefef, 0xffefefef},
        {QPalette::Light, 0xffffffff, 0xffffffff},         {QPalette::Midlight, 0xffcacaca, 0xffcacaca},
        {QPalette::Dark, 0xff9f9f9f, 0xffbebebe},          {QPalette::Mid, 0xffb8b8b8, 0xffb8b8b8},
        {QPalette::Text, 0xff000000, 0xffbebebe},          {QPalette::BrightText, 0xffffffff, 0xffffffff},
        {QPalette::ButtonText, 0xff000000, 0xffbebebe},    {QPalette::Base, 0xffffffff, 0xffefefef},
        {QPalette::Window, 0xffefefef, 0xffefefef},        {QPalette::Shadow, 0xff767676, 0xffb1b1b1},
        {QPalette::Highlight, 0xff308cc6, 0xff919191},     {QPalette::HighlightedText, 0xffffffff, 0xffffffff},
        {QPalette::Link, 0xff0000ff, 0xff0000ff},          {QPalette::LinkVisited, 0xffff00ff, 0xffff00ff},
        {QPalette::AlternateBase, 0xfff7f7f7, 0xfff7f7f7}, {QPalette::ToolTipBase, 0xffffffdc, 0xffffffdc},
        {QPalette::ToolTipText, 0xff000000, 0xff000000},   {QPalette::PlaceholderText, 0x80000000, 0x80000000},
    };
    QPalette palette;
    for (const Shade& shade : shades) {
        palette.setColor(QPalette::Active, shade.role, QColor::fromRgba(shade.normal));
        palette.setColor(QPalette::Inactive, shade.role, QColor::fromRgba(shade.normal));
        palette.setColor(QPalette::Disabled, shade.role, QColor::fromRgba(shade.disabled));
    }
    return palette;
}

// A signal that the program takes and does nothing with.
void Disregard(int) {}

} // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // Past a file-size limit a write then fails with its reason, instead of the system ending the program. Caught
    // rather than ignored, so that the programs started from here (the browser) get the default back.
    struct sigaction fileTooLarge {};
    fileTooLarge.sa_handler = &Disregard;
    sigemptyset(&fileTooLarge.sa_mask);
    fileTooLarge.sa_flags = SA_RESTART;
    sigaction(SIGXFSZ, &fileTooLarge, nullptr);
    setApplicationName(QStringLiteral("Vesmira"));
    // Only closing the main window ends the program; the About window may stay behind hidden.
    setQuitOnLastWindowClosed(false);
    // The windows use fixed black texts, unreadable on a dark desktop's window colour: keep a light appearance.
    // Setting the application's palette also drops the palettes a theme gives single widget classes.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        setStyle(fusion);
    const QPalette light = LightPalette();
    setPalette(light);
    QToolTip::setPalette(light);
    // Sees the theme change that the windows are told of, which comes after Qt has reset the tooltips' palette.
    installEventFilter(this);
}

bool App::eventFilter(QObject* watched, QEvent* event) {
    // When the desktop changes its theme, Qt gives tooltips the theme's palette again: give them back the light one.
    if (event->type() == QEvent::ThemeChange) {
        const QPalette light = LightPalette();
        if (QToolTip::palette() != light)
            QToolTip::setPalette(light);
    }
    return QApplication::eventFilter(watched, event);
}

App* App::instance() {
    return qobject_cast<App*>(QCoreApplication::instance());
}

void App::SetVersionData(qint64 majorVersion, qint64 minorVersion, qint64 bugVersion, qint64 nonReleaseVersion,
                         qint64 stageCode, const QString& longVersion, const QString& shortVersion,
                         const QString& packageInfo) {
    majorVersion_ = majorVersion;
    minorVersion_ = minorVersion;
    bugVersion_ = bugVersion;
    nonReleaseVersion_ = nonReleaseVersion;
    stageCode_ = stageCode;
    longVersion_ = longVersion;
    shortVersion_ = shortVersion;
    packageInfo_ = packageInfo;
    setApplicationVersion(shortVersion);
}
