// The factory's rows for the note, sound and bookmark tools.
#include "Kv.App/Services/Tools/NoteToolServices.h"

#include "Services/SoundServiceFakes.h"

#include "Kv.App/Controls/DocumentViewer/Tools/BookmarkTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/NoteInsertTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SoundTool.h"
#include "Kv.App/Controls/DocumentViewer/Tools/ViewerAdapters/ShapeToolViewerInput.h"

#include "KvTesting/Tools/ToolBench.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace Kestrova::Services::Tools {
namespace note_tool_services_test {

namespace {

using Controls::ShapeToolInputHandler;
using Shared::Canvas::Tools::ToolBase;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::ViewerInput::DocumentInputHandlerFactory;

// Checks the table rows that turn a tool record into a note, sound or bookmark tool. The fixture
// builds a DocumentInputHandlerFactory, AddNoteToolRows fills it from the bundle made by
// Services(), and Made() sends a record through the factory and unwraps the tool from the
// resulting handler. The creators are also called directly, without a table, and the last test
// drops one service at a time to see which name the exception carries. The pen creators return
// null, because the records used here are not pens.
class OwnInk final : public Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    Shared::Canvas::KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const override { return {}; }
    bool UseLegacyInk() const override { return true; }
    void SetLastFreeTextWidth(double) override {}
    void SetLastFreeTextHeight(double) override {}
};

class FirstPage final : public Controls::IActivePageDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return 1; }
    void SetActivePageNumber(std::uint32_t, bool) override {}
    // Keeps no callback and returns no subscription, so nothing built on this display hears of a
    // page change; the page stays 1.
    std::shared_ptr<void> SubscribeActivePageChanged(std::function<void()>) override { return nullptr; }
};

// Only the type varies between records. Each call allocates a new record, so comparing pointers
// tells whether a tool kept the very record it was given.
std::shared_ptr<KvPdfTool> Record(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(2.0f),
                             Shared::Types::Color::ColorComponents(0xFF102030u), nullptr,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(),
                             Shared::Types::Numerics::ProportionF(1.0f));
}

class NoteToolServicesTest : public ::testing::Test
{
protected:
    // Builds a new bundle on each call, so a test can null one member without touching another
    // bundle. The arguments are positional and must follow the order of the struct's members.
    NoteToolServices Services()
    {
        return NoteToolServices{bench.icons,
                                std::make_shared<Sound::Testing::FakeLegacyModal>(),
                                std::make_shared<Sound::Testing::FakeCampaign>(),
                                sound,
                                [](const auto&) { return QUuid(); },
                                std::make_shared<FirstPage>()};
    }
    // When a record is passed, it decides which row is used and the type only labels a failure.
    // The check is non-fatal because the method returns a value, so callers must be ready for
    // null.
    std::shared_ptr<ToolBase> Made(KvPdfToolType type, const std::shared_ptr<KvPdfTool>& record = nullptr)
    {
        auto handler = std::dynamic_pointer_cast<ShapeToolInputHandler>(factory.Create(record ? record : Record(type)));
        EXPECT_TRUE(handler) << static_cast<int>(type);
        return handler ? handler->Tool() : nullptr;
    }

    ::Kestrova::Testing::Tools::ToolBench bench;
    std::shared_ptr<Sound::Testing::FakeSoundService> sound = std::make_shared<Sound::Testing::FakeSoundService>();
    DocumentInputHandlerFactory::PenCreator noPen = [](std::shared_ptr<KvPdfTool>, bool) {
        return std::shared_ptr<ToolBase>();
    };
    // Must stay below noPen: members are initialised in declaration order, and this initialiser
    // reads it for both pen slots.
    DocumentInputHandlerFactory factory{std::make_shared<OwnInk>(), noPen, noPen};
};

TEST_F(NoteToolServicesTest, EachRowMakesANewToolOfItsKindWithTheRecordsType)
{
    AddNoteToolRows(factory, Services());
    const auto note = Made(KvPdfToolType::NoteInsert);
    const auto bookmark = Made(KvPdfToolType::Bookmark);
    // Held in a variable so that the tool's record can be compared with it by identity further
    // down.
    const auto soundRecord = Record(KvPdfToolType::SoundInsert);
    const auto sounds = Made(KvPdfToolType::SoundInsert, soundRecord);
    // These fatal checks also stop the test if Made() returned null, since a cast of null gives
    // null; the Type() calls below dereference the tools.
    ASSERT_TRUE(dynamic_cast<Controls::NoteInsertTool*>(note.get()));
    ASSERT_TRUE(dynamic_cast<Controls::BookmarkTool*>(bookmark.get()));
    auto* soundTool = dynamic_cast<Controls::SoundTool*>(sounds.get());
    ASSERT_TRUE(soundTool);
    EXPECT_EQ(soundTool->Tool(), soundRecord) << "the tool keeps the record its choice is remembered in";
    EXPECT_EQ(note->Type(), KvPdfToolType::NoteInsert);
    EXPECT_EQ(bookmark->Type(), KvPdfToolType::Bookmark);
    EXPECT_EQ(sounds->Type(), KvPdfToolType::Signature) << "the sound tool keeps its initial type";
    // The first note tool is still alive here, so its address cannot have been reused and unequal
    // pointers prove a second object.
    EXPECT_NE(Made(KvPdfToolType::NoteInsert), note) << "a new tool per call";
}

TEST_F(NoteToolServicesTest, TheCreatorsMakeUntypedToolsForATableThatTypesThem)
{
    const auto creators = NoteToolCreators::From(Services());
    const auto record = Record(KvPdfToolType::SoundInsert);
    auto sounds = creators.SoundTool(record);
    ASSERT_TRUE(dynamic_cast<Controls::SoundTool*>(sounds.get()));
    EXPECT_EQ(dynamic_cast<Controls::SoundTool*>(sounds.get())->Tool(), record);
    EXPECT_TRUE(dynamic_cast<Controls::NoteInsertTool*>(creators.NoteInsert(Record(KvPdfToolType::NoteInsert)).get()));
    EXPECT_TRUE(dynamic_cast<Controls::BookmarkTool*>(creators.Bookmark(Record(KvPdfToolType::Bookmark)).get()));
}

TEST_F(NoteToolServicesTest, AMissingServiceIsNamed)
{
    struct Case
    {
        // The parameter name expected in the exception. It is not always the member's name in
        // lower case: ActivePageDisplay is reported as "display".
        const char* name;
        std::function<void(NoteToolServices&)> drop;
    };
    for (const auto& c : {Case{"legacyModalService", [](auto& s) { s.LegacyModalService = nullptr; }},
                          Case{"campaign", [](auto& s) { s.Campaign = nullptr; }},
                          Case{"soundService", [](auto& s) { s.SoundService = nullptr; }},
                          Case{"documentIdOfPage", [](auto& s) { s.DocumentIdOfPage = nullptr; }},
                          Case{"display", [](auto& s) { s.ActivePageDisplay = nullptr; }}}) {
        // Starts from a complete bundle each round, so exactly one service is missing and the
        // order of the checks inside From() cannot matter.
        auto services = Services();
        c.drop(services);
        try {
            NoteToolCreators::From(services);
            // Non-fatal, so the remaining cases still run after one that fails to throw.
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.name));
        }
    }
}

} // namespace

} // namespace note_tool_services_test
} // namespace Kestrova::Services::Tools
