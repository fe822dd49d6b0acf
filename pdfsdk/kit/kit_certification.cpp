// The certified revision is read from the document's own file as a second
// document; objects whose newest bytes stand where the revision has them
// are the revision's. Every other one is told by what it is (annotation,
// field, page, catalogue) or else by what reaches it.
#include "kit_certification.h"

#include "kit_error.h"

#include <algorithm>
#include <set>
#include <vector>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Fields nest through /Kids; a hostile file may loop or nest without end.
constexpr int kCertifiedFieldDepth = 32;

// Walks the signature's /Reference array and lets the first DocMDP entry decide; later ones are
// not looked at. A /P of 1, 2 or 3 is returned as it is. With /P 7, with a /P that is no integer,
// or with no DocMDP entry at all, the answer is 2.
int permission_of(const Obj& signature)
{
    const Obj references = signature.get("Reference");
    for (int i = 0; i < references.size(); ++i) {
        const Obj reference = references.at(i);
        if (reference.get("TransformMethod").to_name() != "DocMDP")
            continue;
        const Obj p = reference.get("TransformParams").get("P");
        // The standard's default, and for a value it does not know.
        if (p.type() == ObjType::Int && p.to_int() >= 1 && p.to_int() <= 3)
            return static_cast<int>(p.to_int());
        return 2;
    }
    return 2;
}

// Depth-first search of the field tree for the field whose /V refers to the signature, compared by
// object number, so the caller has to pass a positive one. An empty result means "not below here",
// and the search goes on with the next sibling.
std::string field_holding(const Obj& fields, int signature, int depth, std::set<int>& seen)
{
    // The top list is depth 0, so a list at depth 32 is still searched and one at 33 is not.
    if (depth > kCertifiedFieldDepth)
        return {};
    for (int i = 0; i < fields.size(); ++i) {
        const Obj field = fields.at(i);
        // The numbers in seen stop loops through indirect fields. A direct dictionary has no
        // number to remember, so there the depth limit alone ends the walk.
        if (field.type() != ObjType::Dict || (field.is_indirect() && !seen.insert(field.object_number()).second))
            continue;
        if (field.get("V").object_number() == signature)
            return field.get("T").to_text();
        std::string found = field_holding(field.get("Kids"), signature, depth + 1, seen);
        if (!found.empty())
            return found;
    }
    return {};
}

// Where a document's cross-reference table puts an object. For type 'o' the ofs member holds the
// number of the containing object stream, not a file offset. The default, type 0, stands for an
// object the table does not have.
struct Place {
    char type = 0;
    std::int64_t ofs = 0;
    int gen = 0;
    bool edited = false;
};

// The two compared documents may have tables of different lengths, so a number past the end is no
// error: it gives the default Place, which in_use() takes as absent.
Place place_of(DocumentCore& core, int num)
{
    Lock hold(core.mutex);
    fz_context* ctx = core.ctx();
    pdf_document* doc = core.live();
    Place place;
    if (num >= KIT_FZ(ctx, pdf_xref_len(ctx, doc)))
        return place;
    // Before the first edit MuPDF answers for the file's newest section.
    place.edited = doc->num_incremental_sections > 0 && KIT_FZ(ctx, pdf_xref_is_incremental(ctx, doc, num)) != 0;
    // The entry belongs to MuPDF's own table, so its values are copied out while the lock is held
    // and the pointer is not kept.
    const pdf_xref_entry* entry = KIT_FZ(ctx, pdf_get_xref_entry_no_null(ctx, doc, num));
    place.type = entry->type;
    place.ofs = entry->ofs;
    place.gen = entry->gen;
    return place;
}

// 'n' is an object at a file offset, 'o' one stored inside an object stream. Free entries and the
// default Place count as not there.
bool in_use(const Place& place)
{
    return place.type == 'n' || place.type == 'o';
}

// MuPDF style: the resolved objects of two documents, compared as stored;
// references by number.
int objects_differ(fz_context* ctx, pdf_obj* a, pdf_obj* b)
{
    return pdf_objcmp(ctx, pdf_resolve_indirect(ctx, a), pdf_resolve_indirect(ctx, b));
}

