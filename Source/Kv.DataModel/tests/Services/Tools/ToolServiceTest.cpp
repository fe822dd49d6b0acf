/*
 * Runs ToolService against an in-memory cache, a recording log and a counting campaign, with no
 * tool file touching the disk. The static SerializeTools and DeserializeTools are tested first,
 * down to the exact bytes. The later tests put a file into the cache, build the service, wait for
 * Initialize and then look at ToolsState, the cache and the counters. A file has to be in place
 * before Initialize runs, and default favourites arrive only after startup is reported complete.
 * Favourites are kept in the roaming folder and radial tools in the local one.
 */
#include "Kv.DataModel/Services/Tools/ToolService.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/AppModelFeatureFlags.h"
#include "Kv.DataModel/AppData/App/Configuration/AppConfiguration.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"
#include "Kv.DataModel/Services/Tools/ToolsState.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "KvTesting/FixedOperatingSystemInfo.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <clocale>
#include <map>

namespace Kestrova::Services::Tools {
namespace tool_service_test {

namespace {

using AppData::AppModelApp;
using AppData::Settings::AppSettings;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::Model::LinkBorderThickness;
using Shared::Canvas::Tools::Model::PenType;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::IDirectory;
using Shared::Services::Storage::StorageType;
using Shared::Types::Async::SharedTask;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Numerics::ProportionF;
using Shared::Types::Numerics::UFloat;
using ::Kestrova::Testing::WaitFor;
using T = KvPdfToolType;

// Files by folder and name, with a count of writes per name.
class MemoryCache final : public ICacheService
{
public:
    using ICacheService::Load;
    using ICacheService::Save;

    // Key and folder are taken by value, so they live in the coroutine's own frame. Indexing the
    // map creates a missing entry, which means an absent file loads as empty bytes instead of
    // failing.
    SharedTask<QByteArray> Load(QString key, std::shared_ptr<IDirectory> folder) override
    {
        co_return Files[{folder.get(), key}];
    }
    SharedTask<void> Save(QString key, QByteArray data, std::shared_ptr<IDirectory> folder) override
    {
        // Counted by name alone, so files of the same name in two folders would share one counter.
        ++Writes[key];
        Files[{folder.get(), key}] = std::move(data);
        // Nothing is awaited, but this statement is what makes the function a coroutine and lets
        // it return a finished task.
        co_return;
    }
    SharedTask<bool> Exists(QString key, std::shared_ptr<IDirectory> folder) override
    {
        co_return Files.contains({folder.get(), key});
    }
    SharedTask<bool> Delete(QString key, std::shared_ptr<IDirectory> folder) override
    {
        co_return Files.erase({folder.get(), key}) > 0;
    }

