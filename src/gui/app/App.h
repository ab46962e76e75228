#pragma once

#include <QApplication>
#include <QMenuBar>
#include <QPointer>
#include <QString>

// The one application object. It holds the version data, set once at start-up, and the shared menu bar.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    // The running application object, or nullptr when there is none or it is not an App. Never creates one.
    static App* instance();

    void SetVersionData(qint64 majorVersion, qint64 minorVersion, qint64 bugVersion, qint64 nonReleaseVersion,
                        qint64 stageCode, const QString& longVersion, const QString& shortVersion,
                        const QString& packageInfo);
    qint64 MajorVersion() const { return majorVersion_; }
    qint64 MinorVersion() const { return minorVersion_; }
    qint64 BugVersion() const { return bugVersion_; }
    qint64 NonReleaseVersion() const { return nonReleaseVersion_; }
    qint64 StageCode() const { return stageCode_; }
    QString LongVersion() const { return longVersion_; }
    QString ShortVersion() const { return shortVersion_; }
    QString PackageInfo() const { return packageInfo_; }

    QMenuBar* MenuBar() const { return menuBar_; }
    void SetMenuBar(QMenuBar* bar) { menuBar_ = bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 majorVersion_ = 0;
    qint64 minorVersion_ = 0;
    qint64 bugVersion_ = 0;
    qint64 nonReleaseVersion_ = 0;
    qint64 stageCode_ = 0;
    QString longVersion_;
    QString shortVersion_;
    QString packageInfo_;
    // The menu bar belongs to whichever window shows it; the application only points at it.
    QPointer<QMenuBar> menuBar_;
};
