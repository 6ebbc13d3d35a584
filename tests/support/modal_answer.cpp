// Answering modal dialogs: the file name typed into the open dialog, message boxes closed.
#include "tests/support/modal_answer.h"

#include <QFileDialog>
#include <QLineEdit>

namespace varimond::testing
{

void typeFileName(QFileDialog *dialog, const QString &path)
{
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!edit) {
        dialog->reject();
        return;
    }
    edit->setText(path);
    static_cast<QDialog *>(dialog)->accept(); // public in QDialog
}

MessageBoxAnswerer::MessageBoxAnswerer(QMessageBox::StandardButton answer)
{
    connect(&poll_, &QTimer::timeout, this, [this, answer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append({box->text(), box->textFormat(), box->windowTitle()});
        box->done(answer);
    });
    poll_.start(10);
}

QStringList MessageBoxAnswerer::texts() const
{
    QStringList all;
    for (const Seen &box : seen)
        all << box.text;
    return all;
}

} // namespace varimond::testing
