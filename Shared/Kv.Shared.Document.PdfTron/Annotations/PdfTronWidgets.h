#pragma once

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"

#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetComboBox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetRadioButton.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetSignature.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"

#include <QStringList>

namespace Kestrova::Shared::Document::PdfTron {

// A form field's widget: its name and the colours and line width of the
// field's default appearance (opaque black and 1 without one).
class PdfTronWidgetBase : public PdfTronAnnotationBase, public virtual Annotations::IDocumentWidget
{
public:
    // Opaque #DEE4FF.
    static Types::Color::ColorComponents DefaultFieldBackground();

    // The wrapper of the widget's field type: none for push buttons and
    // widgets without a field type.
    static std::shared_ptr<PdfTronWidgetBase> CreateFrom(kit::Obj widget, const std::shared_ptr<IPage>& page,
                                                         std::int32_t index);

    Types::Color::ColorComponents Background() const override { return DefaultFieldBackground(); }
    Types::Color::ColorComponents Foreground() const override;
    Types::Color::ColorComponents Stroke() const override;
    double StrokeThickness() const override;
    QString Name() const override;

    void CopyData() override;

protected:
    PdfTronWidgetBase(kit::Obj widget, AnnotationType type, const std::shared_ptr<IPage>& page, std::int32_t index)
        : PdfTronAnnotationBase(std::move(widget), type, page, index)
    {
    }

    mutable std::mutex _widgetMutex;

private:
    QString _name;
    Types::Color::ColorComponents _foreground;
    Types::Color::ColorComponents _stroke;
    double _strokeThickness = 1;
};

class PdfTronCheckBox final : public PdfTronWidgetBase, public virtual Annotations::IDocumentWidgetCheckbox
{
public:
    // On when the field's value is the widget's on-state name.
    bool IsChecked() const override;
    void CopyData() override;

private:
    using PdfTronWidgetBase::PdfTronWidgetBase;
    friend class PdfTronAnnotationBase;
    bool _isChecked = false;
};

class PdfTronRadioButton final : public PdfTronWidgetBase, public virtual Annotations::IDocumentWidgetRadioButton
{
public:
    bool IsSelected() const override;
    void CopyData() override;

private:
    using PdfTronWidgetBase::PdfTronWidgetBase;
    friend class PdfTronAnnotationBase;
    bool _isSelected = false;
};

class PdfTronTextBox final : public PdfTronWidgetBase, public virtual Annotations::IDocumentWidgetTextBox
{
public:
    QString Text() const override;
    bool IsReadonly() const override;
    bool IsPassword() const override;
    bool IsMultline() const override;
    bool IsSpellChecked() const override;
    Types::Geometry::Enumerations::CharacterAlignment TextAlignment() const override;
    std::uint32_t MaxLength() const override;
    // 12 when the default appearance gives none.
    double FontSize() const override;
    std::int32_t CharacterSpacing() const override;
    void CopyData() override;

private:
    using PdfTronWidgetBase::PdfTronWidgetBase;
    friend class PdfTronAnnotationBase;
    QString _text;
    bool _isReadonly = false;
    bool _isPassword = false;
    bool _isMultiline = false;
    bool _isSpellChecked = true;
    Types::Geometry::Enumerations::CharacterAlignment _alignment{};
    std::uint32_t _maxLength = 0;
    double _fontSize = 12;
    std::int32_t _characterSpacing = 0;
};

class PdfTronComboBox final : public PdfTronWidgetBase, public virtual Annotations::IDocumentWidgetComboBox
{
public:
    QStringList Options() const override;
    // The field's value as the one element.
    QStringList Selected() const override;
    bool IsMultiSelect() const override;
    // Without a size in the default appearance, the height over 2.5.
    double FontSize() const override;
    void CopyData() override;

private:
    using PdfTronWidgetBase::PdfTronWidgetBase;
    friend class PdfTronAnnotationBase;
    QStringList _options;
    QStringList _selected;
    bool _isMultiSelect = false;
    double _fontSize = 0;
};

// A signature field: its place and look only; the picture a user chooses
// for it is never written to the document.
class PdfTronSignatureField final : public PdfTronWidgetBase, public virtual Annotations::IDocumentWidgetSignature
{
private:
    using PdfTronWidgetBase::PdfTronWidgetBase;
    friend class PdfTronAnnotationBase;
};

} // namespace Kestrova::Shared::Document::PdfTron
