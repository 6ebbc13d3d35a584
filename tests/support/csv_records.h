// CSV read back as RFC 4180 has it, for the tests of every export that writes CSV.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace varimond::testing
{

using Records = QList<QStringList>;

// RFC 4180 read by the book: fields split at commas, quoted fields may hold commas, CR, LF and
// doubled quotes, records end at CR LF. Fails the test on anything else.
inline Records parseCsv(const QString &text, bool *ok)
{
    Records records;
    QStringList record;
    QString field;
    *ok = true;
    int i = 0;
    const int n = text.size();
    bool atFieldStart = true;
    while (i < n) {
        const QChar c = text.at(i);
        if (atFieldStart && c == u'"') {
            ++i;
            for (;;) {
                if (i >= n) {
                    *ok = false;
                    return records;
                }
                if (text.at(i) == u'"') {
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field += text.at(i++);
            }
            atFieldStart = false;
            if (i < n && text.at(i) != u',' && text.at(i) != u'\r') {
                *ok = false;
                return records;
            }
            continue;
        }
        if (c == u',') {
            record << field;
            field.clear();
            atFieldStart = true;
            ++i;
        } else if (c == u'\r') {
            if (i + 1 >= n || text.at(i + 1) != u'\n') {
                *ok = false;
                return records;
            }
            record << field;
            records << record;
            record.clear();
            field.clear();
            atFieldStart = true;
            i += 2;
        } else if (c == u'\n' || c == u'"') {
            *ok = false; // a bare LF or a quote inside an unquoted field
            return records;
        } else {
            field += c;
            atFieldStart = false;
            ++i;
        }
    }
    if (!record.isEmpty() || !field.isEmpty())
        *ok = false; // the last record lacks its CR LF
    return records;
}

} // namespace varimond::testing