// The same, but for one key of two dictionaries.
int dicts_differ_but(fz_context* ctx, pdf_obj* a, pdf_obj* b, pdf_obj* key)
{
    a = pdf_resolve_indirect(ctx, a);
    b = pdf_resolve_indirect(ctx, b);
    // Leaving a key out has a meaning for dictionaries alone; anything else is compared whole.
    if (!pdf_is_dict(ctx, a) || !pdf_is_dict(ctx, b))
        return pdf_objcmp(ctx, a, b);
    // With equal counts it is enough to walk the keys of a: if all of them are in b with equal
    // values, b can have no extra one. For example {Type, Rotate, Annots} against {Type, Rotate}
    // with Annots as the key gives 2 and 2.
    const int without_a = pdf_dict_len(ctx, a) - (pdf_dict_get(ctx, a, key) ? 1 : 0);
    const int without_b = pdf_dict_len(ctx, b) - (pdf_dict_get(ctx, b, key) ? 1 : 0);
    if (without_a != without_b)
        return 1;
    for (int i = 0; i < pdf_dict_len(ctx, a); ++i) {
        pdf_obj* name = pdf_dict_get_key(ctx, a, i);
        if (pdf_name_eq(ctx, name, key))
            continue;
        // A reference equals one to the same object number, even if the object behind it changed.
        // That object is judged under its own number in run().
        pdf_obj* other = pdf_dict_get(ctx, b, name);
        if (!other || pdf_objcmp(ctx, pdf_dict_get_val(ctx, a, i), other))
            return 1;
    }
    return 0;
}

// The part an object plays in the document. Plain objects say nothing of it themselves, so for
// them run() asks what reaches them.
enum class Kind { Plain, Annotation, Widget, Field, Signature, Page, Catalog, Info };

// The order of the tests matters. Catalogue and information dictionary are known by number before
// their entries are looked at, and the annotation test comes before the field test because a field
// merged with its widget carries /FT too and has to come out as Widget.
Kind kind_of(const Obj& object, int root, int info)
{
    const int num = object.object_number();
    if (num == root)
        return Kind::Catalog;
    if (num == info)
        return Kind::Info;
    if (object.type() != ObjType::Dict)
        return Kind::Plain;
    const std::string type = object.get("Type").to_name();
    const std::string subtype = object.get("Subtype").to_name();
    // /Type is optional in an annotation, so without it a /Subtype together with a /Rect array is
    // enough. An object that names another /Type is not taken for one.
    if (type == "Annot" || (!subtype.empty() && object.get("Rect").type() == ObjType::Array && type.empty()))
        return subtype == "Widget" ? Kind::Widget : Kind::Annotation;
    if (type == "Sig" || type == "DocTimeStamp")
        return Kind::Signature;
    if (type == "Page")
        return Kind::Page;
    // /FT may be inherited from a parent field, so a /T with /Kids or /Parent also makes a field.
    if (object.get("FT").type() == ObjType::Name ||
        (object.get("T").type() == ObjType::String && (object.get("Kids").type() == ObjType::Array ||
                                                        object.get("Parent").type() == ObjType::Dict)))
        return Kind::Field;
    return Kind::Plain;
}

// Pages and the catalogue fall under Other here; run() does not ask this function about them but
// looks at which of their entries changed.
ChangeKind change_of(Kind kind)
{
    switch (kind) {
    case Kind::Annotation:
        return ChangeKind::Annotations;
    case Kind::Widget:
    case Kind::Field:
    case Kind::Signature:
        return ChangeKind::FormsAndSigning;
    default:
        return ChangeKind::Other;
    }
}

