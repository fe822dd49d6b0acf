#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/MultiCommandOperation.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace Kestrova::Controls {

using Shared::Canvas::Model::Data::ContextDoc::IDataEditor;
using Shared::Canvas::Model::Data::ContextDoc::MultiCommandOperation;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

int TextStyleConversions::ToPlatformWeight(GeoEnum::FontWeight weight)
{
    switch (weight) {
    case GeoEnum::FontWeight::Normal:
        return 400;
    case GeoEnum::FontWeight::Bold:
        return 700;
    }
    throw Shared::Diagnostics::ArgumentException(QStringLiteral("No valid conversion"));
}

bool TextStyleConversions::ToPlatformItalic(GeoEnum::FontStyle style)
{
    switch (style) {
    case GeoEnum::FontStyle::Normal:
        return false;
    case GeoEnum::FontStyle::Italic:
        return true;
    }
    throw Shared::Diagnostics::ArgumentException(QStringLiteral("No valid conversion"));
}

Qt::Alignment TextStyleConversions::ToPlatform(GeoEnum::VerticalAlignment alignment)
{
    switch (alignment) {
    case GeoEnum::VerticalAlignment::Center:
        return Qt::AlignVCenter;
    case GeoEnum::VerticalAlignment::Bottom:
        return Qt::AlignBottom;
    default:
        return Qt::AlignTop;
    }
}

Qt::Alignment TextStyleConversions::ToPlatform(GeoEnum::HorizontalAlignment alignment)
{
    switch (alignment) {
    case GeoEnum::HorizontalAlignment::Center:
        return Qt::AlignHCenter;
    case GeoEnum::HorizontalAlignment::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

GeoEnum::VerticalAlignment TextStyleConversions::ToVertical(Qt::Alignment alignment)
{
    if (alignment.testFlag(Qt::AlignVCenter))
        return GeoEnum::VerticalAlignment::Center;
    if (alignment.testFlag(Qt::AlignBottom))
        return GeoEnum::VerticalAlignment::Bottom;
    return GeoEnum::VerticalAlignment::Top;
}

GeoEnum::HorizontalAlignment TextStyleConversions::ToHorizontal(Qt::Alignment alignment)
{
    if (alignment.testFlag(Qt::AlignHCenter))
        return GeoEnum::HorizontalAlignment::Center;
    if (alignment.testFlag(Qt::AlignRight))
        return GeoEnum::HorizontalAlignment::Right;
    return GeoEnum::HorizontalAlignment::Left;
}

namespace {

// One edit of an existing text: the bracket that makes its deletion and
// its replacement one undo step, open from the deletion until the editor
// is done.
struct EditSession
{
    std::shared_ptr<IDataEditor> editor;
    std::unique_ptr<MultiCommandOperation> bracket;
    std::shared_ptr<FreeTextInput> input;
    std::shared_ptr<Shared::Document::Data::DataFreeText> replacement;
    std::shared_ptr<int> openEdits;
};

SharedTask<void> OpenAndDelete(std::shared_ptr<EditSession> session,
                               std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    session->bracket = std::make_unique<MultiCommandOperation>(*session->editor);
    session->editor->DeleteElements({annotation});
}

SharedTask<void> AddAndClose(std::shared_ptr<EditSession> session)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    try {
        if (session->replacement)
            session->editor->AddElements({session->replacement});
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("StartEditFreeText"));
    }
    session->bracket.reset();
}

// Drops the editor after its own callback has returned, on the UI thread.
void Release(const std::shared_ptr<EditSession>& session)
{
    auto input = std::move(session->input);
    --*session->openEdits;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [input]() {
            input->TextInputFinished = nullptr;
            input->TextInputFinalized = nullptr;
        },
        Qt::QueuedConnection);
}

Point2D RotateAbout(Point2D p, double radians, Point2D centre)
{
    return p.Transform(Matrix2D::CreateRotation(radians, centre));
}

