// A page's background colour and ruled lines, read from the start of its
// content.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocumentPageCache.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageDetails.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "kit_error.h"
#include "pc_path_language.h"

#include <cmath>
#include <functional>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::ArgumentOutOfRangeException;
using Diagnostics::Logging::Logger;
using Types::Color::ColorComponents;

namespace {

// Template pages draw their background and ruled lines first.
constexpr int MaximumElements = 100;

// Maps 0 to 1 onto 0 to 255 with rounding: 0.5 gives 127.5, which lround takes to 128. Values
// outside the range are clamped first; NaN and infinity give 0, as lround has no defined result
// for them.
std::uint8_t ToByte(float component)
{
    if (!std::isfinite(component))
        return 0;
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

using More = std::function<bool(const kit::ContentElement&)>;

// Reads the page's content streams in order until `more` says stop.
void ReadContents(const kit::Obj& contents, const kit::Obj& resources, std::vector<kit::ContentElement>& out,
                  const More& more)
{
    // Carries a stop asked for in one stream over to the loop below, so that the remaining streams
    // of the array are not read.
    bool stopped = false;
    const More watch = [&](const kit::ContentElement& element) {
        stopped = !more(element);
        return !stopped;
    };
    // A page's contents may be one stream or an array of them; anything else, such as a missing
    // entry, reads nothing.
    if (contents.type() == kit::ObjType::Array) {
        for (int i = 0; i < contents.size() && !stopped; ++i)
            kit::ContentReader::read(contents.at(i), resources, out, watch);
    } else if (contents.is_stream()) {
        kit::ContentReader::read(contents, resources, out, watch);
    }
}

} // namespace

QString GetPathMiniLanguage(const kit::ContentElement& element)
{
    return QString::fromStdString(pc_path_language(element.ops, element.coords)).trimmed();
}

// Decides by the path's operators and the number of its coordinates: a lone rectangle operator
// with 4 numbers, or a closed outline of four corners.
bool IsFilledRectangle(const kit::ContentElement& element)
{
    if (element.kind != kit::ContentKind::Path || !element.filled)
        return false;
    using Op = pc_path_op;
    const auto op = [&](std::size_t i) { return static_cast<Op>(element.ops[i]); };
    if (element.ops.size() == 1 && op(0) == Op::Rect)
        return element.coords.size() == 4;
    // m l l l h, or m l l l l back to the start, with or without h.
    const std::size_t n = element.ops.size();
    // The length test comes first, so op(1) to op(3) cannot index past the end.
    if (n < 4 || op(0) != Op::MoveTo || op(1) != Op::LineTo || op(2) != Op::LineTo || op(3) != Op::LineTo)
        return false;
    // Four points closed by the operator make 8 numbers, for example 0 0, 10 0, 10 5, 0 5 and then
    // h.
    if (n == 5 && op(4) == Op::ClosePath)
        return element.coords.size() == 8;
    // With the closing side drawn there are five points and 10 numbers, and the fifth point must
    // equal the first exactly.
    if ((n == 5 || (n == 6 && op(5) == Op::ClosePath)) && op(4) == Op::LineTo && element.coords.size() == 10)
        return element.coords[8] == element.coords[0] && element.coords[9] == element.coords[1];
    // Four operators without a closing one end up here: an open outline does not count.
    return false;
}

QList<DocumentPageDetails> PdfTronDocument::GetPageDetails()
{
    QList<DocumentPageDetails> details;
    if (IsCorrupt())
        return details;
    const std::shared_ptr<PageCache> cache = Pages();
    if (cache && cache->PageCount() == 0)
        return details;
    // Without a cache, page 1 is still asked for, and the overload below decides under its own
    // scope what to return. That scope is taken anew for each page, not held across the list.
    const std::uint32_t count = cache ? cache->PageCount() : 1;
    for (std::uint32_t p = 1; p <= count; ++p)
        details.append(GetPageDetails(static_cast<std::int32_t>(p)));
    return details;
}

DocumentPageDetails PdfTronDocument::GetPageDetails(std::int32_t pageNumber)
{
    QStringList lines;
    // Alpha 0 marks that no background has been found yet; it is tested again after the scope.
    ColorComponents colour(0, 0, 0, 0);
    int examined = 0;
    {
        PdfTronLockScope scope = GetReadLock("GetPageDetails");
        kit::Document* tron = TronDocument();
        if (!scope || !tron)
            return DocumentPageDetails{};
        const int count = tron->page_count();
        if (pageNumber < 1 || pageNumber > count)
            throw ArgumentOutOfRangeException(
                QStringLiteral("pageNumber"), pageNumber,
                QStringLiteral("Page %1 is not within range [%2, %3]").arg(pageNumber).arg(1).arg(count));
        // Each element is looked at as it is read, so the reader stops at
        // the first one that ends the examination.
        const More examine = [&](const kit::ContentElement& element) {
            // Returning false ends the reading, so the first element that is not a path, such as
            // text, closes the examined part of the page.
            if (element.kind != kit::ContentKind::Path)
                return false;
            ++examined;
            // Only a filled rectangle first is the background; a ruled line
            // there is a ruled line like the others.
            if (lines.isEmpty() && IsFilledRectangle(element)) {
                const kit::GraphicsState& state = element.state;
                // A background in another colour space leaves the colour unset, so the page is
                // reported as white, but the reading ends all the same.
                if (state.fill_space == "DeviceRGB" && state.fill_color.size() == 3)
                    colour = ColorComponents(ToByte(state.fill_color[0]), ToByte(state.fill_color[1]),
                                             ToByte(state.fill_color[2]), 255);
                return false;
            }
            lines.append(GetPathMiniLanguage(element));
            // The path that brings the count to 100 is still recorded before the reading stops, so
            // a page yields at most 100 lines.
            return examined < MaximumElements;
        };
        std::vector<kit::ContentElement> elements;
        try {
            const kit::Page page = tron->page(pageNumber - 1);
            ReadContents(page.object().get("Contents"), page.object().get("Resources"), elements, examine);
        } catch (const kit::Error& error) {
            // What was read before the failure still counts.
            Logger::AsError(QStringLiteral("Unable to get core page details from TronDocument"))
                .WithProperty(QStringLiteral("Error"), QString::fromStdString(error.message()))
                .Write();
        }
        Logger::AsVerbose(QStringLiteral("Get core page details finished"))
            .WithProperty(QStringLiteral("ElementCount"), examined)
            .Write();
    }
    // No usable background was found, so the page counts as opaque white paper.
    if (colour.Alpha() == 0)
        colour = ColorComponents(255, 255, 255, 255);
    DocumentPageDetails details;
    details.PageNumber = pageNumber;
    details.PageColour = colour;
    details.PageRuledLinesAsMiniLanguage = lines;
    return details;
}

} // namespace Kestrova::Shared::Document::PdfTron
