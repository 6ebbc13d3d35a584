# Writes the correlation-matrix fixtures under tests/fixtures/matrix/ from R's built-in data sets
# mtcars, swiss, attitude and LifeCycleSavings: the matrices in several text forms, and the values
# a regression on the standardized variables gives (betas, R-square, adjusted R-square, Pratt
# values) with general dominance weights from an all-subsets loop. R is needed only to regenerate them:
#
#   apt-get install r-base-core
#   Rscript tools/make_matrix_fixtures.R          (from the top of the source tree)
#
# Numbers are written with 17 significant digits, so they read back as the same doubles.

out <- file.path("tests", "fixtures", "matrix")
dir.create(out, recursive = TRUE, showWarnings = FALSE)

full_precision <- function(x) formatC(x, digits = 17, format = "g")

r_square_of <- function(data, criterion, predictors) {
    if (length(predictors) == 0) return(0)
    summary(lm(reformulate(predictors, criterion), data = data))$r.squared
}

# Each predictor's gain in R-square over all subsets of the others, averaged within each subset
# size and then across sizes.
general_dominance <- function(data, criterion, predictors) {
    p <- length(predictors)
    cache <- new.env()
    r2 <- function(set) {
        key <- paste(c("~", sort(set)), collapse = "+")
        if (is.null(cache[[key]])) cache[[key]] <- r_square_of(data, criterion, set)
        cache[[key]]
    }
    sapply(predictors, function(x) {
        others <- setdiff(predictors, x)
        by_size <- sapply(0:(p - 1), function(size) {
            subsets <- if (size == 0) list(character(0)) else combn(others, size, simplify = FALSE)
            mean(sapply(subsets, function(s) r2(c(s, x)) - r2(s)))
        })
        mean(by_size)
    })
}

write_lines <- function(lines, name) {
    con <- file(file.path(out, name), open = "wb")
    writeLines(lines, con, sep = "\n")
    close(con)
}

# The whole matrix with names in the first row and the first column, tab-separated.
write_full <- function(m, name) {
    lines <- paste(c("", colnames(m)), collapse = "\t")
    for (i in seq_len(nrow(m)))
        lines <- c(lines, paste(c(rownames(m)[i], full_precision(m[i, ])), collapse = "\t"))
    write_lines(lines, name)
}

# The lower triangle with a dash on the diagonal, runs of spaces between the cells, names in the
# first column and numbered column headings, as journals print it.
write_lower <- function(m, name) {
    lines <- paste(seq_len(ncol(m)), collapse = "  ")
    for (i in seq_len(nrow(m))) {
        cells <- c(paste0(i, ". ", rownames(m)[i]), if (i > 1) full_precision(m[i, 1:(i - 1)]), "-")
        lines <- c(lines, paste(cells, collapse = "   "))
    }
    write_lines(lines, name)
}

# The upper triangle, semicolon-separated with a decimal comma and the diagonal left blank,
# names in the first row only.
write_upper <- function(m, name) {
    lines <- paste(colnames(m), collapse = ";")
    for (i in seq_len(nrow(m))) {
        cells <- rep("", ncol(m))
        if (i < ncol(m)) cells[(i + 1):ncol(m)] <- chartr(".", ",", full_precision(m[i, (i + 1):ncol(m)]))
        lines <- c(lines, paste(cells, collapse = ";"))
    }
    write_lines(lines, name)
}

make_case <- function(data, criterion, predictors, stem) {
    data <- data[, c(criterion, predictors)]
    m <- cor(data)
    write_full(m, paste0(stem, "_full.txt"))
    write_lower(m, paste0(stem, "_lower.txt"))
    write_upper(m, paste0(stem, "_upper.txt"))

    fit <- lm(reformulate(predictors, criterion), data = as.data.frame(scale(data)))
    beta <- coef(fit)[-1]
    r <- m[criterion, predictors]
    r_square <- summary(fit)$r.squared
    pratt <- beta * r / r_square
    dominance <- general_dominance(data, criterion, predictors)

    lines <- c(paste("criterion", criterion, sep = "\t"),
               paste("n", nrow(data), sep = "\t"),
               paste("r_square", full_precision(r_square), sep = "\t"),
               paste("adjusted_r_square", full_precision(summary(fit)$adj.r.squared), sep = "\t"),
               paste("predictor", "beta", "r", "pratt", "dominance", sep = "\t"))
    for (j in seq_along(predictors))
        lines <- c(lines, paste(predictors[j], full_precision(beta[j]), full_precision(r[j]),
                                full_precision(pratt[j]), full_precision(dominance[j]), sep = "\t"))
    write_lines(lines, paste0(stem, "_expected.txt"))
}

make_case(mtcars, "mpg", c("disp", "hp", "wt", "drat", "qsec"), "mtcars5")
make_case(mtcars, "mpg", setdiff(names(mtcars), "mpg"), "mtcars10")
make_case(swiss, "Fertility", setdiff(names(swiss), "Fertility"), "swiss")
make_case(attitude, "rating", setdiff(names(attitude), "rating"), "attitude")
make_case(LifeCycleSavings, "sr", setdiff(names(LifeCycleSavings), "sr"), "lifecycle")
