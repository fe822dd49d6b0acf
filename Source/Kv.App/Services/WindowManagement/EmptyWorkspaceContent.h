#pragma once

#include "Kv.App/Services/WindowManagement/INewWindowContent.h"

#include "Kv.Shared.Types/Collections/ObservableCollection.h"

#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Services::WindowManagement {

// For a container without the application's QML engine (the application
// registers the workspace's content over it): an empty item as the content,
// the hosts in the window's tab collection, each once, in order.
class EmptyWorkspaceContent final : public INewWindowContent
{
public:
    using DocumentHostCollection = Shared::Types::Collections::ObservableCollection<std::shared_ptr<IDocumentHost>>;

    explicit EmptyWorkspaceContent(std::shared_ptr<DocumentHostCollection> documentHosts);
    ~EmptyWorkspaceContent() override;

    // No loading view: the empty content is there at once.
    void ShowLoading(IApplicationWindowFacade&) override {}
    Shared::Types::Async::SharedTask<void> BuildAsync(IApplicationWindowFacade& facade,
                                                      QList<std::shared_ptr<IDocumentHost>> documentHosts,
                                                      std::shared_ptr<UserFile> userFile,
                                                      std::optional<DocumentMetaDataDto> cloudDocument) override;

private:
    std::shared_ptr<DocumentHostCollection> _documentHosts;
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Services::WindowManagement
