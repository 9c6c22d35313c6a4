// The print-row routines the invoice and delivery-note listings share.
#include "sales/FilasImpresionVenta.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduValoresListado.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/DataSet.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <QList>
#include <QString>
#include <QStringList>

using namespace valoreslistado;

namespace filasimpresion {

namespace {


// The text without its leading characters of code 32 or below.
QString SinInicioEnBlanco(const QString &Texto)
{
    // Codes up to 32 take in the space, the tab and both line-break characters. The size test
    // comes first, so an empty text is never indexed.
    int i = 0;
    while (i < Texto.size() && Texto.at(i).unicode() <= 32) ++i;
    // A text made only of blanks leaves i at its size, and the result is then empty.
    return Texto.mid(i);
}

// The rows of a statement's answer split at "|" into component and quantity.
QList<TComponente> LeerComponentes(const QString &Respuesta)
{
    QList<TComponente> r;
    // The error text has to be dropped here, or it would be split below and returned as a
    // component.
    if (Respuesta.startsWith(QLatin1String("Error"))) return r;
    // Empty rows are skipped, so a closing line break adds nothing: "A1|2", a break, "B7|4" and a
    // break give A1 with 2 and B7 with 4.
    for (const QString &fila : Respuesta.split(kCRLF, Qt::SkipEmptyParts))
        r << TComponente{fila.section(u'|', 0, 0), ConvertirTextoEnReal(fila.section(u'|', 1, 1), QString())};
    return r;
}

} // namespace

// Columnas must hold at least Total entries, since the loop has no other bound. Columns are
// numbered from 1 in array order, so moving an entry changes its "/C/n/" number.
QString DefinicionTabla(const QString &Cabecera, const char *const *Columnas, int Total, const QString &Indice)
{
    QString script = Cabecera + kCRLF;
    for (int n = 0; n < Total; ++n)
        script += QStringLiteral("/C/%1/").arg(n + 1) + QString::fromLatin1(Columnas[n]) + u'/' + kCRLF;
    return script + Indice + kCRLF;
}

QString Membrete(const QString &Nombre, const QString &RazonSocial, const QString &Direccion, const QString &CodigoPostal,
                 const QString &Poblacion, const QString &Provincia, const QString &Pais)
{
    QString membrete = Nombre + kCRLF + RazonSocial + kCRLF + Direccion + kCRLF + CodigoPostal + u' '
                       + Poblacion + kCRLF + Provincia + u' ' + Pais;
    // An empty separator must not reach replace, because Qt would then insert a line break around
    // every character.
    const QString separador = ModuloDatos ? ModuloDatos->ValorParamGenerales(QStringLiteral("CaracterSeparadorCRLF")) : QString();
    if (!separador.isEmpty()) membrete.replace(separador, kCRLF);
    // This comes after the separator is converted, so breaks that came from it are collapsed too.
    // With an empty RazonSocial, the name is followed by two breaks, which become one, and the
    // address stands directly below the name.
    membrete.replace(kCRLF + kCRLF, kCRLF);
    return membrete;
}

QString PorcentajeImpreso(double Valor)
{
    return Valor != 0 ? FloatToStr(Valor) + u'%' : QString();
}

bool ControlSerieArticulo(const QString &Articulo)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT ControlNumerosSerie FROM ARTICULO WHERE Codigo = ") + Entrecomillar(Articulo), QStringLiteral("Database"),
        QString());
    // Only the first row counts. An empty answer or an error text differs from "SI", so both read
    // as no control.
    return r.section(kCRLF, 0, 0).trimmed() == QLatin1String("SI");
}

