/*
 * Copies an object and what it refers to from one document into another. Direct values are copied
 * by recursion; an indirect object gets a number in the destination at once, is noted in the
 * shared map and waits in a queue until its body is filled in. The map outlives a single copy, so
 * later copies with the same map reuse objects already brought over. Cycles end at the map, and
 * long reference chains cost queue entries instead of stack depth.
 */
#include "document/pdf_object_copier.h"

#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <string_view>

namespace {

constexpr const char* kCopy = "CPdfDoc::copy_object";

// kNone stands for null and for anything not recognised; both are copied as null.
enum Kind { kNone, kReference, kStatic, kInt, kReal, kString, kName, kArray, kDict };

Kind kind_of(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, kCopy, kPdfErrorUnknown, [&]() noexcept {
        if (!obj || pdf_is_null(ctx, obj))
            return kNone;
        // Tested before the types below, because MuPDF's type checks look through a reference and
        // would report the kind of its target.
        if (pdf_is_indirect(ctx, obj))
            return kReference;
        // Booleans and MuPDF's standard names are shared constants.
        if (pdf_is_static(obj))
            return kStatic;
        if (pdf_is_int(ctx, obj))
            return kInt;
        if (pdf_is_real(ctx, obj))
            return kReal;
        if (pdf_is_string(ctx, obj))
            return kString;
        if (pdf_is_name(ctx, obj))
            return kName;
        if (pdf_is_array(ctx, obj))
            return kArray;
        if (pdf_is_dict(ctx, obj))
            return kDict;
        return kNone;
    });
}

// Takes over the reference a pdf_new_ function returns, without adding another.
PdfObjPtr made(pdf_obj* obj) noexcept
{
    return PdfObjPtr(obj);
}

} // namespace

CPdfObjectCopier::CPdfObjectCopier(pdf_document* dest, pdf_document* source, std::map<int, int>& map,
                                   const CPdfCopySkipSet& skip)
    : _ctx(CPsFzContext::base())
    , _dest(dest)
    , _source(source)
    , _map(map)
    , _skip(skip)
{
}

// Tells whether obj is the body of a numbered object, and gives that number or 0. The parent
// number alone is not enough, since nested containers carry it too: a dictionary inside object 12
// reports 12, but the xref entry of 12 holds the outer object, so the result is 0.
int CPdfObjectCopier::indirect_number(fz_context* ctx, pdf_document* doc, pdf_obj* obj)
{
    return fz_guard(ctx, kCopy, kPdfErrorUnknown, [&]() noexcept {
        if (pdf_is_static(obj) || (!pdf_is_dict(ctx, obj) && !pdf_is_array(ctx, obj)))
            return 0;
        const int num = pdf_obj_parent_num(ctx, obj);
        if (num <= 0 || num >= pdf_xref_len(ctx, doc))
            return 0;
        return pdf_get_xref_entry_no_null(ctx, doc, num)->obj == obj ? num : 0;
    });
}

// Lets a caller pair a source object with one it has already made, so that references to the
// source lead there. Numbers of 0 or less are ignored.
void CPdfObjectCopier::register_copy(int source_num, int dest_num)
{
    if (source_num > 0)
        _map[source_num] = dest_num;
}

// A container that is itself an indirect object comes back as a reference to its copy, not as a
// direct duplicate. The queue is emptied before returning, so the result refers to filled objects.
PdfObjPtr CPdfObjectCopier::copy(pdf_obj* obj)
{
    try {
        PdfObjPtr result;
        if (const int num = indirect_number(_ctx, _source, obj))
            result = copy_reference(num, obj, true);
        else
            result = copy_value(obj, true);
        drain();
        return result;
    } catch (...) {
        // Objects not filled yet must not be found by a later copy.
        for (const Pending& pending : _pending)
            _map.erase(pending.source_num);
        _pending.clear();
        throw;
    }
}

PdfObjPtr CPdfObjectCopier::copy_value(pdf_obj* obj, bool skip)
{
    switch (kind_of(_ctx, obj)) {
    case kNone:
        return PdfObjPtr(PDF_NULL);
    case kReference: {
        const int num = fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_to_num(_ctx, obj); });
        // Looked up before resolving, so a mapped object need not be read from the source again. A
        // mapped number of 0 counts as not copied.
        if (const auto found = _map.find(num); found != _map.end() && found->second != 0)
            return pds_new_reference(_ctx, _dest, found->second, 0);
        return copy_reference(num, pds_resolve(_ctx, obj), skip);
    }
    case kStatic:
        // A shared constant belongs to no document and is not reference counted, so it is used as
        // it is.
        return PdfObjPtr(obj);
    case kInt:
        return made(fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_new_int(_ctx, pdf_to_int64(_ctx, obj)); }));
    case kReal:
        return made(fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_new_real(_ctx, pdf_to_real(_ctx, obj)); }));
    case kString:
        return made(fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept {
            // The size goes along because PDF strings may contain zero bytes.
            std::size_t size = 0;
            const char* bytes = pdf_to_string(_ctx, obj, &size);
            return pdf_new_string(_ctx, bytes, size);
        }));
    case kName:
        return made(fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_new_name(_ctx, pdf_to_name(_ctx, obj)); }));
    case kArray:
        return copy_array(obj, skip);
    case kDict:
        return copy_dict(obj, skip, skip, false);
    }
    return PdfObjPtr(PDF_NULL);
}

