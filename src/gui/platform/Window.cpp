/*
 * Implements a top-level window whose vertical layout holds an optional menu bar above a content
 * area, on which named controls are placed by design coordinates. A subclass fills it through
 * build, and the window keeps each control both in a hash by name and in a list in add order,
 * which tab order and the default-button search use. Sizes given to the content setters apply to
 * the content area, and the window grows by the menu bar's height. On its first show, a window set
 * to be centred is fitted and centred using a guessed frame, then placed again in moveEvent once
 * the real frame margins are known.
 */
#include "platform/Window.h"

#include "platform/Codes.h"
#include "platform/SetProperties.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

// Empty margins when the widget has no native window yet; callers treat null margins as not yet
// known.
QMargins KnownDecoration(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

// The window manager's decoration is known only once it has framed a window. Until then, that of a framed window
// with the same title-bar buttons is the best guess.
QMargins DecorationGuess(const QWidget* window) {
    // The first visible top-level window with exactly the same flags and a known frame wins, so
    // one with other title-bar buttons is never used.
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && other->isVisible() && other->windowFlags() == window->windowFlags() &&
            !KnownDecoration(other).isNull())
            return KnownDecoration(other);
    // No such window gives zero margins, and the first placement then centres the bare window.
    return {};
}

} // namespace

ContentArea::ContentArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("contentArea"));
    // Expanding both ways, so the vertical layout gives it all the space below the menu bar.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ContentArea::setDesignSize(QSize size) {
    designSize_ = size;
    // Makes the layout ask sizeHint again, which returns the new design size.
    updateGeometry();
}

void ContentArea::anchor(QWidget* control, const Anchor& locks) {
    Anchor anchor = locks;
    // The design rectangle is the control's geometry at this call, so the control must already
    // stand where it belongs at design size.
    anchor.design = control->geometry();
    // Kept on the control itself, so it goes with the control.
    control->setProperty(PropertyKey::Anchor, QVariant::fromValue(anchor));
    // A visible area already resized away from its design size places the control at once instead
    // of waiting for the next resize.
    if (size() != designSize_ && isVisible())
        place(control, anchor);
}

void ContentArea::place(QWidget* control, const Anchor& a) const {
    const QRect d = a.design;
    // Gaps to the right and bottom edges are measured at design size and kept. Example: design
    // width 234 and a control at x 10, width 212 give rightGap 12; locked left and right on a
    // 300-wide area, the width becomes 300-10-12=278; locked right only, x becomes 300-12-212=76.
    const int rightGap = designSize_.width() - (d.x() + d.width());
    const int bottomGap = designSize_.height() - (d.y() + d.height());
    int x = d.x(), w = d.width(), y = d.y(), h = d.height();
    // The max keeps a stretched width from going negative when the area is narrower than x plus
    // the gap.
    if (a.right && a.left)
        w = std::max(0, width() - x - rightGap);
    else if (a.right)
        x = width() - rightGap - w;
    if (a.bottom && a.top)
        h = std::max(0, height() - y - bottomGap);
    else if (a.bottom)
        y = height() - bottomGap - h;
    control->setGeometry(x, y, w, h);
}

void ContentArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QVariant stored = control->property(PropertyKey::Anchor);
        if (!stored.isValid())
            continue;
        const auto anchor = stored.value<Anchor>();
        // Only direct children with a stored anchor are moved, and only those locked right or
        // bottom; a left and top lock keeps the geometry the control already has.
        if (anchor.right || anchor.bottom)
            place(control, anchor);
    }
}

Window::Window(QWidget* parent) : QWidget(parent, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    frame_ = new QVBoxLayout(this);
    frame_->setContentsMargins(0, 0, 0, 0);
    frame_->setSpacing(0);
    // No margins or spacing, so the content starts right below the menu bar; SetMinAndMaxSize
    // makes the window's own limits follow the content area's plus the bar.
    frame_->setSizeConstraint(QLayout::SetMinAndMaxSize);
    content_ = new ContentArea(this);
    frame_->addWidget(content_);
}

Window::~Window() {
    // The shared menu bar outlives any one window; another window may hold it by now.
    if (menuBar_ && menuBar_->parentWidget() == this) {
        // Taking the bar out of the layout and out of this window's children before QWidget's
        // destructor runs keeps it from being deleted with them.
        frame_->setMenuBar(nullptr);
        menuBar_->hide();
        menuBar_->setParent(nullptr);
    }
}

void Window::build() {
    // Controls must exist before tab order is applied, and Opening runs last so it can find every
    // control by name.
    Layout();
    CreateControls();
    applyTabOrder();
    AddMenuHandlers();
    Opening();
}

void Window::_AddControl(const QString& name, QWidget* control) {
    if (!control)
        throw NilObjectError(QStringLiteral("The control \"%1\"").arg(name));
    // Owned before anything can fail, so a control that cannot take its name goes with the window.
    control->setParent(content_);
    // A name whose control has been deleted counts as free: the stored pointer is then null, the
    // new control replaces it, and the old entry stays in order_ as a null that controls() skips.
    if (controls_.value(name))
        throw PlatformError(QStringLiteral("A control named \"%1\" exists already").arg(name));
    control->setObjectName(name);
    controls_.insert(name, control);
    order_.append(control);
}

