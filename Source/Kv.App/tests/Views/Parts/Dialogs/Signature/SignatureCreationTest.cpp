// Making a new signature: the choice modal's name, code and ways, the
// creation modal drawn by hand or typed in a handwriting font, and the
// phone modal over untrusted drawings from a phone.
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureFromWebViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureSelectionViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureV2ViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureViews.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureFonts.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureQrCode.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/Cloud/Data/SignatureAnnotationDto.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "Services/RecordingDialogs.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace signature_creation_test {

using namespace Kestrova;
using Shared::Types::Async::SharedTask;
using Views::Parts::Dialogs::CreateSignatureFromWebViewModel;
using Views::Parts::Dialogs::CreateSignatureSelectionViewModel;
using Views::Parts::Dialogs::CreateSignatureV2ViewModel;
using Views::Parts::Dialogs::SignatureFontFamilyType;
using Views::Parts::Dialogs::SignatureGenerationType;
namespace Geo = Shared::Types::Geometry;

// Keeps signatures in memory, so a test can read in `Added` exactly what a view model stored.
// `Fails` makes storing throw, and `Receive` plays the part of a drawing arriving from a phone.
// The other members do nothing or return a field.
class Bank final : public Services::Signatures::ISignatureService
{
public:
    SignaturePtr DefaultSignature() const override { return nullptr; }
    QList<SignaturePtr> Signatures() const override { return Added; }
    SharedTask<void> InitializationTask() const override { co_return; }
    void SetDefault(const QString&) override {}
    SharedTask<void> Add(SignaturePtr signature) override
    {
        // The throw comes before the append, so a failed store leaves `Added` untouched and a
        // later retry gives exactly one entry. As `co_return` makes the body a coroutine, the
        // exception goes to the task's promise.
        if (Fails)
            throw Shared::Diagnostics::IOException(QStringLiteral("The disk is full."));
        Added.append(signature);
        co_return;
    }
    SharedTask<void> Remove(QString) override { co_return; }
    SharedTask<void> StartListenForWebSignature() override { co_return; }
    void StopListenForWebSignature() override {}
    QString GetWebSignatureUrl() override { return Address; }
    WebSignaturePtr WebSignature() const override { return Web; }

    // `Web` must be set before the event is raised: the event carries only a null pointer, so a
    // listener has to fetch the drawing through `WebSignature()`, and in the other order it would
    // find the previous one or none.
    void Receive(Cloud::Data::SignatureAnnotationDto dto)
    {
        Web = std::make_shared<const Cloud::Data::SignatureAnnotationDto>(std::move(dto));
        WebSignatureReceived.Raise(nullptr);
    }

    QList<SignaturePtr> Added;
    QString Address;
    WebSignaturePtr Web;
    bool Fails = false;
};

// Keeps the title of each message.
class Dialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    SharedTask<void> ShowMessageOkOnly(QString title, QString) override
    {
        Shown.append(title);
        co_return;
    }
};

// Opens nothing and writes the calls to `Log` in the order they come, so a test can compare the
// whole list and also notice a call too many.
class Modals final : public Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override { co_return; }
    SharedTask<void> ShowCreateSignatureV2Modal(QImage qr, int type) override
    {
        // The type comes first, then the width of the code picture: type 1 with a picture 1024
        // pixels wide gives "create 1 1024". The width shows that the real picture was handed on,
        // not an empty one.
        Log.append(QStringLiteral("create %1 %2").arg(type).arg(qr.width()));
        co_return;
    }
    SharedTask<void> ShowCreateSignatureFromWebModal() override
    {
        Log.append(QStringLiteral("phone"));
        // Once set, this stays set, as neither `Close` nor `GoBack` clears it. From the first
        // opening on, whoever asks is told that the phone modal is showing.
        WebActive = true;
        co_return;
    }
    bool IsCreateSignatureFromWebActive() const override { return WebActive; }
    void Close() override { Log.append(QStringLiteral("close")); }
    void GoBack() override { Log.append(QStringLiteral("back")); }
    QStringList Log;
    bool WebActive = false;

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// Runs each action at once on the calling thread, so a test sees the effects of work posted to the
// UI thread as soon as the posting call returns, without an event loop.
class Inline final : public Services::IUIThreadService
{
public:
    QObject* SynchronizationContext() const override { return nullptr; }
    bool IsUIThread() const override { return true; }
    const Shared::Types::Framework::Event<std::exception_ptr>& UnhandledException() const override { return _unhandled; }
    void Invoke(Action action, bool) override { action(); }
    SharedTask<void> InvokeAsync(Action action, bool) override
    {
        action();
        co_return;
    }
    SharedTask<void> InvokeAsync(AsyncAction action, bool) override
    {
        // `action` is a by-value parameter and so lives in the coroutine frame until the awaited
        // task is done. If the action is a lambda coroutine, its captures stay valid for that
        // long.
        auto running = action();
        co_await std::move(running);
    }

private:
    Shared::Types::Framework::Event<std::exception_ptr> _unhandled;
};

