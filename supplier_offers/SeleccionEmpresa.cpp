#include "supplier_offers/SeleccionEmpresa.h"

#include "genew/nucleo/Geneinic.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "platform/rtl/Variant.h"

#include <QStringList>

namespace {

const QString kSeparadorOpcion = QStringLiteral(" - ");

QString PrimeraClave(const Variant &elegido)
{
    if (elegido.isNullOrEmpty()) return QString();
    const Variant &clave = elegido.isArray() ? (elegido.count() > 0 ? elegido[0] : Variant::null()) : elegido;
    return clave.isNullOrEmpty() ? QString() : clave.toString().trimmed();
}

// The kernel's option picker over "code - name" lines of the listed companies.
QString ElegirEnLista(const QString &Lista)
{
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT Codigo, Nombre FROM EMPRESA WHERE Codigo IN (") + Lista + QStringLiteral(") ORDER BY Codigo"),
        QStringLiteral("DatabaseGeneral"), QStringLiteral("Silenciosa"));
    if (genemodu::EsTextoError(filas)) return QString();
    QStringList opciones;
    for (const QString &fila : filas.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        opciones << fila.section(u'|', 0, 0).trimmed() + kSeparadorOpcion + fila.section(u'|', 1).trimmed();
    if (opciones.isEmpty()) return QString();
    const QString elegida = fGENEINIC->SeleccionOpciones(QStringLiteral("Titulo=Cambio Empresa\r\nFormato=0,0,400,0"),
                                                         opciones.join(QStringLiteral("\r\n")));
    return elegida.section(kSeparadorOpcion, 0, 0).trimmed();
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
    if (Lista.isEmpty() || !fGENEINIC) return QString();
    if (fGENEINIC->BuscarRegistroConFiltro)
        return PrimeraClave(fGENEINIC->BuscarRegistroConFiltro(
            QStringLiteral("EMPRESA"), 0, QStringLiteral("Codigo IN (") + Lista + u')', QString()));
    return ElegirEnLista(Lista);
}
