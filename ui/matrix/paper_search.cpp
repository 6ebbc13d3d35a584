// The paper's search as background work: the file read through the open dialogs' byte source,
// the document opened and its pages searched on the work's thread.
#include "ui/matrix/paper_search.h"

#include "toolkit/qfile_byte_source.h"
#include "ui/matrix/background_work.h"

PaperSearch::PaperSearch(const QString &path, QProgressDialog *progress, Done done)
    : path_(path), done_(std::move(done))
{
    work_ = std::make_unique<BackgroundWork>(
        progress, QStringLiteral("Open Paper (PDF)"),
        QStringLiteral("Finding the correlation tables of the PDF…"),
        [this](const varimond::Progress &progress) {
            varimond::QFileByteSource file(path_);
            auto document =
                std::make_unique<varimond::PdfDocument>(varimond::readPdfBytes(file), progress);
            outcome_.search = varimond::findCorrelationTables(*document, progress);
            outcome_.document = std::move(document);
        },
        [this](bool cancelled, const QString &refusal) {
            outcome_.cancelled = cancelled || (!outcome_.document && refusal.isEmpty());
            outcome_.refusal = refusal;
            if (outcome_.cancelled || !refusal.isEmpty())
                outcome_.document.reset();
            if (done_)
                std::exchange(done_, nullptr)(std::move(outcome_));
        });
}

PaperSearch::~PaperSearch() = default;
