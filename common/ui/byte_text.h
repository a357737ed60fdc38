#pragma once

// Texts the user keeps in the program's files (memory comments, band labels, the log) are
// 8-bit bytes, as the files of the ANSI era hold them: one byte is one character (Latin-1).
// A typed character Latin-1 cannot hold is stored as "?", so a cut to a field's room never
// falls inside a character and an older file's bytes come back as they were.

#include <QString>

#include <string>
#include <string_view>

namespace ravtune::ui {

inline QString fromBytes(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string toBytes(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace ravtune::ui