// Queues the object instead of copying its body here. The map is checked again because copy()
// comes in directly with a number.
PdfObjPtr CPdfObjectCopier::copy_reference(int num, pdf_obj* target, bool skip)
{
    if (const auto found = _map.find(num); found != _map.end() && found->second != 0)
        return pds_new_reference(_ctx, _dest, found->second, 0);
    // A missing object, an indirect null or a chain of references too long
    // to follow is copied as a direct null.
    const Kind kind = kind_of(_ctx, target);
    if (kind == kNone || kind == kReference)
        return PdfObjPtr(PDF_NULL);
    // Registered before anything inside is copied: a path back to this
    // object ends in a reference to the copy.
    const int dest_num = fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_create_object(_ctx, _dest); });
    // If source object 5 becomes 12 and refers to 7, which refers back to 5, then filling 7's copy
    // finds 12 in the map and stops there.
    _map[num] = dest_num;
    _pending.push_back({num, dest_num, skip});
    return pds_new_reference(_ctx, _dest, dest_num, 0);
}

void CPdfObjectCopier::drain()
{
    while (!_pending.empty()) {
        // The entry leaves the queue only after it is filled: if fill throws, copy() still finds
        // it there and removes its number from the map. Filling may append further entries, which
        // this loop then reaches.
        const Pending next = _pending.front();
        fill(next);
        _pending.pop_front();
    }
}

void CPdfObjectCopier::fill(const Pending& pending)
{
    PdfObjPtr reference = pds_new_reference(_ctx, _source, pending.source_num, 0);
    pdf_obj* target = pds_resolve(_ctx, reference.get());
    const Kind kind = kind_of(_ctx, target);
    PdfObjPtr body;
    // The number of the resolved target, which differs from the pending one when that object is
    // itself a reference to another.
    const int stream_num = kind == kDict ? indirect_number(_ctx, _source, target) : 0;
    const bool is_stream = stream_num > 0 && fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept {
        return pdf_obj_num_is_stream(_ctx, _source, stream_num) != 0;
    });
    if (kind == kArray)
        body = copy_array(target, false); // inside an indirect array nothing is skipped
    else if (kind == kDict)
        body = copy_dict(target, pending.skip, pending.skip && !is_stream, is_stream);
    else
        body = copy_value(target, false); // a number stays an integer or a real
    // The body goes in before the data, since pdf_update_stream works on the dictionary already
    // stored under the number.
    fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { pdf_update_object(_ctx, _dest, pending.dest_num, body.get()); });
    if (!is_stream)
        return;
    // The data as stored: decrypted, still encoded, its /Filter kept.
    fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept {
        fz_buffer* data = pdf_load_raw_stream_number(_ctx, _source, stream_num);
        fz_try(_ctx)
        {
            pdf_obj* dest = pdf_new_indirect(_ctx, _dest, pending.dest_num, 0);
            // The final 1 marks the data as already encoded, so MuPDF leaves the filter entries in
            // place. The nested blocks release the reference and the buffer on failure as well.
            fz_try(_ctx) { pdf_update_stream(_ctx, _dest, dest, data, 1); }
            fz_always(_ctx) { pdf_drop_obj(_ctx, dest); }
            fz_catch(_ctx) { fz_rethrow(_ctx); }
        }
        fz_always(_ctx) { fz_drop_buffer(_ctx, data); }
        fz_catch(_ctx) { fz_rethrow(_ctx); }
    });
}

// skip drops listed keys from this dictionary, while skip_values carries the rule on to its direct
// values and what they refer to. For a stream, fill() passes the second as false: its own keys are
// filtered, but the contents of its values are copied whole.
PdfObjPtr CPdfObjectCopier::copy_dict(pdf_obj* dict, bool skip, bool skip_values, bool is_stream)
{
    // The level lasts until this call returns, so it measures direct nesting. Queued objects are
    // filled after the recursion has unwound and start again from the top.
    auto level = _guard.descend();
    const int count = fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_dict_len(_ctx, dict); });
    PdfObjPtr result = made(fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_new_dict(_ctx, _dest, count); }));
    for (int i = 0; i < count; ++i) {
        pdf_obj* key = nullptr;
        pdf_obj* value = nullptr;
        const char* name = fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept {
            key = pdf_dict_get_key(_ctx, dict, i);
            value = pdf_dict_get_val(_ctx, dict, i);
            return pdf_to_name(_ctx, key);
        });
        const std::string_view text(name ? name : "");
        if (skip && _skip.contains(text))
            continue;
        // The stream's own length is set from the data copied with it.
        if (is_stream && text == "Length")
            continue;
        PdfObjPtr copied = copy_value(value, skip_values);
        // The source's key object can be used directly because a name belongs to no document. The
        // dictionary takes its own reference to the value.
        fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { pdf_dict_put(_ctx, result.get(), key, copied.get()); });
    }
    return result;
}

// Elements keep their positions: one that cannot be resolved becomes null instead of being left
// out, so later indexes do not shift.
PdfObjPtr CPdfObjectCopier::copy_array(pdf_obj* array, bool skip)
{
    auto level = _guard.descend();
    const int count = fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_array_len(_ctx, array); });
    PdfObjPtr result = made(fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_new_array(_ctx, _dest, count); }));
    for (int i = 0; i < count; ++i) {
        pdf_obj* element = fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { return pdf_array_get(_ctx, array, i); });
        PdfObjPtr copied = copy_value(element, skip);
        fz_guard(_ctx, kCopy, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(_ctx, result.get(), copied.get()); });
    }
    return result;
}
