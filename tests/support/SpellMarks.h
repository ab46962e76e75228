#pragma once

#include "platform/Controls.h"

#include <QScrollBar>
#include <QTextCursor>

#include <map>

// The words a text area marks as misspelt, in text order. An area marks only what it paints, so this paints it at
// each scroll position from top to bottom (the area must be on screen), and scrolls back to the top.
inline QStringList SpellMarkedWords(platform::TextArea* area) {
    std::map<qsizetype, QString> words;
    QScrollBar* bar = area->verticalScrollBar();
    bar->setValue(bar->minimum());
    for (;;) {
        area->viewport()->repaint();
        for (const platform::TextRun& mark : area->spellMarks()) {
            QTextCursor cursor(area->document());
            cursor.setPosition(static_cast<int>(mark.start));
            cursor.setPosition(static_cast<int>(mark.start + mark.length), QTextCursor::KeepAnchor);
            words[mark.start] = cursor.selectedText();
        }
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
