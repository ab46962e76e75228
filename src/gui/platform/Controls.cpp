#include "platform/Controls.h"

#include "platform/Guard.h"
#include "platform/SpellCheck.h"

#include <QGlyphRun>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <utility>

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

namespace {

// One tile of the red wavy underline of misspelt words in text of the given metrics: arcs about the underline's
// thickness apart, as deep as the room below the baseline allows, whole periods so that tiles join.
QPixmap WaveTile(const QFontMetricsF& metrics, qreal pixelRatio) {
    const qreal room = std::max<qreal>(2, metrics.descent() - 1);
    const qreal radius = std::max<qreal>(1, std::min(std::max(metrics.underlinePos(), metrics.lineWidth()), room / 2));
    const int halfPeriod = std::max(2, qRound(radius * 1.6));
    const int periods = std::max(1, 50 / halfPeriod);
    QPixmap tile(QSizeF(2 * halfPeriod * periods, qCeil(2 * radius)).toSize() * pixelRatio);
    tile.setDevicePixelRatio(pixelRatio);
    tile.fill(Qt::transparent);
    QPainterPath path(QPointF(0, radius));
    for (int x = 0, side = -1; x < 2 * halfPeriod * periods; x += halfPeriod, side = -side)
        path.quadTo(x + halfPeriod / 2.0, radius + side * radius, x + halfPeriod, radius);
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::Antialiasing);
    // No thicker than the wave is deep, or it reads as a straight line.
    painter.setPen(QPen(Qt::red, std::min(std::max<qreal>(1, metrics.lineWidth()), radius)));
    painter.drawPath(path);
    return tile;
}

// Whether the text holds a character written from right to left, or one that starts such a run.
bool HoldsRightToLeft(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // Nothing before the Hebrew block is written from right to left.
        if (c < 0x0590)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
            return true;
        default:
            break;
        }
    }
    return false;
}

// Positions in a paragraph's own text (QTextBlock::text(), the committed text): words are found in these, and the
// marks are reported in them (moved by the paragraph's place in the document).
struct ParagraphRange {
    qsizetype start = 0;
    qsizetype end = 0;
};

// Positions in a paragraph's layout, whose text holds an input method's pre-edit at the composition point: lines are
// measured and waves drawn in these. The two differ only while an input method composes.
struct LayoutRange {
    qsizetype start = 0;
    qsizetype end = 0;
};

LayoutRange LineRange(const QTextLine& line) {
    return {line.textStart(), line.textStart() + line.textLength()};
}

QStringView Sliced(const QString& paragraph, ParagraphRange range) {
    return QStringView(paragraph).sliced(range.start, range.end - range.start);
}

QList<TextRun> MisspeltWordsOverlapping(const QString& paragraph, ParagraphRange range) {
    return MisspeltWords(paragraph, range.start, range.end);
}

// Where an input method's pre-edit text stands in a paragraph's layout while it composes. The layout holds the
// paragraph's text with the pre-edit inserted at the composition point; a point past the paragraph's end is reached
// over blanks (Qt puts the pre-edit that follows a committed line feed there, after the paragraph the line feed
// ends). No paragraph position this gives lies outside the paragraph.
class Composition {
public:
    Composition(const QTextLayout& layout, qsizetype paragraphSize)
        : size_(paragraphSize), at_(layout.preeditAreaPosition()),
          length_(at_ < 0 ? 0 : layout.preeditAreaText().size()) {}

    bool active() const { return length_ > 0; }

    // The paragraph's text a run of the layout shows: the pre-edit, and the blanks before it, shrink to the
    // composition point (or the paragraph's end).
    ParagraphRange toParagraph(LayoutRange range) const { return {toParagraph(range.start), toParagraph(range.end)}; }

    // The paragraph's words (as MisspeltWords gives them, in order) where they are laid out, in the same order: moved
    // past the pre-edit when they start at the composition point or later; a word the point lies inside is cut in two
    // parts around the pre-edit, which gets no part.
    QList<LayoutRange> laidOut(const QList<TextRun>& words) const {
        QList<LayoutRange> parts;
        parts.reserve(words.size());
        for (const TextRun& word : words) {
            const qsizetype start = word.start, end = word.start + word.length;
            if (!active() || end <= at_) {
                parts.append({start, end});
            } else if (start >= at_) {
                parts.append({start + length_, end + length_});
            } else {
                parts.append({start, at_});
                parts.append({at_ + length_, end + length_});
            }
        }
        return parts;
    }

private:
    qsizetype toParagraph(qsizetype layoutPosition) const {
        if (active() && layoutPosition > at_)
            layoutPosition = std::max(at_, layoutPosition - length_);
        return std::clamp<qsizetype>(layoutPosition, 0, size_);
    }

    qsizetype size_;
    qsizetype at_;
    qsizetype length_;
};

