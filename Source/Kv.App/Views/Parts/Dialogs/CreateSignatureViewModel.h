#pragma once

#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QString>

#include <memory>

namespace Kestrova::Views::Parts::Dialogs {

// The simple signature form: a drawing with a name and a company line,
// saved only when all three are there. Save answers true, Cancel false.
class CreateSignatureViewModel final : public Modals::AnsweredDialog
{
public:
    using Geometry = std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>;

    int Id() const override;

    const QString& Name() const { return _name; }
    void SetName(const QString& value);
    const QString& Company() const { return _company; }
    void SetCompany(const QString& value);
    // The drawing; one without figures counts as none.
    const Geometry& PathData() const { return _pathData; }
    void SetPathData(Geometry value);
    double Width() const { return _width; }
    void SetWidth(double value) { SetValue(_width, value, "Width"); }
    double Height() const { return _height; }
    void SetHeight(double value) { SetValue(_height, value, "Height"); }

    bool CanSave() const;
    void OnSave();
    void OnCancel();
    // Clears the name, the company and the drawing.
    void OnReset();
    // A new signature of the name, company and drawing, with an id of its own.
    Services::Signatures::ISignatureService::SignaturePtr ExtractSignature() const;

    Shared::Foundation::RelayCommand<> CommandSave{[this] { OnSave(); }, [this] { return CanSave(); }};
    Shared::Foundation::RelayCommand<> CommandCancel{[this] { OnCancel(); }, [this] { return !IsAnswered(); }};
    Shared::Foundation::RelayCommand<> CommandReset{[this] { OnReset(); }, [this] { return !IsAnswered(); }};

    static bool HasInk(const Geometry& geometry);
    static const Shared::Foundation::Qml::BindingTable<CreateSignatureViewModel>& Bindings();

protected:
    void RefreshCommands() override;

private:
    QString _name;
    QString _company;
    Geometry _pathData;
    double _width = 0;
    double _height = 0;
};

} // namespace Kestrova::Views::Parts::Dialogs
