# Writes the printed matrices that the rounding ranges are held against under
# tests/fixtures/rounding/: correlation matrices of R's built-in data sets rounded to 2 decimals,
# as a paper prints them, criterion first, as lower triangles. R is needed only to regenerate them:
#
#   apt-get install r-base-core
#   Rscript tools/make_rounding_fixtures.R          (from the top of the source tree)

out <- file.path("tests", "fixtures", "rounding")
dir.create(out, recursive = TRUE, showWarnings = FALSE)

write_printed <- function(name, data, criterion, predictors, decimals = 2) {
    data <- data[complete.cases(data[, c(criterion, predictors)]), c(criterion, predictors)]
    r <- round(cor(data), decimals)
    lines <- character(0)
    for (i in seq_len(nrow(r))) {
        cells <- if (i > 1) formatC(r[i, 1:(i - 1)], format = "f", digits = decimals) else character(0)
        lines <- c(lines, paste(c(colnames(r)[i], cells, "1"), collapse = "\t"))
    }
    writeLines(lines, file.path(out, paste0(name, ".txt")))
}

write_printed("mtcars10", mtcars, "mpg", setdiff(names(mtcars), "mpg"))
# The judges' retention vote on seven of the other ratings.
write_printed("judges7", USJudgeRatings, "RTEN",
              c("CONT", "INTG", "DMNR", "DILG", "DECI", "PREP", "PHYS"))
write_printed("swiss", swiss, "Fertility", setdiff(names(swiss), "Fertility"))
write_printed("attitude", attitude, "rating", setdiff(names(attitude), "rating"))
write_printed("lifecycle", LifeCycleSavings, "sr", setdiff(names(LifeCycleSavings), "sr"))
write_printed("stackloss", stackloss, "stack.loss", setdiff(names(stackloss), "stack.loss"))
write_printed("trees", trees, "Volume", c("Girth", "Height"))
write_printed("airquality", airquality, "Ozone", c("Solar.R", "Wind", "Temp"))
write_printed("iris", iris, "Sepal.Length", c("Sepal.Width", "Petal.Length", "Petal.Width"))
write_printed("mtcars4", mtcars, "mpg", c("hp", "wt", "qsec", "vs"))

# 25 predictors and a criterion from 60 simulated cases: many correlations, each rounded.
set.seed(25)
cases <- 60
common <- rnorm(cases)
simulated <- sapply(1:25, function(j) 0.6 * common + rnorm(cases))
colnames(simulated) <- sprintf("x%02d", 1:25)
criterion <- simulated %*% runif(25, -0.3, 0.6) + rnorm(cases, sd = 0.8)
write_printed("simulated25", data.frame(y = criterion, simulated), "y", colnames(simulated))
