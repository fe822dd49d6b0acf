/*
 * Carries what the document builder needs to start from either an open tab or a file, together
 * with an optional choice of pages.
 */
#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::Services {
// A forward declaration is enough, since this header only stores and returns shared pointers to
// the type.
class IDocumentHost;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::DocumentManagement {

// An open tab handed to the document builder, with the pages picked (none:
// the whole document).
class DocumentHostToDocBuilderArgs
{
public:
    // Leaves the pages unset, which stands for the whole document.
    explicit DocumentHostToDocBuilderArgs(std::shared_ptr<Services::IDocumentHost> documentHost)
        : _documentHost(std::move(documentHost))
    {
    }
    DocumentHostToDocBuilderArgs(std::shared_ptr<Services::IDocumentHost> documentHost,
                                 std::optional<QList<std::int32_t>> pages)
        : _documentHost(std::move(documentHost)), _pages(std::move(pages))
    {
    }

    const std::shared_ptr<Services::IDocumentHost>& DocumentHost() const { return _documentHost; }
    // Test the optional before reading the list: unset means no choice was made, which is a
    // different state from a list that is present but empty.
    const std::optional<QList<std::int32_t>>& Pages() const { return _pages; }

private:
    // Shared ownership keeps the host alive for as long as these arguments exist.
    std::shared_ptr<Services::IDocumentHost> _documentHost;
    std::optional<QList<std::int32_t>> _pages;
};

// A file handed to the document builder under its display name.
class FileToDocBuilderArgs
{
public:
    FileToDocBuilderArgs(std::shared_ptr<Shared::Services::Storage::IFile> file, QString name)
        : _file(std::move(file)), _name(std::move(name))
    {
    }
    // Passing std::nullopt as pages gives the same result as the shorter constructor.
    FileToDocBuilderArgs(std::shared_ptr<Shared::Services::Storage::IFile> file, QString name,
                         std::optional<QList<std::int32_t>> pages)
        : _file(std::move(file)), _name(std::move(name)), _pages(std::move(pages))
    {
    }

    const std::shared_ptr<Shared::Services::Storage::IFile>& File() const { return _file; }
    const QString& Name() const { return _name; }
    const std::optional<QList<std::int32_t>>& Pages() const { return _pages; }

private:
    std::shared_ptr<Shared::Services::Storage::IFile> _file;
    QString _name;
    std::optional<QList<std::int32_t>> _pages;
};

} // namespace Kestrova::DocumentManagement
