#pragma once

#include "Kv.Shared.Canvas.Model/UI/State/ICanvasModelUI.h"
#include "Kv.Shared.Canvas.Tools/ToolInput.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QQmlEngine;

namespace Kestrova::Controls {

// The in-place editor of a free text: a text area on the page's overlay at
// the annotation's box, rotation and style, laid out at twice the page
// scale and shown at half. When editing ends it hands the typed text and
// the final box (page units) to whoever started it. Used once; UI thread
// only. An editor whose overlay goes away finishes with what was typed.
class FreeTextInput final : public QObject
{
    Q_OBJECT

public:
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using ColorComponents = Shared::Types::Color::ColorComponents;

    static constexpr double Scale = 2;
    static constexpr double HorizontalPadding = 5;
    static constexpr double VerticalPadding = 1;
    static constexpr double DefaultTextBoxWidth = 120;
    static constexpr double DefaultTextBoxWidthFontSize = 12;
    static constexpr std::uint32_t EmptyBorder = 0xFFCACBCEu;
    static constexpr std::uint32_t TextBorder = 0xFF348FC3u;

    // Fails naming "canvasModelUI", "canvasSettings" or "uiContainer".
    FreeTextInput(std::shared_ptr<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> uiContainer,
                  std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> canvasModelUI,
                  std::shared_ptr<Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings> canvasSettings);
    ~FreeTextInput() override;

    std::optional<QString> FontFamily;
    float FontSize = 0;
    ColorComponents Foreground{0xFF000000u};
    // Kept for the record; the box itself is always transparent.
    ColorComponents Background{0u};
    std::optional<QString> InitialContents;
    bool EscapeClearsText = true;
    Qt::Alignment VerticalAlignment = Qt::AlignTop;
    Qt::Alignment TextAlignment = Qt::AlignLeft;
    int FontWeight = 400;
    bool Italic = false;
    std::function<void(const QString&, const Rectangle2D&)> TextInputFinished;
    std::function<void(float)> TextBoxHeightChanged;
    std::function<void()> TextInputFinalized;

    bool IsNew() const { return !InitialContents || InitialContents->isEmpty(); }
    bool IsOpen() const { return _textBox != nullptr; }
    QQuickItem* TextBox() const { return _textBox; }

    // (horizontal, vertical) padding: (5, 1), or (1, 5) on pages turned a
    // quarter.
    static std::pair<double, double> GetInflation(double pageRotation);
    static double GetDefaultWidth(double fontSize) { return fontSize * DefaultTextBoxWidth / DefaultTextBoxWidthFontSize; }

    // Opens the editor on page's overlay; box becomes the padded box.
    // annotationRotation: the text's own rotation in radians, none for new
    // text. A page without an overlay opens nothing.
    void StartTextInput(Rectangle2D& box, double pageRotation, std::shared_ptr<Shared::Canvas::Tools::IToolPage> page,
                        std::optional<double> annotationRotation = std::nullopt);
    void FinalizeTextInput();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void OnTextChanged();

private:
    void UpdateBorder();
    void Unhook();

    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> _uiContainer;
    std::shared_ptr<Shared::Canvas::Model::UI::State::ICanvasModelUI> _canvasModelUI;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::IViewerCanvasSettings> _canvasSettings;
    std::shared_ptr<Shared::Canvas::Tools::IToolPage> _activeViewerPage;
    Rectangle2D _activeBounds;
    double _activeRotation = 0;
    QPointer<QQuickItem> _textBox;
    QPointer<QQuickItem> _overlay;
    std::unique_ptr<QQmlEngine> _ownEngine;
    QList<QMetaObject::Connection> _connections;
    Shared::Types::Framework::EventConnection _canvasStateChanged;
    Shared::Types::Framework::EventConnection _viewerPressed;
};

} // namespace Kestrova::Controls
