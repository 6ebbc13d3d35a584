// How far the rounding of a printed matrix moves the analysis: the first-order ranges held
// against brute force over every corner of the rounding box.
#include "engine/matrix/correlation_matrix_reader.h"
#include "engine/matrix/dominance_weights.h"
#include "engine/matrix/matrix_regression.h"
#include "engine/matrix/rounding_ranges.h"
#include "tests/support/fixture_file.h"
#include "tests/support/lower_triangle.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace varimond;
using namespace varimond::testing;

Q_DECLARE_METATYPE(varimond::CorrelationMatrix)

namespace
{

CorrelationMatrix printedSwiss()
{
    const std::string text = readFixture("papers/swiss_printed_exact.txt");
    if (text.empty())
        throw std::runtime_error("fixture missing: papers/swiss_printed_exact.txt");
    return readCorrelationMatrix(text);
}

// The matrix with every correlation rounded to so many places, as a paper would print it.
CorrelationMatrix roundedTo(CorrelationMatrix matrix, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    for (std::size_t i = 0; i < matrix.size(); ++i)
        for (std::size_t j = 0; j < matrix.size(); ++j)
            if (i != j)
                matrix.values[i * matrix.size() + j] = std::round(matrix.at(i, j) * scale) / scale;
    matrix.decimals = decimals;
    return matrix;
}

// Every value that gets a range, as the ranges list them: betas, d, dominance, then R-square.
std::vector<ValueRange> rangesInOrder(const RoundingRanges &ranges)
{
    std::vector<ValueRange> all = ranges.betas;
    all.insert(all.end(), ranges.pratt.begin(), ranges.pratt.end());
    all.insert(all.end(), ranges.dominance.begin(), ranges.dominance.end());
    all.push_back(ranges.rSquare);
    return all;
}

// The same values computed afresh for one matrix; empty when it cannot be analysed.
std::vector<double> valuesOf(const CorrelationMatrix &matrix, const MatrixModel &model,
                             bool dominance)
{
    try {
        const MatrixRegression regression = regressOnMatrix(matrix, model);
        std::vector<double> values = regression.betas;
        values.insert(values.end(), regression.pratt.begin(), regression.pratt.end());
        if (dominance) {
            const std::vector<double> weights = generalDominance(matrix, model);
            values.insert(values.end(), weights.begin(), weights.end());
        }
        values.push_back(regression.rSquare);
        return values;
    } catch (const MatrixModelError &) {
        return {}; // not positive definite at this corner: left out
    }
}

struct CornerValues {
    std::vector<ValueRange> extremes; // the least and greatest of each value over the corners
    std::vector<std::vector<double>> corners; // each analysable corner's values
};

// Every corner of the rounding box: each cell of the model moved by +h or −h at once.
CornerValues cornerValues(const CorrelationMatrix &matrix, const MatrixModel &model, bool dominance)
{
    std::vector<std::size_t> variables = model.predictors;
    variables.push_back(model.criterion);
    std::vector<std::pair<std::size_t, std::size_t>> cells;
    for (std::size_t a = 0; a < variables.size(); ++a)
        for (std::size_t b = a + 1; b < variables.size(); ++b)
            cells.emplace_back(variables[a], variables[b]);
    const double h = halfUnitOfDecimals(matrix.decimals);
    const std::size_t n = matrix.size();
    CornerValues result;
    for (std::uint32_t corner = 0; corner < (std::uint32_t(1) << cells.size()); ++corner) {
        CorrelationMatrix moved = matrix;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const double step = (corner >> c) & 1 ? h : -h;
            const auto [i, j] = cells[c];
            moved.values[i * n + j] += step;
            moved.values[j * n + i] += step;
        }
        std::vector<double> values = valuesOf(moved, model, dominance);
        if (values.empty())
            continue;
        if (result.extremes.empty())
            result.extremes.assign(values.size(), {std::numeric_limits<double>::infinity(),
                                                   -std::numeric_limits<double>::infinity()});
        for (std::size_t k = 0; k < values.size(); ++k) {
            result.extremes[k].low = std::min(result.extremes[k].low, values[k]);
            result.extremes[k].high = std::max(result.extremes[k].high, values[k]);
        }
        result.corners.push_back(std::move(values));
    }
    return result;
}

bool listed(const std::vector<OrderChange> &pairs, std::size_t first, std::size_t second)
{
    return std::any_of(pairs.begin(), pairs.end(), [&](const OrderChange &pair) {
        return pair.first == first && pair.second == second;
    });
}

} // namespace

