// CPdfAcroForm: a document's interactive form. It keeps its own index of
// the form's fields (one CPdfFormField per full name, its widgets in the
// order they were registered) and keeps the catalog's AcroForm field tree
// (Fields, Kids, Parent, T) in step with the widgets a page adds and
// removes. Partial names are compared as decoded text, so a T stored as
// UTF-16 matches the same name in PDFDocEncoding.
#ifndef KESTROVA_PDFSDK_PDF_ACROFORM_H
#define KESTROVA_PDFSDK_PDF_ACROFORM_H

#include "objects/pds_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CPdfDoc;
class CPdfFormField;
class CPdsArray;
class CPdsDictionary;

class CPdfAcroForm {
public:
    // Reads the catalog's AcroForm and registers the fields it holds.
    explicit CPdfAcroForm(CPdfDoc& doc);
    ~CPdfAcroForm();
    CPdfAcroForm(const CPdfAcroForm&) = delete;
    CPdfAcroForm& operator=(const CPdfAcroForm&) = delete;

    CPdfDoc& doc() const noexcept { return _doc; }
    // The AcroForm dictionary, or null.
    pdf_obj* form_dict() const noexcept { return _form.get(); }

    // Puts a widget into the field tree under its T and registers it.
    // Raises 3 for a null dictionary or one that is no widget.
    void add_field(pdf_obj* widget);
    // Takes a widget out of the field tree and drops its field. Raises 3
    // as add_field does, 600 for a form without Fields.
    void remove_field(pdf_obj* widget);

    int field_count() const noexcept { return static_cast<int>(_fields.size()); }
    // The field at index in registration order; null outside.
    CPdfFormField* field_at(int index) const noexcept;
    // The field of this full name, else the first whose full name starts
    // with the name and a "."; null when none.
    CPdfFormField* field_by_name(std::u16string_view name) const;
    // The field of exactly this full name, or null.
    CPdfFormField* field_by_full_name(std::u16string_view name) const;
    // The field a widget dictionary belongs to, or null.
    CPdfFormField* field_of_widget(pdf_obj* widget) const;
    // The calculation order (CO).
    int calculated_count();
    CPdfFormField* calculated_at(int index);

    // Splits a full name at ".", stopping at the first empty segment.
    static std::vector<std::u16string> split_name(std::u16string_view name);
    // The index of the first node of array matching the partial name
    // (empty: any) that has Kids, or is target, or any when target is null;
    // the array's size when none does. Raises 3 for a node that is no
    // dictionary.
    int find_node(pdf_obj* array, std::u16string_view partial, pdf_obj* target);
    // T of a dictionary and its ancestors joined by ".", root first.
    std::u16string full_name_of(pdf_obj* dict);

private:
    void load_node(pdf_obj* node, int level, void* guard);
    // Finds or makes the field of a terminal dictionary and adds its
    // widgets as controls.
    void register_terminal(pdf_obj* dict);
    void add_control(CPdfFormField& field, pdf_obj* widget);
    void drop_field(CPdfFormField* field);
    void merge(pdf_obj* parent, pdf_obj* container);
    // The array that holds node: the Kids of its Parent, else Fields.
    pdf_obj* container_of(pdf_obj* node);
    // The index of the entry that is node, -1 when none is.
    int index_of(pdf_obj* array, pdf_obj* node);
    pdf_obj* ensure_fields();
    CPdsDictionary* new_dict();
    CPdsArray* array_wrapper(pdf_obj* array);
    CPdsDictionary* dict_wrapper(pdf_obj* dict);
    static std::uint64_t key_of(fz_context* ctx, pdf_obj* dict);

    CPdfDoc& _doc;
    PdfObjPtr _form;
    std::vector<std::unique_ptr<CPdfFormField>> _fields;
    // Fields taken out of the tree: their handles stay harmless until the
    // document goes.
    std::vector<std::unique_ptr<CPdfFormField>> _removed;
    std::unordered_map<std::uint64_t, CPdfFormField*> _by_widget;
    // Full names while the constructor reads the tree, so a large form is
    // not scanned once per field; later look-ups read the names afresh.
    std::unordered_map<std::u16string, CPdfFormField*> _loading_names;
    bool _loading = false;
};

#endif // KESTROVA_PDFSDK_PDF_ACROFORM_H
