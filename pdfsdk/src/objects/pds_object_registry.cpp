#include "objects/pds_object_registry.h"

#include "objects/pds_array.h"
#include "objects/pds_boolean.h"
#include "objects/pds_change_tracking.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_event_raise.h"
#include "objects/pds_name.h"
#include "objects/pds_null.h"
#include "objects/pds_number.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "objects/pds_string.h"
#include "sdk/ps_fz_context.h"

namespace {

// References to references are followed this far, as MuPDF itself does.
constexpr int kMaxReferenceChain = 10;

constexpr const char* kPlace = "CPdfSDK::get_ptr_for_object";

} // namespace

CPdsObjectRegistry::CPdsObjectRegistry(pdf_document* doc)
    : _doc(pdf_keep_document(CPsFzContext::base(), doc))
{
}

CPdsObjectRegistry::~CPdsObjectRegistry()
{
    _lifetime.reset();
    _by_obj.clear();
    _by_value.clear();
    _wrappers.clear();
    pdf_drop_document(CPsFzContext::base(), _doc);
}

fz_context* CPdsObjectRegistry::ctx() const noexcept
{
    return CPsFzContext::base();
}

void CPdsObjectRegistry::set_flags(int flags)
{
    if (flags == _flags)
        return;
    pds_raise_event(kEventDocWillChangeFlags, _pdf_doc, nullptr, {}, -1);
    _flags = flags;
    pds_raise_event(kEventDocDidChangeFlags, _pdf_doc, nullptr, {}, -1);
}

bool CPdsObjectRegistry::is_trailer(pdf_obj* obj) const noexcept
{
    try {
        return fz_guard(ctx(), "CPdsObjectRegistry::is_trailer", kPdfErrorUnknown, [&]() noexcept { return pdf_trailer(ctx(), _doc) == obj; });
    } catch (...) {
        return false;
    }
}

CPdsObject* CPdsObjectRegistry::find(pdf_obj* obj) const noexcept
{
    if (pdf_is_static(obj))
        return nullptr;
    const auto found = _by_obj.find(obj);
    return found == _by_obj.end() ? nullptr : found->second;
}

CPdsObject* CPdsObjectRegistry::make(pdf_obj* obj, int id, int gen, bool modified)
{
    fz_context* c = ctx();
    enum Kind { kOther, kBool, kNumber, kString, kName, kArray, kDict, kStream };
    const int kind = fz_guard(c, "CPdsObjectRegistry::make", kPdfErrorUnknown, [&]() noexcept {
        if (pdf_is_bool(c, obj))
            return int(kBool);
        if (pdf_is_number(c, obj))
            return int(kNumber);
        if (pdf_is_string(c, obj))
            return int(kString);
        if (pdf_is_name(c, obj))
            return int(kName);
        if (pdf_is_array(c, obj))
            return int(kArray);
        if (pdf_is_dict(c, obj))
            return id > 0 && pdf_obj_num_is_stream(c, _doc, id) ? int(kStream) : int(kDict);
        return int(kOther);
    });
    std::unique_ptr<CPdsObject> wrapper;
    switch (kind) {
    case kBool:
        wrapper = std::make_unique<CPdsBoolean>(*this, obj, id, gen, modified);
        break;
    case kNumber:
        wrapper = std::make_unique<CPdsNumber>(*this, obj, id, gen, modified);
        break;
    case kString:
        wrapper = std::make_unique<CPdsString>(*this, obj, id, gen, modified);
        break;
    case kName:
        wrapper = std::make_unique<CPdsName>(*this, obj, id, gen, modified);
        break;
    case kArray:
        wrapper = std::make_unique<CPdsArray>(*this, obj, id, gen, modified);
        break;
    case kDict:
        wrapper = std::make_unique<CPdsDictionary>(*this, obj, id, gen, modified);
        break;
    case kStream:
        wrapper = std::make_unique<CPdsStream>(*this, obj, id, gen, modified);
        break;
    default:
        wrapper = std::make_unique<CPdsNull>(*this, id, gen, modified);
        break;
    }
    return keep_wrapper(std::move(wrapper));
}

CPdsObject* CPdsObjectRegistry::keep_wrapper(std::unique_ptr<CPdsObject> wrapper)
{
    _wrappers.push_back(std::move(wrapper));
    return _wrappers.back().get();
}

