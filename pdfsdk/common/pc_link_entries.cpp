/*
 * Writes a link annotation's action, border, highlight and colour, and reads them back into
 * pc_link_entries. The writer checks its arguments and looks up the target page before it touches
 * the dictionary, then fills A, BS, H and C. The reader follows A, or Dest when there is no action
 * dictionary, to a destination array, through the named lookup if need be, and read_destination
 * turns that array into a page or an area. Pages and their numbers are matched by callbacks the
 * caller passes in.
 */
#include "pc_link_entries.h"

#include "pc_annotation_conventions.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by pc_link_highlight, so the order must follow that enumeration: Invert is 1 and gives
// I. pc_read_link casts the found position back the same way.
constexpr std::array<const char*, 4> kHighlightNames{"N", "I", "O", "P"};

// target must be indirect, as a reference to it is the first element.
void write_destination(pc_dictionary& action, const pc_link_entries& e, const pc_dictionary& target)
{
    auto d = action.put_array("D");
    d->push_reference(target);
    if (e.kind == pc_link_kind::Page) {
        d->push_name("FitH");
        d->push_number(0);
        return;
    }
    d->push_name("FitR");
    const pc_rect& r = e.destination_area;
    for (double v : {r.min_x, r.min_y, r.max_x, r.max_y})
        d->push_number(v);
}

// Page indices past this are no page of any document.
constexpr double kMaxPageIndex = 1e7;

void read_destination(const pc_array& d, pc_link_entries& e, const pc_page_number& page_number)
{
    if (d.size() == 0)
        return;
    // 0 stands for no page until one is found. An index must be whole and in range before the cast
    // to int: 4 gives page 5, while 2.5 and -1 leave 0.
    int number = 0;
    if (auto page = d.get_dictionary(0)) {
        number = page_number ? page_number(*page) : 0;
    } else if (auto index = d.get_number(0)) {
        // Some writers give the page as its 0-based index.
        if (*index >= 0 && *index < kMaxPageIndex && *index == static_cast<double>(static_cast<int>(*index)))
            number = static_cast<int>(*index) + 1;
    }
    if (number <= 0)
        return;
    // Every fit (XYZ, Fit, FitH, FitV, FitB, FitBH, FitBV) shows its page;
    // only a whole FitR names an area of it.
    e.kind = pc_link_kind::Page;
    e.target_page = number;
    if (d.get_name(1) != "FitR")
        return;
    // A missing number returns with the Page link already set above, so an incomplete FitR still
    // leads to its page.
    std::array<double, 4> v{};
    for (std::size_t i = 0; i < 4; ++i) {
        auto n = d.get_number(2 + i);
        if (!n)
            return;
        v[i] = *n;
    }
    e.kind = pc_link_kind::AreaInDocument;
    // Opposite corners may come in either order: 300 400 100 200 becomes min 100,200 and max
    // 300,400.
    e.destination_area = {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

// The destination under key: an array as it stands, a name or a string
// through the document's named destinations.
void read_destination_entry(const pc_dictionary& holder, std::string_view key, pc_link_entries& e,
                            const pc_page_number& page_number, const pc_named_destination& named)
{
    if (auto d = holder.get_array(key)) {
        read_destination(*d, e, page_number);
        return;
    }
    if (!named)
        return;
    std::optional<std::string> name = holder.get_name(key);
    if (!name)
        name = holder.get_string(key);
    if (!name)
        return;
    // The looked-up array is read directly and not resolved again, so names cannot chain or loop.
    if (auto d = named(*name))
        read_destination(*d, e, page_number);
}

} // namespace

void pc_write_link(pc_dictionary& annot, const pc_link_entries& e, const pc_page_lookup& page)
{
    // The unsigned casts turn negative values into huge ones, so one comparison covers both ends.
    // The throws come before the first put, leaving the annotation unchanged on a bad argument.
    if (static_cast<unsigned>(e.border) > static_cast<unsigned>(pc_link_border::Underline))
        throw pc_argument_error("Specified argument was out of the range of valid values.", "style");
    if (static_cast<unsigned>(e.highlight) >= kHighlightNames.size())
        throw pc_argument_error("Specified argument was out of the range of valid values.", "highlight");
    std::unique_ptr<pc_dictionary> target;
    if (e.kind == pc_link_kind::Page || e.kind == pc_link_kind::AreaInDocument) {
        target = page ? page(e.target_page) : nullptr;
        if (!target)
            throw pc_argument_error("Page " + std::to_string(e.target_page) + " does not exist.", "targetPage");
    }
    switch (e.kind) {
    case pc_link_kind::Website: {
        auto action = annot.put_dictionary("A");
        action->put_name("S", "URI");
        action->put_string("URI", e.web_address);
        // A link has one target: a Dest left from before would compete with the new action.
        annot.erase("Dest");
        break;
    }
    case pc_link_kind::Page:
    case pc_link_kind::AreaInDocument: {
        auto action = annot.put_dictionary("A");
        action->put_name("S", "GoTo");
        write_destination(*action, e, *target);
        annot.erase("Dest");
        break;
    }
    // Neither A nor Dest is touched, so an existing target stays.
    case pc_link_kind::None:
        break;
    }
    auto bs = annot.put_dictionary("BS");
    // None is written as S and therefore reads back as Solid.
    bs->put_name("S", e.border == pc_link_border::Dashed ? "D" : e.border == pc_link_border::Underline ? "U" : "S");
    bs->put_number("W", e.border_width);
    if (e.dash) {
        auto d = bs->put_array("D");
        for (double v : *e.dash)
            d->push_number(v);
    }
    annot.put_name("H", kHighlightNames[static_cast<std::size_t>(e.highlight)]);
    auto c = annot.put_array("C");
    for (std::uint8_t v : {e.color.r, e.color.g, e.color.b})
        c->push_number(v / 255.0);
}

pc_link_entries pc_read_link(const pc_dictionary& annot, const pc_page_number& page_number,
                             const pc_named_destination& named)
{
    pc_link_entries e;
    // An action dictionary of another type ends the search: Dest is then not consulted.
    if (auto action = annot.get_dictionary("A")) {
        const auto type = action->get_name("S");
        if (type == "URI") {
            e.kind = pc_link_kind::Website;
            e.web_address = action->get_string("URI").value_or("");
        } else if (type == "GoTo") {
            read_destination_entry(*action, "D", e, page_number, named);
        }
    } else if (annot.has("Dest")) {
        read_destination_entry(annot, "Dest", e, page_number, named);
    }
    if (auto bs = annot.get_dictionary("BS")) {
        const auto style = bs->get_name("S").value_or("S");
        e.border = style == "D" ? pc_link_border::Dashed : style == "U" ? pc_link_border::Underline : pc_link_border::Solid;
        e.border_width = std::max(0.0, bs->get_number("W").value_or(1));
        if (auto d = bs->get_array("D")) {
            std::vector<double> dash;
            for (std::size_t i = 0; i < d->size(); ++i)
                if (auto n = d->get_number(i))
                    dash.push_back(*n);
            // Set even when D held no numbers, so dash is then present but empty.
            e.dash = dash;
        }
    }
    const auto h = annot.get_name("H").value_or("I");
    const auto found = std::find(kHighlightNames.begin(), kHighlightNames.end(), h);
    e.highlight = found == kHighlightNames.end() ? pc_link_highlight::Invert
                                                 : static_cast<pc_link_highlight>(found - kHighlightNames.begin());
    // C has no opacity of its own: a present colour is opaque.
    e.color = pc_read_color(annot, "C", "");
    return e;
}
