#include "document/pdf_bookmark.h"

#include "document/pdf_action.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_view_destination.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace {

// The dictionary under key of dict, resolved; null when it is none.
pdf_obj* dict_entry(fz_context* ctx, pdf_obj* dict, const char* key)
{
    return fz_guard(ctx, "CPdfBookmark::dict_entry", kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* value = pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key));
        return pdf_is_dict(ctx, value) ? value : nullptr;
    });
}

int bookmark_colour_component(float value)
{
    return num_cast<int>(value * 255.0f + 0.5f);
}

} // namespace

CPdfBookmark::CPdfBookmark(CPdfDoc& doc, pdf_obj* dict)
    : _doc(doc)
    , _dict(pdf_keep(dict))
{
}

CPdsDictionary& CPdfBookmark::dictionary()
{
    CPdsDictionary* dict = _dict ? _doc.wrap_dict(_dict.get()) : nullptr;
    if (!dict)
        KV_PDF_RAISE("CPdfBookmark::get_dictionary", kPdfErrorInvalidBookmark);
    return *dict;
}

void CPdfBookmark::emit(PdfEventType type, std::string_view name, int index)
{
    CPdsDictionary& dict = dictionary();
    auto event = std::make_unique<CPsEvent>(type);
    event->set_doc(&_doc);
    event->set_object(&dict);
    event->set_name(std::string(name));
    event->set_index(index);
    CPdfSDK::instance().emit_event(std::move(event));
}

int CPdfBookmark::count()
{
    return pds_value_integer(_doc.ctx(), dictionary().raw_element("Count"));
}

std::vector<pdf_obj*> CPdfBookmark::children()
{
    std::vector<pdf_obj*> items;
    fz_context* ctx = _doc.ctx();
    CPsWalkGuard guard;
    for (pdf_obj* item = dict_entry(ctx, _dict.get(), "First"); item && guard.first_visit(item);
         item = dict_entry(ctx, item, "Next"))
        items.push_back(item);
    return items;
}

CPdfBookmark& CPdfBookmark::child(int index, const char* function)
{
    const std::vector<pdf_obj*> items = children();
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
        KV_PDF_RAISE(function, kPdfErrorIndexOutOfBounds);
    CPdfBookmark& item = *_doc.get_bookmark_from_object(items[static_cast<std::size_t>(index)]);
    item._parent = this;
    return item;
}

CPdfBookmark* CPdfBookmark::linked(const char* key)
{
    pdf_obj* item = dict_entry(_doc.ctx(), _dict.get(), key);
    return item ? _doc.get_bookmark_from_object(item) : nullptr;
}

void CPdfBookmark::set_link(CPdfBookmark& item, const char* key)
{
    CPdsDictionary& target = item.dictionary();
    PdfObjPtr reference = _doc.stored_form(target.obj());
    dictionary().set_element(key, reference.get());
}

int CPdfBookmark::GetTitle(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(pds_value_text(_doc.ctx(), dictionary().raw_element("Title")), buffer, len);
}

void CPdfBookmark::SetTitle(const char16_t* title)
{
    emit(kEventBookmarkWillChange);
    PdfObjPtr text = pds_new_text_string(_doc.ctx(), wide_view(title));
    dictionary().set_element("Title", text.get());
    emit(kEventBookmarkDidChange);
}

bool CPdfBookmark::GetAppearance(PdfBookmarkAppearance* appearance)
{
    if (!appearance)
        KV_PDF_RAISE("CPdfBookmark::GetAppearance", kPdfErrorMalformedInput);
    fz_context* ctx = _doc.ctx();
    CPdsDictionary& dict = dictionary();
    PdfBookmarkAppearance result{};
    if (CPdsArray* colour = as_array(dict.element("C"))) {
        const int n = colour->count();
        if (n == 1 || n == 3) {
            const int g = bookmark_colour_component(pds_value_number(ctx, colour->raw_element(0)));
            result.color = PdfRGB{g, g, g};
            if (n == 3) {
                result.color.g = bookmark_colour_component(pds_value_number(ctx, colour->raw_element(1)));
                result.color.b = bookmark_colour_component(pds_value_number(ctx, colour->raw_element(2)));
            }
        }
    }
    const int flags = pds_value_integer(ctx, dict.raw_element("F"));
    result.italic = (flags & 1) != 0;
    result.bold = (flags & 2) != 0;
    *appearance = result;
    return true;
}