// The parts that lie on a line, of parts in layout order that do not overlap.
std::span<const LayoutRange> PartsOnLine(const QList<LayoutRange>& laidOut, LayoutRange line) {
    const std::span parts(laidOut.constData(), laidOut.size());
    const auto from =
        std::ranges::partition_point(parts, [&](const LayoutRange& part) { return part.end <= line.start; });
    const auto to =
        std::ranges::partition_point(from, parts.end(), [&](const LayoutRange& part) { return part.start < line.end; });
    return {from, to};
}

// How far across its line a part runs, from the layout's left.
struct Extent {
    qreal left = 0;
    qreal right = 0;
};

// A part's extent by the bounds of its glyphs (nothing if it has none), or, cheaper, by where its two ends stand, which
// is exact only where the direction does not change.
std::optional<Extent> ExtentOf(const QTextLine& line, LayoutRange part, bool byGlyphs) {
    const int from = static_cast<int>(part.start);
    const int to = static_cast<int>(part.end);
    if (!byGlyphs)
        return Extent{line.cursorToX(from), line.cursorToX(to)};
    QRectF glyphs;
    for (const QGlyphRun& run : line.glyphRuns(from, to - from))
        glyphs |= run.boundingRect();
    if (glyphs.isNull())
        return std::nullopt;
    return Extent{glyphs.left(), glyphs.right()};
}

// The red wavy underline, drawn over the text a viewport has painted, in the part of it being painted.
class Waves {
public:
    Waves(QWidget* viewport, const QPixmap& tile, const QRect& exposed)
        : painter_(viewport), brush_(tile), height_(qCeil(tile.deviceIndependentSize().height())), exposed_(exposed) {}

    // Whether the wave under a line of a paragraph laid out at `origin` falls in the part being painted.
    bool shows(const QTextLine& line, QPointF origin) const {
        const int top = Top(line, origin);
        return top <= exposed_.bottom() && top + height_ > exposed_.top();
    }

    // Draws the wave under the parts of a line that lie on it.
    void drawLine(const QTextLine& line, QPointF origin, std::span<const LayoutRange> parts, bool byGlyphs) {
        const int top = Top(line, origin);
        const LayoutRange onLine = LineRange(line);
        painter_.setBrushOrigin(0, top);
        for (const LayoutRange& part : parts) {
            const LayoutRange shown{std::max(part.start, onLine.start), std::min(part.end, onLine.end)};
            const std::optional<Extent> extent = ExtentOf(line, shown, byGlyphs);
            if (!extent)
                continue;
            const int x = qFloor(origin.x() + extent->left);
            painter_.fillRect(QRect(x, top, qCeil(origin.x() + extent->right) - x, height_), brush_);
        }
    }

private:
    // Just below the line's baseline.
    static int Top(const QTextLine& line, QPointF origin) { return qRound(origin.y() + line.y() + line.ascent()) + 1; }

    QPainter painter_;
    QBrush brush_;
    int height_;
    QRect exposed_;
};

// The first and last lines of a paragraph laid out at `top` in a viewport of the given height that are at least
// partly in sight; -1 for both when none is.
std::pair<int, int> LinesInSight(const QTextLayout& layout, qreal top, qreal height) {
    int first = -1, last = -1;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        const qreal lineTop = top + line.y();
        if (lineTop > height)
            break;
        if (lineTop + line.height() < 0)
            continue;
        if (first < 0)
            first = i;
        last = i;
    }
    return {first, last};
}

// A paragraph whose lines `first` to `last` are in sight, laid out at `origin` in the viewport.
class ParagraphInSight {
public:
    ParagraphInSight(const QTextBlock& block, QPointF origin, int first, int last)
        : block_(block), layout_(*block.layout()), text_(block.text()), composition_(layout_, text_.size()),
          origin_(origin), first_(first), last_(last) {}

    // The misspelt words that overlap the lines in sight, in paragraph positions.
    QList<TextRun> misspeltWords() const {
        const LayoutRange inSight{layout_.lineAt(first_).textStart(), LineRange(layout_.lineAt(last_)).end};
        return MisspeltWordsOverlapping(text_, composition_.toParagraph(inSight));
    }

    // Draws the waves under the words on the lines in sight, line by line.
    void drawWaves(const QList<TextRun>& words, Waves& waves) const {
        // A paragraph that starts right to left runs so on every line, a line of English letters included. While an
        // input method composes, the pre-edit may be what sets the direction, and it changes on every key: the
        // paragraph goes by glyphs.
        const bool paragraphByGlyphs =
            !words.isEmpty() && (block_.textDirection() == Qt::RightToLeft || composition_.active());
        const QList<LayoutRange> parts = composition_.laidOut(words);
        for (int i = first_; i <= last_; ++i) {
            const QTextLine line = layout_.lineAt(i);
            if (waves.shows(line, origin_))
                waves.drawLine(line, origin_, PartsOnLine(parts, LineRange(line)),
                               paragraphByGlyphs || lineHoldsRightToLeft(line));
        }
    }

private:
    // Where the direction changes, a position has two places on screen and cursorToX picks one by rule: on a line
    // that holds right-to-left text the words' glyphs show where they are.
    bool lineHoldsRightToLeft(const QTextLine& line) const {
        return HoldsRightToLeft(Sliced(text_, composition_.toParagraph(LineRange(line))));
    }

