/*
 * Reads and edits the outline as a tree of dictionaries joined by First, Last, Next, Prev and
 * Parent, and turns destinations into pages and fit types. A new item is created as an indirect
 * object first and linked afterwards. Linking and unlinking hold the document's mutex over the
 * whole series of changes and end with fix_counts, which needs the finished links. On the reading
 * side, a bookmark's destination goes through resolve_destination, whose array serves
 * destination_page_index and destination_fit.
 */
#include "kit_outline.h"

#include "kit_error.h"
#include "kit_name_tree.h"

#include <array>
#include <set>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Bounds for walks over the file's outline.
constexpr int kMaxOutlineDepth = 64;
// That is 65536 items on one level; counting stops there.
constexpr int kMaxSiblings = 1 << 16;

// Compares object numbers first, because a reference and its resolved object have different
// handles. Numbers 12 and 0 differ; when both are 0, the resolved pointers decide. Null matches
// nothing, not even null.
bool same_item(const Obj& a, const Obj& b)
{
    if (a.is_null() || b.is_null())
        return false;
    const int na = a.object_number();
    const int nb = b.object_number();
    if (na != 0 || nb != 0)
        return na == nb;
    return a.resolve().handle() == b.resolve().handle();
}

// type() follows references, so a reference to a dictionary passes, while a missing entry or one
// of another type fails.
bool is_dict(const Obj& obj) { return !obj.is_null() && obj.type() == ObjType::Dict; }

Obj outline_root(const Document& document) { return document.catalog().get("Outlines"); }

// Reuses the catalog's outline dictionary or makes one. The result of add_object is returned, so
// items can point to it as an indirect object.
Obj outline_root_created(Document& document)
{
    Obj catalog = document.catalog();
    Obj root = catalog.get("Outlines");
    if (is_dict(root))
        return root;
    Obj fresh = document.new_dict(4);
    fresh.put("Type", document.new_name("Outlines"));
    root = document.add_object(fresh);
    catalog.put("Outlines", root);
    return root;
}

// Items an open item shows below itself, from its children's Counts.
long long visible_below(const Obj& node)
{
    long long count = 0;
    std::set<int> seen;
    Obj child = node.get("First");
    for (int i = 0; i < kMaxSiblings && is_dict(child); ++i) {
        const int num = child.object_number();
        // A number seen twice means that Next loops back. Direct children have no number to
        // remember, so for them the sibling bound ends the walk.
        if (num != 0 && !seen.insert(num).second)
            break;
        const long long below = child.get("Count").to_int();
        // A leaf or closed child shows one line, an open one also its Count. A leaf, an open child
        // with Count 2 and a closed one with -5 make 1 + 3 + 1 = 5.
        count += 1 + (below > 0 ? below : 0);
        child = child.get("Next");
    }
    return count;
}

// Rewrites the Counts from node up to the outline dictionary: an open item
// (Count absent or positive) counts what it shows, a closed one the
// negative of what it would.
void fix_counts(Document& document, Obj node)
{
    // Goes from the bottom up, because each parent's sum reads the Count just written to its
    // child.
    std::set<int> seen;
    for (int depth = 0; depth < kMaxOutlineDepth && is_dict(node); ++depth) {
        const int num = node.object_number();
        if (num != 0 && !seen.insert(num).second)
            return;
        const long long below = visible_below(node);
        const Obj up = node.get("Parent");
        if (below == 0) {
            // Without children there is nothing to open or close, so the entry goes.
            node.erase("Count");
        } else {
            const bool isRoot = !is_dict(up);
            // A negative Count marks a closed item, which the outline dictionary cannot be. If a
            // closed item with -2 gains a leaf child, it gets -3 and its own parent still counts
            // it as one line.
            const bool closed = !isRoot && node.get("Count").to_int() < 0;
            node.put("Count", document.new_int(closed ? -below : below));
        }
        node = up;
    }
}

void require(bool condition, const char* what)
{
    if (!condition)
        KIT_FAIL(Error::kArgument, what);
}

} // namespace

bool Bookmark::is_valid() const { return is_dict(_item); }

bool Bookmark::same(const Bookmark& other) const { return same_item(_item, other._item); }

std::string Bookmark::title() const { return _item.get("Title").to_text(); }

void Bookmark::set_title(Document& document, std::string_view utf8) const
{
    // put() isn't const, so it works on a copy of the handle. The copy refers to the same PDF
    // object, so the edit shows through every bookmark holding it.
    Obj item = _item;
    item.put("Title", document.new_text(utf8));
}

Obj Bookmark::action() const
{
    const Obj action = _item.get("A");
    return is_dict(action) ? action : Obj();
}

