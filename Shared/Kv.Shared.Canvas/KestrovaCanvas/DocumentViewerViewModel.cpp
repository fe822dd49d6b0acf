/*
 * Takes over the bag of services and refuses it when a required one is empty.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <utility>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

DocumentViewerViewModel::DocumentViewerViewModel(DocumentViewerServices services) : _services(std::move(services))
{
// Tests _services rather than the parameter, which has already been moved from; the checks run in
// list order, so the first gap throws.
#define KV_CHECK_SERVICE(type, name, param)                                                                            \
    if (!_services.name)                                                                                               \
        throw Diagnostics::ArgumentNullException(QStringLiteral(param));
    KV_DOCUMENT_VIEWER_SERVICES(KV_CHECK_SERVICE)
#undef KV_CHECK_SERVICE
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas
