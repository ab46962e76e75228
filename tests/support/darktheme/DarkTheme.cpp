// A platform theme of a dark desktop, for tests: it says its appearance (from Qt 6.5 on, its colour scheme) is dark
// (which Fusion's own palette follows) and hands Qt a dark palette for the whole application and for each widget class.
#include <QPalette>
#include <qpa/qplatformtheme.h>
#include <qpa/qplatformthemeplugin.h>

namespace {

QPalette DarkPalette() {
    const QColor window(0x32, 0x32, 0x32), base(0x24, 0x24, 0x24), text(0xf0, 0xf0, 0xf0);
    QPalette palette(text, window, window.lighter(150), window.darker(150), window.darker(120), text, text, base,
                     window);
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, text.darker(150));
    return palette;
}

class DarkTheme : public QPlatformTheme {
public:
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    Qt::ColorScheme colorScheme() const override {
        return Qt::ColorScheme::Dark;
    }
#else
    Appearance appearance() const override {
        return Appearance::Dark;
    }
#endif
    const QPalette* palette(Palette) const override {
        return &dark_;
    }

private:
    QPalette dark_ = DarkPalette();
};

} // namespace

class DarkThemePlugin : public QPlatformThemePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "darktheme.json")
public:
    QPlatformTheme* create(const QString&, const QStringList&) override { return new DarkTheme; }
};

#include "DarkTheme.moc"
