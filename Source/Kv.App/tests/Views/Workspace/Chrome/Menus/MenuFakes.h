#pragma once

// The documents menu's models over the chrome's fake window: items and the
// menu's view model as the window's container makes them, and a document
// model whose pages and renders the test sets.
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.App/Services/IPagesCombineExtractService.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/DocumentsMenuViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPage.h"

namespace Kestrova::Views::Workspace::Chrome::Menus::Testing {

using namespace ::Kestrova::Views::Workspace::Chrome::Testing;

class MenuDocumentModel final : public DocumentManagement::DocumentModelBase
{
public:
    MenuDocumentModel()
        : DocumentModelBase(DocumentManagement::StorageMediaType::Disk, DocumentManagement::DocumentFormatType::Pdf)
    {
    }
    QString DisplayName() const override { return QStringLiteral("Menu model"); }
    std::shared_ptr<DocumentManagement::IDocumentEditor> Editor() const override { return GivenEditor; }
    bool IsAvailable() const override { return Available; }
    PageList Pages() const override { return PageRecords; }
    void SetAvailable(bool value)
    {
        Available = value;
        // Raised on each call, even when the value stays the same.
        RaisePropertyChanged(u"IsAvailable");
    }
    // Appends a record and raises nothing, so a test follows it with SetPageCount to give notice.
    // The number is the list's size plus one: the first page is 1, and a fourth record gets 4.
    void AddPage(double width, double height, Shared::Document::PageRotation rotation)
    {
        using Shared::Types::Numerics::UDouble;
        const Shared::Document::PaperSize size{UDouble(width), UDouble(height)};
        PageRecords.append(std::make_shared<DocumentManagement::DocumentPage>(
            static_cast<std::int32_t>(PageRecords.size() + 1), size, rotation, size, std::nullopt, QString()));
    }
    void Rendered(QList<std::int32_t> pages) { PageRenderInvalidated.Raise(nullptr, pages); }

    bool Available = false;
    PageList PageRecords;
    std::shared_ptr<DocumentManagement::IDocumentEditor> GivenEditor;
};

class MenuExtract final : public IPagesCombineExtractService
{
public:
    SharedTask<void> ShowMergeView(QList<std::shared_ptr<Services::IDocumentHost>> hosts) override
    {
        // Recorded before the failure check, so a call that fails still shows up in Merged.
        Merged.append(hosts);
        if (Fails)
            throw std::runtime_error("the merge view failed");
        // Makes the method a coroutine, so the throw above goes to the returned task's promise
        // instead of straight out of the call.
        co_return;
    }
    SharedTask<void> ShowExtractView(std::shared_ptr<Services::IDocumentHost>, QList<std::uint32_t>) override
    {
        co_return;
    }
    QList<QList<std::shared_ptr<Services::IDocumentHost>>> Merged;
    bool Fails = false;
};

// The chrome's window with the menu's own collaborators.
class MenuWindow : public ChromeWindow
{
public:
    MenuWindow()
    {
        // Built and finalised in the constructor, so MakeMenu cannot pass on a chrome state that
        // is only half set up.
        Chrome = std::make_shared<AppData::Chrome::AppChromeState>(Settings);
        Chrome->FinaliseConstruction(std::make_shared<::Kestrova::Services::NullCampaign>());
    }

    std::shared_ptr<DocumentsMenuViewItem> MakeMenuItem(HostPtr host)
    {
        // Takes a copy of the host before the next statement moves it; in the other order the
        // actions would get an empty pointer.
        auto actions = MakeActionItem(host);
        return std::make_shared<DocumentsMenuViewItem>(Flyouts, UIThread, std::move(host), std::move(actions), Operations);
    }

    std::shared_ptr<DocumentsMenuViewModel> MakeMenu()
    {
        // Both factories capture this, so the window has to outlive any menu that may still make
        // items.
        return std::make_shared<DocumentsMenuViewModel>(
            HostService, Workspace, Flyouts, NewWindows, UIThread, Extract, Clipboard, Banners, Settings, Chrome, Window,
            Display, Operations, [this](HostPtr host) { return MakeActionItem(std::move(host)); },
            [this](HostPtr host, std::shared_ptr<DocumentActionViewItem> actions) {
                return std::make_shared<DocumentsMenuViewItem>(Flyouts, UIThread, std::move(host), std::move(actions),
                                                               Operations);
            });
    }

    std::shared_ptr<AppData::Chrome::AppChromeState> Chrome;
    std::shared_ptr<MenuExtract> Extract = std::make_shared<MenuExtract>();
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus::Testing
