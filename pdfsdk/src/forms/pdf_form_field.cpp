#include "forms/pdf_form_field.h"

#include "document/pdf_action.h"
#include "annots/pdf_annot.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "forms/pdf_acroform.h"
#include "forms/pdf_form_objects.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <memory>

namespace fo = form_objects;

namespace {

constexpr int kMaxAncestors = 32;
constexpr int kFlagRadio = kFieldFlagRadio;
constexpr int kFlagPushButton = kFieldFlagPushButton;
constexpr int kFlagCombo = kFieldFlagCombo;
constexpr int kFlagFileSelect = kFieldFlagFileSelect;
constexpr int kFlagRichText = kFieldFlagRichText;

// The first key of a widget's AP N other than Off.
std::string on_state(fz_context* ctx, pdf_obj* widget)
{
    pdf_obj* normal = fo::get(ctx, fo::get(ctx, widget, "AP"), "N");
    if (!fo::is_dict(ctx, normal))
        return {};
    const int n = fz_guard(ctx, "CPdfFormField::on_state", kPdfErrorUnknown, [&]() noexcept { return pdf_dict_len(ctx, normal); });
    for (int i = 0; i < n; ++i) {
        pdf_obj* key = fz_guard(ctx, "CPdfFormField::on_state", kPdfErrorUnknown,
                                [&]() noexcept { return pdf_dict_get_key(ctx, normal, i); });
        std::string name = fo::name(ctx, key);
        if (!name.empty() && name != "Off")
            return name;
    }
    return {};
}

// The text a value object reads as: a string's or a stream's, an array's
// first element's; empty otherwise.
std::u16string value_text(fz_context* ctx, pdf_obj* value)
{
    if (!value)
        return {};
    if (fo::is_string(ctx, value))
        return fo::text(ctx, value);
    if (fo::is_array(ctx, value))
        return value_text(ctx, fo::at(ctx, value, 0));
    const bool stream = fz_guard(ctx, "CPdfFormField::GetValue", kPdfErrorUnknown, [&]() noexcept { return pdf_is_stream(ctx, value) != 0; });
    if (!stream)
        return {};
    fz_buffer* buffer = nullptr;
    if (!fz_attempt(ctx, [&]() noexcept { buffer = pdf_load_stream(ctx, value); }))
        return {};
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
    std::u16string text = pdfdoc_text_to_utf16(std::string_view(reinterpret_cast<const char*>(data), size));
    fz_drop_buffer(ctx, buffer);
    return text;
}

} // namespace

CPdfFormField::CPdfFormField(CPdfAcroForm& form, pdf_obj* dict)
    : _form(form)
    , _dict(pdf_keep(dict))
    , _type(type_of(form.doc().ctx(), dict))
{
}

CPdfDoc& CPdfFormField::doc() const noexcept
{
    return _form.doc();
}

void CPdfFormField::add_control(pdf_obj* widget)
{
    _controls.push_back(pdf_keep(widget));
}

bool CPdfFormField::remove_control(pdf_obj* widget)
{
    fz_context* ctx = doc().ctx();
    for (auto it = _controls.begin(); it != _controls.end(); ++it) {
        if (fo::same(ctx, it->get(), widget)) {
            _controls.erase(it);
            return true;
        }
    }
    return false;
}

pdf_obj* CPdfFormField::inherited(fz_context* ctx, pdf_obj* dict, const char* key)
{
    CPsWalkGuard guard(kMaxAncestors + 2);
    pdf_obj* node = dict;
    for (int level = 0; level <= kMaxAncestors && fo::is_dict(ctx, node); ++level) {
        if (!guard.first_visit(node))
            return nullptr;
        if (pdf_obj* value = fo::get(ctx, node, key))
            return value;
        node = fo::get(ctx, node, "Parent");
    }
    return nullptr;
}

