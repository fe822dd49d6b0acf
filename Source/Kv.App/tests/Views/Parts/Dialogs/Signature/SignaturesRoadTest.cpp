// The whole application over a small PDF: a signature drawn with the
// mouse in the creation modal opened from the choice modal, saved into the
// bank's file, made the default and stamped on a page that is then saved;
// the markup export modal writing three highlights as CSV.
#include "Views/Toolbar/ToolbarRoadFixture.h"

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/GestureInputDispatcher.h"
#include "Kv.App/Controls/DocumentViewer/Tools/SignatureTool.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"
#include "Kv.App/Services/Signatures/SignatureService.h"
#include "Kv.App/Views/Modals/ExportUserMarkupView.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureViews.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureSelectionViewModel.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include "KvTesting/Artifacts.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <QStandardPaths>

namespace Kestrova::App::whole_app_road {
namespace signatures_road_test {

namespace {

using Shared::Document::Annotations::AnnotationType;

// Answers every save picker with one chosen path.
class SavePicker final : public Services::IFilePickerFacade
{
public:
    // The path is fixed when the picker is made, so the answer to a save is known before the
    // application starts.
    explicit SavePicker(QString path) : Path(std::move(path)) {}
    // The open and folder pickers answer with an empty string or list and show nothing, so a road
    // here can get a path from the save picker alone.
    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList, QString) override { co_return QString(); }
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList, QString) override { co_return QStringList(); }
    // The file types and the start folder are ignored. The suggested name is noted and the chosen
    // path is returned at once, with no dialog that a test would have to drive.
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices, QString, QString suggested) override
    {
        Suggested.append(suggested);
        co_return Path;
    }
    Shared::Types::Async::SharedTask<QString> PickFolder(QString) override { co_return QString(); }
    QString Path;
    QStringList Suggested;
};

// Shared ground for the roads below: it starts the application with a picker of its own in the
// container, finds the services in the main window's scope and offers helpers that read the
// document, the items on show and the files written. Helpers that are polled answer with zero,
// false or null while the thing they look for is missing.
class SignaturesRoad : public ToolbarWholeAppRoad
{
protected:
    // Starts the application on the fixture's document and returns once the viewer exists. The
    // asserts in it leave only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
    // their own test too.
    void StartWithThePicker()
    {
        engine = std::make_unique<QQmlEngine>();
        app = std::make_unique<App>(*engine);
        // The picker goes into the container after the application is built and before it
        // launches, so that code resolving the facade during the launch already meets this one.
        app->Container()->RegisterInstance<Services::IFilePickerFacade>(Picker);
        // The document is opened the way a command line would do it: its path is classified into
        // an activation and handed to the launch.
        WaitFor(app->DoLaunch(CommandLineActivation::Classify({DocumentPath()}, root.path())));
        ASSERT_TRUE(app->IsLaunched());
        // A fixed size keeps the window positions used by the drags, and the size of the kept
        // pictures, the same from run to run.
        app->MainWindow()->resize(1000, 800);
        // A finished launch does not yet mean a loaded document, and a loaded document does not
        // yet mean a viewer, so the two are awaited one after the other.
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 15000));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Viewer() != nullptr; }, 15000));
    }
    std::shared_ptr<Services::Signatures::ISignatureService> Bank() const
    {
        // Taken from the main window's scope, like the modal and dialog services the tests use, so
        // that the view models built by hand share their bank with the window.
        return app->MainWindowScope()->Resolve<Services::Signatures::ISignatureService>();
    }
    // Pages are numbered from 1. Without an open document the count is 0, which lets the method be
    // polled, but also means that a 0 does not prove there is a document.
    int Count(AnnotationType type, std::uint32_t page = 1) const
    {
        const auto doc = Workspace().ActiveContextDoc();
        if (!doc || !doc->Document())
            return 0;
        int count = 0;
        for (const auto& annotation : doc->Document()->GetPage(page)->GetAllAnnotations())
            count += annotation->Type() == type ? 1 : 0;
        return count;
    }
    // Runs a program to its end and returns its standard output followed by its error output, so
    // the two are not interleaved in time order.
    static QString Run(const QString& program, const QStringList& arguments, int* code = nullptr)
    {
        QProcess process;
        process.start(program, arguments);
        // A program that cannot be started, or is not done within a minute, gives an empty text
        // and leaves the code as it was. Callers therefore set the code to a failing value
        // beforehand.
        if (!process.waitForFinished(60000))
            return {};
        // The exit code means something only after a normal exit, so a crash is reported as -1.
        if (code)
            *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromUtf8(process.readAllStandardOutput()) + QString::fromUtf8(process.readAllStandardError());
    }
    // A file that cannot be opened reads as empty, the same as an empty file.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The viewer's tool is expected to be a dispatcher that holds the real tool, hence two casts.
    // A missing viewer, another kind of handler or another inner tool all give false, so this can
    // be polled while the tool changes.
    bool StampingToolShown() const
    {
        auto* viewer = Viewer();
        const auto* handler =
            viewer ? dynamic_cast<const Controls::GestureInputDispatcher*>(viewer->Tool().get()) : nullptr;
        return handler && dynamic_cast<const Controls::SignatureTool*>(handler->Tool().get()) != nullptr;
    }

    // The window as shown, kept whole: other runs keep the same name.
    void Keep(const QString& name) const
    {
        // The picture is written to the fixture's own folder first and handed on under its final
        // name after that; a failed save returns before anything is kept.
        const QString taken = root.filePath(QStringLiteral("shot-") + name);
        ASSERT_TRUE(app->MainWindow()->grabWindow().save(taken));
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(taken, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
    }

    // One CSV line's fields: quoted ones may hold commas and doubled quotes.
    static QStringList Fields(const QString& line)
    {
        // The list starts with one empty field, so an empty line gives one field and a line ending
        // in a comma gives an empty last one.
        QStringList fields(1);
        bool quoted = false;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const QChar c = line[i];
            // This test has to come before the plain quote below, or a doubled quote would close
            // the field. For example "a ""b"", c",1 gives two fields: a "b", c and then 1.
            if (quoted && c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                fields.last() += c;
                ++i;
            } else if (c == u'"') {
                // An opening or closing quote changes the state and is itself dropped from the
                // field.
                quoted = !quoted;
            } else if (c == u',' && !quoted) {
                fields.append(QString());
            } else {
                fields.last() += c;
            }
        }
        return fields;
    }

    // How many shown items carry the name.
    int ShownAll(const QString& name) const
    {
        int count = 0;
        // The lambda is held in a std::function so that it can call itself for the children.
        std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            // A hidden item ends the walk down its branch, so neither it nor the items under it
            // are counted.
            if (!item->isVisible())
                return;
            count += item->objectName() == name ? 1 : 0;
            for (auto* child : item->childItems())
                visit(child);
        };
        visit(Content());
        return count;
    }

    // The pad's own Save: the side bar has a save button of its own.
    static QQuickItem* PadSave(QQuickItem* pad)
    {
        // Climbs from the pad through its parents and searches below each of them, so the save
        // button in the closest common surroundings wins over one further off in the window. A
        // null pad skips the loop and gives null.
        for (auto* at = pad; at; at = at->parentItem())
            if (auto* save = Shown(at, QStringLiteral("SaveButton")))
                return save;
        return nullptr;
    }

    // Must name the same file as the path given to the picker below: the export test waits for
    // this one while the application writes to the other.
    QString CsvPath() const { return root.filePath(QStringLiteral("exported text reviews.csv")); }
    // Built in place from the fixture's folder, which belongs to a base class and so exists before
    // this member.
    std::shared_ptr<SavePicker> Picker = std::make_shared<SavePicker>(root.filePath(QStringLiteral("exported text reviews.csv")));
};

