#pragma once

#include "Kv.App/Views/Parts/Settings/AnnotationViewModel.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Views::Parts::Settings {

// The settings screen's Annotation page (Annotation.qml) over its view model.
class Annotation final
{
public:
    // Throws ArgumentNullException ("viewModel"); a markup failure is logged
    // and leaves no face.
    explicit Annotation(std::shared_ptr<AnnotationViewModel> viewModel);
    ~Annotation();
    Annotation(const Annotation&) = delete;
    Annotation& operator=(const Annotation&) = delete;

    QQuickItem* Item() const { return _face.data(); }
    const std::shared_ptr<AnnotationViewModel>& VM() const { return _viewModel; }

private:
    std::shared_ptr<AnnotationViewModel> _viewModel;
    QPointer<QQuickItem> _face;
};

} // namespace Kestrova::Views::Parts::Settings
