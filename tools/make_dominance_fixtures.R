# Writes what dominance and commonality analysis give for the correlation-matrix fixtures, from
# loops written from the definitions (Azen and Budescu 2003; Mood 1969) over lm fits of every
# subset of the predictors: tests/fixtures/matrix/<stem>_dominance.txt. R is needed only to regenerate them:
#
#   Rscript tools/make_dominance_fixtures.R        (from the top of the source tree)
#
# Lines, tab-separated, numbers with 17 significant digits:
#   conditional  predictor  mean gain at subset size 0, 1, …, p - 1
#   pair         dominant   dominated   complete|conditional|general|undetermined
#   structure    predictor  r / R
#   unique       predictor  R-square less the R-square without the predictor
#   common       predictor  r-square less the unique part
#   commonality  a+b+…      the part of R-square that the set's predictors share and no other has
# A pair is listed once, in the order of the predictors (first with second, first with third, …);
# when undetermined the first of the pair comes first. Two gains closer than 1e-12 count as equal.

out <- file.path("tests", "fixtures", "matrix")
full_precision <- function(x) trimws(formatC(x, digits = 17, format = "g"))
tolerance <- 1e-12

r_square_of <- function(data, criterion, predictors) {
    if (length(predictors) == 0) return(0)
    summary(lm(reformulate(predictors, criterion), data = data))$r.squared
}

subsets_of <- function(set) {
    if (length(set) == 0) return(list(character(0)))
    c(list(character(0)), unlist(lapply(seq_along(set), function(k) combn(set, k, simplify = FALSE)),
                                 recursive = FALSE))
}

make_case <- function(data, criterion, predictors, stem) {
    p <- length(predictors)
    cache <- new.env()
    r2 <- function(set) {
        key <- paste(c("~", sort(set)), collapse = "+")
        if (is.null(cache[[key]])) cache[[key]] <- r_square_of(data, criterion, set)
        cache[[key]]
    }
    # The mean gain of x over the subsets of the others of each size.
    conditional <- t(sapply(predictors, function(x) {
        others <- setdiff(predictors, x)
        sapply(0:(p - 1), function(size) {
            subsets <- if (size == 0) list(character(0)) else combn(others, size, simplify = FALSE)
            mean(sapply(subsets, function(s) r2(c(s, x)) - r2(s)))
        })
    }))
    rownames(conditional) <- predictors
    general <- rowMeans(conditional)
    # a adds more than b to every subset of the predictors other than the two.
    complete <- function(a, b) {
        all(sapply(subsets_of(setdiff(predictors, c(a, b))),
                   function(s) r2(c(s, a)) - r2(c(s, b)) > tolerance))
    }
    cond <- function(a, b) all(conditional[a, ] - conditional[b, ] > tolerance)

    lines <- character(0)
    for (x in predictors)
        lines <- c(lines, paste(c("conditional", x, full_precision(conditional[x, ])), collapse = "\t"))
    for (i in seq_len(p - 1)) for (j in (i + 1):p) {
        a <- predictors[i]; b <- predictors[j]
        if (general[b] - general[a] > tolerance) { t <- a; a <- b; b <- t }
        level <- if (general[a] - general[b] <= tolerance) "undetermined"
                 else if (complete(a, b)) "complete"
                 else if (cond(a, b)) "conditional"
                 else "general"
        lines <- c(lines, paste("pair", a, b, level, sep = "\t"))
    }
    full <- r2(predictors)
    r <- cor(data)[criterion, predictors]
    names(r) <- predictors
    for (x in predictors) {
        unique <- full - r2(setdiff(predictors, x))
        lines <- c(lines, paste("structure", x, full_precision(r[x] / sqrt(full)), sep = "\t"),
                   paste("unique", x, full_precision(unique), sep = "\t"),
                   paste("common", x, full_precision(r[x]^2 - unique), sep = "\t"))
    }
    # The commonality of S: the sum over the subsets T of S of (-1)^(|T| + 1) R-square(T and the
    # predictors outside S).
    for (set in subsets_of(predictors)[-1]) {
        outside <- setdiff(predictors, set)
        value <- sum(sapply(subsets_of(set), function(t) (-1)^(length(t) + 1) * r2(c(outside, t))))
        lines <- c(lines, paste("commonality", paste(set, collapse = "+"), full_precision(value),
                                sep = "\t"))
    }
    con <- file(file.path(out, paste0(stem, "_dominance.txt")), open = "wb")
    writeLines(lines, con, sep = "\n")
    close(con)
}

make_case(mtcars, "mpg", c("disp", "hp", "wt", "drat", "qsec"), "mtcars5")
make_case(mtcars, "mpg", setdiff(names(mtcars), "mpg"), "mtcars10")
make_case(swiss, "Fertility", setdiff(names(swiss), "Fertility"), "swiss")
make_case(attitude, "rating", setdiff(names(attitude), "rating"), "attitude")
make_case(LifeCycleSavings, "sr", setdiff(names(LifeCycleSavings), "sr"), "lifecycle")