// For every object reached from the trailer, the least change kind of the
// places it is reached from: what an annotation's appearance holds is the
// annotation's, what the form holds the form's, the rest is the document's.
// Unreached objects stay None: they are no part of the document.
std::vector<ChangeKind> reach(const Document& document, int root, int info)
{
    const int count = document.object_count();
    std::vector<ChangeKind> reached(static_cast<std::size_t>(count), ChangeKind::None);
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    std::vector<std::pair<Obj, ChangeKind>> stack;
    // The walk starts with the highest kind, and the context can only be lowered on the way down.
    // A font reached from a page (Other) and also from the /AcroForm (FormsAndSigning) ends as
    // FormsAndSigning, whichever path is walked first.
    stack.emplace_back(document.trailer(), ChangeKind::Other);
    while (!stack.empty()) {
        auto [object, context] = std::move(stack.back());
        stack.pop_back();
        // Direct objects and the trailer have no slot in the table; they pass the context of their
        // holder on to what they contain.
        const int num = object.is_indirect() ? object.object_number() : 0;
        if (num > 0 && num < count) {
            const auto at = static_cast<std::size_t>(num);
            // Kinds only fall: each object is walked at most once per kind.
            if (seen[at] && reached[at] <= context)
                continue;
            const Kind kind = kind_of(object, root, info);
            // std::min keeps a lower context that came from above: an annotation reached from
            // inside the form stays with the form.
            if (kind == Kind::Annotation || kind == Kind::Widget || kind == Kind::Field || kind == Kind::Signature)
                context = std::min(context, change_of(kind));
            seen[at] = true;
            reached[at] = context;
        }
        const ObjType type = object.type();
        if (type != ObjType::Dict && type != ObjType::Array)
            continue;
        const bool dict = type == ObjType::Dict;
        for (int i = 0; i < object.size(); ++i) {
            if (dict) {
                // Following an annotation's /P would walk its page, and all the page holds, with
                // the annotation's lower kind, and real page changes would then be graded too
                // mildly.
                const std::string key = object.key_at(i);
                // Links back up the trees.
                if (key == "P" || key == "Parent" || key == "IRT")
                    continue;
                ChangeKind child = context;
                if (num == root && (key == "AcroForm" || key == "Perms"))
                    child = ChangeKind::FormsAndSigning;
                const Obj value = object.value_at(i);
                // Direct numbers, names and strings have nothing to mark. An indirect one is
                // pushed all the same, so that its number is recorded as reached.
                if (value.is_indirect() || value.type() == ObjType::Dict || value.type() == ObjType::Array)
                    stack.emplace_back(value, child);
            } else {
                const Obj value = object.at(i);
                if (value.is_indirect() || value.type() == ObjType::Dict || value.type() == ObjType::Array)
                    stack.emplace_back(value, context);
            }
        }
    }
    return reached;
}

// As a set this loses the order and repetition of the entries, which lets page_change() recognise
// a mere reordering by an empty difference.
std::set<int> annotation_numbers(const Obj& page)
{
    std::set<int> numbers;
    const Obj annots = page.get("Annots");
    for (int i = 0; i < annots.size(); ++i)
        numbers.insert(annots.at(i).object_number());
    return numbers;
}

// Compares the two documents object number by object number and grades the differences by the most
// serious one. It keeps references, so both documents must outlive it. Methods that need both
// locks take the current document's first and the certified one's second; new ones should keep
// that order.
class Comparison {
public:
    Comparison(const Document& current, const Document& certified) : _current(current), _certified(certified) {}

