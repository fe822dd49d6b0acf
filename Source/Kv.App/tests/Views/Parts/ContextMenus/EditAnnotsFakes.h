/*
 * Stands in for what an annotation property editor needs around it, so that tests can run
 * EditAnnotsVM over a document in memory. EditRig makes the view model and hands it a plain
 * pointer to its EditOwner, plus shared switches, a display and fonts. Through the owner the view
 * model reaches the selection, the analytics and a HookedEditor, which runs a test's hook, records
 * the size of an edit and then passes it to the memory document's own editor. Tests steer this by
 * setting public fields, and the rig has to outlive the view models it makes.
 */
#pragma once

// The annotation property editor's surroundings: an editor that records
// (and may slow down or fail) each EditAnnots call, the owner's side and
// the switches it reads.
#include "Views/Parts/Document/DocumentEditFakes.h"

#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/EditAnnotsVM.h"

#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"

#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace Kestrova::Views::Parts::ContextMenus::Testing {

// Wraps another editor. EditAnnots alone has behaviour of its own; the other calls go straight to
// Inner, so undo, grouping and change state remain those of the wrapped editor. A call added to
// the interface needs its forwarding line here too.
class HookedEditor final : public ::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor
{
public:
    // Only a reference is kept, so the wrapped editor must live at least as long as this one.
    explicit HookedEditor(IDataEditor& inner) : Inner(inner) {}

