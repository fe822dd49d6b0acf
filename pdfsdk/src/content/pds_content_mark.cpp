/*
 * Keeps the list of marked-content tags around one page object and writes the operators that move
 * a content stream from one such list to the next. Lists grow through nested and share their data
 * by pointer; adding or removing tags goes through make_private first, so other holders keep their
 * own view. The indexed edits follow one order: check the index, prepare the new data, announce
 * the change, edit, then report it. CPdsMarkedContentState compares the list written last with the
 * next one through count_equal_tags, closes what they do not share and opens the rest.
 */
#include "content/pds_content_mark.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kArtifact = "Artifact";

// Follows references down to a dictionary; anything else, null included, gives null. The pointer
// is borrowed, so a caller that stores it must copy it or take its own reference.
pdf_obj* resolved_dict(fz_context* c, pdf_obj* obj)
{
    return fz_guard(c, "CPdsContentMark::properties", kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* target = pdf_resolve_indirect_chain(c, obj);
        return pdf_is_dict(c, target) ? target : nullptr;
    });
}

// A copy of dict's direct content; references inside stay references.
PdfObjPtr copy_dict(fz_context* c, pdf_obj* dict)
{
    pdf_obj* target = resolved_dict(c, dict);
    if (!target)
        return nullptr;
    return PdfObjPtr(fz_guard(c, "CPdsContentMark::copy", kPdfErrorUnknown, [&]() noexcept { return pdf_deep_copy_obj(c, target); }));
}

bool has_mcid(fz_context* c, pdf_obj* properties)
{
    pdf_obj* dict = resolved_dict(c, properties);
    return dict && fz_guard(c, "CPdsContentMark::find_mcid_tag", kPdfErrorUnknown,
                            [&]() noexcept { return pdf_dict_get(c, dict, PDF_NAME(MCID)) != nullptr; });
}

// A missing or non-dictionary value counts as null, so two of them are equal, while one against a
// real dictionary is not. Two references that end at the same object match by pointer.
bool same_properties(fz_context* c, pdf_obj* a, pdf_obj* b)
{
    pdf_obj* x = resolved_dict(c, a);
    pdf_obj* y = resolved_dict(c, b);
    if (x == y)
        return true;
    if (!x || !y)
        return false;
    // Direct content compared; references by number, never followed.
    return fz_guard(c, "CPdsContentMark::count_equal_tags", kPdfErrorUnknown, [&]() noexcept { return pdf_objcmp(c, x, y) == 0; });
}

} // namespace

CPdsContentMark::CPdsContentMark(CPdsObjectRegistry& registry, CPdsContentMarkOwner* owner) noexcept
    : _registry(&registry)
    , _owner(owner)
{
}

CPdsContentMark::CPdsContentMark(const CPdsContentMark& other, CPdsContentMarkOwner* owner) noexcept
    : CPdsContentMarkBase(other)
    , _registry(other._registry)
    , _owner(owner)
    , _tags(other._tags)
{
}

CPdsContentMark::~CPdsContentMark() = default;

CPdsContentMark CPdsContentMark::nested(std::string name, Kind kind, pdf_obj* properties) const
{
    CPdsContentMark inside(*_registry);
    // The result has no owner, so changes to it notify nobody until one is set. The vector is
    // copied but its items are not: both lists point to the same outer tags.
    inside._tags = _tags ? std::make_shared<Sequence>(*_tags) : std::make_shared<Sequence>();
    inside._tags->push_back(std::make_shared<CPdsContentMarkItem>(
        CPdsContentMarkItem{std::move(name), kind, kind == Kind::kNone ? nullptr : pdf_keep(properties)}));
    return inside;
}

std::size_t CPdsContentMark::checked(int index, const char* function) const
{
    // With two tags 0 and 1 pass; an empty list refuses every index. The editing methods call this
    // before will_change, so a bad index sends no event.
    if (index < 0 || static_cast<std::size_t>(index) >= count())
        KV_PDF_RAISE(function, kPdfErrorIndexOutOfBounds);
    return static_cast<std::size_t>(index);
}

// Copies the items as well as the vector, since an edit to a shared item would still show in the
// other lists. Order and length stay the same, so an index checked before the call is good after
// it. A reference got from tag() may belong to the old items and has to be fetched again.
void CPdsContentMark::make_private()
{
    if (!_tags || _tags.use_count() == 1)
        return;
    fz_context* c = _registry->ctx();
    auto copy = std::make_shared<Sequence>();
    copy->reserve(_tags->size());
    for (const Tag& tag : *_tags)
        copy->push_back(std::make_shared<CPdsContentMarkItem>(
            CPdsContentMarkItem{tag->name, tag->kind, tag->properties ? copy_dict(c, tag->properties.get()) : nullptr}));
    // Assigned only once the copy is complete, so a copy_dict that raises leaves the shared
    // sequence in place.
    _tags = std::move(copy);
}

