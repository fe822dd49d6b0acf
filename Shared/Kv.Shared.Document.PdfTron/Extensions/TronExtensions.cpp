/*
 * Turns kit errors into log entries and PDF date texts into application dates.
 */
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "pc_date.h"


namespace Kestrova::Shared::Document::PdfTron::Extensions {

using Diagnostics::Logging::Logger;
using Diagnostics::Logging::LogProperties;
using Diagnostics::Logging::SeverityLevel;

// The default location is evaluated at the call, so the entry points to the code that caught the
// error; the place inside the kit where it arose goes into File, Func and Line.
void TronExtensions::Log(const kit::Error& error, std::source_location where)
{
    LogProperties properties{
        {QStringLiteral("Code"), QString::number(error.code())},
        {QStringLiteral("File"), QString::fromStdString(error.file())},
        {QStringLiteral("Func"), QString::fromStdString(error.function())},
        {QStringLiteral("Line"), QString::number(error.line())},
        {QStringLiteral("Expr"), QString::fromStdString(error.expression())},
        {QStringLiteral("Message"), QString::fromStdString(error.message())},
    };
    Logger::Write(SeverityLevel::Error, QStringLiteral("PDFNetException - ") + QString::fromStdString(error.message()),
                  properties, where);
}

std::optional<QDateTime> TronExtensions::ToPortable(const std::optional<std::string>& pdfDate)
{
    // The parsed date goes to the overload for kit dates, which applies the offset rules; a
    // missing text gives no date without any parsing.
    return pdfDate ? ToPortable(pc_parse_date(*pdfDate)) : std::nullopt;
}

} // namespace Kestrova::Shared::Document::PdfTron::Extensions
