/*
 * Joins the builder's QML screen to its view model. The constructor makes the item from the
 * markup, then sets up the document cards, the pages grid and the subscriptions that keep them
 * current. Clicks and moves arrive as card indexes and dropped addresses become files for the view
 * model to add. Cards and grid pages are matched through the run model they share. If the item
 * cannot be made, the object remains without item, grid or subscriptions, so the methods that use
 * these check first.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/DocBuilderMain.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/PagesGridView.h"
#include "Kv.DataModel.Win10/Controls/ImageAsync.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

namespace Kestrova::Views::Screens::NewDocumentBuilder {

using Shared::Diagnostics::Guard;
using Shared::Foundation::Qml::ViewModelBridge;
using Shared::Services::Localization::Localizer;

namespace {

const QUrl& MarkupUrl()
{
    static const QUrl url(QStringLiteral("qrc:/Kestrova/App/Views/Screens/NewDocumentBuilder/DocBuilderMainView.qml"));
    return url;
}

// The local file a dragged address names, or an empty path.
QString LocalPathOf(const QVariant& value)
{
    const QUrl url = value.toUrl();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

// The picture as PNG; a free function, so the coroutine keeps its own copy
// whatever becomes of the handler that started it.
Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> EncodedPicture(QImage picture)
{
    // Gives null when the picture cannot be written as PNG.
    auto buffer = std::make_shared<QBuffer>();
    buffer->open(QIODevice::WriteOnly);
    if (!picture.save(buffer.get(), "PNG"))
        co_return nullptr;
    // Reopening puts the position back at the start, so the reader gets the PNG from its first
    // byte.
    buffer->close();
    buffer->open(QIODevice::ReadOnly);
    co_return buffer;
}

} // namespace

DocBuilderMain::DocBuilderMain(std::shared_ptr<Kestrova::Services::IFileSystemService> fileSystemService,
                               std::shared_ptr<Kestrova::Services::IWorkspaceService> workspaceService,
                               std::shared_ptr<Kestrova::Services::WindowManagement::IApplicationWindowFacade> windowFacade,
                               std::shared_ptr<DocBuilderMainViewModel> viewModel)
{
    Guard::IsNotNull(fileSystemService, "fileSystemService");
    Guard::IsNotNull(workspaceService, "workspaceService");
    Guard::IsNotNull(windowFacade, "windowFacade");
    Guard::IsNotNull(viewModel, "viewModel");
    _fileSystemService = std::move(fileSystemService);
    _workspaceService = std::move(workspaceService);
    _windowFacade = std::move(windowFacade);
    _viewModel = std::move(viewModel);
    // Comes before the markup is loaded, since ConnectGrid expects to find a PagesGridView in what
    // the markup makes.
    PagesGridView::Register();

    auto* bridge = new ViewModelBridge(_viewModel);
    auto* engine = Shared::Services::Controls::TemplateEngine::For(bridge);
    QQmlComponent component(engine, MarkupUrl());
    // Initial properties are set before creation completes, so bindings find both objects from the
    // start.
    QObject* created = component.isReady()
                           ? component.createWithInitialProperties({{QStringLiteral("viewModel"), QVariant::fromValue<QObject*>(bridge)},
                                                                    {QStringLiteral("codeBehind"), QVariant::fromValue<QObject*>(this)}})
                           : nullptr;
    _item = qobject_cast<QQuickItem*>(created);
    // Reached when the markup fails to load and when its root is not a QQuickItem. In the first
    // case created is null and deleting it does nothing.
    if (!_item) {
        delete created;
        delete bridge;
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The document builder screen could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return;
    }
    // From here the bridge lives as long as the item whose bindings use it; on the failure path
    // above it had no parent and was deleted by hand.
    bridge->setParent(_item);
    // Keeps the QML garbage collector from destroying the item, which the destructor retires.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    RebuildDocumentsModel();
    ConnectGrid();

    // The width class is checked on every activation, for the screen's life.
    _workspaceChanged = _workspaceService->PropertyChanged.Subscribe([this](const QString& name) {
        OnWorkspaceServiceChanged(name);
    });
    _viewModelChanged = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        OnViewModelPropertyChanged(name);
    });
    // The flag may have been set before the subscription, in which case no change would be
    // reported, so the first width check is started by hand.
    if (_workspaceService->IsDocBuilderActive())
        OnWorkspaceServiceChanged(QStringLiteral("IsDocBuilderActive"));
}

DocBuilderMain::~DocBuilderMain()
{
    // The handlers hold a bare this, so they are cut off before the item and the members go.
    _workspaceChanged.Disconnect();
    _viewModelChanged.Disconnect();
    _cardsChanged.Disconnect();
    Shared::Services::Controls::RetireItem(_item);
}

PagesGridView* DocBuilderMain::Grid() const
{
    return _grid;
}

QString DocBuilderMain::OpenFileText() const
{
    return Localizer::LocalizeByKeyOrDefault(QStringLiteral("OpenFile"));
}

QString DocBuilderMain::OpenFileShortText() const
{
    return Localizer::LocalizeByKeyOrDefault(QStringLiteral("OpenFileShort"));
}

int DocBuilderMain::TitleSelectionLength(const QString& title)
{
    // Selects the name without its extension: "Report.pdf" gives 6 and "a.b.pdf" gives 3. With no
    // dot, or only a leading one as in ".pdf", the whole title is selected.
    const qsizetype dot = title.lastIndexOf(u'.');
    return dot <= 0 ? static_cast<int>(title.size()) : static_cast<int>(dot);
}

QString DocBuilderMain::WidthClass(double width)
{
    // The limits are exclusive: a width equal to ExtraWideWidth is not "ExtraWide". Widths over
    // neither limit get an empty class.
    if (width > ExtraWideWidth)
        return QStringLiteral("ExtraWide");
    if (width > WideWidth)
        return QStringLiteral("Wide");
    return {};
}

int DocBuilderMain::EnableTitleEditing()
{
    auto& command = _viewModel->EnableNewDocumentTitleEditCommand;
    if (command.CanExecute(QVariant()))
        command.Execute(QVariant());
    // The title's state is read back after the command, so -1 covers both a command that could not
    // run and one that left the title read-only. Otherwise the result is the number of characters
    // to select.
    if (_viewModel->IsNewDocumentTitleReadOnly())
        return -1;
    return TitleSelectionLength(_viewModel->NewDocumentTitle());
}

void DocBuilderMain::TextBoxLostFocus()
{
    // Leaving the box ends the edit: the name is put through its check first, then the title is
    // locked until EnableTitleEditing lifts that.
    _viewModel->EnSureFileNameCompliance();
    _viewModel->SetIsNewDocumentTitleReadOnly(true);
}

void DocBuilderMain::DocumentClicked(int index)
{
    const auto& cards = _viewModel->GetDocumentViewBuild()->Documents();
    if (index < 0 || index >= cards.Count() || !_grid)
        return;
    // The card and the page groups are separate views of one run, so they are matched by the model
    // pointer. The grid goes to the first page of that run; a run with no pages in the grid leaves
    // it where it is.
    const auto model = cards.At(index)->Model();
    const auto& pages = _viewModel->GetPagesViewBuild()->Pages();
    for (int i = 0; i < pages.Count(); ++i) {
        auto group = pages.At(i)->Document();
        if (group && group->Model() == model) {
            _grid->BringIntoView(pages.At(i));
            return;
        }
    }
}

void DocBuilderMain::DocumentMoved(int from, int to)
{
    auto documentView = _viewModel->GetDocumentViewBuild();
    auto& cards = documentView->Documents();
    // Both places must lie in the list, and a card dropped where it was is ignored, so
    // CompleteMoveDocument is not called without a move.
    if (from < 0 || from >= cards.Count() || to < 0 || to >= cards.Count() || from == to)
        return;
    // Taken before the move, because afterwards the index from stands for another card.
    const auto card = cards.At(from);
    cards.Move(from, to);
    documentView->CompleteMoveDocument(card);
}

bool DocBuilderMain::AcceptsDrag(const QVariantList& urls) const
{
    // One file of a known type is enough to accept the whole drag; folders and addresses that are
    // not local files are passed over.
    const QStringList types = _fileSystemService->AllFilesTypes();
    for (const auto& url : urls) {
        const QString path = LocalPathOf(url);
        if (path.isEmpty())
            continue;
        const QFileInfo info(path);
        if (info.isDir())
            continue;
        // The suffix is the part after the last dot, put back behind a dot to match the listed
        // types: "Scan.PDF" gives ".PDF" and matches ".pdf", as case is ignored.
        const QString extension = u'.' + info.suffix();
        for (const auto& type : types)
            if (type.compare(extension, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

bool DocBuilderMain::Drop(const QVariantList& urls)
{
    QList<std::shared_ptr<Shared::Services::Storage::IFile>> files;
    for (const auto& url : urls) {
        const QString path = LocalPathOf(url);
        // Types are not compared here, unlike in AcceptsDrag: each existing local file is passed
        // on.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        files.push_back(std::make_shared<Shared::Services::Storage::FileWrapper>(
            path, Shared::Services::Storage::StorageType::External));
    }
    if (files.isEmpty())
        return false;
    // The adding runs on after the return, so true means that it was started, not that it
    // succeeded.
    Shared::Types::Async::FireAndForget(_viewModel->AddIFileList(std::move(files)),
                                        QStringLiteral("Unable to add the dropped files"));
    return true;
}

void DocBuilderMain::CheckWidth()
{
    const QString state = WidthClass(_windowFacade->Size().width());
    // The signal is raised only when the class changes, not for each new width.
    if (state == _layoutState)
        return;
    _layoutState = state;
    Q_EMIT layoutStateChanged();
}

QString DocBuilderMain::SelectedText(int count) const
{
    return Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("MultiFilesSelected"), count);
}

QVariant DocBuilderMain::ThumbnailHandler(const QVariant& thumbnail) const
{
    const QImage picture = thumbnail.value<QImage>();
    if (picture.isNull())
        return {};
    // The handler keeps its own copy of the picture and ignores the requested size, so the PNG has
    // the picture's full dimensions.
    return QVariant::fromValue(CreateImageHandler(
        [picture](Shared::Types::Geometry::Dimensions, std::stop_token) { return EncodedPicture(picture); }));
}

void DocBuilderMain::OnWorkspaceServiceChanged(const QString& name)
{
    // Reacts to the flag changing either way; its value is not looked at.
    if (name != u"IsDocBuilderActive")
        return;
    // The window settles into its size first.
    const std::uint64_t generation = ++_widthGeneration;
    QPointer<DocBuilderMain> self = this;
    // Only the latest change leads to a check: after two quick changes the first timer carries 1,
    // finds the counter at 2 and does nothing, while the second carries 2 and runs. Giving this as
    // context drops the timer if the screen is destroyed.
    QTimer::singleShot(WidthCheckDelay, this, [self, generation] {
        if (self && self->_widthGeneration == generation)
            self->CheckWidth();
    });
}

void DocBuilderMain::OnViewModelPropertyChanged(const QString& name)
{
    // A new build brings its own document list, so the model and subscription over the old one
    // must be replaced.
    if (name == u"DocumentViewBuild")
        RebuildDocumentsModel();
}

void DocBuilderMain::RebuildDocumentsModel()
{
    if (!_item)
        return;
    // The old subscription goes first, then the model, then the bridges, because the model's rows
    // hand out pointers to those bridges.
    _cardsChanged.Disconnect();
    delete _documentsModel.data();
    for (const auto& bridge : std::as_const(_cardBridges))
        delete bridge.data();
    _cardBridges.clear();
    auto& cards = _viewModel->GetDocumentViewBuild()->Documents();
    using Card = DocumentBuilder::Views::DocumentViewDocumentPtr;
    _documentsModel = new Shared::Foundation::Qml::ObservableListModel(
        cards,
        {{QByteArrayLiteral("card"),
          [this](const Card& card) -> QVariant {
              if (!card)
                  return {};
              // A bridge is made when a row first asks for its card and then reused, so the card
              // keeps the same object through later reads. The key is the card's address, which is
              // why entries must go when their card leaves the list.
              auto& bridge = _cardBridges[card.get()];
              if (!bridge)
                  bridge = new ViewModelBridge(card, this);
              return QVariant::fromValue<QObject*>(bridge.data());
          }}},
        this);
    // Cards that left the list take their bridges with them.
    _cardsChanged = cards.CollectionChanged.Subscribe([this](const auto&) {
        const auto& now = _viewModel->GetDocumentViewBuild()->Documents();
        for (auto it = _cardBridges.begin(); it != _cardBridges.end();) {
            bool kept = false;
            // Compares addresses, matching the map's keys. A card that merely moved is still found
            // and keeps its bridge.
            for (int i = 0; i < now.Count() && !kept; ++i)
                kept = now.At(i).get() == it.key();
            if (kept) {
                ++it;
            } else {
                // Deleted later, not at once, as the markup may still be using the bridge while
                // the list change is being handled.
                if (it.value())
                    it.value()->deleteLater();
                it = _cardBridges.erase(it);
            }
        }
    });
    // Set last, so the markup receives the new model once its card handling is in place.
    _item->setProperty("documents", QVariant::fromValue<QObject*>(_documentsModel.data()));
}

void DocBuilderMain::ConnectGrid()
{
    // Found by object name and type; stays null without an item or such a child, and
    // DocumentClicked then does nothing.
    _grid = _item ? _item->findChild<PagesGridView*>(QStringLiteral("RHSPagesGridView")) : nullptr;
    if (!_grid)
        return;
    QPointer<PagesGridView> grid = _grid;
    connect(_grid, &PagesGridView::visiblePagesChanged, this, [this, grid] {
        if (!grid)
            return;
        // When the grid reports no value, the view model gets an empty list, so pages seen earlier
        // do not linger as visible.
        const auto& visible = grid->VisiblePages();
        _viewModel->SetVisiblePages(visible.value_or(QList<DocumentBuilder::Views::PagesViewPagePtr>{}));
    });
}

} // namespace Kestrova::Views::Screens::NewDocumentBuilder
