/*
 * Runs a text box on a page from its placement to the report of its text and rectangle.
 * StartTextInput turns the page rectangle upright, builds the box from QML, attaches it and hooks
 * its events; FinalizeTextInput undoes this and turns the measured rectangle back. Escape, a
 * change of the canvas edit mode and a second start all end in FinalizeTextInput. The box held by
 * the UI container marks a running input, so it is cleared early and a nested call finds nothing
 * to finish.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/TextInput.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/AffineTransform2D.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"
#include "Kv.Shared.Types/Framework/Held.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QColor>
#include <QFont>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

using Types::Geometry::Enumerations::Corner;
using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;
using Types::Numerics::Angle;

namespace {

// Navigation keys the box did not use stay with it, so they never scroll
// the viewer behind.
const char* const BoxQml = R"(
import QtQuick
import QtQuick.Controls
TextArea {
    id: box
    property real minimumWidth: 0
    property real minimumHeight: 0
    property real fixedWidth: -1
    property color outlineBorder: "transparent"
    property real outlineWidth: 0
    property color outlineFill: "transparent"
    width: fixedWidth > 0 ? Math.max(fixedWidth, minimumWidth) : Math.max(implicitWidth, minimumWidth)
    height: Math.max(implicitHeight, minimumHeight)
    wrapMode: fixedWidth > 0 ? TextEdit.Wrap : TextEdit.NoWrap
    padding: 0
    // What a screen reader calls the box being typed into.
    Accessible.name: placeholderText.length > 0 ? placeholderText : qsTr("Text on the page")
    background: Rectangle { color: box.outlineFill; border.width: box.outlineWidth; border.color: box.outlineBorder }
    Keys.priority: Keys.AfterItem
    Keys.onPressed: (event) => {
        switch (event.key) {
        case Qt.Key_PageUp: case Qt.Key_PageDown: case Qt.Key_End: case Qt.Key_Home:
        case Qt.Key_Left: case Qt.Key_Right: case Qt.Key_Up: case Qt.Key_Down:
            event.accepted = true
        }
    }
}
)";

// Takes only red, green and blue from c; its own alpha is replaced by the given one.
QColor ToColor(Types::Color::ColorComponents c, int alpha)
{
    return QColor(c.Red(), c.Green(), c.Blue(), alpha);
}

// Swaps edges that are the wrong way round: x edges of 3 and 1 become 1 and 3.
Rectangle2D Ordered(const Rectangle2D& r)
{
    return Rectangle2D(std::min(r.MinX(), r.MaxX()), std::min(r.MinY(), r.MaxY()), std::max(r.MinX(), r.MaxX()),
                       std::max(r.MinY(), r.MaxY()));
}

// The enumerator's integer value is used as degrees, so 90 gives about 1.571.
double Radians(Document::PageRotation rotation)
{
    return Angle::ToRadians(static_cast<double>(static_cast<int>(rotation)));
}

} // namespace

TextInput::TextInput(std::shared_ptr<ITextInputUIContainer> uiContainer,
                     std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUI,
                     std::shared_ptr<IViewerCanvasSettings> canvasSettings)
    : _uiContainer(std::move(uiContainer)), _canvasModelUI(std::move(canvasModelUI)),
      _canvasSettings(std::move(canvasSettings))
{
    // The checks read the members because the parameters have already been moved from.
    if (!_uiContainer)
        throw Diagnostics::ArgumentNullException(QStringLiteral("uiContainer"));
    if (!_canvasModelUI)
        throw Diagnostics::ArgumentNullException(QStringLiteral("canvasModelUI"));
    if (!_canvasSettings)
        throw Diagnostics::ArgumentNullException(QStringLiteral("canvasSettings"));
}

// Drops a running input without reporting it: no callback runs and the edit mode is not touched.
TextInput::~TextInput()
{
    Unhook();
    if (_box) {
        // The container may hold another box by now, which must stay.
        if (_uiContainer->TextInputEditTextBox() == _box)
            _uiContainer->SetTextInputEditTextBox(nullptr);
        delete _box.data();
    }
}

QQuickItem* TextInput::TextBox() const
{
    return _box;
}

QQuickItem* TextInput::CreateTextBox(QQmlEngine& engine, QString* error)
{
    QQmlComponent component(&engine);
    // The box is compiled from the string above; the URL only gives it a name for error messages
    // and a base for relative paths.
    component.setData(BoxQml, QUrl(QStringLiteral("qrc:/Kv.Shared.Canvas/TextInputBox.qml")));
    auto* box = qobject_cast<QQuickItem*>(component.create());
    if (!box && error)
        *error = component.errorString();
    return box;
}

// Prefers the engine the item already lives in. The fallback is made once and kept in a member,
// because a box needs its engine after this call returns.
QQmlEngine* TextInput::EngineFor(QQuickItem* item)
{
    if (auto* engine = qmlEngine(item))
        return engine;
    if (!_ownEngine)
        _ownEngine = std::make_unique<QQmlEngine>();
    return _ownEngine.get();
}

void TextInput::StartTextInput(Rectangle2D& bounds, Document::PageRotation pageRotation,
                               const std::shared_ptr<DocumentViewerPage>& page, std::optional<double> extraRotation)
{
    // A box still running would otherwise keep its handlers and its page.
    if (_uiContainer->TextInputEditTextBox())
        FinalizeTextInput();
    if (!page || !page->Overlay())
        return;

    // The caller sees the changed rectangle. FinalizeTextInput inflates by Padding again, so
    // Padding must not change while the input runs or the two no longer cancel out.
    bounds = Ordered(bounds.Inflate(-static_cast<double>(Padding)));
    const double theta = Radians(pageRotation);
    const Point2D origin(bounds.MinX(), bounds.MinY());
    // Turning the rectangle back by the page's rotation gives the size as the text reads it: at 90
    // degrees a 100 by 20 rectangle gives w = 20 and h = 100.
    const Rectangle2D r = Types::Geometry::Polygon2D(bounds).Rotate(Angle(-theta), origin).Bounds();
    const double w = static_cast<double>(r.Width());
    const double h = static_cast<double>(r.Height());

    // The corner the page rotation turns about, in the box's own w by h space with y up: top
    // corners are at h, bottom ones at 0.
    Point2D anchor(0, 0);
    switch (Document::Enumerations::PageRotationExtensions::GetTextRotationCorner(pageRotation)) {
    case Corner::TopRight:
        anchor = Point2D(w, h);
        break;
    case Corner::TopLeft:
        anchor = Point2D(0, h);
        break;
    case Corner::BottomLeft:
        anchor = Point2D(0, 0);
        break;
    case Corner::BottomRight:
        anchor = Point2D(w, 0);
        break;
    }
    Matrix2D m = Matrix2D::Identity();
    if (extraRotation)
        m = m * Matrix2D::CreateRotation(-*extraRotation, Point2D(w / 2, h / 2));
    // Item rows grow downwards and page units upwards, so y becomes h - y: with h = 20 the first
    // row, 0, lands at 20.
    m = m * Matrix2D(1, 0, 0, -1, 0, h, Types::Geometry::TransformationMode::None);
    m = m * Matrix2D::CreateRotation(theta, anchor);
    // The offset is taken out and put back after the scaling, so that halving shrinks the box but
    // does not move it.
    const Point2D offset = m.Translation();
    const Matrix2D linear(m.M11(), m.M12(), m.M21(), m.M22(), 0, 0, Types::Geometry::TransformationMode::None);
    const Matrix2D render = linear * Matrix2D::CreateScale(1.0 / Scale) * Matrix2D::CreateTranslation(offset);

    QString error;
    auto* box = CreateTextBox(*EngineFor(page->Overlay()), &error);
    // Nothing is attached or hooked yet, so the edit mode stays and no callback runs; bounds
    // remains shrunk.
    if (!box) {
        Diagnostics::Logging::Logger::AsError(QStringLiteral("Unable to create the text input box: %1").arg(error))
            .Write();
        return;
    }
    const double fontSize = static_cast<double>(FontSize);
    // An empty rectangle still gets a box of one font size: FontSize 12 gives a minimum of 24 in
    // the doubled layout.
    box->setProperty("minimumWidth", std::max(w, fontSize) * Scale);
    box->setProperty("minimumHeight", std::max(h, fontSize) * Scale);
    // A width of 100 becomes a fixed 200 and the text wraps; with no width, -1 lets the box widen
    // with its text.
    box->setProperty("fixedWidth", w > 0 ? w * Scale : -1.0);
    box->setProperty("color", ToColor(Foreground, 255));
    box->setProperty("outlineBorder", ToColor(_outlineColor, 64));
    box->setProperty("outlineFill", ToColor(_outlineColor, 32));
    // The font is a copy, so it is changed and then set as a whole; what is not changed keeps the
    // box's default.
    QFont font = box->property("font").value<QFont>();
    if (FontFamily)
        font.setFamily(*FontFamily);
    // Pixel sizes are whole and must be above zero: 10.3 gives 20.6 and so 21, while 0.2 would
    // round to 0 and is raised to 1.
    if (fontSize > 0)
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(fontSize * Scale))));
    box->setProperty("font", font);
    // The masks keep only the flags of the matching axis, as each property takes one direction.
    box->setProperty("verticalAlignment", static_cast<int>(VerticalAlignment & Qt::AlignVertical_Mask));
    box->setProperty("horizontalAlignment", static_cast<int>(TextAlignment & Qt::AlignHorizontal_Mask));
    box->setProperty("text", InitialContents);
    AffineTransform2D::Set(box, render);

    page->Attach(box, Point2D(r.MinX(), r.MinY()));
    _box = box;
    _uiContainer->SetTextInputEditTextBox(box);
    _activeViewerPage = page;
    _activeBounds = bounds;
    _activeRotation = pageRotation;

    box->installEventFilter(this);
    // Connected after the setup above, so height changes made there are not reported.
    _heightChanged = connect(box, &QQuickItem::heightChanged, this, [this] {
        if (_box && TextBoxHeightChanged)
            Types::Framework::Held(TextBoxHeightChanged)(static_cast<float>(_box->height()) + Padding);
    });
    _canvasModelUI->SetActiveEditMode(Model::UI::State::EditMode::TextAnnotationOnPage);
    // Subscribed only after the mode is set; otherwise this input's own change would finish it at
    // once.
    _canvasStateChanged = _canvasModelUI->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == QLatin1String("ActiveEditMode"))
            FinalizeTextInput();
    });
    box->forceActiveFocus(Qt::MouseFocusReason);
}

bool TextInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _box && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Emptying the text sends FinalizeTextInput down its blank branch, so Escape discards the
        // input; with the flag off, the typed text is reported.
        if (EscapeClearsText)
            _box->setProperty("text", QString());
        event->accept();
        FinalizeTextInput();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void TextInput::Unhook()
{
    if (_box)
        _box->removeEventFilter(this);
    disconnect(_heightChanged);
    _canvasStateChanged.Disconnect();
}

void TextInput::FinalizeTextInput()
{
    QQuickItem* held = _uiContainer->TextInputEditTextBox();
    if (!held)
        return;
    // Guarded, because the calls below could delete the box.
    QPointer<QQuickItem> box = _box ? _box.data() : held;
    auto page = std::exchange(_activeViewerPage, nullptr);
    _uiContainer->SetTextInputEditTextBox(nullptr);
    // Ends the edit mode subscription too, so setting the mode to None below does not lead back
    // here.
    Unhook();
    _box = nullptr;
    if (!box)
        return;

    // Whoever started the input may let go of it from its callbacks: they
    // run on held copies, and the box retires past the call.
    using Types::Framework::Held;
    const QString text = box->property("text").toString();
    // Text of spaces alone counts as empty: TextInputFinished is not called, only
    // TextInputFinalized.
    if (text.trimmed().isEmpty()) {
        if (page)
            page->Detach(box);
        ::Kestrova::Shared::Services::Controls::RetireItem(box);
        if (TextInputFinalized)
            Held(TextInputFinalized)();
        return;
    }

    const double left = box->x();
    const double top = box->y();
    const double height = box->height();
    const double width = box->width();
    const double minimumHeight = box->property("minimumHeight").toDouble();
    // The box grows downwards while y points up, so the lower edge moves down by the growth. With
    // top 100, minimum height 40 and height 60 it becomes 90, and 90 + 30 keeps the upper edge at
    // 120, where 100 + 20 had it.
    const double top2 = top - (height - minimumHeight) / Scale;
    const Rectangle2D measured = Ordered(Rectangle2D(left, top2, left + width / Scale, top2 + height / Scale));
    // The upright size, without padding and before it is turned back.
    _canvasSettings->SetLastFreeTextWidth(static_cast<double>(measured.Width()));
    _canvasSettings->SetLastFreeTextHeight(static_cast<double>(measured.Height()));

    const double theta = Radians(_activeRotation);
    const Point2D origin(_activeBounds.MinX(), _activeBounds.MinY());
    // Undoes the turn made at the start; this only works about the same corner, which is why the
    // shrunk bounds were kept.
    const Rectangle2D result =
        Types::Geometry::Polygon2D(measured).Rotate(Angle(theta), origin).Bounds().Inflate(static_cast<double>(Padding));

    if (page)
        page->Detach(box);
    ::Kestrova::Shared::Services::Controls::RetireItem(box);
    // The callbacks are copied before the first runs: it may empty both.
    auto finished = Held(TextInputFinished);
    auto finalized = Held(TextInputFinalized);
    if (finished)
        finished(text, result);
    // Set between the two callbacks, so TextInputFinished still runs in the text mode and
    // TextInputFinalized after it has ended.
    _canvasModelUI->SetActiveEditMode(Model::UI::State::EditMode::None);
    if (finalized)
        finalized();
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
