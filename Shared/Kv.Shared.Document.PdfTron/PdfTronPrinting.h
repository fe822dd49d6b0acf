#pragma once

#include "Kv.Shared.Diagnostics/Logging/SeverityLevel.h"
#include "Kv.Shared.Document.PdfTron/PrintPageRanges.h"

#include <QString>

#include <cstddef>
#include <functional>

class QPrinter;

namespace Kestrova::Shared::Document::PdfTron {

class PdfTronDocument;

// How a print ended; the numbers are what the log's "CompletionStatus" holds.
enum class PdfTronPrintCompletion {
    Abandoned = 0, // the document went away while printing
    Cancelled = 1, // the dialog was dismissed
    Failed = 2,    // the printer could not be opened or finished
    Submitted = 3,
};

enum class PdfTronPrintScale {
    FitToPage,
    ActualSize,
};

// The options of the print dialog's own tab.
struct PdfTronPrintOptions {
    bool annotations = true;
    bool autoRotate = true;
    bool border = false;
    PdfTronPrintScale scale = PdfTronPrintScale::FitToPage;
    // The pages typed on the tab; when there are some, they are printed in
    // place of the dialog's own range.
    PrintPageRanges pages;
};

// Pages are rasterised at the printer's resolution up to this, in bands of
// at most kPrintBandBytes, so one page never needs a whole-page bitmap.
inline constexpr int kMaxPrintDpi = 300;
inline constexpr std::size_t kPrintBandBytes = std::size_t{8} << 20;

// Paints the options' pages, else the printer's page range (all pages when
// it has none) of the document onto the printer, each page rasterised through the kit. Takes a
// read scope per page; progress gets the count of pages done.
PdfTronPrintCompletion PrintPages(PdfTronDocument& document, QPrinter& printer, const PdfTronPrintOptions& options,
                                  const std::function<void(int)>& progress);

// What follows the dialog's answer: when accepted, "Print Requested" and
// "Print submitting", the pages painted onto the printer with one "Print
// progressing" per page; then FinishPrint with the result (Cancelled when
// not accepted).
PdfTronPrintCompletion RunPrint(PdfTronDocument& document, QPrinter& printer, const PdfTronPrintOptions& options,
                                bool accepted, const std::function<void()>& callback);

// Calls the callback (when given), then logs the completion for "Print"
// with "Title", "PageCount" and "CompletionStatus".
void FinishPrint(PdfTronDocument& document, PdfTronPrintCompletion completion, const std::function<void()>& callback);

// Logs an entry of a print with the document's "Title" and "PageCount".
void LogPrint(PdfTronDocument& document, Diagnostics::Logging::SeverityLevel level, const QString& message,
              const char* extraName = nullptr, int extraValue = 0);

} // namespace Kestrova::Shared::Document::PdfTron
