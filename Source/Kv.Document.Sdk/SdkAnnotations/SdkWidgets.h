#pragma once

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"

#include "Kestrova.PDF.SDK.UWP/PdfFormField.h"
#include "Kestrova.PDF.SDK.UWP/PdfWidgetAnnot.h"

#include "Kv.Shared.Document/Annotations/IDocumentWidgetCheckbox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetComboBox.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetRadioButton.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetSignature.h"
#include "Kv.Shared.Document/Annotations/IDocumentWidgetTextBox.h"

namespace Kestrova::Sdk {

// A form-field widget of an engine page: its field's name and the colours
// of its appearance record.
class SdkWidgetBase : public SdkAnnotationBase, public virtual Shared::Document::Annotations::IDocumentWidget
{
public:
    // The wrapper for the widget's field kind; none without a field or for
    // a push button; a field type outside 0 to 7 fails out of range.
    static std::shared_ptr<SdkAnnotationBase> CreateFrom(const std::shared_ptr<PdfAnnot>& annotation,
                                                         const std::shared_ptr<IPage>& page, std::int32_t index);

    Shared::Types::Color::ColorComponents Background() const override;
    Shared::Types::Color::ColorComponents Foreground() const override;
    Shared::Types::Color::ColorComponents Stroke() const override;
    double StrokeThickness() const override;
    QString Name() const override;
    void CopyData() override;

    std::shared_ptr<PdfWidgetAnnot> Widget() const;
    // The widget's field; "Invalid object" without one.
    PdfFormField Field() const;
    // Sets the field's value, announced to the engine as a change of "V".
    void SetFieldValue(const QString& value);

protected:
    using SdkAnnotationBase::SdkAnnotationBase;

private:
    mutable std::mutex _widgetMutex;
    QString _name;
    Shared::Types::Color::ColorComponents _foreground;
    Shared::Types::Color::ColorComponents _stroke;
    double _strokeThickness = 1;
};

class SdkCheckBox final : public SdkWidgetBase, public virtual Shared::Document::Annotations::IDocumentWidgetCheckbox
{
public:
    bool IsChecked() const override;
    void CopyData() override;
    // The widget's export value when checked, "Off" when not.
    void SetChecked(bool isChecked);

private:
    using SdkWidgetBase::SdkWidgetBase;
    friend class SdkAnnotationBase;
    std::atomic<bool> _isChecked{false};
};

class SdkRadioButton final : public SdkWidgetBase, public virtual Shared::Document::Annotations::IDocumentWidgetRadioButton
{
public:
    // The field's value names this widget's export value.
    bool IsSelected() const override;
    void CopyData() override;
    // The widget's export value when selected, "Off" when not: a text
    // "True" or "False" would break the group elsewhere.
    void SetSelected(bool isSelected);

private:
    using SdkWidgetBase::SdkWidgetBase;
    friend class SdkAnnotationBase;
    std::atomic<bool> _isSelected{false};
};

class SdkTextBox final : public SdkWidgetBase, public virtual Shared::Document::Annotations::IDocumentWidgetTextBox
{
public:
    QString Text() const override;
    bool IsReadonly() const override;
    bool IsPassword() const override;
    bool IsMultline() const override;
    bool IsSpellChecked() const override;
    Shared::Types::Geometry::Enumerations::CharacterAlignment TextAlignment() const override;
    std::uint32_t MaxLength() const override;
    double FontSize() const override;
    std::int32_t CharacterSpacing() const override { return 0; }
    void CopyData() override;

private:
    using SdkWidgetBase::SdkWidgetBase;
    friend class SdkAnnotationBase;
    mutable std::mutex _textMutex;
    QString _text;
    bool _readonly = false, _password = false, _multiline = false, _spellChecked = true;
    Shared::Types::Geometry::Enumerations::CharacterAlignment _alignment{};
    std::uint32_t _maxLength = 0;
    double _fontSize = 12;
};

class SdkComboBox final : public SdkWidgetBase, public virtual Shared::Document::Annotations::IDocumentWidgetComboBox
{
public:
    QStringList Options() const override;
    QStringList Selected() const override;
    bool IsMultiSelect() const override;
    double FontSize() const override;
    void CopyData() override;

private:
    using SdkWidgetBase::SdkWidgetBase;
    friend class SdkAnnotationBase;
    mutable std::mutex _choiceMutex;
    QStringList _options;
    QStringList _selected;
    bool _multiSelect = false;
    double _fontSize = 10;
};

class SdkSignature final : public SdkWidgetBase, public virtual Shared::Document::Annotations::IDocumentWidgetSignature
{
private:
    using SdkWidgetBase::SdkWidgetBase;
    friend class SdkAnnotationBase;
};

} // namespace Kestrova::Sdk