// An empty modal that only has to be the active one, so that a test can tell a modal that was
// closed from one that was left open.
class OpenModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

// The least that counts as a drawing: one figure made of a single line.
std::shared_ptr<Geo::PathGeometry2D> Scribble()
{
    return std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(10, 10, 90, 30)));
}

// As a phone draws: y down, the first figure ending where it starts.
Cloud::Data::SignatureAnnotationDto PhoneDrawing(double scale = 1.0)
{
    // `scale` stretches only the x values of the first figure. The heights and the second figure
    // stay the same, so two drawings of different scale can be told apart by their width alone.
    QPainterPath shape;
    shape.moveTo(10 * scale, 20);
    shape.lineTo(60 * scale, 45);
    shape.lineTo(110 * scale, 20);
    shape.lineTo(10 * scale, 20);
    // The second figure ends away from its start, so it has to stay open where the first one is
    // closed.
    shape.moveTo(20, 60);
    shape.lineTo(100, 70);
    Cloud::Data::SignatureAnnotationDto dto;
    dto.InkVertices = Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(shape);
    // Fill and stroke differ, so a mix-up of the two would show in the checks.
    dto.FillColor = Shared::Types::Color::ColorComponents(0xFF102030u);
    dto.StrokeColor = Shared::Types::Color::ColorComponents(0xFF405060u);
    dto.StrokeThickness = 3.0f;
    return dto;
}

// GoogleTest builds a new fixture for each test, so the bank, messages, log and screen start fresh
// every time. Inside one test they are shared by all view models made there, and whoever makes
// several must clear what the earlier ones left.
class SignatureCreationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Shared::Diagnostics::Logging::Logger::Attach(Logging);
        (void)Screen->SetActiveModalView(std::make_shared<OpenModal>());
    }
    // Pairs with the attach in `SetUp` and passes the same recorder, so it does not stay attached
    // after its test.
    void TearDown() override { Shared::Diagnostics::Logging::Logger::Detach(Logging); }

    std::shared_ptr<CreateSignatureV2ViewModel> Creation(SignatureGenerationType type)
    {
        QImage qr(8, 8, QImage::Format_RGB32);
        // A `QImage` made from a size and a format has uninitialised pixels, hence the fill.
        qr.fill(Qt::white);
        return std::make_shared<CreateSignatureV2ViewModel>(std::make_shared<Shared::Canvas::Services::Geometry::Win2dGeometryService>(),
                                                            bank, nullptr, Screen, dialogs, qr, type);
    }
    // The modal comes back already attached and on the fixture's own bank, so `bank->Receive` is
    // the way to send it a drawing.
    std::shared_ptr<CreateSignatureFromWebViewModel> Phone()
    {
        auto phone = std::make_shared<CreateSignatureFromWebViewModel>(bank, std::make_shared<Inline>(), modals, dialogs);
        phone->Attach();
        return phone;
    }

    // These are shared pointers because the view models receive the same objects that the test
    // inspects afterwards.
    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Logging =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    std::shared_ptr<Bank> bank = std::make_shared<Bank>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
    std::shared_ptr<Modals> modals = std::make_shared<Modals>();
    std::shared_ptr<AppData::UI::ActiveScreenState> Screen = std::make_shared<AppData::UI::ActiveScreenState>();
};

