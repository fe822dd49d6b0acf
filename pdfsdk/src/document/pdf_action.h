// CPdfAction: an action dictionary of a document, or a bare destination
// (an outline item's or a link's /Dest), which acts as a go-to action
// without a dictionary. The document makes one per object and keeps it for
// its life.
#ifndef KESTROVA_PDFSDK_PDF_ACTION_H
#define KESTROVA_PDFSDK_PDF_ACTION_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <string>

class CPdfDoc;
class CPdfViewDestination;
class CPdsDictionary;

class CPdfAction final : public CPdfActionBase {
public:
    // dict (resolved) is kept; null for a destination-only action.
    CPdfAction(CPdfDoc& doc, pdf_obj* dict, CPdfViewDestination* dest);

    CPdfDoc& doc() const noexcept { return _doc; }
    pdf_obj* dict() const noexcept { return _dict.get(); }
    CPdfViewDestination* view_destination() const noexcept { return _dest; }

    PdfActionType GetSubtype() override;
    int GetJavaScript(char16_t* buffer, int len) override;
    PdsDictionary* GetObject() override;
    int GetDestFile(char16_t* buffer, int len) override;
    PdfViewDestination* GetViewDestination() override;
    bool SetViewDestination(PdfViewDestination* view_dest) override;
    int GetNumChildren() override;
    PdfAction* GetChild(int index) override;
    bool RemoveChild(int index) override;
    // The clipboard, through the handler of the action's type
    // (annots/pdf_action_handler.cpp).
    bool CanCopy() override;
    bool CanPaste(PdfDoc* dest_doc, void* data) override;
    void* Copy() override;
    PdfAction* Paste(PdfDoc* dest_doc, void* data) override;
    void DestroyClipboardData(void* data) override;
    bool can_copy();
    bool can_paste(CPdfDoc& doc, void* data);
    // Raises 662 when the handler refuses to copy; null without a copy
    // procedure.
    void* copy();
    // Raises 663 when the handler refuses to paste.
    CPdfAction* paste(CPdfDoc& doc, void* data);
    void destroy_clipboard_data(void* data);

    // Replaces the view destination; go-to actions also get it as /D.
    // Raises 3 for none or one of another document, 540 for another type.
    void set_view_destination(CPdfViewDestination* dest);

    // The S name of a type, "Unknown" outside 1 to 18.
    static const char* type_name(PdfActionType type) noexcept;
    // A trigger value checked: 0 to 21 come back unchanged, others raise 3.
    static PdfActionEventType map_aaction_type(int type);
    // The /AA key of a trigger; null for kActionEventDocOpen and unknown values.
    static const char* aaction_key(PdfActionEventType type) noexcept;

private:
    std::string file_spec();
    CPdsDictionary& dict_wrapper();

    CPdfDoc& _doc;
    PdfObjPtr _dict;
    CPdfViewDestination* _dest;
};

// The engine's action behind a handle, or null.
CPdfAction* action_from_handle(PdfAction* handle) noexcept;

#endif // KESTROVA_PDFSDK_PDF_ACTION_H
