#pragma once

#include "platform/ControlDescription.h"
#include "platform/Controls.h"
#include "platform/Guard.h"

#include <QHash>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <QMenuBar>
class QVBoxLayout;

namespace platform {

// The content area of a window: controls are placed on it in points from its top left corner,
// and keep their distances to its edges on resize as their locks say.
class ContentArea : public QWidget {
    Q_OBJECT
public:
    explicit ContentArea(QWidget* parent = nullptr);

    void setDesignSize(QSize size);
    QSize designSize() const { return designSize_; }
    QSize sizeHint() const override { return designSize_; }

    struct Anchor {
        bool left = true, top = true, right = false, bottom = false;
        QRect design; // the control's geometry at design size
    };
    // Records the control's current geometry and locks as its design placement.
    void anchor(QWidget* control, const Anchor& locks);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place(QWidget* control, const Anchor& anchor) const;

    QSize designSize_{0, 0};
};

// A top-level window built in the steps Layout, CreateControls, menu handlers, Opening.
class Window : public QWidget {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    // Runs the building steps in order; single-instance accessors call it before handing the window out.
    void build();

    ContentArea* contentArea() const { return content_; }

    void _AddControl(const QString& name, QWidget* control);
    QWidget* _ControlByName(const QString& name) const;
    template <typename T> T* controlAs(const QString& name) const { return SafeCast<T>(_ControlByName(name)); }
    // The controls in the order they were added.
    QList<QWidget*> controls() const;

    void setBackgroundColor(const ColorGroup& colors) { background_ = colors.color; }
    QColor backgroundColor() const { return background_; }
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }

    // Menu handlers registered by item name; true means the command was handled.
    void _AddMenuHandler(const QString& itemName, std::function<bool()> handler);
    bool hasMenuHandler(const QString& itemName) const { return menuHandlers_.contains(itemName); }
    bool handleMenuItem(const QString& itemName);

    // Window settings, applied by SetProperties.
    void setContentSize(QSize size);
    QSize contentSize() const;
    void setContentMinimumSize(QSize size);
    void setContentMaximumSize(QSize size);
    void setResizeable(bool resizeable);
    void setTitleBarButtons(bool titleBar, bool close, bool minimize, bool maximize);
    void setCentredOnOpen(bool centred) { centredOnOpen_ = centred; }
    void setPaintsBackground(bool paints);

    // A closed window is gone for the program at once, although Qt deletes it a little later.
    bool isClosed() const { return closed_; }
    void setVisible(bool visible) override;
    // Show and bring to the front.
    void Show();

protected:
    virtual void Layout() = 0;
    virtual void CreateControls() = 0;
    virtual void AddMenuHandlers() {}
    virtual void Opening() {}
    virtual void Closing() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

    // One step of the colour rule: a text or background colour set before the description is applied.
    struct ColorStep {
        enum Role { Text, Background } role;
        ColorGroup colors;
    };
    // The creation rule: make a control of its kind, add it under its name, set its colours, then apply its
    // description; every step after the adding finds the control again by name.
    template <typename T>
    T* createControl(const QString& name, const std::vector<ColorStep>& colours,
                     const ControlDescription& description) {
        _AddControl(name, new T());
        for (const ColorStep& step : colours) {
            T* control = controlAs<T>(name);
            if (step.role == ColorStep::Text)
                SetTextColor(control, step.colors);
            else
                SetBackgroundColor(control, step.colors);
        }
        SetProperties(controlAs<T>(name), description);
        return controlAs<T>(name);
    }
    // The colours a kind gets when its window names none of its own.
    template <typename T> static std::vector<ColorStep> StandardColours() {
        if constexpr (std::is_same_v<T, Label>)
            return {{ColorStep::Text, ColorGroup::Black()}};
        else if constexpr (std::is_same_v<T, TextField> || std::is_same_v<T, TextArea>)
            return {{ColorStep::Background, ColorGroup::White()}, {ColorStep::Text, ColorGroup::Black()}};
        else
            return {};
    }

    // Binds a button's Pressed event to a handler of this window, guarded against failures.
    template <typename W, typename B> void bindPressed(QAbstractButton* button, void (W::*handler)(B*)) {
        auto* self = static_cast<W*>(this);
        auto* typed = SafeCast<B>(button);
        connect(button, &QAbstractButton::clicked, this,
                [self, typed, handler] { Guarded([&] { (self->*handler)(typed); }); });
    }
    // Binds a label's or image viewer's MouseDown event to a handler of this window.
    template <typename W, typename C> void bindMouseDown(C* control, bool (W::*handler)(C*, qint64, qint64)) {
        auto* self = static_cast<W*>(this);
        QPointer<C> guard(control);
        control->setMouseDownHandler([self, guard, handler](qint64 x, qint64 y) {
            return guard ? (self->*handler)(guard.data(), x, y) : false;
        });
    }

private:
    void updateSizeConstraints();
    void centreOnScreen(QMargins decoration);
    void applyTabOrder();
    QAbstractButton* buttonFlagged(const char* flag) const;

    QVBoxLayout* frame_ = nullptr;
    ContentArea* content_ = nullptr;
    QPointer<QMenuBar> menuBar_;
    QHash<QString, QPointer<QWidget>> controls_;
    QList<QPointer<QWidget>> order_;
    QHash<QString, std::function<bool()>> menuHandlers_;
    QColor background_;
    QSize minimum_{0, 0};
    QSize maximum_{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    bool resizeable_ = true;
    bool centredOnOpen_ = false;
    bool shownOnce_ = false;
    bool awaitingFrame_ = false;
    QMargins centredWith_;
    bool closed_ = false;
};

// The single-instance accessor of a window class: the window is held only weakly; a hidden window is found
// again unchanged, a closed one is gone and the next call builds a new one.
template <typename T> class SingleInstance {
public:
    static T* instance() {
        if (T* window = existing())
            return window;
        auto owned = std::make_unique<T>();
        owned->build();
        slot() = owned.get();
        return owned.release();
    }
    // The current window, or nullptr; never builds one.
    static T* existing() {
        T* window = slot().data();
        return window && !window->isClosed() ? window : nullptr;
    }

private:
    static QPointer<T>& slot() {
        static QPointer<T> window;
        return window;
    }
};

// Applies a description's entries in stored order to a control or, for a Window, to its window settings.
void SetProperties(QWidget* target, const ControlDescription& description);

} // namespace platform

Q_DECLARE_METATYPE(platform::ContentArea::Anchor)
