// A paper's PDF opened and its pages searched for correlation tables on a thread of its own, in
// its window's progress dialog, whose Cancel stops it; the outcome comes back on the GUI thread.
#pragma once

#include "pdf/pdf_tables.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class BackgroundWork;
class QProgressDialog;

class PaperSearch final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaperSearch)

public:
    struct Outcome {
        std::unique_ptr<varimond::PdfDocument> document; // empty when refused or cancelled
        varimond::PdfSearch search;
        QString refusal; // why the file cannot be read, plain text, when refused
        bool cancelled = false;
    };
    using Done = std::function<void(Outcome)>;

    // Starts at once; progress is the window's dialog (BackgroundWork::makeProgressDialog). The
    // file is read only when it is a regular file: a named pipe would block the reading for
    // good. done is called once, on the GUI thread, unless the search is destroyed first.
    PaperSearch(const QString &path, QProgressDialog *progress, Done done);
    // Stops the search and waits for its thread.
    ~PaperSearch() override;

private:
    QString path_;
    Done done_;
    Outcome outcome_; // written by the thread, read after it ended
    std::unique_ptr<BackgroundWork> work_;
};
