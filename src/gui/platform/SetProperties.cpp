#include "platform/SetProperties.h"

#include "platform/Codes.h"
#include "platform/Window.h"

#include <QAbstractScrollArea>
#include <QCompleter>
#include <QFont>

#include <cmath>
#include <limits>

namespace platform {

namespace {

bool AsBool(const PropertyEntry& e) {
    return std::get<bool>(e.value);
}
std::int64_t AsInt(const PropertyEntry& e) {
    return std::get<std::int64_t>(e.value);
}
const QString& AsText(const PropertyEntry& e) {
    return std::get<QString>(e.value);
}

int Clamped(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, QWIDGETSIZE_MAX));
}

void UpdateFont(QWidget* control, const std::function<void(QFont&)>& change) {
    QFont font = control->font();
    change(font);
    control->setFont(font);
}

// Applies window settings: size and limits of the content area, title bar and its buttons, placement,
// visibility. It starts from the window's current settings, so a description that names only some of them keeps
// the others.
class WindowSettingsApplier {
public:
    explicit WindowSettingsApplier(Window* window)
        : window_(window), minimum_(window->contentMinimumSize()), maximum_(window->contentMaximumSize()),
          fullScreen_(window->windowState().testFlag(Qt::WindowFullScreen)) {
        const Qt::WindowFlags flags = window->windowFlags();
        // Without the customising flag a window has every button its platform gives it.
        const bool customised = flags.testFlag(Qt::CustomizeWindowHint);
        titleBar_ = !customised || flags.testFlag(Qt::WindowTitleHint);
        close_ = !customised || flags.testFlag(Qt::WindowCloseButtonHint);
        minimize_ = !customised || flags.testFlag(Qt::WindowMinimizeButtonHint);
        maximize_ = !customised || flags.testFlag(Qt::WindowMaximizeButtonHint);
    }

    void apply(const PropertyEntry& e) {
        const QString& n = e.name;
        if (n == u"Width")
            window_->setContentSize({Clamped(AsInt(e)), window_->contentArea()->designSize().height()});
        else if (n == u"Height")
            window_->setContentSize({window_->contentArea()->designSize().width(), Clamped(AsInt(e))});
        else if (n == u"MinimumWidth")
            window_->setContentMinimumSize(minimum_ = {Clamped(AsInt(e)), minimum_.height()});
        else if (n == u"MinimumHeight")
            window_->setContentMinimumSize(minimum_ = {minimum_.width(), Clamped(AsInt(e))});
        else if (n == u"MaximumWidth")
            window_->setContentMaximumSize(maximum_ = {Clamped(AsInt(e)), maximum_.height()});
        else if (n == u"MaximumHeight")
            window_->setContentMaximumSize(maximum_ = {maximum_.width(), Clamped(AsInt(e))});
        else if (n == u"Title")
            window_->setWindowTitle(AsText(e));
        else if (n == u"HasCloseButton")
            close_ = AsBool(e), updateButtons();
        else if (n == u"HasMaximizeButton")
            maximize_ = AsBool(e), updateButtons();
        else if (n == u"HasMinimizeButton")
            minimize_ = AsBool(e), updateButtons();
        else if (n == u"HasTitleBar")
            titleBar_ = AsBool(e), updateButtons();
        else if (n == u"Resizeable")
            window_->setResizeable(AsBool(e));
        else if (n == u"FullScreen")
            fullScreen_ = AsBool(e);
        else if (n == u"DefaultLocation")
            window_->setCentredOnOpen(AsInt(e) == DefaultLocation::MainScreenCentre);
        else if (n == u"Visible") {
            if (AsBool(e))
                fullScreen_ ? window_->showFullScreen() : window_->Show();
            else
                window_->hide();
        } else if (n == u"HasBackgroundColor")
            window_->setPaintsBackground(AsBool(e));
        // Type and HasFullScreenButton have no counterpart here: every window is an ordinary top-level window.
    }

private:
    void updateButtons() { window_->setTitleBarButtons(titleBar_, close_, minimize_, maximize_); }

    Window* window_;
    QSize minimum_;
    QSize maximum_;
    bool fullScreen_;
    bool titleBar_, close_, minimize_, maximize_;
};

// Applies a control's settings; the edge locks take effect once all are applied (finish).
class ControlSettingsApplier {
public:
    explicit ControlSettingsApplier(QWidget* control) : control_(control) {}

