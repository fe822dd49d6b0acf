#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfAction.h"
#include "Kestrova.PDF.SDK.UWP/PdsDictionary.h"

#include <QString>

#include <optional>

namespace Kestrova::Sdk {

class PdfAnnot;

// An interactive form field, borrowed from its document.
class PdfFormField : public PdfSDKBase
{
public:
    using PdfSDKBase::PdfSDKBase;

    PdfFieldType GetType_() const;
    int32_t GetFlags() const;
    bool SetFlags(int32_t _flags) const;
    QString GetValue() const;
    bool SetValue(const QString& _value) const;
    QString GetDefaultValue() const;
    QString GetFullName() const;
    QString GetTooltip() const;
    int32_t GetNumOptions() const;
    QString GetOptionValue(int32_t _index) const;
    QString GetOptionCaption(int32_t _index) const;
    std::optional<PdfAction> GetAction() const;
    std::optional<PdfAction> GetAAction(PdfActionEventType _event) const;
    int32_t GetMaxLength() const;
    QString GetWidgetExportValue(const PdfAnnot* _annot) const;
    std::optional<PdsDictionary> GetObject() const;
    int32_t GetNumExportValues() const;
    // Outside 0 to GetNumExportValues() - 1 the empty text, without asking
    // the engine for the value.
    QString GetExportValue(int32_t _index) const;
    void NotifyWillChange(const QString& _key) const;
    void NotifyDidChange(const QString& _key, int32_t _err) const;

private:
    ::PdfFormField* Field() const { return Checked<::PdfFormField>(); }
};

} // namespace Kestrova::Sdk
