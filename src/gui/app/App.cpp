#include "app/App.h"

#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

#include <csignal>

App::App(int& argc, char** argv) : QApplication(argc, argv) {
    // Past a file-size limit a write then fails with its reason, instead of the system ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    setApplicationName(QStringLiteral("Vesmira"));
    // Only closing the main window ends the program; the About window may stay behind hidden.
    setQuitOnLastWindowClosed(false);
    // The windows use fixed black texts, unreadable on a dark desktop's window colour: keep a light appearance.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
        setStyle(fusion);
        setPalette(fusion->standardPalette());
    }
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
