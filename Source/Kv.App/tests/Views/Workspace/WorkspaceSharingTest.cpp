#include "Views/Dashboard/v2/Share/SharingFakes.h"
#include "Views/Workspace/Chrome/ChromeItemFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace {
namespace workspace_sharing_test {

namespace {

using Chrome::Testing::ChromeHost;

// Records the sharing dialogs asked for, with the thumbnail given.
class SharingDialogModals final : public Kestrova::Services::Modal::IModalService
{
public:
    Shared::Types::Async::SharedTask<void> ShowModal(std::shared_ptr<Kestrova::Services::Modal::IModalContent>, bool) override
    {
        co_return;
    }
    Shared::Types::Async::SharedTask<void> ShowShareModal(const Cloud::Data::DocumentMetaDataDto& document) override
    {
        Shown.append(QStringLiteral("share:") + document.Id);
        co_return;
    }
    Shared::Types::Async::SharedTask<void> ShowCollaboratorsModal(const Cloud::Data::DocumentMetaDataDto& document,
                                                                  QImage thumbnail) override
    {
        Shown.append(QStringLiteral("collaborators:") + document.Id);
        Thumbnail = thumbnail;
        co_return;
    }
    void Close() override {}
    void GoBack() override {}
    QStringList Shown;
    QImage Thumbnail;

protected:
    std::shared_ptr<Kestrova::Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Answers the listed record of one cloud document.
class ListedResources final : public Cloud::Services::IDocumentResourceService
{
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

public:
    Task<QImage> GetThumbnail(Cloud::Data::DocumentMetaDataDto) override { co_return QImage(); }
    Task<QImage> GetSizedThumbnail(Cloud::Data::DocumentMetaDataDto, std::uint32_t width, std::uint32_t height) override
    {
        co_return QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_ARGB32);
    }
    Task<QImage> GetUserProfile(QString, Cloud::Data::DocumentUserDto) override { co_return QImage(); }
    Task<QImage> GetUserProfile(Cloud::Data::AuthenticatedUser) override { co_return QImage(); }
    Task<QList<QImage>> GetUserProfiles(QString) override { co_return QList<QImage>(); }
    Task<QList<QImage>> GetUserProfiles(Cloud::Data::DocumentMetaDataDto) override { co_return QList<QImage>(); }
    Task<std::optional<Cloud::Data::DocumentMetaDataDto>> GetMetaDataDto(QString id) override
    {
        if (id != u"doc-1")
            co_return std::nullopt;
        co_return ::Kestrova::Testing::Sharing::Metadata(QStringLiteral("me"));
    }
    Task<std::optional<Cloud::Data::DocumentDto>> GetLatestDocumentDto(QString) override { co_return std::nullopt; }
};

TEST(WorkspaceSharingTest, ACloudTabOpensItsSharingDialogsOverItsListedRecord)
{
    Testing::WorkspaceWindow window;
    auto workspace = window.MakeViewModel();
    auto modals = std::make_shared<SharingDialogModals>();
    WorkspaceWindowServices services;
    services.Modals = modals;
    services.Resources = std::make_shared<ListedResources>();
    workspace->SetWindowServices(services);
    const WorkspaceOperations operations = workspace->Operations();

    operations.DoShareDocumentHost(std::make_shared<ChromeHost>(QStringLiteral("Local"), QString()));
    operations.DoShareDocumentHost(std::make_shared<ChromeHost>(QStringLiteral("Unlisted"), QStringLiteral("doc-9")));
    EXPECT_TRUE(modals->Shown.isEmpty()) << "a local or unlisted tab opens nothing";

    const auto tab = std::make_shared<ChromeHost>(QStringLiteral("Report"), QStringLiteral("doc-1"));
    operations.DoShareDocumentHost(tab);
    operations.DoManageCollaboratorsForDocumentHost(tab);
    EXPECT_EQ(modals->Shown, (QStringList{"share:doc-1", "collaborators:doc-1"}));
    EXPECT_EQ(modals->Thumbnail.size(), QSize(160, 160));
}

} // namespace
} // namespace workspace_sharing_test
} // namespace Kestrova::Views::Workspace