class TestRoundingRanges final : public QObject
{
    Q_OBJECT

private slots:
    void cornersLieWithinTheRanges_data();
    void cornersLieWithinTheRanges();
    void orderChangesAtCornersAreListed_data();
    void orderChangesAtCornersAreListed();
    void moreDecimalsGiveNarrowerRanges();
    void exactMatrixGetsNoRanges_data();
    void exactMatrixGetsNoRanges();
    void chosenModelOnly();
    void unavailableNextToSingular();
    void unusableModelRefused();
};

void TestRoundingRanges::cornersLieWithinTheRanges_data()
{
    QTest::addColumn<CorrelationMatrix>("matrix");
    QTest::newRow("3 variables, 2 decimals") << matrixFromLowerTriangle({.50, .40, .30}, 2);
    QTest::newRow("3 variables, 3 decimals") << matrixFromLowerTriangle({.512, .397, .304}, 3);
    QTest::newRow("3 variables, suppressor") << matrixFromLowerTriangle({.60, .05, .55}, 2);
    QTest::newRow("3 variables, collinear") << matrixFromLowerTriangle({.62, .58, .85}, 2);
    QTest::newRow("3 variables, negative r") << matrixFromLowerTriangle({-.45, .33, -.20}, 2);
    QTest::newRow("4 variables") << matrixFromLowerTriangle({.45, .38, .32, .21, .18, .41}, 2);
    QTest::newRow("swiss printed to 2 decimals") << printedSwiss();
}

// The first-order range holds every corner's value up to second-order slack, and is not much
// wider than the corners' own spread: too narrow a range misses corners, too wide a range (a
// cell counted twice, the wrong half unit) is wider than they are.
void TestRoundingRanges::cornersLieWithinTheRanges()
{
    QFETCH(CorrelationMatrix, matrix);
    const MatrixModel model = defaultModel(matrix);
    const std::optional<RoundingRanges> ranges = roundingRanges(matrix, model);
    QVERIFY(ranges && ranges->available);
    QCOMPARE(ranges->decimals, matrix.decimals);
    QCOMPARE(ranges->betas.size(), model.predictors.size());
    QCOMPARE(ranges->dominance.size(), model.predictors.size());

    const std::vector<ValueRange> first = rangesInOrder(*ranges);
    const CornerValues corners = cornerValues(matrix, model, true);
    QCOMPARE(corners.extremes.size(), first.size());
    for (std::size_t k = 0; k < first.size(); ++k) {
        const ValueRange &range = first[k];
        const ValueRange &corner = corners.extremes[k];
        const double halfWidth = (range.high - range.low) / 2;
        // What the first-order terms leave out grows with the square of the movement: on swiss's
        // 15 cells moved by .005 a dominance weight's corners reach 12 % of the half width
        // beyond its range; a range of half the width would miss them by half of it.
        const double slack = 0.2 * halfWidth + 1e-12;
        const QByteArray where =
            "value " + QByteArray::number(int(k)) + ": range " + QByteArray::number(range.low) +
            " to " + QByteArray::number(range.high) + ", corners " +
            QByteArray::number(corner.low) + " to " + QByteArray::number(corner.high);
        QVERIFY2(corner.low >= range.low - slack, where);
        QVERIFY2(corner.high <= range.high + slack, where);
        QVERIFY2(range.high - range.low <= 1.05 * (corner.high - corner.low) + 1e-12, where);
    }
}

void TestRoundingRanges::orderChangesAtCornersAreListed_data()
{
    cornersLieWithinTheRanges_data();
}

// Two predictors whose order by d or by dominance turns at some corner must be listed as able
// to change; a pair listed must at least have ranges that overlap.
void TestRoundingRanges::orderChangesAtCornersAreListed()
{
    QFETCH(CorrelationMatrix, matrix);
    const MatrixModel model = defaultModel(matrix);
    const RoundingRanges ranges = *roundingRanges(matrix, model);
    const std::size_t p = model.predictors.size();
    const std::vector<double> centre = valuesOf(matrix, model, true);
    const CornerValues corners = cornerValues(matrix, model, true);
    for (const auto &[offset, pairs, own] :
         {std::tuple{p, &ranges.prattOrderCanChange, &ranges.pratt},
          std::tuple{2 * p, &ranges.dominanceOrderCanChange, &ranges.dominance}}) {
        for (std::size_t i = 0; i < p; ++i) {
            for (std::size_t j = i + 1; j < p; ++j) {
                const bool before = centre[offset + i] > centre[offset + j];
                const bool turns = std::any_of(corners.corners.begin(), corners.corners.end(),
                                               [&](const std::vector<double> &x) {
                                                   return (x[offset + i] > x[offset + j]) != before;
                                               });
                const ValueRange &a = (*own)[i];
                const ValueRange &b = (*own)[j];
                const bool overlap = std::max(a.low, b.low) <= std::min(a.high, b.high);
                const QByteArray pair =
                    QByteArray::number(int(i)) + " and " + QByteArray::number(int(j));
                QCOMPARE(listed(*pairs, i, j), overlap);
                if (turns)
                    QVERIFY2(listed(*pairs, i, j), pair);
            }
        }
    }
}

