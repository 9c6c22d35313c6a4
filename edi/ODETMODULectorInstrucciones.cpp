// The instruction-driven run shared by the EDIFACT, VDA 4905 and X12 readers.
#include "edi/ODETMODULectorInstrucciones.h"

#include "edi/ODETMODU.h"
#include "genew/modulo/GeneinicValores.h"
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

TLectorInstruccionesEDI::TLectorInstruccionesEDI(TMDOdette &Modulo, TSintaxis Sintaxis,
                                                 const QString &CodigoConfiguracionEDI,
                                                 const QString &NombreFicheroMensaje, const QString &CodigoCliente)
    : Modulo(Modulo), Sintaxis(Sintaxis), CodigoConfiguracion(CodigoConfiguracionEDI), Fichero(NombreFicheroMensaje),
      Cliente(CodigoCliente), Mensajes(Modulo)
{
}

double TLectorInstruccionesEDI::Numero(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor) const
{
    const std::optional<double> v = NumeroEDI(Valor);
    if (!v) throw RechazoNumeroEDI(Instruccion.Campo, Valor, Donde(Unidad), Mensajes.Actual());
    return *v;
}

int TLectorInstruccionesEDI::Entero(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor) const
{
    const std::optional<int> v = EnteroEDI(Valor);
    if (!v) throw RechazoEnteroEDI(Instruccion.Campo, Valor, Donde(Unidad), Mensajes.Actual());
    return *v;
}

TDateTime TLectorInstruccionesEDI::Fecha(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor,
                                         bool SeisAnioMes) const
{
    const std::optional<TDateTime> v = FechaEDI(Valor, FormatoFecha(Unidad, Instruccion), SeisAnioMes);
    if (!v) throw RechazoFechaEDI(Instruccion.Campo, Valor, Donde(Unidad), Mensajes.Actual());
    return *v;
}

QString TLectorInstruccionesEDI::Donde(const QString &Unidad)
{
    constexpr qsizetype kLargo = 80;
    const QString u = Unidad.trimmed();
    return u.size() <= kLargo ? u : u.left(kLargo) + QStringLiteral("…");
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
    // The whole file is read, and every value it carries, before anything of it is written.
    try {
        const QStringList unidades = Unidades(lineas);
        ComprobarUnidades(unidades);
        for (const QString &unidad : unidades) {
            for (const TInstruccionEDI &instruccion : instrucciones) {
                if (!unidad.startsWith(instruccion.Etiqueta)) continue;
                const QString valor = Valor(unidad, instruccion);
                if (valor.isEmpty()) continue;
                Aplicar(unidad, instruccion, valor);
            }
            UnidadLeida(unidad);
        }
        TerminarLinea();
    } catch (const TRechazoFicheroEDI &r) {
        MostrarRechazoFicheroEDI(r);
        return QString();
    }
    return Mensajes.Grabar(AvisoVacio);
}

void TLectorInstruccionesEDI::Aplicar(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor)
{
    if (Instruccion.Seccion == QLatin1String("CABECERA")) Cabecera(Unidad, Instruccion, Valor);
    else if (Instruccion.Seccion == QLatin1String("LINEAS_CABECERA")) LineasCabecera(Unidad, Instruccion, Valor);
    else if (Instruccion.Seccion == QLatin1String("LINEAS_LINEAS")) LineasLineas(Unidad, Instruccion, Valor);
    else if (Instruccion.Seccion == QLatin1String("LINEAS_PIE")) LineasPie(Unidad, Instruccion, Valor);
}