    // Folders are told apart by the address of the directory object, not by path. A file is found
    // again only through the very object it was saved with, which works because Folders hands out
    // the same two objects throughout its life.
    std::map<std::pair<const IDirectory*, QString>, QByteArray> Files;
    std::map<QString, int> Writes;
};

// Both directories point at the same temporary path and differ as objects and in storage type,
// which is enough for MemoryCache to keep local and roaming files apart. The temp and scratch
// folders are the local object again, so a file saved in one is visible in the other.
class Folders final : public ICommonFolders
{
public:
    explicit Folders(const QTemporaryDir& dir)
        : _local(std::make_shared<DirectoryWrapper>(dir.path(), StorageType::LocalState))
        , _roaming(std::make_shared<DirectoryWrapper>(dir.path(), StorageType::RoamingState))
    {
    }
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<IDirectory> LocalState() const override { return _local; }
    std::shared_ptr<IDirectory> RoamingState() const override { return _roaming; }
    std::shared_ptr<IDirectory> TempState() const override { return _local; }
    std::shared_ptr<IDirectory> LocalVFolder() const override { return _local; }
    std::shared_ptr<IDirectory> RoamingVFolder() const override { return _roaming; }
    std::shared_ptr<IDirectory> ScratchFolder() const override { return _local; }

private:
    std::shared_ptr<IDirectory> _local;
    std::shared_ptr<IDirectory> _roaming;
};

// Counts the two events the tests ask about, a tool added to the toolbar and a tool customised.
// The remaining overrides do nothing or finish at once.
class Campaign final : public NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override { ++Added; }
    void TrackHasCustomizedTool() override { ++Customised; }
    Shared::Types::Async::SharedTask<void> TrackUserSession(::Kestrova::Enumerations::CampaignSessionEventLocation) override { co_return; }
    Shared::Types::Async::SharedTask<void> Flush() override { co_return; }
    int Added = 0;
    int Customised = 0;
};

// Reporting touch makes the service choose the touch favourites, so the default sets in these
// tests begin with Pen1 rather than TextInsert.
class Device final : public ::Kestrova::Testing::FixedOperatingSystemInfo
{
public:
    bool HasTouch() const override { return true; }
};

// Two tools that between them set every member away from its default.
ToolList SampleTools()
{
    // 0.125, 0.375 and 0.625 are exact in binary and fall halfway between two whole percentages,
    // so the stored numbers reveal how halves are rounded. The ids are fixed because the golden
    // text contains them.
    auto full = KvPdfTool::Create(
        T::ShapeRectangle, ProportionF(0.125f), UFloat(2.5f), ColorComponents(0xFF578EFFu),
        std::make_shared<const QList<double>>(QList<double>{3, 1.5}), KvPdfTool::LineEndStyle::Circle,
        KvPdfTool::LineEndStyle::ArrowOpen, KvPdfTool::LinePatterns::LineRotatedClockwise, ColorComponents(0x80A467F3u),
        ProportionF(0.375f), true, QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")),
        KvPdfTool::LinkAnnotationBorderStyle::Dashed, LinkBorderThickness::Thick, false, true, true,
        PenType::Calligraphy, 0.625f, QStringLiteral("7"), KvPdfTool::HorizontalAlignments::Center,
        KvPdfTool::VerticalAlignments::Bottom, QStringLiteral("Liberation Serif"), KvPdfTool::FontStyles::Italic,
        KvPdfTool::FontWeights::Bold, KvPdfTool::TextDecorations::Linethrough);
    auto plain = KvPdfTool::Create(T::Pen1, ProportionF(1.0f), UFloat(3), ColorComponents(0xFFFF4D5Cu),
                                   std::make_shared<const QList<double>>(), KvPdfTool::LineEndStyle::None,
                                   KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, ColorComponents(0u),
                                   ProportionF(0.0f), false,
                                   QUuid::fromString(QStringLiteral("{7c9e6679-7425-40de-944b-e07fc1f90ae7}")));
    // The record writes a shown thickness into the display number in the
    // user's locale; these texts stand for any stored one.
    full->SetDisplayNumber(QStringLiteral("7"));
    // Set by hand for both tools, since creation may fill the number from the thickness and the
    // golden text must not depend on that.
    plain->SetDisplayNumber(std::nullopt);
    return {full, plain};
}

// The exact text of a saved file, including indentation and member order. Colours are the 32-bit
// value in decimal: 0xFF578EFF is 4283928319. Fractions become whole percentages with halves going
// to the even number, so 0.125 gives 12, 0.375 gives 38 and 0.625 gives 62. A whole thickness
// keeps its decimal point, as in 3.0. Changing anything here means changing the format of files
// users already have.
const char* const Golden = R"([
  {
    "Id": "0f8fad5b-d9cb-469f-a165-70867728950e",
    "Type": 14,
    "Color": 4283928319,
    "Opacity": 12,
    "Thickness": 2.5,
    "DisplayNumber": "7",
    "DashStyle": [
      3.0,
      1.5
    ],
    "StartStyle": 2,
    "EndStyle": 4,
    "LinePattern": 2,
    "FillColor": 2158258163,
    "FillOpacity": 38,
    "LinkBorderStyle": 2,
    "LinkBorderThickness": 3,
    "IsToolLockedV2": true,
    "IsPartialErase": false,
    "IsInkToLine": true,
    "IsInkToShape": true,
    "PenType": 2,
    "InkPressure": 62,
    "HorizontalAlignment": 1,
    "VerticalAlignment": 2,
    "FontFamily": "Liberation Serif",
    "FontStyle": 1,
    "FontWeight": 1,
    "TextDecoration": 2
  },
  {
    "Id": "7c9e6679-7425-40de-944b-e07fc1f90ae7",
    "Type": 2,
    "Color": 4294921564,
    "Opacity": 100,
    "Thickness": 3.0,
    "DisplayNumber": null,
    "DashStyle": [],
    "StartStyle": 0,
    "EndStyle": 0,
    "LinePattern": 0,
    "FillColor": 0,
    "FillOpacity": 0,
    "LinkBorderStyle": 1,
    "LinkBorderThickness": 1,
    "IsToolLockedV2": false,
    "IsPartialErase": true,
    "IsInkToLine": false,
    "IsInkToShape": false,
    "PenType": 0,
    "InkPressure": 100,
    "HorizontalAlignment": 0,
    "VerticalAlignment": 0,
    "FontFamily": null,
    "FontStyle": 0,
    "FontWeight": 0,
    "TextDecoration": 0
  }
])";