// One view model goes through all the steps, so each step starts from the state the last one left.
// The order matters.
TEST_F(SignatureCreationTest, FreeHandStartsBlackAndThinAndSavesOnlyADrawing)
{
    auto creation = Creation(SignatureGenerationType::FreeHand);
    EXPECT_TRUE(creation->IsFreeHand());
    EXPECT_FALSE(creation->IsFontText() || creation->IsMobileSign());
    EXPECT_EQ(creation->SelectedPenColor().Value(), 0xFF000000u);
    EXPECT_EQ(creation->StrokeThicknessValue(), 2.0);
    EXPECT_FALSE(creation->SaveCommand.CanExecute(QVariant()));
    EXPECT_TRUE(creation->SignatureText().isEmpty()) << "nobody signed in";

    // Three states of the drawing in turn: a geometry without figures, one with a figure, and none
    // after the reset. Only the middle one may be saved.
    creation->SetPathData(std::make_shared<Geo::PathGeometry2D>());
    EXPECT_FALSE(creation->CanSave()) << "a drawing without figures is none";
    creation->SetPathData(Scribble());
    EXPECT_TRUE(creation->CanSave());
    creation->OnReset();
    EXPECT_FALSE(creation->CanSave());
    EXPECT_FALSE(creation->PathData());

    // Free hand comes last on purpose: the saving steps below need the view model back in that
    // mode, as they store a drawn path.
    const struct { SignatureGenerationType type; double thickness; } choices[] = {
        {SignatureGenerationType::FontText, 5.0}, {SignatureGenerationType::MobileSign, 8.0},
        {SignatureGenerationType::FreeHand, 2.0}};
    for (const auto& choice : choices) {
        creation->SetGenerationType(choice.type);
        // The expected number also picks the enumerator: 5.0 becomes 5, then the enum value, and
        // must read back as 5.0. The enum's values therefore have to equal the thickness they
        // stand for.
        creation->SetStrokeThickness(static_cast<Views::Parts::Dialogs::SignatureStrokeThickness>(static_cast<int>(choice.thickness)));
        // The sum is 1 only if exactly one mode is on. Two modes at once would give 2, none would
        // give 0.
        EXPECT_EQ(int(creation->IsFreeHand()) + int(creation->IsFontText()) + int(creation->IsMobileSign()), 1);
        EXPECT_EQ(creation->StrokeThicknessValue(), choice.thickness);
    }

    // Saving: a failed store keeps the modal open and says so; a stored one closes.
    creation->SetTitle(QStringLiteral("Mine"));
    creation->SetSelectedPenColor(creation->PenColors()[1]);
    // The reset above dropped the earlier drawing, so there must be a new one before saving.
    creation->SetPathData(Scribble());
    bank->Fails = true;
    Testing::WaitFor(creation->OnSave());
    EXPECT_TRUE(Screen->ActiveModalView());
    EXPECT_EQ(dialogs->Shown.size(), 1);
    EXPECT_TRUE(creation->CanSave()) << "it may be saved again";
    bank->Fails = false;
    Testing::WaitFor(creation->OnSave());
    EXPECT_FALSE(Screen->ActiveModalView());
    // Exactly one entry shows that the failed attempt stored nothing. It is an `ASSERT` because
    // the lines below index the list.
    ASSERT_EQ(bank->Added.size(), 1);
    EXPECT_EQ(bank->Added[0]->Name, QStringLiteral("Mine"));
    // The chosen pen colour ends up as the fill, and the stroke is 0 although the selected
    // thickness is 2. A drawn signature is stored as a filled shape without an outline.
    EXPECT_EQ(bank->Added[0]->Path->Fill().Value(), 0xFF3054B4u);
    EXPECT_EQ(static_cast<float>(bank->Added[0]->Path->StrokeThickness()), 0.0f);
}

