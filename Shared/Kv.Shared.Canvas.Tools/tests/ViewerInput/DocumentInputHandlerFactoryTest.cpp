// First: the viewer's headers name Services:: relative to the canvas namespaces.
#include "Kv.Shared.Canvas.Tools/ViewerInput/DocumentInputHandlerFactory.h"

#include "ToolFakes.h"

#include "Kv.Shared.Canvas.Tools/PenWithPressureTool.h"
#include "Kv.Shared.Canvas.Tools/ViewerInput/ToolInputHandler.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <vector>

namespace Kestrova::Shared::Canvas::Tools::Testing {
namespace document_input_handler_factory_test {

namespace {

using Model::KvPdfTool;
using Model::KvPdfToolType;
using ViewerInput::DocumentInputHandlerFactory;
using ViewerInput::ToolInputHandler;

// Only the legacy flag matters to these tests. It can be changed while a factory holds the object,
// which is how they show when the setting is read.
class InkSetting final : public KestrovaCanvas::IViewerCanvasSettings
{
public:
    bool UseTouchToAnnotate() const override { return false; }
    KestrovaCanvas::DoubleTapAction GetDoubleTapAction() const override { return {}; }
    bool UseLegacyInk() const override { return legacy; }
    void SetLastFreeTextWidth(double) override {}
    void SetLastFreeTextHeight(double) override {}
    // True from the start, so a test that leaves it alone gets its pens from the "pressure"
    // creator.
    bool legacy = true;
};

// Only the type varies. The tests compare the type and the identity of the record, so the other
// values just have to be valid.
std::shared_ptr<KvPdfTool> Record(KvPdfToolType type)
{
    return KvPdfTool::Create(type, Types::Numerics::ProportionF(1.0f), Types::Numerics::UFloat(2.0f),
                             Types::Color::ColorComponents(0xFF102030u), nullptr, KvPdfTool::LineEndStyle::None,
                             KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
                             Types::Color::ColorComponents(), Types::Numerics::ProportionF(1.0f));
}

// A pen that remembers how it was made.
class MadePen final : public ToolBase
{
public:
    MadePen(std::string creator, std::shared_ptr<KvPdfTool> record, bool highlight)
        : ToolBase(nullptr), creator(std::move(creator)), record(std::move(record)), highlight(highlight)
    {
    }
    // Ends an operation from outside, so a test can watch the completion travel without sending
    // pointer input.
    void Complete() { CompleteToolOperation(); }

    std::string creator;
    std::shared_ptr<KvPdfTool> record;
    bool highlight;
};

// The logger fixture supplies AttachSink, which the logging test needs.
class DocumentInputHandlerFactoryTest : public Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    DocumentInputHandlerFactory::PenCreator Creator(std::string name)
    {
        // The name is copied into the lambda because the factory keeps the function after this
        // call has returned.
        return [name](std::shared_ptr<KvPdfTool> record, bool highlight) {
            return std::make_shared<MadePen>(name, std::move(record), highlight);
        };
    }
    // Unwraps handler, then tool. The reference is good only while the handler, or something else
    // that shares the tool, is alive.
    static MadePen& PenOf(const std::shared_ptr<KestrovaCanvas::IDocumentInputHandler>& handler)
    {
        auto wrapper = std::dynamic_pointer_cast<ToolInputHandler>(handler);
        EXPECT_TRUE(wrapper);
        return dynamic_cast<MadePen&>(*wrapper->Tool());
    }

