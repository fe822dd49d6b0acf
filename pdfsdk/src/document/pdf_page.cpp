/*
 * Reads a page's boxes, rotation and resources from its dictionary and the /Pages nodes above it,
 * and ties the page's lifetime to its document. The getters share one upward search,
 * find_inheritable, and each adds its own default and kind check; the default matrix then combines
 * crop box and rotation. Changes are not made on the raw dictionary but through the document's
 * object layer.
 */
#include "document/pdf_page.h"

#include "document/pdf_doc.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_text.h"

#include <string>
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cmath>

namespace {

// Bounds the climb, so a /Parent chain that loops still ends. The page itself is level 0, which
// makes at most 999 dictionaries looked at.
constexpr int kMaxPageParentLevels = 998;

} // namespace

CPdfPage::CPdfPage(CPdfDoc& doc, int number)
    : _doc(doc)
    , _ctx(doc.ctx())
    , _dict(doc.lookup_page(number))
    , _number(number)
{
    if (!_dict)
        KV_PDF_RAISE("CPdfPage::CPdfPage", kPdfErrorInvalidObject);
    // Taken only after the null check: a constructor that raises runs no destructor, so nothing
    // would give these two references back.
    pdf_keep_obj(_ctx, _dict);
    _doc.retain();
}

CPdfPage::~CPdfPage()
{
    _views.clear(); // views outlive their page only when the document goes
    drop_text_extractors();
    _content.reset();
    pdf_drop_obj(_ctx, _dict);
}

int CPdfPage::release()
{
    // The count starts at 0, so a release without a matching retain changes nothing.
    if (_refs == 0)
        return 0;
    if (_refs > 1)
        return --_refs;
    // The last reference: changed objects are written back while the
    // document stays open (a refusal keeps the reference and is reported
    // once: the next release passes the refused page by); then the
    // document's reference goes; when that closed the document, its
    // teardown destroys this page.
    if (_doc.ref_count() > 1 && has_unwritten_changes())
        write_content(false);
    _doc.release();
    if (_doc.ref_count() > 0)
        _doc.remove_page_entry(this); // destroys this page
    return 0;
}

PdfDoc* CPdfPage::GetDoc()
{
    return &_doc;
}

PdsDictionary* CPdfPage::GetObject()
{
    return _doc.wrap_dict(_dict);
}

pdf_obj* CPdfPage::find_inheritable(pdf_obj* key)
{
    pdf_obj* dict = _dict;
    return fz_guard(_ctx, "CPdfPage::find_inheritable", kPdfErrorInvalidPageObject, [&]() noexcept -> pdf_obj* {
        pdf_obj* node = dict;
        for (int level = 0; node && level <= kMaxPageParentLevels; ++level) {
            if (pdf_obj* value = pdf_dict_get(_ctx, node, key))
                return value;
            node = pdf_dict_get(_ctx, node, PDF_NAME(Parent));
            // A parent that is not marked /Type /Pages ends the search, even if it holds the key
            // itself.
            if (!pdf_name_eq(_ctx, pdf_dict_get(_ctx, node, PDF_NAME(Type)), PDF_NAME(Pages)))
                return nullptr;
        }
        return nullptr;
    });
}

bool CPdfPage::read_box(pdf_obj* value, PdfRect& box)
{
    if (!value)
        return false;
    // Not an array, or too short for a rectangle: 0 is a wrong kind.
    const int ok = fz_guard(_ctx, "CPdfPage::read_box", kPdfErrorInvalidPageObject, [&]() noexcept -> int {
        pdf_obj* array = pdf_resolve_indirect(_ctx, value);
        if (!pdf_is_array(_ctx, array) || pdf_array_len(_ctx, array) < 4)
            return 0;
        const fz_rect r = pdf_to_rect(_ctx, array);
        // A rectangle may name any two opposite corners: [612 792 0 0] comes out as left 0, bottom
        // 0, right 612, top 792.
        box.left = std::min(r.x0, r.x1);
        box.right = std::max(r.x0, r.x1);
        box.bottom = std::min(r.y0, r.y1);
        box.top = std::max(r.y0, r.y1);
        return 1;
    });
    if (!ok)
        KV_PDF_RAISE("CPdfPage::read_box", kPdfErrorInvalidPageObject);
    return true;
}

PdfRect CPdfPage::get_media_box()
{
    // US Letter in points, which stands when no /MediaBox is found because read_box then leaves
    // box alone. A value of the wrong kind raises instead.
    PdfRect box{0, 792, 612, 0};
    read_box(find_inheritable(PDF_NAME(MediaBox)), box);
    return box;
}

PdfRect CPdfPage::get_crop_box()
{
    PdfRect box{};
    // Only an absent /CropBox falls back to the media box. One that is present is returned as it
    // is, not clipped to the media box.
    if (!read_box(find_inheritable(PDF_NAME(CropBox)), box))
        box = get_media_box();
    return box;
}

