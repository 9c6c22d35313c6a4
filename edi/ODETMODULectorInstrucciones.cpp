// The instruction-driven run shared by the EDIFACT, VDA 4905 and X12 readers.
#include "edi/ODETMODULectorInstrucciones.h"

#include "edi/ODETMODU.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

#include <QRegularExpression>

QList<TInstruccionEDI> LeerInstruccionesEDI(const QString &Texto)
{
    static const QStringList secciones{QStringLiteral("[SISTEMA]"),        QStringLiteral("[CABECERA]"),
                                       QStringLiteral("[LINEAS_CABECERA]"), QStringLiteral("[LINEAS_LINEAS]"),
                                       QStringLiteral("[LINEAS_PIE]"),      QStringLiteral("[LINEAS]")};
    QList<TInstruccionEDI> r;
    QString seccion;
    QString texto = Texto;
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QString linea : texto.split(u'\n')) {
        linea = linea.trimmed();
        if (linea.isEmpty()) continue;
        if (linea.startsWith(u'[')) {
            if (secciones.contains(linea)) seccion = linea.mid(1, linea.size() - 2);
            continue;
        }
        const qsizetype igual = linea.indexOf(u'=');
        if (igual <= 0) continue;
        TInstruccionEDI i;
        i.Seccion = seccion;
        i.Campo = linea.left(igual).trimmed();
        const QStringList partes = linea.mid(igual + 1).trimmed().split(u'.');
        i.Etiqueta = partes.value(0);
        for (qsizetype n = 1; n < partes.size(); ++n) i.Numeros << partes[n].trimmed().toInt();
        if (i.Etiqueta.isEmpty()) continue;
        r << i;
    }
    return r;
}

