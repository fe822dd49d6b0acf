/*
 * Stands in for the services around a document view model, so that tests drive the model in memory
 * and read back what it did. Most fakes keep their state in public fields: a test sets a field
 * before or between calls, then checks the counters, logs and lists the calls leave behind. Page
 * counts flow from the viewed document through the displayed model and the host into a real
 * display. The rig at the end owns one of each and hands the same shared objects to the view model
 * it makes. Fields set directly raise no notification, so a test that needs one calls a setter or
 * raises the event itself.
 */
#pragma once

#include <utility>

#include "Services/DocumentHosts/DocumentHostFakes.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Views/Parts/Document/DocumentViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"

#include "Kv.Shared.Canvas.Model/UI/Pointer/CanvasPointerState.h"
#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Kestrova::Views::Parts::Document::Testing {

using Services::FileManagement::DocumentViewSettingsDto;
using Services::FileManagement::IDocumentViewSettingsCacheService;

// A document whose answers are plain fields. Writing State or Saving directly is for the set-up
// before a view model listens; SetState and SetSaving are for changes the view model has to hear
// about.
class FakeViewedDocument final : public IViewedDocument
{
public:
    QUuid DocId() const override { return Id; }
    QString Name() const override { return DocName; }
    std::uint32_t PageCount() const override { return Pages; }
    DocLoadingState LoadingState() const override { return State; }
    SaveState SavingState() const override { return Saving; }
    void SetSaving(SaveState state)
    {
        // The field is written before the event goes out, because a listener told of the name
        // reads the new value back through SavingState().
        Saving = state;
        PropertyChanged.Raise(QStringLiteral("SavingState"));
    }
    // Protection follows from RightPassword alone, so a test makes a protected document by giving
    // it a password and has no second flag to keep in step.
    bool IsPasswordProtected() const override { return !RightPassword.isEmpty(); }
    bool IsKestrovaSdk() const override { return OwnEngine; }
    bool CanUndo() const override { return Undos > 0; }
    bool CanRedo() const override { return Redos > 0; }
    void Undo() override
    {
        // Runs before anything is counted, so a hook that blocks holds the whole step back:
        // CanUndo, CanRedo and Edits still show the state before it.
        if (BeforeEdit)
            BeforeEdit();
        // Thrown before the counters move, so a failed undo leaves Undos, Redos and Edits as they
        // were. Redo does not look at this flag.
        if (FailEdits)
            throw std::runtime_error("editor failed");
        --Undos;
        ++Redos;
        Edits += 'U';
    }
    void Redo() override
    {
        if (BeforeEdit)
            BeforeEdit();
        // The mirror of Undo: with Undos 0 and Redos 1, a redo leaves 1 and 0. Neither method
        // checks its counter first, so a test gives Undos a value before it asks for steps.
        --Redos;
        ++Undos;
        Edits += 'R';
    }
    QList<Shared::Document::Annotations::AnnotationType> NotesAndTextsAt(std::uint32_t page, QPointF point) override
    {
        // One note lies on one page at one point; another page or another point gives an empty
        // list. The defaults are page 2 at (100, 200).
        return page == NotePage && point == NotePoint ? QList{Shared::Document::Annotations::AnnotationType::Note}
                                                      : QList<Shared::Document::Annotations::AnnotationType>{};
    }
    Shared::Types::Async::SharedTask<bool> Unlock(QString password) override
    {
        ++UnlockAttempts;
        // With no RightPassword set, each attempt fails, even one with an empty password. The
        // attempt is counted either way.
        const bool ok = !RightPassword.isEmpty() && password == RightPassword;
        // The state changes and is announced before the task gives its result, so a caller that
        // awaits the unlock already finds the document Ready.
        if (ok)
            SetState(DocLoadingState::Ready);
        co_return ok;
    }
    void SetState(DocLoadingState state)
    {
        State = state;
        PropertyChanged.Raise(QStringLiteral("LoadingState"));
    }
    // Gives the flag and clears it in one step, so a second view model over the same document is
    // told false.
    bool TakeRepairNotice() override { return std::exchange(Repaired, false); }
    bool TakeRecoveredWorkNotice() override { return std::exchange(Recovered, false); }