    // Works in two passes: the first collects numbers that changed or went away, the second grades
    // them. The costly walk of reach() is thus made only when something differs.
    ChangeKind run()
    {
        const int root = _current.trailer().get("Root").object_number();
        const int info = _current.trailer().get("Info").object_number();
        // The trailer is no object: its catalogue and information entries
        // are compared as they resolve.
        if (root != _certified.trailer().get("Root").object_number() || trailer_entry_differs("Info"))
            return ChangeKind::Other;
        // The larger count is used so that objects added since, and objects only the certified
        // revision has, are both visited. Number 0 heads the free list and is left out.
        const int count = std::max(_current.object_count(), _certified.object_count());
        std::vector<int> changed;
        std::vector<int> deleted;
        for (int num = 1; num < count; ++num) {
            const Place now = place_of(*_current.core(), num);
            const Place then = place_of(*_certified.core(), num);
            if (!in_use(now)) {
                if (in_use(then))
                    deleted.push_back(num);
                continue;
            }
            // The certified revision is the beginning of the same file, so an unedited entry at
            // the same offset means the same bytes, with no need to load the object. For an object
            // in an object stream, that stream has to be unmoved as well.
            if (in_use(then) && !now.edited && now.type == then.type && now.ofs == then.ofs && now.gen == then.gen &&
                (now.type != 'o' || same_place(static_cast<int>(now.ofs))))
                continue;
            // An object may have been written again without a change in it; that is no difference.
            if (in_use(then) && same_content(num))
                continue;
            changed.push_back(num);
        }
        if (changed.empty() && deleted.empty())
            return ChangeKind::None;

        const std::vector<ChangeKind> reached = reach(_current, root, info);
        ChangeKind worst = ChangeKind::None;
        for (int num : deleted) {
            // A deleted object is looked up in the certified revision, as the current document no
            // longer has it. Only a plain annotation may go as a change of annotations; a deleted
            // widget or field counts as Other.
            const Kind kind = kind_of(_certified.object(num), root, info);
            worst = std::max(worst, kind == Kind::Annotation ? ChangeKind::Annotations : ChangeKind::Other);
        }
        for (int num : changed) {
            const Obj object = _current.object(num);
            const Kind kind = kind_of(object, root, info);
            ChangeKind change = ChangeKind::None;
            switch (kind) {
            case Kind::Annotation:
            case Kind::Widget:
            case Kind::Field:
            case Kind::Signature:
                change = change_of(kind);
                break;
            case Kind::Page:
                change = page_change(num, root, info);
                break;
            case Kind::Catalog:
                // A catalogue that differs in its /AcroForm alone, for instance because the form
                // was added, counts as form work. Any other changed entry makes it Other.
                change = differs_but(num, "AcroForm") ? ChangeKind::Other : ChangeKind::FormsAndSigning;
                break;
            case Kind::Info:
                change = ChangeKind::Other;
                break;
            case Kind::Plain:
                // An unreached object gives None and leaves the result as it is.
                change = num < static_cast<int>(reached.size()) ? reached[static_cast<std::size_t>(num)]
                                                                : ChangeKind::None;
                break;
            }
            worst = std::max(worst, change);
            // Nothing ranks above Other, so the remaining objects cannot alter the answer.
            if (worst == ChangeKind::Other)
                break;
        }
        return worst;
    }

private:
    // An equal stream number and index prove nothing if the object stream itself was replaced, so
    // its own entry is compared too.
    bool same_place(int stream)
    {
        const Place now = place_of(*_current.core(), stream);
        const Place then = place_of(*_certified.core(), stream);
        return !now.edited && now.type == then.type && now.ofs == then.ofs;
    }

    bool trailer_entry_differs(const char* key)
    {
        const Obj now = _current.trailer().get(key);
        const Obj then = _certified.trailer().get(key);
        Lock current(_current.mutex());
        Lock certified(_certified.mutex());
        fz_context* ctx = _current.core()->ctx();
        pdf_obj* a = now.handle();
        pdf_obj* b = then.handle();
        // An entry missing on both sides is no difference; one missing on a single side is.
        if (!a || !b)
            return (a == nullptr) != (b == nullptr);
        return KIT_FZ(ctx, objects_differ(ctx, a, b)) != 0;
    }

    // Compares the objects first and the stream data after. The data is compared in its stored,
    // still encoded form, so the same content compressed in another way counts as changed.
    bool same_content(int num)
    {
        const Obj now = _current.object(num);
        const Obj then = _certified.object(num);
        {
            Lock current(_current.mutex());
            Lock certified(_certified.mutex());
            fz_context* ctx = _current.core()->ctx();
            pdf_obj* a = now.handle();
            pdf_obj* b = then.handle();
            if (KIT_FZ(ctx, objects_differ(ctx, a, b)))
                return false;
        }
        if (now.is_stream() != then.is_stream())
            return false;
        return !now.is_stream() || now.raw_stream_bytes() == then.raw_stream_bytes();
    }

    // True when the object differs anywhere outside the given key; whether that key is there, and
    // what it holds, does not matter.
    bool differs_but(int num, const char* key)
    {
        const Obj now = _current.object(num);
        const Obj then = _certified.object(num);
        Lock current(_current.mutex());
        Lock certified(_certified.mutex());
        fz_context* ctx = _current.core()->ctx();
        pdf_obj* a = now.handle();
        pdf_obj* b = then.handle();
        pdf_obj* name = KIT_FZ(ctx, pdf_new_name(ctx, key));
        const int differ = KIT_FZ(ctx, dicts_differ_but(ctx, a, b, name));
        return differ != 0;
    }

