// How often the 95 % intervals hold the population values. First, 1,000 samples of n = 100 drawn
// from a known population of a criterion and four predictors, the fourth a suppressor
// (uncorrelated with the criterion, correlated with the first predictor): the coverage of each
// value for percentile, bias-corrected and basic intervals, and of R-square's exact interval.
// Then R-square alone at n = 30, 100, 500 and p = 4, 12, 20 (wherever n > p + 10), from
// predictors with autoregressive correlations and a population R-square of .5: the bootstrap's
// percentile interval against the exact one, with binomial standard errors.
// Usage: coverage_study [samples, default 1000] [draws, default 2000] [grid samples, default
// 2000] [grid draws, default 1000]
#include "bench/model_matrices.h"
#include "engine/matrix/bootstrap_intervals.h"
#include "engine/matrix/dominance_weights.h"
#include "engine/matrix/matrix_regression.h"
#include "engine/matrix/parallel_work.h"
#include "engine/matrix/r_square_interval.h"
#include "engine/matrix/random_draws.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{

using namespace varimond;

constexpr long kSampleSize = 100;

CorrelationMatrix population()
{
    CorrelationMatrix matrix;
    matrix.names = {"y", "x1", "x2", "x3", "x4 (suppressor)"};
    matrix.values = {1,  .5, .4, .3, 0,  //
                     .5, 1,  .3, .2, .5, //
                     .4, .3, 1,  .3, .1, //
                     .3, .2, .3, 1,  .1, //
                     0,  .5, .1, .1, 1};
    return matrix;
}

// The sample correlation matrix of n rows drawn from N(0, P), P = L·Lᵀ.
CorrelationMatrix sample(const CorrelationMatrix &population, const std::vector<double> &factor,
                         RandomDraws &random, long cases = kSampleSize)
{
    const std::size_t q = population.size();
    std::vector<double> rows(std::size_t(cases) * q), normals(q);
    for (long n = 0; n < cases; ++n) {
        for (double &z : normals)
            z = random.normal();
        for (std::size_t i = 0; i < q; ++i) {
            double value = 0;
            for (std::size_t k = 0; k <= i; ++k)
                value += factor[i * q + k] * normals[k];
            rows[std::size_t(n) * q + i] = value;
        }
    }
    std::vector<double> means(q, 0.0);
    for (long n = 0; n < cases; ++n)
        for (std::size_t i = 0; i < q; ++i)
            means[i] += rows[std::size_t(n) * q + i] / double(cases);
    std::vector<double> cross(q * q, 0.0);
    for (long n = 0; n < cases; ++n)
        for (std::size_t i = 0; i < q; ++i)
            for (std::size_t j = 0; j < q; ++j)
                cross[i * q + j] += (rows[std::size_t(n) * q + i] - means[i]) *
                                    (rows[std::size_t(n) * q + j] - means[j]);
    CorrelationMatrix result = population;
    for (std::size_t i = 0; i < q; ++i)
        for (std::size_t j = 0; j < q; ++j)
            result.values[i * q + j] =
                i == j ? 1.0 : cross[i * q + j] / std::sqrt(cross[i * q + i] * cross[j * q + j]);
    return result;
}

std::vector<double> lowerFactor(const CorrelationMatrix &matrix)
{
    const std::size_t q = matrix.size();
    std::vector<double> factor(q * q, 0.0);
    for (std::size_t i = 0; i < q; ++i)
        for (std::size_t j = 0; j <= i; ++j) {
            double value = matrix.at(i, j);
            for (std::size_t k = 0; k < j; ++k)
                value -= factor[i * q + k] * factor[j * q + k];
            factor[i * q + j] = i == j ? std::sqrt(value) : value / factor[j * q + j];
        }
    return factor;
}

struct Tally {
    std::string name;
    double truth = 0;
    int percentile = 0;
    int biasCorrected = 0;
    int basic = 0;
    int exact = 0; // R-square only
};

// One cell of the R-square grid: how often each interval holds the population's R-square, and
// on which side it misses.
struct GridCell {
    long n = 0;
    std::size_t p = 0;
    int samples = 0;
    int bootstrapSamples = 0;
    int percentile = 0, percentileAbove = 0;
    int exact = 0, exactAbove = 0;
};

void runGridCell(GridCell &cell, int draws)
{
    const CorrelationMatrix truth = bench::autoregressiveModel(cell.p);
    const MatrixModel model = defaultModel(truth);
    const double rho2 = regressOnMatrix(truth, model).rSquare;
    const std::vector<double> factor = lowerFactor(truth);
    std::vector<char> percentileHolds(std::size_t(cell.samples)), percentileAbove(percentileHolds),
        exactHolds(percentileHolds), exactAbove(percentileHolds);
    // Each sample from its own seed, so the cell's figures do not depend on the threads.
    forEachIndex(std::size_t(cell.samples), defaultThreadCount(), [&](std::size_t s, int) {
        RandomDraws random(777000 + s);
        const CorrelationMatrix observed = sample(truth, factor, random, cell.n);
        const double r2 = regressOnMatrix(observed, model).rSquare;
        const Interval exact = rSquareInterval(r2, cell.p, cell.n);
        exactHolds[s] = exact.contains(rho2);
        exactAbove[s] = exact.lower > rho2;
        if (s >= std::size_t(cell.bootstrapSamples))
            return;
        BootstrapSettings settings;
        settings.sampleSize = cell.n;
        settings.draws = draws;
        settings.seed = kDefaultSeed + s;
        settings.dominance = false;
        settings.threads = 1;
        const Interval percentile =
            percentileInterval(drawBootstrap(observed, model, settings).rSquare);
        percentileHolds[s] = percentile.contains(rho2);
        percentileAbove[s] = percentile.lower > rho2;
    });
    for (std::size_t s = 0; s < exactHolds.size(); ++s) {
        cell.exact += exactHolds[s];
        cell.exactAbove += exactAbove[s];
        cell.percentile += percentileHolds[s];
        cell.percentileAbove += percentileAbove[s];
    }
}