// Starting from a QByteArray is what makes the plus signs join text; two plain character pointers
// can't be added.
QByteArray ToolObject(const char* members) { return QByteArray("{") + members + "}"; }

// Holds one set of collaborators per test. The service itself is not a member, so that a test can
// fill the cache or change settings before building it.
class ToolServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default text style is shared by the whole process, so it is set again before each
        // test. Reading a tool without a font family depends on it.
        Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
        Logger::Attach(Sink);
    }
    // Detached again so that the process-wide logger doesn't keep feeding the sink of a finished
    // test.
    void TearDown() override { Logger::Detach(Sink); }

    std::shared_ptr<ToolService> MakeService()
    {
        return std::make_shared<ToolService>(Track, State, CommonFolders, App, Settings, std::make_shared<Device>(),
                                             Cache);
    }

    // Returns the stored bytes by reference, for placing a file before Initialize as well as for
    // reading what was saved. Asking for an absent name creates an empty entry. References into a
    // std::map stay valid while other entries are added.
    QByteArray& File(const char* name, bool roaming)
    {
        const auto folder = roaming ? CommonFolders->RoamingVFolder() : CommonFolders->LocalVFolder();
        return Cache->Files[{folder.get(), QString::fromLatin1(name)}];
    }

    // Counts the entries whose line contains the text, whatever their severity; a test that cares
    // about severity looks at IsError itself.
    int ErrorCount(const QString& text) const
    {
        int count = 0;
        for (const auto& entry : Sink->Entries)
            count += entry.Line().contains(text) ? 1 : 0;
        return count;
    }

    // Members are initialised in the order written, and Settings and CommonFolders below read this
    // path, so the directory has to come first. It is also destroyed last.
    QTemporaryDir Dir;
    std::shared_ptr<AppSettings> Settings = std::make_shared<AppSettings>(
        Dir.filePath(QStringLiteral("local/settings.json")), Dir.filePath(QStringLiteral("roaming/settings.json")));
    // App, State and the service share the one Settings object, so a value a test sets there is
    // seen by all of them.
    std::shared_ptr<AppModelApp> App = std::make_shared<AppModelApp>(
        std::make_shared<AppData::Configuration::AppConfiguration>(), Settings,
        std::make_shared<AppData::AppModelFeatureFlags>(Settings));
    std::shared_ptr<ToolsState> State = std::make_shared<ToolsState>(Settings);
    std::shared_ptr<Folders> CommonFolders = std::make_shared<Folders>(Dir);
    std::shared_ptr<MemoryCache> Cache = std::make_shared<MemoryCache>();
    std::shared_ptr<Campaign> Track = std::make_shared<Campaign>();
    std::shared_ptr<RecordingLoggingService> Sink = std::make_shared<RecordingLoggingService>();
};

