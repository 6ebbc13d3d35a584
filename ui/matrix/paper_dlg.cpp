// The paper dialog: the list of found tables beside the page they are on.
#include "ui/matrix/paper_dlg.h"

#include "ui/matrix/page_view.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace
{

// Pages are drawn at this resolution: a letter page about 800 pixels high.
constexpr double kDotsPerInch = 72;
constexpr double kPointsPerInch = 72;

const QString kTitle = QStringLiteral("Open Paper (PDF)");
const QString kFoundHint =
    QStringLiteral("Pick a table, or drag a rectangle around a table on its page.");
const QString kNoneFoundHint =
    QStringLiteral("No correlation table was found by its shape. Go to the table's page and drag "
                   "a rectangle around it.");
const QString kReadTable = QStringLiteral("Read Table");

} // namespace

PaperDlg::PaperDlg(const varimond::PdfDocument &document, std::vector<varimond::PdfTable> tables,
                   const QString &name, QWidget *parent)
    : QDialog(parent), document_(document), found_(std::move(tables)), name_(name)
{
    setWindowTitle(kTitle + QStringLiteral(": ") + name);

    tables_ = new QListWidget(this);
    tables_->setObjectName(QStringLiteral("tables"));
    for (const varimond::PdfTable &table : found_)
        tables_->addItem(QString::fromStdString(varimond::tableListing(table)));
    hint_ = new QLabel(found_.empty() ? kNoneFoundHint : kFoundHint, this);
    hint_->setTextFormat(Qt::PlainText);
    hint_->setWordWrap(true);

    page_ = new QSpinBox(this);
    page_->setObjectName(QStringLiteral("page"));
    page_->setRange(1, std::max(1, document_.pageCount()));
    page_->setSuffix(QStringLiteral(" of %1").arg(document_.pageCount()));
    auto *pageLabel = new QLabel(QStringLiteral("&Page:"), this);
    pageLabel->setBuddy(page_);

    view_ = new PageView;
    view_->setObjectName(QStringLiteral("pageView"));
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);

    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons_->button(QDialogButtonBox::Ok)->setText(kReadTable);
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Correlation tables found:"), this));
    side->addWidget(tables_, 1);
    side->addWidget(hint_);
    auto *pageRow = new QHBoxLayout;
    pageRow->addWidget(pageLabel);
    pageRow->addWidget(page_);
    pageRow->addStretch(1);
    side->addLayout(pageRow);
    auto *columns = new QHBoxLayout;
    columns->addLayout(side, 1);
    columns->addWidget(scroll_, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addWidget(buttons_);
    resize(1000, 760);

    connect(page_, &QSpinBox::valueChanged, this, [this](int page) { showPage(page - 1); });
    connect(tables_, &QListWidget::currentRowChanged, this, &PaperDlg::chooseTable);
    connect(view_, &PageView::areaMarked, this, &PaperDlg::markArea);
    showPage(found_.empty() ? 0 : found_.front().page);
    if (!found_.empty())
        tables_->setCurrentRow(0);
}

QString PaperDlg::source() const
{
    return QStringLiteral("%1, page %2").arg(name_).arg(shownPage_ + 1);
}

std::vector<varimond::PageBox> PaperDlg::boxesOnPage(int index) const
{
    std::vector<varimond::PageBox> boxes;
    for (const varimond::PdfTable &table : found_) {
        if (table.page == index)
            boxes.push_back(table.table.box);
    }
    return boxes;
}

void PaperDlg::showPage(int index)
{
    if (index == shownPage_ || index < 0 || index >= document_.pageCount())
        return;
    shownPage_ = index;
    const varimond::PageImage picture = document_.render(index, kDotsPerInch);
    const QImage image(reinterpret_cast<const uchar *>(picture.pixels.data()), picture.width,
                       picture.height, picture.width * 4, QImage::Format_ARGB32);
    std::optional<std::size_t> chosen;
    const int row = tables_->currentRow();
    if (row >= 0 && found_[std::size_t(row)].page == index) {
        std::size_t onPage = 0;
        for (int i = 0; i < row; ++i)
            onPage += found_[std::size_t(i)].page == index ? 1 : 0;
        chosen = onPage;
    }
    // copy(): the picture's pixels go with this function.
    view_->setPage(image.copy(), kDotsPerInch / kPointsPerInch, boxesOnPage(index), chosen);
    if (chosen)
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(true);
    else
        buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
    QSignalBlocker blocker(page_);
    page_->setValue(index + 1);
}

void PaperDlg::chooseTable()
{
    const int row = tables_->currentRow();
    if (row < 0)
        return;
    const varimond::PdfTable &table = found_[std::size_t(row)];
    shownPage_ = -1; // drawn again, with this table marked
    showPage(table.page);
    bringTableIntoSight();
}

void PaperDlg::bringTableIntoSight()
{
    const std::optional<varimond::PageBox> chosen = view_->chosenBox();
    if (!chosen)
        return;
    const QRect box = view_->onScreen(*chosen);
    // The caption above the table in sight too.
    scroll_->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + 40,
                           box.height() / 2 + 60);
}

void PaperDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first table was chosen before the dialog had its size: in sight only now.
    bringTableIntoSight();
}

void PaperDlg::markArea()
{
    {
        QSignalBlocker blocker(tables_);
        tables_->setCurrentRow(-1);
    }
    view_->setChosen(std::nullopt); // the rectangle, not a found table, is what will be read
    buttons_->button(QDialogButtonBox::Ok)->setEnabled(view_->area().has_value());
}

void PaperDlg::accept()
{
    if (const std::optional<varimond::PageBox> area = view_->area()) {
        text_ = varimond::wordsInside(document_.words(shownPage_), *area);
    } else {
        const int row = tables_->currentRow();
        if (row < 0)
            return;
        text_ = found_[std::size_t(row)].table.text;
    }
    QDialog::accept();
}