void TLectorInstruccionesEDI::Cabecera(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor)
{
    const QString &campo = Instruccion.Campo;
    if (campo == QLatin1String("NumeroMensaje")) {
        ComprobarAnchoEDI(campo, Valor, kAnchoNumeroMensajeEDI, Donde(Unidad), QString());
        TerminarLinea();
        Mensajes.Mensaje(Valor);
        if (Sintaxis == TSintaxis::Edifact) FechaMensaje.clear();
        if (Sintaxis != TSintaxis::Vda) FechaEntregaCabecera = 0;
    } else if (campo == QLatin1String("FechaMensaje")) {
        const TDateTime f = Fecha(Unidad, Instruccion, Valor);
        FechaMensaje = f == 0 ? QString() : DateToStr(f);
    } else if (campo == QLatin1String("FechaEntrega") && Sintaxis != TSintaxis::Vda) {
        FechaEntregaCabecera = Fecha(Unidad, Instruccion, Valor);
    } else if (campo == QLatin1String("FormatoMensaje")) {
        FormatoMensaje = Sintaxis == TSintaxis::X12 && Valor == QLatin1String("PO") ? QStringLiteral("X12 850 PEDIDOS") : Valor;
    } else if (campo == QLatin1String("SuPedido") && Sintaxis != TSintaxis::Vda) {
        ComprobarAnchoEDI(campo, Valor, kAnchoSuPedidoEDI, Donde(Unidad), Mensajes.Actual());
        SuPedido = Valor;
    } else if (campo == QLatin1String("FinLineaArticulo") && Sintaxis == TSintaxis::Edifact) {
        EtiquetaFinLinea = Instruccion.Etiqueta;
    }
}

bool TLectorInstruccionesEDI::UltimoAlbaranLeido(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor)
{
    if (Sintaxis == TSintaxis::X12) return false;
    const QString &campo = Instruccion.Campo;
    if (campo == QLatin1String("UltimoAlbaran")) {
        UltimoAlbaran = Entero(Unidad, Instruccion, Valor);
    } else if (campo == QLatin1String("CantidadUltimoAlbaran")) {
        CantidadUltimoAlbaran = Numero(Unidad, Instruccion, Valor);
    } else if (campo == QLatin1String("FechaUltimoAlbaran")) {
        FechaUltimoAlbaran = Fecha(Unidad, Instruccion, Valor);
    } else {
        return false;
    }
    return true;
}

void TLectorInstruccionesEDI::TotalSuministrado(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor,
                                                const QString &Nombre)
{
    // Kept as the file writes it, once it reads as a number.
    Numero(Unidad, Instruccion, Valor);
    CantidadTotalSuministrada = QString(Valor).remove(u' ');
    Mensajes.Escribir([this, nombre = Nombre, valor = CantidadTotalSuministrada](const QString &Numero) {
        Modulo.AgregaOtrosDatosDELINS(Numero, nombre, valor);
    });
}