    std::shared_ptr<InkSetting> settings = std::make_shared<InkSetting>();
    // Declared after settings because members are built in that order and this one takes the
    // settings pointer. The two creators differ in name only, which tells the tests which slot was
    // used.
    DocumentInputHandlerFactory factory{settings, Creator("pressure"), Creator("platform")};
};

TEST_F(DocumentInputHandlerFactoryTest, ThePenRecordsMakeTheirPenByTheSettingReadAtEachCall)
{
    struct Case
    {
        KvPdfToolType type;
        bool legacy;
        const char* creator;
        bool highlight;
    };
    // Three kinds under both settings. The creator follows the setting alone and the highlight
    // flag follows the kind alone.
    const Case cases[] = {
        {KvPdfToolType::Pen1, true, "pressure", false},      {KvPdfToolType::Pen2, true, "pressure", false},
        {KvPdfToolType::HighlightPen, true, "pressure", true}, {KvPdfToolType::Pen1, false, "platform", false},
        {KvPdfToolType::Pen2, false, "platform", false},      {KvPdfToolType::HighlightPen, false, "platform", true},
    };
    for (const Case& c : cases) {
        // Changed on the one factory that serves all rows: a factory that read the setting in its
        // constructor would fail from the fourth row on.
        settings->legacy = c.legacy;
        const auto record = Record(c.type);
        const auto handler = factory.Create(record);
        ASSERT_TRUE(handler) << static_cast<int>(c.type);
        const MadePen& pen = PenOf(handler);
        EXPECT_EQ(pen.creator, c.creator) << static_cast<int>(c.type);
        EXPECT_EQ(pen.highlight, c.highlight) << static_cast<int>(c.type);
        // Compares pointers: the pen must get the caller's record, not a copy.
        EXPECT_EQ(pen.record, record);
        // MadePen passes no type to its base, so a right answer means the record was also set on
        // the pen after the creator returned.
        EXPECT_EQ(pen.Type(), c.type);
    }
}

TEST_F(DocumentInputHandlerFactoryTest, EveryCallMakesANewPenAndAnEarlierOneStaysAsItWas)
{
    const auto record = Record(KvPdfToolType::Pen2);
    const auto first = factory.Create(record);
    // Flipped between two calls with the same record. The second call follows the new value, and
    // the first pen must not change with it.
    settings->legacy = false;
    const auto second = factory.Create(record);
    EXPECT_NE(first, second);
    EXPECT_EQ(PenOf(first).creator, "pressure");
    EXPECT_EQ(PenOf(second).creator, "platform");
}

TEST_F(DocumentInputHandlerFactoryTest, OtherToolKindsGiveNoHandlerAndAreLoggedOnce)
{
    auto sink = AttachSink();
    EXPECT_EQ(factory.Create(Record(KvPdfToolType::Pan)), nullptr);
    EXPECT_EQ(factory.Create(Record(KvPdfToolType::Pan)), nullptr);
    EXPECT_EQ(factory.Create(Record(KvPdfToolType::Eraser)), nullptr);
    int logged = 0;
    // Counts by message text, so other entries in the sink do not disturb the total.
    for (const auto& entry : sink->Entries)
        logged += entry.Message.contains(QStringLiteral("No input handler")) ? 1 : 0;
    // Pan was asked for twice but logged once, and Eraser once, which makes 2. Each call had a new
    // record, so the repeat is recognised by kind and not by object.
    EXPECT_EQ(logged, 2);
}

TEST_F(DocumentInputHandlerFactoryTest, AKindGivenACreatorMakesANewHandlerPerCallUntilTheRowIsRemoved)
{
    std::vector<std::shared_ptr<KvPdfTool>> asked;
    // The creator refers to the local vector, so it must not be called after this test's body
    // ends.
    factory.SetHandlerCreator(KvPdfToolType::ShapeRectangle, [&asked](const std::shared_ptr<KvPdfTool>& record) {
        asked.push_back(record);
        return std::make_shared<ToolInputHandler>(std::make_shared<MadePen>("shape", record, false));
    });
    const auto record = Record(KvPdfToolType::ShapeRectangle);
    const auto first = factory.Create(record);
    const auto second = factory.Create(record);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(PenOf(first).creator, "shape");
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], record);
    // The pens keep their own rows; another kind still has none.
    EXPECT_EQ(PenOf(factory.Create(Record(KvPdfToolType::Pen1))).creator, "pressure");
    // A row serves its own kind only: adding the rectangle does nothing for the ellipse.
    EXPECT_EQ(factory.Create(Record(KvPdfToolType::ShapeEllipse)), nullptr);

