// WordprocessingML written by hand: the few parts a document needs, zipped.
#include "engine/document/apa_table_docx.h"

#include "engine/document/xml_text.h"
#include "engine/document/zip_package.h"

#include <cmath>

namespace varimond
{

namespace
{

constexpr double kTwipsPerCm = 1440 / 2.54;

std::string twips(double cm)
{
    return std::to_string(std::lround(cm * kTwipsPerCm));
}

const char kContentTypes[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(</Types>)";

const char kPackageRelationships[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/>)"
    R"(</Relationships>)";

const char kDocumentRelationships[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/>)"
    R"(</Relationships>)";

// Times New Roman 10 pt, single spacing and no space between paragraphs unless asked for.
const char kStyles[] =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
    R"(<w:docDefaults><w:rPrDefault><w:rPr>)"
    R"(<w:rFonts w:ascii="Times New Roman" w:hAnsi="Times New Roman" w:eastAsia="Times New Roman" w:cs="Times New Roman"/>)"
    R"(<w:sz w:val="20"/><w:szCs w:val="20"/><w:lang w:val="en-US"/>)"
    R"(</w:rPr></w:rPrDefault><w:pPrDefault><w:pPr>)"
    R"(<w:spacing w:before="0" w:after="0" w:line="240" w:lineRule="auto"/>)"
    R"(</w:pPr></w:pPrDefault></w:docDefaults>)"
    R"(<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>)"
    R"(<w:style w:type="table" w:default="1" w:styleId="TableNormal"><w:name w:val="Normal Table"/>)"
    R"(<w:tblPr><w:tblInd w:w="0" w:type="dxa"/><w:tblCellMar><w:top w:w="0" w:type="dxa"/>)"
    R"(<w:left w:w="108" w:type="dxa"/><w:bottom w:w="0" w:type="dxa"/><w:right w:w="108" w:type="dxa"/>)"
    R"(</w:tblCellMar></w:tblPr></w:style>)"
    R"(</w:styles>)";

std::string runs(const RichText &text)
{
    std::string xml;
    for (const TextRun &run : text) {
        xml += "<w:r>";
        if (run.style == TextRun::Style::Italic)
            xml += "<w:rPr><w:i/><w:iCs/></w:rPr>";
        else if (run.style == TextRun::Style::Bold)
            xml += "<w:rPr><w:b/><w:bCs/></w:rPr>";
        else if (run.style == TextRun::Style::Superscript)
            xml += "<w:rPr><w:vertAlign w:val=\"superscript\"/></w:rPr>";
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = run.text.find('\n', start);
            xml +=
                "<w:t xml:space=\"preserve\">" +
                xmlEscaped(run.text.substr(start, end == std::string::npos ? end : end - start)) +
                "</w:t>";
            if (end == std::string::npos)
                break;
            xml += "<w:br/>";
            start = end + 1;
        }
        xml += "</w:r>";
    }
    return xml;
}

std::string paragraph(const RichText &text, const std::string &properties)
{
    return "<w:p><w:pPr>" + properties + "</w:pPr>" + runs(text) + "</w:p>";
}

const char kRule[] = R"(w:val="single" w:sz="4" w:space="0" w:color="000000")";

std::string cell(const RichText &text, const ApaColumn &column, bool ruleAbove, bool ruleBelow,
                 bool heading)
{
    std::string xml = "<w:tc><w:tcPr><w:tcW w:w=\"" + twips(column.widthCm) + "\" w:type=\"dxa\"/>";
    if (ruleAbove || ruleBelow) {
        xml += "<w:tcBorders>";
        if (ruleAbove)
            xml += std::string("<w:top ") + kRule + "/>";
        if (ruleBelow)
            xml += std::string("<w:bottom ") + kRule + "/>";
        xml += "</w:tcBorders>";
    }
    xml += heading ? "<w:vAlign w:val=\"bottom\"/>" : "";
    xml += "</w:tcPr>";
    const std::string alignment = column.numeric ? "center" : "left";
    xml += paragraph(text, "<w:keepNext/><w:jc w:val=\"" + alignment + "\"/>");
    return xml + "</w:tc>";
}

} // namespace

std::string apaDocxDocumentXml(const ApaTable &table)
{
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    xml += paragraph({{table.number, TextRun::Style::Bold}},
                     "<w:keepNext/><w:spacing w:after=\"240\"/>");
    xml += paragraph({{table.title, TextRun::Style::Italic}},
                     "<w:keepNext/><w:spacing w:after=\"240\"/>");

    double width = 0;
    for (const ApaColumn &column : table.columns)
        width += column.widthCm;
    xml += "<w:tbl><w:tblPr><w:tblW w:w=\"" + twips(width) +
           "\" w:type=\"dxa\"/><w:tblLayout w:type=\"fixed\"/>"
           "<w:tblLook w:val=\"0000\"/></w:tblPr><w:tblGrid>";
    for (const ApaColumn &column : table.columns)
        xml += "<w:gridCol w:w=\"" + twips(column.widthCm) + "\"/>";
    xml += "</w:tblGrid>";

    xml += "<w:tr><w:trPr><w:cantSplit/><w:tblHeader/></w:trPr>";
    for (const ApaColumn &column : table.columns)
        xml += cell(column.heading, column, true, true, true);
    xml += "</w:tr>";
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool last = r + 1 == table.rows.size();
        xml += "<w:tr><w:trPr><w:cantSplit/></w:trPr>";
        for (std::size_t c = 0; c < table.columns.size(); ++c)
            xml += cell(table.rows[r][c], table.columns[c], false, last, false);
        xml += "</w:tr>";
    }
    xml += "</w:tbl>";

    for (std::size_t n = 0; n < table.notes.size(); ++n)
        xml += paragraph(table.notes[n], n == 0 ? "<w:spacing w:before=\"120\"/>" : "");
    // A line's space apart from the note: it is the paper's text, not the table's.
    if (table.methodInDocument && !table.method.empty())
        xml += paragraph(table.method, "<w:spacing w:before=\"240\"/>");

    const std::string margin = twips(kApaMarginCm);
    xml += "<w:sectPr><w:pgSz w:w=\"" + twips(kApaPageWidthCm) + "\" w:h=\"" +
           twips(kApaPageHeightCm) + "\"/><w:pgMar w:top=\"" + margin + "\" w:right=\"" + margin +
           "\" w:bottom=\"" + margin + "\" w:left=\"" + margin +
           "\" w:header=\"708\" w:footer=\"708\" w:gutter=\"0\"/></w:sectPr>";
    xml += "</w:body></w:document>";
    return xml;
}

std::string apaDocx(const ApaTable &table)
{
    return zipArchive({
        {"[Content_Types].xml", kContentTypes},
        {"_rels/.rels", kPackageRelationships},
        {"word/document.xml", apaDocxDocumentXml(table)},
        {"word/_rels/document.xml.rels", kDocumentRelationships},
        {"word/styles.xml", kStyles},
    });
}

} // namespace varimond
