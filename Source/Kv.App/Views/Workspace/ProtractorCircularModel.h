/*
 * Declares the adapter between the circular protractor control's model interface and the window's
 * protractor view model, so that the control needs to know only the interface.
 */
#pragma once

#include "Kv.App/Controls/CircularProtractor/ICircularProtractorModel.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

namespace Kestrova::Views::Workspace {

class ProtractorViewModel;

// The window's protractor as the circular protractor control reads and
// writes it; the view model's changes are passed on by name.
class ProtractorCircularModel final : public Controls::ICircularProtractorModel
{
public:
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;
    using Angle = Shared::Types::Numerics::Angle;

    // Throws ArgumentNullException ("protractor").
    explicit ProtractorCircularModel(std::shared_ptr<ProtractorViewModel> protractor);
    ~ProtractorCircularModel() override;

    Rectangle2D Bounds() const override;
    void SetBounds(const Rectangle2D& value) override;
    Rectangle2D ConstrainedBounds() const override;
    void SetConstrainedBounds(const Rectangle2D& value) override;
    Rectangle2D DoConstrainBounds(const Rectangle2D& value) const override;
    bool IsProtractorPrecise() const override;
    void SetIsProtractorPrecise(bool value) override;
    Angle ProtractorAngle() const override;
    void SetProtractorAngle(Angle value) override;
    // Write only: the control can ask for the protractor to show or go, but does not read the
    // state back here.
    void SetIsProtractorActive(bool value) override;
    std::shared_ptr<Shared::Canvas::Services::Input::IInputTransformer> InputTransformer() const override;

private:
    // Shared with the rest of the window and never null once the constructor has returned.
    std::shared_ptr<ProtractorViewModel> _protractor;
    // Declared after _protractor and so destroyed before it; the callbacks behind these
    // connections use this.
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::Workspace