// Follows one signature all the way: drawn, named, stored in the bank and in its file, made the
// default, stamped on the page, and finally read back from the saved PDF by two outside programs.
TEST_F(SignaturesRoad, ADrawnSignatureIsSavedIntoTheBank)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    auto bank = Bank();
    // The bank must have finished loading before it is checked to be empty, since a bank still
    // loading could look empty as well.
    Testing::WaitFor(bank->InitializationTask());
    ASSERT_TRUE(bank->Signatures().isEmpty());

    // The choice modal, as the signature editor opens it; its Draw card.
    auto modals = app->MainWindowScope()->Resolve<Services::Modal::IModalService>();
    auto choice = std::make_shared<Views::Parts::Dialogs::CreateSignatureSelectionViewModel>(
        app->MainWindowScope()->Resolve<AppData::User::IAppCloudState>(), bank, modals,
        app->MainWindowScope()->Resolve<Services::IUIThreadService>());
    // The view model is initialised before its view is shown, so the name it offers is there when
    // the modal appears.
    Testing::WaitFor(choice->Init());
    // The task is let go and not awaited, because the test itself must go on to click in the modal
    // while it is open.
    Shared::Types::Async::FireAndForget(modals->ShowModal(std::make_shared<Views::Parts::Dialogs::CreateSignatureSelection>(choice), false));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("DrawCard")) != nullptr; }, 15000));
    EXPECT_EQ(choice->SignatureName(), QStringLiteral("Your Name"));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("DrawCard"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignaturePad")) != nullptr; }, 15000));
    // The predicate is never true, so this is a plain pause, and its result is ignored on purpose.
    // The positions used for drawing are read from the pad after it.
    QuickWindow::WaitUntil([] { return false; }, 300);

    auto* pad = Shown(Content(), QStringLiteral("SignaturePad"));
    // Null when no save button is found around the pad; the assert below covers both pointers
    // before they are used.
    auto* save = PadSave(pad);
    ASSERT_TRUE(pad && save);
    EXPECT_FALSE(save->isEnabled()) << "nothing drawn yet";
    // Turns fractions of the pad into scene positions, so the strokes do not depend on its size.
    // On a pad 400 wide and 200 high, (0.15, 0.6) is the point (60, 120) of the pad, then mapped
    // to the scene.
    const auto at = [pad](double x, double y) { return pad->mapToScene(QPointF(pad->width() * x, pad->height() * y)); };
    // Three separate drags, each beginning where the one before it ended, make a zigzag that stays
    // inside the pad.
    Drag(at(0.15, 0.6), at(0.35, 0.3));
    Drag(at(0.35, 0.3), at(0.55, 0.7));
    Drag(at(0.55, 0.7), at(0.85, 0.35));
    ASSERT_TRUE(QuickWindow::WaitUntil([save] { return save->isEnabled(); }, 10000)) << "the strokes count as a drawing";
    // The click puts the keyboard into the title box; the text typed next must become the whole
    // name of the stored signature.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("TitleBox"))));
    Type(QStringLiteral("Ada"));
    QuickWindow::ProcessEvents();
    Keep(QStringLiteral("signature-create.png"));
    ASSERT_NO_FATAL_FAILURE(Click(save));
    // Storing runs on after the click, so the bank is polled. The pad has to vanish after that,
    // and pad and save should not be used any more from then on.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->Signatures().size() == 1; }, 15000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignaturePad")) == nullptr; }, 15000))
        << "a stored signature closes the modal";
    const auto signature = bank->Signatures().first();
    EXPECT_EQ(signature->Name, QStringLiteral("Ada"));
    // Checked with an assert because the next line follows both pointers.
    ASSERT_TRUE(signature->Path && signature->Path->Data());
    EXPECT_FALSE(signature->Path->Data()->Figures().empty());
    EXPECT_TRUE(QFile::exists(QDir(app->MainWindowScope()->Resolve<Services::IFileSystemService>()->AppData()->LocalVFolder()->Path())
                                  .filePath(QStringLiteral("Signatures.json"))));
    // The bank's file tells every reader of it the signature is opaque.
    {
        // Opened in a block of its own, so the file is closed again before the bank is changed
        // below.
        QFile stored(QDir(app->MainWindowScope()->Resolve<Services::IFileSystemService>()->AppData()->LocalVFolder()->Path())
                         .filePath(QStringLiteral("Signatures.json")));
        ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
        // Parsing is told not to throw: broken text gives a discarded value, which contains no
        // "signatures", so the assert below fails with a message instead of an exception.
        const auto json = nlohmann::json::parse(stored.readAll().toStdString(), nullptr, false);
        ASSERT_TRUE(json.contains("signatures") && json["signatures"].size() == 1) << json.dump();
        EXPECT_EQ(json["signatures"][0]["annotations"][0]["opacity"], 1.0) << json.dump();
    }
    // The stamping further down depends on this line: the tool takes its ink from the bank's
    // default signature.
    bank->SetDefault(signature->Id);
    EXPECT_EQ(bank->DefaultSignature(), signature);

    // The signature tool stamps the default signature on page 1 as ink.
    using Shared::Canvas::Tools::Model::KvPdfTool;
    // The tool is set on the application's model and not clicked in a toolbar. The viewer takes it
    // up in its own time, so the drag has to wait until the stamping tool is in place.
    app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->SetCurrentTool(KvPdfTool::Create(
        KvPdfToolType::Signature, Shared::Types::Numerics::ProportionF(1.0f), Shared::Types::Numerics::UFloat(2.0f),
        Shared::Types::Color::ColorComponents(0xFF000000u), nullptr, KvPdfTool::LineEndStyle::None,
        KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None, Shared::Types::Color::ColorComponents(0u),
        Shared::Types::Numerics::ProportionF(0.0f)));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return StampingToolShown(); }, 15000)) << "the viewer takes the signature tool";
    // A page without paths to begin with makes the count of one after the drag proof of the stamp.
    ASSERT_EQ(Count(AnnotationType::Path), 0);
    Drag(WindowAt(150, 500), WindowAt(330, 420));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Count(AnnotationType::Path) == 1; }, 15000))
        << "the signature is stamped";

    // Saved, the file is sound to another reader and holds the ink.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [this] { return Workspace().ActiveContextDoc() && Workspace().ActiveContextDoc()->HasUnsavedChanges(); }, 15000))
        << "the stamp is an unsaved change";
    // Read after the stamp and before the key press, so that a difference in the bytes can be put
    // down to the save.
    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 15000)) << "Ctrl+S";
    // The first changed byte does not mean the save is over. Waiting for the unsaved mark to go as
    // well keeps the outside programs from reading a file still being written.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [this] { return !Workspace().ActiveContextDoc()->HasUnsavedChanges(); }, 15000));
    // Starts as a failure, because Run leaves it alone when the program is missing or takes too
    // long.
    int code = -1;
    const QString checked = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), DocumentPath()}, &code);
    EXPECT_EQ(code, 0) << checked.toStdString();
    QStringList inks;
    // In this mode mutool prints one object per line in compact form, so one matching line is one
    // ink annotation and the name follows its key without a space.
    for (const auto& line : Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")}).split(u'\n'))
        if (line.contains(QLatin1String("/Subtype/Ink")))
            inks.append(line);
    // Exactly one also guards the call of first() below.
    ASSERT_EQ(inks.size(), 1);
    // Every reader shows it: no opacity of its own, or a whole one.
    const QRegularExpression opacity(QStringLiteral("/CA ?([0-9.]+)"));
    // The key is optional, and in PDF an annotation without it is fully opaque, so no match
    // passes. A match is read as a number: "/CA 1" gives 1.0 and passes, "/CA 0.5" gives 0.5 and
    // fails.
    const auto found = opacity.match(inks.first());
    if (found.hasMatch()) {
        EXPECT_DOUBLE_EQ(found.captured(1).toDouble(), 1.0) << inks.first().toStdString();
    }
}

