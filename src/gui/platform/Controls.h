#pragma once

#include "platform/Error.h"
#include "platform/SpellCheck.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

// The control kinds windows are built from, and the services every control shares:
// fixed colour groups, a safe cast by kind, and the mouse-down event.
namespace platform {

// A handler of a press: given the press position in the control, it answers whether it claims the press.
using MouseDownHandler = std::function<bool(qint64 x, qint64 y)>;

// A label whose mouse-down can be handled (the link label of the About window).
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    void setMouseDownHandler(MouseDownHandler handler) { mouseDown_ = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    MouseDownHandler mouseDown_;
};

// An editable drop-down field: any typed text of any length is its value; the rows are suggestions only.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);
    // Adds suggestions without selecting one or putting text into the field.
    void addSuggestions(const QStringList& items);
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
};

// A single-line text field with no length limit.
class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
};

// A multi-line plain-text area; Tab moves the focus on. Each of these is off until switched on:
// - spell checking: misspelt words on screen get a red wavy underline, drawn over the painted text (not part of it);
//   text that an input method is still composing gets none;
// - hidden selection: no selection is drawn while the area has no focus; the selection itself stays;
// - focus ring: the area is framed like a text field, and shows the field's focus ring while it has the focus.
class TextArea : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr);

    void setBorder(bool on);
    void setSpellChecking(bool on);
    void setHideSelection(bool hide);
    void setFocusRing(bool on);

    // The misspelt words marked when the area was last painted, in document positions.
    QList<TextRun> spellMarks() const { return spellMarks_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void markMisspeltWords(const QRect& exposed);
    // One period of the wave, made anew when the font or pixel ratio changed.
    const QPixmap& waveTile();
    void updateSelectionVisibility();
    void updateFrame();

    bool border_ = true;
    bool spellChecking_ = false;
    bool hideSelection_ = false;
    bool focusRing_ = false;
    QList<TextRun> spellMarks_;
    // One period of the wavy underline, made for the font and pixel ratio in use.
    QPixmap wave_;
    QString waveKey_;
    // While the selection is hidden, the inactive selection brushes it had (restored with the focus).
    bool selectionHidden_ = false;
    QBrush inactiveHighlight_;
    QBrush inactiveHighlightedText_;
};

class PushButton : public QPushButton {
    Q_OBJECT
public:
    explicit PushButton(QWidget* parent = nullptr);
};

// A push button painted in a colour of its own; styles ignore button palettes, so it uses a style sheet.
class ColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit ColorButton(QWidget* parent = nullptr);
    void setColors(const QColor& background, const QColor& text);
    QColor backgroundColor() const { return background_; }
    QColor textColor() const { return text_; }

private:
    QColor background_ = Qt::transparent;
    QColor text_ = Qt::black;
};

// Shows one picture, unscaled, from its top left corner.
class ImageViewer : public QLabel {
    Q_OBJECT
public:
    explicit ImageViewer(QWidget* parent = nullptr);
    void setImage(const QPixmap& picture);
    QPixmap image() const { return image_; }
    void setMouseDownHandler(MouseDownHandler handler) { mouseDown_ = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // A label draws no focus; a viewer that takes the focus must show it.
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap image_;
    MouseDownHandler mouseDown_;
};

// One fixed 24-bit colour, the same in light and dark appearance.
struct ColorGroup {
    QColor color;
    ColorGroup(int red, int green, int blue) : color(red, green, blue) {}
    static ColorGroup Black() { return {0, 0, 0}; }
    static ColorGroup White() { return {255, 255, 255}; }
};

void SetTextColor(QWidget* control, const ColorGroup& colors);
void SetBackgroundColor(QWidget* control, const ColorGroup& colors);

QString KindName(const QObject* object);

// Gives the object back as kind T; nullptr stays nullptr, any other kind is a failure.
template <typename T> T* SafeCast(QObject* object) {
    if (!object)
        return nullptr;
    if (auto* cast = qobject_cast<T*>(object))
        return cast;
    throw PlatformError(
        QStringLiteral("\"%1\" is a %2, not a %3")
            .arg(object->objectName(), KindName(object), QString::fromLatin1(T::staticMetaObject.className())));
}

} // namespace platform
