#pragma once

#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IDataEditor;
}
namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}
namespace Kestrova::Shared::Document {
class IDocument;
class IPage;
} // namespace Kestrova::Shared::Document
namespace Kestrova::Shared::Document::Text {
class TextSelectionAccumulator;
}
namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Document::Data {
class DataTextRedactionPreview;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Views::Parts::ContextMenus {

using SelectionElementList = QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>>;
using SelectionTextList = QList<std::shared_ptr<::Kestrova::Shared::Document::Text::TextSelectionAccumulator>>;

// What the selection menu reads and asks of the document view. Reads are
// copies of the selection as it stands.
class ISelectionMenuVMDelegate
{
public:
    virtual ~ISelectionMenuVMDelegate() = default;
    virtual ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor& GetDataEditor() = 0;
    virtual SelectionElementList GetSelectedElements() const = 0;
    virtual SelectionTextList GetSelectedText() const = 0;
    virtual std::shared_ptr<::Kestrova::Shared::Document::IDocument> GetSelectedDocument() const = 0;
    virtual void SelectElements(const SelectionElementList& elements) = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> DeleteSelectedAnnots() = 0;
    virtual void CopySelectedAnnots() = 0;
    virtual void CutSelectedAnnots() = 0;
    virtual void ClearElementSelection() = 0;
    virtual void ClearTextSelection() = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> GroupAnnotations() = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> UngroupAnnotations() = 0;
    virtual bool CanGroupAnnotations() const = 0;
    virtual bool CanUngroupAnnotations() const = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> SaveToMarkupLibrary() = 0;
    virtual bool CanSaveToMarkupLibrary() const = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> ApplyToPages() = 0;
};

// The annotation property editor as the selection menu hosts it.
class IEditAnnotsVM
{
public:
    virtual ~IEditAnnotsVM() = default;
    virtual void Activate() {}
    virtual void Dispose() {}
    // True when no element fails the editor's test, so also for none.
    virtual bool AreAllAnnotsEditable(const SelectionElementList& elements) const = 0;
    virtual void NotifyElementSelectionChanged() = 0;
    // The editor's way of asking its host to close it.
    virtual void SetDoStopEditing(std::function<void()> action) = 0;
    // The editor as its view binds it; none by default.
    virtual ::Kestrova::Shared::Foundation::Qml::BoundViewModel Bound() { return {}; }
};

// The shown document's page, as the link-destination mode steps through it.
class ISelectionMenuDisplay
{
public:
    virtual ~ISelectionMenuDisplay() = default;
    virtual int ActivePageNumber() const = 0;
    virtual int PageCount() const = 0;
    // Without page history.
    virtual void SetActivePageNumber(int pageNumber) = 0;
    // May be raised on any thread; "ActivePageNumber" or empty for all.
    ::Kestrova::Shared::Types::Framework::Event<QString> PropertyChanged;
};

// The page or area picked as a link's destination.
class ILinkDestinationState
{
public:
    virtual ~ILinkDestinationState() = default;
    virtual bool IsCreateLink() const = 0;
    virtual std::optional<::Kestrova::Shared::Types::Geometry::Rectangle2D> SelectedArea() const = 0;
    virtual void SetSelectedArea(std::optional<::Kestrova::Shared::Types::Geometry::Rectangle2D> value) = 0;
    virtual void SetSelectedPage(int pageNumber) = 0;
    // "IsCreateLink" or "SelectedArea".
    ::Kestrova::Shared::Types::Framework::Event<QString> PropertyChanged;
};

// The text-entry dialog of comment and edit text.
using TextEntryOptions = ::Kestrova::ViewModels::Dialogs::TextEntryViewModel::Options;
struct TextEntryResult
{
    QString Text;
    bool IsDeleted = false;
    bool IsCancelled = false;
};

// The questions the menu's actions ask.
class ISelectionMenuDialogs
{
public:
    virtual ~ISelectionMenuDialogs() = default;
    // Resource keys; true for yes.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<bool> ShowYesNoConfirmation(QString titleKey,
                                                                                    QString messageKey) = 0;
    // The texts are localised already; the entered text, or IsCancelled.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<TextEntryResult> EnterText(TextEntryOptions options,
                                                                                                  QString text) = 0;
};

