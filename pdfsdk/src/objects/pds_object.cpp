#include "objects/pds_object.h"

#include "objects/pds_change_tracking.h"
#include "objects/pds_event_raise.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <algorithm>

void PdfObjDrop::operator()(pdf_obj* obj) const noexcept
{
    pdf_drop_obj(CPsFzContext::base(), obj);
}

PdfObjPtr pdf_keep(pdf_obj* obj) noexcept
{
    return PdfObjPtr(pdf_keep_obj(CPsFzContext::base(), obj));
}

CPdsObject::CPdsObject(CPdsObjectRegistry& registry, pdf_obj* obj, PdfObjectType kind, int id, int gen, bool modified)
    : _registry(&registry)
    , _obj(pdf_keep(obj))
    , _kind(kind)
    , _id(id)
    , _gen(gen)
    , _modified(modified)
{
}

CPdsObject::~CPdsObject() = default;

fz_context* CPdsObject::ctx() const noexcept
{
    return _registry->ctx();
}

CPdsObjectRegistry* CPdsObject::owner() const noexcept
{
    // Parent links form trees (placing refuses a container inside its
    // value), so the walk ends; the bound is for safety only.
    const CPdsObject* object = this;
    for (int hops = 0; object && hops < 1'000'000; ++hops) {
        if (object->id() != 0)
            return &object->registry();
        if (!object->parent())
            return object->registry().is_trailer(object->obj()) ? &object->registry() : nullptr;
        object = object->parent();
    }
    return nullptr;
}

PdfDoc* CPdsObject::owner_doc() const noexcept
{
    CPdsObjectRegistry* doc = owner();
    return doc ? doc->pdf_doc() : nullptr;
}

namespace {

bool modified_deep(CPdsObjectRegistry& registry, pdf_obj* obj, CPsWalkGuard& guard)
{
    if (CPdsObject* wrapper = registry.find(obj)) {
        if (wrapper->is_modified())
            return true;
        if (CPdsStream* stream = as_stream(wrapper); stream && stream->dict().is_modified())
            return true;
    }
    fz_context* ctx = registry.ctx();
    const int count = fz_guard(ctx, "CPdsObject::is_modified_deep", kPdfErrorUnknown, [&]() noexcept {
        return pdf_is_dict(ctx, obj) ? pdf_dict_len(ctx, obj) : pdf_is_array(ctx, obj) ? pdf_array_len(ctx, obj) : 0;
    });
    if (count == 0)
        return false;
    auto level = guard.descend();
    for (int i = 0; i < count; ++i) {
        pdf_obj* element = fz_guard(ctx, "CPdsObject::is_modified_deep", kPdfErrorUnknown, [&]() noexcept {
            pdf_obj* e = pdf_is_dict(ctx, obj) ? pdf_dict_get_val(ctx, obj, i) : pdf_array_get(ctx, obj, i);
            return pdf_is_indirect(ctx, e) ? nullptr : e;
        });
        if (!pdf_is_static(element) && modified_deep(registry, element, guard))
            return true;
    }
    return false;
}

} // namespace

bool CPdsObject::is_modified_deep() const
{
    if (_modified)
        return true;
    CPsWalkGuard guard;
    return modified_deep(registry(), obj(), guard);
}

void CPdsObject::mark_modified()
{
    if (CPdsChangeTracking::is_loading())
        return;
    _modified = true;
    if (CPdsObjectRegistry* doc = owner())
        doc->set_flags(doc->flags() | kDocNeedsSave);
}

void CPdsObject::emit(PdfEventType type, std::string_view key, int index)
{
    if (_registrations.empty())
        return;
    CPdsObjectRegistry* doc = owner();
    if (!doc || doc->is_closing())
        return;
    CPdsObjectRegistry::DeliveryScope delivery(*doc);
    switch (type) {
    case kEventWillDestroy:
        pds_raise_event(kEventObjectWillDestroy, doc->pdf_doc(), handle(), key, index);
        break;
    case kEventWillChange:
        pds_raise_event(kEventObjectWillChange, doc->pdf_doc(), handle(), key, index);
        break;
    case kEventDidChange:
        pds_raise_event(kEventObjectDidChange, doc->pdf_doc(), handle(), key, index);
        break;
    default:
        break;
    }
    const std::string key_text(key);
    _registrations.deliver(type, [&](PdsObjectEventProc proc, void* data) {
        proc(handle(), type, key_text.c_str(), index, data);
    });
}

bool CPdsObject::register_event(PdfEventType type, PdsObjectEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdsObject::RegisterEvent", kPdfErrorMalformedInput);
    return _registrations.add(type, proc, data);
}

bool CPdsObject::unregister_event(PdfEventType type, PdsObjectEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdsObject::UnregisterEvent", kPdfErrorMalformedInput);
    return _registrations.remove(type, proc, data);
}

CPdsObject* pds_object_from_handle(PdsObject* handle) noexcept
{
    return dynamic_cast<CPdsObject*>(handle);
}

CPdsObject& pds_placeable(PdsObject* handle, const char* function)
{
    if (!handle)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    CPdsObject* object = pds_object_from_handle(handle);
    if (!object || object->kind() < kPdsBoolean || object->kind() > kPdsNull)
        KV_PDF_RAISE(function, kPdfErrorInvalidObject);
    return *object;
}