    // A page whose change is in its /Annots alone is changed as what went
    // in or out of it.
    ChangeKind page_change(int num, int root, int info)
    {
        // A page the certified revision does not have was added, which no permission allows. This
        // is tested first, since only a page present in both can be compared.
        if (!in_use(place_of(*_certified.core(), num)) || differs_but(num, "Annots"))
            return ChangeKind::Other;
        const std::set<int> now = annotation_numbers(_current.object(num));
        const std::set<int> then = annotation_numbers(_certified.object(num));
        std::vector<int> moved;
        // Both sets are sorted, as the algorithm requires. With {5, 7} certified and {5, 9} now,
        // moved becomes {7, 9}: one taken out, one put in.
        std::set_symmetric_difference(now.begin(), now.end(), then.begin(), then.end(), std::back_inserter(moved));
        ChangeKind change = ChangeKind::FormsAndSigning;
        for (int annot : moved) {
            // Without an object number the annotation cannot be looked up, so the milder grade for
            // widgets is not given.
            if (annot <= 0)
                return ChangeKind::Annotations;
            // An annotation that is gone from the current document is told by its certified state.
            const bool present = annot > 0 && annot < _current.object_count() && in_use(place_of(*_current.core(), annot));
            const Kind kind = kind_of(present ? _current.object(annot) : _certified.object(annot), root, info);
            // Signing may put a new signature widget on a page, so widgets alone keep the page at
            // FormsAndSigning; one annotation of another kind raises it to Annotations.
            change = std::max(change, kind == Kind::Widget ? ChangeKind::FormsAndSigning : ChangeKind::Annotations);
        }
        // The same annotations in another order: a change of annotations.
        return moved.empty() ? ChangeKind::Annotations : change;
    }

    const Document& _current;
    const Document& _certified;
};

} // namespace

// Answers nothing unless /DocMDP leads to a signature dictionary with a byte range of four
// numbers, a /Contents string and a positive end.
std::optional<Certification> certification_of(const Document& document)
{
    const Obj catalog = document.catalog();
    const Obj signature = catalog.get("Perms").get("DocMDP");
    if (signature.type() != ObjType::Dict)
        return std::nullopt;
    const Obj range = signature.get("ByteRange");
    if (range.size() != 4 || signature.get("Contents").type() != ObjType::String)
        return std::nullopt;
    Certification certification;
    // The range is two pairs of offset and length, so the end is the last offset plus the last
    // length: [0 1000 9000 500] gives 9500.
    certification.revision_end = range.at(2).to_int() + range.at(3).to_int();
    if (certification.revision_end <= 0)
        return std::nullopt;
    certification.permission = permission_of(signature);
    std::set<int> seen;
    // A signature stored directly in /Perms has no number a field's /V could be matched with, so
    // the field name stays empty.
    if (signature.object_number() > 0)
        certification.field = field_holding(catalog.get("AcroForm").get("Fields"), signature.object_number(), 0, seen);
    return certification;
}

// Each failure on the way, from unreadable file bytes to a wrong password, ends as Other, which
// permits() accepts for no permission.
ChangeKind changes_since(const Document& document, const Certification& certification)
{
    std::vector<unsigned char> bytes;
    try {
        bytes = document.file_bytes();
    } catch (const Error&) {
        return ChangeKind::Other;
    }
    if (static_cast<std::int64_t>(bytes.size()) < certification.revision_end)
        return ChangeKind::Other;
    // Incremental updates are appended, so cutting the file at revision_end gives back the
    // document as it was certified, which can then be opened on its own.
    bytes.resize(static_cast<std::size_t>(certification.revision_end));
    try {
        Document certified = Document::open_bytes(std::move(bytes));
        // The certified revision is opened with the password the current document was opened with.
        if (certified.needs_password() && !certified.authenticate(document.core()->password))
            return ChangeKind::Other;
        return Comparison(document, certified).run();
    } catch (const Error&) {
        return ChangeKind::Other;
    }
}

// Relies on the numeric order of ChangeKind. Annotations (2) passes under permission 3 but not
// under 2. A value other than 1 and 3 is treated as 2, in line with permission_of().
bool permits(int permission, ChangeKind kind)
{
    switch (permission) {
    case 1:
        return kind == ChangeKind::None;
    case 3:
        return kind <= ChangeKind::Annotations;
    default:
        return kind <= ChangeKind::FormsAndSigning;
    }
}

} // namespace kit
