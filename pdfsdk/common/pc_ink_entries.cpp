/*
 * Turns ink strokes into the nested number arrays of InkList and back, each point taking two
 * numbers, x then y.
 */
#include "pc_ink_entries.h"

void pc_write_ink_list(pc_dictionary& annot, const std::vector<pc_ink_stroke>& strokes)
{
    auto list = annot.put_array("InkList");
    for (const pc_ink_stroke& stroke : strokes) {
        auto points = list->push_array();
        for (const pc_point& p : stroke) {
            points->push_number(p.x);
            points->push_number(p.y);
        }
    }
}

std::vector<pc_ink_stroke> pc_read_ink_list(const pc_dictionary& annot)
{
    std::vector<pc_ink_stroke> strokes;
    auto list = annot.get_array("InkList");
    if (!list)
        return strokes;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto array = list->get_array(i);
        if (!array)
            continue;
        // Numbers are gathered before pairing, so a non-number between two points does not break
        // the pairs after it: 1 2 null 3 4 gives (1,2) and (3,4).
        std::vector<double> numbers;
        for (std::size_t k = 0; k < array->size(); ++k)
            if (auto n = array->get_number(k))
                numbers.push_back(*n);
        pc_ink_stroke stroke;
        // The test adds to k because size() - 1 would wrap around on an empty list.
        for (std::size_t k = 0; k + 1 < numbers.size(); k += 2)
            stroke.push_back({numbers[k], numbers[k + 1]});
        if (!stroke.empty())
            strokes.push_back(std::move(stroke));
    }
    return strokes;
}