PdfFieldType CPdfFormField::type_of(fz_context* ctx, pdf_obj* dict)
{
    const std::string ft = fo::name(ctx, inherited(ctx, dict, "FT"));
    const int flags = fo::integer(ctx, inherited(ctx, dict, "Ff"));
    if (ft == "Btn") {
        if (flags & kFlagRadio)
            return kFieldRadio;
        return (flags & kFlagPushButton) ? kFieldButton : kFieldCheck;
    }
    if (ft == "Tx")
        return kFieldText;
    if (ft == "Ch")
        return (flags & kFlagCombo) ? kFieldCombo : kFieldList;
    if (ft == "Sig")
        return kFieldSignature;
    return kFieldUnknown;
}

int CPdfFormField::flags()
{
    return fo::integer(doc().ctx(), inherited(doc().ctx(), dict(), "Ff"));
}

bool CPdfFormField::SetFlags(int value)
{
    if (value != flags()) {
        CPdsDictionary* d = doc().wrap_dict(dict());
        if (!d)
            KV_PDF_RAISE("CPdfFormField::SetFlags", kPdfErrorInvalidFormField);
        d->set_element("Ff", pds_new_int(doc().ctx(), value).get());
    }
    return true;
}

bool CPdfFormField::is_checked(int control)
{
    fz_context* ctx = doc().ctx();
    if (control < 0 || control >= GetNumExportValues())
        return false;
    pdf_obj* widget = _controls[static_cast<std::size_t>(control)].get();
    const std::string on = on_state(ctx, widget);
    const std::string as = fo::name(ctx, fo::get(ctx, widget, "AS"));
    return !as.empty() && as != "Off" && (on.empty() || as == on);
}

std::u16string CPdfFormField::export_value(int control)
{
    fz_context* ctx = doc().ctx();
    if (control < 0 || control >= GetNumExportValues())
        return {};
    std::u16string value = utf8_to_utf16(on_state(ctx, _controls[static_cast<std::size_t>(control)].get()));
    pdf_obj* opt = inherited(ctx, dict(), "Opt");
    if (fo::is_array(ctx, opt))
        value = fo::text(ctx, fo::at(ctx, opt, control));
    return value.empty() ? std::u16string(u"Yes") : value;
}

std::u16string CPdfFormField::value()
{
    fz_context* ctx = doc().ctx();
    if (_type == kFieldCheck || _type == kFieldRadio) {
        for (int i = 0; i < GetNumExportValues(); ++i)
            if (is_checked(i))
                return export_value(i);
        return u"Off";
    }
    pdf_obj* v = inherited(ctx, dict(), "V");
    const bool plain_text = _type == kFieldText && !(flags() & (kFlagRichText | kFlagFileSelect));
    if (!v && !plain_text)
        v = inherited(ctx, dict(), "DV");
    return value_text(ctx, v);
}

std::u16string CPdfFormField::default_value()
{
    fz_context* ctx = doc().ctx();
    if (_type == kFieldCheck || _type == kFieldRadio) {
        const std::string dv = fo::name(ctx, inherited(ctx, dict(), "DV"));
        for (int i = 0; i < GetNumExportValues(); ++i)
            if (!dv.empty() && dv == on_state(ctx, _controls[static_cast<std::size_t>(i)].get()))
                return export_value(i);
        return u"Off";
    }
    return value_text(ctx, inherited(ctx, dict(), "DV"));
}

std::u16string CPdfFormField::full_name()
{
    return _form.full_name_of(dict());
}

int CPdfFormField::GetValue(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(value(), buffer, len);
}

int CPdfFormField::GetDefaultValue(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(default_value(), buffer, len);
}

int CPdfFormField::GetFullName(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(full_name(), buffer, len);
}

int CPdfFormField::GetTooltip(char16_t* buffer, int len)
{
    fz_context* ctx = doc().ctx();
    pdf_obj* tu = fo::get(ctx, dict(), "TU");
    return copy_wstring_to_buffer(fo::is_string(ctx, tu) ? fo::text(ctx, tu) : std::u16string(), buffer, len);
}

