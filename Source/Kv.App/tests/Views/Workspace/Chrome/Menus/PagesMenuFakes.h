#pragma once

// The pages menu over the chrome's fake window: a shown host whose model
// has the pages the test sets, and a canvas display that moves the
// window's active page as the viewer's does.
#include "Views/Workspace/Chrome/Menus/MenuFakes.h"

#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewItem.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewModel.h"

#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

namespace Kestrova::Views::Workspace::Chrome::Menus::Testing {

class PagesCanvasDisplay final : public Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay
{
public:
    explicit PagesCanvasDisplay(std::shared_ptr<AppData::UI::DocumentHostDisplay> display) : Display(std::move(display)) {}
    std::uint32_t ActivePageNumber() const override { return static_cast<std::uint32_t>(std::max(Display->ActivePageNumber(), 0)); }
    void SetActivePageNumber(std::uint32_t pageNumber, bool withHistory) override
    {
        Moves.append({pageNumber, withHistory});
        // The viewer keeps the history and then moves the page.
        Display->SetActivePageNumber(static_cast<std::int32_t>(pageNumber), false);
    }
    bool IsDisplaying(const Shared::Canvas::Model::Data::ContextDoc::IContextDocForView*) const override { return true; }
    SearchHighlightValue SearchHighlight() const override { return std::nullopt; }
    void SetSearchHighlight(SearchHighlightValue) override {}
    const SearchHitList& SearchHits() const override { return Hits; }
    void SetSearchHits(SearchHitList) override {}
    SearchHitList Hits;
    void RenderOccurred() override {}

    std::shared_ptr<AppData::UI::DocumentHostDisplay> Display;
    QList<std::pair<std::uint32_t, bool>> Moves;
};

// The insert dialogs asked for, with what they were given.
class PagesModals final : public ::Kestrova::Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<::Kestrova::Services::Modal::IModalContent>, bool) override { co_return; }
    void Close() override {}
    void GoBack() override {}
    SharedTask<void> ShowInsertTemplateView(DoImportTemplatePages importAction,
                                            DoAddBlankPages addPage,
                                            QList<InsertPageTargetItem> pages, InsertPageTargetItem selectedPage) override
    {
        Inserts.append({std::move(pages), std::move(selectedPage)});
        Add = std::move(addPage);
        Import = std::move(importAction);
        co_return;
    }

    QList<std::pair<QList<InsertPageTargetItem>, InsertPageTargetItem>> Inserts;
    DoAddBlankPages Add;
    DoImportTemplatePages Import;

protected:
    std::shared_ptr<::Kestrova::Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

class PagesWindow : public MenuWindow
{
public:
    // A shown document of letter pages, the ones at the indices given
    // landscape.
    std::shared_ptr<MenuDocumentModel> ShowDocument(int pages, QList<int> landscape = {})
    {
        auto model = std::make_shared<MenuDocumentModel>();
        for (int page = 0; page < pages; ++page) {
            const bool wide = landscape.contains(page);
            model->AddPage(wide ? 792 : 612, wide ? 612 : 792, Shared::Document::PageRotation::None);
        }
        model->SetPageCount(pages);
        model->SetAvailable(true);
        auto host = AddHost(QStringLiteral("Pages.pdf"));
        host->SetModel(model);
        Display->SetDocumentHost(host);
        return model;
    }

    std::shared_ptr<PagesMenuViewModel> MakePagesMenu()
    {
        return std::make_shared<PagesMenuViewModel>(UIThread, Display, Canvas, Clipboard, nullptr, Banners, Modals);
    }

    std::shared_ptr<PagesCanvasDisplay> Canvas = std::make_shared<PagesCanvasDisplay>(Display);
    // Set to none for a menu without the insert dialog.
    std::shared_ptr<PagesModals> Modals = std::make_shared<PagesModals>();
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus::Testing
