/*
 * Reserves the space a signed save fills in later, before the real signature exists. init makes a
 * trial signature to learn the size, adds a field that is also its own widget, an empty appearance
 * and a signature dictionary with placeholder Contents and ByteRange, then returns the
 * dictionary's object number. It keeps object numbers instead of pointers, and remove uses them to
 * undo the work if signing fails. A MuPDF error jumps past C++ destructors, so strings and vectors
 * are built outside the guarded code.
 */
#include "security/pdf_dig_sig_widget.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"
#include "security/pdf_dig_sig.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

// Removes the references to object num from array.
void drop_references(fz_context* ctx, pdf_obj* array, int num)
{
    // Runs from the end because a deletion shifts later entries down. With matches at 1 and 2,
    // counting up would delete 1 and then step over the other, which has moved to 1. A missing
    // array has length 0 and is left alone.
    for (int i = pdf_array_len(ctx, array) - 1; i >= 0; --i) {
        pdf_obj* item = pdf_array_get(ctx, array, i);
        if (pdf_is_indirect(ctx, item) && pdf_to_num(ctx, item) == num)
            pdf_array_delete(ctx, array, i);
    }
}

constexpr const char* kSigWidgetFunction = "CPdfDigSigWidget::init";

// Looks only at the direct entries of fields, not at their children. An entry without a T reads as
// an empty string, so it matches no generated name.
bool name_taken(fz_context* ctx, pdf_obj* fields, const char* name) noexcept
{
    const int count = pdf_array_len(ctx, fields);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(pdf_dict_get_text_string(ctx, pdf_array_get(ctx, fields, i), PDF_NAME(T)), name) == 0)
            return true;
    return false;
}

std::string utf8_of(const std::u16string& text)
{
    return to_utf8_bytestring(text.c_str());
}

} // namespace