double NumeroMensajeEDI(const QString &Texto)
{
    QString t = Texto;
    t.remove(u' ');
    t.replace(u',', u'.');
    bool ok = false;
    // Invariant: exchange files fix the decimal separator.
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

TDateTime FechaMensajeEDI(const QString &Texto)
{
    QString t = Texto.trimmed();
    t.remove(u'-');
    t.remove(u'/');
    if (t.isEmpty()) return 0;
    for (const QChar c : t)
        if (!c.isDigit()) return 0;
    return ConvertirTextoEnFecha(t);
}

TLectorInstruccionesEDI::TLectorInstruccionesEDI(TMDOdette &Modulo, TSintaxis Sintaxis,
                                                 const QString &CodigoConfiguracionEDI,
                                                 const QString &NombreFicheroMensaje, const QString &CodigoCliente)
    : Modulo(Modulo), Sintaxis(Sintaxis), CodigoConfiguracion(CodigoConfiguracionEDI), Fichero(NombreFicheroMensaje),
      Cliente(CodigoCliente)
{
}

QString TLectorInstruccionesEDI::Ejecutar(const QString &Titulo, const QString &AvisoVacio)
{
    MostrarProgreso(QStringLiteral("ON"), Titulo, QStringLiteral("Generando..."), QString());
    struct Cierre
    {
        const QString &titulo;
        ~Cierre() { MostrarProgreso(QStringLiteral("OFF"), titulo, QString(), QString()); }
    } cierre{Titulo};
    QStringList lineas;
    QString motivo;
    if (!TMDOdette::LeerLineasMensaje(Fichero, lineas, motivo)) {
        MensajeSegunSilencio(motivo);
        return QString();
    }
    const QList<TInstruccionEDI> instrucciones = LeerInstruccionesEDI(TMDOdette::MemoEDI(
        QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = ") + Entrecomillar(CodigoConfiguracion)));
    try {
        for (const QString &unidad : Unidades(lineas)) {
            for (const TInstruccionEDI &instruccion : instrucciones) {
                if (!unidad.startsWith(instruccion.Etiqueta)) continue;
                const QString valor = Valor(unidad, instruccion);
                if (valor.isEmpty()) continue;
                Aplicar(unidad, instruccion, valor);
            }
            UnidadLeida(unidad);
        }
    } catch (const EConvertError &e) {
        // A message date that does not read stops the run; what was stored stays.
        MensajeSegunSilencio(e.Message());
    }
    if (Resultado.isEmpty()) MensajeSegunSilencio(AvisoVacio);
    return Resultado;
}

void TLectorInstruccionesEDI::Aplicar(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor)
{
    if (Instruccion.Seccion == QLatin1String("CABECERA")) Cabecera(Instruccion, Valor);
    else if (Instruccion.Seccion == QLatin1String("LINEAS_CABECERA")) LineasCabecera(Instruccion, Valor);
    else if (Instruccion.Seccion == QLatin1String("LINEAS_LINEAS")) LineasLineas(Unidad, Instruccion, Valor);
    else if (Instruccion.Seccion == QLatin1String("LINEAS_PIE")) LineasPie(Instruccion, Valor);
}

void TLectorInstruccionesEDI::Cabecera(const TInstruccionEDI &Instruccion, const QString &Valor)
{
    const QString &campo = Instruccion.Campo;
    if (campo == QLatin1String("NumeroMensaje")) {
        NumeroMensaje = Modulo.ComprobarNumeroMensajeOcupado(Valor);
        if (!NumeroMensaje.isEmpty()) Numeros << NumeroMensaje;
        if (Sintaxis == TSintaxis::Edifact) FechaMensaje.clear();
        if (Sintaxis != TSintaxis::Vda) FechaEntregaCabecera = 0;
    } else if (campo == QLatin1String("FechaMensaje")) {
        const TDateTime f = FechaMensajeEDI(Valor);
        FechaMensaje = f == 0 ? QString() : DateToStr(f);
    } else if (campo == QLatin1String("FechaEntrega") && Sintaxis != TSintaxis::Vda) {
        FechaEntregaCabecera = FechaMensajeEDI(Valor);
    } else if (campo == QLatin1String("FormatoMensaje")) {
        FormatoMensaje = Sintaxis == TSintaxis::X12 && Valor == QLatin1String("PO") ? QStringLiteral("X12 850 PEDIDOS") : Valor;
    } else if (campo == QLatin1String("SuPedido") && Sintaxis != TSintaxis::Vda) {
        SuPedido = Valor;
    } else if (campo == QLatin1String("FinLineaArticulo") && Sintaxis == TSintaxis::Edifact) {
        EtiquetaFinLinea = Instruccion.Etiqueta;
    }
}

bool TLectorInstruccionesEDI::UltimoAlbaranLeido(const QString &Campo, const QString &Valor)
{
    if (Sintaxis == TSintaxis::X12) return false;
    if (Campo == QLatin1String("UltimoAlbaran")) {
        UltimoAlbaran = StrToIntDef(Valor.trimmed(), 0);
    } else if (Campo == QLatin1String("CantidadUltimoAlbaran")) {
        CantidadUltimoAlbaran = NumeroMensajeEDI(Valor);
    } else if (Campo == QLatin1String("FechaUltimoAlbaran")) {
        FechaUltimoAlbaran = FechaMensajeEDI(Valor);
    } else {
        return false;
    }
    return true;
}

void TLectorInstruccionesEDI::LineasCabecera(const TInstruccionEDI &Instruccion, const QString &Valor)
{
    const QString &campo = Instruccion.Campo;
    const bool articulo = campo == QLatin1String("CodigoAlternativo") || campo == QLatin1String("CodigoEAN")
                          || (campo == QLatin1String("CodigoArticulo") && Sintaxis == TSintaxis::X12);
    if (articulo) {
        if (campo == QLatin1String("CodigoAlternativo")) CodigoAlternativo = Valor;
        else if (campo == QLatin1String("CodigoEAN")) CodigoEAN = Valor;
        else CodigoArticulo = Valor;
        Cantidad = 0;
        FechaEntrega = Sintaxis == TSintaxis::Vda ? 0 : FechaEntregaCabecera;
        if (Sintaxis == TSintaxis::Vda)
            for (int i = 0; i < 8; ++i) CantidadesVda[i] = FechasVda[i] = 0;
        SituacionPrograma.clear();
        TipoEntrega.clear();
        UltimoAlbaran = 0;
        CantidadUltimoAlbaran = 0;
        FechaUltimoAlbaran = 0;
        if (campo == QLatin1String("CodigoArticulo") && CodigoAlternativo.isEmpty()) CodigoAlternativoDeArticulo();
        return;
    }
    if (campo == QLatin1String("SuPedido")) {
        SuPedido = Valor;
    } else if (campo == QLatin1String("PuntoDescarga")) {
        PuntoDescarga = Valor;
    } else if (UltimoAlbaranLeido(campo, Valor)) {
    } else if (campo == QLatin1String("CantidadTotalSuministrada") && Sintaxis != TSintaxis::X12) {
        CantidadTotalSuministrada = QString(Valor).remove(u' ');
        Modulo.AgregaOtrosDatosDELINS(NumeroMensaje, QStringLiteral("CantidadTotalSuministrada ") + CodigoAlternativo,
                                      CantidadTotalSuministrada);
    }
}

void TLectorInstruccionesEDI::CodigoAlternativoDeArticulo()
{
    CodigoAlternativo = TMDOdette::PrimerValorEDI(
        QStringLiteral("SELECT TOP 1 CodigoAlternativo FROM CLIEARTI  WHERE CodigoCliente = ") + Entrecomillar(Cliente)
        + QStringLiteral(" AND CodigoArticulo = ") + Entrecomillar(CodigoArticulo) + QStringLiteral(" ORDER BY CodigoAlternativo DESC"));
    if (CodigoAlternativo.isEmpty())
        CodigoAlternativo = TMDOdette::PrimerValorEDI(QStringLiteral("SELECT CodigoAlternativo FROM ARTICULO  WHERE Codigo = ")
                                                      + Entrecomillar(CodigoArticulo));
    if (CodigoAlternativo.isEmpty())
        MensajeSegunSilencio(QStringLiteral("No existe el código alternativo de ") + CodigoArticulo
                             + QStringLiteral(" en el cliente ") + Cliente);
}

void TLectorInstruccionesEDI::LineasPie(const TInstruccionEDI &Instruccion, const QString &Valor)
{
    if (Instruccion.Campo == QLatin1String("CantidadTotalSuministrada")) {
        CantidadTotalSuministrada = QString(Valor).remove(u' ');
        Modulo.AgregaOtrosDatosDELINS(NumeroMensaje,
                                      Sintaxis == TSintaxis::Vda ? QStringLiteral("CantidadTotalSuministrada")
                                                                 : QStringLiteral("CantidadTotalSuministrada ") + CodigoAlternativo,
                                      CantidadTotalSuministrada);
        return;
    }
    // X12 reads no last delivery note, but the footer's rule holds for all three.
    if (!UltimoAlbaranLeido(Instruccion.Campo, Valor)) return;
    if (UltimoAlbaran <= 0 && FechaUltimoAlbaran <= 0 && CantidadUltimoAlbaran <= 0) return;
    TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("UPDATE LDELINS SET UltimoAlbaran = ") + QString::number(UltimoAlbaran) + QStringLiteral(", ")
            + QStringLiteral("FechaUltimoAlbaran = ") + ConvertirVariantEnTexto(Variant::fromDateTime(FechaUltimoAlbaran), QString())
            + QStringLiteral(", ") + QStringLiteral("CantidadUltimoAlbaran = ")
            + ConvertirVariantEnTexto(Variant(CantidadUltimoAlbaran), QString()) + QStringLiteral(" WHERE CodigoAlternativo = ")
            + Entrecomillar(CodigoAlternativo) + QStringLiteral(" AND ") + QStringLiteral("UltimoAlbaran < ")
            + QString::number(UltimoAlbaran),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
}

void TLectorInstruccionesEDI::GrabarLinea(double CantidadLinea, TDateTime FechaLinea, const QString &TipoLinea)
{
    // A message whose number was kept by the stored one is skipped whole.
    if (NumeroMensaje.isEmpty()) return;
    Modulo.GrabarLineaDELINS(Fichero, NumeroMensaje, Cliente, FechaMensaje, FormatoMensaje, PuntoDescarga, SuPedido,
                             CodigoAlternativo, CodigoEAN, TipoLinea, SituacionPrograma, CantidadTotalSuministrada,
                             UltimoAlbaran, CantidadLinea, CantidadUltimoAlbaran, Sintaxis == TSintaxis::X12 ? Precio : 0,
                             FechaLinea, FechaUltimoAlbaran);
    MostrarProgreso(QString(), QString(),
                    QStringLiteral("Grabando linea de mensaje ") + NumeroMensaje + QStringLiteral(" - ") + CodigoAlternativo
                        + QStringLiteral(" - ") + FloatToStr(CantidadLinea) + QStringLiteral(" - ")
                        + ConvertirVariantEnTexto(Variant::fromDateTime(FechaLinea), QStringLiteral("Desentrecomillar")),
                    QString());
}
