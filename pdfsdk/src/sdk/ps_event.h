// CPsEvent: the record of one raised event, made by the raiser with its type
// and filled with what the type carries, then handed to the root's event
// handler, which owns it until its delivery ends. It holds no references:
// the raiser keeps what it names alive until then.
#ifndef KESTROVA_PDFSDK_PS_EVENT_H
#define KESTROVA_PDFSDK_PS_EVENT_H

#include "api/pdf_interface_defaults.h"

#include <string>

class CPsEvent final : public CPsEventBase {
public:
    explicit CPsEvent(PdfEventType type) noexcept : _type(type) {}

    PdfEventType GetType() override { return _type; }
    PdfDoc* GetDoc() override { return _doc; }
    PdfPage* GetPage() override { return _page; }
    PdsObject* GetObject() override { return _object; }
    PdfFormField* GetFormField() override { return _form_field; }
    float GetProgress() override { return _progress; }
    PdfDocUndo* GetUndo() override { return _undo; }
    // The name as PDF text; for object events the dictionary key concerned.
    int GetName(char16_t* buffer, int len) override;
    int GetIndex() override { return _index; }

    void set_doc(PdfDoc* doc) noexcept { _doc = doc; }
    void set_page(PdfPage* page) noexcept { _page = page; }
    void set_object(PdsObject* object) noexcept { _object = object; }
    void set_form_field(PdfFormField* field) noexcept { _form_field = field; }
    void set_undo(PdfDocUndo* undo) noexcept { _undo = undo; }
    void set_index(int index) noexcept { _index = index; }
    void set_progress(float progress) noexcept { _progress = progress; }
    void set_name(std::string name) noexcept { _name = std::move(name); }

private:
    PdfEventType _type;
    PdfDoc* _doc = nullptr;
    PdfPage* _page = nullptr;
    PdsObject* _object = nullptr;
    PdfFormField* _form_field = nullptr;
    PdfDocUndo* _undo = nullptr;
    int _index = -1;
    float _progress = 0;
    std::string _name;
};

#endif // KESTROVA_PDFSDK_PS_EVENT_H
