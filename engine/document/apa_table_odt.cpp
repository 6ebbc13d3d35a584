// OpenDocument XML written by hand: content, styles and manifest, zipped with "mimetype" first.
#include "engine/document/apa_table_odt.h"

#include "engine/document/xml_text.h"
#include "engine/document/zip_package.h"
#include "engine/text/number_text.h"

#include <cmath>

namespace varimond
{

namespace
{

constexpr char kNamespaces[] =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
    R"( office:version="1.2")";

constexpr char kMimeType[] = "application/vnd.oasis.opendocument.text";

const char kManifest[] =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">)"
    R"(<manifest:file-entry manifest:full-path="/" manifest:version="1.2" manifest:media-type="application/vnd.oasis.opendocument.text"/>)"
    R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)"
    R"(<manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>)"
    R"(</manifest:manifest>)";

std::string cm(double value)
{
    return formatPlain(double(std::lround(value * 1000)) / 1000) + "cm";
}

std::string stylesXml()
{
    const std::string margin = cm(kApaMarginCm);
    return std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles)") +
           kNamespaces +
           R"(><office:styles><style:default-style style:family="paragraph">)"
           R"(<style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0cm"/>)"
           R"(<style:text-properties fo:font-family="'Times New Roman'" style:font-family-generic="roman" fo:font-size=")" +
           std::to_string(kApaFontPoints) +
           R"(pt" fo:language="en" fo:country="US"/></style:default-style></office:styles>)"
           R"(<office:automatic-styles><style:page-layout style:name="Page">)"
           R"(<style:page-layout-properties fo:page-width=")" +
           cm(kApaPageWidthCm) + R"(" fo:page-height=")" + cm(kApaPageHeightCm) +
           R"(" style:print-orientation="portrait" fo:margin-top=")" + margin +
           R"(" fo:margin-bottom=")" + margin + R"(" fo:margin-left=")" + margin +
           R"(" fo:margin-right=")" + margin +
           R"("/></style:page-layout></office:automatic-styles>)"
           R"(<office:master-styles><style:master-page style:name="Standard" style:page-layout-name="Page"/>)"
           R"(</office:master-styles></office:document-styles>)";
}

std::string spans(const RichText &text)
{
    std::string xml;
    for (const TextRun &run : text) {
        std::string body;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = run.text.find('\n', start);
            body +=
                xmlEscaped(run.text.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos)
                break;
            body += "<text:line-break/>";
            start = end + 1;
        }
        switch (run.style) {
        case TextRun::Style::Plain:
            xml += body;
            break;
        case TextRun::Style::Italic:
            xml += "<text:span text:style-name=\"Italic\">" + body + "</text:span>";
            break;
        case TextRun::Style::Bold:
            xml += "<text:span text:style-name=\"Bold\">" + body + "</text:span>";
            break;
        case TextRun::Style::Superscript:
            xml += "<text:span text:style-name=\"Superscript\">" + body + "</text:span>";
            break;
        }
    }
    return xml;
}

std::string cellStyle(const char *name, bool above, bool below)
{
    const char rule[] = "0.5pt solid #000000";
    std::string xml = std::string("<style:style style:name=\"") + name +
                      "\" style:family=\"table-cell\"><style:table-cell-properties "
                      "fo:padding-left=\"0.1cm\" fo:padding-right=\"0.1cm\" "
                      "fo:padding-top=\"0.02cm\" fo:padding-bottom=\"0.02cm\"";
    xml += std::string(" fo:border-top=\"") + (above ? rule : "none") + "\"";
    xml += std::string(" fo:border-bottom=\"") + (below ? rule : "none") + "\"";
    xml += " fo:border-left=\"none\" fo:border-right=\"none\"";
    xml += above ? " style:vertical-align=\"bottom\"" : "";
    return xml + "/></style:style>";
}