bool CPdfBookmark::SetAppearance(const PdfBookmarkAppearance* appearance)
{
    if (!appearance)
        KV_PDF_RAISE("CPdfBookmark::SetAppearance", kPdfErrorMalformedInput);
    fz_context* ctx = _doc.ctx();
    emit(kEventBookmarkWillChange);
    CPdsDictionary& dict = dictionary();
    CPdsArray* colour = as_array(dict.element("C"));
    if (!colour) {
        PdfObjPtr array = pds_new_array(ctx, _doc.doc());
        dict.set_element("C", array.get());
        colour = as_array(dict.element("C"));
    }
    const int components[3] = {appearance->color.r, appearance->color.g, appearance->color.b};
    for (int i = 0; i < 3; ++i) {
        PdfObjPtr value = pds_new_real(ctx, static_cast<float>(components[i]) / 255.0f);
        if (i < colour->count())
            colour->set_element(i, value.get());
        else
            colour->insert_element(colour->count(), value.get());
    }
    PdfObjPtr flags = pds_new_int(ctx, (appearance->italic ? 1 : 0) + (appearance->bold ? 2 : 0));
    dict.set_element("F", flags.get());
    emit(kEventBookmarkDidChange);
    return true;
}

PdfAction* CPdfBookmark::GetAction()
{
    fz_context* ctx = _doc.ctx();
    pdf_obj* dest = fz_guard(ctx, "CPdfBookmark::GetAction", kPdfErrorUnknown, [&]() noexcept {
        return pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, _dict.get(), PDF_NAME(Dest)));
    });
    if (dest && !fz_guard(ctx, "CPdfBookmark::GetAction", kPdfErrorUnknown, [&]() noexcept { return pdf_is_null(ctx, dest) != 0; }))
        return _doc.get_action_from_dest_object(dest);
    // Through the item's wrapper, so a direct action knows its container.
    CPdsObject* action = dictionary().element("A");
    if (!action || action->kind() != kPdsDictionary)
        return nullptr;
    return _doc.get_action_from_object(action->obj());
}

bool CPdfBookmark::SetAction(PdfAction* handle)
{
    constexpr const char* kFunction = "CPdfBookmark::set_action";
    CPdfAction* action = action_from_handle(handle);
    // References would point into the other document.
    if (handle && (!action || &action->doc() != &_doc))
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    if (action && !action->dict() && (!action->view_destination() || !action->view_destination()->obj()))
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidViewDest);
    emit(kEventBookmarkWillChange, "A");
    CPdsDictionary& dict = dictionary();
    // Reading prefers Dest: the entry not set goes, or the new action
    // would never take effect.
    if (!action) {
        dict.remove_element("A");
        dict.remove_element("Dest");
    } else if (action->dict()) {
        PdfObjPtr stored = _doc.stored_form(action->dict());
        dict.set_element("A", stored.get());
        dict.remove_element("Dest");
    } else {
        PdfObjPtr stored = _doc.stored_form(action->view_destination()->obj());
        dict.set_element("Dest", stored.get());
        dict.remove_element("A");
    }
    emit(kEventBookmarkDidChange, "A");
    return true;
}

int CPdfBookmark::GetNumChildren()
{
    return num_cast<int>(children().size());
}

PdfBookmark* CPdfBookmark::GetChild(int index)
{
    if (index < 0)
        KV_PDF_RAISE("CPdfBookmark::GetChild", kPdfErrorIndexOutOfBounds);
    return &child(index, "CPdfBookmark::GetChild");
}

PdfBookmark* CPdfBookmark::GetParent()
{
    if (!_parent)
        _parent = linked("Parent");
    return _parent;
}

PdfBookmark* CPdfBookmark::GetNext()
{
    CPdfBookmark* next = linked("Next");
    if (next)
        next->_parent = _parent;
    return next;
}

PdfBookmark* CPdfBookmark::GetPrev()
{
    CPdfBookmark* prev = linked("Prev");
    if (prev)
        prev->_parent = _parent;
    return prev;
}

PdsDictionary* CPdfBookmark::GetObject()
{
    return &dictionary();
}

bool CPdfBookmark::IsValid()
{
    return dictionary().has_key("Parent");
}

bool CPdfBookmark::IsOpen()
{
    return count() > 0;
}