    QUuid Id = QUuid::createUuid();
    QString DocName = QStringLiteral("Report.pdf");
    std::uint32_t Pages = 10;
    DocLoadingState State = DocLoadingState::Ready;
    SaveState Saving = SaveState::Idle;
    QString RightPassword;
    bool OwnEngine = false;
    int UnlockAttempts = 0;
    std::uint32_t NotePage = 2;
    QPointF NotePoint{100, 200};
    int Undos = 0;
    int Redos = 0;
    bool FailEdits = false;
    // Notices still to tell: each is taken once.
    bool Repaired = false;
    bool Recovered = false;
    // Runs on the editing thread before each undo or redo.
    std::function<void()> BeforeEdit;
    // The undos (U) and redos (R) in the order they ran.
    std::string Edits;
};

class FakeDisplayedModel final : public AppData::UI::IDisplayedDocumentModel
{
public:
    // Keeps a reference and reads Pages afresh at each call, so a test that changes the document's
    // count changes this model too. The document has to outlive the model.
    explicit FakeDisplayedModel(FakeViewedDocument& doc) : _doc(doc) {}
    bool IsAvailable() const override { return Available; }
    int32_t PageCount() const override { return static_cast<int32_t>(_doc.Pages); }

    // Changing this tells nobody. A test that wants listeners to react raises PropertyChanged with
    // "IsAvailable" afterwards.
    bool Available = true;

private:
    FakeViewedDocument& _doc;
};

class FakeHost final : public AppData::UI::IDocumentHost
{
public:
    explicit FakeHost(std::shared_ptr<FakeDisplayedModel> model) : Model(std::move(model)) {}
    QUuid UniqueDocId() const override { return Id; }
    std::shared_ptr<AppData::UI::IDisplayedDocumentModel> DocumentModel() const override { return Model; }

    QUuid Id = QUuid::createUuid();
    std::shared_ptr<FakeDisplayedModel> Model;
};

// Keeps one record in memory and calls the handlers as the real store does.
class FakeViewSettingsStore final : public IDocumentViewSettingsCacheService
{
public:
    Shared::Types::Async::SharedTask<bool> Load(DisplayScope* scope, std::shared_ptr<Services::IDocumentHost>) override
    {
        ++Loads;
        // Without a stored record no handler runs at all, neither load nor post-load, and the
        // caller learns of it from the false result alone.
        if (!Stored)
            co_return false;
        // A copy, so a handler that registers or unregisters while it runs does not disturb the
        // loop over the map.
        const auto regs = _registrations[scope];
        for (const auto& [owner, r] : regs)
            if (r.Load)
                r.Load(*Stored);
        // A second pass, so that no post-load callback runs until the load handlers of all owners
        // in this scope have seen the record.
        for (const auto& [owner, r] : regs)
            if (r.PostLoad)
                r.PostLoad();
        co_return true;
    }
    Shared::Types::Async::SharedTask<void> Save(DisplayScope* scope, std::shared_ptr<Services::IDocumentHost>,
                                                bool isForceImmediateSave) override
    {
        ++Saves;
        if (isForceImmediateSave)
            ++ForcedSaves;
        // The counters above have already moved while the write itself still waits, so a test can
        // see that a save was asked for before Written holds it. Setting the result of Busy lets
        // the save go on.
        if (Busy) {
            // A store waiting on its lock: the handlers run later.
            co_await Busy->Task();
        }
        // Filled only after the wait, from the handlers registered at that moment. An owner that
        // unregistered while the store was busy adds nothing to the record.
        DocumentViewSettingsDto record;
        const auto regs = _registrations[scope];
        for (const auto& [owner, r] : regs)
            if (r.Save)
                r.Save(record);
        Written = record;
        co_return;
    }
    Shared::Types::Async::SharedTask<void> WriteRecord(std::shared_ptr<Services::IDocumentHost>,
                                                      DocumentViewSettingsDto record) override
    {
        // Counted as a forced save too, so a test on ForcedSaves holds whichever of the two routes
        // a record takes. The record comes ready made, and no save handler is asked for it after
        // the wait.
        ++Saves;
        ++ForcedSaves;
        ++RecordsWritten;
        if (Busy)
            co_await Busy->Task();
        Written = record;
    }
    void RegisterHandlers(DisplayScope* scope, const void* owner, LoadHandler load, SaveHandler save,
                          PostLoadCallback postLoad) override
    {
        // emplace keeps an existing entry, so a second registration of the same owner in the same
        // scope changes nothing until the first is unregistered.
        _registrations[scope].emplace(owner, Registration{std::move(load), std::move(save), std::move(postLoad)});
    }
    void UnregisterHandlers(DisplayScope* scope, const void* owner) override { _registrations[scope].erase(owner); }