int CPdfPage::raw_rotation()
{
    pdf_obj* value = find_inheritable(PDF_NAME(Rotate));
    if (!value)
        return 0;
    return fz_guard(_ctx, "CPdfPage::raw_rotation", kPdfErrorInvalidPageObject, [&]() noexcept {
        pdf_obj* number = pdf_resolve_indirect(_ctx, value);
        return pdf_is_number(_ctx, number) ? pdf_to_int(_ctx, number) : 0;
    });
}

PdfRotate CPdfPage::get_rotate()
{
    // The remainder keeps the sign in C++, hence the correction: -90 becomes 270 and 450 becomes
    // 90. A value such as 45, no quarter turn, counts as 0.
    int r = raw_rotation() % 360;
    if (r < 0)
        r += 360;
    return (r == kRotate90 || r == kRotate180 || r == kRotate270) ? r : kRotate0;
}

void CPdfPage::GetCropBox(PdfRect* crop_box)
{
    if (!crop_box)
        KV_PDF_RAISE("CPdfPage::GetCropBox", kPdfErrorMalformedInput);
    *crop_box = get_crop_box();
}

void CPdfPage::GetMediaBox(PdfRect* media_box)
{
    if (!media_box)
        KV_PDF_RAISE("CPdfPage::GetMediaBox", kPdfErrorMalformedInput);
    *media_box = get_media_box();
}

bool CPdfPage::SetRotate(PdfRotate rotate)
{
    // Anything but quarter turns would write a /Rotate readers reject.
    if (rotate % 90 != 0)
        KV_PDF_RAISE("CPdfPage::SetRotate", kPdfErrorMalformedInput);
    // Compares the effective rotation, so a page that inherits 90 gets no /Rotate of its own when
    // 90 is asked for.
    if (get_rotate() == rotate)
        return true;
    CPdsDictionary* page = _doc.wrap_dict(_dict);
    CPdsObject* value = _doc.objects().adopt(pds_new_int(_ctx, rotate), page);
    // Written on the page itself; a /Rotate inherited from a /Pages node stays as it is for the
    // other pages below that node.
    page->set_element("Rotate", value->obj());
    return true;
}

PdfMatrix CPdfPage::get_default_matrix()
{
    const PdfRect crop = get_crop_box();
    float angle = 0;
    float e = crop.left;
    float f = crop.bottom;
    // Picks as origin the crop-box corner that shows at the lower left once the page is turned.
    // For a crop box of 0 0 612 792 and a rotation of 90 the matrix is about 0 1 -1 0 612 0, so
    // 0,0 of the turned page maps to 612,0. The cosine of the rounded angle is tiny rather than
    // exactly 0.
    switch (get_rotate()) {
    case kRotate0:
        break;
    case kRotate90:
        angle = 1.5707964f;
        e = crop.right;
        break;
    case kRotate180:
        angle = 3.1415927f;
        e = crop.right;
        f = crop.top;
        break;
    case kRotate270:
        angle = -1.5707964f;
        f = crop.top;
        break;
    default:
        KV_PDF_RAISE("CPdfPage::get_default_matrix", kPdfErrorInvalidPageObject);
    }
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return PdfMatrix{c, s, -s, c, e, f};
}

void CPdfPage::GetDefaultMatrix(PdfMatrix* matrix)
{
    if (!matrix)
        KV_PDF_RAISE("CPdfPage::GetDefaultMatrix", kPdfErrorMalformedInput);
    *matrix = get_default_matrix();
}

PdsDictionary* CPdfPage::GetResources(const char16_t* res_type, bool create)
{
    constexpr const char* kFunction = "CPdfPage::GetResources";
    if (!res_type)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    const std::string type = to_utf8_bytestring(res_type);
    pdf_obj* found = find_inheritable(PDF_NAME(Resources));
    CPdsDictionary* resources = nullptr;
    if (found) {
        resources = as_dictionary(_doc.objects().wrap(found, nullptr));
        if (!resources || resources->stream())
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidPageObject);
    } else if (!create) {
        return nullptr;
    } else {
        resources = new_indirect_dict(*_doc.wrap_dict(_dict), "Resources");
    }
    if (type.empty())
        return resources;
    CPdsObject* sub = resources->element(type);
    // An entry that exists is not replaced, even when create is set.
    if (sub)
        return as_dictionary(sub);
    // The resources may be inherited, in which case the new dictionary is seen by the other pages
    // that share them.
    return create ? new_indirect_dict(*resources, type) : nullptr;
}

CPdsDictionary* CPdfPage::new_indirect_dict(CPdsDictionary& owner, const std::string& key)
{
    // Created as an indirect object first, because the reference stored in owner needs its number.
    CPdsDictionary* made = as_dictionary(_doc.objects().create_object(pds_new_dict(_ctx, _doc.doc()), true));
    PdfObjPtr reference = pds_new_reference(_ctx, _doc.doc(), made->id(), 0);
    owner.set_element(key, reference.get());
    return made;
}
