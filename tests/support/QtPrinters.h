#pragma once

// Readable failure messages for Qt texts in GoogleTest: without these a QString
// prints as a list of 2-byte objects.

#include <ostream>

#include <QByteArray>
#include <QString>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << "bytes \"" << bytes.toPercentEncoding(" /\\:.,-_<>=\"'#&;!?()[]*+").toStdString() << '"';
}