int CPdsObjectRegistry::indirect_number(pdf_obj* obj) const
{
    fz_context* c = ctx();
    return fz_guard(c, "CPdsObjectRegistry::indirect_number", kPdfErrorUnknown, [&]() noexcept {
        if (!pdf_is_dict(c, obj) && !pdf_is_array(c, obj))
            return 0;
        const int num = pdf_obj_parent_num(c, obj);
        if (num <= 0 || num >= pdf_xref_len(c, _doc))
            return 0;
        return pdf_get_xref_entry_no_null(c, _doc, num)->obj == obj ? num : 0;
    });
}

CPdsObject* CPdsObjectRegistry::wrap_resolved(pdf_obj* obj, int num)
{
    fz_context* c = ctx();
    const int gen = fz_guard(c, "CPdsObjectRegistry::wrap", kPdfErrorUnknown, [&]() noexcept {
        return static_cast<int>(pdf_get_xref_entry_no_null(c, _doc, num)->gen);
    });
    if (pdf_is_static(obj)) {
        CPdsObject*& slot = _by_value[{nullptr, obj, num}];
        if (!slot)
            slot = make(obj, num, gen, false);
        return slot;
    }
    CPdsObject*& slot = _by_obj[obj];
    if (!slot)
        slot = make(obj, num, gen, false);
    return slot;
}

CPdsObject* CPdsObjectRegistry::wrap(pdf_obj* element, CPdsObject* container)
{
    fz_context* c = ctx();
    if (fz_guard(c, "CPdsObjectRegistry::wrap", kPdfErrorUnknown, [&]() noexcept { return pdf_is_indirect(c, element); })) {
        pdf_obj* target = element;
        int num = 0;
        for (int hops = 0; hops < kMaxReferenceChain; ++hops) {
            const bool indirect = fz_guard(c, "CPdsObjectRegistry::wrap", kPdfErrorUnknown, [&]() noexcept {
                if (!pdf_is_indirect(c, target))
                    return false;
                num = pdf_to_num(c, target);
                target = pdf_resolve_indirect(c, target);
                return true;
            });
            if (!indirect)
                break;
        }
        // A reference to a missing object, a null or a further reference is nothing.
        if (!target || fz_guard(c, "CPdsObjectRegistry::wrap", kPdfErrorUnknown, [&]() noexcept { return pdf_is_indirect(c, target); }))
            return nullptr;
        return wrap_resolved(target, num);
    }
    if (!element)
        return nullptr;
    if (pdf_is_static(element)) {
        CPdsObject*& slot = _by_value[{container ? container->obj() : nullptr, element, 0}];
        if (!slot) {
            slot = make(element, 0, 0, false);
            slot->set_parent(container);
        }
        return slot;
    }
    if (CPdsObject* known = find(element))
        return known;
    // Other engine code may hand over a document's object already resolved.
    if (const int num = indirect_number(element))
        return wrap_resolved(element, num);
    CPdsObject* wrapper = make(element, 0, 0, false);
    wrapper->set_parent(container);
    _by_obj[element] = wrapper;
    return wrapper;
}

CPdsObject* CPdsObjectRegistry::wrap_null(CPdsObject& container)
{
    CPdsObject*& slot = _by_value[{container.obj(), PDF_NULL, 0}];
    if (!slot) {
        slot = make(PDF_NULL, 0, 0, false);
        slot->set_parent(&container);
    }
    return slot;
}

CPdsObject* CPdsObjectRegistry::wrap_indirect(int num)
{
    fz_context* c = ctx();
    const bool valid = fz_guard(c, "CPdsObjectRegistry::wrap_indirect", kPdfErrorUnknown, [&]() noexcept {
        return num > 0 && num < pdf_xref_len(c, _doc);
    });
    if (!valid)
        return nullptr;
    PdfObjPtr reference = pds_new_reference(c, _doc, num, 0);
    return wrap(reference.get(), nullptr);
}

CPdsObject* CPdsObjectRegistry::adopt(PdfObjPtr obj, CPdsObject* container)
{
    const bool modified = !CPdsChangeTracking::is_loading();
    pdf_obj* value = obj.get();
    CPdsObject* wrapper = nullptr;
    if (pdf_is_static(value)) {
        CPdsObject*& slot = _by_value[{container ? container->obj() : nullptr, value, 0}];
        if (!slot)
            slot = make(value, 0, 0, modified);
        wrapper = slot;
    } else {
        CPdsObject*& slot = _by_obj[value];
        if (!slot)
            slot = make(value, 0, 0, modified);
        wrapper = slot;
    }
    wrapper->set_parent(container);
    return wrapper;
}

