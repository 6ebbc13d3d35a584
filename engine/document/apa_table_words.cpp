// Names and sentences in the journal table's words.
#include "engine/document/apa_table_words.h"

#include "engine/text/number_text.h"

#include <algorithm>
#include <set>

namespace varimond
{

namespace
{

using Style = TextRun::Style;

bool isLetterOrDigit(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether text[at, at + length) stands as a word of its own.
bool standsAlone(const std::string &text, std::size_t at, std::size_t length)
{
    const bool before = at == 0 || !isLetterOrDigit(text[at - 1]);
    const bool after = at + length >= text.size() || !isLetterOrDigit(text[at + length]);
    return before && after;
}

void append(RichText &text, const std::string &part, Style style)
{
    if (part.empty())
        return;
    if (!text.empty() && text.back().style == style)
        text.back().text += part;
    else
        text.push_back({part, style});
}

struct Replacement {
    const char *word;
    std::vector<TextRun> runs;
};

// Longer words first, so that "betas" is not read as "beta" and a letter.
const std::vector<Replacement> &replacements()
{
    static const std::vector<Replacement> all = {
        {"R-square", {{"R", Style::Italic}, {"\xC2\xB2", Style::Plain}}},
        {"Pratt values", {{"d", Style::Italic}, {" values", Style::Plain}}},
        {"Pratt value", {{"d", Style::Italic}}},
        {"beta weights", {{"\xCE\xB2 weights", Style::Plain}}},
        {"betas", {{"\xCE\xB2 weights", Style::Plain}}},
        {"beta", {{"\xCE\xB2", Style::Plain}}},
        {"d", {{"d", Style::Italic}}},
        {"r", {{"r", Style::Italic}}},
        {"p", {{"p", Style::Italic}}},
        {"n", {{"n", Style::Italic}}},
        {"N", {{"N", Style::Italic}}},
        {"R", {{"R", Style::Italic}}},
    };
    return all;
}

// A part of a sentence outside the names, its words in the table's vocabulary.
void appendWords(RichText &text, const std::string &part)
{
    std::string pending;
    for (std::size_t i = 0; i < part.size();) {
        const Replacement *found = nullptr;
        for (const Replacement &replacement : replacements()) {
            const std::string word = replacement.word;
            if (part.compare(i, word.size(), word) == 0 && standsAlone(part, i, word.size())) {
                found = &replacement;
                break;
            }
        }
        if (!found) {
            // The typesetter's apostrophe, as in the table's "Pratt’s d".
            pending += part[i] == '\'' ? std::string("\xE2\x80\x99") : std::string(1, part[i]);
            ++i;
            continue;
        }
        append(text, pending, Style::Plain);
        pending.clear();
        for (const TextRun &run : found->runs)
            append(text, run.text, run.style);
        i += std::string(found->word).size();
    }
    append(text, pending, Style::Plain);
}

struct NameAt {
    std::size_t at = 0;
    std::size_t length = 0;
    const std::string *shown = nullptr;
};

// Where the names stand in the text, longest names first and none inside another.
std::vector<NameAt> namesIn(const std::string &text, const std::vector<NameShown> &names)
{
    std::vector<const NameShown *> longestFirst;
    for (const NameShown &name : names)
        if (!name.first.empty())
            longestFirst.push_back(&name);
    std::stable_sort(
        longestFirst.begin(), longestFirst.end(),
        [](const NameShown *a, const NameShown *b) { return a->first.size() > b->first.size(); });
    std::vector<NameAt> found;
    std::vector<bool> taken(text.size(), false);
    for (const NameShown *name : longestFirst) {
        const std::string &raw = name->first;
        for (std::size_t at = text.find(raw); at != std::string::npos;
             at = text.find(raw, at + 1)) {
            // A name that ends or begins with a point or a blank is still a whole name there.
            const bool before =
                at == 0 || !isLetterOrDigit(text[at - 1]) || !isLetterOrDigit(raw.front());
            const bool after = at + raw.size() >= text.size() ||
                               !isLetterOrDigit(text[at + raw.size()]) ||
                               !isLetterOrDigit(raw.back());
            if (!before || !after ||
                std::any_of(taken.begin() + long(at), taken.begin() + long(at + raw.size()),
                            [](bool t) { return t; }))
                continue;
            std::fill(taken.begin() + long(at), taken.begin() + long(at + raw.size()), true);
            found.push_back({at, raw.size(), &name->second});
        }
    }
    std::sort(found.begin(), found.end(),
              [](const NameAt &a, const NameAt &b) { return a.at < b.at; });
    return found;
}

} // namespace

std::string withoutNumbering(const std::string &name)
{
    std::size_t i = 0;
    while (i < name.size() && isDigit(name[i]))
        ++i;
    if (i == 0 || i >= name.size() || name[i] != '.')
        return name;
    std::size_t rest = i + 1;
    if (rest >= name.size() || name[rest] != ' ')
        return name;
    while (rest < name.size() && name[rest] == ' ')
        ++rest;
    return rest < name.size() ? name.substr(rest) : name;
}

std::vector<NameShown> journalNames(const std::vector<std::string> &names)
{
    std::vector<NameShown> shown;
    std::set<std::string> distinct;
    bool everyOneNumbered = !names.empty();
    for (const std::string &name : names) {
        const std::string bare = withoutNumbering(name);
        everyOneNumbered = everyOneNumbered && bare != name;
        distinct.insert(bare);
        shown.emplace_back(name, bare);
    }
    if (!everyOneNumbered || distinct.size() != names.size())
        for (NameShown &name : shown)
            name.second = name.first;
    return shown;
}

RichText journalSentence(const std::string &sentence, const std::vector<NameShown> &names)
{
    RichText text;
    std::size_t from = 0;
    for (const NameAt &name : namesIn(sentence, names)) {
        appendWords(text, sentence.substr(from, name.at - from));
        append(text, *name.shown, Style::Plain);
        from = name.at + name.length;
    }
    appendWords(text, sentence.substr(from));
    return text;
}

} // namespace varimond
