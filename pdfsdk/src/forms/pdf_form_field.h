// CPdfFormField: one field of a document's interactive form. Its type is
// fixed when it is made; every other value is read from the dictionaries
// on each call, with FT, Ff, V, DV, DA, Q, Opt, MaxLen and AA inherited
// from up to 32 ancestors.
#ifndef KESTROVA_PDFSDK_PDF_FORM_FIELD_H
#define KESTROVA_PDFSDK_PDF_FORM_FIELD_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_object.h"

#include <map>
#include <string>
#include <vector>

class CPdfAcroForm;
class CPdfAction;
class CPdfDoc;

class CPdfFormField final : public CPdfFormFieldBase {
public:
    // dict (resolved) is the field dictionary: a merged widget, or the
    // node whose Kids are its widgets.
    CPdfFormField(CPdfAcroForm& form, pdf_obj* dict);

    PdfFormField* handle() noexcept { return this; }
    pdf_obj* dict() const noexcept { return _dict.get(); }
    CPdfDoc& doc() const noexcept;
    const std::vector<PdfObjPtr>& controls() const noexcept { return _controls; }
    void add_control(pdf_obj* widget);
    bool remove_control(pdf_obj* widget);

    // The entry of the field dictionary or the nearest ancestor with it;
    // resolved, null when none has it.
    static pdf_obj* inherited(fz_context* ctx, pdf_obj* dict, const char* key);
    // The field type of a dictionary's inherited FT and Ff.
    static PdfFieldType type_of(fz_context* ctx, pdf_obj* dict);

    PdfFieldType type() const noexcept { return _type; }
    int flags();
    std::u16string value();
    std::u16string default_value();
    std::u16string full_name();
    // The widget's on state (its first AP N key other than Off), the Opt
    // text at its position instead when Opt is an array, else "Yes".
    std::u16string export_value(int control);
    // The control's AS names its on state.
    bool is_checked(int control);
    // The value setter without the null check and outside the frame.
    void set_value(std::u16string_view value);
    // Raises the field's will-change (27) or did-change (28) event.
    void emit_change(PdfEventType type);
    // New appearances for every widget of the field.
    void regenerate_appearances();

    PdfFieldType GetType() override { return _type; }
    int GetFlags() override { return flags(); }
    bool SetFlags(int flags) override;
    int GetValue(char16_t* buffer, int len) override;
    bool SetValue(const char16_t* value) override;
    int GetDefaultValue(char16_t* buffer, int len) override;
    int GetFullName(char16_t* buffer, int len) override;
    int GetTooltip(char16_t* buffer, int len) override;
    int GetNumOptions() override;
    int GetOptionValue(int index, char16_t* buffer, int len) override;
    int GetOptionCaption(int index, char16_t* buffer, int len) override;
    PdfAction* GetAction() override;
    PdfAction* GetAAction(PdfActionEventType event) override;
    int GetMaxLength() override;
    int GetWidgetExportValue(PdfAnnot* annot, char16_t* buffer, int len) override;
    PdsDictionary* GetObject() override;
    int GetNumExportValues() override { return static_cast<int>(_controls.size()); }
    int GetExportValue(int index, char16_t* buffer, int len) override;
    void NotifyWillChange(const char16_t* key) override;
    void NotifyDidChange(const char16_t* key, int err) override;

    // The Opt entry's value (element 0) or caption (element 1).
    std::u16string option_text(int index, int element);
    int option_count();

private:
    void set_check_value(std::u16string_view value);
    void set_choice_value(std::u16string_view value, bool write_text);

    CPdfAcroForm& _form;
    PdfObjPtr _dict;
    PdfFieldType _type;
    std::vector<PdfObjPtr> _controls;
    std::map<int, CPdfAction*> _aactions; // not owned
};

// The engine's field behind a handle, or null.
CPdfFormField* form_field_from_handle(PdfFormField* handle) noexcept;

#endif // KESTROVA_PDFSDK_PDF_FORM_FIELD_H
