// The page's side of its content: parsing and numbering the objects, the
// object walk and what is computed over it.
#include "document/pdf_page.h"

#include "api/pdf_api_frame.h"
#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "sdk/pdf_utils.h"
#include "content/pds_content.h"
#include "content/pds_content_parser.h"
#include "content/pds_form.h"
#include "objects/pds_object.h"
#include "content/pds_text.h"
#include "sdk/ps_fz_context.h"

#include <cmath>
#include <limits>
#include <map>

namespace {

// The document's default text-angle tolerance; the tolerance is multiplied
// by 180 as it stands, without a division by pi.
constexpr float kTextAngleTolerance = 0.015707964f;

} // namespace

// Replaces the whole flag word. Bit 0x1 also lets a refused page be written again and marks the
// document as needing a save; clearing the bit later undoes neither.
void CPdfPage::set_content_flags(int flags)
{
    _flags = flags;
    if (flags & 0x1) {
        // A new change: the next flush tries the write-back again.
        _write_refused = false;
        _doc.set_flags(_doc.flags() | kDocNeedsSave);
    }
}

CPdsContent* CPdfPage::content()
{
    parse_content();
    return _content.get();
}

// Parses once, on first use. _content is set only after the parser has returned, so an exception
// leaves the page unparsed and the next call starts afresh.
void CPdfPage::parse_content()
{
    if (_content)
        return;
    pdf_obj* resources = pdf_resolve_indirect(_ctx, find_inheritable(PDF_NAME(Resources)));
    if (!pdf_is_dict(_ctx, resources))
        resources = nullptr;
    pdf_obj* contents = pdf_dict_get(_ctx, _dict, PDF_NAME(Contents));
    auto made = std::make_unique<CPdsContent>(_doc, this, nullptr, _dict, resources);
    // A page without /Contents still gets an empty content, so content() does not return null.
    if (contents) {
        CPdsContentParser parser(_doc);
        parser.parse(*made, contents, resources);
    }
    _content = std::move(made);
    number_objects();
}

// Numbers the objects from 0 in walk order, a form before what it holds: a text, a form with two
// paths and an image get 0, 1, 2 and 3, 4. Objects directly on the page get a null parent.
void CPdfPage::number_objects()
{
    if (!_content)
        return;
    _next_seq = 0;
    enum_page_objects(*_content, get_default_matrix_fz(), nullptr,
                      [this](CPdsPageObject& object, const fz_matrix&, CPdsForm* parent) {
                          object.set_links(_next_seq++, this, parent);
                          return true;
                      });
}

fz_matrix CPdfPage::get_default_matrix_fz()
{
    const PdfMatrix m = get_default_matrix();
    return fz_make_matrix(m.a, m.b, m.c, m.d, m.e, m.f);
}

// Walks the objects depth first in drawing order. The matrix handed to visit is that of the
// content holding the object, without the object's own placement. A false from visit ends the
// whole walk, through every level of forms, and is returned; callers use this to stop at a first
// hit.
bool CPdfPage::enum_page_objects(CPdsContent& content, const fz_matrix& matrix, CPdsForm* parent,
                                 const ObjectVisitor& visit)
{
    for (int i = 0; i < content.size(); ++i) {
        CPdsPageObject& object = content.at(i);
        if (!visit(object, matrix, parent))
            return false;
        if (object.kind() != kPdsPageForm)
            continue;
        auto& form = static_cast<CPdsForm&>(object);
        // fz_concat applies its left matrix first: out of the form's space into the holder's, then
        // on through the matrices around it.
        if (!enum_page_objects(form.form_content(), fz_concat(form.form_matrix(), matrix), &form, visit))
            return false;
    }
    return true;
}

