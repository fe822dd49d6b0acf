#pragma once

#include "Kv.App/Services/Fonts/FontService.h"
#include "Kv.App/Themes/KvStyle.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova {

// The canvas text input's edit box, its style and the font family it may
// show (UI thread).
class TextBoxUIContainer final : public ::Kestrova::Shared::Canvas::KestrovaCanvas::ITextInputUIContainer
{
public:
    // Throws ArgumentNullException naming "fontService" without one.
    explicit TextBoxUIContainer(std::shared_ptr<::Kestrova::Services::IFontService> fontService);

    // Held weakly: the page that made the box owns it.
    QQuickItem* TextInputEditTextBox() const override { return _box.data(); }
    void SetTextInputEditTextBox(QQuickItem* value) override { _box = value; }
    const KvStyle& TextEditTextBoxStyle() const;
    // The text styles' default family; throws InvalidOperationException
    // ("TextStyle.SetDefaultTextStyles has not been called yet") before
    // the defaults are set.
    QString DefaultFontFamily() const override;

    // The family when the font service knows it, else the default family
    // (also for an empty family). Throws as DefaultFontFamily does.
    QString GetUsableFontFamily(const QString& fontFamily) const;

private:
    std::shared_ptr<::Kestrova::Services::IFontService> _fontService;
    QPointer<QQuickItem> _box;
};

} // namespace Kestrova
