/*
 * Lets the user type a free text annotation in a QML text box laid over the page, then hands back
 * the text and its page rectangle. StartTextInput turns the page box upright, builds the transform
 * that shows it in place and hooks up the events. Ctrl+Enter, Escape, a press beside the box, a
 * change of edit mode, the loss of the overlay and the destructor lead to FinalizeTextInput, which
 * undoes the geometry and runs the callbacks. The box is laid out Scale times larger and drawn
 * shrunk, so sizes are multiplied going in and divided coming out.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/FreeTextInput.h"

#include "Kv.App/Controls/DocumentViewer/Tools/InsertToolRectangle.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/TextInput.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"
#include "Kv.Shared.Types/Framework/Held.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kestrova::Controls {

using Shared::Canvas::Model::UI::State::EditMode;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Numerics::Angle;

namespace {

QColor ToColor(Shared::Types::Color::ColorComponents c)
{
    return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

Shared::Types::Geometry::Rectangle2D Ordered(double x1, double y1, double x2, double y2)
{
    return Shared::Types::Geometry::Rectangle2D(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2),
                                                std::max(y1, y2));
}

// The bounding rectangle of r turned by degrees about origin.
Shared::Types::Geometry::Rectangle2D Turned(const Shared::Types::Geometry::Rectangle2D& r, double degrees,
                                            Point2D origin)
{
    // At quarter turns the bounds are the turned rectangle itself, with width and height swapped
    // at 90 and 270.
    return Shared::Types::Geometry::Polygon2D(r).Rotate(Angle(Radians(degrees)), origin).Bounds();
}

int QuarterTurns(double pageRotation)
{
    // Rounding absorbs noise, so 89.9999 counts as 90; 360 and -90 throw.
    const int degrees = static_cast<int>(std::lround(pageRotation));
    if (degrees != 0 && degrees != 90 && degrees != 180 && degrees != 270)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Invalid rotation"));
    return degrees;
}

} // namespace

FreeTextInput::FreeTextInput(std::shared_ptr<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> uiContainer,
                             std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                             std::shared_ptr<Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings> canvasSettings)
    : _uiContainer(std::move(uiContainer)), _canvasModelUI(std::move(canvasModelUI)),
      _canvasSettings(std::move(canvasSettings))
{
    // A throw here means the destructor does not run, so FinalizeTextInput can count on the
    // container and the model being set.
    if (!_canvasModelUI)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("canvasModelUI"));
    if (!_canvasSettings)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("canvasSettings"));
    if (!_uiContainer)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("uiContainer"));
}

FreeTextInput::~FreeTextInput()
{
    // An editor dropped mid-edit still hands over what was typed, so the
    // one who started it can close its undo step.
    try {
        FinalizeTextInput();
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("FreeTextInput"));
    }
    Unhook();
    delete _textBox.data();
}

// Padding follows the reading direction, so the pair swaps on a page turned by 90 or 270.
// StartTextInput adds it and FinalizeTextInput takes it off, so both must get the same values.
std::pair<double, double> FreeTextInput::GetInflation(double pageRotation)
{
    const int degrees = static_cast<int>(std::lround(pageRotation));
    if (degrees == 90 || degrees == 270)
        return {VerticalPadding, HorizontalPadding};
    return {HorizontalPadding, VerticalPadding};
}

void FreeTextInput::StartTextInput(Rectangle2D& box, double pageRotation,
                                   std::shared_ptr<Shared::Canvas::Tools::IToolPage> page,
                                   std::optional<double> annotationRotation)
{
    // Checked first, so a bad rotation throws while an edit already open stays untouched.
    // Finishing that edit runs its callbacks before the new one begins.
    const int rotation = QuarterTurns(pageRotation);
    if (_textBox)
        FinalizeTextInput();
    const auto* overlayPage = dynamic_cast<const IPreviewOverlayPage*>(page.get());
    QQuickItem* overlay = overlayPage ? overlayPage->PreviewOverlay() : nullptr;
    if (!overlay)
        return;

    // Taken before the padding goes on: the branch for new text has to tell a drawn box from a
    // plain click.
    const bool hadWidth = box.Width() > 0;
    const auto [h, v] = GetInflation(rotation);
    const Rectangle2D grown = Ordered(box.MinX() - h / 2, box.MinY() - v / 2, box.MaxX() + h / 2, box.MaxY() + v / 2);
    box = grown;
    const Point2D origin(grown.MinX(), grown.MinY());
    // A box 40 wide and 100 high on a page turned by 90 becomes 100 wide and 40 high here.
    const Rectangle2D r = Turned(grown, -rotation, origin);
    const double rw = r.Width();
    const double rh = r.Height();

    // The pivot that brings the upright box back over the page box. At 90 with that 40 by 100 box
    // at (0, 0), the text box sits at (0, -40); its top left corner flips to (0, 40), which is the
    // pivot, and lands on page point (0, 0), with the text running up the page.
    Point2D corner(0, 0);
    switch (rotation) {
    case 0:
        corner = Point2D(0, 0);
        break;
    case 90:
        corner = Point2D(0, rh);
        break;
    case 180:
        corner = Point2D(rw, rh);
        break;
    default:
        corner = Point2D(rw, 0);
        break;
    }
    Matrix2D m = Matrix2D::Identity();
    // Applied before the flip, while y still runs down, hence the minus sign; it turns about the
    // middle of the box.
    if (annotationRotation)
        m = m * Matrix2D::CreateRotation(-*annotationRotation, Point2D(rw / 2, rh / 2));
    // Page coordinates run up and the text box runs down; adding rh brings the flipped box back to
    // 0..rh.
    m = m * Matrix2D(1, 0, 0, -1, 0, rh, Shared::Types::Geometry::TransformationMode::None);
    m = m * Matrix2D::CreateRotation(Radians(rotation), corner);
    const Point2D offset = m.Translation();
    // The offset is in page units, so it is split off before the shrinking by Scale and added
    // afterwards; scaled along, an offset of 40 would end up as 20 at Scale 2.
    const Matrix2D linear(m.M11(), m.M12(), m.M21(), m.M22(), 0, 0, Shared::Types::Geometry::TransformationMode::None);
    const Matrix2D render = linear * Matrix2D::CreateScale(1.0 / Scale) * Matrix2D::CreateTranslation(offset);

    double width = rw;
    if (IsNew()) {
        // A click without a drawn box gets a width from the font size. The limit then applies to
        // either: from 550 to a crop edge at 600, a width of 100 is cut to 50.
        width = hadWidth ? rw : GetDefaultWidth(FontSize);
        // Never past the crop box's right edge.
        if (auto documentPage = page->DocumentPage())
            width = std::max(0.0, std::min(width, static_cast<double>(documentPage->CropBounds().MaxX()) - r.MinX()));
    }

    QQmlEngine* engine = qmlEngine(overlay);
    if (!engine) {
        // An overlay made outside QML has no engine. The substitute is a member because the text
        // box needs it for as long as it lives.
        if (!_ownEngine)
            _ownEngine = std::make_unique<QQmlEngine>();
        engine = _ownEngine.get();
    }
    QString error;
    QQuickItem* textBox = Shared::Canvas::KestrovaCanvas::Helpers::TextInput::CreateTextBox(*engine, &error);
    if (!textBox) {
        Shared::Diagnostics::Logging::Logger::Write(Shared::Diagnostics::Logging::SeverityLevel::Error,
                                                    QStringLiteral("Unable to create the text box: %1").arg(error));
        return;
    }
    const double fontSize = static_cast<double>(FontSize);
    textBox->setProperty("minimumWidth", fontSize * Scale);
    textBox->setProperty("minimumHeight", fontSize * Scale);
    textBox->setProperty("fixedWidth", width > 0 ? width * Scale : -1.0);
    textBox->setProperty("color", ToColor(Foreground));
    textBox->setProperty("outlineWidth", 1.0);
    textBox->setProperty("placeholderText", Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("PlaceholderText")));
    textBox->setProperty("placeholderTextColor", ToColor(ColorComponents(EmptyBorder)));
    QFont font = textBox->property("font").value<QFont>();
    if (FontFamily)
        font.setFamily(*FontFamily);
    // Pixel sizes must be whole and above 0: 10.3 at Scale 2 is 20.6 and becomes 21.
    if (fontSize > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize * Scale))));
    font.setWeight(static_cast<QFont::Weight>(std::clamp(FontWeight, 100, 900)));
    font.setItalic(Italic);
    textBox->setProperty("font", font);
    textBox->setProperty("verticalAlignment", static_cast<int>(VerticalAlignment & Qt::AlignVertical_Mask));
    textBox->setProperty("horizontalAlignment", static_cast<int>(TextAlignment & Qt::AlignHorizontal_Mask));
    textBox->setProperty("text", InitialContents.value_or(QString()));
    Shared::Canvas::KestrovaCanvas::AffineTransform2D::Set(textBox, render);
    textBox->setPosition(QPointF(r.MinX(), r.MinY()));
    textBox->setParentItem(overlay);

    _textBox = textBox;
    _overlay = overlay;
    _uiContainer->SetTextInputEditTextBox(textBox);
    _activeViewerPage = std::move(page);
    _activeBounds = grown;
    _activeRotation = rotation;

    textBox->installEventFilter(this);
    _connections.append(connect(textBox, &QQuickItem::heightChanged, this, [this] {
        if (_textBox && TextBoxHeightChanged)
            Shared::Types::Framework::Held(TextBoxHeightChanged)(static_cast<float>(_textBox->height()));
    }));
    // textChanged belongs to the QML type and not to QQuickItem, so the connection goes by name.
    // The initial text was set earlier and does not reach the slot; the UpdateBorder call at the
    // end covers it.
    _connections.append(connect(textBox, SIGNAL(textChanged()), this, SLOT(OnTextChanged())));
    // The page's overlay going (a closed viewer or document) ends the edit.
    _connections.append(connect(overlay, &QObject::destroyed, this, [this] { FinalizeTextInput(); }));
    // One box is typed into at a time: an editor still open elsewhere (its
    // tool already gone) finishes with its text first.
    if (_canvasModelUI->ActiveEditMode() == EditMode::TextAnnotationOnPage)
        _canvasModelUI->SetActiveEditMode(EditMode::None);
    _canvasModelUI->SetActiveEditMode(EditMode::TextAnnotationOnPage);
    // Subscribed after the mode has been set: otherwise setting it could finish the edit just
    // being opened.
    _canvasStateChanged = _canvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("ActiveEditMode"))
            FinalizeTextInput();
    });
    // A press on the page beside the box ends the typing (the box keeps its
    // own presses), also once the tool that opened it has gone.
    for (QQuickItem* at = overlay; at; at = at->parentItem()) {
        if (auto* viewer = qobject_cast<Shared::Canvas::KestrovaCanvas::DocumentViewer*>(at)) {
            // The press changes the mode, and the subscription above then finishes the edit.
            _viewerPressed = viewer->PointerPressed.Subscribe(
                [this](Shared::Canvas::Gestures::PointerEventArgs&) { _canvasModelUI->SetActiveEditMode(EditMode::None); });
            break;
        }
    }
    textBox->forceActiveFocus(Qt::MouseFocusReason);
    UpdateBorder();
}

void FreeTextInput::OnTextChanged()
{
    UpdateBorder();
}

void FreeTextInput::UpdateBorder()
{
    if (!_textBox)
        return;
    // Spaces count as text here, though FinalizeTextInput trims them and treats such a box as
    // empty.
    const bool empty = _textBox->property("text").toString().isEmpty();
    _textBox->setProperty("outlineBorder", ToColor(ColorComponents(empty ? EmptyBorder : TextBorder)));
}

bool FreeTextInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _textBox)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && key->modifiers().testFlag(Qt::ControlModifier)) {
            key->accept();
            FinalizeTextInput();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Cleared text sends the edit down the empty path, with no TextInputFinished. Without
            // EscapeClearsText, Escape hands over what was typed, as Ctrl+Enter does.
            if (EscapeClearsText)
                _textBox->setProperty("text", QString());
            key->accept();
            FinalizeTextInput();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Needs _textBox still set to take the filter off, so FinalizeTextInput calls it before emptying
// that member. A second call finds the list empty.
void FreeTextInput::Unhook()
{
    if (_textBox)
        _textBox->removeEventFilter(this);
    for (const auto& connection : _connections)
        disconnect(connection);
    _connections.clear();
    _canvasStateChanged.Disconnect();
    _viewerPressed.Disconnect();
}

void FreeTextInput::FinalizeTextInput()
{
    // Nothing is open: a repeated call stops here, without calling back.
    if (!_uiContainer->TextInputEditTextBox() && !_textBox)
        return;
    // Another editor may have put its own box there, which must stay.
    if (_uiContainer->TextInputEditTextBox() == _textBox)
        _uiContainer->SetTextInputEditTextBox(nullptr);
    auto page = std::exchange(_activeViewerPage, nullptr);
    Unhook();
    QPointer<QQuickItem> textBox = std::exchange(_textBox, nullptr);
    // Whoever started the edit may let go of this editor from its callbacks:
    // they run on held copies, and the box retires past the call.
    using Shared::Types::Framework::Held;
    if (!textBox) {
        if (TextInputFinalized)
            Held(TextInputFinalized)();
        return;
    }
    const QString text = textBox->property("text").toString();
    if (text.trimmed().isEmpty()) {
        Shared::Services::Controls::RetireItem(textBox);
        if (TextInputFinalized)
            Held(TextInputFinalized)();
        return;
    }

    // Works back from the text box to the page. With top 100, k 30, h 80 and Scale 2, shown runs
    // from y 90 to 130: the top edge is fixed and the bottom follows the text.
    const double rotation = _activeRotation;
    const Point2D origin(_activeBounds.MinX(), _activeBounds.MinY());
    const double k = Turned(_activeBounds, -rotation, origin).Height();
    const double left = textBox->x();
    const double top = textBox->y();
    const double w = textBox->width();
    const double h = textBox->height();
    // The top edge stays where editing started; width and height follow
    // the text at half size.
    const Rectangle2D shown = Ordered(left, top + k - h / Scale, left + w / Scale, top + k);
    _canvasSettings->SetLastFreeTextWidth(shown.Width());
    _canvasSettings->SetLastFreeTextHeight(shown.Height());
    // Turns about the same corner as StartTextInput and takes off the same padding, so a box of
    // unchanged size comes back as it went in.
    const Rectangle2D turned = Turned(shown, rotation, origin);
    const auto [ph, pv] = GetInflation(rotation);
    const Rectangle2D result = Ordered(turned.MinX() + ph / 2, turned.MinY() + pv / 2, turned.MaxX() - ph / 2,
                                       turned.MaxY() - pv / 2);

    Shared::Services::Controls::RetireItem(textBox);
    // The callbacks are copied before the first runs: it may empty both.
    auto finished = Held(TextInputFinished);
    auto finalized = Held(TextInputFinalized);
    if (finished)
        finished(text, result);
    _canvasModelUI->SetActiveEditMode(EditMode::None);
    if (finalized)
        finalized();
}

} // namespace Kestrova::Controls
