#pragma once

#include "Kv.DataModel/Controllers/ContextResponse.h"

#include "Kv.Shared.Foundation/LightweightBitmap.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>

#include <functional>
#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserFile;
}
namespace Kestrova::Shared::Document::Objects {
class IDocumentBookmark;
}
// The document builder defines these; the registrar only passes them on.
namespace Kestrova::DocBuilder {
struct FileToDocBuilderArgs;
struct DocumentHostToDocBuilderArgs;
} // namespace Kestrova::DocBuilder
namespace Kestrova::DocumentBuilder::Data {
class IDocBuilderBuildModel;
}

namespace Kestrova::AppData::Window {

// A window's table of actions that its views publish (open a file, show the
// bookmark menu, send to the document builder, ...) so that services can run
// them without knowing the views.
class IAppModelWindowRegistrar
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using UserFile = Shared::Canvas::Model::Data::Storage::UserFile;
    using IDocumentBookmark = Shared::Document::Objects::IDocumentBookmark;
    using LightweightBitmap = Shared::Foundation::LightweightBitmap;
    using FileToDocBuilderArgs = DocBuilder::FileToDocBuilderArgs;
    using DocumentHostToDocBuilderArgs = DocBuilder::DocumentHostToDocBuilderArgs;
    using IDocBuilderBuildModel = DocumentBuilder::Data::IDocBuilderBuildModel;
    using OpenFileResult = Controllers::ContextResponseOf<std::shared_ptr<ContextDoc>>;

    using GetDocumentAsBitmapFunction = std::function<SharedTask<LightweightBitmap>()>;
    using Action = std::function<void()>;
    using GoToBookmarkAction = std::function<void(const std::shared_ptr<IDocumentBookmark>&)>;
    using OpenFileFunction = std::function<SharedTask<OpenFileResult>(std::shared_ptr<UserFile>, bool)>;
    using TaskFunction = std::function<SharedTask<void>()>;
    using SendFileFunction = std::function<SharedTask<void>(const FileToDocBuilderArgs&)>;
    using SendFilesFunction = std::function<SharedTask<void>(const QList<std::shared_ptr<FileToDocBuilderArgs>>&)>;
    using SendModelFunction = std::function<SharedTask<void>(const std::shared_ptr<IDocBuilderBuildModel>&)>;
    using SendDocumentHostFunction = std::function<SharedTask<void>(const DocumentHostToDocBuilderArgs&)>;
    using SendDocumentHostsFunction =
        std::function<SharedTask<void>(const QList<std::shared_ptr<DocumentHostToDocBuilderArgs>>&)>;

    virtual ~IAppModelWindowRegistrar() = default;

    virtual void RegisterGetDocumentAsBitmap(GetDocumentAsBitmapFunction doGetDocumentAsBitmap) = 0;
    virtual void RegisterGroupAnnotations(Action doGroupAnnotations) = 0;
    virtual void RegisterUngroupAnnotations(Action doUngroupAnnotations) = 0;
    virtual void RegisterShowBookmarkMenu(Action doShowBookmarkMenu) = 0;
    virtual void RegisterGoToBookMark(GoToBookmarkAction goToBookMark) = 0;
    virtual void RegisterPinnedFolders(Action doPinnedFolders) = 0;
    virtual void RegisterOpenFile(OpenFileFunction openFileAction) = 0;
    virtual void RegisterActivate(TaskFunction activateAction) = 0;
    virtual void RegisterDeactivate(TaskFunction deactivateAction) = 0;
    virtual void RegisterDocBuilderPrerequisiteActions(Action prerequisiteActions) = 0;
    virtual void RegisterSendFileToDocBuilder(SendFileFunction sendFileToDocBuilderFunction) = 0;
    virtual void RegisterSendFilesToDocBuilder(SendFilesFunction sendFilesToDocBuilderFunction) = 0;
    virtual void RegisterSendModelToDocBuilder(SendModelFunction sendBuildModelToDocBuilderFunction) = 0;
    virtual void RegisterSendDocumentHostToDocBuilder(SendDocumentHostFunction sendDocumentHostToDocBuilderFunction) = 0;
    virtual void
    RegisterSendDocumentHostsToDocBuilder(SendDocumentHostsFunction sendDocumentHostsToDocBuilderFunction) = 0;

    virtual SharedTask<LightweightBitmap> GetDocumentAsBitmap() = 0;
    virtual void GroupAnnotations() = 0;
    virtual void UngroupAnnotations() = 0;
    virtual void ShowBookmarkMenu() = 0;
    virtual void GoToBookmark(const std::shared_ptr<IDocumentBookmark>& bookmark) = 0;
    virtual void ShowPinnedFolders() = 0;
    virtual SharedTask<OpenFileResult> OpenUserFile(std::shared_ptr<UserFile> file, bool activate) = 0;
    virtual SharedTask<void> SendFileToDocBuilder(const FileToDocBuilderArgs& args) = 0;
    virtual SharedTask<void> SendFilesToDocBuilder(const QList<std::shared_ptr<FileToDocBuilderArgs>>& args) = 0;
    virtual SharedTask<void> SendBuildModelToDocBuilder(const std::shared_ptr<IDocBuilderBuildModel>& model) = 0;
    virtual SharedTask<void> SendDocumentHostToDocBuilder(const DocumentHostToDocBuilderArgs& args) = 0;
    virtual SharedTask<void>
    SendDocumentHostsToDocBuilder(const QList<std::shared_ptr<DocumentHostToDocBuilderArgs>>& args) = 0;
    virtual SharedTask<void> ActivateMain() = 0;
    virtual SharedTask<void> DeactivateMain() = 0;
};

} // namespace Kestrova::AppData::Window
