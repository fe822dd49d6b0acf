// A hostile file through the flat interface: open it from memory, count its
// pages, draw the first one small, read its page objects, save it in full and incrementally, reopen
// the full save and count again.  No crash, no hang, no leak.
#include "kestrovapdfsdk.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace {

constexpr int kMaxPixels = 256;

// A memory stream is a stream: the C interface leaves the cast to callers.
PsStream* AsStream(PsMemoryStream* stream)
{
    return reinterpret_cast<PsStream*>(stream);
}

PsMemoryStream* StreamOf(const std::uint8_t* data, std::size_t size)
{
    PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
    if (stream && size)
        PsStreamWrite(AsStream(stream), 0, data, static_cast<int>(size));
    return stream;
}

void DrawFirstPage(PdfDoc* doc)
{
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    if (!page)
        return;
    PdfRect crop{};
    PdfPageGetCropBox(page, &crop);
    const float extent = std::max(std::fabs(crop.right - crop.left), std::fabs(crop.top - crop.bottom));
    const float zoom = std::isfinite(extent) && extent > 1 ? kMaxPixels / extent : 1;
    if (PdfPageView* view = PdfPageAcquirePageView(page, zoom, kRotate0)) {
        const int width = std::clamp(PdfPageViewGetDeviceWidth(view), 1, kMaxPixels);
        const int height = std::clamp(PdfPageViewGetDeviceHeight(view), 1, kMaxPixels);
        if (PsImage* image = PdfSDKCreateImage(GetPdfSDK(), width, height, kImageDIBFormatArgb)) {
            PdfPageRenderParams params{};
            params.image = image;
            PdfPageViewGetDeviceMatrix(view, &params.matrix);
            params.render_flags = kRenderAnnot;
            PdfPageDrawContent(page, &params, nullptr, nullptr);
            PsImageDestroy(image);
        }
        PdfPageViewRelease(view);
    }
    PdfPageRelease(page);
}

// Every object of a content, forms' contents within a few levels.
void ReadObjects(PdsContent* content, int depth)
{
    const int count = PdsContentGetNumObjects(content);
    for (int i = 0; i < count; ++i) {
        PdsPageObject* object = PdsContentGetObject(content, i);
        PdfRect box{};
        PdsPageObjectGetBBox(object, &box);
        PdfGraphicState state{};
        PdsPageObjectGetGState(object, &state);
        PdsPageObjectGetMcid(object);
        switch (PdsPageObjectGetObjectType(object)) {
        case kPdsPageText: {
            auto* text = reinterpret_cast<PdsText*>(object);
            PdsTextGetText(text, nullptr, 0);
            const int chars = std::min(PdsTextGetNumChars(text), 16);
            for (int c = 0; c < chars; ++c) {
                PdfQuad quad{};
                PdsTextGetCharQuad(text, c, &quad);
                PdsTextGetCharAdvanceWidth(text, c);
            }
            break;
        }
        case kPdsPagePath: {
            auto* path = reinterpret_cast<PdsPath*>(object);
            if (PdsPathGetNumPathPoints(path) > 0)
                PdsPathPointIsClosed(PdsPathGetPathPoint(path, 0));
            break;
        }
        case kPdsPageForm:
            if (depth < 4)
                ReadObjects(PdsFormGetContent(reinterpret_cast<PdsForm*>(object)), depth + 1);
            break;
        default:
            break;
        }
    }
}

void ReadFirstPageObjects(PdfDoc* doc)
{
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    if (!page)
        return;
    if (PdsContent* content = PdfPageGetContent(page))
        ReadObjects(content, 0);
    PdfPageGetContentFlags(page);
    PdfPageGetLogicalRotate(page);
    PdfPageRelease(page);
}

// Saves with the given flags into a new stream; null when the save fails.
PsMemoryStream* Save(PdfDoc* doc, PdfSaveFlags flags)
{
    PsMemoryStream* out = PdfSDKCreateMemStream(GetPdfSDK());
    if (out && !PdfDocSaveToStream(doc, AsStream(out), flags)) {
        PsStreamDestroy(AsStream(out));
        return nullptr;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return 0;
    PsMemoryStream* input = StreamOf(data, size);
    PdfDoc* doc = PdfSDKOpenDocFromStream(GetPdfSDK(), AsStream(input), nullptr);
    PsStreamDestroy(AsStream(input)); // the document keeps the bytes
    if (!doc)
        return 0;
    if (PdfDocGetNumPages(doc) > 0) {
        DrawFirstPage(doc);
        ReadFirstPageObjects(doc);
    }
    if (PsMemoryStream* incremental = Save(doc, kSaveIncremental))
        PsStreamDestroy(AsStream(incremental));
    PsMemoryStream* full = Save(doc, kSaveFull);
    PdfDocClose(doc);
    if (full) {
        if (PdfDoc* again = PdfSDKOpenDocFromStream(GetPdfSDK(), AsStream(full), nullptr)) {
            PdfDocGetNumPages(again);
            PdfDocClose(again);
        }
        PsStreamDestroy(AsStream(full));
    }
    return 0;
}