// Uses the Type card for both ways in: first the pointer, judged by the card's property and by the
// pixels drawn, then the keyboard, which opens the typed signature.
TEST_F(SignaturesRoad, TheChoiceCardsAnswerThePointerAndTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    auto bank = Bank();
    Testing::WaitFor(bank->InitializationTask());
    auto modals = app->MainWindowScope()->Resolve<Services::Modal::IModalService>();
    auto choice = std::make_shared<Views::Parts::Dialogs::CreateSignatureSelectionViewModel>(
        app->MainWindowScope()->Resolve<AppData::User::IAppCloudState>(), bank, modals,
        app->MainWindowScope()->Resolve<Services::IUIThreadService>());
    Testing::WaitFor(choice->Init());
    Shared::Types::Async::FireAndForget(modals->ShowModal(std::make_shared<Views::Parts::Dialogs::CreateSignatureSelection>(choice), false));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("TypeCard")) != nullptr; }, 15000));
    auto* type = Shown(Content(), QStringLiteral("TypeCard"));

    // The pointer over a card lights it, as drawn: a point of the card
    // beside its text, read from the window.
    const auto drawnAtTheCardsEdge = [this, type] {
        // The grabbed picture is in device pixels while the scene is in logical ones, hence the
        // factor. For a card 100 high at (200, 300) and a ratio of 2, the point (204, 350) is read
        // at pixel (408, 700).
        const QPointF at = type->mapToScene(QPointF(4, type->height() / 2)) * app->MainWindow()->devicePixelRatio();
        return app->MainWindow()->grabWindow().pixelColor(at.toPoint());
    };
    // The card is fully transparent at rest. This and the unlit colour must be taken before the
    // pointer moves onto it.
    EXPECT_EQ(type->property("color").value<QColor>().alpha(), 0);
    const QColor unlit = drawnAtTheCardsEdge();
    // The pointer goes to the middle while the colour is read near the left edge, so the card must
    // light as a whole and not just under the pointer.
    Mouse(QEvent::MouseMove, type->mapToScene(QPointF(type->width() / 2, type->height() / 2)));
    EXPECT_TRUE(QuickWindow::WaitUntil([type] { return type->property("color").value<QColor>().alpha() > 0; }, 5000))
        << "the card shows the pointer over it";
    // The property alone could change without being seen, so the drawn pixel has to change too.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return drawnAtTheCardsEdge() != unlit; }, 5000))
        << "the lit card is drawn in another colour";
    // Takes the pointer off the card again, so the keyboard part does not run with the pointer
    // resting on it.
    Mouse(QEvent::MouseMove, Content()->mapToScene(QPointF(5, 5)));

    // Tab reaches the card, Space opens the typed way.
    for (int presses = 0; presses < 12 && !type->hasActiveFocus(); ++presses) {
        // At most twelve presses, with events handled after each so the focus can move; if the
        // card is not reached, the assert after the loop fails and the test does not hang.
        QTest::keyClick(app->MainWindow(), Qt::Key_Tab);
        QuickWindow::ProcessEvents();
    }
    ASSERT_TRUE(type->hasActiveFocus()) << "Tab reaches the Type card";
    QTest::keyClick(app->MainWindow(), Qt::Key_Space);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignatureTextBox")) != nullptr; }, 10000))
        << "Space on the card opens the typed signature";
    EXPECT_TRUE(choice->IsCreatingSignature());
}