void CPdfBookmark::link(int index, CPdfBookmark& item)
{
    _doc.create_bookmark_root();
    const std::vector<pdf_obj*> items = children();
    const int n = num_cast<int>(items.size());
    int at = index == -1 ? n : index;
    CPdfBookmark* prev = nullptr;
    CPdfBookmark* next = nullptr;
    if (at > 0) {
        if (at < n) {
            prev = _doc.get_bookmark_from_object(items[static_cast<std::size_t>(at - 1)]);
            next = _doc.get_bookmark_from_object(items[static_cast<std::size_t>(at)]);
        } else {
            prev = linked("Last");
            at = n;
        }
    } else {
        next = linked("First");
        at = 0;
    }
    // Links are references: a direct dictionary cannot take part.
    for (CPdfBookmark* linked_item : {this, &item, prev, next})
        if (linked_item && linked_item->dictionary().id() == 0)
            KV_PDF_RAISE("CPdfBookmark::link", kPdfErrorInvalidBookmark);
    emit(kEventBookmarkWillChange);
    item.set_link(*this, "Parent");
    if (prev) {
        item.set_link(*prev, "Prev");
        prev->set_link(item, "Next");
    } else {
        set_link(item, "First");
    }
    if (next) {
        item.set_link(*next, "Next");
        next->set_link(item, "Prev");
    } else {
        set_link(item, "Last");
    }
    item._parent = this;
    recount_upwards();
    emit(kEventBookmarkDidChange, {}, at);
    item.emit(kEventBookmarkDidChangePosition);
}

bool CPdfBookmark::AddChild(int index, PdfBookmark* bmk)
{
    constexpr const char* kFunction = "CPdfBookmark::AddChild";
    if (!bmk)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    CPdfBookmark* item = bookmark_from_handle(bmk);
    if (!item || &item->_doc != &_doc || !item->_dict)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    fz_context* ctx = _doc.ctx();
    // The item itself, an ancestor or the outline root would make the
    // outline a loop.
    pdf_obj* root = dict_entry(ctx, _doc.catalog(), "Outlines");
    if (item->_dict.get() == root)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    CPsWalkGuard guard;
    for (pdf_obj* up = _dict.get(); up && guard.first_visit(up); up = dict_entry(ctx, up, "Parent"))
        if (up == item->_dict.get())
            KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    if (item->dictionary().id() == 0)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // An item linked elsewhere leaves its place first.
    if (item->IsValid()) {
        if (!item->_parent)
            item->_parent = item->linked("Parent");
        if (item->_parent) {
            item->unlink();
        } else {
            item->dictionary().remove_element("Prev");
            item->dictionary().remove_element("Next");
        }
    }
    link(index, *item);
    return true;
}

PdfBookmark* CPdfBookmark::AddNewChild(int index, const char16_t* title)
{
    if (!title || !*title)
        KV_PDF_RAISE("CPdfBookmark::AddNewChild", kPdfErrorMalformedInput);
    fz_context* ctx = _doc.ctx();
    PdfObjPtr dict = pds_new_dict(ctx, _doc.doc());
    PdfObjPtr text = pds_new_text_string(ctx, wide_view(title));
    fz_guard(ctx, "CPdfBookmark::AddNewChild", kPdfErrorUnknown, [&]() noexcept { pdf_dict_put(ctx, dict.get(), PDF_NAME(Title), text.get()); });
    CPdsObject* object = _doc.objects().create_object(std::move(dict), true);
    CPdfBookmark& item = *_doc.get_bookmark_from_object(object->obj());
    item._parent = this;
    item.emit(kEventBookmarkDidCreate);
    link(index, item);
    return &item;
}

void CPdfBookmark::recount_upwards()
{
    fz_context* ctx = _doc.ctx();
    CPsWalkGuard guard;
    for (pdf_obj* node = _dict.get(); node && guard.first_visit(node); node = dict_entry(ctx, node, "Parent")) {
        CPdfBookmark& item = *_doc.get_bookmark_from_object(node);
        long long shown = 0;
        for (pdf_obj* child : item.children()) {
            pdf_obj* value = fz_guard(ctx, "CPdfBookmark::recount", kPdfErrorUnknown,
                                      [&]() noexcept { return pdf_dict_get(ctx, child, PDF_NAME(Count)); });
            const int below = pds_value_integer(ctx, value);
            shown += 1 + (below > 0 ? below : 0);
        }
        // Counts from a file can add up past what an entry holds.
        shown = std::min<long long>(shown, std::numeric_limits<int>::max());
        CPdsDictionary& dict = item.dictionary();
        if (shown == 0) {
            dict.remove_element("Count");
            continue;
        }
        const bool root = !dict_entry(ctx, node, "Parent");
        const int magnitude = static_cast<int>(shown);
        PdfObjPtr value = pds_new_int(ctx, !root && item.count() < 0 ? -magnitude : magnitude);
        dict.set_element("Count", value.get());
    }
}

