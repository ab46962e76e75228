#pragma once

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>

// The application's one menu bar: File, Edit and Help. Every entry bears a name, found anywhere in the tree
// with item(). The Edit items act on the text control that has (or, while a menu is open, had) the focus; the Help
// items go to the menu handlers that a window registered under their names.
class QuitMenuItem : public QAction {
    Q_OBJECT
public:
    using QAction::QAction;
};

class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    // The shared instance, built on first use; a failed build leaves none, so the next call tries again.
    static MainMenuBar* instance();
    // The instance if it has been built, without building it.
    static MainMenuBar* existing();

    // Any entry of the tree by name (menus included, as their menu actions); nullptr when there is none.
    QAction* item(const QString& name) const;

    // Works out which Edit items the text control they act on can carry out; the Edit menu does so as it opens.
    void updateEditItems();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainMenuBar();
    QAction* addItem(QMenu* menu, const QString& name, const QString& text, const QKeySequence& shortcut = {});
    QAction* addSeparatorNamed(QMenu* menu, const QString& name);
    void watchFocus(QWidget* now);
    void editAction(const QString& name);
    // Whether an open window had a handler for the item.
    bool dispatchToWindows(const QString& name);

    // The text control the Edit items act on: that of the focus holder (a combo box's edit field).
    QWidget* target() const;

    // The widget with a text control that had the focus last, kept while a menu holds the focus.
    QPointer<QWidget> focusHolder_;
    // The field that kept its selection when the menu bar took the focus from it.
    QPointer<QLineEdit> keptSelection_;
};
