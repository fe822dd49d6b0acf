// A process that shows a picture given as a data address through the shared
// template engine, as a view without an engine of its own does, then leaves
// by returning from main. It tells the picture's state on stdout and exits 0
// once it was drawn.
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <cstdio>
#include <memory>

namespace {

QByteArray PictureAddress()
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return "data:image/png;base64," + bytes.toBase64();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication app(argc, argv);

    auto* engine = Kestrova::Shared::Services::Controls::TemplateEngine::For(nullptr);
    QQmlComponent component(engine);
    component.setData("import QtQuick\nImage { width: 8; height: 8; source: '" + PictureAddress() + "' }",
                      QUrl(QStringLiteral("qrc:/template-engine-exit-probe.qml")));
    std::unique_ptr<QQuickItem> image(qobject_cast<QQuickItem*>(component.create()));
    if (!image) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 2;
    }
    QQuickWindow window;
    window.resize(16, 16);
    image->setParentItem(window.contentItem());
    window.show();

    // Image.Ready is 1; Error is 3.
    QElapsedTimer waited;
    waited.start();
    while (image->property("status").toInt() != 1 && image->property("status").toInt() != 3 && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    const int status = image->property("status").toInt();
    std::printf("status %d\n", status);
    std::fflush(stdout);
    image.reset();
    return status == 1 ? 0 : 1;
}