void Bookmark::set_action(const Obj& action) const
{
    Obj item = _item;
    // Dest stays in the item, but destination() no longer reads it once A holds a dictionary.
    item.put("A", action);
}

Obj Bookmark::destination() const
{
    const Obj goTo = action();
    // Any action takes precedence over Dest, so an item with a URI action has no destination here.
    if (!goTo.is_null())
        return goTo.get("S").to_name() == "GoTo" ? goTo.get("D") : Obj();
    return is_valid() ? _item.get("Dest") : Obj();
}

void Bookmark::set_destination(const Obj& destination) const
{
    Obj goTo = action();
    if (!goTo.is_null() && goTo.get("S").to_name() == "GoTo") {
        // Edits the action dictionary in place. If several items refer to that action, it changes
        // for all of them.
        goTo.put("D", destination);
        return;
    }
    Obj item = _item;
    item.put("Dest", destination);
}

void Bookmark::set_color(double r, double g, double b) const
{
    Obj item = _item;
    // The components are stored as given; PDF expects values from 0 to 1.
    item.put_numbers("C", {r, g, b});
}

// These follow a single link and may return an invalid bookmark, which ends a walk. Callers that
// loop need their own bound, since links in a file can form a circle.
Bookmark Bookmark::next() const { return is_valid() ? Bookmark(_item.get("Next")) : Bookmark(); }
Bookmark Bookmark::prev() const { return is_valid() ? Bookmark(_item.get("Prev")) : Bookmark(); }
Bookmark Bookmark::first_child() const { return is_valid() ? Bookmark(_item.get("First")) : Bookmark(); }
Bookmark Bookmark::last_child() const { return is_valid() ? Bookmark(_item.get("Last")) : Bookmark(); }

Bookmark Bookmark::parent() const
{
    if (!is_valid())
        return {};
    const Obj up = _item.get("Parent");
    // The outline dictionary is the only node without a parent of its own.
    if (!is_dict(up) || !is_dict(up.get("Parent")))
        return {};
    return Bookmark(up);
}

Bookmark first_bookmark(const Document& document)
{
    const Obj root = outline_root(document);
    return is_dict(root) ? Bookmark(root.get("First")) : Bookmark();
}

Bookmark create_bookmark(Document& document, std::string_view title)
{
    Obj item = document.new_dict(6);
    item.put("Title", document.new_text(title));
    // Must be indirect, since neighbours, parent and children refer to the item by number.
    return Bookmark(document.add_object(item));
}

namespace {

// Expects the caller to hold the lock and the item to be outside the tree: old neighbours would
// keep pointing to an item that is still linked.
void append_to(Document& document, Obj parent, const Bookmark& bookmark)
{
    Obj item = bookmark.object();
    item.put("Parent", parent);
    item.erase("Next");
    // Read before Last is overwritten below. With A as last child, A gets Next and the item gets
    // Prev; in an empty parent, the item becomes both First and Last.
    const Obj last = parent.get("Last");
    if (is_dict(last)) {
        Obj previous = last;
        previous.put("Next", item);
        item.put("Prev", previous);
    } else {
        item.erase("Prev");
        parent.put("First", item);
    }
    parent.put("Last", item);
    fix_counts(document, parent);
}

} // namespace

void append_root_bookmark(Document& document, const Bookmark& item)
{
    require(item.is_valid(), "not an outline item");
    Lock hold(document.mutex());
    // The root is looked up or created under the lock, so that two threads don't each make one.
    append_to(document, outline_root_created(document), item);
}

void append_child_bookmark(Document& document, const Bookmark& parent, const Bookmark& item)
{
    require(item.is_valid() && parent.is_valid(), "not an outline item");
    Lock hold(document.mutex());
    append_to(document, parent.object(), item);
}

void insert_bookmark_before(Document& document, const Bookmark& sibling, const Bookmark& bookmark)
{
    require(bookmark.is_valid() && sibling.is_valid(), "not an outline item");
    Lock hold(document.mutex());
    Obj next = sibling.object();
    Obj parent = next.get("Parent");
    require(is_dict(parent), "outline item without parent");
    Obj item = bookmark.object();
    item.put("Parent", parent);
    item.put("Next", next);
    // Must be read before the sibling's Prev is replaced below. The parent's Last needs no change,
    // since the sibling still follows the new item.
    Obj previous = next.get("Prev");
    if (is_dict(previous)) {
        previous.put("Next", item);
        item.put("Prev", previous);
    } else {
        item.erase("Prev");
        parent.put("First", item);
    }
    next.put("Prev", item);
    fix_counts(document, parent);
}

