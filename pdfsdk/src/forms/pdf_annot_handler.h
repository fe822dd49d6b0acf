// CPdfAnnotHandler: how annotations of one Subtype are copied to the
// root's clipboard document and pasted from it onto a page of any
// document. Six plain procedures the application may replace; the kinds
// below differ only in the procedures they start with. The root's registry
// owns its handlers.
#ifndef KESTROVA_PDFSDK_PDF_ANNOT_HANDLER_H
#define KESTROVA_PDFSDK_PDF_ANNOT_HANDLER_H

#include "api/pdf_interface_defaults.h"
#include "document/pdf_object_copier.h"
#include "sdk/ps_clipboard_handler.h"

#include <memory>
#include <string>

class CPdfAnnot;
class CPdfDoc;
class CPdfPage;

class CPdfAnnotHandler : public CPsClipboardHandler<CPdfAnnotHandlerBase, PdfAnnotHandlerDestroyProc> {
public:
    explicit CPdfAnnotHandler(std::string type);
    virtual ~CPdfAnnotHandler() = default;

    void Destroy() override;
    void SetCanCopyProc(PdfAnnotHandlerCanCopyProc proc) override;
    void SetCopyProc(PdfAnnotHandlerCopyProc proc) override;
    void SetCanPasteProc(PdfAnnotHandlerCanPasteProc proc) override;
    void SetPasteProc(PdfAnnotHandlerPasteProc proc) override;
    void SetDestroyDataProc(PdfAnnotHandlerDestroyDataProc proc) override;
    void SetDestroyProc(PdfAnnotHandlerDestroyProc proc) override;

    // The procedures as the annotation's clipboard operations use them: an
    // unset can-copy or can-paste allows; copy and paste give null without
    // a procedure and raise 632 and 633 when the can-procedure refuses.
    bool can_copy(CPdfAnnot& annot);
    void* copy(CPdfAnnot& annot);
    bool can_paste(PdfPage* page, const PdfPoint* point, void* data);
    PdfAnnot* paste(PdfPage* page, const PdfPoint* point, void* data);
    void destroy_data(void* data);

    // The standard procedures.
    static void* copy_annot(PdfAnnot* annot);
    static void* copy_widget(PdfAnnot* annot);
    static PdfAnnot* paste_annot(PdfPage* page, const PdfPoint* point, void* data);
    static bool can_paste_link(PdfPage* page, const PdfPoint* point, void* data);
    static bool destroy_annot_data(void* data);

protected:
    PdfAnnotHandlerCanCopyProc _can_copy = nullptr;
    PdfAnnotHandlerCopyProc _copy = &copy_annot;
    PdfAnnotHandlerCanPasteProc _can_paste = nullptr;
    PdfAnnotHandlerPasteProc _paste = &paste_annot;
    PdfAnnotHandlerDestroyDataProc _destroy_data = &destroy_annot_data;
};

class CPdfLinkAnnotHandler final : public CPdfAnnotHandler {
public:
    CPdfLinkAnnotHandler();
};

class CPdfWidgetAnnotHandler final : public CPdfAnnotHandler {
public:
    CPdfWidgetAnnotHandler();
};

// Popups travel with their parents only.
class CPdfNoncopiableAnnotHandler final : public CPdfAnnotHandler {
public:
    explicit CPdfNoncopiableAnnotHandler(std::string type);
};

// The default handler of a Subtype name.
std::unique_ptr<CPdfAnnotHandler> make_annot_handler(const std::string& subtype);

// The handler that decides for an annotation: the registry's for its
// Subtype, registered with the defaults on first use.
CPdfAnnotHandler& annot_handler_of(CPdfAnnot& annot);

#endif // KESTROVA_PDFSDK_PDF_ANNOT_HANDLER_H