    QTextBlock block_;
    const QTextLayout& layout_;
    QString text_;
    Composition composition_;
    QPointF origin_;
    int first_;
    int last_;
};

} // namespace

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
}

void TextArea::setSpellChecking(bool on) {
    if (spellChecking_ == on)
        return;
    spellChecking_ = on;
    viewport()->update();
}

void TextArea::setHideSelection(bool hide) {
    hideSelection_ = hide;
    updateSelectionVisibility();
}

void TextArea::setBorder(bool on) {
    border_ = on;
    updateFrame();
}

void TextArea::setFocusRing(bool on) {
    focusRing_ = on;
    updateFrame();
}

void TextArea::updateFrame() {
    // A text field's frame is two pixels: its outline and, with the focus, a soft inner line of the ring. The
    // scroll area keeps its viewport and scroll bar inside the frame's width, so the ring is never covered.
    if (!border_) {
        setFrameShape(QFrame::NoFrame);
    } else if (focusRing_) {
        setFrameShape(QFrame::Panel);
        setLineWidth(2);
    } else {
        setFrameShape(QFrame::StyledPanel);
    }
    update();
}

bool TextArea::event(QEvent* event) {
    // The scroll area paints its frame here (its paintEvent paints the viewport). With a focus ring the frame is the
    // one the style draws for a text field, focused or not.
    if (event->type() == QEvent::Paint && border_ && focusRing_) {
        QPainter painter(this);
        QStyleOptionFrame option;
        option.initFrom(this);
        option.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        option.state |= QStyle::State_Sunken;
        painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().brush(QPalette::Base));
        style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, this);
        return true;
    }
    return QPlainTextEdit::event(event);
}

void TextArea::paintEvent(QPaintEvent* event) {
    QPlainTextEdit::paintEvent(event);
    spellMarks_.clear();
    if (spellChecking_)
        markMisspeltWords(event->rect());
}

void TextArea::markMisspeltWords(const QRect& exposed) {
    // Only the lines on screen are checked, each time they are painted (after an edit, a scroll or a resize): a
    // Generate can fill the area with megabytes of text. The dictionary's answers are cached, so this stays quick.
    // The marks are drawn over the painted lines, not given to the control as extra selections: Qt merges the
    // outlines of a block's extra selections at a cost that grows with the square of their number.
    Waves waves(viewport(), waveTile(), exposed);
    QPointF offset = contentOffset();
    const qreal height = viewport()->height();
    for (QTextBlock block = firstVisibleBlock(); block.isValid() && offset.y() <= height; block = block.next()) {
        if (!block.isVisible())
            continue;
        // Lays the block out, if it was not yet, before its lines are read.
        const qreal blockHeight = blockBoundingRect(block).height();
        const QPointF origin = offset + block.layout()->position();
        const auto [first, last] = LinesInSight(*block.layout(), origin.y(), height);
        if (first >= 0) {
            const ParagraphInSight paragraph(block, origin, first, last);
            const QList<TextRun> words = paragraph.misspeltWords();
            for (const TextRun& word : words)
                spellMarks_.append({block.position() + word.start, word.length});
            paragraph.drawWaves(words, waves);
        }
        offset.ry() += blockHeight;
    }
}

const QPixmap& TextArea::waveTile() {
    const QFont font = document()->defaultFont();
    const qreal ratio = viewport()->devicePixelRatioF();
    const QString key = font.key() + u'/' + QString::number(ratio);
    if (key != waveKey_) {
        wave_ = WaveTile(QFontMetricsF(font), ratio);
        waveKey_ = key;
    }
    return wave_;
}

void TextArea::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    updateSelectionVisibility();
}

void TextArea::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    updateSelectionVisibility();
}

void TextArea::updateSelectionVisibility() {
    // Without the focus Qt draws the selection in the inactive highlight; with neither brush it draws none. An open
    // menu or context menu leaves the focus where it is, so the selection stays visible under it.
    const bool hide = hideSelection_ && !hasFocus();
    if (hide == selectionHidden_)
        return;
    QPalette colors = palette();
    if (hide) {
        inactiveHighlight_ = colors.brush(QPalette::Inactive, QPalette::Highlight);
        inactiveHighlightedText_ = colors.brush(QPalette::Inactive, QPalette::HighlightedText);
        colors.setBrush(QPalette::Inactive, QPalette::Highlight, QBrush());
        colors.setBrush(QPalette::Inactive, QPalette::HighlightedText, QBrush());
    } else {
        colors.setBrush(QPalette::Inactive, QPalette::Highlight, inactiveHighlight_);
        colors.setBrush(QPalette::Inactive, QPalette::HighlightedText, inactiveHighlightedText_);
    }
    selectionHidden_ = hide;
    setPalette(colors);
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
