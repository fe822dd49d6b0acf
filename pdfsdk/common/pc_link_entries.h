// Links: the action, the border, the highlight mode and the colour.
#ifndef KESTROVA_PDFSDK_PC_LINK_ENTRIES_H
#define KESTROVA_PDFSDK_PC_LINK_ENTRIES_H

#include "pc_dictionary.h"
#include "pc_values.h"

#include <functional>
#include <optional>
#include <string>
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

// A as a URI action or a GoTo to [page /FitH 0] or [page /FitR l b r t]; BS
// solid (also for None), dashed or underline with W and D; H; C. Throws
// pc_argument_error naming "style" or "highlight" for values outside their
// enumerations, and naming "targetPage" for a page the document lacks.
void pc_write_link(pc_dictionary& annot, const pc_link_entries& entries, const pc_page_lookup& page);
// A URI action, else a GoTo action or Dest whose destination is FitH or
// FitR on a page (a FitR short of its four numbers is a Page link); anything
// else reads as kind None.
pc_link_entries pc_read_link(const pc_dictionary& annot, const pc_page_number& page_number);

#endif // KESTROVA_PDFSDK_PC_LINK_ENTRIES_H
