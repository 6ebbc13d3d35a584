// The correlation matrix lives with the table of cases that also gives one.
#pragma once

#include "engine/data/correlation_matrix.h"