    bool IsModified() const override { return Inner.IsModified(); }
    void ForceHasChanges() override { Inner.ForceHasChanges(); }
    void SetSavePoint() override { Inner.SetSavePoint(); }
    // Grouping calls pass through whatever Forward says, so with Forward off a group can open and
    // close on Inner with no edit inside it.
    void StartMultiCommandOperation() override { Inner.StartMultiCommandOperation(); }
    void CompleteMultiCommandOperation() override { Inner.CompleteMultiCommandOperation(); }
    void CreatePages(const ::Kestrova::Shared::Document::PagesAddArgs& args) override { Inner.CreatePages(args); }
    void ImportPages(const ::Kestrova::Shared::Document::PagesImportArgs& args) override { Inner.ImportPages(args); }
    void RotatePages(const ::Kestrova::Shared::Document::PagesRotateArgs& pagesRotations) override { Inner.RotatePages(pagesRotations); }
    void DeletePages(const ::Kestrova::Shared::Document::PagesDeleteArgs* pagesDeletions) override { Inner.DeletePages(pagesDeletions); }
    void DuplicatePages(const ::Kestrova::Shared::Document::PagesDuplicateArgs& duplications) override { Inner.DuplicatePages(duplications); }
    void ReorderPages(const ::Kestrova::Shared::Document::PagesReorderArgs& args) override { Inner.ReorderPages(args); }
    void EditAnnots(const QList<Ptr<::Kestrova::Shared::Document::IAnnotationEditArgs>>& args) override
    {
        // The hook runs first and outside the lock, so a slow one holds up its own edit but no
        // reader of Edits. If it throws, the call is neither recorded nor passed on. An empty
        // std::function would throw when called, hence the test.
        if (BeforeEdit)
            BeforeEdit(args);
        {
            // Edits may arrive from pool threads. The inner braces release the lock before Inner
            // is called, so a long edit does not block the next record.
            std::lock_guard lock(EditsLock);
            // A call with three records adds one entry of 3, not three entries.
            Edits.push_back(static_cast<int>(args.size()));
        }
        // With Forward off the call is still counted and returns normally, but the document stays
        // as it was.
        if (Forward)
            Inner.EditAnnots(args);
    }
    // The number of records of every EditAnnots call, in the order they
    // reached the editor.
    std::vector<int> Edits;
    Ptr<::Kestrova::Shared::Document::Markup::IDocumentMarkup> AddAnnotation(const Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>& annotation) override { return Inner.AddAnnotation(annotation); }
    MarkupList AddAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>>& annotations) override { return Inner.AddAnnotations(annotations); }
    ElementList AddElements(const QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& elements) override { return Inner.AddElements(elements); }
    void DeleteElements(const ElementList& elements) override
    {
        Inner.DeleteElements(elements);
    }
    void MoveElements(const ElementList& elements, std::uint32_t targetPage, ::Kestrova::Shared::Types::Geometry::Point2D offset) override { Inner.MoveElements(elements, targetPage, offset); }
    void MoveElements(const QList<::Kestrova::Shared::Canvas::Model::Commands::ElementMoveZIndexRequest>& elements, std::uint32_t targetPage) override { Inner.MoveElements(elements, targetPage); }
    void TransformElements(const ElementList& elements, const ::Kestrova::Shared::Types::Geometry::Matrix2D& matrix) override { Inner.TransformElements(elements, matrix); }
    void UpdateElements(const ElementList& elements, const QList<Ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>>& newData) override { Inner.UpdateElements(elements, newData); }
    void GroupElements(const MarkupList& elements, bool isUndoable) override { Inner.GroupElements(elements, isUndoable); }
    void UngroupElements(const MarkupList& elements) override { Inner.UngroupElements(elements); }
    void UpdateAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>>& annotations) override { Inner.UpdateAnnotations(annotations); }
    void UpdateAnnotationContents(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentMarkup>& annotation, const QString& contents) override { Inner.UpdateAnnotationContents(annotation, contents); }
    void ModifyShape(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentPolygon>& markup, const ::Kestrova::Shared::Types::Geometry::Polygon2D& shape) override { Inner.ModifyShape(markup, shape); }
    void ModifyShape(const Ptr<::Kestrova::Shared::Document::Markup::IDocumentLine>& markup, const ::Kestrova::Shared::Types::Geometry::Line2D& line) override { Inner.ModifyShape(markup, line); }
    void ImportXfdf(const QString& content) override { Inner.ImportXfdf(content); }
    void DeleteContentFromPage(const Ptr<::Kestrova::Shared::Document::IPage>& page, const ::Kestrova::Shared::Types::Geometry::Rectangle2D& area) override { Inner.DeleteContentFromPage(page, area); }
    void ApplyRedactionPreviews(const QList<Ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>& redactionPreviews) override { Inner.ApplyRedactionPreviews(redactionPreviews); }
    void ClearAnnotations(std::uint32_t pageNumber) override { Inner.ClearAnnotations(pageNumber); }
    void ClearAnnotations(const ::Kestrova::Shared::Types::Numerics::Range<std::uint32_t>& pageRange) override { Inner.ClearAnnotations(pageRange); }
    void FlattenAnnotations(bool includeForms) override { Inner.FlattenAnnotations(includeForms); }
    void FlattenAnnotations(std::uint32_t pageNumber, bool includeForms) override { Inner.FlattenAnnotations(pageNumber, includeForms); }
    void FlattenAnnotations(const QList<Ptr<::Kestrova::Shared::Document::Annotations::IDocumentAnnotation>>& annotations) override { Inner.FlattenAnnotations(annotations); }
    Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark> AddBookmark(const ::Kestrova::Shared::Document::Data::DataBookmark& data, const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& parent) override { return Inner.AddBookmark(data, parent); }
    void UpdateBookmark(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& bookmark, const ::Kestrova::Shared::Document::Data::DataBookmark& data) override { Inner.UpdateBookmark(bookmark, data); }
    void DeleteBookmark(const Ptr<::Kestrova::Shared::Document::Objects::IDocumentBookmark>& bookmark) override { Inner.DeleteBookmark(bookmark); }
    void UpdateTextBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue) override { Inner.UpdateTextBox(textBox, newValue); }
    void UpdateCheckBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked) override { Inner.UpdateCheckBox(checkBox, isChecked); }
    void UpdateRadioButton(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected) override { Inner.UpdateRadioButton(radioButton, isSelected); }
    void UpdateComboBox(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue) override { Inner.UpdateComboBox(comboBox, newValue); }
    void UpdateLink(const Ptr<::Kestrova::Shared::Document::Annotations::IDocumentLink>& link, const ::Kestrova::Shared::Document::Data::DataLink& data) override { Inner.UpdateLink(link, data); }
    bool CanUndo() const override { return Inner.CanUndo(); }
    void Undo() override { Inner.Undo(); }
    bool CanRedo() const override { return Inner.CanRedo(); }
    void Redo() override { Inner.Redo(); }

    IDataEditor& Inner;
    // Runs on the pool before each edit is recorded.
    std::function<void(const QList<Ptr<::Kestrova::Shared::Document::IAnnotationEditArgs>>&)> BeforeEdit;
    // Read on the editing thread without the lock, like BeforeEdit, so set both before an edit can
    // start.
    bool Forward = true;
    // Guards Edits alone. A test that reads Edits while an edit may still be running has to take
    // it as well.
    std::mutex EditsLock;
};