// Stores the same straight stroke at two thicknesses and compares how tall the two stored shapes
// are.
TEST_F(SignaturesRoad, TheThicknessChosenIsTheWidthOfTheStoredInk)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    auto bank = Bank();
    Testing::WaitFor(bank->InitializationTask());
    auto modals = app->MainWindowScope()->Resolve<Services::Modal::IModalService>();

    // One straight stroke across the pad at the thickness chosen, stored.
    const auto drawAndStore = [&](const QString& thickness) {
        // Each call builds a new view model and opens the modal afresh, so nothing from the first
        // stroke is carried into the second.
        auto choice = std::make_shared<Views::Parts::Dialogs::CreateSignatureSelectionViewModel>(
            app->MainWindowScope()->Resolve<AppData::User::IAppCloudState>(), bank, modals,
            app->MainWindowScope()->Resolve<Services::IUIThreadService>());
        Testing::WaitFor(choice->Init());
        Shared::Types::Async::FireAndForget(modals->ShowModal(std::make_shared<Views::Parts::Dialogs::CreateSignatureSelection>(choice), false));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("DrawCard")) != nullptr; }, 15000));
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("DrawCard"))));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignaturePad")) != nullptr; }, 15000));
        auto* pad = Shown(Content(), QStringLiteral("SignaturePad"));
        // The stroke is placed by fractions of the pad, so a pad not yet laid out would shrink it
        // to almost nothing.
        ASSERT_TRUE(QuickWindow::WaitUntil([pad] { return pad->width() > 100 && pad->height() > 50; }, 10000));
        // The thickness is chosen by the name of its item and before drawing, as the stroke is to
        // be drawn with it.
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), thickness)));
        QuickWindow::ProcessEvents();
        const auto at = [pad](double x, double y) { return pad->mapToScene(QPointF(pad->width() * x, pad->height() * y)); };
        // The line is exactly level, so the height of the stored shape comes from the thickness
        // and not from the direction of the stroke.
        Drag(at(0.2, 0.5), at(0.8, 0.5), 24);
        auto* save = PadSave(pad);
        ASSERT_TRUE(save);
        ASSERT_TRUE(QuickWindow::WaitUntil([save] { return save->isEnabled(); }, 10000));
        // Taken just before saving, which lets the same steps serve both calls: from 0 to 1, then
        // from 1 to 2.
        const auto before = bank->Signatures().size();
        ASSERT_NO_FATAL_FAILURE(Click(save));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->Signatures().size() == before + 1; }, 15000));
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignaturePad")) == nullptr; }, 15000));
    };
    // How tall the stored outline of the straight stroke is.
    const auto inkHeight = [](const Services::Signatures::ISignatureService::SignaturePtr& signature) {
        // The stored geometry is turned into a painter path and the height of its bounding box is
        // taken; the stroke thickness property plays no part in it.
        const auto path = Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*signature->Path->Data());
        return path.boundingRect().height();
    };

    // The asserts inside the lambda leave only the lambda, so the wrapper is what stops the test
    // when a step fails.
    ASSERT_NO_FATAL_FAILURE(drawAndStore(QStringLiteral("Thickness2")));
    ASSERT_NO_FATAL_FAILURE(drawAndStore(QStringLiteral("Thickness8")));
    ASSERT_EQ(bank->Signatures().size(), 2);
    // Relies on the bank keeping signatures in the order they were added: the thin one first, the
    // thick one second.
    const double thin = inkHeight(bank->Signatures()[0]);
    const double thick = inkHeight(bank->Signatures()[1]);
    // A flat or empty outline would have a height of 0, and then nearly any second stroke would
    // pass the comparison below.
    EXPECT_GT(thin, 0.5);
    // More than double is asked, not an exact ratio: with a thin height of 3, the thick one must
    // be over 6.
    EXPECT_GT(thick, thin * 2) << "thin " << thin << ", thick " << thick;
    // The width is already in the shape, so the stroke thickness is zero; it is also why measuring
    // the outline tells the thickness at all.
    EXPECT_EQ(static_cast<float>(bank->Signatures()[1]->Path->StrokeThickness()), 0.0f) << "the ink is stored as outlines";
}

