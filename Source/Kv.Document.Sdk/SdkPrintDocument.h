#pragma once

#include "Kv.Document.Sdk/SdkPrintRender.h"

#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QVariant>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QPrinter;

namespace Kestrova::Sdk {

// The source of one print: the print copy of a document, its options, the
// pagination and preview pages, and the printed pages. It borrows the copy;
// the print that made it closes the copy when the job completes.
class SdkPrintDocument
{
public:
    enum class Annotations : std::int32_t { Annotations = 0, Annotandcomment = 1, Document = 2 };
    enum class Scale : std::int32_t { Off = 0, Reduce = 1, Fit = 2 };

    // The option ids of the print dialog.
    static inline const QString AnnotationsOptionId = QStringLiteral("Annotations");
    static inline const QString AutoRotationOptionId = QStringLiteral("AutoRotation");
    static inline const QString PageBorderOptionId = QStringLiteral("PageBorder");
    static inline const QString ScaleOptionId = QStringLiteral("Scale");
    static inline const QString OrientationOptionId = QStringLiteral("Orientation");
    static inline const QString CustomPageRangesOptionId = QStringLiteral("CustomPageRanges");

    // What page ranges check to, with the localised texts to show.
    struct PageRangeCheck
    {
        bool valid = true;
        QString warning;
        QString error;
    };

    SdkPrintDocument(const PdfDoc* sdkDocument, float dpi);
    ~SdkPrintDocument();
    SdkPrintDocument(const SdkPrintDocument&) = delete;
    SdkPrintDocument& operator=(const SdkPrintDocument&) = delete;

    // The copy; null once disposed.
    const PdfDoc* SdkDocumentCopy() const { return _sdkDocument; }
    std::int32_t PageCount() const { return _pageCount; }
    float DisplayDpi() const { return _dpi; }

    Annotations AnnotOption() const { return _annotOption.load(); }
    Scale ScaleOption() const { return _scaleOption.load(); }
    bool BorderOption() const { return _borderOption.load(); }
    bool AutoRotationOption() const { return _autoRotationOption.load(); }
    QPageLayout::Orientation Orientation() const { return _orientationOption.load(); }

    // The dialog's option changes by id: Orientation (a QPageLayout
    // orientation), "Annotations" ("annotations", "annotandcomment",
    // "document"), "PageBorder" and "AutoRotation" (booleans), "Scale"
    // ("off", "reduce", "fit") and CustomPageRanges (text such as "2-3,5",
    // checked first). A recognised change invalidates the preview; an
    // empty id or value changes nothing. Answers the check of page ranges
    // (valid for the other options).
    PageRangeCheck OnOptionChanged(const QString& id, const QVariant& value);
    // No range is valid. With a range that starts within the document,
    // valid when all lie within it, else "PrintPageRangeWarning"; with none
    // starting within it "PrintPageRangeError".
    PageRangeCheck ValidatePageRanges(const QList<SdkPageRange>& ranges) const;
    QList<SdkPageRange> PageRanges() const;

    // Called when the preview is to be drawn again.
    void SetPreviewInvalidated(std::function<void()> handler);
    void InvalidatePreview();

    // Once per preview invalidation: the job's page count (the pages of the
    // ranges, the copy's count without any), the ranges handed to the
    // preview. Answers 0 for a pagination already done.
    std::uint32_t Paginate();
    // The preview of a job page (0xFFFFFFFF is page 1) of width x height
    // device-independent pixels; a null image while another is drawn.
    // Sizes of 0 or less fail as out of range.
    QImage MakePage(std::uint32_t desiredJobPage, float width, float height);
    // Prints onto the printer: its page ranges (all pages without), in
    // order; page numbers outside the copy are skipped. Answers the pages
    // printed. Fails when the printer cannot be opened or finish.
    std::int32_t MakeDocument(QPrinter& printer);

    // Forgets the copy and disposes the preview renderer.
    void Dispose();

private:
    const PdfDoc* _sdkDocument;
    float _dpi;
    std::int32_t _pageCount = 0;
    std::atomic<bool> _paginateCalled = false;
    std::atomic<bool> _isRendering = false;
    std::unique_ptr<SdkPrintPreviewRender> _previewRender;
    std::atomic<Annotations> _annotOption = Annotations::Annotations;
    std::atomic<Scale> _scaleOption = Scale::Fit;
    // Off, as the dialog's toggle starts.
    std::atomic<bool> _borderOption = false;
    std::atomic<bool> _autoRotationOption = true;
    std::atomic<QPageLayout::Orientation> _orientationOption = QPageLayout::Portrait;
    mutable std::mutex _mutex;
    QList<SdkPageRange> _pageRanges;
    std::function<void()> _previewInvalidated;
};

} // namespace Kestrova::Sdk
