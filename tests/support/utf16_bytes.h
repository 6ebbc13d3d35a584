// Text as a UTF-16 file holds it: a byte-order mark, then two bytes per UTF-16 code unit.
#pragma once

#include <QByteArray>
#include <QString>

namespace varimond::testing
{

inline QByteArray utf16Bytes(const QString &text, bool littleEndian)
{
    QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar c : text) {
        const char high = static_cast<char>(c.unicode() >> 8);
        const char low = static_cast<char>(c.unicode() & 0xFF);
        if (littleEndian)
            bytes.append(low).append(high);
        else
            bytes.append(high).append(low);
    }
    return bytes;
}

} // namespace varimond::testing
