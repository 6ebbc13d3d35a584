// Brute force over the rounding box of a printed model matrix, computed apart from the engine's
// search: random sign corners (backed off toward the printed matrix until positive definite),
// random interior points and a greedy cell-by-cell search for each value's least and greatest.
// Every value comes from a plain solve per subset, not from the engine's sweeps.
#pragma once

#include <Eigen/Dense>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace varimond::testing
{

// Values in the engine's order: betas, d, (dominance weights), R-square.
inline bool plainValues(const Eigen::MatrixXd &model, bool dominance, std::vector<double> &values)
{
    const Eigen::Index n = model.rows(), p = n - 1;
    const Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eigen(model, Eigen::EigenvaluesOnly);
    if (!(eigen.eigenvalues()(0) > 1e-9))
        return false;
    const Eigen::VectorXd r = model.col(p).head(p);
    const Eigen::VectorXd beta = model.topLeftCorner(p, p).ldlt().solve(r);
    const double rSquare = beta.dot(r);
    values.clear();
    for (Eigen::Index j = 0; j < p; ++j)
        values.push_back(beta(j));
    for (Eigen::Index j = 0; j < p; ++j)
        values.push_back(beta(j) * r(j) / rSquare);
    if (dominance) {
        const std::uint32_t count = std::uint32_t(1) << p;
        std::vector<double> r2(count, 0.0);
        for (std::uint32_t s = 1; s < count; ++s) {
            std::vector<Eigen::Index> members;
            for (Eigen::Index j = 0; j < p; ++j)
                if (s >> j & 1)
                    members.push_back(j);
            const auto k = Eigen::Index(members.size());
            Eigen::MatrixXd a(k, k);
            Eigen::VectorXd b(k);
            for (Eigen::Index u = 0; u < k; ++u) {
                b(u) = model(members[std::size_t(u)], p);
                for (Eigen::Index w = 0; w < k; ++w)
                    a(u, w) = model(members[std::size_t(u)], members[std::size_t(w)]);
            }
            r2[s] = a.ldlt().solve(b).dot(b);
        }
        for (Eigen::Index j = 0; j < p; ++j) {
            // Mean gain within each subset size, then the mean over sizes.
            std::vector<double> sum(std::size_t(p), 0.0), number(std::size_t(p), 0.0);
            const std::uint32_t bit = std::uint32_t(1) << j;
            for (std::uint32_t s = 0; s < count; ++s)
                if (!(s & bit)) {
                    const auto size = std::bitset<32>(s).count();
                    sum[size] += r2[s | bit] - r2[s];
                    number[size] += 1;
                }
            double weight = 0;
            for (std::size_t k = 0; k < std::size_t(p); ++k)
                weight += sum[k] / number[k] / double(p);
            values.push_back(weight);
        }
    }
    values.push_back(rSquare);
    return true;
}

struct BruteForce {
    std::vector<double> least, greatest;
    int points = 0; // positive definite points evaluated
    // Per pair of predictors (i < j, row by row), whether some point put i above j and some j
    // above i, by d and by dominance.
    std::vector<bool> dBothWays, dominanceBothWays;
};

class BruteForceSearch
{
public:
    BruteForceSearch(const Eigen::MatrixXd &printed, double halfUnit, bool dominance)
        : printed_(printed), h_(halfUnit), dominance_(dominance)
    {
        const Eigen::Index n = printed.rows();
        for (Eigen::Index a = 0; a < n; ++a)
            for (Eigen::Index b = a + 1; b < n; ++b)
                cells_.push_back({a, b});
        p_ = std::size_t(n - 1);
        const std::size_t pairs = p_ * (p_ - 1) / 2;
        above_.assign(2, std::vector<int>(pairs, 0));
        below_.assign(2, std::vector<int>(pairs, 0));
        evaluate(printed_);
    }

    // moves[c] in [−1, 1]: the cell moves by that many half units.
    Eigen::MatrixXd at(const std::vector<double> &moves) const
    {
        Eigen::MatrixXd model = printed_;
        for (std::size_t c = 0; c < cells_.size(); ++c) {
            const auto [a, b] = cells_[c];
            model(a, b) = model(b, a) = printed_(a, b) + moves[c] * h_;
        }
        return model;
    }

    bool evaluate(const Eigen::MatrixXd &model)
    {
        if (!plainValues(model, dominance_, values_))
            return false;
        ++result_.points;
        if (result_.least.empty()) {
            result_.least = result_.greatest = values_;
        } else {
            for (std::size_t k = 0; k < values_.size(); ++k) {
                result_.least[k] = std::min(result_.least[k], values_[k]);
                result_.greatest[k] = std::max(result_.greatest[k], values_[k]);
            }
        }
        for (int kind = 0; kind < (dominance_ ? 2 : 1); ++kind) {
            const std::size_t offset = p_ * std::size_t(1 + kind);
            std::size_t pair = 0;
            for (std::size_t i = 0; i < p_; ++i)
                for (std::size_t j = i + 1; j < p_; ++j, ++pair) {
                    const double difference = values_[offset + i] - values_[offset + j];
                    const double scale =
                        std::max(std::fabs(values_[offset + i]), std::fabs(values_[offset + j]));
                    if (difference > 1e-12 * scale)
                        above_[std::size_t(kind)][pair] = 1;
                    if (difference < -1e-12 * scale)
                        below_[std::size_t(kind)][pair] = 1;
                }
        }
        return true;
    }

    // Evaluates the point, or if it is not positive definite the farthest point toward it from
    // the printed matrix that is.
    void evaluateOrBackOff(const std::vector<double> &moves)
    {
        if (evaluate(at(moves)))
            return;
        double good = 0, bad = 1;
        std::vector<double> scaled(moves.size());
        for (int k = 0; k < 30; ++k) {
            const double middle = (good + bad) / 2;
            for (std::size_t c = 0; c < moves.size(); ++c)
                scaled[c] = moves[c] * middle;
            (plainValues(at(scaled), false, values_) ? good : bad) = middle;
        }
        for (std::size_t c = 0; c < moves.size(); ++c)
            scaled[c] = moves[c] * good;
        evaluate(at(scaled));
    }

    void corners(int count, std::uint64_t seed)
    {
        std::mt19937_64 random(seed);
        std::vector<double> moves(cells_.size());
        for (int k = 0; k < count; ++k) {
            for (double &m : moves)
                m = (random() & 1) ? 1.0 : -1.0;
            evaluateOrBackOff(moves);
        }
    }

    void interior(int count, std::uint64_t seed)
    {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> uniform(-1.0, 1.0);
        std::vector<double> moves(cells_.size());
        for (int k = 0; k < count; ++k) {
            for (double &m : moves)
                m = uniform(random);
            evaluate(at(moves));
        }
    }

    // For each value in `which`, its greatest (sign 1) and least (sign −1) by moving one cell at
    // a time to −1, 0 or +1 half units, in sweeps over the cells until none helps.
    void greedy(const std::vector<std::size_t> &which, int sweeps)
    {
        for (const std::size_t value : which)
            for (const double sign : {1.0, -1.0}) {
                std::vector<double> moves(cells_.size(), 0.0);
                double best = sign * (evaluate(at(moves)) ? values_[value] : 0.0);
                for (int s = 0; s < sweeps; ++s) {
                    bool improved = false;
                    for (std::size_t c = 0; c < cells_.size(); ++c) {
                        const double kept = moves[c];
                        double bestMove = kept;
                        for (const double move : {-1.0, 0.0, 1.0}) {
                            if (move == kept)
                                continue;
                            moves[c] = move;
                            if (evaluate(at(moves)) && sign * values_[value] > best + 1e-15) {
                                best = sign * values_[value];
                                bestMove = move;
                                improved = true;
                            }
                        }
                        moves[c] = bestMove;
                    }
                    if (!improved)
                        break;
                }
            }
    }

    BruteForce result()
    {
        BruteForce done = result_;
        for (std::size_t k = 0; k < above_[0].size(); ++k) {
            done.dBothWays.push_back(above_[0][k] && below_[0][k]);
            done.dominanceBothWays.push_back(above_[1][k] && below_[1][k]);
        }
        return done;
    }

private:
    Eigen::MatrixXd printed_;
    double h_;
    bool dominance_;
    std::size_t p_ = 0;
    std::vector<std::pair<Eigen::Index, Eigen::Index>> cells_;
    std::vector<double> values_;
    BruteForce result_;
    std::vector<std::vector<int>> above_, below_;
};

} // namespace varimond::testing
