# Writes tests/fixtures/matrix/r_square_distribution.txt: the distribution function of the sample
# R-square of n cases on p predictors, all jointly normal, at population values rho2, and the
# exact 95 % interval for rho2 found by inverting it. R is needed only to regenerate it:
#
#   apt-get install r-base-core
#   Rscript tools/make_r_square_fixtures.R          (from the top of the source tree)
#
# The distribution is taken by numeric integration over the predictors' spread: given the
# predictors, F = (R2/p) / ((1 - R2)/(n - p - 1)) is noncentral F(p, n - p - 1) with
# noncentrality rho2/(1 - rho2) * t, t chi-square with n - 1 degrees of freedom (integrated
# over t's quantiles). As a check it is
# compared with Fisher's negative binomial mixture of beta distributions, from R's own pbeta and
# dnbinom. Numbers are written with 17 significant digits.

out <- file.path("tests", "fixtures", "matrix", "r_square_distribution.txt")
full_precision <- function(x) formatC(x, digits = 17, format = "g")

by_integration <- function(r2, rho2, p, n) {
    if (rho2 == 0) return(pbeta(r2, p / 2, (n - p - 1) / 2))
    f <- r2 / (1 - r2) * (n - p - 1) / p
    lambda <- rho2 / (1 - rho2)
    # Over the chi-square's quantiles u = P(t), so that the integrand is bounded on (0, 1).
    integrand <- function(u) pf(f, p, n - p - 1, ncp = lambda * qchisq(u, n - 1))
    # As tight as R's noncentral F allows: its own error stops a tighter integration.
    for (tolerance in c(1e-10, 1e-9, 1e-8, 1e-7)) {
        value <- tryCatch(integrate(integrand, 0, 1, rel.tol = tolerance, abs.tol = 1e-14,
                                    subdivisions = 5000L)$value, error = function(e) NA)
        if (!is.na(value)) return(value)
    }
    NA
}

by_mixture <- function(r2, rho2, p, n) {
    k <- 0:200000
    w <- dnbinom(k, size = (n - 1) / 2, prob = 1 - rho2)
    keep <- w > 1e-20
    sum(w[keep] * pbeta(r2, p / 2 + k[keep], (n - p - 1) / 2))
}

# The bound at which the observed R-square is the given tail, 0 when rho2 = 0 already leaves it
# that likely: a root of the mixture (the integration fails at the large noncentralities near
# some bounds), checked by the integration where that succeeds.
bound <- function(r2, p, n, target) {
    g <- function(rho2) by_mixture(r2, rho2, p, n) - target
    if (g(0) <= 0) return(0)
    root <- uniroot(g, c(0, .9999), tol = 1e-15)$root
    integrated <- by_integration(r2, root, p, n)
    if (!is.na(integrated) && abs(integrated - target) > 1e-8)
        stop("the integration disagrees at the bound for n = ", n, ", p = ", p, ", r2 = ", r2)
    root
}

distribution_cases <- data.frame(
    n = c(30, 100, 500, 12, 50, 200, 1000, 40),
    p = c(4, 12, 20, 10, 3, 5, 8, 2),
    r2 = c(.3, .25, .4, .869, .05, .9, .5, .7),
    rho2 = c(.2, .1, .35, .5, 0, .85, .48, .95))

# The last two: mtcars's R-square of mpg on the other ten variables (mtcars10), at its n and at
# the least n for ten predictors.
mtcars_r2 <- summary(lm(mpg ~ ., data = mtcars))$r.squared
interval_cases <- data.frame(
    n = c(32, 12, 100, 30, 500, 50, 20, 47, 32, 12),
    p = c(10, 10, 4, 12, 20, 3, 5, 5, 10, 10),
    r2 = c(.869, .869, .3, .5, .2, .02, .05, .7067, mtcars_r2, mtcars_r2))

lines <- c(paste("# distribution: n, p, r2, rho2, P(R2 <= r2) by integration, by the mixture;",
                 "interval: n, p, r2, lower, upper"))
for (i in seq_len(nrow(distribution_cases))) {
    with(distribution_cases[i, ], {
        integrated <- by_integration(r2, rho2, p, n)
        mixed <- by_mixture(r2, rho2, p, n)
        if (is.na(integrated) || abs(integrated - mixed) > 1e-9)
            stop("the two forms disagree at case ", i)
        lines <<- c(lines, paste("distribution", n, p, full_precision(r2), full_precision(rho2),
                                 full_precision(integrated), full_precision(mixed), sep = "\t"))
    })
}
for (i in seq_len(nrow(interval_cases))) {
    with(interval_cases[i, ], {
        lower <- bound(r2, p, n, .975)
        upper <- bound(r2, p, n, .025)
        lines <<- c(lines, paste("interval", n, p, full_precision(r2), full_precision(lower),
                                 full_precision(upper), sep = "\t"))
    })
}
writeLines(lines, out)