int CPdfDigSigWidget::init(CPdfBaseDigSigCore& signature)
{
    // The page count is checked first because looking up page 0 of an empty document throws. The
    // page object is borrowed, so nothing here drops it.
    pdf_obj* first_page = fz_guard(_ctx, kSigWidgetFunction, kPdfErrorIndexOutOfBounds, [&]() noexcept {
        return pdf_count_pages(_ctx, _doc) > 0 ? pdf_lookup_page_obj(_ctx, _doc, 0) : nullptr;
    });
    if (!first_page)
        KV_PDF_RAISE(kSigWidgetFunction, kPdfErrorIndexOutOfBounds);

    // The room the signature needs: a signature over two one-byte chunks.
    static const std::uint8_t kZero[2] = {0, 0};
    CPdfSignInput probe;
    probe.ranges.push_back({nullptr, 0, 1, kZero});
    probe.ranges.push_back({nullptr, 0, 1, kZero + 1});
    // Sizing happens before the document is changed, so a signature that cannot be made leaves no
    // half-built field. A 2000-byte trial gives 2000 + 1024 = 3024 bytes of room, and 18024 with a
    // time stamp server.
    std::size_t room = signature.sign(probe, 0).size() + kMargin;
    if (signature.has_time_stamp_server())
        room += kTimeStampRoom;
    const std::vector<char> zeros(room, 0);

    const std::string reason = utf8_of(signature.reason());
    const std::string location = utf8_of(signature.location());
    const std::string name = utf8_of(signature.name());
    const std::string contact = utf8_of(signature.contact_info());
    const std::string when = pdf_signing_time(static_cast<std::int64_t>(std::time(nullptr)));

    std::array<char, 32> field_name{};
    const int number = fz_guard(_ctx, kSigWidgetFunction, kPdfErrorOutOfMemory, [&]() noexcept {
        pdf_obj* root = pdf_dict_get(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Root));
        pdf_obj* form = pdf_dict_get(_ctx, root, PDF_NAME(AcroForm));
        if (!pdf_is_dict(_ctx, form)) {
            form = pdf_add_new_dict(_ctx, _doc, 4);
            pdf_dict_put_drop(_ctx, root, PDF_NAME(AcroForm), form);
        }
        if (!(pdf_dict_get_int(_ctx, form, PDF_NAME(SigFlags)) & 3))
            pdf_dict_put_int(_ctx, form, PDF_NAME(SigFlags), 3);
        pdf_obj* fields = pdf_dict_get(_ctx, form, PDF_NAME(Fields));
        if (!pdf_is_array(_ctx, fields))
            fields = pdf_dict_put_array(_ctx, form, PDF_NAME(Fields), 1);
        // Takes the lowest free number: with Sig1 and Sig3 present the result is Sig2. The longest
        // name, "Sig" plus ten digits and the terminator, needs 14 of the 32 bytes.
        for (int n = 1;; ++n) {
            std::snprintf(field_name.data(), field_name.size(), "Sig%d", n);
            if (!name_taken(_ctx, fields, field_name.data()))
                break;
        }

        // One dictionary serves as form field and page annotation, so the same object goes into
        // both Fields and Annots. Each array keeps its own reference; the one held here is dropped
        // at the end.
        pdf_obj* field = pdf_add_new_dict(_ctx, _doc, 10);
        pdf_array_push(_ctx, fields, field);
        pdf_dict_put(_ctx, field, PDF_NAME(Type), PDF_NAME(Annot));
        pdf_dict_put(_ctx, field, PDF_NAME(Subtype), PDF_NAME(Widget));
        pdf_dict_put_rect(_ctx, field, PDF_NAME(Rect), fz_make_rect(0, 0, 0, 0));
        // P is a reference made from the page's number, so the page is pointed to and not copied
        // into the field.
        pdf_dict_put_drop(_ctx, field, PDF_NAME(P), pdf_new_indirect(_ctx, _doc, pdf_to_num(_ctx, first_page), 0));
        pdf_obj* annots = pdf_dict_get(_ctx, first_page, PDF_NAME(Annots));
        // The new array is its own object. After the put its reference belongs to the page, which
        // keeps annots usable for the push below.
        if (!pdf_is_array(_ctx, annots)) {
            annots = pdf_add_new_array(_ctx, _doc, 1);
            pdf_dict_put_drop(_ctx, first_page, PDF_NAME(Annots), annots);
        }
        pdf_array_push(_ctx, annots, field);
        pdf_dict_put(_ctx, field, PDF_NAME(FT), PDF_NAME(Sig));
        pdf_dict_put_int(_ctx, field, PDF_NAME(F), 132); // print, locked
        pdf_dict_put_text_string(_ctx, field, PDF_NAME(T), field_name.data());

        // An empty appearance: the field is invisible.
        pdf_obj* form_dict = pdf_new_dict(_ctx, _doc, 4);
        pdf_dict_put_matrix(_ctx, form_dict, PDF_NAME(Matrix), fz_identity);
        pdf_dict_put_rect(_ctx, form_dict, PDF_NAME(BBox), fz_make_rect(0, 0, 0, 0));
        pdf_dict_put(_ctx, form_dict, PDF_NAME(Type), PDF_NAME(XObject));
        pdf_dict_put(_ctx, form_dict, PDF_NAME(Subtype), PDF_NAME(Form));
        fz_buffer* space = fz_new_buffer_from_copied_data(_ctx, reinterpret_cast<const unsigned char*>(" "), 1);
        pdf_obj* appearance = pdf_add_stream(_ctx, _doc, space, form_dict, 0);
        fz_drop_buffer(_ctx, space);
        pdf_drop_obj(_ctx, form_dict);
        pdf_obj* ap = pdf_dict_put_dict(_ctx, field, PDF_NAME(AP), 1);
        // This hands the appearance's reference over to AP. The pointer stays valid for reading
        // its number below because the field still holds it.
        pdf_dict_put_drop(_ctx, ap, PDF_NAME(N), appearance);

        pdf_obj* value = pdf_add_new_dict(_ctx, _doc, 12);
        pdf_dict_put(_ctx, field, PDF_NAME(V), value);
        pdf_obj* range = pdf_dict_put_array(_ctx, value, PDF_NAME(ByteRange), 4);
        // The real offsets depend on where Contents lands in the written file. The largest int
        // prints as ten digits, so a smaller offset fits in the same width.
        for (int i = 0; i < 4; ++i)
            pdf_array_push_int(_ctx, range, 2147483647);
        pdf_dict_put_drop(_ctx, value, PDF_NAME(Contents), pdf_new_string(_ctx, zeros.data(), zeros.size()));
        pdf_dict_put(_ctx, value, PDF_NAME(Type), PDF_NAME(Sig));
        pdf_dict_put_name(_ctx, value, PDF_NAME(Filter), "Adobe.PPKLite");
        pdf_dict_put_name(_ctx, value, PDF_NAME(SubFilter), "adbe.pkcs7.detached");
        pdf_dict_put_text_string(_ctx, value, PDF_NAME(Reason), reason.c_str());
        pdf_dict_put_text_string(_ctx, value, PDF_NAME(Location), location.c_str());
        pdf_dict_put_text_string(_ctx, value, PDF_NAME(Name), name.c_str());
        pdf_dict_put_text_string(_ctx, value, PDF_NAME(ContactInfo), contact.c_str());
        pdf_dict_put_string(_ctx, value, PDF_NAME(M), when.c_str(), when.size());
        const int num = pdf_to_num(_ctx, value);
        // The numbers are recorded only once the field is complete and must be read before the
        // references are dropped. Until then _field_num stays as it was.
        _field_num = pdf_to_num(_ctx, field);
        _page_num = pdf_to_num(_ctx, first_page);
        _appearance_num = pdf_to_num(_ctx, appearance);
        _value_num = num;
        pdf_drop_obj(_ctx, value);
        pdf_drop_obj(_ctx, field);
        return num;
    });
    // Copied outside the guarded lambda because the assignment may allocate and throw, which a
    // noexcept lambda would turn into termination.
    _name = field_name.data();
    return number;
}

void CPdfDigSigWidget::remove() noexcept
{
    if (_field_num <= 0)
        return;
    fz_try(_ctx)
    {
        // References go first and the objects after them, so neither the form nor the page is left
        // pointing at a deleted object.
        pdf_obj* form = pdf_dict_getp(_ctx, pdf_trailer(_ctx, _doc), "Root/AcroForm");
        drop_references(_ctx, pdf_dict_get(_ctx, form, PDF_NAME(Fields)), _field_num);
        if (_page_num > 0) {
            pdf_obj* page = pdf_load_object(_ctx, _doc, _page_num);
            // The inner try exists only to drop the loaded page on failure too; the error then
            // goes on to the outer catch.
            fz_try(_ctx) { drop_references(_ctx, pdf_dict_get(_ctx, page, PDF_NAME(Annots)), _field_num); }
            fz_always(_ctx) { pdf_drop_obj(_ctx, page); }
            fz_catch(_ctx) { fz_rethrow(_ctx); }
        }
        for (const int num : {_field_num, _appearance_num, _value_num})
            if (num > 0)
                pdf_delete_object(_ctx, _doc, num);
    }
    fz_catch(_ctx) {}
    // Makes a second call do nothing, even when MuPDF failed part of the way.
    _field_num = 0;
}
