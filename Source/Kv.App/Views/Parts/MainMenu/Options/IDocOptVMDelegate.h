#pragma once

#include <QUuid>

#include <optional>

namespace Kestrova::Views::Parts::MainMenu::Options {

// The document options menu's owner: which document is selected and the
// annotation visibility of the document view.
class IDocOptVMDelegate
{
public:
    virtual ~IDocOptVMDelegate() = default;

    // Absent when no document is selected.
    virtual std::optional<QUuid> GetSelectedDocId() = 0;
    virtual bool GetShowAnnotations() = 0;
    virtual void SetShowAnnotations(bool show) = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
