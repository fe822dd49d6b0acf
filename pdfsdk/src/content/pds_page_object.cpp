#include "content/pds_page_object.h"

#include "document/pdf_doc.h"
#include "sdk/pdf_geometry.h"
#include "document/pdf_page.h"
#include "sdk/pdf_utils.h"
#include "content/pds_content.h"
#include "content/pds_form.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

void append_general(std::string& out, float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    out.append(buffer, end);
}

PdfQuad map_box(const fz_rect& box, const fz_matrix& m)
{
    const fz_point tl = fz_transform_point(fz_point{box.x0, box.y1}, m);
    const fz_point tr = fz_transform_point(fz_point{box.x1, box.y1}, m);
    const fz_point bl = fz_transform_point(fz_point{box.x0, box.y0}, m);
    const fz_point br = fz_transform_point(fz_point{box.x1, box.y0}, m);
    return PdfQuad{{tl.x, tl.y}, {tr.x, tr.y}, {bl.x, bl.y}, {br.x, br.y}};
}

} // namespace

CPdsPageObject::CPdsPageObject(PdfPageObjectType kind, CPdfDoc& doc)
    : _kind(kind)
    , _doc(doc)
    , _marks(doc.objects(), this)
{
}

CPdsPageObject::~CPdsPageObject() = default;

void CPdsPageObject::set_links(int seq, CPdfPage* page, CPdsForm* parent_form) noexcept
{
    _seq = seq;
    set_page_links(page, parent_form);
}

void CPdsPageObject::set_page_links(CPdfPage* page, CPdsForm* parent_form) noexcept
{
    _page = page;
    _parent_form = parent_form;
}

void CPdsPageObject::set_states(std::shared_ptr<const PdsGraphicState> gstate, std::shared_ptr<const PdsClip> clip,
                                const CPdsContentMark& marks)
{
    _gstate = std::move(gstate);
    _clip = std::move(clip);
    _marks = CPdsContentMark(marks, this);
}

void CPdsPageObject::emit(PdfEventType type)
{
    _registrations.deliver(type, [&](auto proc, void* data) { proc(handle(), type, data); });
    if (_content)
        _content->notify(type);
}

bool CPdsPageObject::remove_tags(int flags)
{
    if (flags & CPdsContentMark::kFlagMcid)
        remove_mcid();
    if (flags & CPdsContentMark::kFlagAny)
        _marks.remove_tags_by_flags(flags);
    return true;
}

int CPdsPageObject::num_equal_tags(PdsPageObject* other) const
{
    if (!other)
        KV_PDF_RAISE("CPdsPageObject::GetNumEqualTags", kPdfErrorIndexOutOfBounds);
    const CPdsPageObject* object = pds_page_object_from_handle(other);
    if (!object)
        KV_PDF_RAISE("CPdsPageObject::GetNumEqualTags", kPdfErrorMalformedInput);
    return CPdsContentMark::count_equal_tags(_marks, object->_marks);
}

void CPdsPageObject::update_box()
{
    const fz_rect box = local_box();
    _quad = map_box(box, object_matrix());
    _rect = to_fz_rect(quad_to_rect(_quad));
}

void CPdsPageObject::get_gstate(PdfGraphicState& out) const
{
    const fz_matrix m = _gstate ? _gstate->smask_matrix : fz_identity;
    out.matrix = to_pdf_matrix(m);
}

void CPdsPageObject::color_part(const PdsColorValue& color, PdfFillType& type, PdfColor*& value) noexcept
{
    type = color.is_pattern() ? kFillTypePattern : kFillTypeSolid;
    // The state is shared and never changed: the colour lives as long as
    // the objects that hold the state.
    value = const_cast<CPdfColor*>(&color.color);
}

