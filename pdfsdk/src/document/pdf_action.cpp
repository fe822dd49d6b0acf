#include "document/pdf_action.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_view_destination.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "sdk/ps_fz_context.h"

#include <array>
#include <cstring>

namespace {

constexpr std::array<const char*, 18> kTypeNames = {
    "GoTo",       "GoToR",     "GoToE",      "Launch",     "Thread",      "URI",
    "Sound",      "Movie",     "Hide",       "Named",      "SubmitForm",  "ResetForm",
    "ImportData", "JavaScript", "SetOCGState", "Rendition", "Trans",       "GoTo3DView"};

// Values 0 to 20; kActionEventDocOpen (21) has no key.
constexpr std::array<const char*, 21> kTriggerKeys = {"E",  "X",  "D", "U", "Fo", "Bl", "PO",
                                                      "PC", "PV", "PI", "O", "C", "K",  "F",
                                                      "V",  "C",  "WC", "WS", "DS", "WP", "DP"};

bool is_go_to(PdfActionType type)
{
    return type == kActionGoTo || type == kActionGoToR || type == kActionGoToE;
}

// The bytes of a string entry (empty when absent or of another kind).
std::string string_entry(fz_context* ctx, pdf_obj* dict, const char* key)
{
    pdf_obj* value = fz_guard(ctx, "CPdfAction::string_entry", kPdfErrorUnknown,
                              [&]() noexcept { return pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key)); });
    return pds_string_bytes(ctx, value);
}

} // namespace

CPdfAction::CPdfAction(CPdfDoc& doc, pdf_obj* dict, CPdfViewDestination* dest)
    : _doc(doc)
    , _dict(pdf_keep(dict))
    , _dest(dest)
{
}

const char* CPdfAction::type_name(PdfActionType type) noexcept
{
    return type >= kActionGoTo && type <= kActionGoTo3DView ? kTypeNames[static_cast<std::size_t>(type - 1)] : "Unknown";
}

PdfActionEventType CPdfAction::map_aaction_type(int type)
{
    if (type < kActionEventAnnotEnter || type > kActionEventDocOpen)
        KV_PDF_RAISE("CPdfAction::map_aaction_type", kPdfErrorMalformedInput);
    return type;
}

const char* CPdfAction::aaction_key(PdfActionEventType type) noexcept
{
    return type >= 0 && type < static_cast<int>(kTriggerKeys.size()) ? kTriggerKeys[static_cast<std::size_t>(type)] : nullptr;
}

CPdsDictionary& CPdfAction::dict_wrapper()
{
    CPdsDictionary* dict = _dict ? as_dictionary(_doc.objects().wrap(_dict.get(), nullptr)) : nullptr;
    if (!dict)
        KV_PDF_RAISE("CPdfAction::dict_wrapper", kPdfErrorInvalidAction);
    return *dict;
}

PdfActionType CPdfAction::GetSubtype()
{
    if (!_dict)
        return kActionGoTo;
    fz_context* ctx = _doc.ctx();
    const char* name = fz_guard(ctx, "CPdfAction::GetSubtype", kPdfErrorUnknown, [&]() noexcept -> const char* {
        pdf_obj* type = pdf_dict_get(ctx, _dict.get(), PDF_NAME(Type));
        if (type && !pdf_name_eq(ctx, type, PDF_NAME(Action)))
            return nullptr;
        pdf_obj* s = pdf_dict_get(ctx, _dict.get(), PDF_NAME(S));
        return pdf_is_name(ctx, s) ? pdf_to_name(ctx, s) : nullptr;
    });
    if (!name)
        return kActionUnknown;
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (std::strcmp(name, kTypeNames[i]) == 0)
            return static_cast<PdfActionType>(i + 1);
    return kActionUnknown;
}

int CPdfAction::GetJavaScript(char16_t* buffer, int len)
{
    if (!_dict)
        KV_PDF_RAISE("CPdfAction::get_java_script", kPdfErrorInvalidAction);
    fz_context* ctx = _doc.ctx();
    const char* text = nullptr;
    std::size_t size = 0;
    fz_buffer* data = fz_guard(ctx, "CPdfAction::get_java_script", kPdfErrorUnknown, [&]() noexcept -> fz_buffer* {
        pdf_obj* js = pdf_dict_get(ctx, _dict.get(), PDF_NAME(JS));
        if (pdf_is_stream(ctx, js))
            return pdf_load_stream(ctx, js);
        js = pdf_resolve_indirect_chain(ctx, js);
        if (pdf_is_string(ctx, js)) {
            text = pdf_to_str_buf(ctx, js);
            size = pdf_to_str_len(ctx, js);
        }
        return nullptr;
    });
    std::string script(text ? text : "", size);
    if (data) {
        unsigned char* bytes = nullptr;
        size = fz_buffer_storage(ctx, data, &bytes);
        script.assign(reinterpret_cast<const char*>(bytes), size);
        fz_drop_buffer(ctx, data);
    }
    // A script is a text string of the file: PDFDocEncoding unless it
    // starts with a byte-order mark, never UTF-8 bytes.
    return copy_wstring_to_buffer(pdfdoc_text_to_utf16(script), buffer, len);
}