void TLectorInstruccionesEDI::LineasCabecera(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor)
{
    const QString &campo = Instruccion.Campo;
    const bool articulo = campo == QLatin1String("CodigoAlternativo") || campo == QLatin1String("CodigoEAN")
                          || (campo == QLatin1String("CodigoArticulo") && Sintaxis == TSintaxis::X12);
    if (articulo) {
        TerminarLinea();
        if (campo == QLatin1String("CodigoAlternativo")) {
            ComprobarAnchoEDI(campo, Valor, kAnchoCodigoAlternativoEDI, Donde(Unidad), Mensajes.Actual());
            CodigoAlternativo = Valor;
        } else if (campo == QLatin1String("CodigoEAN")) {
            CodigoEAN = Valor;
        } else {
            CodigoArticulo = Valor;
        }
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
        ComprobarAnchoEDI(campo, Valor, kAnchoSuPedidoEDI, Donde(Unidad), Mensajes.Actual());
        SuPedido = Valor;
    } else if (campo == QLatin1String("PuntoDescarga")) {
        PuntoDescarga = Valor;
    } else if (UltimoAlbaranLeido(Unidad, Instruccion, Valor)) {
    } else if (campo == QLatin1String("CantidadTotalSuministrada") && Sintaxis != TSintaxis::X12) {
        TotalSuministrado(Unidad, Instruccion, Valor, QStringLiteral("CantidadTotalSuministrada ") + CodigoAlternativo);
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

void TLectorInstruccionesEDI::LineasPie(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor)
{
    if (Instruccion.Campo == QLatin1String("CantidadTotalSuministrada")) {
        TotalSuministrado(Unidad, Instruccion, Valor,
                          Sintaxis == TSintaxis::Vda ? QStringLiteral("CantidadTotalSuministrada")
                                                     : QStringLiteral("CantidadTotalSuministrada ") + CodigoAlternativo);
        return;
    }
    // X12 reads no last delivery note, but the footer's rule holds for all three.
    if (!UltimoAlbaranLeido(Unidad, Instruccion, Valor)) return;
    if (UltimoAlbaran <= 0 && FechaUltimoAlbaran <= 0 && CantidadUltimoAlbaran <= 0) return;
    const QString sentencia =
        QStringLiteral("UPDATE LDELINS SET UltimoAlbaran = ") + QString::number(UltimoAlbaran) + QStringLiteral(", ")
        + QStringLiteral("FechaUltimoAlbaran = ") + ConvertirVariantEnTexto(Variant::fromDateTime(FechaUltimoAlbaran), QString())
        + QStringLiteral(", ") + QStringLiteral("CantidadUltimoAlbaran = ")
        + ConvertirVariantEnTexto(Variant(CantidadUltimoAlbaran), QString()) + QStringLiteral(" WHERE CodigoAlternativo = ")
        + Entrecomillar(CodigoAlternativo) + QStringLiteral(" AND ") + QStringLiteral("UltimoAlbaran < ")
        + QString::number(UltimoAlbaran);
    // An error of the update is ignored: it leaves the unit of work as it was.
    Mensajes.EscribirSinMensaje([sentencia] {
        const bool error = ErrorEnTransaccion;
        TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
        ErrorEnTransaccion = error;
    });
}

void TLectorInstruccionesEDI::GrabarLinea(double CantidadLinea, TDateTime FechaLinea, const QString &TipoLinea)
{
    // Lines before the first message number belong to no message.
    if (!Mensajes.HayMensaje()) return;
    // A message's header is stored with its date.
    if (FechaMensaje.isEmpty())
        throw TRechazoFicheroEDI{QStringLiteral("el mensaje ") + Mensajes.Actual()
                                 + QStringLiteral(" tiene líneas antes de su fecha de mensaje.")};
    Mensajes.Escribir([this, FechaMensaje = FechaMensaje, FormatoMensaje = FormatoMensaje, PuntoDescarga = PuntoDescarga,
                       SuPedido = SuPedido, CodigoAlternativo = CodigoAlternativo, CodigoEAN = CodigoEAN, TipoLinea,
                       SituacionPrograma = SituacionPrograma, CantidadTotalSuministrada = CantidadTotalSuministrada,
                       UltimoAlbaran = UltimoAlbaran, CantidadLinea, CantidadUltimoAlbaran = CantidadUltimoAlbaran,
                       Precio = Sintaxis == TSintaxis::X12 ? Precio : 0, FechaLinea,
                       FechaUltimoAlbaran = FechaUltimoAlbaran](const QString &Numero) {
        Modulo.GrabarLineaDELINS(Fichero, Numero, Cliente, FechaMensaje, FormatoMensaje, PuntoDescarga, SuPedido,
                                 CodigoAlternativo, CodigoEAN, TipoLinea, SituacionPrograma, CantidadTotalSuministrada,
                                 UltimoAlbaran, CantidadLinea, CantidadUltimoAlbaran, Precio, FechaLinea, FechaUltimoAlbaran);
        MostrarProgreso(QString(), QString(),
                        QStringLiteral("Grabando linea de mensaje ") + Numero + QStringLiteral(" - ") + CodigoAlternativo
                            + QStringLiteral(" - ") + FloatToStr(CantidadLinea) + QStringLiteral(" - ")
                            + ConvertirVariantEnTexto(Variant::fromDateTime(FechaLinea), QStringLiteral("Desentrecomillar")),
                        QString());
    });
}