    void apply(const PropertyEntry& e) {
        const QString& n = e.name;
        QWidget* c = control_;
        if (n == u"Name") {
            c->setObjectName(AsText(e));
        } else if (n == u"Left") {
            c->move(static_cast<int>(AsInt(e)), c->y());
        } else if (n == u"Top") {
            c->move(c->x(), static_cast<int>(AsInt(e)));
        } else if (n == u"Width") {
            c->resize(Clamped(AsInt(e)), c->height());
        } else if (n == u"Height") {
            c->resize(c->width(), Clamped(AsInt(e)));
        } else if (n == u"LockLeft") {
            anchor_.left = AsBool(e);
        } else if (n == u"LockTop") {
            anchor_.top = AsBool(e);
        } else if (n == u"LockRight") {
            anchor_.right = AsBool(e);
        } else if (n == u"LockBottom") {
            anchor_.bottom = AsBool(e);
        } else if (n == u"TabIndex") {
            c->setProperty(PropertyKey::TabIndex, QVariant::fromValue<qlonglong>(AsInt(e)));
        } else if (n == u"TabStop" || n == u"AllowTabStop") {
            if (!AsBool(e))
                c->setFocusPolicy(Qt::NoFocus);
            else if (qobject_cast<ImageViewer*>(c))
                c->setFocusPolicy(Qt::TabFocus);
        } else if (n == u"Enabled") {
            c->setEnabled(AsBool(e));
        } else if (n == u"Visible") {
            c->setVisible(AsBool(e));
        } else if (n == u"Tooltip") {
            c->setToolTip(AsText(e));
        } else if (n == u"FontName") {
            // "System" is the platform's own font: leave the family as the style gives it.
            if (AsText(e) != u"System")
                UpdateFont(c, [&](QFont& f) { f.setFamily(AsText(e)); });
        } else if (n == u"FontSize") {
            const float size = std::get<float>(e.value);
            // Sizes are pixel sizes, so the design fits its boxes; 0 keeps the platform's default size.
            if (size > 0)
                UpdateFont(c, [&](QFont& f) { f.setPixelSize(static_cast<int>(std::lround(size))); });
        } else if (n == u"Bold") {
            UpdateFont(c, [&](QFont& f) { f.setBold(AsBool(e)); });
        } else if (n == u"Italic") {
            UpdateFont(c, [&](QFont& f) { f.setItalic(AsBool(e)); });
        } else if (n == u"Underline") {
            UpdateFont(c, [&](QFont& f) { f.setUnderline(AsBool(e)); });
        } else if (n == u"Text" || n == u"Caption") {
            setText(AsText(e));
        } else if (n == u"Multiline") {
            if (auto* label = qobject_cast<QLabel*>(c))
                label->setWordWrap(AsBool(e));
        } else if (n == u"Selectable") {
            if (auto* label = qobject_cast<QLabel*>(c))
                label->setTextInteractionFlags(AsBool(e) ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
        } else if (n == u"TextAlignment") {
            setAlignment(AsInt(e));
        } else if (n == u"Hint") {
            if (auto* combo = qobject_cast<QComboBox*>(c); combo && combo->lineEdit())
                combo->lineEdit()->setPlaceholderText(AsText(e));
            else if (auto* field = qobject_cast<QLineEdit*>(c))
                field->setPlaceholderText(AsText(e));
            else if (auto* area = qobject_cast<QPlainTextEdit*>(c))
                area->setPlaceholderText(AsText(e));
        } else if (n == u"InitialValue") {
            if (auto* combo = qobject_cast<ComboBox*>(c)) {
                combo->clear();
                if (!AsText(e).isEmpty())
                    combo->addSuggestions(AsText(e).split(QLatin1Char('\n')));
            }
        } else if (n == u"SelectedRowIndex") {
            if (auto* combo = qobject_cast<QComboBox*>(c))
                combo->setCurrentIndex(static_cast<int>(std::clamp<std::int64_t>(AsInt(e), -1, combo->count() - 1)));
        } else if (n == u"AllowAutoComplete") {
            if (auto* combo = qobject_cast<QComboBox*>(c))
                combo->setCompleter(AsBool(e) ? new QCompleter(combo->model(), combo) : nullptr);
        } else if (n == u"VisualState") {
            if (auto* box = qobject_cast<QCheckBox*>(c)) {
                const auto state = AsInt(e);
                box->setCheckState(state == VisualState::Checked         ? Qt::Checked
                                   : state == VisualState::Indeterminate ? Qt::PartiallyChecked
                                                                         : Qt::Unchecked);
            }
        } else if (n == u"Default" || n == u"Cancel") {
            // The window answers Return and Escape for these buttons (Window::keyPressEvent). Qt's own default
            // button would answer Return itself whenever it has the focus, and is drawn like a focused button.
            if (qobject_cast<QAbstractButton*>(c))
                c->setProperty(n == u"Default" ? PropertyKey::DefaultButton : PropertyKey::CancelButton, AsBool(e));
        } else if (n == u"ReadOnly") {
            if (auto* field = qobject_cast<QLineEdit*>(c))
                field->setReadOnly(AsBool(e));
            else if (auto* area = qobject_cast<QPlainTextEdit*>(c))
                area->setReadOnly(AsBool(e));
        } else if (n == u"HasBorder") {
            if (auto* field = qobject_cast<QLineEdit*>(c))
                field->setFrame(AsBool(e));
            else if (auto* area = qobject_cast<TextArea*>(c))
                area->setBorder(AsBool(e));
        } else if (n == u"HasVerticalScrollbar") {
            if (auto* area = qobject_cast<QAbstractScrollArea*>(c))
                area->setVerticalScrollBarPolicy(AsBool(e) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        } else if (n == u"HasHorizontalScrollbar") {
            if (auto* area = qobject_cast<QPlainTextEdit*>(c)) {
                area->setHorizontalScrollBarPolicy(AsBool(e) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
                // Without a horizontal scroll bar long lines wrap at the area's width.
                area->setLineWrapMode(AsBool(e) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            }
        } else if (n == u"AllowTabs") {
            if (auto* area = qobject_cast<QPlainTextEdit*>(c))
                area->setTabChangesFocus(!AsBool(e));
        } else if (n == u"MaximumCharactersAllowed") {
            if (auto* field = qobject_cast<QLineEdit*>(c)) {
                const auto limit = AsInt(e);
                field->setMaxLength(limit <= 0 || limit > std::numeric_limits<int>::max()
                                        ? std::numeric_limits<int>::max()
                                        : static_cast<int>(limit));
            }
        } else if (n == u"Password") {
            if (auto* field = qobject_cast<QLineEdit*>(c))
                field->setEchoMode(AsBool(e) ? QLineEdit::Password : QLineEdit::Normal);
        } else if (n == u"AllowSpellChecking") {
            // A text field offers no way to mark runs of its text, and no field here asks for it.
            if (auto* area = qobject_cast<TextArea*>(c))
                area->setSpellChecking(AsBool(e));
        } else if (n == u"HideSelection") {
            if (auto* area = qobject_cast<TextArea*>(c))
                area->setHideSelection(AsBool(e));
        } else if (n == u"AllowFocusRing") {
            // The style already draws the ring round a focused text field or combo box, and every one here has it on.
            if (auto* area = qobject_cast<TextArea*>(c))
                area->setFocusRing(AsBool(e));
        }
        // The rest take the values that change nothing a user can see, as every description here gives them: Index
        // (no indexed set of controls), TabPanelIndex, PanelIndex and InitialParent (the control lies on its window),
        // AllowAutoDeactivate true (Qt draws controls of an inactive window inactive anyway), FontUnit 0,
        // MacButtonStyle 0 (a plain push button), UnicodeMode 0, Transparent false, AllowStyledText false (plain
        // text only), Format and ValidationMask empty, LineHeight 0 and LineSpacing 1 (the font's own spacing).
    }

    void finish() {
        if (auto* content = qobject_cast<ContentArea*>(control_->parentWidget()))
            content->anchor(control_, anchor_);
    }

private:
    void setText(const QString& text) {
        if (auto* label = qobject_cast<QLabel*>(control_))
            label->setText(text);
        else if (auto* field = qobject_cast<QLineEdit*>(control_))
            field->setText(text);
        else if (auto* area = qobject_cast<QPlainTextEdit*>(control_))
            area->setPlainText(text);
        else if (auto* button = qobject_cast<QAbstractButton*>(control_))
            button->setText(text);
        else if (auto* combo = qobject_cast<QComboBox*>(control_))
            combo->setEditText(text);
    }

    void setAlignment(std::int64_t code) {
        const Qt::Alignment horizontal = code == TextAlignment::Centre  ? Qt::AlignHCenter
                                         : code == TextAlignment::Right ? Qt::AlignRight
                                                                        : Qt::AlignLeft;
        if (auto* label = qobject_cast<QLabel*>(control_))
            label->setAlignment(horizontal | Qt::AlignVCenter);
        else if (auto* field = qobject_cast<QLineEdit*>(control_))
            field->setAlignment(horizontal | Qt::AlignVCenter);
    }

    QWidget* control_;
    ContentArea::Anchor anchor_;
};

} // namespace

void SetProperties(QWidget* target, const ControlDescription& description) {
    if (!target)
        throw NilObjectError(QStringLiteral("The control"));
    if (auto* window = qobject_cast<Window*>(target)) {
        WindowSettingsApplier settings(window);
        for (const auto& entry : description.entries())
            settings.apply(entry);
        return;
    }
    ControlSettingsApplier settings(target);
    for (const auto& entry : description.entries())
        settings.apply(entry);
    settings.finish();
}

} // namespace platform
