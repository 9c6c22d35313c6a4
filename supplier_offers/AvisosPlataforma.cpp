#include "supplier_offers/AvisosPlataforma.h"

#include <QString>

#include <cstdio>
#include <cstring>

namespace {

// Notices the platform library writes in its default category.
const char *const kAvisosSinCategoria[] = {
    "This plugin does not support ",
    "XDG_RUNTIME_DIR not set",
    "QStandardPaths: runtime directory",
    "QStandardPaths: wrong permissions on runtime directory",
    "Could not connect to any X display",
    // The web engine of the user dashboard.
    "Sandboxing disabled by user",
    "WebEngineContext used before QtWebEngineCore::initialize()",
    "No suitable graphics backend found",
};

QtMessageHandler &HandlerAnterior()
{
    static QtMessageHandler anterior = nullptr;
    return anterior;
}

void Filtrar(QtMsgType tipo, const QMessageLogContext &contexto, const QString &texto)
{
    if (EsAvisoDePlataforma(tipo, contexto.category, texto)) return;
    if (QtMessageHandler anterior = HandlerAnterior()) {
        anterior(tipo, contexto, texto);
        return;
    }
    std::fprintf(stderr, "%s\n", qFormatLogMessage(tipo, contexto, texto).toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

bool EsAvisoDePlataforma(QtMsgType Tipo, const char *Categoria, const QString &Texto)
{
    if (Tipo == QtFatalMsg) return false;
    if (Categoria && std::strncmp(Categoria, "qt.", 3) == 0) return true;
    if (Categoria && std::strcmp(Categoria, "default") != 0) return false;
    for (const char *aviso : kAvisosSinCategoria)
        if (Texto.contains(QLatin1String(aviso))) return true;
    return false;
}

void FiltrarAvisosPlataforma()
{
    QtMessageHandler anterior = qInstallMessageHandler(Filtrar);
    if (anterior != Filtrar) HandlerAnterior() = anterior;
}
