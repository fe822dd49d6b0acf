/*
 * Copies a viewport's box, names and optional measure to and from its dictionary; the box is the
 * one entry a reader insists on.
 */
#include "pc_viewport_entries.h"

void pc_write_viewport(pc_dictionary& viewport, const pc_viewport_entries& e)
{
    viewport.put_name("Type", "Viewport");
    pc_write_rect(viewport, "BBox", e.bounds);
    viewport.put_text("Name", e.name);
    viewport.put_text("NM", e.id);
    // The else branch clears a Measure from an earlier write, so a viewport without one reads back
    // without one.
    if (e.measure)
        pc_write_measure(*viewport.put_dictionary("Measure"), *e.measure);
    else
        viewport.erase("Measure");
}

std::optional<pc_viewport_entries> pc_read_viewport(const pc_dictionary& viewport)
{
    const auto bounds = pc_read_rect(viewport, "BBox");
    if (!bounds)
        return std::nullopt;
    pc_viewport_entries e;
    e.bounds = *bounds;
    e.name = viewport.get_text("Name").value_or("");
    e.id = viewport.get_text("NM").value_or("");
    if (auto measure = viewport.get_dictionary("Measure"))
        e.measure = pc_read_measure(*measure);
    return e;
}
