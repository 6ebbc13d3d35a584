// A style plugin that ends its program once the first window has been exposed and painted. With
// QT_STYLE_OVERRIDE=quitonshow both Varimond and the bare window stop at the same point, so
// start-up is timed alike without a hook in either program. It draws as Fusion does.
#include <QCoreApplication>
#include <QEvent>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStylePlugin>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

namespace
{

class QuitOnShowFilter final : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && !armed_) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed()) {
                armed_ = true;
                // After the expose event has been painted; _Exit skips the teardown, which is
                // not start-up.
                QTimer::singleShot(0, [] { std::_Exit(0); });
            }
        }
        return false;
    }

private:
    bool armed_ = false;
};

class QuitOnShowStyle final : public QProxyStyle
{
public:
    QuitOnShowStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
    {
        QCoreApplication::instance()->installEventFilter(
            new QuitOnShowFilter(QCoreApplication::instance()));
    }
};

} // namespace

class QuitOnShowStylePlugin final : public QStylePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QStyleFactoryInterface_iid FILE "quit_on_show_style.json")

public:
    QStyle *create(const QString &key) override
    {
        return key.compare(QLatin1String("quitonshow"), Qt::CaseInsensitive) == 0
                   ? new QuitOnShowStyle
                   : nullptr;
    }
};

#include "quit_on_show_style.moc"
