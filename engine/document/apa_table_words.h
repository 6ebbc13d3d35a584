// The words of a journal's table: names without the numbering a paper's table gives its rows, and
// the program's plain sentences in the table's vocabulary (R², β, italic statistics).
#pragma once

#include "engine/document/rich_text.h"

#include <string>
#include <utility>
#include <vector>

namespace varimond
{

// A name as read and as the journal's table shows it.
using NameShown = std::pair<std::string, std::string>;

// "Fertility" for "1. Fertility": a leading whole number, a point and blanks taken off; the name
// as it is without them, or when nothing would be left.
std::string withoutNumbering(const std::string &name);

// The names as the table shows them: each without its numbering when every one has a numbering
// and the names stay distinct without it, else as they are. In the order given.
std::vector<NameShown> journalNames(const std::vector<std::string> &names);

// A sentence of the program's notes in the table's vocabulary: "R-square" as R² (the R italic),
// "beta" as β, "Pratt value" as d, the letters standing for statistics (d, r, p, n, N, R) in
// italic, the apostrophe as ’, and the names as shown. A name is never rewritten inside, whatever
// words it holds.
RichText journalSentence(const std::string &sentence, const std::vector<NameShown> &names);

} // namespace varimond
