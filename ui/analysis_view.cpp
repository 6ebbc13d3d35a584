// A run's analysis turned into the analysis window's heading, rows, bars and notes.
#include "ui/analysis_view.h"

#include "engine/number_text.h"
#include "toolkit/qt_text.h"

#include <cmath>

namespace
{

// Turns a run's figures into what the window shows: a heading that ends in the verdict on the
// R-square, table rows, chart bars and notes. verdictText puts the consistency check into words,
// and analysisViewOf builds the rest around it in one pass over the predictors, keeping their
// order.
QString decimals(double value, int count)
{
    return varimond::toQString(varimond::formatDecimals(value, count));
}

} // namespace

QString verdictText(const varimond::RunAnalysis &analysis)
{
    const varimond::ConsistencyCheck &check = analysis.consistency;
    const QString sum = decimals(check.sumOfProducts, 4);
    // The sentence gives a distance, so the sign is dropped: a difference of -0.0123 reads 0.0123.
    const QString apart = decimals(std::abs(check.difference), 4);
    const QString tolerance = decimals(check.tolerance, 4);
    const QString shares = decimals(analysis.sumOfShares, 3);
    if (check.flagged)
        return QStringLiteral("The R-square does not agree with the betas and correlations: the "
                              "sum of beta × r is %1, %2 from the R-square, more than the %3 "
                              "that rounding of the printed values can explain. The Pratt "
                              "values add up to %4 instead of 1; check the R-square and the "
                              "values.")
            .arg(sum, apart, tolerance, shares);
    return QStringLiteral("The R-square agrees with the betas and correlations: the sum of "
                          "beta × r is %1, %2 from the R-square, within the %3 that rounding "
                          "of the printed values can explain. The Pratt values add up to %4.")
        .arg(sum, apart, tolerance, shares);
}

AnalysisView analysisViewOf(const varimond::AnalysedRun &run)
{
    const varimond::RunAnalysis &analysis = run.analysis;
    AnalysisView view;
    // Line breaks part the file, the figures and the verdict, and tableHtml makes a paragraph of
    // each line. All values go into one arg call, which fills the places in a single pass, so a %
    // inside a value is not taken for a place.
    view.heading = QStringLiteral("File: ") + varimond::toQString(run.fileName) + u'\n' +
                   QStringLiteral("Predictors: %1     R-square: %2     Run: %3  %4")
                       .arg(QString::number(analysis.p), varimond::toQString(analysis.rSquareText),
                            varimond::toQString(run.dateTime.shortDate),
                            varimond::toQString(run.dateTime.shortTime)) +
                   u'\n' + verdictText(analysis);

    view.chart.averageImportance = analysis.averageImportance;
    for (const varimond::PredictorAnalysis &predictor : analysis.predictors) {
        const QString name = varimond::toQString(predictor.name);
        // Filled by position, so the order must follow AnalysisTableRow's fields; the dominance
        // and interval fields left out stay 0.
        view.rows.append({name, predictor.beta, predictor.r, predictor.product, predictor.d,
                          predictor.percent, predictor.rank, predictor.important});
        view.chart.bars.append({name, predictor.d, predictor.important});
    }
    for (const varimond::AnalysisNote &note : analysis.notes)
        view.notes.append(varimond::toQString(note.text));
    return view;
}
