// TfPEDIPEDI: the commands that act on the whole order: duplicating it under a new number and
// date, the state and the delivery date of all its lines, and its promotions.
//
// Invariants: the copy and the statements that make it a new order ("Pendiente", dated the day
// given, without offer or manufacturing-order links and without payment dates) are one unit
// of work, so that no copy is left linked to the source's offer lines or payment; typed series
// codes reach SQL only as integers, typed states and dates only as quoted literals; a served
// line is never cancelled by the bulk state change.
#include "sales/Pedipedi.h"

#include "genew/datos/KRMHelpers.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/GenemoduInterno.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrConvert.h"
#include "sales/Pedimodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

namespace {

bool PedidoConfirmado(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

QString PedidoSql(const QString &Sentencia, const QString &Opciones = QString())
{
    return TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones);
}

const QStringList kEstadosLinea{QStringLiteral("Previsto"), QStringLiteral("Pendiente"), QStringLiteral("Terminado"),
                                QStringLiteral("Anulado")};

} // namespace

// ---- Duplicating the order ------------------------------------------------------------------------

void TfPEDIPEDI::pbDuplicarClick(QObject *)
{
    if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.DuplicarCabecerasLineas"));
    if (EnEdicionAlguna() || NumeroPedido() == 0) return;
    TDateTime fecha = 0;
    if (!PreguntarFechaDocumentoNuevo(QStringLiteral("Introduzca la Fecha del nuevo pedido: "), DateToStr(Date()), fecha)) return;
    FormaPagoSerie = 0;
    ModalidadIVASerie.clear();

    int numero = 0;
    if (ParametroPedido("Series") != QLatin1String("SI")) {
        QString texto = QString::number(ModuloDatos->ContadorLinea(Table1, 1, -1, -1));
        PreguntaSegunSilencio(QStringLiteral("Introduzca el nuevo N.Registro:"), texto);
        // An order number is a whole number from 1 to 999999999, as in the number edit.
        if (!TryStrToInt(texto.trimmed(), numero) || numero < 1 || numero > 999999999) {
            MensajeSegunSilencio(QStringLiteral("¡ El valor debe estar entre 1 y 999999999 !"));
            return;
        }
    } else {
        QString serieTexto = QString::number(ModuloDatos->GetSerie(NumeroPedido(), QString()));
        PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie del nuevo pedido:"), serieTexto);
        serieTexto = serieTexto.trimmed();
        if (serieTexto.isEmpty()) return;
        int serie = 0;
        QStringList fila;
        if (TryStrToInt(serieTexto, serie)) {
            numero = MDPedidos ? MDPedidos->NuevoNumeroRegistro(serie) : -1;
            const almacen::Respuesta r =
                almacen::Ejecutar(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ") + QString::number(serie));
            if (!almacen::EsFallo(r)) fila = r.PrimeraFila().split(u'|');
        }
        if (fila.value(0).trimmed().isEmpty() || numero == -1) {
            MensajeSegunSilencio(QStringLiteral("¡No existe la Serie!"));
            return;
        }
        FormaPagoSerie = ConvertirTextoEnEntero(fila.value(1).trimmed());
        ModalidadIVASerie = fila.value(2).trimmed();
    }

    const int origen = NumeroPedido();
    QString resultado;
    int copia = 0;
    {
        genemodu::UnidadTrabajo unidad;
        // The source's lines are read through a table of their own, ranged on the source: the
        // copy's lines, written while they are read, never come into what is being copied.
        TKRMTable lineas(this);
        lineas.SetDatabaseName(Table2->DatabaseName());
        lineas.SetTableName(Table2->TableName());
        lineas.Open();
        lineas.SetRange({TVarRec(origen)}, {TVarRec(origen)});
        resultado = ModuloDatos->DuplicarCabecerasLineas(Table1, &lineas, QString::number(numero));
        if (resultado.isEmpty()) {
            copia = NumeroPedido();
            const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
            if (FormaPagoSerie == 0) FormaPagoSerie = EnteroCampo(Table1, QStringLiteral("CodigoFPago"));
            double ivaPortes = Table1->FieldByName(QStringLiteral("PorcentajeIVAPortes"))->AsFloat();
            double rgoPortes = Table1->FieldByName(QStringLiteral("PorcentajeRgoPortes"))->AsFloat();
            if (!ModalidadIVASerie.isEmpty() && ModalidadIVASerie != QLatin1String("S/Cuenta")) {
                if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.PorcentajeIVAPortes"));
                ivaPortes = MDAlmacen->PorcentajeIVAPortes(cliente, ModalidadIVASerie);
                rgoPortes = MDAlmacen->PorcentajeRgoPortes(cliente, ModalidadIVASerie);
            }
            if (copia != origen) {
                const QString fechaSQL = ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString());
                const QString fechaCero = ConvertirVariantEnTexto(Variant::fromDateTime(0), QString());
                resultado = PedidoSql(QStringLiteral("UPDATE LPEDIDO SET Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                          + QStringLiteral(", Fecha = ") + fechaSQL
                                          + QStringLiteral(", NumeroOrden = 0, NumeroOferta = 0, LineaOferta = 0")
                                          + QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(copia),
                                      QStringLiteral("Silenciosa"));
                if (!genemodu::EsTextoError(resultado))
                    resultado = PedidoSql(QStringLiteral("UPDATE PEDIDO SET Estado = ") + Entrecomillar(QStringLiteral("Pendiente"))
                                              + QStringLiteral(", Fecha = ") + fechaSQL + QStringLiteral(", FechaSolicitudTPVVirtual = ")
                                              + fechaCero + QStringLiteral(", FechaPagoTPVVirtual = ") + fechaCero
                                              + QStringLiteral(", CodigoFPago = ") + QString::number(FormaPagoSerie)
                                              + QStringLiteral(", PorcentajeIVAPortes = ") + almacen::LiteralNumero(ivaPortes)
                                              + QStringLiteral(", PorcentajeRgoPortes = ") + almacen::LiteralNumero(rgoPortes)
                                              + QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(copia),
                                          QStringLiteral("Silenciosa"));
            }
            if (genemodu::EsTextoError(resultado)) {
                if (!resultado.startsWith(QLatin1String("Error"))) resultado.prepend(QStringLiteral("Error: "));
            } else {
                resultado.clear();
                unidad.Confirmar();
            }
        }
    }
    if (resultado.contains(QLatin1String("Error")))
        MensajeSegunSilencio(QStringLiteral("¡No se ha podido duplicar el registro!. Motivo: ") + resultado);
    if (fGENEINIC) fGENEINIC->RefrescarTablasForm(this, QStringLiteral("Apertura/Cierre"));
    Table1->Locate(QStringLiteral("NumeroRegistro"), Variant(resultado.isEmpty() ? copia : origen));
}

// ---- The state and the delivery date of all lines -------------------------------------------------

void TfPEDIPEDI::CambiarelEstadoaTodaslasLneasnoTerminadas1Click(QObject *)
{
    const int numero = NumeroPedido();
    if (EnEdicion(Table2) || numero == 0) return;
    if (!PedidoConfirmado(QStringLiteral("¿Está seguro de querer cambiar el Estado a todas las líneas del pedido actual No Terminadas?")))
        return;
    QString estado = Table2->Active() && !Table2->IsEmpty() ? TextoCampo(Table2, QStringLiteral("Estado")) : QString();
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Nuevo Estado: "), estado);
    if (!kEstadosLinea.contains(estado)) {
        MensajeSegunSilencio(QStringLiteral("¡ El Estado seleccionado no es Correcto !"));
        return;
    }
    // Served lines keep their state: they cannot be cancelled.
    QStringList servidas;
    if (estado == QLatin1String("Anulado")) {
        for (const QString &l :
             almacen::Lineas(almacen::Ejecutar(QStringLiteral("SELECT Linea FROM LPEDIDO WHERE NumeroRegistro = ") + QString::number(numero)
                                                   + QStringLiteral(" AND Estado <> ") + Entrecomillar(QStringLiteral("Terminado"))
                                                   + QStringLiteral(" AND dbo.fnPralix_CantidadEnviadaPedido(NumeroRegistro, Linea) <> 0"),
                                               QStringLiteral("Silenciosa"))
                                 .texto))
            servidas << QString::number(l.trimmed().toInt());
    }
    Table2->Close();
    PedidoSql(QStringLiteral("UPDATE LPEDIDO SET Estado = ") + Entrecomillar(estado) + QStringLiteral(" WHERE NumeroRegistro = ")
              + QString::number(numero) + QStringLiteral(" AND Estado <> ") + Entrecomillar(QStringLiteral("Terminado"))
              + (servidas.isEmpty() ? QString() : QStringLiteral(" AND Linea NOT IN (") + servidas.join(QStringLiteral(", ")) + u')'));
    if (MDPedidos) MDPedidos->AsignaEstadoPedido(numero);
    Table2->Open();
    if (!servidas.isEmpty())
        MensajeSegunSilencio(QStringLiteral("¡No se pueden anular las líneas parcial o totalmente servidas! Líneas que conservan su estado: ")
                             + QString::number(servidas.size()));
}

void TfPEDIPEDI::CambiarlaFechadeEntregaaTodaslasLneas1Click(QObject *)
{
    const int numero = NumeroPedido();
    if (EnEdicion(Table2) || numero == 0) return;
    if (!PedidoConfirmado(QStringLiteral("¿Está seguro de querer cambiar la Fecha de Entrega a todas las líneas del pedido actual?"))) return;
    QString respuesta;
    if (Table2->Active() && !Table2->IsEmpty()) {
        const TField *actual = Table2->FieldByName(QStringLiteral("FechaEntrega"));
        if (!actual->IsNull() && actual->AsDateTime() != 0) respuesta = DateToStr(actual->AsDateTime());
    }
    PreguntaSegunSilencio(QStringLiteral("Introduzca la nueva Fecha de Entrega: "), respuesta);
    respuesta = respuesta.trimmed();
    if (!respuesta.isEmpty() && !ValidarFecha(respuesta, QStringLiteral("Fecha Entrega"))) return;
    const TDateTime fecha = respuesta.isEmpty() ? 0 : ConvertirTextoEnRealSimple(respuesta);
    Table2->Close();
    PedidoSql(QStringLiteral("UPDATE LPEDIDO SET FechaEntrega = ") + ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString())
              + QStringLiteral(" WHERE NumeroRegistro = ") + QString::number(numero));
    Table2->Open();
}