// Starts with an empty bank, makes a signature inside the bank's form and follows it into the
// answer the form gives.
TEST_F(SignaturesRoad, TheBankFormFromTheQueueDrawsANewSignatureAndInsertsIt)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    auto bank = Bank();
    Testing::WaitFor(bank->InitializationTask());
    // The last argument opens the form for insertion, which is what makes its Insert button matter
    // here.
    auto form = std::make_shared<Views::Parts::Dialogs::SignatureSelectionViewModel>(
        bank, app->MainWindowScope()->Resolve<Services::IDialogService>(), true);
    app->MainWindowScope()->Resolve<Services::ILegacyModalService>()->Enqueue(form);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("_SignatureGrid")) != nullptr; }, 15000));
    // An empty bank lists no cells, so the one cell counted later must be the new signature.
    EXPECT_EQ(ShownAll(QStringLiteral("SignatureCell")), 0);

    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("CreateButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SignaturePad")) != nullptr; }, 15000))
        << "the simple form opens inside the bank's form";
    auto* pad = Shown(Content(), QStringLiteral("SignaturePad"));
    auto* save = PadSave(pad);
    ASSERT_TRUE(pad && save);
    ASSERT_TRUE(QuickWindow::WaitUntil([pad] { return pad->width() > 50 && pad->height() > 50; }, 10000));
    // Each box is clicked before typing, so that the text goes to the box meant for it.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("NameBox"))));
    Type(QStringLiteral("Grace"));
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("CompanyBox"))));
    Type(QStringLiteral("Navy"));
    const auto at = [pad](double x, double y) { return pad->mapToScene(QPointF(pad->width() * x, pad->height() * y)); };
    Drag(at(0.2, 0.7), at(0.5, 0.3));
    Drag(at(0.5, 0.3), at(0.8, 0.6));
    ASSERT_TRUE(QuickWindow::WaitUntil([save] { return save->isEnabled(); }, 10000)) << "name, company and drawing";
    ASSERT_NO_FATAL_FAILURE(Click(save));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->Signatures().size() == 1; }, 15000));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return ShownAll(QStringLiteral("SignatureCell")) == 1; }, 15000))
        << "the new signature is listed";
    // The inner form has gone while the bank's form stays open, and the Insert button is looked up
    // in it next.
    EXPECT_EQ(Shown(Content(), QStringLiteral("SignaturePad")), nullptr);
    auto* insert = Shown(Content(), QStringLiteral("InsertButton"));
    ASSERT_TRUE(insert);
    // Insert is enabled without a click on the cell, which shows that a signature just made is
    // also selected.
    ASSERT_TRUE(QuickWindow::WaitUntil([insert] { return insert->isEnabled(); }, 10000)) << "the new one is selected";
    QuickWindow::WaitUntil([] { return false; }, 300);
    Keep(QStringLiteral("signature-bank.png"));
    ASSERT_NO_FATAL_FAILURE(Click(insert));
    // The answer is awaited only once the form says it has one; waiting on an unanswered form
    // would have nothing to end it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return form->IsAnswered(); }, 15000));
    EXPECT_TRUE(Testing::WaitFor(form->Answer())) << "Insert answers yes";
    // The form keeps its selection after it is answered, and the lines below read the name and
    // company from there.
    ASSERT_TRUE(form->SelectedSignature());
    EXPECT_EQ(form->SelectedSignature()->Name(), QStringLiteral("Grace"));
    EXPECT_EQ(form->SelectedSignature()->Company(), QStringLiteral("Navy"));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("_SignatureGrid")) == nullptr; }, 15000))
        << "an answered form closes";
}

