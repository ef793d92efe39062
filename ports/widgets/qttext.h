#pragma once

// Our texts are UTF-8 in std::string; Qt's are QString. The one conversion between them.

#include <QString>
#include <QUtf8StringView>

#include <string>
#include <string_view>

inline QString qtText(std::string_view utf8)
{
    return QUtf8StringView(utf8).toString();
}

inline std::string utf8Text(const QString &text)
{
    return text.toStdString();
}