// The same data printed to three places moves every value about a tenth as far as at two.
void TestRoundingRanges::moreDecimalsGiveNarrowerRanges()
{
    const CorrelationMatrix exact = readCorrelationMatrix(readFixture("matrix/swiss_full.txt"));
    QVERIFY(exact.size() == 6);
    const MatrixModel model = defaultModel(exact);
    const RoundingRanges two = *roundingRanges(roundedTo(exact, 2), model);
    const RoundingRanges three = *roundingRanges(roundedTo(exact, 3), model);
    const std::vector<ValueRange> wide = rangesInOrder(two);
    const std::vector<ValueRange> narrow = rangesInOrder(three);
    QCOMPARE(narrow.size(), wide.size());
    for (std::size_t k = 0; k < wide.size(); ++k) {
        const double ratio = (narrow[k].high - narrow[k].low) / (wide[k].high - wide[k].low);
        QVERIFY2(ratio > 0.05 && ratio < 0.2, QByteArray::number(ratio));
    }
}

void TestRoundingRanges::exactMatrixGetsNoRanges_data()
{
    QTest::addColumn<int>("decimals");
    QTest::newRow("no decimals known") << 0;
    QTest::newRow("written at full precision") << 17;
    QTest::newRow("just past printing") << kMostPrintedDecimals + 1;
}

void TestRoundingRanges::exactMatrixGetsNoRanges()
{
    QFETCH(int, decimals);
    const CorrelationMatrix matrix = matrixFromLowerTriangle({.50, .40, .30}, decimals);
    QVERIFY(!roundingRanges(matrix, defaultModel(matrix)));
    QVERIFY(roundingRanges(matrixFromLowerTriangle({.50, .40, .30}, kMostPrintedDecimals),
                           defaultModel(matrix)));
}

// Only the cells of the chosen model move: a variable left out changes nothing, so a model of
// two predictors in a larger matrix gets the ranges of that model's own three variables.
void TestRoundingRanges::chosenModelOnly()
{
    const CorrelationMatrix large = matrixFromLowerTriangle({.45, .38, .32, .21, .18, .41}, 2);
    MatrixModel model;
    model.criterion = 0;
    model.predictors = {2, 1};
    const CorrelationMatrix small = matrixFromLowerTriangle({.38, .45, .32}, 2);
    const RoundingRanges inLarge = *roundingRanges(large, model);
    const RoundingRanges alone = *roundingRanges(small, defaultModel(small));
    const std::vector<ValueRange> a = rangesInOrder(inLarge);
    const std::vector<ValueRange> b = rangesInOrder(alone);
    QCOMPARE(a.size(), b.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        QVERIFY(std::fabs(a[k].low - b[k].low) < 1e-9);
        QVERIFY(std::fabs(a[k].high - b[k].high) < 1e-9);
    }
}

// Predictors correlated all but perfectly: a trifle more and they are not positive definite.
void TestRoundingRanges::unavailableNextToSingular()
{
    const CorrelationMatrix matrix = matrixFromLowerTriangle({.5, .5, 1 - 1e-9}, 6);
    const std::optional<RoundingRanges> ranges = roundingRanges(matrix, defaultModel(matrix));
    QVERIFY(ranges);
    QVERIFY(!ranges->available);
    QVERIFY(ranges->pratt.empty() && ranges->betas.empty());
}

void TestRoundingRanges::unusableModelRefused()
{
    const CorrelationMatrix contradictory = matrixFromLowerTriangle({.9, .9, -.9}, 2);
    QVERIFY_THROWS_EXCEPTION(NotPositiveDefiniteError,
                             roundingRanges(contradictory, defaultModel(contradictory)));
}

QTEST_APPLESS_MAIN(TestRoundingRanges)
#include "test_rounding_ranges.moc"