TEST_F(SignatureCreationTest, TheTypedPreviewFollowsEveryKeystrokeAndFont)
{
    auto creation = Creation(SignatureGenerationType::FontText);
    EXPECT_FALSE(creation->CanSave());
    EXPECT_TRUE(creation->FontGeneratedSignaturePath().isEmpty());
    QList<QRectF> seen;
    // Each text has one letter more than the one before, so the preview has to widen at every
    // step. A preview left over from the previous text would have the same width and fail the
    // strict comparisons below.
    for (const char* text : {"A", "Ad", "Ada"}) {
        creation->SetSignatureText(QString::fromLatin1(text));
        ASSERT_TRUE(creation->FontGeneratedSignature()) << text;
        seen.append(creation->FontGeneratedSignaturePath().boundingRect());
        EXPECT_TRUE(creation->CanSave()) << text;
    }
    EXPECT_LT(seen[0].width(), seen[1].width());
    EXPECT_LT(seen[1].width(), seen[2].width());

    // Clearing the text has to take the old preview away as well, or a signature that is no longer
    // typed could still be saved.
    creation->SetSignatureText(QString());
    EXPECT_FALSE(creation->FontGeneratedSignature());
    EXPECT_TRUE(creation->FontGeneratedSignaturePath().isEmpty());
    EXPECT_FALSE(creation->CanSave());

    // The handwriting fonts come with ./kv setup; without them both fall
    // back to the plain family, which is logged.
    using Views::Parts::Dialogs::SignatureFonts;
    const QString plain = QString::fromLatin1(SignatureFonts::Plain);
    // The skip stands here and not at the top, so the checks above still run on a machine without
    // the fonts.
    if (SignatureFonts::Family(SignatureFonts::Corinthia) == plain
        || SignatureFonts::Family(SignatureFonts::HerrVonMuellerhoff) == plain)
        GTEST_SKIP() << "the handwriting fonts are not installed (./kv setup)";
    // The text was cleared above. Without typing it again all three paths would be empty and
    // equal.
    creation->SetSignatureText(QStringLiteral("Ada"));
    QList<QPainterPath> fonts;
    for (const auto font : {SignatureFontFamilyType::Corinthia, SignatureFontFamilyType::HerrVonMuellerhoff,
                            SignatureFontFamilyType::Arial}) {
        // Only the font changes and the text is not set again, so the choice of font alone must
        // redraw the preview. The order of the loop gives the indexes below: 0 and 1 are the
        // handwriting fonts, 2 is the plain one.
        creation->SetSelectedFontFamilyType(font);
        fonts.append(creation->FontGeneratedSignaturePath());
    }
    EXPECT_NE(fonts[0], fonts[2]) << "the handwriting font is drawn, not the plain one";
    EXPECT_NE(fonts[1], fonts[2]);
    EXPECT_NE(fonts[0], fonts[1]);
    EXPECT_EQ(creation->FontGeneratedSignature()->Path->Fill().Value(), 0xFF000000u);
}

TEST_F(SignatureCreationTest, APhoneDrawingIsShownUprightClosedAndStoredOnce)
{
    auto phone = Phone();
    EXPECT_FALSE(phone->WebSignature());
    EXPECT_FALSE(phone->AcceptCommand.CanExecute(QVariant()));
    bank->Receive(PhoneDrawing());
    ASSERT_TRUE(phone->WebSignature());
    const QString firstReceived = phone->ReceivedTime();
    EXPECT_FALSE(firstReceived.isEmpty());
    EXPECT_EQ(phone->Fill().Value(), 0xFF102030u);
    EXPECT_EQ(phone->Stroke().Value(), 0xFF405060u);
    EXPECT_EQ(phone->StrokeThickness(), 3.0);
    // y flipped once: the phone's 20 to 45 becomes -45 to -20.
    EXPECT_EQ(phone->SignaturePath().boundingRect(), QRectF(10, -70, 100, 50));

    // A second drawing while the modal shows replaces the preview.
    bank->Receive(PhoneDrawing(2.0));
    // At scale 2 the first figure runs from x 20 to 220, which is 200 wide, and the second, from
    // 20 to 100, lies within it.
    EXPECT_EQ(phone->SignaturePath().boundingRect().width(), 200.0);

    phone->SetTitle(QStringLiteral("From the phone"));
    Testing::WaitFor(phone->OnAccept());
    ASSERT_EQ(bank->Added.size(), 1);
    // The whole log is compared, so accepting must close the modal once and make no other logged
    // call.
    EXPECT_EQ(modals->Log, QStringList{QStringLiteral("close")});
    const auto& stored = *bank->Added[0];
    EXPECT_EQ(stored.Name, QStringLiteral("From the phone"));
    const auto& figures = stored.Path->Data()->Figures();
    ASSERT_EQ(figures.size(), 2u);
    EXPECT_TRUE(figures[0]->IsClosed()) << "its ends meet";
    EXPECT_FALSE(figures[1]->IsClosed());
    // The phone's first point has y 20. Flipping again when storing would bring it back to +20,
    // which the preview checks above could not notice.
    EXPECT_EQ(figures[0]->StartPoint().Y(), -20.0) << "flipped once, not twice";

    // Cancelling goes back one modal, where accepting closes. Only the last entry is compared,
    // because the log still holds the "close" from above.
    phone->OnCancel();
    EXPECT_EQ(modals->Log.last(), QStringLiteral("back"));
}

