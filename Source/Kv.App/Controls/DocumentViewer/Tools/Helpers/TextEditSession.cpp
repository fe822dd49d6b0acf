/*
 * Replaces a text annotation as one bracketed edit: Begin opens a multi-command operation and
 * deletes the old element, and AddAndClose later adds the replacement, if one was set, and closes
 * the bracket. Both do their editor work on the thread pool, and the static coroutines hold the
 * session by shared pointer, so it outlives their waits. RebuildFreeText makes a new record from a
 * saved style and the edited box. Release is separate: it lowers the open-edit count and runs the
 * stored callback.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/TextEditSession.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;

FreeTextStyle FreeTextStyle::Of(const Shared::Document::Markup::IDocumentFreeText& text)
{
    (void)TextStyleConversions::ToPlatformWeight(text.FontWeight());
    (void)TextStyleConversions::ToPlatformItalic(text.FontStyle());
    return FreeTextStyle{text.FontFamily(),       text.FontSize(),  text.Foreground(), text.Background(),
                         text.VerticalAlignment(), text.HorizontalAlignment(), text.FontWeight(), text.FontStyle(),
                         text.TextDecoration(),    text.Author(),    text.Index()};
}

std::shared_ptr<Shared::Document::Data::DataFreeText> RebuildFreeText(std::shared_ptr<Shared::Document::IPage> page,
                                                                      const FreeTextStyle& style, double rotation,
                                                                      Point2D centre, const QString& text,
                                                                      const Rectangle2D& finalBox)
{
    // finalBox is unturned but belongs to a frame turned about centre. Its middle is turned about
    // that point, so that turning the box about its own middle gives the same place: for a half
    // turn about (100, 100), a middle at (110, 100) moves to (90, 100).
    const Point2D moved = finalBox.Center().Transform(Matrix2D::CreateRotation(rotation, centre));
    const Rectangle2D box = finalBox.MoveCenter(moved);
    auto record = Shared::Document::Data::DataFreeText::CreateNew(
        std::move(page), text, box, style.fontFamily, style.fontSize, style.foreground, style.background,
        style.vertical, style.horizontal, style.weight, style.style, style.decoration);
    record->SetIndex(style.index);
    record->SetAuthor(style.author);
    if (rotation != 0) {
        const Matrix2D turn = Matrix2D::CreateRotation(rotation, moved);
        // The record gets the upright bounds of the turned box, so 40 by 20 after a quarter turn
        // becomes 20 by 40, while the appearance keeps the unturned box and the matrix.
        record->SetBounds(Shared::Types::Geometry::Polygon2D(box).Transform(turn).Bounds());
        if (auto appearance = record->Appearance()) {
            appearance->SetBounds(box);
            appearance->SetMatrix(turn);
        }
    }
    return record;
}

TextEditSession::TextEditSession(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor,
                                 std::shared_ptr<int> openEdits, QString context)
    : _editor(std::move(editor)), _openEdits(std::move(openEdits)), _context(std::move(context))
{
}

SharedTask<void> TextEditSession::OpenAndDelete(std::shared_ptr<TextEditSession> session,
                                                std::shared_ptr<Shared::Document::Elements::IDocumentElement> annotation)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    session->_bracket = std::make_unique<Shared::Canvas::Model::Data::ContextDoc::MultiCommandOperation>(*session->_editor);
    try {
        session->_editor->DeleteElements({annotation});
    } catch (...) {
        // A failed deletion closes the bracket before Begin logs the error and returns false.
        session->_bracket.reset();
        throw;
    }
}

SharedTask<bool> TextEditSession::Begin(std::shared_ptr<TextEditSession> session,
                                        std::shared_ptr<Shared::Document::Elements::IDocumentElement> annotation)
{
    bool deleted = true;
    try {
        auto deletion = OpenAndDelete(session, std::move(annotation));
        co_await std::move(deletion);
    } catch (...) {
        Logger::Write(std::current_exception(), true, session->_context);
        deleted = false;
    }
    co_return deleted;
}

SharedTask<void> TextEditSession::AddAndClose(std::shared_ptr<TextEditSession> session)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    try {
        if (session->_replacement)
            session->_editor->AddElements({session->_replacement});
    } catch (...) {
        Logger::Write(std::current_exception(), true, session->_context);
    }
    // Reached after a failed add too, so that failure does not leave the bracket open.
    session->_bracket.reset();
}

void TextEditSession::Release()
{
    // Emptied before the callback runs, so a repeated or nested call neither lowers the count
    // twice nor runs the callback again.
    auto release = std::move(_release);
    _release = nullptr;
    if (!release)
        return;
    --*_openEdits;
    release();
}

} // namespace Kestrova::Controls