void CPdfBookmark::unlink()
{
    constexpr const char* kFunction = "CPdfBookmark::unlink";
    if (!_dict)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidBookmark);
    if (!_parent)
        KV_PDF_RAISE(kFunction, kPdfErrorBookmarkUnlinked);
    CPdfBookmark* prev = linked("Prev");
    CPdfBookmark* next = linked("Next");
    for (CPdfBookmark* linked_item : {_parent, prev, next})
        if (linked_item && linked_item->dictionary().id() == 0)
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidBookmark);
    emit(kEventBookmarkWillRemove);
    CPdsDictionary& dict = dictionary();
    CPdsDictionary& parent = _parent->dictionary();
    if (prev && next) {
        next->set_link(*prev, "Prev");
        prev->set_link(*next, "Next");
    } else if (next) {
        next->dictionary().remove_element("Prev");
    } else if (prev) {
        prev->dictionary().remove_element("Next");
    }
    dict.remove_element("Prev");
    dict.remove_element("Next");
    if (!prev) {
        if (next) {
            _parent->set_link(*next, "First");
        } else {
            parent.remove_element("First");
            parent.remove_element("Last");
        }
    } else if (!next) {
        _parent->set_link(*prev, "Last");
    }
    dict.remove_element("Parent");
    CPdfBookmark* parent_item = _parent;
    _parent = nullptr;
    parent_item->recount_upwards();
    emit(kEventBookmarkDidRemove);
}

PdfBookmark* CPdfBookmark::RemoveChild(int index)
{
    if (index < 0)
        KV_PDF_RAISE("CPdfBookmark::remove_child", kPdfErrorIndexOutOfBounds);
    CPdfBookmark& item = child(index, "CPdfBookmark::remove_child");
    item.unlink();
    return &item;
}

bool CPdfBookmark::SetOpen(bool open)
{
    int b = count();
    if ((b > 0 && open) || (b < 0 && !open))
        return true;
    CPdsDictionary& dict = dictionary();
    if (b == 0) {
        fz_context* ctx = _doc.ctx();
        for (auto items = children(); !items.empty(); items.pop_back()) {
            pdf_obj* item = items.back();
            pdf_obj* value = fz_guard(ctx, "CPdfBookmark::SetOpen", kPdfErrorUnknown,
                                      [&]() noexcept { return pdf_dict_get(ctx, item, PDF_NAME(Count)); });
            const int c = pds_value_integer(ctx, value);
            b += 1 + (c > 0 ? c : 0);
        }
        if (b != 0) {
            PdfObjPtr value = pds_new_int(_doc.ctx(), b);
            dict.set_element("Count", value.get());
        }
        if (b > 0 && open) {
            recount_parents();
            return true;
        }
    }
    emit(kEventBookmarkWillChange);
    PdfObjPtr value = pds_new_int(_doc.ctx(), -b);
    dict.set_element("Count", value.get());
    recount_parents();
    _doc.set_flags(_doc.flags() | kDocIsModified);
    emit(kEventBookmarkDidChange);
    return true;
}

void CPdfBookmark::recount_parents()
{
    // What an item shows changes what each open item above it shows.
    if (CPdfBookmark* parent = linked("Parent"))
        parent->recount_upwards();
}

void CPdfBookmark::clear_children()
{
    emit(kEventBookmarkWillChange, "Count");
    CPdsDictionary& dict = dictionary();
    dict.remove_element("First");
    dict.remove_element("Last");
    dict.remove_element("Count");
    emit(kEventBookmarkDidChange, "Count");
}

CPdfBookmark* bookmark_from_handle(PdfBookmark* handle) noexcept
{
    return dynamic_cast<CPdfBookmark*>(handle);
}