// The services of one selection menu. Validate names the first required
// one missing; the optional ones turn their actions into no-ops.
struct SelectionMenuServices
{
    std::shared_ptr<ISelectionMenuDialogs> Dialogs;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> UIThread;
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::UI::State::ICanvasModelUI> CanvasModelUI;
    std::shared_ptr<ISelectionMenuDisplay> Display;
    // Optional: the link-destination store.
    std::shared_ptr<ILinkDestinationState> LinkState;
    // Resource key to text; the key itself when absent.
    std::function<QString(const QString&, const QStringList&)> Localise;
    // Optional: gives a text redaction mark the redaction tool's look.
    std::function<void(::Kestrova::Shared::Document::Data::DataTextRedactionPreview&)> ApplyRedactionAppearance;
    // Optional: the hyperlink modal over text on a page; completes when it closes.
    std::function<::Kestrova::Shared::Types::Async::SharedTask<void>(
        std::shared_ptr<::Kestrova::Shared::Document::IPage>, ::Kestrova::Shared::Types::Geometry::Rectangle2D)>
        ShowHyperlinkModal;
    // Optional: plays a rich-media annotation's sound.
    std::function<::Kestrova::Shared::Types::Async::SharedTask<void>(
        std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>)>
        PlayMedia;

    // Throws ArgumentNullException with the member's name.
    void Validate() const;
};

