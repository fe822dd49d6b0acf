/*
 * Builds CSV content in memory: the constructor seeds the buffer with the byte-order mark, and
 * each row is joined from escaped fields, ended and appended behind it.
 */
#include "Kv.App/Views/Modals/CsvWriter.h"

namespace Kestrova::Views::Modals {

CsvWriter::CsvWriter() : _bytes("\xEF\xBB\xBF") {}

QString CsvWriter::Field(const QString& value)
{
    const bool quoted = value.contains(QLatin1Char('"')) || value.contains(QLatin1Char(','))
                        || value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))
                        || value.startsWith(QLatin1Char(' ')) || value.endsWith(QLatin1Char(' '));
    if (!quoted)
        return value;
    // Doubling comes before wrapping, so the outer quotes stay single: say "hi" becomes "say
    // ""hi""".
    QString escaped = value;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

void CsvWriter::WriteRow(const QStringList& fields)
{
    QString row;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            row += QLatin1Char(',');
        row += Field(fields[i]);
    }
    row += QStringLiteral("\r\n");
    _bytes += row.toUtf8();
}

} // namespace Kestrova::Views::Modals
