#pragma once

#include "kit_error.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <source_location>

namespace Kestrova::Shared::Document::PdfTron::Extensions {

// Conversions between application values and the kit's, and the logging of
// kit failures.
class TronExtensions
{
public:
    // An error entry "PDFNetException - <message>" with the properties Code,
    // File, Func, Line, Expr and Message, at the caller's location.
    static void Log(const kit::Error& error, std::source_location where = std::source_location::current());

    // A PDF date text as a date with offset; none when it is not a date.
    // A date without an offset is taken as UTC.
    static std::optional<QDateTime> ToPortable(const std::optional<std::string>& pdfDate);

    static std::string ToTron(const QString& text) { return text.toStdString(); }
    static QString ToPortable(const std::string& text) { return QString::fromStdString(text); }
};

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
