#pragma once

#include "Kv.App/Framework/Views/Enums.h"

#include <QList>
#include <QPointer>
#include <QQmlComponent>

#include <memory>

namespace Kestrova::Controls {

// One entry of a template selector: the template for the view models
// whose Id is this mapping's Id. Set once, where the view is written.
class ViewMappingBase
{
public:
    virtual ~ViewMappingBase() = default;

    int Id() const { return _id; }
    void SetId(int value) { _id = value; }
    QQmlComponent* Template() const { return _template; }
    void SetTemplate(QQmlComponent* value) { _template = value; }
    bool IsDataBound() const { return _isDataBound; }
    void SetIsDataBound(bool value) { _isDataBound = value; }

private:
    int _id = 0;
    QPointer<QQmlComponent> _template;
    bool _isDataBound = false;
};

// A mapping written by view type: Type and Id are one value.
class ViewMapping final : public ViewMappingBase
{
public:
    ViewMapping() { SetIsDataBound(true); }

    Framework::Views::ViewType Type() const { return static_cast<Framework::Views::ViewType>(Id()); }
    void SetType(Framework::Views::ViewType value) { SetId(static_cast<int>(value)); }
};

// The mappings of one selector or region, in the order they were written;
// the first with a matching Id wins.
class ViewMappingCollection : public QList<std::shared_ptr<ViewMappingBase>>
{
public:
    using QList<std::shared_ptr<ViewMappingBase>>::QList;
    ViewMappingCollection() = default;
};

// A key of any type and the style (a component) for it.
template <typename TKey>
struct KeyStylePair
{
    TKey Key{};
    QPointer<QQmlComponent> Value;
};

} // namespace Kestrova::Controls
