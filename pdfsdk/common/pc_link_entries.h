// Links: the action, the border, the highlight mode and the colour.
#ifndef KESTROVA_PDFSDK_PC_LINK_ENTRIES_H
#define KESTROVA_PDFSDK_PC_LINK_ENTRIES_H

#include "pc_dictionary.h"
#include "pc_values.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class pc_link_kind { None, Website, Page, AreaInDocument };
enum class pc_link_border { None, Solid, Dashed, Underline };
enum class pc_link_highlight { None, Invert, Outline, Push };

struct pc_link_entries {
    pc_link_kind kind = pc_link_kind::None;
    std::string web_address;
    int target_page = 0; // counted from 1
    pc_rect destination_area;
    pc_link_border border = pc_link_border::None;
    double border_width = 1;
    std::optional<std::vector<double>> dash;
    pc_link_highlight highlight = pc_link_highlight::Invert;
    pc_rgba color;
    friend bool operator==(const pc_link_entries&, const pc_link_entries&) = default;
};

// The page dictionary of a page number, none past the document's pages.
using pc_page_lookup = std::function<std::unique_ptr<pc_dictionary>(int page_number)>;
// The page number of a page dictionary, 0 when it is no page.
using pc_page_number = std::function<int(const pc_dictionary& page)>;
// The destination array a named destination stands for (the name's bytes,
// from a name or a string), none when the document has no such name.
using pc_named_destination = std::function<std::unique_ptr<pc_array>(std::string_view name)>;

// A as a URI action or a GoTo to [page /FitH 0] or [page /FitR l b r t]; BS
// solid (also for None), dashed or underline with W and D; H; C. Throws
// pc_argument_error naming "style" or "highlight" for values outside their
// enumerations, and naming "targetPage" for a page the document lacks.
void pc_write_link(pc_dictionary& annot, const pc_link_entries& entries, const pc_page_lookup& page);
// A URI action, else a GoTo action or Dest naming a page: a Page link, or
// an AreaInDocument link for a FitR with its four numbers. The page is a
// page dictionary or a 0-based page index; a name or string destination is
// looked up through named. Anything else reads as kind None.
pc_link_entries pc_read_link(const pc_dictionary& annot, const pc_page_number& page_number,
                             const pc_named_destination& named = {});

#endif // KESTROVA_PDFSDK_PC_LINK_ENTRIES_H
