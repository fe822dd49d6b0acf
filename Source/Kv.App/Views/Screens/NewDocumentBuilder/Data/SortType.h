/*
 * Gives the three sort orders that DocBuilderDocumentComparer is built with.
 */
#pragma once

namespace Kestrova::DocumentBuilder::Data {

enum class SortType {
    Ascending = 0,
    Descending = 1,
    Custom = 2,
};

} // namespace Kestrova::DocumentBuilder::Data
