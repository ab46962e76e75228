#pragma once

#include "platform/ControlDescription.h"
#include "platform/ControlTable.h"
#include "platform/Controls.h"
#include "platform/Guard.h"

#include <QHash>
#include <QMargins>
#include <QMenuBar>
#include <QPointer>
#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QVBoxLayout;

namespace platform {

// The content area of a window: controls are placed on it in logical pixels from its top left corner,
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

    // The window owns the control from here on, also when the name is taken already (which fails).
    void _AddControl(const QString& name, QWidget* control);
    QWidget* _ControlByName(const QString& name) const;
    template <typename T> T* controlAs(const QString& name) const { return SafeCast<T>(_ControlByName(name)); }
    // The controls in the order they were added.
    QList<QWidget*> controls() const;

    void setBackgroundColor(const ColorGroup& colors) { background_ = colors.color; }
    void setMenuBar(QMenuBar* bar);
    QMenuBar* menuBar() const { return menuBar_; }

    // Menu handlers registered by item name; true means the command was handled.
    void _AddMenuHandler(const QString& itemName, std::function<bool()> handler);
    bool hasMenuHandler(const QString& itemName) const { return menuHandlers_.contains(itemName); }
    bool handleMenuItem(const QString& itemName);

    // Window settings, applied by SetProperties. Sizes are of the content area, in logical pixels.
    void setContentSize(QSize size);
    void setContentMinimumSize(QSize size);
    QSize contentMinimumSize() const { return minimum_; }
    void setContentMaximumSize(QSize size);
    QSize contentMaximumSize() const { return maximum_; }
    void setResizeable(bool resizeable);
    void setTitleBarButtons(bool titleBar, bool close, bool minimize, bool maximize);
    void setCentredOnOpen(bool centred) { centredOnOpen_ = centred; }
    void setPaintsBackground(bool paints);

    // A closed window is gone for the program at once, although Qt deletes it a little later.
    bool isClosed() const { return closed_; }
    void setVisible(bool visible) override;
    // Show and bring to the front; a minimised window is restored first.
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

    // The creation rule, row after row in table order: make the control and add it under its name, set its
    // colours, run its kind's own step, apply its description, then bind its event, before the next control is
    // made. Every step after the adding finds the control again by its name.
    void createControls(const std::vector<ControlRow>& rows);

    // Binds a button's Pressed event to a handler of this window, guarded against failures.
    template <typename W, typename B> void bindPressed(QWidget* control, void (W::*handler)(B*)) {
        auto* self = static_cast<W*>(this);
        auto* button = SafeCast<B>(control);
        connect(button, &QAbstractButton::clicked, this,
                [self, button, handler] { Guarded([&] { (self->*handler)(button); }); });
    }
    // Binds a label's or image viewer's MouseDown event to a handler of this window.
    template <typename W, typename C> void bindMouseDown(QWidget* control, bool (W::*handler)(C*, qint64, qint64)) {
        auto* self = static_cast<W*>(this);
        QPointer<C> typed(SafeCast<C>(control));
        typed->setMouseDownHandler([self, typed, handler](qint64 x, qint64 y) {
            return typed ? (self->*handler)(typed.data(), x, y) : false;
        });
    }

private:
    QWidget* controlNamed(const QString& name) const;
    void updateSizeConstraints();
    // Fits the window to the primary screen's available area and centres it there, its frame taken as the content
    // and menu bar grown by `decoration`.
    void placeOnScreen(QMargins decoration);
    void fitInto(QSize room);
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
    QMargins placedWith_;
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

} // namespace platform

Q_DECLARE_METATYPE(platform::ContentArea::Anchor)
