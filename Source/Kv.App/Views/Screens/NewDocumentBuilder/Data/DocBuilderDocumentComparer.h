#pragma once

#include "Kv.App/Comparers/NaturalLanguageComparer.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/SortType.h"

namespace Kestrova::DocumentBuilder::Data {

class DocBuilderDocumentModel;

// Runs by file name in natural order; Descending reverses it, Custom is
// Ascending.
class DocBuilderDocumentComparer
{
public:
    explicit DocBuilderDocumentComparer(SortType sortType) : _sortType(sortType) {}

    int Compare(const DocBuilderDocumentModel& x, const DocBuilderDocumentModel& y) const;

private:
    SortType _sortType;
    Comparers::NaturalLanguageComparer _compararer;
};

} // namespace Kestrova::DocumentBuilder::Data