CPdsObject* CPdsObjectRegistry::create_object(PdfObjPtr obj, bool indirect)
{
    fz_context* c = ctx();
    const bool modified = !CPdsChangeTracking::is_loading();
    if (indirect) {
        const int num = fz_guard(c, "CPdsObjectRegistry::create_object", kPdfErrorUnknown, [&]() noexcept {
            pdf_obj* reference = pdf_add_object(c, _doc, obj.get());
            const int n = pdf_to_num(c, reference);
            pdf_drop_obj(c, reference);
            return n;
        });
        CPdsObject*& slot = pdf_is_static(obj.get()) ? _by_value[{nullptr, obj.get(), num}] : _by_obj[obj.get()];
        if (!slot)
            slot = make(obj.get(), num, 0, modified);
        return slot;
    }
    // MuPDF's constants are shared by every use; an unplaced one still
    // needs a wrapper of its own, which no lookup returns.
    CPdsObject* wrapper = nullptr;
    if (pdf_is_static(obj.get())) {
        wrapper = make(obj.get(), 0, 0, modified);
    } else {
        CPdsObject*& slot = _by_obj[obj.get()];
        if (!slot)
            slot = make(obj.get(), 0, 0, modified);
        wrapper = slot;
    }
    wrapper->set_unplaced(true);
    return wrapper;
}

CPdsObject* CPdsObjectRegistry::create_stream(CPdsObject* dict, const std::uint8_t* data, std::size_t size)
{
    if (dict && (&dict->registry() != this || dict->kind() != kPdsDictionary || dict->id() != 0 || !dict->is_unplaced()))
        KV_PDF_RAISE("CPdfSDK::get_ptr_for_object", kPdfErrorInvalidObject);
    fz_context* c = ctx();
    const bool modified = !CPdsChangeTracking::is_loading();
    PdfObjPtr obj = dict ? pdf_keep(dict->obj()) : pds_new_dict(c, _doc);
    const int num = fz_guard(c, "CPdfDoc::CreateStreamObject", kPdfErrorUnknown, [&]() noexcept {
        fz_buffer* buffer = nullptr;
        pdf_obj* reference = nullptr;
        volatile int n = 0;
        fz_var(buffer);
        fz_var(reference);
        fz_try(c)
        {
            buffer = fz_new_buffer_from_copied_data(c, data, size);
            reference = pdf_add_stream(c, _doc, buffer, obj.get(), 1);
            n = pdf_to_num(c, reference);
        }
        fz_always(c)
        {
            pdf_drop_obj(c, reference);
            fz_drop_buffer(c, buffer);
        }
        fz_catch(c) { fz_rethrow(c); }
        return static_cast<int>(n);
    });
    // The dictionary's wrapper stays valid over what is now the stream's
    // dictionary; lookups of that pdf_obj find the stream.
    CPdsObject* stream = make(obj.get(), num, 0, modified);
    _by_obj[obj.get()] = stream;
    if (dict) {
        dict->set_unplaced(false);
        dict->set_parent(stream);
    }
    return stream;
}

PdfObjPtr CPdsObjectRegistry::placement_element(const CPdsObject& value, const CPdsObject& container) const
{
    if (&value.registry() != this || &container.registry() != this)
        KV_PDF_RAISE(kPlace, kPdfErrorInvalidObject);
    if (value.id() != 0)
        return pds_new_reference(ctx(), _doc, value.id(), value.gen());
    if (!value.is_unplaced())
        KV_PDF_RAISE(kPlace, kPdfErrorInvalidObject);
    // A container inside value (or value itself) would make the direct
    // objects a cycle, which MuPDF cannot hold.
    for (const CPdsObject* above = &container; above && above->id() == 0; above = above->parent())
        if (above == &value || above->obj() == value.obj())
            KV_PDF_RAISE(kPlace, kPdfErrorInvalidObject);
    return pdf_keep(value.obj());
}

void CPdsObjectRegistry::placed(CPdsObject& value, CPdsObject& container) noexcept
{
    if (value.id() != 0)
        return;
    value.set_unplaced(false);
    value.set_parent(&container);
}

void CPdsObjectRegistry::link(pdf_obj* element, CPdsObject& container) noexcept
{
    if (CPdsObject* wrapper = find(element); wrapper && wrapper->id() == 0)
        wrapper->set_parent(&container);
}

void CPdsObjectRegistry::unlink(pdf_obj* element, const CPdsObject& container) noexcept
{
    if (CPdsObject* wrapper = find(element); wrapper && wrapper->parent() == &container)
        wrapper->set_parent(nullptr);
}
