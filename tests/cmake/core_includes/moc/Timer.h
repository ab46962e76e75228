#pragma once
// A core QObject declared in its header; its source includes the moc file made from the header.
#include <QObject>

class Timer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void fired();
};
