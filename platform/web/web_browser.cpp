// web_browser.cpp: the placement properties, the browser factory, the home page setting, the options
// dialog and the print target.
#include "platform/web/web_browser.h"

#include "platform/registry/registry_values.h"
#include "platform/text/cp949.h"
#include "platform/web/engine_browser.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QWebEngineUrlScheme>
#include <QWidget>

QT_BEGIN_NAMESPACE
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* context);
QT_END_NAMESPACE

namespace platform {
namespace {

constexpr char kSettingsKey[] = "Software\\Orvane\\LumoWin\\Browser";
constexpr char kHomeValue[] = "Start Page";
constexpr char kDefaultHome[] = "about:blank";

WebBrowserFactory& Factory() {
    static WebBrowserFactory factory;
    return factory;
}

BrowserOptionsHook& OptionsHook() {
    static BrowserOptionsHook hook;
    return hook;
}

PrintSetup& PrintTarget() {
    static PrintSetup setup;
    return setup;
}

// The engine is prepared by the first browser, so that a program loads it only when it first shows a
// page: the service's link schemes are registered (the engine takes them until its first page or
// profile exists), and the engine draws in software, since it could composite through OpenGL only
// with graphics contexts shared from the program's start (which would load a GL driver for every
// window). On a display that offers OpenGL the engine still reads the format of the program's shared
// context as it starts, so one is made here, late, where the program made none.
void PrepareEngine() {
    static const bool prepared = [] {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        if (qt_gl_global_share_context() == nullptr) {
            auto* shared = new QOpenGLContext(QCoreApplication::instance());
            shared->create();
            qt_gl_set_global_share_context(shared);
        }
        for (const char* name : kServiceSchemes) {
            QWebEngineUrlScheme scheme(name);
            scheme.setSyntax(QWebEngineUrlScheme::Syntax::Path);
            scheme.setFlags(QWebEngineUrlScheme::LocalScheme | QWebEngineUrlScheme::LocalAccessAllowed);
            QWebEngineUrlScheme::registerScheme(scheme);
        }
        return true;
    }();
    (void)prepared;
}

} // namespace

WebBrowserFactory SetWebBrowserFactory(WebBrowserFactory factory) {
    std::swap(Factory(), factory);
    return factory;
}

void WebBrowser::PutLeft(long x) {
    QWidget* window = Widget();
    window->move(static_cast<int>(x), window->y());
}

void WebBrowser::PutTop(long y) {
    QWidget* window = Widget();
    window->move(window->x(), static_cast<int>(y));
}

void WebBrowser::PutWidth(long width) {
    QWidget* window = Widget();
    window->resize(static_cast<int>(width), window->height());
}

void WebBrowser::PutHeight(long height) {
    QWidget* window = Widget();
    window->resize(window->width(), static_cast<int>(height));
}

std::unique_ptr<WebBrowser> CreateWebBrowser(QWidget* parent, BrowserGeneration generation,
                                             WebBrowserEvents& events) {
    if (Factory()) {
        return Factory()(parent, generation, events);
    }
    PrepareEngine();
    return std::make_unique<EngineBrowser>(parent, generation, events);
}

std::string BrowserHomePage() {
    const std::string home = ReadRegistryString(HKEY_CURRENT_USER, kSettingsKey, kHomeValue, "");
    return home.empty() ? kDefaultHome : home;
}

void SetBrowserHomePage(const std::string& address) {
    WriteRegistryString(HKEY_CURRENT_USER, kSettingsKey, kHomeValue, address);
}

BrowserOptionsHook SetBrowserOptionsHook(BrowserOptionsHook hook) {
    std::swap(OptionsHook(), hook);
    return hook;
}

std::optional<std::string> AskBrowserOptions(QWidget* parent, const std::string& home) {
    if (OptionsHook()) {
        return OptionsHook()(parent, home);
    }
    bool ok = false;
    const QString text =
        QInputDialog::getText(parent, QStringLiteral("Options"), QStringLiteral("Home page:"),
                              QLineEdit::Normal, FromCp949(home), &ok);
    return ok ? std::optional<std::string>(ToCp949(text.trimmed())) : std::nullopt;
}

void SetBrowserPrintTarget(const PrintSetup& setup) {
    PrintTarget() = setup;
}

const PrintSetup& BrowserPrintTarget() {
    return PrintTarget();
}

} // namespace platform
