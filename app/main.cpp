// Placeholder entry point until the windows exist.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Varimond is being built: its windows are not there yet."));
    label.show();
    return QApplication::exec();
}