// Fills the bank in code, deletes one signature through the form, and checks the bank, the list,
// the selection and the file after it.
TEST_F(SignaturesRoad, TheBankFormDeletesTheChosenSignatureFromTheBankAndItsFile)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    auto bank = Bank();
    Testing::WaitFor(bank->InitializationTask());
    // Each addition is awaited before the next begins, so the bank and its file hold Ada first and
    // Grace second.
    for (const char* name : {"Ada", "Grace"}) {
        auto ink = std::make_shared<Shared::Types::Geometry::PathGeometry2D>(
            Shared::Types::Geometry::PathFigure2D::CreateLine(Shared::Types::Geometry::Line2D(10, 10, 90, 30)));
        Testing::WaitFor(bank->Add(Services::Signatures::SignatureService::FromRecord(
            *::Kestrova::Signature::Create(QString::fromLatin1(name), QStringLiteral("Navy"), ink))));
    }
    const QString file = QDir(app->MainWindowScope()->Resolve<Services::IFileSystemService>()->AppData()->LocalVFolder()->Path())
                             .filePath(QStringLiteral("Signatures.json"));
    // Opens and reads the file anew at every call, so it can be polled while the bank is writing.
    // A file that cannot be opened gives an empty list.
    const auto storedNames = [&file] {
        QStringList names;
        QFile stored(file);
        if (!stored.open(QIODevice::ReadOnly))
            return names;
        for (const auto& signature : Services::Signatures::SignatureService::Read(stored.readAll()))
            names.append(signature->Name);
        return names;
    };
    // Compares the order as well as the names, and shows that the file is written before the form
    // is opened.
    ASSERT_EQ(storedNames(), (QStringList{"Ada", "Grace"}));

    // The form as a tool opens it to manage the bank, not to insert.
    auto form = std::make_shared<Views::Parts::Dialogs::SignatureSelectionViewModel>(
        bank, app->MainWindowScope()->Resolve<Services::IDialogService>(), false);
    app->MainWindowScope()->Resolve<Services::ILegacyModalService>()->Enqueue(form);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return ShownAll(QStringLiteral("SignatureCell")) == 2; }, 15000));
    auto* remove = Shown(Content(), QStringLiteral("DeleteButton"));
    ASSERT_TRUE(remove);
    EXPECT_FALSE(remove->isEnabled()) << "nothing chosen yet";
    // Two cells carry this name and either may be the one found, so the test asks the form which
    // signature was chosen and goes by that.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("SignatureCell"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([remove] { return remove->isEnabled(); }, 10000)) << "a choice can be deleted";
    ASSERT_TRUE(form->SelectedSignature());
    const QString chosen = form->SelectedSignature()->Name();
    // Looked up whether shown or not: a missing button, a hidden one and a disabled one are all
    // acceptable here.
    if (auto* insert = FindItem(Content(), QStringLiteral("InsertButton"))) {
        EXPECT_FALSE(insert->isVisible() && insert->isEnabled()) << "a form not for insertion never offers Insert";
    }

    ASSERT_NO_FATAL_FAILURE(Click(remove));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bank->Signatures().size() == 1; }, 15000)) << "the bank lets it go";
    EXPECT_NE(bank->Signatures().first()->Name, chosen);
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return ShownAll(QStringLiteral("SignatureCell")) == 1; }, 10000));
    // Deleting leaves nothing selected, not the neighbour, and so the delete button is disabled
    // again.
    EXPECT_FALSE(form->SelectedSignature());
    EXPECT_FALSE(remove->isEnabled());
    // The file may be written after the list has changed, so it is polled. If Ada was chosen, it
    // must end up holding Grace alone.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return storedNames() == QStringList{bank->Signatures().first()->Name}; }, 10000))
        << "the bank's file keeps the other one alone: " << storedNames().join(u',').toStdString();

    // Cancelling answers no although a signature was deleted; the deletion has already been stored
    // and does not hang on the answer.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("CancelButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return form->IsAnswered(); }, 15000));
    EXPECT_FALSE(Testing::WaitFor(form->Answer()));
}

