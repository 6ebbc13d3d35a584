// HTML with inline styles, as word processors take it from the clipboard.
#include "engine/document/apa_table_html.h"

#include "engine/document/xml_text.h"
#include "engine/text/number_text.h"

#include <cmath>

namespace varimond
{

namespace
{

constexpr char kFont[] = "font-family:'Times New Roman',serif;font-size:10pt;";
constexpr char kRule[] = "1px solid #000";

std::string cm(double value)
{
    return formatPlain(std::round(value * 100) / 100) + "cm";
}

std::string inlineHtml(const RichText &text)
{
    std::string html;
    for (const TextRun &run : text) {
        std::string body;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = run.text.find('\n', start);
            body +=
                xmlEscaped(run.text.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos)
                break;
            body += "<br>";
            start = end + 1;
        }
        switch (run.style) {
        case TextRun::Style::Plain:
            html += body;
            break;
        case TextRun::Style::Italic:
            html += "<i>" + body + "</i>";
            break;
        case TextRun::Style::Bold:
            html += "<b>" + body + "</b>";
            break;
        case TextRun::Style::Superscript:
            html += "<sup>" + body + "</sup>";
            break;
        }
    }
    return html;
}

std::string cell(const char *tag, const RichText &text, const ApaColumn &column, bool above,
                 bool below)
{
    std::string style =
        std::string(kFont) + "width:" + cm(column.widthCm) +
        ";padding:2px 5px;font-weight:normal;vertical-align:" + (above ? "bottom" : "top") +
        ";text-align:" + (column.numeric ? "center" : "left") + ";";
    if (column.numeric)
        style += "white-space:nowrap;";
    if (above)
        style += std::string("border-top:") + kRule + ";";
    if (below)
        style += std::string("border-bottom:") + kRule + ";";
    return std::string("<") + tag + " style=\"" + style + "\">" + inlineHtml(text) + "</" + tag +
           ">";
}

std::string methodParagraph(const ApaTable &table)
{
    return std::string("<p style=\"") + kFont + "margin:12pt 0 0 0\">" + inlineHtml(table.method) +
           "</p>\n";
}

} // namespace

std::string apaHtml(const ApaTable &table)
{
    double width = 0;
    for (const ApaColumn &column : table.columns)
        width += column.widthCm;
    std::string html = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" +
                       xmlEscaped(table.number) + "</title>\n</head>\n<body>\n";
    html += std::string("<p style=\"") + kFont + "margin:0 0 12pt 0\"><b>" +
            xmlEscaped(table.number) + "</b></p>\n";
    html += std::string("<p style=\"") + kFont + "margin:0 0 12pt 0\"><i>" +
            xmlEscaped(table.title) + "</i></p>\n";
    html += "<table style=\"border-collapse:collapse;width:" + cm(width) +
            "\" cellspacing=\"0\">\n<thead>\n<tr>";
    for (const ApaColumn &column : table.columns)
        html += cell("th", column.heading, column, true, true);
    html += "</tr>\n</thead>\n<tbody>\n";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        html += "<tr>";
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            html +=
                cell("td", table.rows[r][c], table.columns[c], false, r + 1 == table.rows.size());
        html += "</tr>\n";
    }
    html += "</tbody>\n</table>\n";
    for (std::size_t n = 0; n < table.notes.size(); ++n)
        html += std::string("<p style=\"") + kFont + "margin:" + (n == 0 ? "6pt" : "0") +
                " 0 0 0\">" + inlineHtml(table.notes[n]) + "</p>\n";
    if (table.methodInDocument && !table.method.empty())
        html += methodParagraph(table);
    return html + "</body>\n</html>\n";
}

std::string apaMethodHtml(const ApaTable &table)
{
    return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Method</title>\n"
           "</head>\n<body>\n" +
           methodParagraph(table) + "</body>\n</html>\n";
}

} // namespace varimond
