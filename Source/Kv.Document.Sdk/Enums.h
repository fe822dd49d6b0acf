#pragma once

#include <QObject>

namespace Kestrova::Sdk {
Q_NAMESPACE

// Whether a page count reported during an engine operation is the final
// count or a running one.
enum class PageCountType {
    FinalPageCount = 0,
    IntermediatePageCount = 1,
};
Q_ENUM_NS(PageCountType)

} // namespace Kestrova::Sdk