TEST_F(ToolServiceTest, WritesTheGoldenFileAndReadsEveryMemberBack)
{
    const ToolList tools = SampleTools();
    const QByteArray bytes = ToolService::SerializeTools(tools);
    // Compared as std::string, so a mismatch is shown as readable text.
    EXPECT_EQ(bytes.toStdString(), Golden);
    // The file must begin with the bracket itself, with no UTF-8 byte order mark.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));

    const auto read = ToolService::DeserializeTools(bytes, true);
    // Fatal, like the size check after it: the loop below indexes two tools and means nothing if
    // one was dropped.
    ASSERT_FALSE(read.HasUnreadableParts);
    ASSERT_EQ(read.Tools.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const KvPdfTool& a = *tools[i];
        const KvPdfTool& b = *read.Tools[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(b.Id(), a.Id());
        EXPECT_EQ(b.Type(), a.Type());
        EXPECT_EQ(b.Color(), a.Color());
        EXPECT_EQ(b.Thickness(), a.Thickness());
        // Compares the lists behind the pointers, since reading builds a new list and the pointers
        // themselves can't be equal.
        EXPECT_EQ(*b.DashStyle(), *a.DashStyle());
        EXPECT_EQ(b.StartStyle(), a.StartStyle());
        EXPECT_EQ(b.EndStyle(), a.EndStyle());
        EXPECT_EQ(b.LinePattern(), a.LinePattern());
        EXPECT_EQ(b.FillColor(), a.FillColor());
        EXPECT_EQ(b.LinkBorderStyle(), a.LinkBorderStyle());
        EXPECT_EQ(b.LinkBorderThickness(), a.LinkBorderThickness());
        EXPECT_EQ(b.IsToolLocked(), a.IsToolLocked());
        EXPECT_EQ(b.IsPartialErase(), a.IsPartialErase());
        EXPECT_EQ(b.IsInkToLine(), a.IsInkToLine());
        EXPECT_EQ(b.IsInkToShape(), a.IsInkToShape());
        EXPECT_EQ(b.PenType(), a.PenType());
        EXPECT_EQ(b.HorizontalAlignment(), a.HorizontalAlignment());
        EXPECT_EQ(b.VerticalAlignment(), a.VerticalAlignment());
        EXPECT_EQ(b.FontStyle(), a.FontStyle());
        EXPECT_EQ(b.FontWeight(), a.FontWeight());
        EXPECT_EQ(b.TextDecoration(), a.TextDecoration());
    }
    // Percentages come back whole; a null family reads as the default one.
    EXPECT_FLOAT_EQ(read.Tools[0]->Opacity(), 0.12f);
    // The value set was 0.375. What returns is the rounded 0.38, so a save and reload is not exact
    // for percentages, and these members are left out of the loop above.
    EXPECT_FLOAT_EQ(read.Tools[0]->FillOpacity(), 0.38f);
    EXPECT_FLOAT_EQ(read.Tools[0]->InkPressure(), 0.62f);
    EXPECT_EQ(read.Tools[0]->FontFamily(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(read.Tools[1]->FontFamily(), QStringLiteral("Kestrova Sans"));
    // Kinds that do not show their thickness keep the stored text.
    EXPECT_EQ(ToolService::DeserializeTool(nlohmann::json::parse(R"({"Type": 19, "DisplayNumber": "7"})"), false)
                  ->DisplayNumber(),
              QStringLiteral("7"));
    EXPECT_EQ(ToolService::DeserializeTool(nlohmann::json::parse(R"({"Type": 19})"), false)->DisplayNumber(),
              QString());
    // An empty list is written on a single line, without the line breaks of the golden text.
    EXPECT_EQ(ToolService::SerializeTools({}), QByteArray("[]"));
}

// A German locale writes 2.5 as "2,5", which is not a JSON number. Writing and reading must both
// ignore the locale, or a file would depend on the machine that saved it.
TEST_F(ToolServiceTest, BytesDoNotFollowTheUsersLocale)
{
    const QByteArray before = ToolService::SerializeTools(SampleTools());
    // A null argument only queries the locale. The answer is copied, because the buffer behind the
    // pointer may be overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    const QByteArray after = ToolService::SerializeTools(SampleTools());
    const auto read = ToolService::DeserializeTools(after, true);
    // Restored before any assertion, so that a fatal one can't leave the German locale active for
    // later tests.
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(after, before);
    ASSERT_EQ(read.Tools.size(), 2u);
    EXPECT_FLOAT_EQ(read.Tools[0]->Thickness(), 2.5f);
}

// Files may lack members, and each gap has a fixed meaning. Opacity defaults to full but fill
// opacity to zero, so a shape stored without a fill shows none although its fill colour reads as
// black.
TEST_F(ToolServiceTest, AbsentMembersTakeTheirDefaults)
{
    const auto tool = ToolService::DeserializeTool(nlohmann::json::parse(R"({"Type": 14})"), false);
    EXPECT_EQ(tool->Type(), T::ShapeRectangle);
    EXPECT_FLOAT_EQ(tool->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(tool->Thickness(), 1.0f);
    EXPECT_EQ(tool->Color().Value(), 0xFF000000u);
    EXPECT_EQ(tool->FillColor().Value(), 0xFF000000u);
    EXPECT_FLOAT_EQ(tool->FillOpacity(), 0.0f);
    EXPECT_EQ(tool->StartStyle(), KvPdfTool::LineEndStyle::None);
    EXPECT_EQ(tool->EndStyle(), KvPdfTool::LineEndStyle::None);
    EXPECT_TRUE(tool->IsPartialErase());
    EXPECT_EQ(tool->LinkBorderStyle(), KvPdfTool::LinkAnnotationBorderStyle::None);
    EXPECT_EQ(tool->LinkBorderThickness(), LinkBorderThickness::Thin);
    EXPECT_TRUE(tool->IsToolLocked());
    EXPECT_EQ(tool->PenType(), PenType::Standard);
    // A missing id is replaced by a new one, so a tool can be told apart from others once it has
    // been read.
    EXPECT_FALSE(tool->Id().isNull());

    // Even an empty object is a readable tool: without a type it becomes Pan.
    EXPECT_EQ(ToolService::DeserializeTool(nlohmann::json::object(), true)->Type(), T::Pan);
    // Read with the flag set, a missing pen type gives Pressure, whereas the rectangle above, read
    // without it, got Standard.
    EXPECT_EQ(ToolService::DeserializeTool(nlohmann::json::object(), true)->PenType(), PenType::Pressure);
    // Pens never keep a stored fill.
    const auto pen = ToolService::DeserializeTool(
        nlohmann::json::parse(R"({"Type": 2, "FillColor": 4294921564, "FillOpacity": 50})"), false);
    // The stored fill of 4294921564 at 50 percent is discarded, not merely hidden; both members
    // come back as zero.
    EXPECT_EQ(pen->FillColor().Value(), 0u);
    EXPECT_FLOAT_EQ(pen->FillOpacity(), 0.0f);
}

TEST_F(ToolServiceTest, AToolReadBeforeTheDefaultTextStyleKeepsNoFamily)
{
    Shared::Document::TextStyle::SetDefaultTextStyles(QString(), QString());
    const auto tool = ToolService::DeserializeTool(nlohmann::json::parse(R"({"Type": 1})"), false);
    // Put back before the checks, so the shared default is right again whatever they find.
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
    EXPECT_EQ(tool->Type(), T::TextInsert);
    EXPECT_FALSE(tool->FontFamily().has_value());
}

// Of four tools, one has an opacity of 150 percent and one has text for a thickness. The other
// two, types 2 and 22, must survive in their order.
TEST_F(ToolServiceTest, AnUnreadableToolCostsOnlyItselfAndTheFileIsKept)
{
    const QByteArray bytes = "[" + ToolObject(R"("Type": 2)") + "," + ToolObject(R"("Type": 12, "Opacity": 150)")
                             + "," + ToolObject(R"("Type": 14, "Thickness": "wide")") + ","
                             + ToolObject(R"("Type": 22)") + "]";
    File(ToolService::FavouritesFile, true) = bytes;
    auto service = MakeService();
    WaitFor(service->Initialize());

    ASSERT_EQ(State->FavouriteTools().Count(), 2);
    EXPECT_EQ(State->FavouriteTools()[0]->Type(), T::Pen1);
    EXPECT_EQ(State->FavouriteTools()[1]->Type(), T::TextHighlight);
    // The copy holds the original bytes, so the dropped tools can still be recovered after the
    // favourites file is saved again.
    EXPECT_EQ(File("FavouriteTools.json.bad", true), bytes);
    EXPECT_EQ(ErrorCount(QStringLiteral("Failed to deserialize favourite tools - Adding defaults")), 2);
    for (const auto& entry : Sink->Entries) {
        if (entry.IsError) {
            // Fatal, because the next line reads through the pointer.
            ASSERT_TRUE(entry.Properties);
            // The log carries the whole file, not just the tool that failed.
            EXPECT_EQ(entry.Properties->Value(QStringLiteral("json")), QString::fromUtf8(bytes));
        }
    }

    // A text that is no array at all keeps its copy too.
    auto broken = ToolService::DeserializeTools("[{\"Type\": 2", false);
    // Text cut off in the middle is reported through the flag with an empty list instead of an
    // exception.
    EXPECT_TRUE(broken.HasUnreadableParts);
    EXPECT_TRUE(broken.Tools.empty());
}

// Favourites lose the static tools, types 4 and 18 here, and keep type 19. Radial tools keep what
// the file holds, in file order, and are topped up from the defaults.
TEST_F(ToolServiceTest, SavedFavouritesDropStaticToolsAndRadialIsCompleted)
{
    File(ToolService::FavouritesFile, true) =
        "[" + ToolObject(R"("Type": 4)") + "," + ToolObject(R"("Type": 19, "IsToolLockedV2": false)") + ","
        + ToolObject(R"("Type": 18)") + "]";
    File(ToolService::RadialFile, false) =
        "[" + ToolObject(R"("Type": 2, "Color": 4294921564, "IsToolLockedV2": false)") + ","
        + ToolObject(R"("Type": 12)") + "]";
    auto service = MakeService();
    WaitFor(service->Initialize());

    ASSERT_EQ(State->FavouriteTools().Count(), 1);
    const auto note = State->FavouriteTools()[0];
    EXPECT_EQ(note->Type(), T::NoteInsert);
    // The file says unlocked, so this shows that the type overrides the stored value.
    EXPECT_TRUE(note->IsToolLocked()); // nothing to edit, so locked

    const auto radial = State->RadialTools();
    ASSERT_TRUE(radial);
    // Two tools come from the file and the other 31 from the defaults.
    ASSERT_EQ(radial->size(), 33u);
    EXPECT_EQ((*radial)[0]->Type(), T::Pen1);
    // The stored colour wins; the default radial Pen1 would be 0xFF68CEFF.
    EXPECT_EQ((*radial)[0]->Color().Value(), 0xFFFF4D5Cu);
    EXPECT_EQ((*radial)[1]->Type(), T::ShapeLine);
    // Builds the expected order by the same rule: stored types first, then each default whose type
    // is not among them.
    std::vector<T> expected{T::Pen1, T::ShapeLine};
    for (const auto& tool : DefaultTools::DefaultRadial())
        if (tool->Type() != T::Pen1 && tool->Type() != T::ShapeLine)
            expected.push_back(tool->Type());
    for (size_t i = 0; i < radial->size(); ++i) {
        EXPECT_EQ((*radial)[i]->Type(), expected[i]);
        // Locking covers the whole list, including Pen1, stored as unlocked, and Snapshot, which
        // is unlocked in the default list.
        EXPECT_TRUE((*radial)[i]->IsToolLocked());
    }

    // The next save writes the favourites without the static tools.
    note->SetColor(ColorComponents(0xFF000001u));
    const auto saved = ToolService::DeserializeTools(File(ToolService::FavouritesFile, true), false);
    ASSERT_EQ(saved.Tools.size(), 1u);
    EXPECT_EQ(saved.Tools[0]->Type(), T::NoteInsert);
    EXPECT_EQ(Track->Customised, 1);

    (*radial)[0]->SetThickness(UFloat(9));
    const auto savedRadial = ToolService::DeserializeTools(File(ToolService::RadialFile, false), false);
    ASSERT_EQ(savedRadial.Tools.size(), 33u);
    EXPECT_FLOAT_EQ(savedRadial.Tools[0]->Thickness(), 9.0f);
}

TEST_F(ToolServiceTest, EmptyFavouritesGetTheDefaultsOnceStartupCompletes)
{
    // Set before the service exists, so the industry is known by the time the defaults are chosen.
    Settings->Set(AppData::Settings::Keys::UserIndustry, QStringLiteral("Engineering"));
    auto service = MakeService();
    WaitFor(service->Initialize());
    // An empty file does not bring in defaults during Initialize; the list stays empty until
    // startup completes.
    EXPECT_EQ(State->FavouriteTools().Count(), 0);
    EXPECT_EQ(ErrorCount(QStringLiteral("FavouriteTools.json is empty or missing - Adding defaults.")), 2);

    App->SetStartupCompleted();
    // Runs the event loop once, so that work queued by the completed startup is done before the
    // list is read.
    QCoreApplication::processEvents();
    std::vector<T> types;
    for (const auto& tool : State->FavouriteTools())
        types.push_back(tool->Type());
    // Engineering with touch ends in ShapeLine. A device without touch would get a set led by
    // TextInsert.
    EXPECT_EQ(types, (std::vector<T>{T::Pen1, T::HighlightPen, T::Eraser, T::TextInsert, T::TextHighlight,
                                     T::ShapeLine}));
    // The lock depends on the type: TextInsert stays open for editing while Pen1 is locked,
    // although both factories deliver unlocked tools.
    EXPECT_FALSE(State->FavouriteTools()[3]->IsToolLocked()); // TextInsert
    EXPECT_TRUE(State->FavouriteTools()[0]->IsToolLocked());
    // Each of the six defaults is added singly, and each addition saves the file and counts as one
    // tool added.
    EXPECT_EQ(Cache->Writes[QStringLiteral("FavouriteTools.json")], 6);
    EXPECT_EQ(Track->Added, 6);
    EXPECT_EQ(ToolService::DeserializeTools(File(ToolService::FavouritesFile, true), false).Tools.size(), 6u);

    // Removed tools are no longer watched.
    const auto removed = State->FavouriteTools()[0];
    State->RemoveFavoriteTool(removed);
    // Read after the removal, since removing a tool may itself save. Only the colour change that
    // follows is under test.
    const int writes = Cache->Writes[QStringLiteral("FavouriteTools.json")];
    removed->SetColor(ColorComponents(0xFF123456u));
    EXPECT_EQ(Cache->Writes[QStringLiteral("FavouriteTools.json")], writes);
}

// An empty array is a valid file, unlike a missing one, so nothing is logged. The radial list is
// completed from it all the same.
TEST_F(ToolServiceTest, AnEmptyArrayLogsNothingAndASecondInitializeDoesNothing)
{
    File(ToolService::FavouritesFile, true) = "[]";
    File(ToolService::RadialFile, false) = "[]";
    auto service = MakeService();
    WaitFor(service->Initialize());
    // The second call must not load again: the log stays empty and the radial list still has 33
    // tools, not twice as many.
    WaitFor(service->Initialize());
    EXPECT_TRUE(Sink->Entries.empty());
    EXPECT_EQ(State->FavouriteTools().Count(), 0);
    ASSERT_TRUE(State->RadialTools());
    EXPECT_EQ(State->RadialTools()->size(), 33u);

    // One addition after two initialisations gives one write and one event, so the change handler
    // was connected only once.
    State->AddFavouriteTool(DefaultTools::CreatePen1());
    EXPECT_EQ(Cache->Writes[QStringLiteral("FavouriteTools.json")], 1);
    EXPECT_EQ(Track->Added, 1);
}

// Missing collaborators are refused in the constructor, before any loading starts. The campaign
// and the folders are the two tried here; the cache is left to its default argument.
TEST_F(ToolServiceTest, RefusesMissingParts)
{
    EXPECT_THROW(ToolService(nullptr, State, CommonFolders, App, Settings, std::make_shared<Device>()),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(ToolService(Track, State, nullptr, App, Settings, std::make_shared<Device>()),
                 Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace tool_service_test
} // namespace Kestrova::Services::Tools
