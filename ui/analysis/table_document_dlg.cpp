// The table's number, title and decimals, asked for before a DOCX, ODT or HTML table is saved.
#include "ui/analysis/table_document_dlg.h"

#include "ui/base/form_dialog.h"

#include "toolkit/qt_text.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Lets the user edit a table's number, title and decimals, starting from the options passed in.
// The constructor fills the fields and options() reads them back into a new value, leaving the
// caller's own untouched. defaultTitle_ is kept so that options() can tell a title left alone from
// one typed.
TableDocumentDlg::TableDocumentDlg(const varimond::ApaTableOptions &options,
                                   const QString &defaultTitle, QWidget *parent)
    : QDialog(parent), defaultTitle_(defaultTitle)
{
    setWindowTitle(QStringLiteral("Table for a Paper"));
    number_ = new QLineEdit(varimond::toQString(options.number), this);
    number_->setObjectName(QStringLiteral("numberFld"));
    title_ = new QLineEdit(
        options.title.empty() ? defaultTitle : varimond::toQString(options.title), this);
    title_->setObjectName(QStringLiteral("titleFld"));
    title_->setMinimumWidth(title_->fontMetrics().averageCharWidth() * 50);
    // Radio buttons under one parent exclude each other. Decimals of 3 or more check three_,
    // anything lower two_, so 4 comes back as 3 and 0 as 2.
    two_ = new QRadioButton(QStringLiteral("&2"), this);
    two_->setObjectName(QStringLiteral("twoDecimals"));
    three_ = new QRadioButton(QStringLiteral("&3"), this);
    three_->setObjectName(QStringLiteral("threeDecimals"));
    (options.decimals >= 3 ? three_ : two_)->setChecked(true);

    auto *decimals = new QHBoxLayout;
    decimals->addWidget(two_);
    decimals->addWidget(three_);
    decimals->addStretch(1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Table &number:"), number_);
    form->addRow(QStringLiteral("&Title:"), title_);
    form->addRow(QStringLiteral("Decimals:"), decimals);

    buttons_ = finishFormDialog(this, form);
}

varimond::ApaTableOptions TableDocumentDlg::options() const
{
    varimond::ApaTableOptions options;
    options.number = varimond::toStdString(number_->text().trimmed());
    const QString title = title_->text().trimmed();
    // A title cleared to nothing gives the same empty string as the default left in place.
    options.title = title == defaultTitle_ ? std::string() : varimond::toStdString(title);
    options.decimals = three_->isChecked() ? 3 : 2;
    return options;
}
