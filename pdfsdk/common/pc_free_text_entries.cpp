/*
 * Writes the entries of a free text annotation, and of its callout line when it has one, and reads
 * them back into pc_free_text_entries. Writing goes straight from the struct to the dictionary.
 * Reading first settles which of two layouts it faces by whether IC is present, then rebuilds the
 * callout from CL, LE, Rect and RD. Both directions measure the text area against Rect, so Rect
 * has to be in the dictionary beforehand.
 */
#include "pc_free_text_entries.h"

#include <algorithm>

namespace {

// Entries that are not numbers are dropped and later ones move up, so callers check the size
// before indexing.
std::vector<double> numbers_of(const pc_dictionary& dict, std::string_view key)
{
    std::vector<double> result;
    if (auto array = dict.get_array(key))
        for (std::size_t i = 0; i < array->size(); ++i)
            if (auto n = array->get_number(i))
                result.push_back(*n);
    return result;
}

} // namespace

void pc_write_free_text(pc_dictionary& annot, const pc_free_text_entries& e)
{
    annot.put_string("DA", pc_free_text_da(e.foreground, e.font_name, e.font_size, e.da_with_stroke));
    annot.put_string("DS", e.style);
    annot.put_text("Subj", "Text Box");
    auto bs = annot.put_dictionary("BS");
    bs->put_name("S", "S");
    bs->put_number("W", 0);
    pc_write_color(annot, "IC", "FillOpacity", e.background);
    annot.put_number("CA", e.foreground.a / 255.0);
    if (!e.callout) {
        annot.erase("IT");
        return;
    }
    const pc_callout& c = *e.callout;
    annot.put_name("IT", "FreeTextCallout");
    auto cl = annot.put_array("CL");
    for (const pc_point& p : {c.line_start, c.line_knee, c.line_end}) {
        cl->push_number(p.x);
        cl->push_number(p.y);
    }
    annot.put_name("LE", pc_line_end_name(c.end_style));
    // RD holds the insets of the text area from Rect, never negative.
    const pc_rect rect = pc_read_rect(annot, "Rect").value_or(c.text_area);
    // With Rect 0,0 to 200,100 and a text area 50,10 to 190,90 this writes 50, 10, 10, 10. Without
    // a Rect the text area stands in for it and the four insets are 0.
    auto rd = annot.put_array("RD");
    rd->push_number(std::max(0.0, c.text_area.min_x - rect.min_x));
    rd->push_number(std::max(0.0, c.text_area.min_y - rect.min_y));
    rd->push_number(std::max(0.0, rect.max_x - c.text_area.max_x));
    rd->push_number(std::max(0.0, rect.max_y - c.text_area.max_y));
}

pc_free_text_entries pc_read_free_text(const pc_dictionary& annot)
{
    pc_free_text_entries e;
    if (auto da = annot.get_string("DA")) {
        if (auto parsed = pc_parse_da(*da)) {
            e.foreground = parsed->color;
            e.font_name = parsed->font_name;
            e.font_size = parsed->font_size;
        }
    }
    e.style = annot.get_string("DS").value_or("");
    // The colour parsed from DA replaces the whole foreground, alpha included, so the alpha is set
    // after it. With IC present CA belongs to the text; otherwise CA belongs to the background and
    // the text is opaque.
    if (annot.has("IC")) {
        e.background = pc_read_color(annot, "IC", "FillOpacity");
        e.foreground.a = pc_component_to_byte(pc_normalize_opacity(annot.get_number("CA").value_or(1)));
    } else {
        e.background = pc_read_color(annot, "C", "CA");
        e.foreground.a = 255;
    }
    if (annot.get_name("IT") != "FreeTextCallout")
        return e;
    pc_callout c;
    const std::vector<double> cl = numbers_of(annot, "CL");
    // A two-point line has no knee: the knee is its start.
    if (cl.size() >= 6) {
        c.line_start = {cl[0], cl[1]};
        c.line_knee = {cl[2], cl[3]};
        c.line_end = {cl[4], cl[5]};
    } else if (cl.size() >= 4) {
        c.line_start = c.line_knee = {cl[0], cl[1]};
        c.line_end = {cl[2], cl[3]};
    }
    c.end_style = pc_line_end_from_name(annot.get_name("LE").value_or(""));
    const pc_rect rect = pc_read_rect(annot, "Rect").value_or(pc_rect{});
    c.text_area = rect;
    const std::vector<double> rd = numbers_of(annot, "RD");
    if (rd.size() >= 4) {
        pc_rect inner{rect.min_x + rd[0], rect.min_y + rd[1], rect.max_x - rd[2], rect.max_y - rd[3]};
        // Insets wider than Rect would turn the area inside out; the whole Rect is kept then.
        if (inner.min_x <= inner.max_x && inner.min_y <= inner.max_y)
            c.text_area = inner;
    }
    e.callout = c;
    return e;
}
