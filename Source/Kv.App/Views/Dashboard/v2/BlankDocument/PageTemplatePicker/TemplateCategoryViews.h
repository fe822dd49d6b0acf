#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>

#include <memory>

class QQmlEngine;

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

class TemplateNotetakingViewModel;
class TemplateGridsNGraphsViewModel;
class TemplateMusicViewModel;

// A category page's QML view over its view model, registered with the view
// model's theme service. The view model lives as long as the view. Throws
// InvalidOperationException with the engine's errors when the markup does
// not load.
class TemplateCategoryView
{
public:
    virtual ~TemplateCategoryView();
    TemplateCategoryView(const TemplateCategoryView&) = delete;
    TemplateCategoryView& operator=(const TemplateCategoryView&) = delete;

    QQuickItem* Item() const { return _item; }

    // Where the views' markup lies.
    static constexpr const char* ViewsUrl = "qrc:/Kestrova/App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/";

protected:
    TemplateCategoryView(QQmlEngine& engine, const QString& file, QObject* bridge, std::shared_ptr<void> viewModel);

    std::shared_ptr<void> _viewModel;
    std::unique_ptr<QObject> _bridge;
    QPointer<QQuickItem> _item;
};

class TemplateNotetakingView final : public TemplateCategoryView
{
public:
    TemplateNotetakingView(QQmlEngine& engine, std::shared_ptr<TemplateNotetakingViewModel> viewModel);
    const std::shared_ptr<TemplateNotetakingViewModel>& ViewModel() const { return _typed; }

private:
    std::shared_ptr<TemplateNotetakingViewModel> _typed;
};

class TemplateGridsNGraphsView final : public TemplateCategoryView
{
public:
    TemplateGridsNGraphsView(QQmlEngine& engine, std::shared_ptr<TemplateGridsNGraphsViewModel> viewModel);
    const std::shared_ptr<TemplateGridsNGraphsViewModel>& ViewModel() const { return _typed; }

private:
    std::shared_ptr<TemplateGridsNGraphsViewModel> _typed;
};

class TemplateMusicView final : public TemplateCategoryView
{
public:
    TemplateMusicView(QQmlEngine& engine, std::shared_ptr<TemplateMusicViewModel> viewModel);
    const std::shared_ptr<TemplateMusicViewModel>& ViewModel() const { return _typed; }

private:
    std::shared_ptr<TemplateMusicViewModel> _typed;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker
