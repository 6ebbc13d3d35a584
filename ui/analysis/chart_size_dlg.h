// The dialog before a chart is saved or copied: a journal's column or page width, the
// resolution of a picture, and which chart when a matrix gives two.
#pragma once

#include "ui/analysis/chart_print.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QRadioButton;

class ChartSizeDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChartSizeDlg)

public:
    // last: as chosen the last time. vector: the chart goes to SVG or PDF, which have no
    // resolution. hasDominance: a second chart, of the general dominance weights, can be chosen.
    ChartSizeDlg(const ChartPrint &last, bool vector, bool hasDominance, QWidget *parent = nullptr);

    ChartPrint choice() const;

    QRadioButton *columnWidth() const { return column_; }
    QRadioButton *pageWidth() const { return page_; }
    QComboBox *resolution() const { return dpi_; }
    QComboBox *whichChart() const { return which_; }
    QDialogButtonBox *buttons() const { return buttons_; }

private:
    QRadioButton *column_ = nullptr;
    QRadioButton *page_ = nullptr;
    QComboBox *dpi_ = nullptr;
    QComboBox *which_ = nullptr;
    QDialogButtonBox *buttons_ = nullptr;
};
