#include "Kestrova.PDF.SDK.UWP/PdfFormField.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::ReadText;
using Conversions::Wide;

PdfFieldType PdfFormField::GetType_() const { return PdfFormFieldGetType(Field()); }

int32_t PdfFormField::GetFlags() const { return PdfFormFieldGetFlags(Field()); }

bool PdfFormField::SetFlags(int32_t _flags) const { return PdfFormFieldSetFlags(Field(), _flags); }

QString PdfFormField::GetValue() const
{
    auto* field = Field();
    return ReadText([&](char16_t* b, int n) { return PdfFormFieldGetValue(field, b, n); });
}

bool PdfFormField::SetValue(const QString& _value) const { return PdfFormFieldSetValue(Field(), Wide(_value)); }

QString PdfFormField::GetDefaultValue() const
{
    auto* field = Field();
    return ReadText([&](char16_t* b, int n) { return PdfFormFieldGetDefaultValue(field, b, n); });
}

QString PdfFormField::GetFullName() const
{
    auto* field = Field();
    return ReadText([&](char16_t* b, int n) { return PdfFormFieldGetFullName(field, b, n); });
}

QString PdfFormField::GetTooltip() const
{
    auto* field = Field();
    return ReadText([&](char16_t* b, int n) { return PdfFormFieldGetTooltip(field, b, n); });
}

int32_t PdfFormField::GetNumOptions() const { return PdfFormFieldGetNumOptions(Field()); }

QString PdfFormField::GetOptionValue(int32_t _index) const
{
    auto* field = Field();
    return ReadText([&](char16_t* b, int n) { return PdfFormFieldGetOptionValue(field, _index, b, n); });
}

QString PdfFormField::GetOptionCaption(int32_t _index) const
{
    auto* field = Field();
    return ReadText([&](char16_t* b, int n) { return PdfFormFieldGetOptionCaption(field, _index, b, n); });
}

std::optional<PdfAction> PdfFormField::GetAction() const
{
    return WrapAs<PdfAction>(PdfFormFieldGetAction(Field()), LifetimeToken());
}

std::optional<PdfAction> PdfFormField::GetAAction(PdfActionEventType _event) const
{
    return WrapAs<PdfAction>(PdfFormFieldGetAAction(Field(), _event), LifetimeToken());
}

int32_t PdfFormField::GetMaxLength() const { return PdfFormFieldGetMaxLength(Field()); }

QString PdfFormField::GetWidgetExportValue(const PdfAnnot* _annot) const
{
    auto* field = Field();
    auto* annot = HandleOf<::PdfAnnot>(_annot);
    return ReadText([&](char16_t* b, int n) { return PdfFormFieldGetWidgetExportValue(field, annot, b, n); });
}

std::optional<PdsDictionary> PdfFormField::GetObject() const
{
    return WrapAs<PdsDictionary>(PdfFormFieldGetObject(Field()), LifetimeToken());
}

int32_t PdfFormField::GetNumExportValues() const { return PdfFormFieldGetNumExportValues(Field()); }

QString PdfFormField::GetExportValue(int32_t _index) const
{
    auto* field = Field();
    if (_index < 0 || _index >= PdfFormFieldGetNumExportValues(field))
        return QStringLiteral("");
    return ReadText([&](char16_t* b, int n) { return PdfFormFieldGetExportValue(field, _index, b, n); });
}

void PdfFormField::NotifyWillChange(const QString& _key) const { PdfFormFieldNotifyWillChange(Field(), Wide(_key)); }

void PdfFormField::NotifyDidChange(const QString& _key, int32_t _err) const
{
    PdfFormFieldNotifyDidChange(Field(), Wide(_key), _err);
}

} // namespace Kestrova::Sdk