// The menu over the selection of one document view: which items it offers
// for the selection, the actions they run, who made the selected markups
// and the link-destination mode. Reads and changes the selection only
// through its delegate; document changes run on the thread pool, one undo
// step each. Create with std::make_shared; lives on the UI thread.
class SelectionMenuVM final : public ::Kestrova::Shared::Foundation::NotifyBase,
                              public std::enable_shared_from_this<SelectionMenuVM>
{
public:
    using ElementList = SelectionElementList;
    template <typename T = void>
    using SharedTask = ::Kestrova::Shared::Types::Async::SharedTask<T>;
    using Command = ::Kestrova::Shared::Foundation::DelegateCommand<void>;
    using Relay = ::Kestrova::Shared::Foundation::RelayCommand<>;

    static constexpr int ViewModelId = 41;
    static constexpr std::uint32_t HighlightColor = 0xFFFFFF00;
    static constexpr std::uint32_t TextMarkColor = 0xFFFF0000;
    static constexpr std::uint32_t RedactionColor = 0xFF000000;
    static constexpr double DuplicateOffset = 10;

    // Computed afresh by every refresh.
    struct DesiredVisualState
    {
        bool IsAllowedUnselectAll = false;
        bool IsAllowedDelete = false;
        bool IsAllowedComment = false;
        bool IsAllowedFlatten = false;
        bool IsAllowedCopy = false;
        bool IsAllowedApplyToPages = false;
        bool IsAllowedDuplicate = false;
        bool IsAllowedEditText = false;
        bool IsAllowedPlay = false;
        bool IsAllowedRedactText = false;
        bool IsAllowedHighlightText = false;
        bool IsAllowedUnderlineText = false;
        bool IsAllowedStrikeoutText = false;
        bool IsAllowedSquiggleText = false;
        int SelectedElementCount = 0;
        bool IsTextSelected = false;
        bool SelectionHasNote = false;
        bool ShowEditOption = false;
        bool ShowEditLinkOption = false;
        QString UserDetails;
        std::optional<QDateTime> LastEdited;
        int UserCount = 0;
        bool IsAllowedCopyContent = false;
        bool IsAllowedCutContent = false;
        bool IsAllowedEraseContent = false;
        bool IsAllowedGroupAnnotations = false;
        bool IsAllowedUngroupAnnotations = false;
        bool IsAllowedSaveToMarkupLibrary = false;
    };

    // Throws ArgumentNullException naming the first missing service;
    // dgate and editAnnotationsVM are the caller's to give.
    SelectionMenuVM(SelectionMenuServices services, std::shared_ptr<ISelectionMenuVMDelegate> dgate,
                    std::shared_ptr<IEditAnnotsVM> editAnnotationsVM);
    ~SelectionMenuVM() override;

    int Id() const { return ViewModelId; }
    static QString ClassName() { return QStringLiteral("SelectionMenuVM"); }
    void Activate();
    void Dispose();

    // Recomputes the whole menu for the selection as it stands.
    void Refresh() { RefreshMenuConfiguration(); }
    void RefreshMenuConfiguration();
    DesiredVisualState ComputeDesiredVisualState() const;
    void CloseChildMenus() { SetIsEditing(false); }

    const std::shared_ptr<IEditAnnotsVM>& EditAnnotationsVM() const { return _editAnnotationsVM; }
    bool IsEditing() const { return _isEditing; }
    void SetIsEditing(bool value) { SetProperty(_isEditing, value, "IsEditing"); }
    bool ShowHyperLinkSelection() const { return _showHyperLinkSelection; }
    void SetShowHyperLinkSelection(bool value) { SetProperty(_showHyperLinkSelection, value, "ShowHyperLinkSelection"); }
    const QString& SaveLinkText() const { return _saveLinkText; }
    void SetSaveLinkText(const QString& value) { SetProperty(_saveLinkText, value, "SaveLinkText"); }
    int PageSelectionCurrentPage() const { return _pageSelectionCurrentPage; }
    void SetPageSelectionCurrentPage(int value) { SetProperty(_pageSelectionCurrentPage, value, "PageSelectionCurrentPage"); }
    const std::shared_ptr<ISelectionMenuDisplay>& ParentDisplay() const { return _services.Display; }

    bool TextIsSelected() const { return _textIsSelected; }
    int SelectedElementCount() const { return _selectedElementCount; }
    bool SelectionHasNote() const { return _selectionHasNote; }
    bool ShowEditOption() const { return _showEditOption; }
    bool ShowEditLinkOption() const { return _showEditLinkOption; }
    bool ShowUserOption() const { return _showUserOption; }
    bool ShowMultipleContributors() const { return _showMultipleContributors; }
    const QString& UserDetails() const { return _userDetails; }
    int UserCount() const { return _userCount; }
    // "yyyy-MM-dd" in local time; empty (null) without a date.
    const QString& LastEdited() const { return _lastEdited; }
    bool ShowEditTextOption() const { return _showEditTextOption; }
    bool ShowCommentOption() const { return _showCommentOption; }
    bool ShowPlayOption() const { return _showPlayOption; }
    bool ShowApplyToPagesOption() const { return _showApplyToPagesOption; }
    bool ShowDuplicateOption() const { return _showDuplicateOption; }
    bool ShowDeleteOption() const { return _showDeleteOption; }
    bool ShowFlattenOption() const { return _showFlattenOption; }
    bool ShowCopyOption() const { return _showCopyOption; }
    bool ShowRedactOption() const { return _showRedactOption; }
    bool ShowHighlightOption() const { return _showHighlightOption; }
    bool ShowUnderlineOption() const { return _showUnderlineOption; }
    bool ShowStrikeoutOption() const { return _showStrikeoutOption; }
    bool ShowSquiggleOption() const { return _showSquiggleOption; }
    bool ShowCopyContent() const { return _showCopyContent; }
    bool ShowCutContent() const { return _showCutContent; }
    bool ShowEraseContent() const { return _showEraseContent; }
    bool ShowGroupAnnotations() const { return _showGroupAnnotations; }
    bool ShowUngroupAnnotations() const { return _showUngroupAnnotations; }
    bool ShowSaveToMarkupLibrary() const { return _showSaveToMarkupLibrary; }

    // Text actions: one mark per run of the selected text, one undo step.
    SharedTask<void> OnHighlightSelectedTextAsync();
    SharedTask<void> OnUnderlineSelectedTextAsync();
    SharedTask<void> OnStrikeoutSelectedTextAsync();
    SharedTask<void> OnSquiggleSelectedTextAsync();
    SharedTask<void> OnRedactSelectedTextAsync();
    SharedTask<void> OnHyperlinkSelectedTextAsync();

    // Element actions.
    SharedTask<void> OnDeleteSelectedAsync();
    SharedTask<void> OnCommentSelectedAsync();
    SharedTask<void> OnEditTextOfSelectedAsync();
    SharedTask<void> OnPlaySelectedAsync();
    SharedTask<void> OnDuplicateSelectedAsync();
    SharedTask<void> OnFlattenSelectedAsync();
    SharedTask<void> OnApplyToPagesSelectedAsync();
    // Right and down by ten units as the user sees a page turned this far.
    static ::Kestrova::Shared::Types::Geometry::Point2D DuplicateTranslation(int rotationDegrees);

    // Link-destination mode.
    void DoSaveLink();
    void DoBack();
    // Enter in the page box: shows the typed page unless it is 0 or past
    // the last page; the display refuses other bad numbers itself.
    void GoToTypedPage();

    Command CommandUnselectAll{[this] { OnUnselectAll(); }, false};
    Command CommandApplyToPagesSelected{[this] { Start(OnApplyToPagesSelectedAsync()); }, false};
    Command CommandDuplicateSelected{[this] { Start(OnDuplicateSelectedAsync()); }, false};
    Command CommandCommentSelected{[this] { Start(OnCommentSelectedAsync()); }, false};
    Command CommandEditTextOfSelected{[this] { Start(OnEditTextOfSelectedAsync()); }, false};
    Command CommandFlattenSelected{[this] { Start(OnFlattenSelectedAsync()); }, false};
    Command CommandDeleteSelected{[this] { Start(OnDeleteSelectedAsync()); }, false};
    Command CommandCopySelected{[this] { OnCopySelected(); }, false};
    Command CommandPlaySelected{[this] { Start(OnPlaySelectedAsync()); }, false};
    Command CommandRedactSelectedText{[this] { Start(OnRedactSelectedTextAsync()); }, false};
    Command CommandHighlightSelectedText{[this] { Start(OnHighlightSelectedTextAsync()); }, false};
    Command CommandUnderlineSelectedText{[this] { Start(OnUnderlineSelectedTextAsync()); }, false};
    Command CommandStrikeoutSelectedText{[this] { Start(OnStrikeoutSelectedTextAsync()); }, false};
    Command CommandSquiggleSelectedText{[this] { Start(OnSquiggleSelectedTextAsync()); }, false};
    Command CommandHyperLinkSelectedText{[this] { Start(OnHyperlinkSelectedTextAsync()); }, true};
    Command CommandSaveLink{[this] { DoSaveLink(); }, false};
    Command CommandBack{[this] { DoBack(); }, true};
    Command CommandGoToNextPage{[this] { GoToNextPage(); }, true};
    Command CommandGoToPreviousPage{[this] { GoToPreviousPage(); }, true};
    Command CommandGoToTypedPage{[this] { GoToTypedPage(); }, true};
    Relay CopyContentCommand{[this] { _delegate->CopySelectedAnnots(); }};
    Relay CutContentCommand{[this] { _delegate->CutSelectedAnnots(); }};
    Relay EraseContentCommand{[this] { Start(_delegate->DeleteSelectedAnnots()); }};
    Relay GroupCommand{[this] { Start(_delegate->GroupAnnotations()); }};
    Relay UngroupCommand{[this] { Start(_delegate->UngroupAnnotations()); }};
    Relay SaveToMarkupLibraryCommand{[this] { Start(_delegate->SaveToMarkupLibrary()); }};

    // The task the last command started, for callers that wait on it.
    const SharedTask<void>& LastAction() const { return _lastAction; }

    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<SelectionMenuVM>& Bindings();

private:
    enum class TextMark { Highlight, Underline, Strikeout, Squiggle };
    SharedTask<void> MarkSelectedText(TextMark mark, Command& command, QString failure);
    SharedTask<void> EditMarkup(std::shared_ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation> markup);
    void OnUnselectAll();
    void OnCopySelected();
    void GoToNextPage();
    void GoToPreviousPage();
    void OnCanvasPropertyChanged(const QString& name);
    void OnLinkStatePropertyChanged(const QString& name);
    void Start(SharedTask<void> task);
    QString Localise(const QString& key, const QStringList& args = {}) const;
    void Apply(const DesiredVisualState& state);

    SelectionMenuServices _services;
    std::shared_ptr<ISelectionMenuVMDelegate> _delegate;
    std::shared_ptr<IEditAnnotsVM> _editAnnotationsVM;
    std::shared_ptr<SelectionMenuVM*> _guard;
    std::vector<::Kestrova::Shared::Types::Framework::EventConnection> _connections;
    SharedTask<void> _lastAction;

    bool _isEditing = false;
    bool _showHyperLinkSelection = false;
    QString _saveLinkText;
    int _pageSelectionCurrentPage = 0;
    bool _textIsSelected = false;
    int _selectedElementCount = 0;
    bool _selectionHasNote = false;
    bool _showEditOption = false;
    bool _showEditLinkOption = false;
    bool _showUserOption = false;
    bool _showMultipleContributors = false;
    QString _userDetails;
    int _userCount = 0;
    QString _lastEdited;
    bool _showEditTextOption = false;
    bool _showCommentOption = false;
    bool _showPlayOption = false;
    bool _showApplyToPagesOption = false;
    bool _showDuplicateOption = false;
    bool _showDeleteOption = false;
    bool _showFlattenOption = false;
    bool _showCopyOption = false;
    bool _showRedactOption = false;
    bool _showHighlightOption = false;
    bool _showUnderlineOption = false;
    bool _showStrikeoutOption = false;
    bool _showSquiggleOption = false;
    bool _showCopyContent = false;
    bool _showCutContent = false;
    bool _showEraseContent = false;
    bool _showGroupAnnotations = false;
    bool _showUngroupAnnotations = false;
    bool _showSaveToMarkupLibrary = false;
};

} // namespace Kestrova::Views::Parts::ContextMenus