TEST_F(SignatureCreationTest, AnUnreadablePhoneDrawingIsRefusedAndWaitingGoesOn)
{
    // Every ordered comparison with a NaN is false, so a check such as "greater than the limit"
    // lets it through. It is therefore tried both as a coordinate and as a stroke.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each row spoils one thing in a good drawing, so the outcome can only come from that. Strokes
    // that are numbers but out of range are accepted and limited: -4 becomes 0 and 900 becomes 20.
    // The thickness of a refused row is never read.
    const struct { const char* name; std::function<void(Cloud::Data::SignatureAnnotationDto&)> spoil; bool refused; double thickness; } rows[] = {
        {"no ink", [](auto& d) { d.InkVertices.reset(); }, true, 0},
        {"no figures", [](auto& d) { d.InkVertices = std::make_shared<Geo::PathGeometry2D>(); }, true, 0},
        {"a coordinate that is not a number",
         [nan](auto& d) { d.InkVertices = std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(0, 0, nan, 5))); },
         true, 0},
        {"a drawing past any page",
         [](auto& d) { d.InkVertices = std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(0, 0, 1e9, 5))); },
         true, 0},
        {"a stroke that is not a number", [](auto& d) { d.StrokeThickness = std::numeric_limits<float>::quiet_NaN(); }, true, 0},
        {"a negative stroke", [](auto& d) { d.StrokeThickness = -4; }, false, 0},
        {"a huge stroke", [](auto& d) { d.StrokeThickness = 900; }, false, 20},
    };
    for (const auto& row : rows) {
        // All rows share one bank and one set of dialogs. Without this clearing the counts would
        // add up from row to row, and a new modal could find the previous row's drawing in the
        // bank.
        dialogs->Shown.clear();
        bank->Web.reset();
        bank->Added.clear();
        auto phone = Phone();
        auto drawing = PhoneDrawing();
        row.spoil(drawing);
        bank->Receive(drawing);
        EXPECT_EQ(dialogs->Shown.size(), row.refused ? 1 : 0) << row.name;
        EXPECT_EQ(phone->WebSignature() == nullptr, row.refused) << row.name;
        // A refused drawing leaves nothing to accept, so the row ends here.
        if (row.refused)
            continue;
        EXPECT_EQ(phone->StrokeThickness(), row.thickness) << row.name;
        Testing::WaitFor(phone->OnAccept());
        ASSERT_EQ(bank->Added.size(), 1) << row.name;
        // The limited value has to reach the store too, not just the preview. Otherwise a stroke
        // of 900 would look like 20 and be saved as 900.
        EXPECT_EQ(static_cast<float>(bank->Added[0]->Path->StrokeThickness()), static_cast<float>(row.thickness)) << row.name;
    }
}

TEST_F(SignatureCreationTest, TheChoiceModalShowsTheNameTheCodeAndOpensEachWay)
{
    bank->Address = QStringLiteral("https://sign.example.test/signature?groupId=0123456789abcdef0123456789abcdef");
    // The first argument is null, and the name then falls back to "Your Name".
    auto choice = std::make_shared<CreateSignatureSelectionViewModel>(nullptr, bank, modals, std::make_shared<Inline>());
    EXPECT_EQ(choice->SignatureName(), QStringLiteral("Your Name"));
    // The code does not exist before `Init` has run, so the phone way is closed until then.
    EXPECT_FALSE(choice->IsMobileSignAvailable());
    Testing::WaitFor(choice->Init());
    ASSERT_TRUE(choice->IsMobileSignAvailable());
    EXPECT_EQ(choice->Qrcode().size(), QSize(1024, 1024));

    choice->DrawSignatureCommand.Execute(QVariant());
    choice->AutoGenSignatureCommand.Execute(QVariant());
    choice->MobileSignCommand.Execute(QVariant());
    EXPECT_TRUE(choice->IsCreatingSignature());
    // The log keeps the order of the three commands: 0 is drawing, 1 is the generated one and 2 is
    // the phone. Each passes on the 1024 pixel code.
    EXPECT_EQ(modals->Log, (QStringList{QStringLiteral("create 0 1024"), QStringLiteral("create 1 1024"),
                                        QStringLiteral("create 2 1024")}));
    // Phone drawings open the phone modal once.
    modals->Log.clear();
    // The first call opens the phone modal, and the fake reports it as active from then on. The
    // second call must therefore add nothing to the log.
    choice->OnReceivedSignature(nullptr);
    choice->OnReceivedSignature(nullptr);
    EXPECT_EQ(modals->Log, QStringList{QStringLiteral("phone")});

    // The code reads back as the address.
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    // A missing reader fails the test, unlike the missing fonts, which only skip theirs.
    ASSERT_FALSE(reader.isEmpty()) << "zbarimg (zbar-tools) reads the code back";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("code.png"));
    ASSERT_TRUE(choice->Qrcode().save(picture));
    QProcess zbar;
    // `--raw` prints the content without the name of the code type in front, and `-q` leaves out
    // the summary. What remains is the address and a line end, which `trimmed` removes below.
    zbar.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), picture});
    // Waits at most a minute, and also returns false if the reader could not be started.
    ASSERT_TRUE(zbar.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), bank->Address);

    // Without a web address there is no code and no phone card.
    bank->Address.clear();
    // A new view model is needed, since the first one already holds a code from its own `Init`.
    auto offline = std::make_shared<CreateSignatureSelectionViewModel>(nullptr, bank, modals, std::make_shared<Inline>());
    Testing::WaitFor(offline->Init());
    EXPECT_FALSE(offline->IsMobileSignAvailable());
    EXPECT_FALSE(offline->MobileSignCommand.CanExecute(QVariant()));
    EXPECT_TRUE(Views::Parts::Dialogs::SignatureQrCode::Render(QString()).isNull());
}