// The same form for insertion, with no pointer used: Tab to the grid, arrows to choose, Tab to
// Insert, Space to answer.
TEST_F(SignaturesRoad, TheBankFormIsChosenFromAndAnsweredByKeyboardAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    auto bank = Bank();
    Testing::WaitFor(bank->InitializationTask());
    // With three signatures the second arrow press lands on the middle one, so a choice that
    // jumped to the end would show.
    for (const char* name : {"Ada", "Grace", "Hedy"}) {
        auto ink = std::make_shared<Shared::Types::Geometry::PathGeometry2D>(
            Shared::Types::Geometry::PathFigure2D::CreateLine(Shared::Types::Geometry::Line2D(10, 10, 90, 30)));
        Testing::WaitFor(bank->Add(Services::Signatures::SignatureService::FromRecord(
            *::Kestrova::Signature::Create(QString::fromLatin1(name), QStringLiteral("Navy"), ink))));
    }
    auto form = std::make_shared<Views::Parts::Dialogs::SignatureSelectionViewModel>(
        bank, app->MainWindowScope()->Resolve<Services::IDialogService>(), true);
    app->MainWindowScope()->Resolve<Services::ILegacyModalService>()->Enqueue(form);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return ShownAll(QStringLiteral("SignatureCell")) == 3; }, 15000));
    auto* grid = Shown(Content(), QStringLiteral("_SignatureGrid"));
    ASSERT_TRUE(grid);
    // Starting without a choice matters for the arrows: the first press chooses the first
    // signature, Ada, and the second moves on to Grace.
    EXPECT_FALSE(form->SelectedSignature()) << "nothing is chosen for the user";

    // Tab reaches the signatures; the arrow keys choose among them.
    for (int presses = 0; presses < 12 && !grid->hasActiveFocus(); ++presses) {
        QTest::keyClick(app->MainWindow(), Qt::Key_Tab);
        QuickWindow::ProcessEvents();
    }
    ASSERT_TRUE(grid->hasActiveFocus()) << "Tab never reaches the signatures";
    QTest::keyClick(app->MainWindow(), Qt::Key_Right);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return form->SelectedSignature() != nullptr; }, 5000)) << "an arrow chooses";
    EXPECT_EQ(form->SelectedSignature()->Name(), QStringLiteral("Ada"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Right);
    // The selection is followed without a check here, which the assert on it two steps earlier
    // allows.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return form->SelectedSignature()->Name() == QStringLiteral("Grace"); }, 5000));
    Keep(QStringLiteral("signature-bank-keyboard.png"));

    // On to Insert, and Space answers.
    auto* insert = Shown(Content(), QStringLiteral("InsertButton"));
    ASSERT_TRUE(insert && insert->isEnabled());
    for (int presses = 0; presses < 12 && !insert->hasActiveFocus(); ++presses) {
        QTest::keyClick(app->MainWindow(), Qt::Key_Tab);
        QuickWindow::ProcessEvents();
    }
    ASSERT_TRUE(insert->hasActiveFocus());
    QTest::keyClick(app->MainWindow(), Qt::Key_Space);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return form->IsAnswered(); }, 15000));
    EXPECT_TRUE(Testing::WaitFor(form->Answer()));
    // The Tabs and the Space after the choice must not have moved it away from Grace.
    EXPECT_EQ(form->SelectedSignature()->Name(), QStringLiteral("Grace"));
}

