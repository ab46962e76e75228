#pragma once

#include <QAction>
#include <QMenuBar>
#include <QPointer>

// The application's one menu bar: File, Edit and Help. Every entry bears a name, found anywhere in the tree
// with item(). The Edit items act on the focused text control; the Help items go to the menu handlers that a
// window registered under their names.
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

    // Recomputes which Edit items the focused control can carry out.
    void updateEditItems();

private:
    MainMenuBar();
    QAction* addItem(QMenu* menu, const QString& name, const QString& text, const QKeySequence& shortcut = {});
    QAction* addSeparatorNamed(QMenu* menu, const QString& name);
    void watchFocus(QWidget* now);
    void editAction(const QString& name);
    void dispatchToWindows(const QString& name);

    QPointer<QWidget> watched_;
    QList<QMetaObject::Connection> watchConnections_;
};