void CPdsContentMark::drop_if_empty() noexcept
{
    if (_tags && _tags->empty())
        _tags.reset();
}

void CPdsContentMark::will_change() const
{
    if (_owner)
        _owner->content_mark_will_change();
}

void CPdsContentMark::did_change() const
{
    if (_owner)
        _owner->content_mark_did_change();
}

// The object is borrowed from the handle; callers copy it or keep a reference before storing it in
// a tag.
pdf_obj* CPdsContentMark::dictionary_of(PdsDictionary* object, const char* function) const
{
    CPdsDictionary* dict = as_dictionary(pds_object_from_handle(object));
    if (!dict)
        return nullptr;
    // A tag holding another document's object would write a reference
    // into the wrong file.
    if (&dict->registry() != _registry)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    return dict->obj();
}

int CPdsContentMark::find_artifact_tag() const
{
    // The search runs from the outermost tag and compares exact bytes: an Artifact tag inside a P
    // tag gives 1.
    for (std::size_t i = 0; i < count(); ++i)
        if (tag(i).name == kArtifact)
            return num_cast<int>(i);
    return -1;
}

int CPdsContentMark::find_mcid_tag() const
{
    fz_context* c = _registry->ctx();
    for (std::size_t i = 0; i < count(); ++i)
        if (tag(i).properties && has_mcid(c, tag(i).properties.get()))
            return num_cast<int>(i);
    return -1;
}

int CPdsContentMark::get_marked_content_id() const
{
    const int index = find_mcid_tag();
    if (index < 0)
        return -1;
    fz_context* c = _registry->ctx();
    // has_mcid only answers yes or no, so the dictionary is resolved again to read the number.
    pdf_obj* dict = resolved_dict(c, tag(static_cast<std::size_t>(index)).properties.get());
    return fz_guard(c, "CPdsContentMark::get_marked_content_id", kPdfErrorUnknown,
                    [&]() noexcept { return pdf_dict_get_int(c, dict, PDF_NAME(MCID)); });
}

// Counts from the outermost tag and stops at the first difference: P, Span, Link against P, Span,
// Quote gives 2. Equal tags after a mismatch do not count, because an inner sequence cannot stay
// open while an outer one closes.
int CPdsContentMark::count_equal_tags(const CPdsContentMark& a, const CPdsContentMark& b)
{
    if (!a.count() || !b.count())
        return 0;
    if (a._tags == b._tags)
        return num_cast<int>(a.count());
    fz_context* c = a._registry->ctx();
    const std::size_t shorter = std::min(a.count(), b.count());
    std::size_t equal = 0;
    for (; equal < shorter; ++equal) {
        const CPdsContentMarkItem& x = a.tag(equal);
        const CPdsContentMarkItem& y = b.tag(equal);
        // Lists built by nested share items, so their common part is settled here without
        // comparing dictionaries.
        if (&x == &y)
            continue;
        if (x.name != y.name || x.kind != y.kind)
            break;
        if (x.kind != Kind::kNone && !same_properties(c, x.properties.get(), y.properties.get()))
            break;
    }
    return num_cast<int>(equal);
}

void CPdsContentMark::insert_tag_at(int index, std::string name, pdf_obj* properties, bool by_reference)
{
    // Unlike in checked, index may equal the count: with three tags, 3 appends.
    if (index < 0 || static_cast<std::size_t>(index) > count())
        KV_PDF_RAISE("CPdsContentMark::InsertTag", kPdfErrorIndexOutOfBounds);
    // The item is finished before will_change, so a dictionary copy that raises leaves the list as
    // it was and sends no event.
    auto item = std::make_shared<CPdsContentMarkItem>();
    item->name = std::move(name);
    if (by_reference) {
        item->kind = Kind::kPropertyResource;
        item->properties = pdf_keep(properties);
    } else if (properties) {
        item->kind = Kind::kDirectDictionary;
        item->properties = copy_dict(_registry->ctx(), properties);
    }
    will_change();
    make_private();
    // make_private leaves a null list null, so the first tag has to make the vector.
    if (!_tags)
        _tags = std::make_shared<Sequence>();
    _tags->insert(_tags->begin() + index, std::move(item));
    did_change();
}

