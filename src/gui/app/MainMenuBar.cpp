#include "app/MainMenuBar.h"

#include "platform/Window.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

namespace {

QPointer<MainMenuBar>& Slot() {
    static QPointer<MainMenuBar> bar;
    return bar;
}

// The text control that the Edit items act on when this widget has the focus: a line edit (a combo box's edit
// field included) or a text area; nullptr for any other widget.
QWidget* EditTargetOf(QWidget* focus) {
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->lineEdit();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    return nullptr;
}

} // namespace

MainMenuBar* MainMenuBar::instance() {
    if (!Slot())
        Slot() = new MainMenuBar();
    return Slot();
}

MainMenuBar* MainMenuBar::existing() {
    return Slot();
}

MainMenuBar::MainMenuBar() : QMenuBar(nullptr) {
    setObjectName(QStringLiteral("MainMenuBar"));
    setNativeMenuBar(false);

    QMenu* file = addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->menuAction()->setObjectName(QStringLiteral("FileMenu"));
    auto* quit = new QuitMenuItem(QStringLiteral("&Quit"), file);
    quit->setObjectName(QStringLiteral("FileQuit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    // The menu bar sits in the main window, but quitting is the program's: the shortcut works from every window.
    quit->setShortcutContext(Qt::ApplicationShortcut);
    file->addAction(quit);
    connect(quit, &QAction::triggered, this, [this] {
        // The window that registered a handler for the quit item answers it (the main window closes, which ends
        // the program); with none, the program ends here.
        if (!dispatchToWindows(QStringLiteral("FileQuit")))
            QCoreApplication::exit(0);
    });

    QMenu* edit = addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->menuAction()->setObjectName(QStringLiteral("EditMenu"));
    addItem(edit, QStringLiteral("EditUndo"), QStringLiteral("&Undo"), QKeySequence::Undo);
    addSeparatorNamed(edit, QStringLiteral("EditSeparator1"));
    addItem(edit, QStringLiteral("EditCut"), QStringLiteral("Cu&t"), QKeySequence::Cut);
    addItem(edit, QStringLiteral("EditCopy"), QStringLiteral("&Copy"), QKeySequence::Copy);
    addItem(edit, QStringLiteral("EditPaste"), QStringLiteral("&Paste"), QKeySequence::Paste);
    addItem(edit, QStringLiteral("EditClear"), QStringLiteral("&Delete"));
    addSeparatorNamed(edit, QStringLiteral("EditSeparator2"));
    addItem(edit, QStringLiteral("EditSelectAll"), QStringLiteral("Select &All"), QKeySequence::SelectAll);
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll"}) {
        const QString itemName = QString::fromLatin1(name);
        connect(item(itemName), &QAction::triggered, this, [this, itemName] { editAction(itemName); });
    }
    connect(edit, &QMenu::aboutToShow, this, &MainMenuBar::updateEditItems);

    QMenu* help = addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    help->menuAction()->setObjectName(QStringLiteral("HelpMenu"));
    for (const auto& [name, text] :
         {std::pair{u"HelpAbout", u"About"}, std::pair{u"HelpLicenseAgreement", u"License Agreement"}}) {
        const QString itemName = QString::fromUtf16(name);
        QAction* action = addItem(help, itemName, QString::fromUtf16(text));
        connect(action, &QAction::triggered, this, [this, itemName] { dispatchToWindows(itemName); });
    }

    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { watchFocus(now); });
}

QAction* MainMenuBar::addItem(QMenu* menu, const QString& name, const QString& text, const QKeySequence& shortcut) {
    auto* action = new QAction(text, menu);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    menu->addAction(action);
    return action;
}

QAction* MainMenuBar::addSeparatorNamed(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    separator->setParent(menu);
    separator->setObjectName(name);
    return separator;
}

QAction* MainMenuBar::item(const QString& name) const {
    return findChild<QAction*>(name);
}

