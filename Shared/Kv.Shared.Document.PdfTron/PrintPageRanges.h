#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Document::PdfTron {

// The pages a user types for a print: numbers and ranges separated by
// commas ("1, 3, 5-7"), printed in the order typed, each range from its
// first page to its last.
class PrintPageRanges final
{
public:
    // How the ranges stand against the document's pages.
    enum class Fit {
        // Every range lies in the document (also: no range at all).
        Whole,
        // Some range starts in the document but another leaves it.
        PartlyOutside,
        // No range starts in the document.
        Outside,
    };

    // None for text that is no list of page numbers and ranges; empty text
    // is no ranges (the print dialog's own choice holds).
    static std::optional<PrintPageRanges> Parse(const QString& text);

    bool IsEmpty() const { return _ranges.empty(); }
    const std::vector<std::pair<int, int>>& Ranges() const { return _ranges; }
    Fit FitIn(int pageCount) const;
    // Every page of every range, in order.
    std::vector<int> Pages() const;

private:
    std::vector<std::pair<int, int>> _ranges;
};

} // namespace Kestrova::Shared::Document::PdfTron
