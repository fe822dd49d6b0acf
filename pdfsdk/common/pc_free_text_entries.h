// Free text and callouts. Written in one form (the background as IC with
// FillOpacity, CA the text's alpha); read also in the form that kept the
// background in C and CA and wrote no IC.
#ifndef KESTROVA_PDFSDK_PC_FREE_TEXT_ENTRIES_H
#define KESTROVA_PDFSDK_PC_FREE_TEXT_ENTRIES_H

#include "pc_annotation_conventions.h"

#include <optional>
#include <string>

struct pc_callout {
    pc_point line_start, line_knee, line_end;
    pc_line_end end_style = pc_line_end::None;
    pc_rect text_area; // the text container, inside Rect
    friend bool operator==(const pc_callout&, const pc_callout&) = default;
};

struct pc_free_text_entries {
    pc_rgba foreground;
    pc_rgba background;
    std::string font_name;
    double font_size = 12;
    std::string style; // DS, the back-end's text-style string
    std::optional<pc_callout> callout;
    bool da_with_stroke = true; // the engine back-end writes the fill colour alone
    friend bool operator==(const pc_free_text_entries&, const pc_free_text_entries&) = default;
};

// DA, DS, Subj "Text Box", a solid border of width 0, IC/FillOpacity, CA;
// callouts add IT, CL, LE and RD (Rect less the text area, so Rect must be
// written first).
void pc_write_free_text(pc_dictionary& annot, const pc_free_text_entries& entries);
pc_free_text_entries pc_read_free_text(const pc_dictionary& annot);

#endif // KESTROVA_PDFSDK_PC_FREE_TEXT_ENTRIES_H
