#pragma once

#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMainViewModel.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantList>

#include <chrono>
#include <memory>

class QAbstractItemModel;

namespace Kestrova::Services {
class IFileSystemService;
class IWorkspaceService;
}
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}

namespace Kestrova::Views::Screens::NewDocumentBuilder {

class PagesGridView;

// The document builder screen (markup DocBuilderMainView.qml): the source
// files on the left, the pages grid with its tools on the right, over them
// the banner, the notification bar, the loading indicator and the build's
// progress. This code-behind owns the face and takes what the markup hands
// it: title editing, clicks and reorders in the list, files dragged in from
// other programs, and the width class once the screen is shown.
class DocBuilderMain final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString openFileText READ OpenFileText CONSTANT)
    Q_PROPERTY(QString openFileShortText READ OpenFileShortText CONSTANT)
    Q_PROPERTY(QString layoutState READ LayoutState NOTIFY layoutStateChanged)

public:
    static constexpr std::chrono::milliseconds WidthCheckDelay{1000};
    static constexpr double WideWidth = 930;
    static constexpr double ExtraWideWidth = 1250;

    // Throws ArgumentNullException ("fileSystemService", "workspaceService",
    // "windowFacade", "viewModel").
    DocBuilderMain(std::shared_ptr<Kestrova::Services::IFileSystemService> fileSystemService,
                   std::shared_ptr<Kestrova::Services::IWorkspaceService> workspaceService,
                   std::shared_ptr<Kestrova::Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                   std::shared_ptr<DocBuilderMainViewModel> viewModel);
    ~DocBuilderMain() override;

    QQuickItem* Item() const { return _item; }
    const std::shared_ptr<DocBuilderMainViewModel>& ViewModel() const { return _viewModel; }
    PagesGridView* Grid() const;

    QString OpenFileText() const;
    QString OpenFileShortText() const;
    // "", "Wide" or "ExtraWide".
    QString LayoutState() const { return _layoutState; }

    // How much of a title the editing selects: up to its last "."; all of
    // it without one or when the "." leads.
    static int TitleSelectionLength(const QString& title);
    // The width class of a window this wide.
    static QString WidthClass(double width);

    // The markup's handlers.
    // Makes the title editable; the length of text to select, or -1 when
    // editing could not start.
    Q_INVOKABLE int EnableTitleEditing();
    Q_INVOKABLE void TextBoxLostFocus();
    Q_INVOKABLE void DocumentClicked(int index);
    // The card moved in the list from one position to another.
    Q_INVOKABLE void DocumentMoved(int from, int to);
    Q_INVOKABLE bool AcceptsDrag(const QVariantList& urls) const;
    // Adds the local files of a drop (folders skipped); false when the drop
    // held nothing to take.
    Q_INVOKABLE bool Drop(const QVariantList& urls);
    // The width class now, from the window's size.
    Q_INVOKABLE void CheckWidth();
    // "MultiFilesSelected" with the count filled in.
    Q_INVOKABLE QString SelectedText(int count) const;
    // A card's picture as the asynchronous image takes it: a handler giving
    // the bitmap encoded, or nothing for anything but a non-empty image.
    Q_INVOKABLE QVariant ThumbnailHandler(const QVariant& thumbnail) const;

Q_SIGNALS:
    void layoutStateChanged();

private:
    void OnWorkspaceServiceChanged(const QString& name);
    void OnViewModelPropertyChanged(const QString& name);
    void RebuildDocumentsModel();
    void ConnectGrid();

    std::shared_ptr<Kestrova::Services::IFileSystemService> _fileSystemService;
    std::shared_ptr<Kestrova::Services::IWorkspaceService> _workspaceService;
    std::shared_ptr<Kestrova::Services::WindowManagement::IApplicationWindowFacade> _windowFacade;
    std::shared_ptr<DocBuilderMainViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    QPointer<QAbstractItemModel> _documentsModel;
    QHash<const void*, QPointer<QObject>> _cardBridges;
    QPointer<PagesGridView> _grid;
    QString _layoutState;
    std::uint64_t _widthGeneration = 0;
    Shared::Types::Framework::EventConnection _workspaceChanged;
    Shared::Types::Framework::EventConnection _viewModelChanged;
    Shared::Types::Framework::EventConnection _cardsChanged;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
