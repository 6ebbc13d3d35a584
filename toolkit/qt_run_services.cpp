// The Load Data run's services carried out over Qt Widgets.
#include "toolkit/qt_run_services.h"

#include "toolkit/qfile_byte_source.h"
#include "toolkit/qt_text.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QMessageBox>
#include <QStringList>

namespace varimond
{

QtRunServices::QtRunServices(QWidget *dialogParent) : dialogParent_(dialogParent) {}

void QtRunServices::showMessage(const std::string &text)
{
    QMessageBox box(dialogParent_);
    box.setWindowTitle(QGuiApplication::applicationDisplayName());
    // Names and values from the data file must never be read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setText(toQString(text));
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

std::string QtRunServices::platformLineEnd() const
{
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

QString QtRunServices::fileFilter(const FileType &type)
{
    QStringList patterns;
    for (const std::string &pattern : type.patterns())
        patterns << toQString(pattern);
    return toQString(type.Name) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
           QLatin1Char(')');
}

std::optional<ChosenFile> QtRunServices::chooseFile(const FileType &type)
{
    const QString path =
        QFileDialog::getOpenFileName(dialogParent_, QString(), QString(), fileFilter(type));
    if (path.isEmpty())
        return std::nullopt;
    // Whether the file is still there is left to openFile, which names the reason if not.
    return ChosenFile{toStdString(path), toStdString(QFileInfo(path).fileName())};
}

std::unique_ptr<ByteSource> QtRunServices::openFile(const ChosenFile &file)
{
    return std::make_unique<QFileByteSource>(toQString(file.path));
}

DateTimeText QtRunServices::now() const
{
    const QDateTime current = QDateTime::currentDateTime();
    const QLocale locale = QLocale::system();
    return {toStdString(locale.toString(current.date(), QLocale::ShortFormat)),
            toStdString(locale.toString(current.time(), QLocale::ShortFormat))};
}

} // namespace varimond