void remove_bookmark(Document& document, const Bookmark& bookmark)
{
    require(bookmark.is_valid(), "not an outline item");
    Lock hold(document.mutex());
    Obj item = bookmark.object();
    Obj parent = item.get("Parent");
    Obj previous = item.get("Prev");
    Obj next = item.get("Next");
    // Joins the neighbours around the item: taking B out of A, B, C leaves A's Next at C and C's
    // Prev at A.
    if (is_dict(previous)) {
        if (is_dict(next))
            previous.put("Next", next);
        else
            previous.erase("Next");
    }
    if (is_dict(next)) {
        if (is_dict(previous))
            next.put("Prev", previous);
        else
            next.erase("Prev");
    }
    if (is_dict(parent)) {
        // First and Last change if the item stood at that end. For an only child both are erased,
        // and fix_counts then removes the parent's Count.
        if (same_item(parent.get("First"), item)) {
            if (is_dict(next))
                parent.put("First", next);
            else
                parent.erase("First");
        }
        if (same_item(parent.get("Last"), item)) {
            if (is_dict(previous))
                parent.put("Last", previous);
            else
                parent.erase("Last");
        }
        fix_counts(document, parent);
    }
    // Cleared last, after the neighbours have been relinked. First, Last and Count stay, so the
    // item keeps its subtree and can be linked again.
    item.erase("Parent");
    item.erase("Prev");
    item.erase("Next");
}

Obj resolve_destination(const Document& document, const Obj& destination)
{
    if (destination.is_null())
        return {};
    const ObjType type = destination.type();
    if (type == ObjType::Array)
        return destination.resolve();
    if (type != ObjType::Name && type != ObjType::String)
        return {};
    Lock hold(document.mutex());
    const CorePtr& core = document.core();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    pdf_obj* needle = destination.handle();
    // The lookup returns a borrowed object, so it is kept for the Obj below to own.
    pdf_obj* found = KIT_FZ(ctx, pdf_keep_obj(ctx, pdf_lookup_dest(ctx, doc, needle)));
    Obj resolved(core, found);
    // MuPDF stops at the catalog's Dests dictionary when there is one; the
    // name tree may still hold the string.
    if (resolved.is_null() && type == ObjType::String)
        resolved = NameTree(const_cast<Document&>(document), "Dests").lookup(destination.to_bytes());
    if (is_dict(resolved))
        resolved = resolved.get("D");
    // One lookup must end in an array: a name that leads to another name gives a null Obj.
    if (resolved.is_null() || resolved.type() != ObjType::Array)
        return {};
    return resolved.resolve();
}

int destination_page_index(const Document& document, const Obj& destination)
{
    if (destination.is_null() || destination.type() != ObjType::Array || destination.size() < 1)
        return -1;
    const Obj page = destination.at(0);
    // A destination into another file can hold a plain page number here, which is no page of this
    // document.
    if (page.type() != ObjType::Dict || page.object_number() == 0)
        return -1;
    const int count = document.page_count();
    // Pages are matched by object number, one after the other, so the cost grows with the page
    // count.
    for (int i = 0; i < count; ++i)
        if (document.page(i).object().object_number() == page.object_number())
            return i;
    return -1;
}

std::optional<DestinationFit> destination_fit(const Obj& destination)
{
    if (destination.is_null() || destination.type() != ObjType::Array || destination.size() < 2)
        return std::nullopt;
    // The order must match DestinationFit, because the index is cast to it: FitR at index 4
    // becomes DestinationFit::FitR.
    static constexpr std::array<std::string_view, 8> kNames{"XYZ", "Fit", "FitH", "FitV", "FitR", "FitB", "FitBH", "FitBV"};
    const std::string name = destination.at(1).to_name();
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i])
            return static_cast<DestinationFit>(i);
    return std::nullopt;
}

namespace {

Obj page_reference(Document& document, int page_index)
{
    // A document of 3 pages accepts 0 to 2.
    require(page_index >= 0 && page_index < document.page_count(), "page index out of range");
    return document.page(page_index).object();
}

} // namespace

Obj new_xyz_destination(Document& document, int page_index, double left, double top, double zoom)
{
    Obj array = document.new_array(5);
    // The pushes must follow PDF's fixed order: page, fit name, left, top, zoom. PDF reads a zoom
    // of 0 as keeping the current one.
    array.push(page_reference(document, page_index));
    array.push(document.new_name("XYZ"));
    array.push(document.new_real(left));
    array.push(document.new_real(top));
    array.push(document.new_real(zoom));
    return array;
}

Obj new_fit_destination(Document& document, int page_index)
{
    Obj array = document.new_array(2);
    array.push(page_reference(document, page_index));
    array.push(document.new_name("Fit"));
    return array;
}

} // namespace kit
