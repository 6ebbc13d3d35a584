// Answering modal dialogs from the event loop they run. A callback reads what it needs and
// closes the dialog before anything is compared, so a failing compare never leaves a dialog open.
#pragma once

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QFileDialog;

namespace varimond::testing
{

// Calls `answer` once, with the first visible modal dialog of class Dialog; answer must close it.
// A dialog that never comes leaves the timer to the application, which deletes it at its end.
template <class Dialog> void answerNextModal(std::function<void(Dialog *)> answer)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        auto *modal = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start(10);
}

// Types the whole path into the open dialog's file name field and accepts it; a dialog without
// that field is cancelled. (selectFile leaves a focused field alone.)
void typeFileName(QFileDialog *dialog, const QString &path);

// Closes every message box as soon as it shows, for as long as it lives, keeping what each said.
// Each is answered with `answer`: a question asked with Yes and No takes Ok as No.
class MessageBoxAnswerer final : public QObject
{
public:
    struct Seen {
        QString text;
        Qt::TextFormat format;
        QString title;
    };

    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok);

    QList<Seen> seen;
    QStringList texts() const;

private:
    QTimer poll_;
};

} // namespace varimond::testing