    // An empty function removes the row, after which the kind is treated as one without a handler.
    // The count below stays at 2, so the old creator was not called again.
    factory.SetHandlerCreator(KvPdfToolType::ShapeRectangle, {});
    EXPECT_EQ(factory.Create(record), nullptr);
    EXPECT_EQ(asked.size(), 2u);
}

TEST_F(DocumentInputHandlerFactoryTest, AValueThatIsNoToolKindFailsNamingIt)
{
    // These numbers are not tool kinds, and must throw. A real kind without a creator, such as Pan
    // above, returns null instead.
    for (const int value : {6, 13, 46, 69, -1}) {
        try {
            factory.Create(Record(static_cast<KvPdfToolType>(value)));
            // Reached only when Create did not throw.
            ADD_FAILURE() << value;
        } catch (const Diagnostics::NotImplementedException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("ToolType.%1's conversion requires an explicit implementation.").arg(value));
        }
    }
}

TEST_F(DocumentInputHandlerFactoryTest, EveryArgumentIsRequired)
{
    // Returns the name from the exception, or an empty string if nothing was thrown. Both returns
    // must be of one type because the lambda's return type is deduced from them.
    const auto missing = [](const std::function<void()>& make) {
        try {
            make();
        } catch (const Diagnostics::ArgumentNullException& e) {
            return e.ParamName();
        }
        return QString();
    };
    EXPECT_EQ(missing([&] { DocumentInputHandlerFactory(nullptr, Creator("a"), Creator("b")); }),
              QStringLiteral("canvasSettings"));
    EXPECT_EQ(missing([&] { DocumentInputHandlerFactory(settings, nullptr, Creator("b")); }),
              QStringLiteral("penWithPressureTool"));
    EXPECT_EQ(missing([&] { DocumentInputHandlerFactory(settings, Creator("a"), nullptr); }),
              QStringLiteral("microsoftInkTool"));
    // The one case that tests Create and not the constructor.
    EXPECT_EQ(missing([&] { factory.Create(nullptr); }), QStringLiteral("tool"));
}

TEST_F(DocumentInputHandlerFactoryTest, TheHandlerRelaysTheToolsScaleAndCompletions)
{
    const auto handler = factory.Create(Record(KvPdfToolType::Pen1));
    int completed = 0;
    auto hook = handler->InputOperationCompleted.Subscribe([&] { ++completed; });
    // Raised on the inner pen and counted on the handler: the wrapper must pass the completion on
    // exactly once.
    PenOf(handler).Complete();
    EXPECT_EQ(completed, 1);
    // Set on the handler and read from both ends, so the value has to reach the pen and come back.
    handler->SetScale(2.5);
    EXPECT_DOUBLE_EQ(PenOf(handler).Scale(), 2.5);
    EXPECT_DOUBLE_EQ(handler->Scale(), 2.5);
    EXPECT_EQ(handler->InkProvider(), nullptr);
}

TEST_F(DocumentInputHandlerFactoryTest, ThePressurePenCreatorMakesThePressurePen)
{
    const auto creator = DocumentInputHandlerFactory::PressurePenCreator(
        std::make_shared<FakeIconService>(), std::make_shared<FakeInkSettings>(), std::make_shared<FakeTransformer>(),
        std::make_shared<FakeAnalytics>(), [] { return std::make_shared<FakeEraser>(); });
    const auto record = Record(KvPdfToolType::HighlightPen);
    const auto pen = std::dynamic_pointer_cast<PenWithPressureTool>(creator(record, true));
    ASSERT_TRUE(pen);
    EXPECT_TRUE(pen->IsHighlightMode());
    // No factory took part, so the creator itself must have put the record on the pen.
    EXPECT_EQ(pen->Tool(), record);
}

} // namespace

} // namespace document_input_handler_factory_test
} // namespace Kestrova::Shared::Canvas::Tools::Testing
