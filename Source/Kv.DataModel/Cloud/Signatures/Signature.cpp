/*
 * Builds signatures, each holding a drawn path, an id, a name and a creation time. The shorter
 * Create overloads supply a new id or default values and forward to a longer one, which starts
 * from the default constructor and then fills in the object's own path. Create therefore stamps
 * the current time, while the constructor that takes a path keeps the date it is given.
 */
#include "Kv.DataModel/Cloud/Signatures/Signature.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"
#include "Kv.Shared.Types/Numerics/UDouble.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include <QUuid>

namespace Kestrova {

using Shared::Types::Numerics::UDouble;
using Shared::Types::Numerics::UFloat;

Signature::Signature() : _path(std::make_shared<Path2D>()), _createdDate(QDateTime::currentDateTime()) {}

// Shares the caller's path instead of making one, and leaves the company empty until SetCompany is
// called.
Signature::Signature(QString id, QString name, std::shared_ptr<Path2D> path, QDateTime createdDate)
    : _id(std::move(id)), _name(std::move(name)), _path(std::move(path)), _createdDate(std::move(createdDate))
{
    // Tests the member, because the parameter has been moved from and is null here whatever the
    // caller passed.
    if (!_path)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("path"));
}

QString Signature::NewId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

std::shared_ptr<Signature> Signature::Create(const QString& name, const QString& company, Geometry pathData)
{
    return Create(name, company, std::move(pathData), NewId());
}

std::shared_ptr<Signature> Signature::Create(const QString& name, const QString& company, Geometry pathData,
                                             const QString& id)
{
    auto signature = std::make_shared<Signature>();
    signature->_id = id;
    signature->_name = name;
    signature->_company = company;
    signature->_path->SetData(std::move(pathData));
    signature->_path->SetFill(Color(0xFF000000u));
    return signature;
}

std::shared_ptr<Signature> Signature::Create(const QString& title, Geometry pathData, Color fill)
{
    return Create(title, std::move(pathData), fill, NewId());
}

std::shared_ptr<Signature> Signature::Create(const QString& title, Geometry pathData, Color fill, const QString& id)
{
    auto signature = std::make_shared<Signature>();
    signature->_id = id;
    signature->_name = title;
    signature->_path->SetData(std::move(pathData));
    // The zero thickness is what leaves the outline out; no stroke colour is set.
    signature->_path->SetStrokeThickness(UFloat(0));
    signature->_path->SetFill(fill);
    return signature;
}

std::shared_ptr<Signature> Signature::Create(const QString& title, Geometry pathData, Color fill, Color stroke,
                                             double strokeThickness)
{
    return Create(title, QStringLiteral(""), std::move(pathData), fill, stroke, strokeThickness, 100.0, 40.0, NewId());
}

std::shared_ptr<Signature> Signature::Create(const QString& name, const QString& company, Geometry pathData,
                                             Color fillColor, Color strokeColor, double strokeThickness, double width,
                                             double height, const QString& id)
{
    // Checked before anything is made.
    const Shared::Types::Geometry::Dimensions size{UDouble(width), UDouble(height)};
    // A thickness that UFloat rejects throws here, before the caller's geometry is altered below.
    const UFloat thickness(static_cast<float>(strokeThickness));
    // Changes the geometry object the caller shares, not a copy, so its other holders see the new
    // rule too. It must come before pathData is moved into the path; a null geometry skips this
    // step.
    if (pathData)
        pathData->SetFillRule(Shared::Types::Geometry::Enumerations::FillRule2D::Nonzero);
    auto signature = std::make_shared<Signature>();
    signature->_id = id;
    signature->_name = name;
    signature->_company = company;
    signature->_path->SetData(std::move(pathData));
    signature->_path->SetFill(fillColor);
    signature->_path->SetStrokeThickness(thickness);
    signature->_path->SetStroke(strokeColor);
    signature->_path->SetSize(size);
    return signature;
}

} // namespace Kestrova
