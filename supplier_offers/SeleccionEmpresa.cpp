#include "supplier_offers/SeleccionEmpresa.h"

#include "genew/nucleo/Geneinic.h"
#include "platform/rtl/Variant.h"

#include <QStringList>

namespace {

QString PrimeraClave(const Variant &elegido)
{
    if (elegido.isNullOrEmpty()) return QString();
    const Variant &clave = elegido.isArray() ? (elegido.count() > 0 ? elegido[0] : Variant::null()) : elegido;
    return clave.isNullOrEmpty() ? QString() : clave.toString().trimmed();
}

} // namespace

QString ListaEmpresasUsuario(const QString &Empresas)
{
    QStringList codigos;
    for (QString linea : QString(Empresas).replace(u'\r', u'\n').split(u'\n', Qt::SkipEmptyParts)) {
        bool entero = false;
        const int codigo = linea.trimmed().toInt(&entero);
        if (entero) codigos << QString::number(codigo);
    }
    return codigos.join(QStringLiteral(", "));
}

QString SeleccionarEmpresa(const QString &Lista)
{
    if (Lista.isEmpty() || !fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) return QString();
    return PrimeraClave(fGENEINIC->BuscarRegistroConFiltro(QStringLiteral("EMPRESA"), 0,
                                                           QStringLiteral("Codigo IN (") + Lista + u')', QString()));
}
