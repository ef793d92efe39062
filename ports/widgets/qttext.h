#pragma once

// Our texts are UTF-8 in std::string; Qt's are QString. The one conversion between them.

#include <QString>

#include <string>
#include <string_view>

inline QString qtText(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string utf8Text(const QString &text)
{
    return text.toStdString();
}
