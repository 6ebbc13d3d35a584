// Pratt's measure for every predictor and the fixed-layout report of a run.
#pragma once

#include "engine/predictor_table.h"
#include "engine/run_services.h"

#include <string>
#include <string_view>

namespace varimond
{

inline constexpr char kReportLineEnd[] = "\r\n";
inline constexpr char kInvalidDataLine[] = "[Out of bounds data. Results invalid.]";

struct ReportInput {
    const PredictorTable &table; // names cut, beta and r as read
    double rSquare;              // as typed, unrounded
    std::string fileName;
    DateTimeText dateTime;
    bool invalid; // a beta or r was out of bounds
};

// d = (r × beta) / R-square from the values as read, unrounded.
double prattValue(double beta, double r, double rSquare);

// One line of a report, ended by kReportLineEnd.
void appendReportLine(std::string &report, std::string_view line);

// The block that closes every report: an empty line, the maker's notice, two empty lines.
void appendClosingBlock(std::string &report);

// The whole report, every line ending in CR LF, the two empty closing lines included.
std::string buildReport(const ReportInput &input);

} // namespace varimond