    // Reading through operator[] adds an empty entry for an unknown scope, which is why this is
    // not const; the count is then 0.
    std::size_t HandlerCount(DisplayScope* scope) { return _registrations[scope].size(); }

    std::optional<DocumentViewSettingsDto> Stored;
    std::optional<DocumentViewSettingsDto> Written;
    std::optional<Shared::Types::Async::TaskCompletionSource<void>> Busy;
    int Loads = 0;
    int Saves = 0;
    int ForcedSaves = 0;
    // Records handed over whole, by a view the window no longer shows.
    int RecordsWritten = 0;

private:
    struct Registration
    {
        LoadHandler Load;
        SaveHandler Save;
        PostLoadCallback PostLoad;
    };
    std::map<DisplayScope*, std::map<const void*, Registration>> _registrations;
};

class FakeBanners final : public IDocumentBanners
{
public:
    void AddOrUpdate(const DocumentBanner& banner) override
    {
        // Replaces a banner with the same key, so Shown holds the latest one per key while Log
        // keeps each showing in order.
        Shown[banner.Key] = banner;
        Log.push_back(QStringLiteral("show ") + banner.Text);
    }
    bool IsVisible(const QString& key) const override { return Shown.contains(key); }
    void StartRemoval(const QString& key) override
    {
        // Removes at once, with no fading time. A key that is not shown is still logged, so a test
        // can see removals that had nothing to remove.
        Shown.erase(key);
        Log.push_back(QStringLiteral("remove ") + key);
    }

    std::map<QString, DocumentBanner> Shown;
    QStringList Log;
};

// Notes what the view model tells the app. The lists keep repeated values, so a test can tell one
// call from two; the two navigation flags keep only the last call.
class RecordingDelegate final : public IDocVMDelegate
{
public:
    void PageNavigationDetailsChanged(bool back, bool forward) override
    {
        CanBack = back;
        CanForward = forward;
    }
    void ScaleChanged(double scale) override { Scales.push_back(scale); }
    void ZoomLockChanged(bool locked) override { ZoomLocks.push_back(locked); }
    void IncludeAnnotsChanged(bool visible) override { Visibility.push_back(visible); }

    bool CanBack = false;
    bool CanForward = false;
    std::vector<double> Scales;
    std::vector<bool> ZoomLocks;
    std::vector<bool> Visibility;
};

