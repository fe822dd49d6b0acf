/*
 * Supplies fakes for tests of inserting pages from the options menu. FakeInsertDelegate owns a
 * document in memory and an editor over the same document, so an insert made through the editor
 * shows at once in the page count the delegate reports. The editor can be told to fail or to wait,
 * which lets a test look at the menu while an insert is under way. The settings and campaign fakes
 * count what is reported to them, and the app context hands out the campaign.
 */
#pragma once

#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IInsertPageOptionsDelegate.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "KvTesting/Canvas/FakeDataEditor.h"
#include "KvTesting/Document/MemoryDocument.h"

#include "Kv.DataModel/Services/Campaign/NullCampaign.h"

#include <QStringList>

#include <atomic>
#include <latch>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Kestrova::Views::Parts::MainMenu::Options::Testing {

// Records each insert and makes it in a document in memory; may fail, or
// hold the pool's thread until Release().
class RecordingEditor final : public ::Kestrova::Shared::Canvas::Testing::FakeDataEditor
{
public:
    explicit RecordingEditor(std::shared_ptr<::Kestrova::Testing::Document::MemoryDocument> memory)
        : Memory(std::move(memory))
    {
    }

    // The wait comes first and the failure second, so an insert can be held and then refused.
    // Recording comes last: a refused insert changes no page and is not in Added.
    void CreatePages(const ::Kestrova::Shared::Document::PagesAddArgs& args) override
    {
        if (Held)
            Gate.wait();
        if (Fail)
            throw std::runtime_error("The document refused the pages.");
        Memory->CreatePages(args);
        Added.push_back(args);
    }
    // The gate opens once and stays open, so later held inserts pass straight through. Call this
    // at most once for each editor, since a latch must not be counted below zero.
    void Release() { Gate.count_down(); }

    std::shared_ptr<::Kestrova::Testing::Document::MemoryDocument> Memory;
    std::vector<::Kestrova::Shared::Document::PagesAddArgs> Added;
    // Plain flags without locking: set them before the insert starts, because it may read them on
    // another thread.
    bool Fail = false;
    bool Held = false;
    std::latch Gate{1};
};

// The menu's owner over a document in memory of pages of the given sizes.
class FakeInsertDelegate final : public IInsertPageOptionsDelegate
{
public:
    // The editor shares the delegate's document and doesn't copy it.
    explicit FakeInsertDelegate(QList<::Kestrova::Shared::Types::Geometry::Rectangle2D> pages)
        : Memory(::Kestrova::Testing::Document::MemoryDocument::Create(pages))
        , Editor(std::make_shared<RecordingEditor>(Memory))
    {
    }
    // Pages of 612 by 792 points; at 72 points to the inch that is 8.5 by 11 inches.
    static std::unique_ptr<FakeInsertDelegate> Letter(int pages)
    {
        return std::make_unique<FakeInsertDelegate>(
            QList<::Kestrova::Shared::Types::Geometry::Rectangle2D>(pages, {0, 0, 612, 792}));
    }

    // With HasDocument off, the count is 0 and the page and the editor are null, although Memory
    // itself still exists. The colours and paper sizes are given either way.
    std::uint32_t GetPageCount() override { return HasDocument ? Memory->PageCount() : 0; }
    std::shared_ptr<::Kestrova::Shared::Document::IPage> GetActivePageObject() override
    {
        return HasDocument ? Memory->GetPage(Active) : nullptr;
    }
    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        return HasDocument ? Editor : nullptr;
    }
    std::optional<QList<::Kestrova::Data::ColorOption>> GetColorOptions() override { return Colors; }
    std::optional<QList<::Kestrova::Shared::Document::PaperSize>> GetPaperSizes() override { return Sizes; }

    // Declared before Editor because members are initialised in this order and the editor is built
    // from it.
    std::shared_ptr<::Kestrova::Testing::Document::MemoryDocument> Memory;
    std::shared_ptr<RecordingEditor> Editor;
    std::uint32_t Active = 1;
    bool HasDocument = true;
    // Reset this or Sizes to nullopt to play an owner that has no such options, which is not the
    // same as an empty list.
    std::optional<QList<::Kestrova::Data::ColorOption>> Colors = ::Kestrova::Data::PageOptionsStatics::ColorOptions();
    std::optional<QList<::Kestrova::Shared::Document::PaperSize>> Sizes =
        ::Kestrova::Data::PageOptionsStatics::PageSizes();
};

// Keeps each counted type as its number, in order and with repeats; the author is empty.
class CountingSettings final : public ::Kestrova::Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
    void IncrementUseCountByType(::Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override
    {
        Counted.append(static_cast<int>(type));
    }
    QList<int> Counted;
};

class InsertCampaign final : public ::Kestrova::Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(::Kestrova::Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void TrackPageInsert() override { ++Inserts; }
    // Atomic, so an insert tracked on another thread can be counted while the test reads the
    // value.
    std::atomic<int> Inserts = 0;
};

// Only the campaign can be observed through this context; files and analytics are null, so code
// under test must not need them.
class CampaignContext final : public ::Kestrova::Services::IAppContext
{
public:
    ::Kestrova::Shared::Types::Async::SharedTask<void> InitializeControllers(
        std::shared_ptr<::Kestrova::Services::IProgressReporter>) override
    {
        co_return;
    }
    std::shared_ptr<::Kestrova::Services::IFiles> Files() const override { return nullptr; }
    std::shared_ptr<::Kestrova::Services::IAnalytics> Analytics() const override { return nullptr; }
    std::shared_ptr<::Kestrova::Services::ICampaign> Campaign() const override { return Tracker; }
    const ::Kestrova::Shared::Types::Framework::Event<>& ResetRequested() const override { return _reset; }
    ::Kestrova::Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    ::Kestrova::Shared::Types::Async::SharedTask<void> Reset() override { co_return; }

    std::shared_ptr<InsertCampaign> Tracker = std::make_shared<InsertCampaign>();

private:
    ::Kestrova::Shared::Types::Framework::Event<> _reset;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options::Testing
