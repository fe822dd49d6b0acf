#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInputFactory.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/MultiCommandOperation.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Held.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::Controls {

// What an edited free text keeps of its original.
struct FreeTextStyle
{
    QString fontFamily;
    ::Kestrova::Shared::Types::Numerics::UFloat fontSize;
    ::Kestrova::Shared::Types::Color::ColorComponents foreground;
    ::Kestrova::Shared::Types::Color::ColorComponents background;
    ::Kestrova::Shared::Types::Geometry::Enumerations::VerticalAlignment vertical{};
    ::Kestrova::Shared::Types::Geometry::Enumerations::HorizontalAlignment horizontal{};
    ::Kestrova::Shared::Types::Geometry::Enumerations::FontWeight weight{};
    ::Kestrova::Shared::Types::Geometry::Enumerations::FontStyle style{};
    ::Kestrova::Shared::Types::Geometry::Enumerations::TextDecoration decoration{};
    QString author;
    std::int32_t index = 0;

    // Fails with "No valid conversion" for a weight or style the editor
    // cannot show, before anything is deleted.
    static FreeTextStyle Of(const ::Kestrova::Shared::Document::Markup::IDocumentFreeText& text);
};

// The replacement of an edited free text: the typed box turned back about
// the original's centre when the original was rotated.
std::shared_ptr<::Kestrova::Shared::Document::Data::DataFreeText>
RebuildFreeText(std::shared_ptr<::Kestrova::Shared::Document::IPage> page, const FreeTextStyle& style,
                double rotation, ::Kestrova::Shared::Types::Geometry::Point2D centre, const QString& text,
                const ::Kestrova::Shared::Types::Geometry::Rectangle2D& finalBox);

// The style both text editors show an edited text in.
template <typename Input>
void ShowStyle(Input& input, const FreeTextStyle& style, float fontSize, const QString& contents)
{
    input.FontFamily = style.fontFamily;
    input.FontSize = fontSize;
    input.Foreground = style.foreground;
    input.Background = style.background;
    input.VerticalAlignment = TextStyleConversions::ToPlatform(style.vertical);
    input.TextAlignment = TextStyleConversions::ToPlatform(style.horizontal);
    input.InitialContents = contents;
    input.EscapeClearsText = false;
}

// One edit of an existing text: the bracket that makes its deletion and its
// replacement one undo step, open from the deletion until the editor is done.
class TextEditSession
{
public:
    using Builder = std::function<std::shared_ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>(
        const QString&, const ::Kestrova::Shared::Types::Geometry::Rectangle2D&)>;

    TextEditSession(std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor,
                    std::shared_ptr<int> openEdits, QString context);

    // On the pool: opens the bracket and deletes the annotation. A failure
    // closes the bracket and rethrows.
    static ::Kestrova::Shared::Types::Async::SharedTask<void>
    OpenAndDelete(std::shared_ptr<TextEditSession> session,
                  std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement> annotation);
    // Opens the bracket and deletes the annotation; false, with the failure
    // logged under the session's context, when nothing was deleted.
    static ::Kestrova::Shared::Types::Async::SharedTask<bool>
    Begin(std::shared_ptr<TextEditSession> session,
          std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement> annotation);
    // On the pool: adds the replacement, if one was typed, and closes the
    // bracket.
    static ::Kestrova::Shared::Types::Async::SharedTask<void> AddAndClose(std::shared_ptr<TextEditSession> session);

    // The editor's finish builds the replacement; its finalisation adds it
    // and lets the editor go.
    template <typename Input>
    static void Attach(const std::shared_ptr<TextEditSession>& session, std::shared_ptr<Input> input, Builder build)
    {
        ++*session->_openEdits;
        // The callbacks hold the session and the session the editor until
        // the editor is done; the editor runs them on held copies, and they
        // go after their own call has returned.
        session->_release = [input]() {
            using ::Kestrova::Shared::Types::Framework::ReleaseLater;
            ReleaseLater(std::exchange(input->TextInputFinished, nullptr));
            ReleaseLater(std::exchange(input->TextInputFinalized, nullptr));
        };
        input->TextInputFinished = [session, build = std::move(build)](
                                       const QString& text, const ::Kestrova::Shared::Types::Geometry::Rectangle2D& box) {
            session->_replacement = build(text, box);
        };
        input->TextInputFinalized = [session]() {
            ::Kestrova::Shared::Types::Async::FireAndForget(AddAndClose(session), session->_context);
            session->Release();
        };
    }

    // Still attached to its editor.
    bool Attached() const { return static_cast<bool>(_release); }

private:
    void Release();

    std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IDataEditor> _editor;
    std::shared_ptr<int> _openEdits;
    QString _context;
    std::unique_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::MultiCommandOperation> _bracket;
    std::shared_ptr<::Kestrova::Shared::Document::Data::DataMarkupBase> _replacement;
    std::function<void()> _release;
};

} // namespace Kestrova::Controls