// "94.9 % ± 0.7" with the binomial standard error.
std::string share(int count, int of)
{
    const double p = double(count) / of;
    char text[40];
    std::snprintf(text, sizeof text, "%5.1f %% ± %.1f", 100 * p, 100 * std::sqrt(p * (1 - p) / of));
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    const int samples = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int draws = argc > 2 ? std::atoi(argv[2]) : kDefaultDraws;
    const int gridSamples = argc > 3 ? std::atoi(argv[3]) : 2000;
    const int gridDraws = argc > 4 ? std::atoi(argv[4]) : 1000;
    const CorrelationMatrix truth = population();
    const MatrixModel model = defaultModel(truth);
    const MatrixRegression truthFit = regressOnMatrix(truth, model);
    const std::vector<double> truthDominance = generalDominance(truth, model);

    std::vector<Tally> tallies;
    for (std::size_t j = 0; j < model.predictors.size(); ++j)
        tallies.push_back({"d " + truth.names[j + 1], truthFit.pratt[j]});
    for (std::size_t j = 0; j < model.predictors.size(); ++j)
        tallies.push_back({"dominance " + truth.names[j + 1], truthDominance[j]});
    tallies.push_back({"R-square", truthFit.rSquare});

    const std::vector<double> factor = lowerFactor(truth);
    RandomDraws random(12345);
    for (int s = 0; s < samples; ++s) {
        const CorrelationMatrix observed = sample(truth, factor, random);
        const MatrixRegression fit = regressOnMatrix(observed, model);
        const std::vector<double> dominance = generalDominance(observed, model);
        BootstrapSettings settings;
        settings.sampleSize = kSampleSize;
        settings.draws = draws;
        settings.seed = kDefaultSeed + std::uint64_t(s);
        const BootstrapDraws drawn = drawBootstrap(observed, model, settings);
        const std::size_t p = model.predictors.size();
        for (std::size_t t = 0; t < tallies.size(); ++t) {
            std::vector<double> values;
            double estimate = 0;
            if (t < p) {
                values = drawn.prattOf(t);
                estimate = fit.pratt[t];
            } else if (t < 2 * p) {
                values = drawn.dominanceOf(t - p);
                estimate = dominance[t - p];
            } else {
                values = drawn.rSquare;
                estimate = fit.rSquare;
                tallies[t].exact +=
                    rSquareInterval(fit.rSquare, p, kSampleSize).contains(tallies[t].truth);
            }
            const Interval percentile = percentileInterval(values);
            tallies[t].percentile += percentile.contains(tallies[t].truth);
            tallies[t].biasCorrected +=
                biasCorrectedInterval(values, estimate).contains(tallies[t].truth);
            // The basic interval reflects the percentile one about the estimate.
            tallies[t].basic +=
                Interval{2 * estimate - percentile.upper, 2 * estimate - percentile.lower}.contains(
                    tallies[t].truth);
        }
    }

    std::printf("Coverage of 95 %% intervals, %d samples of n = %ld, %d draws each\n", samples,
                kSampleSize, draws);
    std::printf("%-28s %10s %12s %16s %8s\n", "value", "population", "percentile", "bias-corrected",
                "basic");
    double percentileSum = 0, correctedSum = 0, basicSum = 0;
    for (const Tally &tally : tallies) {
        const double percentile = 100.0 * tally.percentile / samples;
        const double corrected = 100.0 * tally.biasCorrected / samples;
        const double basic = 100.0 * tally.basic / samples;
        percentileSum += percentile;
        correctedSum += corrected;
        basicSum += basic;
        std::printf("%-28s %10.4f %11.1f%% %15.1f%% %7.1f%%\n", tally.name.c_str(),
                    tally.truth + 0.0, percentile, corrected, basic);
    }
    const double count = double(tallies.size());
    std::printf("%-28s %10s %11.1f%% %15.1f%% %7.1f%%\n", "mean", "", percentileSum / count,
                correctedSum / count, basicSum / count);
    std::printf("%-28s %10s %11.1f%%  (exact interval)\n", "R-square", "",
                100.0 * tallies.back().exact / samples);

    std::printf("\nR-square's 95 %% intervals, population R-square .5, autoregressive predictors: "
                "%d samples a cell (the percentile interval from %d draws, on the first %d)\n",
                gridSamples, gridDraws, std::min(samples, gridSamples));
    std::printf("%5s %4s  %-16s %-8s  %-16s %-8s\n", "n", "p", "percentile", "above", "exact",
                "above");
    for (const long n : {30L, 100L, 500L})
        for (const std::size_t p : {std::size_t(4), std::size_t(12), std::size_t(20)}) {
            if (!(n > long(p) + 10))
                continue;
            GridCell cell;
            cell.n = n;
            cell.p = p;
            cell.samples = gridSamples;
            cell.bootstrapSamples = std::min(samples, gridSamples);
            runGridCell(cell, gridDraws);
            std::printf("%5ld %4zu  %-16s %-8s  %-16s %-8s\n", n, p,
                        share(cell.percentile, cell.bootstrapSamples).c_str(),
                        share(cell.percentileAbove, cell.bootstrapSamples).substr(0, 7).c_str(),
                        share(cell.exact, cell.samples).c_str(),
                        share(cell.exactAbove, cell.samples).substr(0, 7).c_str());
        }
    return 0;
}