// Puts three highlights into the document in code, exports them through the modal and takes the
// written file apart byte by byte and field by field.
TEST_F(SignaturesRoad, TheExportModalWritesTheHighlightsAsCsv)
{
    ASSERT_NO_FATAL_FAILURE(StartWithThePicker());
    ASSERT_TRUE(WaitForFirstRender());
    const auto& doc = Workspace().ActiveContextDoc();
    ASSERT_TRUE(doc && doc->Document());
    QList<std::shared_ptr<Shared::Document::Data::DataPageElementBase>> marks;
    // Pairs of page number and lower edge: two highlights on page 1 and one on page 2, which gives
    // the pages 1, 1, 2 expected in the file.
    const std::array<std::pair<int, double>, 3> at{{{1, 700}, {1, 600}, {2, 650}}};
    for (const auto& [number, y] : at) {
        auto mark = std::make_shared<Shared::Document::Data::DataTextHighlight>();
        // A strip 14 high: the first pair gives the box from (72, 700) to (300, 714). Region and
        // bounds are both taken from it, so they agree.
        const Shared::Types::Geometry::Rectangle2D box(72, y, 300, y + 14);
        mark->SetRegions(QList<Shared::Types::Geometry::TextQuad2D>{box.ToQuadrilateral()});
        mark->SetBounds(box);
        // AddElements is given no page, so each highlight must carry its own before it is added.
        mark->SetPage(doc->Document()->GetPage(number));
        // Opaque yellow with the alpha byte first, which is why the colour column must read
        // FFFFFF00.
        mark->SetColor(Shared::Types::Color::ColorComponents(0xFFFFFF00u));
        marks.append(mark);
    }
    // The call returns the elements it added; three of them means that none was turned away.
    ASSERT_EQ(doc->DataEditor().AddElements(marks).size(), 3);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] {
        return Count(AnnotationType::TextHighlight, 1) == 2 && Count(AnnotationType::TextHighlight, 2) == 1;
    }, 15000)) << "the document holds the highlights";

    Workspace().ExportUserMarkup();
    // The rows may appear after the modal does, so the test waits for the full number and not just
    // for the view.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return ShownAll(QStringLiteral("MarkupRow")) == 3; }, 20000))
        << "the three highlights are listed";
    auto* csv = Shown(Content(), QStringLiteral("ExportCsvButton"));
    ASSERT_TRUE(csv);
    ASSERT_TRUE(QuickWindow::WaitUntil([csv] { return csv->isEnabled(); }, 10000));
    QuickWindow::WaitUntil([] { return false; }, 300);
    Keep(QStringLiteral("markup-export.png"));
    ASSERT_NO_FATAL_FAILURE(Click(csv));
    // The file can exist before its last byte is written, so the modal must have closed as well
    // before the bytes are read.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return QFile::exists(CsvPath()); }, 15000)) << "the CSV is written";
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("ExportUserMarkupView")) == nullptr; }, 15000))
        << "an export closes the modal";

    const QByteArray bytes = Bytes(CsvPath());
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "a BOM first";
    // The three BOM bytes are cut off and the text is split at its CRLF line ends; the empty piece
    // after the last one is dropped. What remains is the header and one line per highlight, four
    // in all.
    const QStringList lines = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4) << bytes.toStdString();
    EXPECT_EQ(lines[0], QStringLiteral("Contents,Author,Page,Tool,Date Created,Color"));
    QStringList pages;
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = Fields(lines[i]);
        // The highlighted text may hold commas, so a plain split could give more than six; Fields
        // keeps quoted text together.
        ASSERT_EQ(fields.size(), 6) << lines[i].toStdString();
        // The test set no text on the highlights, so whatever stands here was found by the
        // application itself. It is checked only for not being blank.
        EXPECT_FALSE(fields[0].trimmed().isEmpty()) << "the highlighted text";
        pages.append(fields[2]);
        EXPECT_EQ(fields[3], QStringLiteral("TextHighlight"));
        EXPECT_EQ(fields[5], QStringLiteral("FFFFFF00")) << lines[i].toStdString();
    }
    EXPECT_EQ(pages, (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
}

} // namespace
} // namespace signatures_road_test
} // namespace Kestrova::App::whole_app_road
