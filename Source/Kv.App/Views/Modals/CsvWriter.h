#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Kestrova::Views::Modals {

// Comma-separated rows as UTF-8 with a byte-order mark, each row ending in
// CR LF. A field is quoted, its quotes doubled, when it holds a quote, a
// comma, a CR or an LF, or begins or ends with a space; every other field,
// empty ones too, is written as it is.
class CsvWriter
{
public:
    CsvWriter();

    void WriteRow(const QStringList& fields);
    const QByteArray& Bytes() const { return _bytes; }

    static QString Field(const QString& value);

private:
    QByteArray _bytes;
};

} // namespace Kestrova::Views::Modals
