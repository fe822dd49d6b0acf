#pragma once

#include "Kv.App/Services/IPagesCombineExtractService.h"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace Kestrova::DocumentBuilder::Data {
class DocBuilderBuildModel;
class DocBuilderDocumentModel;
}
namespace Kestrova::DocumentBuilder::Views {
class PagesViewBuild;
}
namespace Kestrova::Services {
class IFiles;
class IFileSystemService;
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova {

// One per window. Each tab is copied as it now stands, unsaved edits
// included, into the temporary folder under a name of its own; the build
// reads those copies, which go again when the dialog closes.
class PagesCombineExtractService final : public IPagesCombineExtractService,
                                         public std::enable_shared_from_this<PagesCombineExtractService>
{
public:
    using BuildModel = DocumentBuilder::Data::DocBuilderBuildModel;
    using PagesViewBuild = DocumentBuilder::Views::PagesViewBuild;
    using PagesBuildFactory = std::function<std::shared_ptr<PagesViewBuild>(std::shared_ptr<BuildModel>)>;

    static constexpr const char16_t* ThumbsFolderName = u"DocumentBuilderThumbs";

    // Throws ArgumentNullException ("fileSystemService", "modalService",
    // "uiThreadService", "fileController", "pagesBuildFactory").
    PagesCombineExtractService(std::shared_ptr<Services::IFileSystemService> fileSystemService,
                               std::shared_ptr<Services::Modal::IModalService> modalService,
                               std::shared_ptr<Services::IUIThreadService> uiThreadService,
                               std::shared_ptr<Services::IFiles> fileController, PagesBuildFactory pagesBuildFactory);

    Shared::Types::Async::SharedTask<void> ShowMergeView(QList<std::shared_ptr<Services::IDocumentHost>> hosts) override;
    Shared::Types::Async::SharedTask<void> ShowExtractView(std::shared_ptr<Services::IDocumentHost> host,
                                                           QList<std::uint32_t> pageNumbers) override;

    // The host's pages as a run of the build (not added to it), only those
    // numbered when numbers are given; null for a tab without a readable
    // document, a corrupt or protected one, or a filter that keeps no page.
    // The copy made is added to copies.
    Shared::Types::Async::SharedTask<std::shared_ptr<DocumentBuilder::Data::DocBuilderDocumentModel>>
    GetDocumentModel(std::shared_ptr<Services::IDocumentHost> host, std::shared_ptr<BuildModel> buildModel,
                     std::optional<QSet<std::uint32_t>> pageNumbers,
                     std::shared_ptr<QList<std::shared_ptr<Shared::Services::Storage::IFile>>> copies);

private:
    using Copies = std::shared_ptr<QList<std::shared_ptr<Shared::Services::Storage::IFile>>>;

    // Opens the dialog on the UI thread and returns once it is open; the
    // copies are removed when it closes.
    Shared::Types::Async::SharedTask<void> Show(std::shared_ptr<PagesViewBuild> pages, Copies copies);
    static Shared::Types::Async::SharedTask<void> RemoveCopies(Copies copies);

    std::shared_ptr<Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::IFiles> _fileController;
    PagesBuildFactory _pagesBuildFactory;
};

} // namespace Kestrova
