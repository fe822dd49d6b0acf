#pragma once

#include <QString>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// The document a listed page belongs to; lists are grouped by it.
struct GroupKey
{
    QString Id;
    QString Name;

    bool operator==(const GroupKey&) const = default;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
