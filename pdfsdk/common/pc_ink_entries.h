// Ink strokes as InkList: one array per figure, its start point then the end
// point of each segment (control points of curves are not stored).
#ifndef KESTROVA_PDFSDK_PC_INK_ENTRIES_H
#define KESTROVA_PDFSDK_PC_INK_ENTRIES_H

#include "pc_dictionary.h"
#include "pc_values.h"

#include <vector>

using pc_ink_stroke = std::vector<pc_point>;

void pc_write_ink_list(pc_dictionary& annot, const std::vector<pc_ink_stroke>& strokes);
// Strokes without points are skipped, non-numbers and an odd last number too.
std::vector<pc_ink_stroke> pc_read_ink_list(const pc_dictionary& annot);

#endif // KESTROVA_PDFSDK_PC_INK_ENTRIES_H
