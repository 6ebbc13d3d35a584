// Test doubles for the control window's tests: run services with a scripted open dialog and a
// recorded message box, data files written on the fly, and the worked example's report.
#pragma once

#include "engine/maker_notice.h"
#include "engine/run_services.h"
#include "toolkit/qfile_byte_source.h"
#include "toolkit/qt_text.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The dialog answers with `chosen` (nothing: cancelled); files are read for real.
class FakeRunServices final : public varimond::RunServices
{
public:
    std::optional<varimond::ChosenFile> chosen;
    std::vector<std::string> messages;
    std::vector<std::string> dialogTypes; // the type name each open dialog was given

    void showMessage(const std::string &text) override { messages.push_back(text); }
    std::string platformLineEnd() const override { return "\n"; }
    std::optional<varimond::ChosenFile> chooseFile(const varimond::FileType &type) override
    {
        dialogTypes.push_back(type.Name);
        return chosen;
    }
    std::unique_ptr<varimond::ByteSource> openFile(const varimond::ChosenFile &file) override
    {
        return std::make_unique<varimond::QFileByteSource>(varimond::toQString(file.path));
    }
    varimond::DateTimeText now() const override { return {"3/14/2021", "9:05 AM"}; }

    // Writes a data file into dir and lets the dialog choose it.
    void choose(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        chosen = varimond::ChosenFile{varimond::toStdString(path), varimond::toStdString(name)};
    }
};

// The four lines of the worked example: name, beta and r, one tab between fields.
inline const QByteArray kExampleFile =
    "X1\t.18\t.25\r\nX2\t.22\t.22\r\nX3\t.14\t.18\r\nX4\t.48\t.47\r\n";

// The worked example's report (4 predictors, R-square .35, file example.txt) as the results
// area holds it: one line break per report line, the two empty closing lines included. The
// lines are the worked example's, with its · for each blank.
inline QString exampleReport()
{
    const QStringList lines = {
        QStringLiteral("Date:·3/14/2021··9:05·AM"),
        QStringLiteral("File:·example.txt"),
        QString(),
        QStringLiteral("========================================"),
        QStringLiteral(
            "Model················beta···············r···················Pratt···············"),
        QStringLiteral("========================================"),
        QStringLiteral(
            "X1···················+.180···········+.250············+.129···············"),
        QStringLiteral(
            "X2···················+.220···········+.220············+.138···············"),
        QStringLiteral(
            "X3···················+.140···········+.180············+.072···············"),
        QStringLiteral(
            "X4···················+.480···········+.470············+.645···············"),
        QStringLiteral("========================================"),
        QStringLiteral("·R-sq·=·0.35··········Average·importance·=·.250"),
        QString(),
        QStringLiteral("··NOTICE"),
        QString(),
        QString(),
    };
    QString report;
    for (const QString &line : lines)
        report += line + u'\n';
    report.replace(u'·', u' ');
    report.replace(QStringLiteral("NOTICE"), varimond::toQString(varimond::kMakerNotice));
    return report;
}
