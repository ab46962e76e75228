#include "platform/Controls.h"

#include "platform/Guard.h"

#include <QMouseEvent>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include <limits>

namespace platform {

namespace {

// Runs the control's mouse-down handler on a press; the press stays unclaimed unless the handler claims it.
// Gives false when the control has no handler.
bool DeliverMouseDown(const MouseDownHandler& handler, QMouseEvent* event) {
    if (!handler)
        return false;
    const QPoint at = event->position().toPoint();
    event->setAccepted(Guarded([&] { return handler(at.x(), at.y()); }, false));
    return true;
}

} // namespace

Label::Label(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void Label::mousePressEvent(QMouseEvent* event) {
    if (!DeliverMouseDown(mouseDown_, event))
        QLabel::mousePressEvent(event);
}

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setCurrentIndex(-1);
    // A field takes any text, however long; Qt would cut it at 32767 characters without a word.
    lineEdit()->setMaxLength(std::numeric_limits<int>::max());
}

void ComboBox::addSuggestions(const QStringList& items) {
    // Adding the first row to an empty editable combo box selects it and shows its text: keep the field as it was.
    const QString text = currentText();
    const bool wasEmpty = count() == 0;
    addItems(items);
    if (wasEmpty) {
        setCurrentIndex(-1);
        setEditText(text);
    }
}

TextField::TextField(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

ColorButton::ColorButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

void ColorButton::setColors(const QColor& background, const QColor& text) {
    background_ = background;
    text_ = text;
    QString sheet = QStringLiteral("QPushButton { color: %1; ").arg(text.name());
    if (background.alpha() > 0)
        sheet += QStringLiteral("background-color: %1; border: 1px solid #7a7a7a; border-radius: 3px; padding: 2px; }"
                                "QPushButton:pressed { background-color: %2; }")
                     .arg(background.name(), background.darker(115).name());
    else
        sheet += QStringLiteral("}");
    setStyleSheet(sheet);
}

ImageViewer::ImageViewer(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void ImageViewer::setImage(const QPixmap& picture) {
    image_ = picture;
    setPixmap(picture);
}

void ImageViewer::mousePressEvent(QMouseEvent* event) {
    if (!DeliverMouseDown(mouseDown_, event))
        QLabel::mousePressEvent(event);
}

void ImageViewer::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.backgroundColor = palette().color(QPalette::Window);
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
}

namespace {

void SetPaletteColor(QWidget* control, std::initializer_list<QPalette::ColorRole> roles, const QColor& color) {
    QPalette palette = control->palette();
    for (auto role : roles)
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, color);
    control->setPalette(palette);
}

} // namespace

void SetTextColor(QWidget* control, const ColorGroup& colors) {
    if (!control)
        throw NilObjectError(QStringLiteral("The control"));
    if (auto* button = qobject_cast<ColorButton*>(control)) {
        button->setColors(button->backgroundColor(), colors.color);
        return;
    }
    SetPaletteColor(control, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, colors.color);
}

void SetBackgroundColor(QWidget* control, const ColorGroup& colors) {
    if (!control)
        throw NilObjectError(QStringLiteral("The control"));
    if (auto* button = qobject_cast<ColorButton*>(control)) {
        button->setColors(colors.color, button->textColor());
        return;
    }
    SetPaletteColor(control, {QPalette::Base}, colors.color);
}

QString KindName(const QObject* object) {
    return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("nothing");
}

} // namespace platform