// Called once per print line with the same Mercancias, this gathers the goods codes that
// EscribirCodigosMercancia later writes into the document row. The list is only added to here, and
// neither Edit nor Post is called on Linea.
void EscribirCodigosArticulo(TDataSet *Linea, int CodigoCliente, const QString &Articulo, QStringList &Mercancias)
{
    if (Articulo.isEmpty() || !ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ARTICULO"), Articulo, QString()))
        return;
    // The customer's codes go in first because the article's own CodigoAlternativo, further down,
    // only fills a field still empty. Without the warehouse module this step is skipped and the
    // article's codes are still written.
    if (MDAlmacen) {
        const QStringList campos{QStringLiteral("NumeroPlano"), QStringLiteral("CodigoAlternativo"), QStringLiteral("CodigoEAN"),
                                 QStringLiteral("VersionAlternativa")};
        for (const QString &campo : campos) {
            // The try is inside the loop, so a field that fails is left as it was and the
            // remaining ones are still handled.
            try {
                const Variant v = MDAlmacen->MirarEspecificacionCliente(CodigoCliente, Articulo, campo);
                // The answer may be a list of values or a single one; of a list only the first is
                // used, and an empty list writes an empty text.
                EscribirTexto(Linea, campo, v.isArray() ? (v.count() > 0 ? v[0].toString() : QString()) : v.toString());
            } catch (const std::exception &) {
            }
        }
    }
    const QString deArticulo = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT CodigoMercancia, CodigoAlternativo FROM ARTICULO WHERE Codigo = ") + Entrecomillar(Articulo),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    // An error text becomes an empty row, so that no piece of it is taken for a goods code or an
    // alternative code.
    const QString fila = deArticulo.startsWith(QLatin1String("Error")) ? QString() : deArticulo.section(kCRLF, 0, 0);
    const QString mercancia = fila.section(u'|', 0, 0).trimmed();
    if (!mercancia.isEmpty() && !Mercancias.contains(mercancia)) Mercancias << mercancia;
    // The field is read back from the print line, not from a variable, so whatever the customer's
    // record put there wins.
    if (TextoCampo(Linea, QStringLiteral("CodigoAlternativo")).isEmpty())
        EscribirTexto(Linea, QStringLiteral("CodigoAlternativo"), fila.section(u'|', 1, 1));
    const QString alternativo = TextoCampo(Linea, QStringLiteral("CodigoAlternativo"));
    // This field gets a value in either case: an article "P10" without any alternative code leaves
    // CodigoAlternativo empty and puts "P10" here.
    Escribir(Linea, QStringLiteral("CodigoAlternativo2"), Variant(alternativo.isEmpty() ? Articulo : alternativo));
}

void EscribirCodigosMercancia(TKRMTable *Documento, QStringList Mercancias)
{
    // Without goods codes the document row is not even put into edit mode, and its field keeps its
    // value.
    if (Mercancias.isEmpty()) return;
    // The list is passed by value, so sorting leaves the caller's order alone. It is a text sort:
    // "1000" comes before "200".
    Mercancias.sort();
    try {
        Documento->Edit();
        Escribir(Documento, QStringLiteral("CodigoMercancia"), Variant(Mercancias.join(kCRLF)));
        Documento->Post();
    } catch (const std::exception &) {
        // Cancel gets its own try because it may throw as well, and a failed write of these codes
        // must not stop the listing.
        try {
            Documento->Cancel();
        } catch (const std::exception &) {
        }
    }
}

QList<TComponente> ComponentesLinea(int NumeroAlbaran, int Linea, const QString &Articulo, const QString &Version,
                                    const QString &DescripcionAmpliada)
{
    // The reference to a work order decides alone: if that order has no rows in UDADCOM the result
    // is empty, and the routes below are not tried.
    if (EsReferenciaOT(DescripcionAmpliada))
        return LeerComponentes(TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT CodigoArticulo, Cantidad   FROM UDADCOM   WHERE NumeroOrden = ")
                + QString::number(ConvertirTextoEnEntero(ObtenerParteReferencia(QStringLiteral("OT"), DescripcionAmpliada).trimmed())),
            QStringLiteral("Database"), QString()));
    const QString auxiliar = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT C.CodigoComponente, C.Cantidad   FROM LALBARAN A   JOIN LPEDIDO P ON A.NumeroRegistro = "
                       "P.NumeroRegistro AND                     A.LineaRegistro = P.Linea   JOIN LOFERTA O ON "
                       "P.NumeroOferta = O.NumeroOferta AND                     P.LineaOferta = O.Linea   JOIN RUTAAUX R "
                       "ON CAST(O.NumeroOferta AS VARCHAR(8))+")
            + Entrecomillar(QStringLiteral("/"))
            + QStringLiteral("+                    CAST(O.Linea AS VARCHAR(8)) = R.NumeroDocumento   JOIN COMPOAUX C ON "
                             "R.NumeroDocumento = C.NumeroDocumento AND                      R.CodigoArticulo = "
                             "C.CodigoArticulo AND                      (R.CodigoRuta = C.CodigoRuta OR                      "
                             " (R.CodigoRuta IS NULL AND C.CodigoRuta IS NULL))   WHERE A.NumeroAlbaran = ")
            + QString::number(NumeroAlbaran) + QStringLiteral(" AND         A.Linea = ") + QString::number(Linea)
            + QStringLiteral("        AND R.Version = ") + Entrecomillar(Version),
        QStringLiteral("Database"), QString());
    // Both a failure and an answer without rows lead on to the article's standard route.
    if (!auxiliar.startsWith(QLatin1String("Error")) && !auxiliar.trimmed().isEmpty()) return LeerComponentes(auxiliar);
    // COMPONEN is keyed by route, not by version, so the version is translated first.
    const QString ruta = MDAlmacen ? MDAlmacen->VersionARuta(Articulo, Version, QString()) : QString();
    return LeerComponentes(TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT CodigoComponente, Cantidad   FROM COMPONEN   WHERE CodigoArticulo = ") + Entrecomillar(Articulo)
            + QStringLiteral("  AND CodigoRuta = ") + Entrecomillar(ruta),
        QStringLiteral("Database"), QString()));
}