void CPdsContentMark::remove_tag_at(int index)
{
    const std::size_t at = checked(index, "CPdsContentMark::RemoveTag");
    will_change();
    make_private();
    _tags->erase(_tags->begin() + static_cast<std::ptrdiff_t>(at));
    drop_if_empty();
    did_change();
}

void CPdsContentMark::rename_tag_at(int index, std::string name)
{
    const std::size_t at = checked(index, "CPdsContentMark::SetTagName");
    // No make_private here: the name changes in the shared item, so each list holding that item
    // reads the new one.
    will_change();
    (*_tags)[at]->name = std::move(name);
    did_change();
}

// Sends no events itself; remove_tags_by_flags does that around the call. The tags stay in the
// list and only lose the MCID entry of their dictionaries.
void CPdsContentMark::remove_mcid_entries()
{
    make_private();
    for (std::size_t i = count(); i-- > 0;) {
        const CPdsContentMarkItem& item = tag(i);
        if (!item.properties)
            continue;
        // Through the object layer: the dictionary may be the document's
        // own resource, and a handle to it may be out.
        if (CPdsDictionary* dict = as_dictionary(_registry->wrap(item.properties.get(), nullptr)))
            dict->remove_element("MCID");
    }
    drop_if_empty();
}

void CPdsContentMark::remove_tags_by_flags(int flags)
{
    if (!count())
        return;
    // Sent for any list that has tags, even when none of them matches the flags.
    will_change();
    // All bits of kFlagAny must be set to get here. Dropping the pointer is enough, as other lists
    // sharing the sequence still hold it.
    if ((flags & kFlagAny) == kFlagAny) {
        _tags.reset();
    } else {
        if (flags & kFlagMcid)
            remove_mcid_entries();
        if ((flags & kFlagArtifact) && count()) {
            make_private();
            // Runs backwards so that erasing does not shift tags still to be tested. With
            // Artifact, Artifact, P, a forward loop would erase the first and step over the
            // second.
            for (std::size_t i = count(); i-- > 0;)
                if (tag(i).name == kArtifact)
                    _tags->erase(_tags->begin() + static_cast<std::ptrdiff_t>(i));
            drop_if_empty();
        }
    }
    did_change();
}

// The interface.

int CPdsContentMark::GetNumTags()
{
    return num_cast<int>(count());
}

int CPdsContentMark::GetTagName(int index, char16_t* buffer, int len)
{
    return copy_pdf_text_to_buffer(tag(checked(index, "CPdsContentMark::GetTagName")).name, buffer, len);
}

bool CPdsContentMark::SetTagName(int index, const char16_t* name)
{
    if (!name)
        KV_PDF_RAISE("CPdsContentMark::SetTagName", kPdfErrorMalformedInput);
    checked(index, "CPdsContentMark::SetTagName");
    // UTF-8 like AddTag: GetTagName reads names back as UTF-8, so a
    // PDFDocEncoding byte such as that of "é" would come back as U+FFFD.
    rename_tag_at(index, to_utf8_bytestring(name));
    return true;
}

PdsDictionary* CPdsContentMark::GetTagObject(int index)
{
    const CPdsContentMarkItem& item = tag(checked(index, "CPdsContentMark::GetTagObject"));
    if (item.kind == Kind::kNone || !item.properties)
        return nullptr;
    return as_dictionary(_registry->wrap(item.properties.get(), nullptr));
}

bool CPdsContentMark::SetTagObject(int index, PdsDictionary* object, bool indirect)
{
    const std::size_t at = checked(index, "CPdsContentMark::SetTagObject");
    pdf_obj* dict = dictionary_of(object, "CPdsContentMark::SetTagObject");
    // The flag reads the other way round from AddTag's: true stores a copy.
    PdfObjPtr properties = indirect ? copy_dict(_registry->ctx(), dict) : pdf_keep(dict);
    // A null object becomes kNone when copying, but stays kPropertyResource without a dictionary
    // when kept by reference. Readers therefore test properties for null as well as the kind.
    const Kind kind = indirect ? (dict ? Kind::kDirectDictionary : Kind::kNone) : Kind::kPropertyResource;
    will_change();
    // The item is edited in place, so lists sharing it see the new dictionary. The new value holds
    // its own reference by now, so setting a tag's current dictionary again survives the release
    // of the old one.
    CPdsContentMarkItem& item = *(*_tags)[at];
    item.kind = kind;
    item.properties = std::move(properties);
    did_change();
    return true;
}

