#pragma once

#include <QPlainTextEdit>
#include <QScrollBar>

#include <map>

// The words a text area marks as misspelt, in text order. An area marks only what it paints, so this paints it at
// each scroll position from top to bottom (the area must be on screen), and scrolls back to the top.
inline QStringList SpellMarkedWords(QPlainTextEdit* area) {
    std::map<int, QString> words;
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->minimum());
    for (;;) {
        area->viewport()->repaint();
        for (const QTextEdit::ExtraSelection& mark : area->extraSelections())
            if (mark.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline &&
                mark.format.underlineColor() == QColor(Qt::red))
                words[mark.cursor.selectionStart()] = mark.cursor.selectedText();
        if (bar->value() >= bar->maximum())
            break;
        bar->setValue(bar->value() + bar->pageStep());
    }
    bar->setValue(bar->minimum());
    QStringList list;
    for (const auto& [position, word] : words)
        list << word;
    return list;
}