int CPdfFormField::option_count()
{
    fz_context* ctx = doc().ctx();
    pdf_obj* opt = inherited(ctx, dict(), "Opt");
    return fo::is_array(ctx, opt) ? fo::length(ctx, opt) : 0;
}

std::u16string CPdfFormField::option_text(int index, int element)
{
    fz_context* ctx = doc().ctx();
    pdf_obj* opt = inherited(ctx, dict(), "Opt");
    if (!fo::is_array(ctx, opt) || index < 0 || index >= fo::length(ctx, opt))
        return {};
    pdf_obj* entry = fo::at(ctx, opt, index);
    if (fo::is_array(ctx, entry))
        entry = fo::at(ctx, entry, element);
    return fo::is_string(ctx, entry) ? fo::text(ctx, entry) : std::u16string();
}

int CPdfFormField::GetNumOptions()
{
    return option_count();
}

int CPdfFormField::GetOptionValue(int index, char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(option_text(index, 0), buffer, len);
}

int CPdfFormField::GetOptionCaption(int index, char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(option_text(index, 1), buffer, len);
}

PdfAction* CPdfFormField::GetAction()
{
    fz_context* ctx = doc().ctx();
    pdf_obj* action = fo::get(ctx, dict(), "A");
    return fo::is_dict(ctx, action) ? doc().get_action_from_object(action) : nullptr;
}

PdfAction* CPdfFormField::GetAAction(PdfActionEventType event)
{
    if (const auto cached = _aactions.find(event); cached != _aactions.end())
        return cached->second;
    const PdfActionEventType trigger = CPdfAction::map_aaction_type(event);
    const char* key = CPdfAction::aaction_key(trigger);
    if (!key)
        return nullptr;
    fz_context* ctx = doc().ctx();
    pdf_obj* action = fo::get(ctx, inherited(ctx, dict(), "AA"), key);
    if (!fo::is_dict(ctx, action))
        return nullptr;
    CPdfAction* made = doc().get_action_from_object(action);
    _aactions[trigger] = made;
    return made;
}

int CPdfFormField::GetMaxLength()
{
    fz_context* ctx = doc().ctx();
    if (pdf_obj* max = inherited(ctx, dict(), "MaxLen"))
        return fo::integer(ctx, max);
    for (const auto& control : _controls)
        if (pdf_obj* max = fo::get(ctx, control.get(), "MaxLen"))
            return fo::integer(ctx, max);
    return 0;
}

int CPdfFormField::GetWidgetExportValue(PdfAnnot* annot, char16_t* buffer, int len)
{
    if (!annot)
        KV_PDF_RAISE("CPdfFormField::GetWidgetExportValue", kPdfErrorMalformedInput);
    if (_type != kFieldRadio && _type != kFieldCheck)
        KV_PDF_RAISE("CPdfFormField::get_widget_export_value", kPdfErrorInvalidFormField);
    CPdfAnnot* engine = annot_from_handle(annot);
    if (!engine)
        KV_PDF_RAISE("CPdfFormField::GetWidgetExportValue", kPdfErrorInvalidAnnot);
    fz_context* ctx = doc().ctx();
    for (int i = 0; i < GetNumExportValues(); ++i)
        if (fo::same(ctx, _controls[static_cast<std::size_t>(i)].get(), engine->dict()))
            return copy_wstring_to_buffer(export_value(i), buffer, len);
    return copy_wstring_to_buffer(u"", buffer, len);
}

PdsDictionary* CPdfFormField::GetObject()
{
    CPdsDictionary* d = doc().wrap_dict(dict());
    return d ? static_cast<PdsDictionary*>(d) : nullptr;
}

int CPdfFormField::GetExportValue(int index, char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(export_value(index), buffer, len);
}

