#pragma once

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace Kestrova {

// One of the user's saved signatures: a name, an optional company line and
// the drawn path. The path is made with the object and never replaced.
class Signature
{
public:
    using Path2D = Shared::Document::Geometry::Elements::Path2D;
    using Geometry = std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>;
    using Color = Shared::Types::Color::ColorComponents;

    // An empty path, created now.
    Signature();
    Signature(QString id, QString name, std::shared_ptr<Path2D> path, QDateTime createdDate);

    // Without an id a new one is made: 32 hexadecimal digits. A negative
    // width, height or stroke thickness throws ArgumentOutOfRangeException
    // ("value").
    static std::shared_ptr<Signature> Create(const QString& name, const QString& company, Geometry pathData);
    // Filled opaque black.
    static std::shared_ptr<Signature> Create(const QString& name, const QString& company, Geometry pathData,
                                             const QString& id);
    static std::shared_ptr<Signature> Create(const QString& title, Geometry pathData, Color fill);
    // Filled, not stroked.
    static std::shared_ptr<Signature> Create(const QString& title, Geometry pathData, Color fill, const QString& id);
    // 100 by 40, no company.
    static std::shared_ptr<Signature> Create(const QString& title, Geometry pathData, Color fill, Color stroke,
                                             double strokeThickness);
    // The geometry's fill rule becomes Nonzero.
    static std::shared_ptr<Signature> Create(const QString& name, const QString& company, Geometry pathData,
                                             Color fillColor, Color strokeColor, double strokeThickness, double width,
                                             double height, const QString& id);

    static QString NewId();

    const QString& Id() const { return _id; }
    void SetId(const QString& value) { _id = value; }
    const QString& Name() const { return _name; }
    void SetName(const QString& value) { _name = value; }
    const QString& Company() const { return _company; }
    void SetCompany(const QString& value) { _company = value; }
    const std::shared_ptr<Path2D>& Path() const { return _path; }
    const QDateTime& CreatedDate() const { return _createdDate; }

private:
    QString _id;
    QString _name;
    QString _company;
    std::shared_ptr<Path2D> _path;
    QDateTime _createdDate;
};

} // namespace Kestrova