// The shown item of that name, delegates included.
QQuickItem* Find(QQuickItem* under, const QString& name)
{
    // In Qt Quick an item counts as visible only if its parents are too, so nothing below a hidden
    // item can be shown and the whole branch is skipped.
    if (!under->isVisible())
        return nullptr;
    if (under->objectName() == name)
        return under;
    // Walks the visual children, depth first, and returns the first match. Delegates are visual
    // children, but need not be `QObject` children, where `findChild` would look.
    for (auto* child : under->childItems()) {
        if (auto* found = Find(child, name))
            return found;
    }
    return nullptr;
}

TEST_F(SignatureCreationTest, TheChoiceModalShowsTheCodeThatReadsAsTheAddress)
{
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    ASSERT_FALSE(reader.isEmpty()) << "zbarimg (zbar-tools) reads the code back";
    bank->Address = QStringLiteral("https://sign.example.test/signature?groupId=fedcba9876543210fedcba9876543210");
    auto choice = std::make_shared<CreateSignatureSelectionViewModel>(nullptr, bank, modals, std::make_shared<Inline>());
    // `Init` is finished before the view is built, so the view starts out with a code to show.
    Testing::WaitFor(choice->Init());
    auto view = std::make_unique<Views::Parts::Dialogs::CreateSignatureSelection>(choice);
    ASSERT_NE(view->Item(), nullptr);
    Testing::QuickWindow window(900, 600);
    // Makes the item part of the window's scene, without which the grabs below would not contain
    // it.
    view->Item()->setParentItem(window.Root());
    view->Item()->setSize(QSizeF(900, 600));
    QQuickItem* code = nullptr;
    ASSERT_TRUE(Testing::QuickWindow::WaitUntil([&] {
        // Looked up again on every try, because the item may not exist yet on the first ones.
        // `code` is captured by reference and so still points to the found item after the wait.
        code = Find(view->Item(), QStringLiteral("QrCodeImage"));
        // Image.Ready
        return code && code->property("status").toInt() == 1;
    }, 15000)) << "the phone card shows the code";
    Testing::QuickWindow::ProcessEvents();

    // What the window shows, not the picture held, reads back.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString shown = folder.filePath(QStringLiteral("shown.png"));
    const QRectF area = code->mapRectToScene(QRectF(0, 0, code->width(), code->height()));
    // The area is widened to whole pixels and then by 8 on each side, to keep some of the light
    // border a reader needs around the code. An area at (100.5, 50) of 200 by 200 becomes (100,
    // 50) of 201 by 200, then (92, 42) of 217 by 216.
    ASSERT_TRUE(window.Window->grabWindow().copy(area.toAlignedRect().adjusted(-8, -8, 8, 8)).save(shown));
    QProcess zbar;
    zbar.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), shown});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), bank->Address);
    const QString taken = folder.filePath(QStringLiteral("signature-choice.png"));
    ASSERT_TRUE(window.Window->grabWindow().save(taken));
    // The temporary folder is deleted with its files when the test ends, so a picture meant to
    // last has to be handed over before that.
    EXPECT_TRUE(Testing::KeepArtifact(taken, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("signature-choice.png")));
}

} // namespace signature_creation_test
