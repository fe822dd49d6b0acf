#pragma once

#include <QString>

#include <chrono>

namespace Kestrova::Shared::Document::PdfTron {

// How Office files become PDF: a headless office suite run once per file
// with a private profile (twice when it crashes, each run on its own). Read and set by the conversion only; tests point
// it at another program or a shorter limit.
struct PdfTronOfficeConversion
{
    QString program = QStringLiteral("soffice");
    std::chrono::milliseconds timeLimit{std::chrono::minutes(2)};

    static PdfTronOfficeConversion Current();
    static void SetCurrent(const PdfTronOfficeConversion& conversion);
    // Whether an extension (without the dot, any case) names a format the
    // conversion takes.
    static bool IsConvertible(const QString& extension);
};

} // namespace Kestrova::Shared::Document::PdfTron