void MainMenuBar::watchFocus(QWidget* now) {
    // A menu opened from the keyboard takes the focus to the menu bar or the menu; the Edit items stay with the
    // control that had it before.
    if (qobject_cast<QMenuBar*>(now) || qobject_cast<QMenu*>(now))
        return;
    // The field kept its selection for a menu; if the focus now goes elsewhere, it loses it as a field does.
    if (now && keptSelection_) {
        if (EditTargetOf(now) != keptSelection_)
            keptSelection_->deselect();
        keptSelection_ = nullptr;
    }
    if (focusHolder_)
        focusHolder_->removeEventFilter(this);
    focusHolder_ = EditTargetOf(now) ? now : nullptr;
    if (focusHolder_)
        focusHolder_->installEventFilter(this);
}

QWidget* MainMenuBar::target() const {
    return EditTargetOf(focusHolder_.data());
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event) {
    // A line edit drops its selection when the menu bar takes the focus, which would leave Cut, Copy and Delete
    // nothing to act on; it keeps it when a menu pops up, so that is what it is told. Whether a menu then opens
    // or not, watchFocus settles the selection once the focus moves on.
    if (watched == focusHolder_ && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::MenuBarFocusReason) {
        keptSelection_ = qobject_cast<QLineEdit*>(target());
        QFocusEvent asForAMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(watched, &asForAMenu);
        return true;
    }
    return QMenuBar::eventFilter(watched, event);
}

// When the Edit menu is about to show. The clipboard is not asked: any query of it can wait on the program that holds
// it, so Paste goes by whether the control can take text (pasting no text does nothing).
void MainMenuBar::updateEditItems() {
    bool undo = false, cut = false, copy = false, paste = false, clear = false, selectAll = false;
    QWidget* target = this->target();
    if (auto* field = qobject_cast<QLineEdit*>(target)) {
        const bool writable = !field->isReadOnly();
        const bool plain = field->echoMode() == QLineEdit::Normal;
        undo = writable && field->isUndoAvailable();
        cut = writable && plain && field->hasSelectedText();
        copy = plain && field->hasSelectedText();
        paste = writable;
        clear = writable && field->hasSelectedText();
        selectAll = !field->text().isEmpty();
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(target)) {
        const bool writable = !area->isReadOnly();
        const bool selection = area->textCursor().hasSelection();
        undo = writable && area->document()->isUndoAvailable();
        cut = writable && selection;
        copy = selection;
        paste = writable;
        clear = writable && selection;
        selectAll = !area->document()->isEmpty();
    }
    item(QStringLiteral("EditUndo"))->setEnabled(undo);
    item(QStringLiteral("EditCut"))->setEnabled(cut);
    item(QStringLiteral("EditCopy"))->setEnabled(copy);
    item(QStringLiteral("EditPaste"))->setEnabled(paste);
    item(QStringLiteral("EditClear"))->setEnabled(clear);
    item(QStringLiteral("EditSelectAll"))->setEnabled(selectAll);
}

void MainMenuBar::editAction(const QString& name) {
    QWidget* target = this->target();
    if (auto* field = qobject_cast<QLineEdit*>(target)) {
        if (name == u"EditUndo")
            field->undo();
        else if (name == u"EditCut")
            field->cut();
        else if (name == u"EditCopy")
            field->copy();
        else if (name == u"EditPaste")
            field->paste();
        else if (name == u"EditClear" && field->hasSelectedText())
            field->del();
        else if (name == u"EditSelectAll")
            field->selectAll();
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(target)) {
        if (name == u"EditUndo")
            area->undo();
        else if (name == u"EditCut")
            area->cut();
        else if (name == u"EditCopy")
            area->copy();
        else if (name == u"EditPaste")
            area->paste();
        else if (name == u"EditClear")
            area->textCursor().removeSelectedText();
        else if (name == u"EditSelectAll")
            area->selectAll();
    }
}

bool MainMenuBar::dispatchToWindows(const QString& name) {
    // The active window answers first if it has a handler for the item; otherwise any open window that has one.
    auto* active = qobject_cast<platform::Window*>(QApplication::activeWindow());
    if (active && !active->isClosed() && active->hasMenuHandler(name)) {
        active->handleMenuItem(name);
        return true;
    }
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<platform::Window*>(top);
            window && !window->isClosed() && window->hasMenuHandler(name)) {
            window->handleMenuItem(name);
            return true;
        }
    return false;
}
