// The shared helpers of the pre-invoicing checks: findings, statements and the HTML report.
#include "sales/FactmoduValidaciones.h"
#include "sales/FactmoduSentenciasGuardadas.h"

#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduSentenciaValores.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"

namespace validacionfacturas {

namespace {

// The indent is HTML non-breaking spaces because a browser would collapse plain leading blanks in
// the finished report.
const QString kSangria = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;");

// The reason of a failed statement without the kernel's generic preamble.
QString MotivoFallo(const QString &Texto)
{
    // The cut is at the first occurrence of the marker, so "Fallo. Motivo: tabla bloqueada" gives
    // "tabla bloqueada"; a text without the marker comes back whole, and no reason is lost.
    const QString marca = QStringLiteral("Motivo: ");
    const qsizetype p = Texto.indexOf(marca);
    return p < 0 ? Texto : Texto.mid(p + marca.size());
}

} // namespace

// The prefix is what EnsamblarInforme sorts findings by, and the closing kFinLinea lets callers
// append one finding after another with +=. Texto should hold no kFinLinea of its own: the part
// after it would have no prefix and would be left out of the report.
QString Error(const QString &Texto)
{
    return QStringLiteral("$Error$ - ") + Texto + kFinLinea;
}

QString Aviso(const QString &Texto)
{
    return QStringLiteral("$Warning$ - ") + Texto + kFinLinea;
}

// Returns a fragment with neither prefix nor line end, so it has to go inside a text passed to
// Error or Aviso to reach the report.
QString Sujeto(const QString &Etiqueta, const QString &Valor)
{
    return TfGENEINIC::FmtTextoHTML(QStringLiteral("Negrita"), Etiqueta)
        + TfGENEINIC::FmtTextoHTML(QStringLiteral("Negrita,Color=Rojo"), Valor);
}

QString Azul(const QString &Texto)
{
    return TfGENEINIC::FmtTextoHTML(QStringLiteral("Color=Azul"), Texto);
}

namespace {

// Consultar, through the statement the module keeps for the text when Guardada.
QString ConsultarSentencia(const QString &Sentencia, const QString &BaseDatos, const QString &Opciones, QString &Hallazgos, bool *Fallida,
                           const QHash<QString, Variant> &Valores, bool Guardada)
{
    bool fallida = false;
    // The options are a comma-separated list: "FormatoINI" becomes "FormatoINI,Silenciosa", and an
    // empty list gets no leading comma.
    const QString opciones = Opciones.isEmpty() ? QStringLiteral("Silenciosa") : Opciones + QStringLiteral(",Silenciosa");
    // On failure the returned text is the failure message, not data, so it must not reach the
    // caller as a result.
    const QString texto = Guardada ? facturacion::EjecutarSentenciaGuardada(Sentencia, BaseDatos, opciones, Valores, fallida)
                                   : EjecutarSentenciaSQLConValores(Sentencia, BaseDatos, opciones, Valores, fallida);
    // Written on success too, so callers need not initialise it. It is also what tells a failed
    // statement from one that returned nothing, as both give an empty string.
    if (Fallida) *Fallida = fallida;
    if (!fallida) return texto;
    Hallazgos += Error(MotivoFallo(texto).trimmed());
    return QString();
}

} // namespace

QString Consultar(const QString &Sentencia, const QString &BaseDatos, const QString &Opciones, QString &Hallazgos, bool *Fallida,
                  const QHash<QString, Variant> &Valores)
{
    // A statement with values bound is the same text for every document: the module keeps it.
    return ConsultarSentencia(Sentencia, BaseDatos, Opciones, Hallazgos, Fallida, Valores, !Valores.isEmpty());
}

TSerieDocumento SerieDeDocumento(int Numero)
{
    // The inner SELECT has no FROM and so yields exactly one row, with 0 when the function returns
    // null. The LEFT JOIN keeps that row when SERIE has no such code, leaving Funcion null.
    TSentenciaRepetida sentencia(QStringLiteral("SELECT G.Serie, S.Funcion   FROM (SELECT ISNULL(dbo.fnPralix_GetSerie(:Numero, ''), 0) AS Serie) G "
                                                "  LEFT JOIN SERIE S     ON S.Codigo = G.Serie"),
                                 QStringLiteral("Database"), QString());
    bool fallida = false;
    const QList<Variant> fila = sentencia.EjecutarFila({{QStringLiteral("Numero"), Variant(Numero)}}, fallida);
    TSerieDocumento serie;
    // A failure gives the default TSerieDocumento and adds no finding, since this function has no
    // list to add it to.
    if (fallida || fila.size() < 2) return serie;
    serie.Codigo = fila.at(0).toInt();
    serie.Funcion = fila.at(1).toString();
    return serie;
}

QString ConsultarFila(const QString &Sentencia, QString &Hallazgos, const QHash<QString, Variant> &Valores, bool *Fallida)
{
    const QString texto = Consultar(Sentencia, QStringLiteral("Database"), QStringLiteral("FormatoINI"), Hallazgos, Fallida, Valores);
    // The first row, its "Name=Value" columns (joined by "·") one a line.
    const qsizetype fin = texto.indexOf(kFinLinea);
    // A result without a line end is a single row and is taken whole; an empty one, as after a
    // failure, stays empty.
    QString fila = fin < 0 ? texto : texto.left(fin);
    return fila.replace(QChar(0x00B7), kFinLinea);
}

// A failed statement also gives an empty list; its only trace is the error added to Hallazgos.
QList<QStringList> ConsultarFilas(const QString &Sentencia, const QString &BaseDatos, QString &Hallazgos)
{
    QList<QStringList> filas;
    // The work table's statement names the table, the same for every document of a run.
    QString texto = ConsultarSentencia(Sentencia, BaseDatos, QString(), Hallazgos, nullptr, {}, true);
    while (texto.endsWith(kFinLinea)) texto.chop(2);
    // Needed because splitting an empty text yields one empty piece, which would look like a row
    // with one blank column.
    if (texto.isEmpty()) return filas;
    // Empty columns keep their place: "7||SI" gives three fields, the second one empty.
    for (const QString &linea : texto.split(kFinLinea)) filas << linea.split(u'|');
    return filas;
}

QString RevisionCertificado(bool Valido, TDateTime Expiracion, const QString &Mensaje, TDateTime Hoy)
{
    // Checked first, so an invalid certificate gives only the error, never the expiry warning as
    // well.
    if (!Valido)
        return Error(Mensaje + QStringLiteral(" (Fecha de expiración: ") + DateTimeToStr(Expiracion) + u')');
    // The limit itself does not warn: with Hoy at 15 March, an expiry on 14 April does, and one on
    // 15 April at the same time of day does not.
    if (Expiracion < IncMonth(Hoy, 1))
        return Aviso(QStringLiteral("Revise su certificado. La fecha de caducidad está próxima a su expiración."));
    return QString();
}

// An empty result means there is nothing to show. That covers findings without a known prefix as
// well, because the title is added only once some error or warning has been kept.
QString EnsamblarInforme(const QString &Hallazgos, TTituloInforme Titulo)
{
    if (Hallazgos.isEmpty()) return QString();
    const bool general = Titulo == TTituloInforme::General;
    // 1. Repeats go, the first kept.
    const QString unicos = EliminarDuplicados(Hallazgos, kFinLinea);
    // 2. Errors and warnings by their case-sensitive prefix; anything else is dropped.
    QString errores, avisos;
    // The kFinLinea that ends the last finding leaves an empty last piece here; it matches neither
    // prefix and drops out.
    for (const QString &h : unicos.split(kFinLinea)) {
        if (h.startsWith(QLatin1String("$Error$")))
            errores += kSangria + (general ? QStringLiteral("<font color=\"red\">") : QStringLiteral("<font color=\"black\">")) + h
                + QStringLiteral("</font>") + kFinLinea;
        else if (h.startsWith(QLatin1String("$Warning$")))
            avisos += kSangria + QStringLiteral("<font color=\"orange\">") + h + QStringLiteral("</font>") + kFinLinea;
    }
    // 3. and 4.
    QString informe;
    if (!errores.isEmpty())
        informe += kFinLinea
            + TfGENEINIC::FmtTextoHTML(QStringLiteral("Color=Rojo"),
                                       QStringLiteral("Los siguientes errores deben subsanarse antes de continuar con el proceso:"))
            + kFinLinea + kFinLinea + errores;
    if (!avisos.isEmpty())
        informe += kFinLinea + QStringLiteral("Los siguientes avisos puede que deban tenerse en cuenta antes de continuar con el proceso:")
            + kFinLinea + kFinLinea + avisos;
    // 5.
    if (informe.trimmed().isEmpty()) return QString();
    const int tamano = NucleoRequerido("TfGENEINIC.ScaleValue").ScaleValue(2);
    const QString titulo = general
        ? QStringLiteral("  <center><b><font color=\"blue\">INFORME DE VALIDACIÓN PREVIA DE FACTURACIÓN</font></b></center>")
        : QStringLiteral("  <center><b><font color=\"blue\">INFORME DE VALIDACIÓN PREVIA DE FACTURACIÓN PROVISIONAL</font></b></center>");
    // The title goes in after the emptiness check above; added earlier, it would make every report
    // look non-empty.
    informe = QStringLiteral("<font face=\"Segoe UI\" size=\" ") + QString::number(tamano) + QStringLiteral("\">") + titulo
        + QStringLiteral("<hr>") + informe + QStringLiteral("</font>");
    // Comes last because the split into findings and the blocks built from them all rely on
    // kFinLinea; from here on the text is HTML only.
    informe.replace(kFinLinea, QStringLiteral("<br>"));
    return informe;
}

QString ParametroGeneral(const QString &Nombre)
{
    return ModuloDatosRequerido("TModuloDatos.ParamGenerales").ValorParamGenerales(Nombre);
}

// Only the exact text "SI" counts as yes; an empty value, "si" or "SI" with blanks around it
// counts as no. ConVRX follows the same rule.
bool ConTicketBAI()
{
    return ParametroGeneral(QStringLiteral("TieneTicketBAI")) == QLatin1String("SI");
}

bool ConVRX()
{
    return ParametroGeneral(QStringLiteral("TieneVRX")) == QLatin1String("SI");
}

} // namespace validacionfacturas
