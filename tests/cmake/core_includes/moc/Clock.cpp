// A core QObject declared in its source, which includes the moc file made from it.
#include <QObject>

class Clock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
Q_SIGNALS:
    void ticked();
};

#include "Clock.moc"