QWidget* Window::_ControlByName(const QString& name) const {
    // Null for an unknown name or a deleted control; controlNamed is the form that fails instead.
    return controls_.value(name).data();
}

QWidget* Window::controlNamed(const QString& name) const {
    QWidget* control = _ControlByName(name);
    if (!control)
        throw NilObjectError(QStringLiteral("The control \"%1\"").arg(name));
    return control;
}

void Window::createControls(const std::vector<ControlRow>& rows) {
    for (const ControlRow& row : rows) {
        _AddControl(row.name, row.make());
        // Colour steps apply in list order; a Text step sets the text colour, any other role the
        // background.
        for (const ColorStep& step : row.colours) {
            if (step.role == ColorStep::Text)
                SetTextColor(controlNamed(row.name), step.colors);
            else
                SetBackgroundColor(controlNamed(row.name), step.colors);
        }
        if (row.prepare)
            row.prepare(controlNamed(row.name));
        // Every step looks the control up again through controlNamed, so one deleted by an earlier
        // step fails by name rather than being used as null.
        SetProperties(controlNamed(row.name), row.description);
        if (row.bind)
            row.bind(controlNamed(row.name));
    }
}

QList<QWidget*> Window::controls() const {
    QList<QWidget*> result;
    // Deleted controls are skipped, so the list can be shorter than the number of adds.
    for (const auto& control : order_)
        if (control)
            result.append(control.data());
    return result;
}

void Window::setMenuBar(QMenuBar* bar) {
    if (menuBar_ == bar)
        return;
    // The old bar is released only while it is still this window's child; a bar another window has
    // taken keeps its new parent.
    if (menuBar_ && menuBar_->parentWidget() == this) {
        frame_->setMenuBar(nullptr);
        menuBar_->setParent(nullptr);
    }
    menuBar_ = bar;
    if (bar) {
        // Reparented here, so one bar can move from window to window.
        bar->setParent(this);
        frame_->setMenuBar(bar);
        bar->show();
    }
    updateSizeConstraints();
}

void Window::_AddMenuHandler(const QString& itemName, std::function<bool()> handler) {
    // A second handler for the same item name replaces the first.
    menuHandlers_.insert(itemName, std::move(handler));
}

bool Window::handleMenuItem(const QString& itemName) {
    const auto it = menuHandlers_.constFind(itemName);
    if (it == menuHandlers_.constEnd())
        return false;
    // Unknown items report unhandled; Guarded is given false as the result to use when the handler
    // fails.
    return Guarded(*it, false);
}

void Window::setContentSize(QSize size) {
    // The design size is set before the resize so anchors measure their gaps from it.
    content_->setDesignSize(size);
    content_->resize(size);
    updateSizeConstraints();
    // A negative heightForWidth counts as no bar height. Example: content 234x398 and a 22-pixel
    // bar give a 234x420 window.
    const int barHeight = menuBar_ ? menuBar_->heightForWidth(size.width()) : 0;
    resize(size.width(), size.height() + std::max(0, barHeight));
}

void Window::setContentMinimumSize(QSize size) {
    minimum_ = size;
    updateSizeConstraints();
}

