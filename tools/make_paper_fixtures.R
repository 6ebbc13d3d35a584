# Writes the R-made fixtures under tests/fixtures/papers/: swiss's correlation matrix as R's
# write.csv and write.csv2 save it, the matrix as a paper prints it (to 2 decimals), and what a
# regression of Fertility on the other five gives from those printed values. The other texts in
# that folder are written by hand, as PDF viewers and pdftotext give the printed table.
#
#   Rscript tools/make_paper_fixtures.R          (from the top of the source tree)

out <- file.path("tests", "fixtures", "papers")
dir.create(out, recursive = TRUE, showWarnings = FALSE)

full_precision <- function(x) formatC(x, digits = 17, format = "g")

write_lines <- function(lines, name) {
    con <- file(file.path(out, name), open = "wb")
    writeLines(lines, con, sep = "\n")
    close(con)
}

exact <- cor(swiss)
write.csv(exact, file.path(out, "swiss_write_csv.csv"))
write.csv2(exact, file.path(out, "swiss_write_csv2.csv"))

# The printed table: two decimals, the numbering and "Infant mortality" as a paper names them.
printed <- round(exact, 2)
names <- c("1. Fertility", "2. Agriculture", "3. Examination", "4. Education", "5. Catholic",
           "6. Infant mortality")
lines <- paste(c("", names), collapse = "\t")
for (i in seq_len(nrow(printed)))
    lines <- c(lines, paste(c(names[i], formatC(printed[i, ], digits = 2, format = "f")),
                            collapse = "\t"))
write_lines(lines, "swiss_printed_exact.txt")

# The model from the printed matrix alone: betas solve Rxx b = rxy, R-square = sum(b * rxy).
criterion <- 1
predictors <- 2:6
rxx <- printed[predictors, predictors]
rxy <- printed[predictors, criterion]
r_square_of <- function(set) {
    if (length(set) == 0) return(0)
    sum(solve(printed[set, set, drop = FALSE], printed[set, criterion]) * printed[set, criterion])
}
beta <- solve(rxx, rxy)
r_square <- sum(beta * rxy)
n <- nrow(swiss)
p <- length(predictors)
adjusted <- 1 - (1 - r_square) * (n - 1) / (n - p - 1)
pratt <- beta * rxy / r_square
# General dominance: each predictor's gain in R-square over all subsets of the others, averaged
# within each subset size and then across sizes.
dominance <- sapply(predictors, function(x) {
    others <- setdiff(predictors, x)
    mean(sapply(0:(p - 1), function(size) {
        subsets <- if (size == 0) list(integer(0)) else combn(others, size, simplify = FALSE)
        mean(sapply(subsets, function(s) r_square_of(c(s, x)) - r_square_of(s)))
    }))
})

lines <- c(paste("criterion", names[criterion], sep = "\t"),
           paste("n", n, sep = "\t"),
           paste("r_square", full_precision(r_square), sep = "\t"),
           paste("adjusted_r_square", full_precision(adjusted), sep = "\t"),
           paste("predictor", "beta", "r", "pratt", "dominance", sep = "\t"))
for (j in seq_along(predictors))
    lines <- c(lines, paste(names[predictors[j]], full_precision(beta[j]), full_precision(rxy[j]),
                            full_precision(pratt[j]), full_precision(dominance[j]), sep = "\t"))
write_lines(lines, "swiss_printed_expected.txt")
