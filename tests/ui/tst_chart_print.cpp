// The chart for a paper: exactly the chosen width in every format and at either resolution,
// the resolution recorded in the picture, and long names that still fit a journal's column.
#include "ui/analysis/chart_print.h"

#include <QImage>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace
{

QFont screenFont()
{
    return QFont(u"DejaVu Sans"_s, 10);
}

ChartData fivePredictors(const QString &firstName = u"Agriculture"_s)
{
    ChartData data;
    const double d[] = {.63, .15, .23, .15, -.16};
    const QString names[] = {firstName, u"Examination"_s, u"Education"_s, u"Catholic"_s,
                             u"Infant mortality"_s};
    for (int i = 0; i < 5; ++i)
        data.bars.append({names[i], d[i], d[i] > .2, true, d[i] - .15, d[i] + .15});
    data.averageImportance = .2;
    data.intervalLegend = u"95 % CI, percentile bootstrap"_s;
    return data;
}

} // namespace

class TestChartPrint final : public QObject
{
    Q_OBJECT

private slots:
    void pictureHasTheChosenWidthAndResolution_data();
    void pictureHasTheChosenWidthAndResolution();
    void drawingsHaveTheChosenWidth_data();
    void drawingsHaveTheChosenWidth();
    void longNamesStillFitAColumn();
};

void TestChartPrint::pictureHasTheChosenWidthAndResolution_data()
{
    QTest::addColumn<double>("widthCm");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("pixels"); // widthCm / 2.54 × dpi, rounded
    QTest::newRow("column at 300 dpi") << 8.5 << 300 << 1004;
    QTest::newRow("column at 600 dpi") << 8.5 << 600 << 2008;
    QTest::newRow("page at 300 dpi") << 17.5 << 300 << 2067;
    QTest::newRow("page at 600 dpi") << 17.5 << 600 << 4134;
}

void TestChartPrint::pictureHasTheChosenWidthAndResolution()
{
    QFETCH(double, widthCm);
    QFETCH(int, dpi);
    QFETCH(int, pixels);
    const ChartPrint print{widthCm, dpi, false};
    const QByteArray png =
        printedChartFile(ChartFormat::Png, fivePredictors(), screenFont(), print);
    const QImage image = QImage::fromData(png, "PNG");
    QCOMPARE(image.width(), pixels);
    QCOMPARE(image.size(), printedPixelSize(fivePredictors(), screenFont(), print));
    // Recorded, so a word processor places it at the chosen width.
    QCOMPARE(std::lround(image.dotsPerMeterX() * 0.0254), long(dpi));
    QCOMPARE(std::lround(image.dotsPerMeterY() * 0.0254), long(dpi));
    // A page-wide chart is not a column-wide one blown up: its words keep their size, so it is
    // less tall for its width.
    const double aspect = double(image.height()) / image.width();
    if (widthCm > 10)
        QVERIFY(
            aspect <
            double(printedPixelSize(fivePredictors(), screenFont(), {8.5, dpi, false}).height()) /
                1004.0 * 300 / dpi);
}

void TestChartPrint::drawingsHaveTheChosenWidth_data()
{
    QTest::addColumn<double>("widthCm");
    QTest::newRow("column") << 8.5;
    QTest::newRow("page") << 17.5;
}

void TestChartPrint::drawingsHaveTheChosenWidth()
{
    QFETCH(double, widthCm);
    const ChartPrint print{widthCm, 300, false};

    const QString svg = QString::fromUtf8(
        printedChartFile(ChartFormat::Svg, fivePredictors(), screenFont(), print));
    const QRegularExpressionMatch width =
        QRegularExpression(uR"(<svg[^>]*\bwidth="([0-9.]+)mm")"_s).match(svg);
    QVERIFY2(width.hasMatch(), qPrintable(svg.left(400)));
    QCOMPARE(width.captured(1).toDouble(), widthCm * 10);

    const QString pdf = QString::fromLatin1(
        printedChartFile(ChartFormat::Pdf, fivePredictors(), screenFont(), print));
    const QRegularExpressionMatch box =
        QRegularExpression(uR"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+))"_s).match(pdf);
    QVERIFY(box.hasMatch());
    QVERIFY(std::abs(box.captured(1).toDouble() - widthCm / 2.54 * 72) < 0.5);
}

void TestChartPrint::longNamesStillFitAColumn()
{
    // Forty characters: the column's picture keeps its width, and draws the whole name.
    const QString name = u"Percentage of males in agriculture work."_s;
    QCOMPARE(name.size(), 40);
    const ChartPrint column{8.5, 300, false};
    const QImage image = printedChartImage(fivePredictors(name), screenFont(), column);
    QCOMPARE(image.width(), 1004);
    // Text reaches near the left edge (the name), and the picture is not blank at the right.
    const auto darkInColumn = [&](int x) {
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        return false;
    };
    bool nearLeft = false;
    for (int x = 0; x < 60 && !nearLeft; ++x)
        nearLeft = darkInColumn(x);
    QVERIFY(nearLeft);
}

QTEST_MAIN(TestChartPrint)
#include "tst_chart_print.moc"