QString DescripcionComponente(const QString &Articulo)
{
    if (!ModuloDatos || !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("ARTICULO"), Articulo, QString())) return QString();
    return almacen::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO  WHERE Codigo = ") + Entrecomillar(Articulo));
}

TPedidoLinea LeerPedido(int NumeroRegistro)
{
    TPedidoLinea p;
    // The order of the tests matters: number 0 ends here without a query, and the module is known
    // to exist before it is used. The returned record then still has its default values.
    if (NumeroRegistro == 0 || !ModuloDatos
        || !ModuloDatos->ExisteRegistroSinTabla(QStringLiteral("PEDIDO"), QString::number(NumeroRegistro), QString()))
        return p;
    p.Existe = true;
    // The three statements below share this ending, so they all read the same order.
    const QString donde = QStringLiteral(" FROM PEDIDO  WHERE NumeroRegistro = ") + QString::number(NumeroRegistro);
    p.SuPedido = almacen::PrimerValor(QStringLiteral("SELECT SuPedido") + donde);
    p.Fecha = almacen::PrimeraFecha(QStringLiteral("SELECT Fecha") + donde);
    p.NumeroRegistroWeb = ConvertirTextoEnEntero(almacen::PrimerValor(QStringLiteral("SELECT NumeroRegistroWeb") + donde).trimmed());
    return p;
}

// "A+B++C" gives A and B, since the empty item ends the reading and C is not reached; "+A" gives
// nothing.
QStringList ElementosConfiguracion(const QString &Configuracion)
{
    QStringList r;
    for (const QString &e : Configuracion.split(u'+')) {
        if (e.isEmpty()) break;
        r << e;
    }
    return r;
}

QString TraducidoCliente(const QString &Texto, int CodigoCliente)
{
    // The blanks go before the lookup, so the search uses the bare text. They are not put back,
    // even when no translation is found.
    const QString limpio = SinInicioEnBlanco(Texto);
    const QString idioma =
        almacen::PrimerValor(QStringLiteral("SELECT Idioma   FROM CLIENTE   WHERE Codigo = ") + QString::number(CodigoCliente));
    const QString t = TModuloDatos::GetMsgIdiomaRecursivo(limpio, QString(), idioma, QStringLiteral("BuscarEnBD"));
    return t.isEmpty() ? limpio : t;
}

} // namespace filasimpresion