std::string automaticStyles(const ApaTable &table)
{
    double width = 0;
    for (const ApaColumn &column : table.columns)
        width += column.widthCm;
    std::string xml = "<office:automatic-styles>";
    xml += "<style:style style:name=\"Table\" style:family=\"table\"><style:table-properties "
           "style:width=\"" +
           cm(width) + "\" table:align=\"left\" fo:margin-top=\"0cm\"/></style:style>";
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        xml += "<style:style style:name=\"Column" + std::to_string(c) +
               "\" style:family=\"table-column\"><style:table-column-properties "
               "style:column-width=\"" +
               cm(table.columns[c].widthCm) + "\"/></style:style>";
    xml += cellStyle("Head", true, true) + cellStyle("Body", false, false) +
           cellStyle("Last", false, true);
    xml +=
        R"(<style:style style:name="Left" style:family="paragraph"><style:paragraph-properties fo:text-align="start" fo:keep-with-next="always"/></style:style>)"
        R"(<style:style style:name="Centre" style:family="paragraph"><style:paragraph-properties fo:text-align="center" fo:keep-with-next="always"/></style:style>)"
        R"(<style:style style:name="Caption" style:family="paragraph"><style:paragraph-properties fo:margin-bottom="0.42cm" fo:keep-with-next="always"/></style:style>)"
        R"(<style:style style:name="Note" style:family="paragraph"><style:paragraph-properties fo:margin-top="0.21cm"/></style:style>)"
        R"(<style:style style:name="Method" style:family="paragraph"><style:paragraph-properties fo:margin-top="0.42cm"/></style:style>)"
        R"(<style:style style:name="Italic" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>)"
        R"(<style:style style:name="Bold" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>)"
        R"(<style:style style:name="Superscript" style:family="text"><style:text-properties style:text-position="super 58%"/></style:style>)";
    return xml + "</office:automatic-styles>";
}

std::string cell(const RichText &text, const ApaColumn &column, const char *style)
{
    return std::string("<table:table-cell table:style-name=\"") + style +
           "\" office:value-type=\"string\"><text:p text:style-name=\"" +
           (column.numeric ? "Centre" : "Left") + "\">" + spans(text) +
           "</text:p></table:table-cell>";
}

} // namespace

std::string apaOdtContentXml(const ApaTable &table)
{
    std::string xml = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content)") +
                      kNamespaces + ">" + automaticStyles(table) + "<office:body><office:text>";
    xml += "<text:p text:style-name=\"Caption\">" + spans({{table.number, TextRun::Style::Bold}}) +
           "</text:p>";
    xml += "<text:p text:style-name=\"Caption\">" + spans({{table.title, TextRun::Style::Italic}}) +
           "</text:p>";
    xml +=
        "<table:table table:name=\"" + xmlEscaped(table.number) + "\" table:style-name=\"Table\">";
    for (std::size_t c = 0; c < table.columns.size(); ++c)
        xml += "<table:table-column table:style-name=\"Column" + std::to_string(c) + "\"/>";
    xml += "<table:table-header-rows><table:table-row>";
    for (const ApaColumn &column : table.columns)
        xml += cell(column.heading, column, "Head");
    xml += "</table:table-row></table:table-header-rows>";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const char *style = r + 1 == table.rows.size() ? "Last" : "Body";
        xml += "<table:table-row>";
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            xml += cell(table.rows[r][c], table.columns[c], style);
        xml += "</table:table-row>";
    }
    xml += "</table:table>";
    for (const RichText &note : table.notes)
        xml += "<text:p text:style-name=\"Note\">" + spans(note) + "</text:p>";
    if (table.methodInDocument && !table.method.empty())
        xml += "<text:p text:style-name=\"Method\">" + spans(table.method) + "</text:p>";
    return xml + "</office:text></office:body></office:document-content>";
}

std::string apaOdt(const ApaTable &table)
{
    return zipArchive({
        {"mimetype", kMimeType},
        {"content.xml", apaOdtContentXml(table)},
        {"styles.xml", stylesXml()},
        {"META-INF/manifest.xml", kManifest},
    });
}

} // namespace varimond
