// The memory baseline for a window that shows text: the bare window of bare_window.cpp with a
// few lines of text in the application font, as the About window shows them. Drawing text loads
// the fonts and the shaping library, which a window without text never does.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window with text"));
    window.setFixedSize(545, 400);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(&window);
    auto *text = new QLabel(QStringLiteral("A window of text, in the application's font.\n"
                                           "Version 1.2.3.4\n"
                                           "Some lines like an About window's, 0123456789."));
    text->setTextFormat(Qt::PlainText);
    layout->addWidget(text);
    window.show();
    return QApplication::exec();
}