// Maps the page's user space to the rotated page, with the lower left corner of the visible box at
// the origin and y still pointing up. For a 612 by 792 box at 0,0 turned by 90, the point (612, 0)
// goes to (0, 0) and (0, 0) goes to (0, 612).
fz_matrix CPdfPage::page_matrix()
{
    PdfRect media = get_media_box();
    // An empty or inverted media box is replaced by US Letter, and an empty crop box by the media
    // box.
    if (media.right - media.left <= 0 || media.top - media.bottom <= 0)
        media = PdfRect{0, 792, 612, 0};
    PdfRect box = get_crop_box();
    if (box.right - box.left <= 0 || box.top - box.bottom <= 0)
        box = media;
    // The crop box counts only where it lies inside the media box.
    box.left = std::max(box.left, media.left);
    box.bottom = std::max(box.bottom, media.bottom);
    box.right = std::min(box.right, media.right);
    box.top = std::min(box.top, media.top);
    // The remainder keeps the sign in C++: a rotation of -90 gives -1, which becomes 3, the same
    // as 270.
    int q = (raw_rotation() / 90) % 4;
    if (q < 0)
        q += 4;
    switch (q) {
    case 1:
        return fz_make_matrix(0, -1, 1, 0, -box.bottom, box.right);
    case 2:
        return fz_make_matrix(-1, 0, 0, -1, box.right, box.top);
    case 3:
        return fz_make_matrix(0, 1, -1, 0, box.top, -box.left);
    default:
        return fz_make_matrix(1, 0, 0, 1, -box.left, -box.bottom);
    }
}

// Gathers the fonts that text on the content uses and that are neither embedded nor Type 3, each
// once, and records on them the codes drawn. With font given, only text in that font counts. Fonts
// are compared by dictionary, so two wrappers of one dictionary are one font.
void CPdfPage::collect_text_fonts(CPdsContent& content, std::vector<CPdfFont*>& fonts, CPdfFont* font)
{
    enum_page_objects(content, fz_identity, nullptr, [&](CPdsPageObject& object, const fz_matrix&, CPdsForm*) {
        if (object.kind() != kPdsPageText)
            return true;
        const auto& text = static_cast<CPdsText&>(object);
        // Text without a font counts as set in the standard font; when that cannot be had, the
        // object is passed over and the walk goes on.
        CPdfFont* used = text.run().params.font;
        if (!used && !api_attempt([&] { used = &_doc.font_map().standard_font(); }))
            return true;
        // MuPDF keeps one resolved object per object number.
        if (font && font->dict() != used->dict())
            return true;
        if (used->font_type() == kFontType3 || used->desc()->is_embedded)
            return true;
        bool known = false;
        for (const CPdfFont* f : fonts)
            known = known || f->dict() == used->dict();
        if (!known)
            fonts.push_back(used);
        for (int i = 0; i < text.num_chars(); ++i) {
            const auto code = text.run().char_item(i).code;
            if (code == PdsTextRunData::kKerning || code == 0)
                continue;
            used->add_used_code(static_cast<int>(code));
            // Text in render mode 3 is invisible: its codes count as used but get no Unicode entry
            // here.
            if (text.run().params.render_mode != 3)
                used->add_unicode_entry(static_cast<int>(code));
        }
        return true;
    });
}

PdsContent* CPdfPage::GetContent()
{
    return content();
}

// Sums up which kinds of objects the page draws, those inside forms included. Text adds how it is
// painted: 0x80 filled, 0x100 stroked, 0x40 neither. A form holding one text that is only filled
// gives 0x08 + 0x02 + 0x80 = 0x8A.
int CPdfPage::GetContentFlags()
{
    int flags = 0;
    enum_page_objects(*content(), fz_identity, nullptr, [&](CPdsPageObject& object, const fz_matrix&, CPdsForm*) {
        switch (object.kind()) {
        case kPdsPageImage:
            flags |= 0x01;
            break;
        case kPdsPagePath:
            flags |= 0x04;
            break;
        case kPdsPageForm:
            flags |= 0x08;
            break;
        case kPdsPageShading:
            flags |= 0x20;
            break;
        case kPdsPageText: {
            flags |= 0x02;
            PdfTextState state{};
            static_cast<CPdsText&>(object).GetTextState(&state);
            if (state.color_state.fill_type != kFillTypeNone)
                flags |= 0x80;
            if (state.color_state.stroke_type != kFillTypeNone)
                flags |= 0x100;
            if (state.color_state.fill_type == kFillTypeNone && state.color_state.stroke_type == kFillTypeNone)
                flags |= 0x40;
            break;
        }
        default:
            break;
        }
        return true;
    });
    return flags;
}

