#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"

namespace Kestrova::Shared::Document::PdfTron::Services {

// Development settings of the kit back-end; they change nothing in documents.
class IPdfTronTestingScenarios : public virtual Foundation::INotifyPropertyChanged
{
public:
    ~IPdfTronTestingScenarios() override = default;

    virtual bool IgnoreDebuggerBreakCorruptDocument() const = 0;
    virtual void SetIgnoreDebuggerBreakCorruptDocument(bool value) = 0;
};

} // namespace Kestrova::Shared::Document::PdfTron::Services
