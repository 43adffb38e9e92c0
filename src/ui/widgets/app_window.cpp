/*
 * Probes OpenGL to choose between hardware and software drawing, and loads the main QML window and
 * attaches it to the app frame. Qt takes the graphics API only before the first window is built,
 * so ChooseRenderer must run before OpenAppWindow.
 */
#include "ui/widgets/app_window.h"

#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>
#include <QtGui/QOpenGLFunctions>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuick/QQuickWindow>

#include "app/app_frame.h"
#include "base/log.h"
#include "ui/widgets/glow_provider.h"

// Static QML plugins need these references, or the linker may drop them and their types.
Q_IMPORT_QML_PLUGIN(Zelk_AppPlugin)
Q_IMPORT_QML_PLUGIN(Zelk_WidgetsPlugin)

namespace zelk {

namespace {

// The renderer string of the default OpenGL context; empty when none can be made.
QString OpenGlRenderer() {
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    // The string can be read only while the context is current; fromLatin1 copies it before
    // doneCurrent.
    const auto* renderer = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QString name = renderer ? QString::fromLatin1(renderer) : QString();
    context.doneCurrent();
    return name;
}

} // namespace

bool ChooseRenderer() {
    // A backend set in the environment wins; false here does not mean that a GPU was found.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        return false;
    QString renderer = OpenGlRenderer();
    static const QStringList software = {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"};
    // Matches part of the name, so "llvmpipe (LLVM, 256 bits)" counts as software, as does an
    // empty name.
    bool noGpu =
        renderer.isEmpty() || std::any_of(software.begin(), software.end(), [&](const QString& name) {
            return renderer.contains(name, Qt::CaseInsensitive);
        });
    if (noGpu) {
        Log::Info("No graphics processor answers ({0}); drawing in software",
                  renderer.isEmpty() ? std::string("no OpenGL") : renderer.toStdString());
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    return noGpu;
}

QQuickWindow* OpenAppWindow(QQmlApplicationEngine& engine) {
    engine.addImportPath("qrc:/qt/qml");
    // The engine takes ownership of the provider, which must be there before the QML asks for its
    // images.
    engine.addImageProvider("glow", new GlowProvider());
    engine.load(QUrl("qrc:/qt/qml/Zelk/Widgets/AppWindow.qml"));
    QQuickWindow* window = nullptr;
    // A failed load leaves no root objects, so window stays null.
    for (QObject* root : engine.rootObjects())
        if ((window = qobject_cast<QQuickWindow*>(root)))
            break;
    if (!window) {
        Log::Error("The game's window did not load");
        return nullptr;
    }
    AppFrame::Instance().Attach(window);
    return window;
}

} // namespace zelk
