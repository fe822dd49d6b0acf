#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::DocBuilder {

// A file for the document builder: the name its copy is given (without an
// extension) and the 1-based pages to take; none or an empty list takes all.
struct FileToDocBuilderArgs
{
    std::shared_ptr<Shared::Services::Storage::IFile> File;
    QString Name;
    std::optional<QList<std::uint32_t>> Pages;
};

} // namespace Kestrova::DocBuilder