void CPdfFormField::emit_change(PdfEventType type)
{
    auto event = std::make_unique<CPsEvent>(type);
    event->set_doc(&doc());
    if (CPdsDictionary* d = doc().wrap_dict(dict()))
        event->set_object(d);
    CPdfSDK::instance().emit_event(std::move(event));
}

void CPdfFormField::NotifyWillChange(const char16_t* key)
{
    if (!key)
        KV_PDF_RAISE("CPdfFormField::NotifyWillChange", kPdfErrorMalformedInput);
    emit_change(kEventFormFieldWillChange);
}

void CPdfFormField::NotifyDidChange(const char16_t* key, int err)
{
    if (!key)
        KV_PDF_RAISE("CPdfFormField::NotifyDidChange", kPdfErrorMalformedInput);
    emit_change(kEventFormFieldDidChange);
    if (err == 0 && wide_view(key) == u"V")
        regenerate_appearances();
}

bool CPdfFormField::SetValue(const char16_t* value)
{
    if (!value)
        KV_PDF_RAISE("CPdfFormField::SetValue", kPdfErrorMalformedInput);
    set_value(wide_view(value));
    return true;
}

void CPdfFormField::set_value(std::u16string_view value)
{
    emit_change(kEventFormFieldWillChange);
    switch (_type) {
    case kFieldCheck:
    case kFieldRadio:
        set_check_value(value);
        break;
    case kFieldList:
        set_choice_value(value, false);
        break;
    case kFieldText:
    case kFieldCombo:
        set_choice_value(value, true);
        break;
    default:
        break;
    }
    emit_change(kEventFormFieldDidChange);
    regenerate_appearances();
}

void CPdfFormField::set_check_value(std::u16string_view value)
{
    fz_context* ctx = doc().ctx();
    std::string checked;
    bool found = false;
    for (int i = 0; i < GetNumExportValues(); ++i) {
        pdf_obj* widget = _controls[static_cast<std::size_t>(i)].get();
        CPdsDictionary* w = doc().wrap_dict(widget);
        if (!w)
            continue;
        std::string state = "Off";
        if (!found && export_value(i) == value) {
            found = true;
            state = on_state(ctx, widget);
            if (state.empty())
                state = "Yes";
            checked = state;
        }
        if (fo::name(ctx, fo::get(ctx, widget, "AS")) != state)
            w->set_element("AS", pds_new_name(ctx, state).get());
    }
    // V names the checked state, where every reader of the field looks.
    if (CPdsDictionary* d = doc().wrap_dict(dict()))
        d->set_element("V", pds_new_name(ctx, found ? checked : std::string("Off")).get());
}

void CPdfFormField::set_choice_value(std::u16string_view value, bool write_text)
{
    fz_context* ctx = doc().ctx();
    CPdsDictionary* d = doc().wrap_dict(dict());
    if (!d)
        KV_PDF_RAISE("CPdfFormField::SetValue", kPdfErrorInvalidFormField);
    int match = -1;
    for (int i = 0; i < option_count(); ++i) {
        if (option_text(i, 0) == value) {
            match = i;
            break;
        }
    }
    if (!write_text && match < 0)
        return;
    d->set_element("V", pds_new_text_string(ctx, value).get());
    if (_type == kFieldText && (flags() & kFlagRichText))
        d->set_element("RV", pds_new_text_string(ctx, value).get());
    if (match >= 0) {
        PdfObjPtr selection = pds_new_array(ctx, doc().doc());
        fz_guard(ctx, "CPdfFormField::SetValue", kPdfErrorUnknown,
                 [&]() noexcept { pdf_array_push_int(ctx, selection.get(), match); });
        d->set_element("I", selection.get());
    } else {
        d->remove_element("I");
    }
}

CPdfFormField* form_field_from_handle(PdfFormField* handle) noexcept
{
    return dynamic_cast<CPdfFormField*>(handle);
}