// Finds the right angle at which most of the page's characters run. Each text object votes for its
// angle with its number of characters. The result is kept in _logical_rotation, where -1 means not
// yet computed; a page without text gives kRotate0.
PdfRotate CPdfPage::GetLogicalRotate()
{
    if (_logical_rotation != -1)
        return _logical_rotation;
    std::map<float, long long> votes;
    enum_page_objects(*content(), fz_identity, nullptr, [&](CPdsPageObject& object, const fz_matrix&, CPdsForm*) {
        if (object.kind() != kPdsPageText)
            return true;
        const auto& text = static_cast<CPdsText&>(object);
        const fz_matrix& m = text.run().matrix;
        votes[std::atan2(m.b, m.a)] += static_cast<long long>(text.num_chars());
        return true;
    });
    // About 2.83, compared with whole degrees below: a value of 88 to 92 counts as 90, while 93
    // does not.
    const float t = kTextAngleTolerance * 180.0f;
    long long best = 0;
    int result = kRotate0;
    for (const auto& [angle, vote] : votes) {
        if (vote > std::numeric_limits<int>::max())
            KV_PDF_RAISE("CPdfPage::GetLogicalRotate", kPdfErrorCastPositiveOverflow);
        // Only a larger vote replaces the best one, so on a tie the angle that comes first in the
        // map, the smaller one, stays.
        if (vote <= best)
            continue;
        float d = angle / 3.1415927f * 180.0f;
        d += d >= 0 ? 0.5f : -0.5f;
        int degrees = static_cast<int>(std::lround(d)) % 360;
        // atan2 gives angles from -pi to pi; a value of -90 becomes 270 here.
        if (degrees < 0)
            degrees += 360;
        int candidate = -1;
        if (std::fabs(static_cast<float>(degrees)) < t)
            candidate = kRotate0;
        else if (std::fabs(degrees - 90.0f) < t)
            candidate = kRotate90;
        else if (std::fabs(degrees - 180.0f) < t)
            candidate = kRotate180;
        else if (std::fabs(degrees - 270.0f) < t)
            candidate = kRotate270;
        // Slanted text is passed over without touching best: 500 characters at 45 degrees do not
        // keep 20 at 90 from winning.
        if (candidate < 0)
            continue;
        result = candidate;
        best = vote;
    }
    _logical_rotation = result;
    return result;
}

// Replaces each form in the page's list by the objects it holds, until no form is left. Inner
// forms come up to the page's list and are opened by a later turn: A, F(B, G(C)), D becomes A, B,
// G, D and then A, B, C, D.
bool CPdfPage::FlattenFormXObjects()
{
    CPdsContent& top = *content();
    for (;;) {
        int index = -1;
        for (int i = 0; i < top.size() && index < 0; ++i)
            if (top.at(i).kind() == kPdsPageForm)
                index = i;
        if (index < 0)
            return true;
        auto& form = static_cast<CPdsForm&>(top.at(index));
        const fz_matrix matrix = form.form_matrix();
        CPdsContent& inner = form.form_content();
        // The objects go in right behind the form, in their old order, so the drawing order stays.
        // The form must be removed last, since it owns the inner list being emptied.
        int at = index + 1;
        while (inner.size() > 0) {
            std::unique_ptr<CPdsPageObject> object = inner.take(0);
            // The object was placed in the form's space; the form's matrix takes it to the page's,
            // and the box has to be computed again after that.
            object->transform(matrix);
            object->update_box();
            object->set_dirty();
            object->set_page_links(this, nullptr);
            top.insert_at(at++, std::move(object));
        }
        top.remove_at(index);
    }
}

// Makes nothing new: returns the first form on the page, nested ones included, that draws the
// given stream. The form still belongs to its content, and a stream that no form here draws raises
// an error.
PdsForm* CPdfPage::CreateFormFromObject(PdsStream* object)
{
    if (!object)
        KV_PDF_RAISE("CPdfPage::CreateFormFromObject", kPdfErrorMalformedInput);
    CPdsObject* wrapped = pds_object_from_handle(object);
    pdf_obj* stream = wrapped ? pdf_resolve_indirect(_ctx, wrapped->obj()) : nullptr;
    CPdsForm* found = nullptr;
    enum_page_objects(*content(), fz_identity, nullptr, [&](CPdsPageObject& o, const fz_matrix&, CPdsForm*) {
        if (o.kind() == kPdsPageForm && static_cast<CPdsForm&>(o).stream() == stream) {
            found = &static_cast<CPdsForm&>(o);
            return false;
        }
        return true;
    });
    if (!found)
        KV_PDF_RAISE("CPdfPage::CreateFormFromObject", kPdfErrorObjectNotFound);
    return found;
}

// Defined here, where CPdsContent is a complete type, so that delete runs its destructor.
void CPsLayerDelete::operator()(CPdsContent* object) const noexcept
{
    delete object;
}
