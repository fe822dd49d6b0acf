#pragma once

#include <QString>

namespace Kestrova::Shared::Canvas::Model::Services::Settings {

// The canvas settings the editing layer reads.
class ICanvasSettings
{
public:
    virtual ~ICanvasSettings() = default;

    // Stamped on new annotations; null when no author is set.
    virtual QString CurrentAuthor() const = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Services::Settings