PdsDictionary* CPdfAction::GetObject()
{
    return _dict ? &dict_wrapper() : nullptr;
}

std::string CPdfAction::file_spec()
{
    if (!_dict)
        KV_PDF_RAISE("CPdfAction::get_file_spec", kPdfErrorInvalidAction);
    fz_context* ctx = _doc.ctx();
    pdf_obj* f = nullptr;
    pdf_obj* target = nullptr;
    fz_guard(ctx, "CPdfAction::get_file_spec", kPdfErrorUnknown, [&]() noexcept {
        f = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, _dict.get(), PDF_NAME(F)));
        target = pdf_dict_get(ctx, _dict.get(), PDF_NAME(T));
        if (!pdf_is_dict(ctx, target))
            target = nullptr;
    });
    if (fz_guard(ctx, "CPdfAction::get_file_spec", kPdfErrorUnknown, [&]() noexcept { return pdf_is_dict(ctx, f) != 0; }))
        return string_entry(ctx, f, "F");
    // An embedded go-to names its target in T; a plain F is the file that
    // holds the target's parent.
    if (GetSubtype() == kActionGoToE && target)
        return string_entry(ctx, target, "N");
    // A plain file name is the most common form of remote and launch actions.
    if (fz_guard(ctx, "CPdfAction::get_file_spec", kPdfErrorUnknown, [&]() noexcept { return pdf_is_string(ctx, f) != 0; }))
        return pds_string_bytes(ctx, f);
    return {};
}

int CPdfAction::GetDestFile(char16_t* buffer, int len)
{
    std::string file;
    if (_dict) {
        const PdfActionType type = GetSubtype();
        if (type == kActionGoToR || type == kActionGoToE || type == kActionLaunch)
            file = file_spec();
        else if (type == kActionURI)
            file = string_entry(_doc.ctx(), _dict.get(), "URI");
    }
    return copy_pdf_text_to_buffer(file, buffer, len);
}

PdfViewDestination* CPdfAction::GetViewDestination()
{
    if (!_dest)
        KV_PDF_RAISE("CPdfAction::GetViewDestination", kPdfErrorInvalidViewDest);
    return _dest;
}

void CPdfAction::set_view_destination(CPdfViewDestination* dest)
{
    // D would refer into another document.
    if (!dest || &dest->doc() != &_doc)
        KV_PDF_RAISE("CPdfAction::SetViewDestination", kPdfErrorMalformedInput);
    if (_dict && !is_go_to(GetSubtype()))
        KV_PDF_RAISE("CPdfAction::set_view_destination", kPdfErrorInvalidAction);
    _dest = dest;
    if (_dict && dest->obj()) {
        PdfObjPtr stored = _doc.stored_form(dest->obj());
        dict_wrapper().set_element("D", stored.get());
    }
}

bool CPdfAction::SetViewDestination(PdfViewDestination* view_dest)
{
    CPdfViewDestination* dest = view_destination_from_handle(view_dest);
    if (view_dest && !dest)
        KV_PDF_RAISE("CPdfAction::SetViewDestination", kPdfErrorMalformedInput);
    set_view_destination(dest);
    return true;
}

int CPdfAction::GetNumChildren()
{
    if (!_dict)
        return 0;
    fz_context* ctx = _doc.ctx();
    const std::int64_t count = fz_guard(ctx, "CPdfAction::GetNumChildren", kPdfErrorUnknown, [&]() noexcept -> std::int64_t {
        pdf_obj* next = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, _dict.get(), PDF_NAME(Next)));
        if (pdf_is_dict(ctx, next))
            return 1;
        return pdf_is_array(ctx, next) ? pdf_array_len(ctx, next) : 0;
    });
    return num_cast<int>(count);
}

PdfAction* CPdfAction::GetChild(int index)
{
    if (index < 0 || index >= GetNumChildren())
        KV_PDF_RAISE("CPdfAction::GetChild", kPdfErrorIndexOutOfBounds);
    // The one level of Next: a chain that comes back to this action gives
    // this action again, and nothing here follows it further.
    CPdsObject* next = dict_wrapper().element("Next");
    CPdsObject* child = next;
    if (CPdsArray* array = as_array(next))
        child = array->element(index);
    if (!child || child->kind() != kPdsDictionary)
        KV_PDF_RAISE("CPdfAction::get_child", kPdfErrorIndexOutOfBounds);
    return _doc.get_action_from_object(child->obj());
}

bool CPdfAction::RemoveChild(int index)
{
    if (index < 0 || index >= GetNumChildren())
        KV_PDF_RAISE("CPdfAction::RemoveChild", kPdfErrorIndexOutOfBounds);
    CPdsDictionary& dict = dict_wrapper();
    if (CPdsArray* array = as_array(dict.element("Next")))
        array->remove_element(index);
    else
        dict.remove_element("Next");
    return true;
}

CPdfAction* action_from_handle(PdfAction* handle) noexcept
{
    return dynamic_cast<CPdfAction*>(handle);
}