SharedTask<bool> EditFreeText(std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                              FreeTextInputFactory::InputCreator creator, std::shared_ptr<int> openEdits,
                              std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
                              std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    (void)canvasModelUI;
    if (!annotation || !page)
        co_return false;
    auto editor = page->DataEditor();
    auto documentPage = page->DocumentPage();
    if (!editor || !documentPage)
        co_return false;
    // Converted before anything is deleted: a style that cannot be edited
    // leaves the text where it is.
    int weight = 400;
    bool italic = false;
    try {
        weight = TextStyleConversions::ToPlatformWeight(annotation->FontWeight());
        italic = TextStyleConversions::ToPlatformItalic(annotation->FontStyle());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("StartEditFreeText"));
        co_return false;
    }
    const QString fontFamily = annotation->FontFamily();
    const auto fontSize = annotation->FontSize();
    const auto foreground = annotation->Foreground();
    const auto background = annotation->Background();
    const auto vertical = annotation->VerticalAlignment();
    const auto horizontal = annotation->HorizontalAlignment();
    const auto fontWeight = annotation->FontWeight();
    const auto fontStyle = annotation->FontStyle();
    const auto decoration = annotation->TextDecoration();
    const QString author = annotation->Author();
    const std::int32_t index = annotation->Index();
    const auto appearance = annotation->Appearance();
    const double rotation = appearance ? appearance->Matrix().Rotation().Radians() : 0.0;
    const Rectangle2D appearanceBounds = appearance ? appearance->Bounds() : annotation->Bounds();
    const Point2D centre = appearanceBounds.Center();
    const QString contents = annotation->Contents();

    auto session = std::make_shared<EditSession>();
    session->editor = editor;
    session->openEdits = openEdits;
    try {
        auto deletion = OpenAndDelete(session, annotation);
        co_await std::move(deletion);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("StartEditFreeText"));
        session->bracket.reset();
        co_return false;
    }

    auto input = creator();
    if (!input) {
        auto close = AddAndClose(session);
        co_await std::move(close);
        co_return false;
    }
    input->FontFamily = fontFamily;
    input->FontSize = static_cast<float>(fontSize);
    input->Foreground = foreground;
    input->Background = background;
    input->VerticalAlignment = TextStyleConversions::ToPlatform(vertical);
    input->TextAlignment = TextStyleConversions::ToPlatform(horizontal);
    input->InitialContents = contents;
    input->FontWeight = weight;
    input->Italic = italic;
    input->EscapeClearsText = false;
    session->input = input;
    ++*openEdits;
    input->TextInputFinished = [session, documentPage, fontFamily, fontSize, foreground, background, vertical,
                                horizontal, fontWeight, fontStyle, decoration, author, index, rotation,
                                centre](const QString& text, const Rectangle2D& finalBox) {
        const Point2D movedCentre = RotateAbout(finalBox.Center(), rotation, centre);
        const Rectangle2D box = finalBox.MoveCenter(movedCentre);
        auto record = Shared::Document::Data::DataFreeText::CreateNew(documentPage, text, box, fontFamily, fontSize,
                                                                      foreground, background, vertical, horizontal,
                                                                      fontWeight, fontStyle, decoration);
        record->SetIndex(index);
        record->SetAuthor(author);
        if (rotation != 0) {
            const Matrix2D turn = Matrix2D::CreateRotation(rotation, movedCentre);
            record->SetBounds(Shared::Types::Geometry::Polygon2D(box).Transform(turn).Bounds());
            if (auto recordAppearance = record->Appearance()) {
                recordAppearance->SetBounds(box);
                recordAppearance->SetMatrix(turn);
            }
        }
        session->replacement = std::move(record);
    };
    input->TextInputFinalized = [session]() {
        Shared::Types::Async::FireAndForget(AddAndClose(session), QStringLiteral("StartEditFreeText"));
        Release(session);
    };
    Rectangle2D box = appearanceBounds;
    input->StartTextInput(box, page->RotationDegrees(), page, rotation != 0 ? std::optional<double>(rotation)
                                                                             : std::nullopt);
    if (!input->IsOpen() && session->input) {
        // No overlay to type on: the deletion alone is the step.
        input->TextInputFinalized();
    }
    co_return true;
}

} // namespace

FreeTextInputFactory::FreeTextInputFactory(
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI, InputCreator freeTextInputFactory)
    : _canvasModelUI(std::move(canvasModelUI)), _freeTextInputFactory(std::move(freeTextInputFactory))
{
    Shared::Diagnostics::Guard::IsNotNull(_canvasModelUI, "canvasModelUI");
    Shared::Diagnostics::Guard::IsNotNull(_freeTextInputFactory, "freeTextInputFactory");
}

std::shared_ptr<FreeTextInput> FreeTextInputFactory::Create()
{
    return _freeTextInputFactory();
}

int FreeTextInputFactory::OpenEdits() const
{
    return *_openEdits;
}

SharedTask<bool> FreeTextInputFactory::StartEditFreeText(
    std::shared_ptr<Shared::Document::Markup::IDocumentFreeText> annotation,
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    return EditFreeText(_canvasModelUI, _freeTextInputFactory, _openEdits, std::move(annotation), std::move(page));
}

bool FreeTextInputFactory::TryStartTextInputAtPoint(Point2D point, std::shared_ptr<Shared::Canvas::Tools::IToolPage> page)
{
    if (!page || !page->DocumentPage())
        return false;
    Shared::Document::AnnotationQuery query;
    query.SetIncludeAnnotations(true);
    query.DoFilterForAnnotationTypes({Shared::Document::Annotations::AnnotationType::FreeText});
    query.DoHitTest(point);
    const auto hits = page->DocumentPage()->SearchAnnotations(query);
    if (hits.isEmpty())
        return false;
    auto freeText = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentFreeText>(hits.first());
    if (!freeText)
        return false;
    Shared::Types::Async::FireAndForget(StartEditFreeText(std::move(freeText), std::move(page)),
                                        QStringLiteral("TryStartTextInputAtPoint"));
    _canvasModelUI->SelectedAnnotations().Clear();
    return true;
}

} // namespace Kestrova::Controls
