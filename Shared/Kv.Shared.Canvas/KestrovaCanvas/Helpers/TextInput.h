#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Shared::Canvas::Model::UI::State {
class ICanvasModelUI;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class DocumentViewerPage;
class ITextInputUIContainer;
class IViewerCanvasSettings;
}

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// A text box put on a page where a free-text or callout annotation will
// appear: it turns with the page, keeps navigation keys to itself and, when
// the input ends, reports the text and its rectangle in page units. While
// it runs the canvas edit mode is TextAnnotationOnPage. UI thread only.
class TextInput final : public QObject
{
    Q_OBJECT

public:
    static constexpr double Scale = 2.0;  // laid out at twice its size, shown at half

    // Fails naming "uiContainer", "canvasModelUI" or "canvasSettings".
    TextInput(std::shared_ptr<ITextInputUIContainer> uiContainer,
              std::shared_ptr<Model::UI::State::ICanvasModelUI> canvasModelUI,
              std::shared_ptr<IViewerCanvasSettings> canvasSettings);
    ~TextInput() override;

    std::optional<QString> FontFamily;
    float FontSize = 0;
    Types::Color::ColorComponents Foreground;
    Types::Color::ColorComponents Background;
    float Padding = 0;
    QString InitialContents;
    bool EscapeClearsText = true;
    Qt::Alignment VerticalAlignment = Qt::AlignTop;
    Qt::Alignment TextAlignment = Qt::AlignLeft;
    std::function<void(const QString&, const Types::Geometry::Rectangle2D&)> TextInputFinished;
    std::function<void(float)> TextBoxHeightChanged;
    std::function<void()> TextInputFinalized;

    // bounds is shrunk by half the padding on every side, in place. A
    // second start finishes the running input first.
    void StartTextInput(Types::Geometry::Rectangle2D& bounds, Document::PageRotation pageRotation,
                        const std::shared_ptr<DocumentViewerPage>& page,
                        std::optional<double> extraRotation = std::nullopt);
    void FinalizeTextInput();

    // The box while an input runs.
    QQuickItem* TextBox() const;
    // The text area every in-place text editor types in (a TextArea with
    // minimumWidth, minimumHeight, fixedWidth, outlineBorder, outlineWidth
    // and outlineFill); the caller owns it. Null, with the reason in error,
    // when it cannot be built.
    static QQuickItem* CreateTextBox(QQmlEngine& engine, QString* error = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QQmlEngine* EngineFor(QQuickItem* item);
    void Unhook();

    std::shared_ptr<ITextInputUIContainer> _uiContainer;
    std::shared_ptr<Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<IViewerCanvasSettings> _canvasSettings;
    Types::Color::ColorComponents _outlineColor{0x60, 0x8B, 0x8B, 0xFF};
    std::shared_ptr<DocumentViewerPage> _activeViewerPage;
    Types::Geometry::Rectangle2D _activeBounds;
    Document::PageRotation _activeRotation = Document::PageRotation::None;
    QPointer<QQuickItem> _box;
    QMetaObject::Connection _heightChanged;
    Types::Framework::EventConnection _canvasStateChanged;
    std::unique_ptr<QQmlEngine> _ownEngine;
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