// ---- Promotions ---------------------------------------------------------------------------------

void TfPEDIPEDI::pbAplicar_PromocionesClick(QObject *)
{
    const int numero = NumeroPedido();
    if (numero == 0) return;
    if (!MDPedidos) throw ENoDisponible(QStringLiteral("TMDPedidos.AplicarPromocionesPedido"));
    if (MDPedidos->EstadoGlobalPedido(numero) != QLatin1String("Pendiente")) {
        MensajeSegunSilencio(QStringLiteral("¡ No se pueden aplicar promociones a este pedido !"));
        return;
    }
    const QString n = QString::number(numero);
    if (!almacen::PrimerValor(QStringLiteral("SELECT TOP 1 NumeroRegistro FROM LALBARAN WHERE NumeroRegistro = ") + n).trimmed().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡No se pueden aplicar promociones un pedido parcial o totalmente servido!"));
        return;
    }
    if (!almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Linea FROM LPEDIDO WHERE NumeroRegistro = ") + n
                              + QStringLiteral(" AND CodigoPromocion <> ''"))
             .trimmed()
             .isEmpty()
        || !almacen::PrimerValor(QStringLiteral("SELECT NumeroRegistro FROM PEDIDO WHERE NumeroRegistro = ") + n
                                 + QStringLiteral(" AND CodigoPromocion <> ''"))
                .trimmed()
                .isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Este pedido ya tiene promociones aplicadas!"));
        return;
    }
    MDPedidos->AplicarPromocionesPedido(numero);
    TModuloDatos::RefrescarTabla(Table1);
}
