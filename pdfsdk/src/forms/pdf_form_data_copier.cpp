#include "forms/pdf_form_data_copier.h"

#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

namespace {
constexpr const char* kCopierFunction = "fix_copied_references";
}

int CPdfFormDataCopier::mapped(int source_num) const
{
    const auto found = _map.find(source_num);
    return found == _map.end() ? 0 : found->second;
}

PdfObjPtr CPdfFormDataCopier::copy(pdf_obj* value)
{
    if (!value)
        return nullptr;
    const bool indirect = fz_guard(_ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_is_indirect(_ctx, value) != 0; });
    return indirect ? copy_reference(value) : copy_direct(value, nullptr);
}

PdfObjPtr CPdfFormDataCopier::copy_reference(pdf_obj* reference)
{
    fz_context* ctx = _ctx;
    const int num =
        fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_to_num(ctx, reference); });
    if (const int made = mapped(num))
        return PdfObjPtr(fz_guard(ctx, kCopierFunction, kPdfErrorUnknown,
                                  [&]() noexcept { return pdf_new_indirect(ctx, _target, made, 0); }));
    pdf_obj* resolved = nullptr;
    bool stream = false;
    // A broken or missing object reads as nothing.
    fz_attempt(ctx, [&]() noexcept {
        pdf_obj* found = pdf_resolve_indirect(ctx, reference);
        resolved = found && !pdf_is_null(ctx, found) ? found : nullptr;
        stream = resolved && pdf_obj_num_is_stream(ctx, _source, num);
    });
    if (!resolved || !_guard.first_visit(static_cast<std::uint64_t>(num)))
        return nullptr;
    const int made = fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_create_object(ctx, _target); });
    _map[num] = made;
    PdfObjPtr copied = copy_direct(resolved, nullptr);
    fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_update_object(ctx, _target, made, copied ? copied.get() : PDF_NULL);
    });
    PdfObjPtr ref(fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_indirect(ctx, _target, made, 0); }));
    if (stream) {
        fz_buffer* raw = nullptr;
        if (fz_attempt(ctx, [&]() noexcept { raw = pdf_load_raw_stream_number(ctx, _source, num); })) {
            // The data as stored, under the filters its dictionary names.
            const bool updated = fz_attempt(ctx, [&]() noexcept { pdf_update_stream(ctx, _target, ref.get(), raw, 1); });
            fz_drop_buffer(ctx, raw);
            if (!updated)
                KV_PDF_RAISE(kCopierFunction, kPdfErrorUnknown);
        }
    }
    return ref;
}

PdfObjPtr CPdfFormDataCopier::copy_direct(pdf_obj* value, const std::set<std::string>* skip)
{
    fz_context* ctx = _ctx;
    const auto level = _guard.descend();
    int kind = 0; // 1 dictionary, 2 array, 0 anything else
    int n = 0;
    fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept {
        if (pdf_is_dict(ctx, value)) {
            kind = 1;
            n = pdf_dict_len(ctx, value);
        } else if (pdf_is_array(ctx, value)) {
            kind = 2;
            n = pdf_array_len(ctx, value);
        }
    });
    if (kind == 0)
        return pds_deep_copy(ctx, value);
    // An annotation reached through another (a popup, a reply) leaves its
    // page behind too: following P would copy the page tree and every
    // page with it.
    static const std::set<std::string> kPage{"P"};
    if (!skip && kind == 1) {
        const bool annotation = fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept {
            return pdf_dict_get(ctx, value, PDF_NAME(Subtype)) && pdf_dict_get(ctx, value, PDF_NAME(Rect));
        });
        if (annotation)
            skip = &kPage;
    }
    PdfObjPtr out(fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept {
        return kind == 1 ? pdf_new_dict(ctx, _target, n) : pdf_new_array(ctx, _target, n);
    }));
    for (int i = 0; i < n; ++i) {
        pdf_obj* key = nullptr;
        pdf_obj* element = nullptr;
        fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept {
            if (kind == 1) {
                key = pdf_dict_get_key(ctx, value, i);
                element = pdf_dict_get_val(ctx, value, i);
            } else {
                element = pdf_array_get(ctx, value, i);
            }
        });
        if (kind == 1 && skip && skip->count(pds_name_bytes(ctx, key)))
            continue;
        PdfObjPtr copied = copy(element);
        fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept {
            if (kind == 1)
                pdf_dict_put(ctx, out.get(), key, copied ? copied.get() : PDF_NULL);
            else
                pdf_array_push(ctx, out.get(), copied ? copied.get() : PDF_NULL);
        });
    }
    return out;
}

int CPdfFormDataCopier::copy_indirect_dict(pdf_obj* dict, int source_num, const std::set<std::string>& skip)
{
    fz_context* ctx = _ctx;
    const int made = fz_guard(ctx, kCopierFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_create_object(ctx, _target); });
    if (source_num > 0) {
        _map[source_num] = made;
        _guard.first_visit(static_cast<std::uint64_t>(source_num));
    }
    PdfObjPtr copied = copy_direct(dict, &skip);
    fz_guard(ctx, kCopierFunction, kPdfErrorUnknown,
             [&]() noexcept { pdf_update_object(ctx, _target, made, copied.get()); });
    return made;
}
