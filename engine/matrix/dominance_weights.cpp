// General dominance weights from the R-square of every subset of the predictors.
#include "engine/matrix/dominance_weights.h"

#include "engine/matrix/model_matrix.h"

namespace varimond
{

namespace
{

// Subsets between two looks at the cancel flag.
constexpr std::size_t kSubsetsPerStep = 4096;

} // namespace

namespace detail
{

void DominanceCalculator::compute(const Eigen::MatrixXd &model, std::vector<double> &weights,
                                  const Progress *progress, double from, double to)
{
    fitSubsets(model, progress, from, to);
    sumGains(weights, nullptr);
}

void DominanceCalculator::compute(const Eigen::MatrixXd &model, std::vector<double> &weights,
                                  std::vector<std::vector<double>> &conditional,
                                  const Progress *progress)
{
    fitSubsets(model, progress, 0, 1);
    sumGains(weights, &conditional);
    meansBySubsetSize(conditional);
}

void DominanceCalculator::fitSubsets(const Eigen::MatrixXd &model, const Progress *progress,
                                     double from, double to)
{
    const std::size_t p = static_cast<std::size_t>(model.rows()) - 1;
    predictors_ = p;
    progress_ = progress;
    from_ = from;
    to_ = to;
    done_ = 0;
    // Every subset but the empty one is written by the walk.
    rSquares_.resize(std::size_t(1) << p);
    rSquares_[0] = 0;
    levels_.resize(p + 1);
    for (auto &level : levels_)
        level.resize((p + 1) * (p + 1));
    std::vector<double> &top = levels_[0];
    for (std::size_t i = 0; i <= p; ++i)
        for (std::size_t j = 0; j <= p; ++j)
            top[i * (p + 1) + j] =
                model(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j));
    walk(0, p, 0, 0);

    if (sizes_.size() != rSquares_.size())
        weighSubsets(p);
}

// One predictor at a time over the subsets without it, in increasing order: each sum adds its
// gains in the same order as a pass over all subsets would, without a branch per subset.
void DominanceCalculator::sumGains(std::vector<double> &weights,
                                   std::vector<std::vector<double>> *conditional)
{
    const std::size_t p = predictors_;
    weights.assign(p, 0.0);
    if (conditional)
        conditional->assign(p, std::vector<double>(p, 0.0));
    const std::uint32_t half = std::uint32_t(1) << (p - 1);
    for (std::size_t j = 0; j < p; ++j) {
        const std::uint32_t bit = std::uint32_t(1) << j;
        const std::uint32_t below = bit - 1;
        double sum = 0;
        if (conditional) {
            // Both sums from one read of each gain: the memory, not the arithmetic, is the cost.
            double *bySize = (*conditional)[j].data();
            for (std::uint32_t k = 0; k < half; ++k) {
                const std::uint32_t subset = ((k & ~below) << 1) | (k & below);
                const double gain = rSquares_[subset | bit] - rSquares_[subset];
                const unsigned char size = sizes_[subset];
                sum += gain * sizeWeights_[size];
                bySize[size] += gain;
            }
        } else {
            for (std::uint32_t k = 0; k < half; ++k) {
                const std::uint32_t subset = ((k & ~below) << 1) | (k & below);
                sum += (rSquares_[subset | bit] - rSquares_[subset]) * sizeWeights_[sizes_[subset]];
            }
        }
        weights[j] = sum;
    }
}

void meansBySubsetSize(std::vector<std::vector<double>> &sums)
{
    const std::size_t p = sums.size();
    // Each size s has C(p − 1, s) subsets of the others.
    double choose = 1;
    for (std::size_t s = 0; s < p; ++s) {
        for (std::size_t j = 0; j < p; ++j)
            sums[j][s] /= choose;
        choose = choose * static_cast<double>(p - 1 - s) / static_cast<double>(s + 1);
    }
}

// Each gain counts 1 / (p × C(p − 1, s)) for a subset of size s: the mean over the subsets of one
// size, then the mean over the p sizes.
void DominanceCalculator::weighSubsets(std::size_t p)
{
    sizeWeights_.resize(p);
    double choose = 1;
    for (std::size_t s = 0; s < p; ++s) {
        sizeWeights_[s] = 1.0 / (static_cast<double>(p) * choose);
        choose = choose * static_cast<double>(p - 1 - s) / static_cast<double>(s + 1);
    }
    sizes_ = detail::subsetSizes(p);
}

// The matrix at this depth holds the candidates (predictors offset, offset + 1, …) and the
// criterion last, with the subset's predictors swept out of it.
void DominanceCalculator::walk(std::size_t depth, std::size_t candidates, std::size_t offset,
                               std::uint32_t subset)
{
    const std::size_t width = candidates + 1;
    const double *a = levels_[depth].data();
    for (std::size_t t = 0; t < candidates; ++t) {
        const std::size_t outWidth = width - t - 1;
        double *out = levels_[depth + 1].data();
        const double pivot = a[t * width + t];
        for (std::size_t i = t + 1; i < width; ++i) {
            const double factor = a[i * width + t] / pivot;
            const double *row = a + i * width;
            const double *pivotRow = a + t * width;
            double *target = out + (i - t - 1) * outWidth;
            for (std::size_t j = t + 1; j < width; ++j)
                target[j - t - 1] = row[j] - factor * pivotRow[j];
        }
        const std::uint32_t grown = subset | (std::uint32_t(1) << (offset + t));
        rSquares_[grown] = 1.0 - out[outWidth * outWidth - 1];
        tick();
        if (outWidth > 1)
            walk(depth + 1, outWidth - 1, offset + t + 1, grown);
    }
}

void DominanceCalculator::tick()
{
    if (++done_ % kSubsetsPerStep != 0 || !progress_)
        return;
    const double share = static_cast<double>(done_) / static_cast<double>(rSquares_.size());
    progress_->step(from_ + (to_ - from_) * share);
}

std::vector<unsigned char> subsetSizes(std::size_t predictors)
{
    std::vector<unsigned char> sizes(std::size_t(1) << predictors);
    sizes[0] = 0;
    for (std::size_t subset = 1; subset < sizes.size(); ++subset)
        sizes[subset] = static_cast<unsigned char>(sizes[subset >> 1] + (subset & 1));
    return sizes;
}

} // namespace detail

std::vector<double> generalDominance(const CorrelationMatrix &matrix, const MatrixModel &model,
                                     const Progress &progress)
{
    detail::checkModel(matrix, model);
    if (model.predictors.size() > kMaxDominancePredictors)
        throw MatrixModelError(dominanceLeftOutNote(model.predictors.size()));
    const Eigen::MatrixXd correlations = detail::modelMatrix(matrix, model);
    detail::checkPositiveDefinite(correlations, matrix, model);
    std::vector<double> weights;
    detail::DominanceCalculator().compute(correlations, weights, &progress);
    progress.step(1);
    return weights;
}

std::string dominanceLeftOutNote(std::size_t predictors)
{
    return "General dominance weights are left out: they take the R-square of every subset of "
           "the predictors, and " +
           std::to_string(predictors) + " predictors have more than " +
           std::to_string((std::size_t(1) << kMaxDominancePredictors) / 1000000) +
           " million subsets. They are computed for up to " +
           std::to_string(kMaxDominancePredictors) + " predictors.";
}

} // namespace varimond
