#pragma once

#include "Kv.App/Views/Parts/ContextMenus/SelectionMenuVM.h"
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesViewModel.h"

#include <functional>
#include <memory>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
class SelectionState;
} // namespace Kestrova::AppData::UI
namespace Kestrova::Services {
class ILegacyModalService;
class ISoundService;
} // namespace Kestrova::Services

namespace Kestrova::Views::Parts::Document {

class DocumentEditActions;
class IDocumentEditDialogs;

// The document view's side of its selection menu: the window's selection
// and the view's edit actions.
class DocumentSelectionMenuDelegate final : public ContextMenus::ISelectionMenuVMDelegate
{
public:
    DocumentSelectionMenuDelegate(std::shared_ptr<DocumentEditActions> actions,
                                  std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> canvas,
                                  std::function<void(const DuplicateToPagesArgs&)> showApplyToPages,
                                  std::function<void()> refreshMenu);

    ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor& GetDataEditor() override;
    ContextMenus::SelectionElementList GetSelectedElements() const override;
    ContextMenus::SelectionTextList GetSelectedText() const override;
    std::shared_ptr<::Kestrova::Shared::Document::IDocument> GetSelectedDocument() const override;
    void SelectElements(const ContextMenus::SelectionElementList& elements) override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> DeleteSelectedAnnots() override;
    // The elements, else the text.
    void CopySelectedAnnots() override;
    void CutSelectedAnnots() override;
    void ClearElementSelection() override;
    void ClearTextSelection() override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> GroupAnnotations() override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> UngroupAnnotations() override;
    bool CanGroupAnnotations() const override;
    bool CanUngroupAnnotations() const override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> SaveToMarkupLibrary() override;
    bool CanSaveToMarkupLibrary() const override;
    // Refreshes the menu, then opens the apply-to-pages modal for the
    // selected annotations; completes once it is shown.
    ::Kestrova::Shared::Types::Async::SharedTask<void> ApplyToPages() override;

private:
    std::shared_ptr<DocumentEditActions> _actions;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvas;
    std::function<void(const DuplicateToPagesArgs&)> _showApplyToPages;
    std::function<void()> _refreshMenu;
};

// The window's display of the shown document, as the menu steps its pages.
class DocumentSelectionMenuDisplay final : public ContextMenus::ISelectionMenuDisplay
{
public:
    DocumentSelectionMenuDisplay(std::shared_ptr<::Kestrova::AppData::UI::DocumentHostDisplay> display,
                                 std::function<int()> pageCount);
    ~DocumentSelectionMenuDisplay() override;
    int ActivePageNumber() const override;
    int PageCount() const override;
    void SetActivePageNumber(int pageNumber) override;

private:
    std::shared_ptr<::Kestrova::AppData::UI::DocumentHostDisplay> _display;
    std::function<int()> _pageCount;
    ::Kestrova::Shared::Types::Framework::EventConnection _connection;
};

// The window's selection state as the menu's link-destination store: the
// page or area picked for a link, and whether a link is being made.
class DocumentSelectionMenuLinkState final : public ContextMenus::ILinkDestinationState
{
public:
    // Fails naming "selectionState" without one.
    explicit DocumentSelectionMenuLinkState(std::shared_ptr<::Kestrova::AppData::UI::SelectionState> selectionState);
    ~DocumentSelectionMenuLinkState() override;
    bool IsCreateLink() const override;
    std::optional<::Kestrova::Shared::Types::Geometry::Rectangle2D> SelectedArea() const override;
    void SetSelectedArea(std::optional<::Kestrova::Shared::Types::Geometry::Rectangle2D> value) override;
    void SetSelectedPage(int pageNumber) override;

private:
    std::shared_ptr<::Kestrova::AppData::UI::SelectionState> _selectionState;
    ::Kestrova::Shared::Types::Framework::EventConnection _connection;
};

// The menu's questions through the document view's dialogs and the
// window's modal queue; without the queue no text is asked for.
class DocumentSelectionMenuDialogs final : public ContextMenus::ISelectionMenuDialogs
{
public:
    DocumentSelectionMenuDialogs(std::shared_ptr<IDocumentEditDialogs> dialogs,
                                 std::shared_ptr<::Kestrova::Services::ILegacyModalService> modals);
    ::Kestrova::Shared::Types::Async::SharedTask<bool> ShowYesNoConfirmation(QString titleKey, QString messageKey) override;
    ::Kestrova::Shared::Types::Async::SharedTask<ContextMenus::TextEntryResult> EnterText(
        ContextMenus::TextEntryOptions options, QString text) override;

private:
    std::shared_ptr<IDocumentEditDialogs> _dialogs;
    std::shared_ptr<::Kestrova::Services::ILegacyModalService> _modals;
};

// Plays a rich-media annotation's sound: its media file, of a format the
// service plays, goes into the service's temporary folder and is played
// from there. Null without a service.
std::function<::Kestrova::Shared::Types::Async::SharedTask<void>(
    std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>)>
MakeSelectionMenuMediaPlayer(std::shared_ptr<::Kestrova::Services::ISoundService> sounds);

// Gives a text redaction mark the look of the built-in text redaction
// tool's style.
std::function<void(::Kestrova::Shared::Document::Data::DataTextRedactionPreview&)> MakeSelectionMenuRedactionAppearance();

} // namespace Kestrova::Views::Parts::Document
