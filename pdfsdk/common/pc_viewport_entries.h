// A page's viewports (entries of its VP array).
#ifndef KESTROVA_PDFSDK_PC_VIEWPORT_ENTRIES_H
#define KESTROVA_PDFSDK_PC_VIEWPORT_ENTRIES_H

#include "pc_annotation_conventions.h"

#include <optional>
#include <string>

struct pc_viewport_entries {
    pc_rect bounds;
    std::string name;
    std::string id;
    std::optional<pc_measure> measure;
    friend bool operator==(const pc_viewport_entries&, const pc_viewport_entries&) = default;
};

// Type /Viewport, BBox, Name, NM and Measure (only when there is one).
void pc_write_viewport(pc_dictionary& viewport, const pc_viewport_entries& entries);
// None when BBox is not a rectangle.
std::optional<pc_viewport_entries> pc_read_viewport(const pc_dictionary& viewport);

#endif // KESTROVA_PDFSDK_PC_VIEWPORT_ENTRIES_H
