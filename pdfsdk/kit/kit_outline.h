// kit::Bookmark: an item of a document's outline, edited through the object
// layer. Every edit keeps First, Last, Prev, Next, Parent and the Counts of
// the item's ancestors consistent. Walks are bounded and refuse cycles,
// since the outline comes from the file.
#ifndef KESTROVA_PDFSDK_KIT_OUTLINE_H
#define KESTROVA_PDFSDK_KIT_OUTLINE_H

#include "kit_document.h"

#include <optional>
#include <string>
#include <string_view>

namespace kit {

// The fit types of an explicit destination, by their kit values.
enum class DestinationFit { XYZ = 0, Fit = 1, FitH = 2, FitV = 3, FitR = 4, FitB = 5, FitBH = 6, FitBV = 7 };

class Bookmark {
public:
    Bookmark() = default;
    explicit Bookmark(Obj item) : _item(std::move(item)) {}

    // A dictionary: anything else is not an outline item.
    bool is_valid() const;
    const Obj& object() const { return _item; }
    bool same(const Bookmark& other) const;

    std::string title() const;
    void set_title(Document& document, std::string_view utf8) const;
    // The item's action (A); a null Obj without one.
    Obj action() const;
    void set_action(const Obj& action) const;
    // Where the item goes: its GoTo action's D, else its own Dest (the form
    // most files use); a null Obj for neither. Unresolved: a name stays a name.
    Obj destination() const;
    // Replaces the destination where destination() read it: in the GoTo
    // action when there is one, else as the item's Dest.
    void set_destination(const Obj& destination) const;
    void set_color(double r, double g, double b) const;

    // Invalid bookmarks where there is none; the parent of a top-level item
    // (the outline dictionary) is none too.
    Bookmark next() const;
    Bookmark prev() const;
    Bookmark first_child() const;
    Bookmark last_child() const;
    Bookmark parent() const;

private:
    Obj _item;
};

// The first top-level bookmark; invalid when the document has no outline.
Bookmark first_bookmark(const Document& document);
// A new item with the title, an indirect object not yet in the outline.
Bookmark create_bookmark(Document& document, std::string_view title);
// Links a new item (from create_bookmark) as the last top-level item, the
// last child of parent, or the item before sibling. Raise kit::Error with
// kArgument for an invalid item, parent or sibling.
void append_root_bookmark(Document& document, const Bookmark& item);
void append_child_bookmark(Document& document, const Bookmark& parent, const Bookmark& item);
void insert_bookmark_before(Document& document, const Bookmark& sibling, const Bookmark& item);
// Unlinks an item; its children go with it.
void remove_bookmark(Document& document, const Bookmark& item);

// The explicit destination array of an action's or item's destination: an
// array as it stands, a name or string resolved through the document's
// named destinations (a dictionary found there gives its D). A null Obj
// when there is none.
Obj resolve_destination(const Document& document, const Obj& destination);
// The 0-based page the destination's first entry refers to; -1 when it
// names no page of the document.
int destination_page_index(const Document& document, const Obj& destination);
// The fit type named by the array's second entry; none when it names none.
std::optional<DestinationFit> destination_fit(const Obj& destination);
// [page /XYZ left top zoom] and [page /Fit] on the page at a 0-based index.
Obj new_xyz_destination(Document& document, int page_index, double left, double top, double zoom);
Obj new_fit_destination(Document& document, int page_index);

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_OUTLINE_H
