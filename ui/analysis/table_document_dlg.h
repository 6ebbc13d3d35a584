// The dialog before the table goes to a paper: its number and title, as the journal will print
// them, and 2 or 3 decimals.
#pragma once

#include "engine/document/apa_table.h"

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QRadioButton;

class TableDocumentDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TableDocumentDlg)

public:
    // options as last chosen; an empty title shows defaultTitle, the one the table has unless
    // another is typed.
    TableDocumentDlg(const varimond::ApaTableOptions &options, const QString &defaultTitle,
                     QWidget *parent = nullptr);

    // What was chosen; the title empty when it is the default one, so that it follows the
    // next analysis's criterion.
    varimond::ApaTableOptions options() const;

    QLineEdit *numberFld() const { return number_; }
    QLineEdit *titleFld() const { return title_; }
    QRadioButton *twoDecimals() const { return two_; }
    QRadioButton *threeDecimals() const { return three_; }
    QDialogButtonBox *buttons() const { return buttons_; }

private:
    QString defaultTitle_;
    QLineEdit *number_ = nullptr;
    QLineEdit *title_ = nullptr;
    QRadioButton *two_ = nullptr;
    QRadioButton *three_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
};