// Font selection is the one switch a test can change. The others answer with fixed values.
class FakeFeatureFlags final : public ::Kestrova::AppData::IAppModelFeatureFlags
{
public:
    bool IsMultiWindowEnabled() const override { return true; }
    bool IsPerfWindowsEnabled() const override { return false; }
    bool IsMenuDrawerEnabled() const override { return true; }
    bool IsKestrovaSDKEnabled() const override { return false; }
    bool IsFontSelectionEnabled() const override { return FontSelection; }
    // This setter and the other empty ones drop their argument: IsMultiWindowEnabled stays true
    // even after it is set to false.
    void SetIsMultiWindowEnabled(bool) override {}
    void SetIsPerfWindowsEnabled(bool) override {}
    void SetIsKestrovaSDKEnabled(bool) override {}
    void SetIsMenuDrawerEnabled(bool) override {}
    void SetIsFontSelectionEnabled(bool value) override { FontSelection = value; }

    bool FontSelection = true;
};

// A tab's document, local or in the cloud.
class EditHost final : public ::Kestrova::Services::IDocumentHost, public ::Kestrova::Shared::Foundation::NotifyBase2
{
public:
    // Local or cloud is the only thing in which two hosts differ; the rest of the answers are
    // constants.
    explicit EditHost(bool isCloud) : _isCloud(isCloud) {}
    // Both document ids are null QUuids and the cloud id is empty, even for a cloud host, so hosts
    // cannot be told apart by id.
    QUuid DocId() const override { return {}; }
    QUuid UniqueDocId() const override { return {}; }
    QString CloudId() const override { return {}; }
    QString SourceFileAccessToken() const override { return {}; }
    QString DisplayName() const override { return QStringLiteral("Plan.pdf"); }
    bool IsCloud() const override { return _isCloud; }
    // The host has no document to give. Edits reach the memory document through
    // EditOwner::GetDataEditor instead.
    std::shared_ptr<ContextDoc> Doc() const override { return nullptr; }
    std::optional<ContextDocStub> PendingStub() const override { return std::nullopt; }
    std::shared_ptr<::Kestrova::AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return nullptr; }
    ::Kestrova::Shared::Types::Async::SharedTask<void> Initialise() override { co_return; }
    ::Kestrova::Shared::Types::Async::SharedTask<void> WaitForInitialization() override { co_return; }
    void Dispose() override {}
    // Constant, since the setters below have empty bodies: setting a state neither changes the
    // answer nor raises a change.
    bool IsLoading() const override { return false; }
    bool IsConverting() const override { return false; }
    ::Kestrova::Controllers::ContextResponseType ContextResponseStatus() const override
    {
        return ::Kestrova::Controllers::ContextResponseType::None;
    }
    ::Kestrova::Enumerations::SourceDocumentFormatType SourceDocumentFormat() const override
    {
        return ::Kestrova::Enumerations::SourceDocumentFormatType::PDF;
    }
    void SetIsLoading(bool) override {}
    void SetIsConverting(bool) override {}
    void SetContextResponseStatus(::Kestrova::Controllers::ContextResponseType) override {}
    void SetSourceDocumentFormat(::Kestrova::Enumerations::SourceDocumentFormatType) override {}
    void SetDocument(std::shared_ptr<ContextDoc>) override {}

private:
    bool _isCloud;
};

class EditDisplay final : public ::Kestrova::AppData::UI::IDocumentHostDisplay
{
public:
    // Returns a reference to the field itself, so a caller that keeps it sees a Host put in later.
    const std::shared_ptr<::Kestrova::AppData::UI::IDocumentHost>& DocumentHost() const override { return Host; }
    int32_t ActivePageNumber() const override { return 1; }
    void SetActivePageNumber(int32_t, bool, std::source_location) override {}
    void FocusOnPageNumber(int32_t) override {}

