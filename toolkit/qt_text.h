// Conversions between the engine's UTF-8 texts and QString.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace varimond
{

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string toStdString(const QString &text)
{
    return text.toUtf8().toStdString();
}

} // namespace varimond
