#pragma once
// A core QObject whose moc file includes a GUI header: the moc file is the core's own, so its includes are checked.
#include <QObject>

class QColor;

class Painter : public QObject {
    Q_OBJECT
    // clang-format off
    Q_MOC_INCLUDE(<QtGui/QColor>)
    // clang-format on
public:
    using QObject::QObject;
};
