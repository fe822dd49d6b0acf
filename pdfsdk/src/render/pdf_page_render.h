// Drawing a page dictionary's content streams, and its annotations' normal
// appearances, with MuPDF's run processor into a 32-bit pixel buffer.
//
// The page is never loaded through pdf_load_page: its cached page tree,
// resources and annotation list go stale under the engine's edits, so
// everything is read from the dictionary at each drawing.
#ifndef KESTROVA_PDFSDK_PDF_PAGE_RENDER_H
#define KESTROVA_PDFSDK_PDF_PAGE_RENDER_H

#include "kestrovapdfsdk_types.h"

#include <mupdf/pdf.h>

#include <functional>
#include <memory>

struct PdfPageRenderJob {
    pdf_document* doc;
    pdf_obj* page;      // the page dictionary
    pdf_obj* resources; // its inherited /Resources, or null
    fz_matrix ctm;      // page space to pixels
    fz_irect clip;      // pixels
    unsigned char* samples;
    int width;
    int height;
    int stride;
    bool rgb_order;   // bytes red, green, blue, alpha instead of blue first
    bool grayscale;   // drawn in gray, stored as equal red, green and blue
    bool annotations; // normal appearances over the content
    bool printing;    // optional content and annotation flags for print
    PdfCancelProc cancel;
    void* cancel_data;
    // When given, drawn instead of the page's content streams, with its
    // own resources (the page's written-back object list).
    fz_buffer* contents = nullptr;
    pdf_obj* contents_resources = nullptr;
};

enum class PdfPageRenderResult { kDone, kCancelled, kFailed };

// A page recorded on the caller's thread (MuPDF's display list of it),
// drawn later on any thread without the document. Made and destroyed on
// the thread of the context it was recorded with.
class PdfPageRecording {
public:
    PdfPageRecording(fz_context* ctx, const PdfPageRenderJob& job, fz_display_list* list, fz_pixmap* gray) noexcept;
    ~PdfPageRecording();
    PdfPageRecording(const PdfPageRecording&) = delete;
    PdfPageRecording& operator=(const PdfPageRecording&) = delete;

    // Draws into the job's pixels with a context of the calling thread's
    // own, then runs after; false when MuPDF failed (logged). Pixels
    // match a drawing through pdf_render_page.
    bool draw() noexcept;
    // Steps on the pixels once drawn; must not throw.
    std::function<void()> after;

private:
    fz_context* _ctx;
    PdfPageRenderJob _job;
    fz_display_list* _list;
    fz_pixmap* _gray;
};

// Records the page for drawing later: the pixels are left as they are.
// recording is set when kDone.
PdfPageRenderResult pdf_record_page(fz_context* ctx, const PdfPageRenderJob& job,
                                    std::unique_ptr<PdfPageRecording>& recording) noexcept;

// The pixels must be premultiplied by their alpha; those outside the clip
// stay as they are. Never throws; kFailed when MuPDF failed (logged).
PdfPageRenderResult pdf_render_page(fz_context* ctx, const PdfPageRenderJob& job) noexcept;

// Runs the page's content, and its annotations when asked, on a device.
// Throws as MuPDF does.
void pdf_run_page(fz_context* ctx, const PdfPageRenderJob& job, fz_device* dev, fz_cookie* cookie);

#endif // KESTROVA_PDFSDK_PDF_PAGE_RENDER_H
