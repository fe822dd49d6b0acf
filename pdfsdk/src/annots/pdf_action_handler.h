// CPdfActionHandler: how actions of one type (their S name) are copied to
// and pasted from the root's clipboard document. Six plain procedures the
// application may replace one by one; a new handler starts with the
// defaults below. The root's registry owns its handlers.
#ifndef KESTROVA_PDFSDK_PDF_ACTION_HANDLER_H
#define KESTROVA_PDFSDK_PDF_ACTION_HANDLER_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"
#include "sdk/ps_clipboard_handler.h"

#include <string>

class CPdfAction;
class CPdfDoc;

class CPdfActionHandler final : public CPsClipboardHandler<CPdfActionHandlerBase, PdfActionHandlerDestroyProc> {
public:
    explicit CPdfActionHandler(std::string type);

    void Destroy() override;
    void SetCanCopyProc(PdfActionHandlerCanCopyProc proc) override;
    void SetCopyProc(PdfActionHandlerCopyProc proc) override;
    void SetCanPasteProc(PdfActionHandlerCanPasteProc proc) override;
    void SetPasteProc(PdfActionHandlerPasteProc proc) override;
    void SetDestroyDataProc(PdfActionHandlerDestroyDataProc proc) override;
    void SetDestroyProc(PdfActionHandlerDestroyProc proc) override;

    // The procedures as the action's clipboard operations use them: an
    // unset can-copy or can-paste allows; copy and paste give null without
    // a procedure, and raise 662 and 663 when the can-procedure refuses.
    bool can_copy(CPdfAction& action);
    void* copy(CPdfAction& action);
    bool can_paste(PdfDoc* doc, void* data);
    CPdfAction* paste(PdfDoc* doc, void* data);
    void destroy_data(void* data);

    // The default procedures.
    static void* copy_action_base(PdfAction* action);
    static bool can_paste_action_base(PdfDoc* doc, void* data);
    static PdfAction* paste_action_base(PdfDoc* doc, void* data);
    static bool destroy_data_action_base(void* data);

private:
    PdfActionHandlerCanCopyProc _can_copy = nullptr;
    PdfActionHandlerCopyProc _copy = &copy_action_base;
    PdfActionHandlerCanPasteProc _can_paste = &can_paste_action_base;
    PdfActionHandlerPasteProc _paste = &paste_action_base;
    PdfActionHandlerDestroyDataProc _destroy_data = &destroy_data_action_base;
};

// The handler that decides for an action: the registry's for its S name,
// registered with the defaults on first use. An action without dictionary
// (a bare destination) is handled as "GoTo".
CPdfActionHandler& action_handler_of(CPdfAction& action);

// A destination of source (an array, or a name it resolves) as a new
// direct array of scratch whose page is an index; null when it resolves to
// nothing. Raises 120 for a page that is no page of source.
PdfObjPtr page_index_destination(CPdfDoc& scratch, CPdfDoc& source, pdf_obj* dest);

#endif // KESTROVA_PDFSDK_PDF_ACTION_HANDLER_H
