#pragma once

#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"

#include "Kv.DataModel/Enumerations/Enums.h"

#include <QString>

#include <memory>

namespace Kestrova::Services {
class IPackageService;
}

namespace Kestrova::Comparers {

// The dashboard's ten orders of its files: a primary comparison, then a
// tie-break. Only for finding where a new entry goes (before the first that
// does not compare lower): some ties answer -1 both ways (two cloud files by
// location), so this is no strict order and never a sort's comparer.
class FileComparer
{
public:
    using FileModel = Views::Dashboard::v2::Files::IDashboardFileModel;
    using SortOptions = Enumerations::DashboardDocumentSortOptions;

    // The getting-started document (the package's first) comes first by
    // name. Throws ArgumentNullException ("packageService").
    explicit FileComparer(std::shared_ptr<Services::IPackageService> packageService);

    SortOptions Option() const { return _option; }
    void SetOption(SortOptions option) { _option = option; }

    // Negative, zero or positive; 0 for an option outside the ten. Throws
    // ArgumentNullException ("x", "y").
    int Compare(const FileModel* x, const FileModel* y) const;
    int Compare(const std::shared_ptr<FileModel>& x, const std::shared_ptr<FileModel>& y) const
    {
        return Compare(x.get(), y.get());
    }

private:
    int CompareName(const FileModel& a, const FileModel& b) const;

    std::shared_ptr<Services::IPackageService> _packageService;
    // Asked once: a sort compares thousands of times.
    QString _gettingStarted;
    SortOptions _option = SortOptions::Name;
};

} // namespace Kestrova::Comparers