void Window::setContentMaximumSize(QSize size) {
    // Clamped to Qt's largest widget size.
    maximum_ = size.boundedTo(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    updateSizeConstraints();
}

void Window::setResizeable(bool resizeable) {
    resizeable_ = resizeable;
    updateSizeConstraints();
}

void Window::updateSizeConstraints() {
    if (resizeable_) {
        content_->setMinimumSize(minimum_);
        content_->setMaximumSize(maximum_);
    } else {
        // A fixed window pins the content to its design size, ignoring the minimum and maximum.
        content_->setFixedSize(content_->designSize());
    }
}

void Window::setTitleBarButtons(bool titleBar, bool close, bool minimize, bool maximize) {
    // CustomizeWindowHint turns off the default decorations so only the hints asked for appear;
    // the system menu comes with any of the three buttons.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (titleBar)
        flags |= Qt::WindowTitleHint;
    if (close)
        flags |= Qt::WindowCloseButtonHint;
    if (minimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (maximize)
        flags |= Qt::WindowMaximizeButtonHint;
    if (close || minimize || maximize)
        flags |= Qt::WindowSystemMenuHint;
    // Changing flags hides a visible window, so it is shown again; unchanged flags skip this step
    // entirely.
    if (flags != windowFlags()) {
        const bool wasVisible = isVisible();
        setWindowFlags(flags);
        if (wasVisible)
            show();
    }
}

void Window::setPaintsBackground(bool paints) {
    setAutoFillBackground(paints);
    if (paints) {
        QPalette p = palette();
        // The colour comes from setBackgroundColor, which must run first; turning painting off
        // leaves the palette as it was.
        p.setColor(QPalette::Window, background_);
        setPalette(p);
    }
}

void Window::setVisible(bool visible) {
    // Only the first show of a window not yet closed places it; later shows keep wherever the user
    // left it. awaitingFrame_ lets moveEvent correct the guessed placement.
    if (visible && !shownOnce_ && !closed_) {
        shownOnce_ = true;
        if (centredOnOpen_) {
            placeOnScreen(DecorationGuess(this));
            awaitingFrame_ = true;
        }
    }
    QWidget::setVisible(visible);
}

void Window::Show() {
    // A minimised window comes back as it was before, maximised included; otherwise showing it changes nothing
    // and the user sees no window.
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // Brings it in front of other windows and gives it focus, as far as the window manager allows.
    raise();
    activateWindow();
}

void Window::placeOnScreen(QMargins decoration) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Activated first so the window's size includes the menu bar and the content limits before it
    // is measured.
    if (frame_)
        frame_->activate();
    const QRect available = screen->availableGeometry();
    // The room is the available area less the frame.
    fitInto(available.size().shrunkBy(decoration));
    // Centred by its frame, whose top left corner move() places; a frame larger than the area keeps its title bar
    // on screen.
    QRect frame(QPoint(0, 0), size().grownBy(decoration));
    // Example: available area 1920x1040 at 0,0, window 234x420, margins 1,30,1,1: the frame is
    // 236x451 and its top left lands at 842,294.
    frame.moveCenter(available.center());
    move(std::max(available.left(), frame.left()), std::max(available.top(), frame.top()));
    // Kept so moveEvent can tell whether the real frame differs from the one used here.
    placedWith_ = decoration;
}

void Window::fitInto(QSize room) {
    if (!resizeable_)
        return;
    // From the opening size, never beyond it: the largest content within the limits whose window fits the room.
    // Only the window shrinks; the controls stay where they are.
    const QSize opening = content_->designSize().boundedTo(maximum_).expandedTo(minimum_);
    // The minimum wins over the room, so the window can still be larger than the screen area.
    // Example: opening 234x398, minimum 64x64, room 200x300, 20-pixel bar: content 200x280, window
    // 200x300.
    const int width = std::max(minimum_.width(), std::min(opening.width(), room.width()));
    const int barHeight = menuBar_ ? std::max(0, menuBar_->heightForWidth(width)) : 0;
    const int height = std::max(minimum_.height(), std::min(opening.height(), room.height() - barHeight));
    // A window whose content already has this size is not resized.
    if (QSize(width, height) != content_->size()) {
        resize(width, height + barHeight);
        if (frame_)
            frame_->activate();
    }
}

void Window::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Once the window manager has framed the window, fit and centre it again if the guess was wrong.
    const QMargins decoration = KnownDecoration(this);
    // Only the first move with known margins counts; later moves, such as the user dragging the
    // window, never re-centre it.
    if (awaitingFrame_ && !decoration.isNull()) {
        awaitingFrame_ = false;
        if (decoration != placedWith_)
            placeOnScreen(decoration);
    }
}

void Window::applyTabOrder() {
    QList<QWidget*> focusable;
    for (QWidget* control : controls())
        focusable.append(control);
    // stable_sort keeps add order among equal TabIndex values, and a control without the property
    // reads as 0.
    std::stable_sort(focusable.begin(), focusable.end(), [](QWidget* a, QWidget* b) {
        return a->property(PropertyKey::TabIndex).toLongLong() < b->property(PropertyKey::TabIndex).toLongLong();
    });
    // Each control is chained after the one before it.
    for (qsizetype i = 1; i < focusable.size(); ++i)
        QWidget::setTabOrder(focusable[i - 1], focusable[i]);
}

QAbstractButton* Window::buttonFlagged(const char* flag) const {
    for (QWidget* control : controls()) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        // Only visible, enabled buttons count; the first flagged one in add order wins.
        if (button && button->property(flag).toBool() && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

void Window::keyPressEvent(QKeyEvent* event) {
    // Return presses the window's default button and Escape its cancel button, as a dialog would.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        const char* flag = nullptr;
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            flag = PropertyKey::DefaultButton;
        else if (event->key() == Qt::Key_Escape)
            flag = PropertyKey::CancelButton;
        if (flag) {
            if (QAbstractButton* button = buttonFlagged(flag)) {
                // Shows the press and emits clicked, so handlers bound to Pressed run.
                button->animateClick();
                return;
            }
        }
    }
    // Any other key, or a key with no flagged button, gets the default handling.
    QWidget::keyPressEvent(event);
}

void Window::closeEvent(QCloseEvent* event) {
    // Always accepted, so Closing cannot stop a close; closed_ is set before Closing runs, so
    // isClosed already holds while Closing runs or fails.
    event->accept();
    closed_ = true;
    Guarded([this] { Closing(); });
}

} // namespace platform