bool CPdsContentMark::AddTag(const char16_t* name, PdsDictionary* object, bool indirect)
{
    pdf_obj* dict = dictionary_of(object, "CPdsContentMark::AddTag");
    // Appending is inserting at the count, so the kind, copy and event rules of insert_tag_at hold
    // here too. In this call a true flag keeps the object by reference.
    insert_tag_at(num_cast<int>(count()), to_utf8_bytestring(name), dict, indirect);
    return true;
}

bool CPdsContentMark::InsertTag(int index, const char16_t* name, PdsDictionary* object, bool indirect)
{
    insert_tag_at(index, to_utf8_bytestring(name), dictionary_of(object, "CPdsContentMark::InsertTag"), indirect);
    return true;
}

bool CPdsContentMark::RemoveTag(int index)
{
    remove_tag_at(index);
    return true;
}

// Writing transitions.

std::string pdf_name_syntax(std::string_view name)
{
    static constexpr std::string_view kDelimiters = "()<>[]{}/%#";
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (const char ch : name) {
        // Where char is signed, bytes from 0x80 up are negative, and the shift below would index
        // outside kHex without this cast.
        const auto byte = static_cast<unsigned char>(ch);
        // The escape sign is escaped too, or a reader would decode it: "A b#1" becomes
        // "A#20b#231".
        if (byte < 0x21 || byte > 0x7E || kDelimiters.find(ch) != std::string_view::npos) {
            out += '#';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

// Picks sequences by the q depth they began at: with depths 0, 1, 2 and a limit of 1, only the
// last one is closed. _current stays as it is, and transition allows for that.
void CPdsMarkedContentState::close_above(std::size_t depth, CPdsMarkedContentWriter& writer)
{
    while (!_depths.empty() && _depths.back() > depth) {
        // Ending the text object may end sequences begun inside it.
        writer.close_text();
        // Tested again because the stack may now be empty or low enough, and a further EMC would
        // have no sequence to end.
        if (_depths.empty() || _depths.back() <= depth)
            break;
        writer.append("EMC\n");
        _depths.pop_back();
    }
}

void CPdsMarkedContentState::close_to(std::size_t count, CPdsMarkedContentWriter& writer)
{
    while (_depths.size() > count) {
        writer.append("EMC\n");
        _depths.pop_back();
    }
}

void CPdsMarkedContentState::transition(const CPdsContentMark& next, CPdsMarkedContentWriter& writer,
                                        std::size_t inside_text)
{
    // Capped by the number of open sequences, because close_above and close_to shorten _depths but
    // not _current. If three tags match but close_to left one open, common is 1 and the other two
    // are opened again.
    const std::size_t common =
        std::min(static_cast<std::size_t>(CPdsContentMark::count_equal_tags(_current, next)), _depths.size());
    // Innermost first. A sequence begun at q depth 1 with the writer now at 3 needs two Q before
    // its EMC. With text_marks at 1 and three sequences open, the inner two end inside the text
    // object and only the outermost forces an ET.
    while (_depths.size() > common) {
        // The q levels opened inside the sequence close first.
        writer.restore_q_depth(_depths.back());
        // A sequence begun before the text object ends after its ET.
        if (_depths.size() <= writer.text_marks())
            writer.close_text();
        writer.append("EMC\n");
        _depths.pop_back();
    }
    // With inside_text 1 and two tags to open, the first opens outside the text object and the
    // second after BT. The default SIZE_MAX opens all of them outside.
    for (std::size_t i = common; i < next.count(); ++i) {
        // Sequences the source began outside its text object open outside
        // the writer's; the first one begun inside comes after its BT.
        if (i < inside_text)
            writer.close_text();
        else if (i == inside_text)
            writer.begin_text();
        const CPdsContentMarkItem& item = next.tag(i);
        std::string opening;
        if (!item.name.empty()) {
            opening += '/';
            opening += pdf_name_syntax(item.name);
            opening += ' ';
        }
        switch (item.kind) {
        case CPdsContentMarkItem::kNone:
            opening += "BMC\n";
            break;
        case CPdsContentMarkItem::kPropertyResource:
            opening += '/';
            opening += writer.properties_name(item.properties.get());
            opening += " BDC\n";
            break;
        case CPdsContentMarkItem::kDirectDictionary:
            // No space is added, so the inline text has to end in a delimiter, as ">>" does, or in
            // white space.
            opening += writer.inline_object(item.properties.get());
            opening += "BDC\n";
            break;
        }
        writer.append(opening);
        // This is the level restore_q_depth goes back to before the matching EMC.
        _depths.push_back(writer.q_depth());
    }
    _current = next;
}
