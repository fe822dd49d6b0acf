/*
 * Orders two runs by file name and flips the sign of the result for a descending sort.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentComparer.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderDocumentModel.h"

namespace Kestrova::DocumentBuilder::Data {

int DocBuilderDocumentComparer::Compare(const DocBuilderDocumentModel& x, const DocBuilderDocumentModel& y) const
{
    const int result = _compararer.Compare(x.FileName(), y.FileName());
    // A tie stays 0 when negated, so a stable sort keeps equal names in their order both ways.
    return _sortType == SortType::Descending ? -result : result;
}

} // namespace Kestrova::DocumentBuilder::Data