// A canvas with working state for the page menu, the tool, the selection mode and the two
// selections. The other setters drop their value, and their getters give a fixed answer.
class FakeCanvas final : public Shared::Canvas::Model::UI::State::ICanvasModelUI,
                         public Shared::Foundation::NotifyBase
{
public:
    using EditMode = Shared::Canvas::Model::UI::State::EditMode;
    using SelectionModes = Shared::Canvas::Model::UI::State::SelectionMode;

    bool IsPageContextMenuOpen() const override { return MenuOpen; }
    bool IsLightDismissMenuPresent() const override { return false; }
    bool IsPageContextMenuRefired() const override { return false; }
    bool IsSnappingEnabled() const override { return false; }
    SelectedElements& SelectedAnnotations() override { return _elements; }
    SelectedTexts& SelectedText() override { return _texts; }
    SelectionModes SelectionMode() const override { return Mode; }
    bool IsSelectionTouchMode() const override { return false; }
    bool IsVirtualShiftKeyVisible() const override { return false; }
    bool IsVirtualShiftKeyPressed() const override { return false; }
    bool IsMouseCursorHandledBySelection() const override { return false; }
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> CurrentTool() const override { return Tool; }
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> PreviousTool() const override { return nullptr; }
    bool IsMultiLineToolInProgress() const override { return false; }
    EditMode ActiveEditMode() const override { return {}; }
    bool IsShowToolIcon() const override { return false; }
    void SetIsPageContextMenuRefired(bool) override {}
    void SetIsPageContextMenuOpen(bool value) override
    {
        // Only a real change is announced, so opening a menu that is already open sends nothing.
        if (value != MenuOpen) {
            MenuOpen = value;
            NotifyPropertyChanged("IsPageContextMenuOpen");
        }
    }
    void SetIsLightDismissMenuPresent(bool) override {}
    void SetSelectionMode(SelectionModes value) override { Mode = value; }
    void SetIsSelectionTouchMode(bool) override {}
    void SetIsVirtualShiftKeyVisible(bool) override {}
    void SetIsVirtualShiftKeyPressed(bool) override {}
    void SetIsMouseCursorHandledBySelection(bool) override {}
    // Stored without a notification, and a test may also write Tool directly.
    void SetCurrentTool(std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> tool) override { Tool = std::move(tool); }
    void SetIsMultiLineToolInProgress(bool) override {}
    void SetActiveEditMode(EditMode) override {}
    void SetIsShowToolIcon(bool) override {}
    void SetIsSnappingEnabled(bool) override {}

    bool MenuOpen = false;
    std::shared_ptr<Shared::Canvas::Tools::Model::KvPdfTool> Tool;
    SelectionModes Mode = SelectionModes::Normal;

private:
    SelectedElements _elements;
    SelectedTexts _texts;
};

// One document view model over fakes, shown in its display on page 1.
struct DocumentViewRig
{
    // The order of these members matters: Model is built from *Doc and Host from Model, and
    // members are initialised in the order they are declared.
    std::shared_ptr<FakeViewedDocument> Doc = std::make_shared<FakeViewedDocument>();
    std::shared_ptr<FakeDisplayedModel> Model = std::make_shared<FakeDisplayedModel>(*Doc);
    std::shared_ptr<FakeHost> Host = std::make_shared<FakeHost>(Model);
    std::shared_ptr<AppData::UI::DocumentHostDisplay> Display = std::make_shared<AppData::UI::DocumentHostDisplay>();
    std::shared_ptr<FakeViewSettingsStore> Store = std::make_shared<FakeViewSettingsStore>();
    std::shared_ptr<RecordingDelegate> Delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<Kestrova::Services::InlineUIThreadService> UIThread =
        std::make_shared<Kestrova::Services::InlineUIThreadService>();
    std::shared_ptr<FakeCanvas> Canvas = std::make_shared<FakeCanvas>();
    std::shared_ptr<FakeBanners> Banners = std::make_shared<FakeBanners>();
    std::shared_ptr<Shared::Canvas::Model::UI::Pointer::CanvasPointerState> Pointer =
        std::make_shared<Shared::Canvas::Model::UI::Pointer::CanvasPointerState>();
    QStringList Events;
    bool IsCloud = false;

    DocumentViewRig()
    {
        // The test's thread is the window's UI thread before the first task
        // starts, as start-up makes it, also for a test run on its own.
        static const bool registered = [] {
            Shared::Diagnostics::UIThreadRegistry::Register();
            return true;
        }();
        (void)registered;
        Display->SetDocumentHost(Host);
    }

    // Gives a fresh set of pointers to the same fakes on each call, so a test can change or reset
    // one entry before it creates the view model, without touching the rig.
    DocumentViewModelServices Services()
    {
        DocumentViewModelServices s;
        s.Document = Doc;
        s.AppDelegate = Delegate;
        s.UIThread = UIThread;
        s.Display = Display;
        s.ViewSettings = Store;
        s.CanvasModelUI = Canvas;
        s.Banners = Banners;
        s.PointerState = Pointer;
        // This callback and the next hold the rig's own address, so the rig has to stay in place
        // and outlive the calls the view model makes through them.
        s.TrackEvent = [this](const QString& action) { Events.push_back(action); };
        s.IsCloudDocument = [this] { return IsCloud; };
        return s;
    }

    // Each call creates another view model over the same document, display and store, which is how
    // a test shows a tab a second time.
    std::shared_ptr<DocumentViewModel> Make() { return DocumentViewModel::Create(Services()); }
};

} // namespace Kestrova::Views::Parts::Document::Testing