    // Null until someone sets it; EditRig does so in its constructor, before Make can hand the
    // display on.
    std::shared_ptr<::Kestrova::AppData::UI::IDocumentHost> Host;
};

class EditAnalytics final : public ::Kestrova::Services::IAnalytics
{
public:
    ::Kestrova::Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    void TrackEvent(::Kestrova::Enumerations::AnalyticsCategory category, const QString& action,
                    const std::optional<QString>& label) override
    {
        // Only a Document event without a label is stored under its plain action. Anything else
        // gets a question mark in front, so an action "Edit" sent with a label is stored as
        // "?Edit" and a test comparing with the plain name fails.
        Events << (category == ::Kestrova::Enumerations::AnalyticsCategory::Document && !label ? action
                                                                                                : QStringLiteral("?") + action);
    }
    QStringList Events;
};

// The document view's side: a memory document, its selection and the
// failures it was told of.
class EditOwner final : public IEditAnnotsVMDelegate
{
public:
    // Context is declared before Editor, so it exists when its DataEditor is wrapped. Swapping the
    // two fields would make Editor read a pointer not yet set.
    EditOwner() : Context(std::make_shared<Views::Parts::Document::Testing::MemoryContext>(
                      QList<::Kestrova::Shared::Types::Geometry::Rectangle2D>{{0, 0, 600, 800}})),
                  Editor(Context->DataEditor())
    {
    }
    std::shared_ptr<::Kestrova::Services::IAnalytics> GetAnalytics() override { return Analytics; }
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        // The shared pointer points at Editor but shares ownership with Context. Holding it keeps
        // the memory document alive but not this owner, whose field Editor is, so it must not be
        // used after the owner is gone.
        return {Context, &Editor};
    }
    // Handed out by value, so a list fetched earlier keeps its elements when a test replaces
    // Selection.
    SelectionElementList GetSelectedElements() const override { return Selection; }
    // Counts the reports, so a test can tell one failure from several.
    void OnEditAnnotsFailed() override { ++Failures; }

    std::shared_ptr<Views::Parts::Document::Testing::MemoryContext> Context;
    HookedEditor Editor;
    std::shared_ptr<EditAnalytics> Analytics = std::make_shared<EditAnalytics>();
    SelectionElementList Selection;
    int Failures = 0;
};

// The test's thread as the window's UI thread, so flows come back to it.
struct UIThreadScope
{
    // Registers the thread that builds the scope, so build and destroy it on the thread that plays
    // the UI.
    UIThreadScope() { ::Kestrova::Shared::Diagnostics::UIThreadRegistry::Register(); }
    ~UIThreadScope() { ::Kestrova::Shared::Diagnostics::UIThreadRegistry::Unregister(); }
    // A copy would unregister the thread a second time when destroyed.
    UIThreadScope(const UIThreadScope&) = delete;
    UIThreadScope& operator=(const UIThreadScope&) = delete;
};

// An editor over an owner, with local switches unless told otherwise.
struct EditRig
{
    // First member, so the thread is registered before the others are built and stays so until
    // they are destroyed.
    UIThreadScope ui;
    explicit EditRig(bool cloud = false, bool fontSelection = true)
    {
        flags->FontSelection = fontSelection;
        display->Host = std::make_shared<EditHost>(cloud);
    }
    std::shared_ptr<EditAnnotsVM> Make()
    {
        // The owner is passed as a plain pointer, so view models must be released before the rig,
        // and the rig must stay where it is in memory. Each call makes a new view model, and all
        // of them share the same owner, switches, display and fonts.
        return std::make_shared<EditAnnotsVM>(&owner, flags, display, fonts);
    }

    EditOwner owner;
    std::shared_ptr<FakeFeatureFlags> flags = std::make_shared<FakeFeatureFlags>();
    std::shared_ptr<EditDisplay> display = std::make_shared<EditDisplay>();
    std::shared_ptr<::Kestrova::Services::FontService> fonts = std::make_shared<::Kestrova::Services::FontService>();
};

} // namespace Kestrova::Views::Parts::ContextMenus::Testing