int CPdsPageObject::opacity(float alpha)
{
    return static_cast<int>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

PdsGraphicState& CPdsPageObject::edit_gstate()
{
    auto copy = _gstate ? std::make_shared<PdsGraphicState>(*_gstate) : std::make_shared<PdsGraphicState>();
    PdsGraphicState& state = *copy;
    replace_gstate(std::move(copy));
    return state;
}

void CPdsPageObject::replace_gstate(std::shared_ptr<const PdsGraphicState> gstate)
{
    if (_gstate)
        _replaced_gstates.push_back(std::move(_gstate));
    _gstate = std::move(gstate);
}

void CPdsPageObject::apply_color(PdsColorValue& target, PdfFillType type, PdfColor* given, const PdfColor* current)
{
    if (type != kFillTypeNone && given) {
        if (given == current)
            return;
        const CPdfColor* color = CPdfColor::from_handle(given);
        if (!color)
            KV_PDF_RAISE("CPdsPageObject::SetGState", kPdfErrorMalformedInput);
        const auto& space = color->space();
        target.color = space && space->num_comps() > 0 ? *color : CPdfColor(space, {});
        target.pattern.clear();
        // The writer names other spaces by their object.
        const PdfColorSpaceFamily family = space ? space->family() : kColorSpaceUnknown;
        const bool device = family == kColorSpaceDeviceGray || family == kColorSpaceDeviceRGB ||
                            family == kColorSpaceDeviceCMYK;
        target.space = device ? std::string(CPdfColorSpace::family_name(family)) : std::string();
        return;
    }
    auto rgb = CPdfColorSpace::load(PDF_NAME(DeviceRGB));
    target.color = CPdfColor(rgb, rgb->default_color());
    target.pattern.clear();
    target.space = "DeviceRGB";
}

void CPdsPageObject::get_bbox(PdfRect* bbox) const
{
    if (!bbox)
        KV_PDF_RAISE("CPdsPageObject::GetBBox", kPdfErrorMalformedInput);
    fz_rect r = _rect;
    if (_content)
        r = fz_transform_rect(r, _content->content_matrix());
    *bbox = to_pdf_rect(r);
}

void CPdsPageObject::get_quad(PdfQuad* quad) const
{
    if (!quad)
        KV_PDF_RAISE("CPdsPageObject::GetQuad", kPdfErrorMalformedInput);
    if (is_quad_empty(_quad))
        KV_PDF_RAISE("CPdsPageObject::GetQuad", kPdfErrorInvalidObject);
    *quad = _quad;
}

int CPdsPageObject::get_id()
{
    if (_id != -1)
        return _id;
    std::string text;
    pdf_obj* dict = _content ? _content->dict() : nullptr;
    // Resolved objects carry their number as the parent number.
    text += std::to_string(dict ? pdf_obj_parent_num(_doc.ctx(), dict) : 0);
    text += std::to_string(static_cast<int>(_kind));
    append_general(text, _rect.x0);
    append_general(text, _rect.y0);
    append_general(text, _rect.x1);
    append_general(text, _rect.y1);
    _id = static_cast<int>(fnv1a_hash(text));
    return _id;
}

PdfPage* CPdsPageObject::get_page() const noexcept
{
    return _page;
}

PdsContent* CPdsPageObject::get_parent_content() const noexcept
{
    if (_parent_form)
        return &_parent_form->form_content();
    return _page ? _page->content() : nullptr;
}

bool CPdsPageObject::set_matrix(const PdfMatrix* matrix)
{
    if (!matrix)
        KV_PDF_RAISE("CPdsPageObject::SetMatrix", kPdfErrorMalformedInput);
    // The change marks the page modified, so it is written back.
    emit(kEventWillChange);
    transform(to_fz_matrix(*matrix));
    update_box();
    _dirty = true;
    emit(kEventDidChange);
    return true;
}

bool CPdsPageObject::register_event(PdfEventType type, PdsPageObjectEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdsPageObject::RegisterEvent", kPdfErrorMalformedInput);
    return _registrations.add(type, proc, data);
}

bool CPdsPageObject::unregister_event(PdfEventType type, PdsPageObjectEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdsPageObject::UnregisterEvent", kPdfErrorMalformedInput);
    return _registrations.remove(type, proc, data);
}

CPdsPageObject* pds_page_object_from_handle(PdsPageObject* handle) noexcept
{
    return handle ? dynamic_cast<CPdsPageObject*>(handle) : nullptr;
}

PdfDoc* pds_page_object_doc(const CPdsPageObject& object) noexcept
{
    return &object.doc();
}
