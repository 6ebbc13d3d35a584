// The application object: version data, and every event dispatched under one guard.
#include "app/varimond_app.h"

#include "ui/base/unhandled_error.h"

Varimond::Varimond(int &argc, char **argv) : QApplication(argc, argv) {}

Varimond::~Varimond() = default;

bool Varimond::IsEventImplemented(const QString & /*eventName*/)
{
    return false;
}

bool Varimond::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}
