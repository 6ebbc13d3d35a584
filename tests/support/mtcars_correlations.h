// mtcars read from any data file against R: the cases' correlations of the variables that
// tests/fixtures/data/mtcars_expected.tsv names (tests/fixtures/data/make_data_fixtures.R), and
// how far the largest of them lies from R's.
#pragma once

#include "engine/data/case_correlations.h"
#include "tests/support/fixture_file.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace varimond::testing
{

struct AgainstR {
    double largestDifference = 0;
    std::size_t cellsCompared = 0;
    double n = 0;
};

inline AgainstR mtcarsCorrelationsAgainstR(const DataTable &table)
{
    const QStringList lines = QString::fromStdString(readFixture("data/mtcars_expected.tsv"))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    CorrelationRequest request;
    for (const QString &name : lines[1].split(QLatin1Char('\t')))
        request.variables.push_back(table.columnNamed(name.toStdString()).value());
    const CaseCorrelations result = caseCorrelations(table, request);
    AgainstR against;
    against.n = result.n;
    for (int line = 2; line < lines.size(); ++line)
        for (const QString &value : lines[line].split(QLatin1Char('\t')))
            against.largestDifference = std::max(
                against.largestDifference,
                std::fabs(result.matrix.values[against.cellsCompared++] - value.toDouble()));
    return against;
}

} // namespace varimond::testing
