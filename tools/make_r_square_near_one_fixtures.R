# Writes tests/fixtures/matrix/r_square_near_one.txt: the exact 95 % interval of the population's
# R-square (rho2) from a sample R-square near 1, where the negative binomial mixture of beta
# distributions has millions of terms, with a few ordinary cases beside them, and the sample
# R-square's distribution function at population values near 1. R is needed only to regenerate
# it:
#
#   apt-get install r-base-core
#   Rscript tools/make_r_square_near_one_fixtures.R          (from the top of the source tree)
#
# P(R2 <= x) = sum_k NB(k; (n - 1)/2, 1 - rho2) * I_x(p/2 + k, (n - p - 1)/2), each term taken as
# a logarithm (R's dnbinom and pbeta with log = TRUE) and summed by log-sum-exp, so that no term
# underflows. Where the mixture is wide, every h-th term is summed and the sum multiplied by h:
# the terms are a smooth function of k that varies over thousands of k (the spread of the
# negative binomial and the width over which I_x(p/2 + k, b) falls from 1 to 0), so the
# trapezoidal sum with 200 points over the narrower of the two equals the full sum to rounding
# (checked below against every term at one case). Terms beyond 14 standard deviations of the
# negative binomial are left out. Numbers are written with 17 significant digits.

out <- file.path("tests", "fixtures", "matrix", "r_square_near_one.txt")
full_precision <- function(x) formatC(x, digits = 17, format = "g")

log_distribution <- function(x, rho2, p, n, step = NA) {
    m <- (n - 1) / 2
    a <- p / 2
    b <- (n - p - 1) / 2
    if (rho2 == 0) return(pbeta(x, a, b, log.p = TRUE))
    mean <- m * rho2 / (1 - rho2)
    spread <- sqrt(m * rho2) / (1 - rho2)
    # At most 200,000 terms: more only far from any bound, where the sign alone counts.
    h <- if (is.na(step)) max(1, floor(min(spread, sqrt(b) / (1 - x)) / 200),
                              floor(28 * spread / 2e5)) else step
    k <- seq(max(0, floor(mean - 14 * spread)), ceiling(mean + 14 * spread + 100), by = h)
    # pbeta warns of terms whose logarithm underflows to -Inf: they are below 1e-308 and count
    # as 0.
    terms <- dnbinom(k, size = m, prob = 1 - rho2, log = TRUE) +
        suppressWarnings(pbeta(x, a + k, b, log.p = TRUE))
    top <- max(terms)
    top + log(sum(exp(terms - top))) + log(h)
}
distribution <- function(x, rho2, p, n) exp(log_distribution(x, rho2, p, n))

# The bound at which the observed R-square is the given tail; 0 when rho2 = 0 already leaves it
# that likely. The distribution falls as rho2 grows, and is far below any tail at
# rho2 = 1 - (1 - x) / 1e4. At the root, the step is checked to be one of 200 per width.
bound <- function(x, p, n, target) {
    g <- function(rho2) distribution(x, rho2, p, n) - target
    if (g(0) <= 0) return(0)
    root <- uniroot(g, c(0, 1 - (1 - x) / 1e4), tol = 1e-16, maxiter = 2000)$root
    m <- (n - 1) / 2
    spread <- sqrt(m * root) / (1 - root)
    if (28 * spread / 2e5 > min(spread, sqrt((n - p - 1) / 2) / (1 - x)) / 200)
        stop("too coarse a step at the bound for n = ", n, ", p = ", p, ", r2 = ", x)
    root
}

# Every term against every h-th one, where the full sum takes seconds.
full <- log_distribution(.9999, .99985, 5, 100, step = 1)
strided <- log_distribution(.9999, .99985, 5, 100)
if (abs(full - strided) > 1e-13) stop("the strided sum differs from the full one")

# Near 1: R-square .98 at n = 10^7, .998 at 10^5, .9999 at 100, and others up to the least n;
# then ordinary cases, whose bounds the plain mixture gives as well, up to n = 10^9.
interval_cases <- data.frame(
    n = c(1e7, 1e5, 100, 100, 1000, 12, 30, 4, 500,
          100, 32, 1e5, 200, 47, 12, 1e8, 1e9),
    p = c(5, 5, 5, 2, 2, 10, 4, 2, 20,
          4, 10, 5, 5, 5, 10, 3, 3),
    r2 = c(.98, .998, .9999, .9999, .9999999, .9999, .99999, .9999, .995,
           .3, .869, .5, .9, .7067, .869, .5, .5))

# The distribution at population values beyond 1 - 1e-5 * sqrt((n - 1)/2), up to which the
# mixture is summed term by term and above which a two-moment approximation takes over; then
# below it in large samples, where the mixture's terms need care.
distribution_cases <- data.frame(
    n = c(1e7, 1e7, 1e5, 100, 100, 12, 30, 30, 4,
          1e5, 1e6, 1e7, 1e8, 1e9, 1e7),
    p = c(5, 5, 5, 5, 5, 10, 4, 4, 2,
          5, 5, 5, 3, 3, 5),
    r2 = c(.98, .98, .998, .9999, .9999, .9999, .99999, .99999, .9999,
           .5005, .5005, .9001, .50005, .5, .98),
    rho2 = c(.97998, .98003, .99798, .99993, .99996, .999977, .999962, .999996, .999988,
             .5, .5, .9, .5, .4999, .9775))

lines <- "# interval: n, p, r2, lower, upper; distribution: n, p, r2, rho2, P(R2 <= r2)"
for (i in seq_len(nrow(interval_cases))) {
    with(interval_cases[i, ], {
        lower <- bound(r2, p, n, .975)
        upper <- bound(r2, p, n, .025)
        lines <<- c(lines, paste("interval", format(n, scientific = FALSE), p,
                                 full_precision(r2), full_precision(lower),
                                 full_precision(upper), sep = "\t"))
    })
}
for (i in seq_len(nrow(distribution_cases))) {
    with(distribution_cases[i, ], {
        lines <<- c(lines, paste("distribution", format(n, scientific = FALSE), p,
                                 full_precision(r2), full_precision(rho2),
                                 full_precision(distribution(r2, rho2, p, n)), sep = "\t"))
    })
}
writeLines(lines, out)
