#include "startup/Startup.h"

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "platform/Error.h"
#include "platform/Guard.h"
#include "presets/FileTypes.h"
#include "windows/main/winMain.h"

#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

void ReportStartupFailure(const char* message) {
    std::fprintf(stderr, "Vesmira could not start: %s\n", message);
}

// Windows need the application object, so they go before it; the shared menu bar is one of them once no window
// holds it.
void DeleteRemainingWindows() {
    for (;;) {
        QWidget* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!top->parentWidget()) {
                window = top;
                break;
            }
        if (!window)
            return;
        delete window;
    }
}

} // namespace

void _InitFileTypes() {
    vesmira::FileTypeGroup1::_Initialize();
}

std::unique_ptr<App> _NewAppInstance(int& argc, char** argv) {
    if (QCoreApplication::instance())
        throw platform::PlatformError(QStringLiteral("An application object exists already"));
    auto app = std::make_unique<App>(argc, argv);
    app->SetVersionData(1, 0, 0, 0, 3, QStringLiteral("Dorvane Software"), QStringLiteral("1.0.0.0"), QString());
    app->SetMenuBar(MainMenuBar::instance());
    return app;
}

void _MakeDefaultView() {
    winMain::instance();
}

void _LateStartup() {
    const bool opened = platform::Guarded(
        [] {
            _MakeDefaultView();
            return true;
        },
        false);
    // Without a main window nothing could ever end the program.
    if (!opened)
        QCoreApplication::exit(1);
}

int Startup(int argc, char** argv) {
    // Qt takes options of its own from the arguments (-reverse, -stylesheet, -platform and more). The program
    // reads none, so the application object gets the program name only and every launch starts the same.
    static char fallbackName[] = "vesmira";
    static char* programOnly[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    static int programOnlyCount = 1;

    std::unique_ptr<App> app;
    try {
        // Qt 6 scales for high-density screens on its own; let fractional scale factors through unrounded.
        QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
        // A dark desktop needs nothing here: App keeps the windows in a light appearance, which their fixed
        // text colours are made for.
        _InitFileTypes();
        app = _NewAppInstance(programOnlyCount, programOnly);
    } catch (const std::exception& failure) {
        ReportStartupFailure(failure.what());
        return 1;
    } catch (...) {
        ReportStartupFailure("an unexpected failure occurred");
        return 1;
    }

    QTimer::singleShot(0, app.get(), &_LateStartup);
    const int status = App::exec();
    DeleteRemainingWindows();
    return status;
}
