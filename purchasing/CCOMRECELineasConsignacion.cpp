// TfCCOMRECE: the components a supplier holds in consignment for a received article (or for
// the component of a subcontracted operation): moved out of the supplier's consignment
// warehouse into the production warehouse, and out of it again for a plain article; and the
// removal of those movements when the line is posted again or deleted.
#include "purchasing/CCOMRECE.h"
#include "purchasing/CCOMRECELineasComun.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Variant.h"
#include "warehouse/Almamodu.h"

// True also covers the cases where nothing has to move: the article's switch is off, or the
// operation, supplier or needed warehouse is not found. False is returned only when the components
// themselves could not be read.
bool TfCCOMRECE::TraspasarComponentesConsignacion()
{
    const QString codigo = TextoCampo(Table2, QStringLiteral("CodigoArticulo"));
    const bool operacion = EsReferenciaOF(codigo);
    const int proveedor = EnteroCampo(Table1, QStringLiteral("CodigoProveedor"));
    const int orden = recepcion::ParteEntera(QStringLiteral("OF"), codigo);

    // 1. The article whose components move: the operation's component for an "OF:" line.
    QString articulo = codigo;
    QString numeroOperacion;
    if (operacion) {
        const QList<QStringList> o =
            recepcion::Filas(QStringLiteral("SELECT CodigoComponente, NumeroOperacion FROM OORDEN WHERE NumeroOrden = ") + QString::number(orden)
                  + QStringLiteral("   AND NumeroSecuencia = ") + QString::number(recepcion::ParteEntera(QStringLiteral("SEC"), codigo)));
        // Without a readable order or a matching operation there is no component to look up, so
        // the line goes on without movements.
        if (orden == 0 || o.isEmpty()) return true;
        articulo = o.first().value(0);
        numeroOperacion = QString::number(int(recepcion::Numero(o.first().value(1))));
    }
    // The switch the line's checks just read for this article, or read now.
    const bool leido = TraspasoLeido && ArticuloTraspasoLeido == articulo;
    // The value left by the checks serves one call only and only for the same article. Clearing it
    // makes a later post read the switch again instead of relying on an old answer.
    TraspasoLeido = false;
    const QString traspaso = leido ? TraspasoConsignacionLeido
                                   : recepcion::Valor(QStringLiteral("SELECT TraspasoConsignacion FROM ARTICULO WHERE Codigo = ")
                                                      + Entrecomillar(articulo));
    if (traspaso.trimmed() != QLatin1String("SI")) return true;
    const QList<QStringList> suministrador =
        recepcion::Filas(QStringLiteral("SELECT CodigoAlmacenConsignacion FROM PROVEEDR WHERE Codigo = ") + QString::number(proveedor));
    if (suministrador.isEmpty()) return true;

    // 2. The warehouses.
    const QString consignacion = suministrador.first().value(0).trimmed();
    const QString produccion = recepcion::ParametroAlmacen("AlmacenProduccion");
    // An operation cannot go on without the production warehouse, nor a plain article without the
    // supplier's consignment warehouse.
    if ((operacion ? produccion : consignacion).isEmpty()) return true;

    // 3. The components.
    const QString sentencia = operacion
        ? QStringLiteral("SELECT CodigoComponente, Cantidad FROM CORDEN WHERE NumeroOrden = ") + QString::number(orden)
              + QStringLiteral("   AND CodigoArticulo = ") + Entrecomillar(articulo) + QStringLiteral("   AND NumeroOperacion = ")
              + numeroOperacion
        : QStringLiteral("SELECT CodigoComponente, Cantidad FROM COMPONEN WHERE CodigoArticulo = ") + Entrecomillar(articulo)
              + QStringLiteral("   AND CodigoRuta = ") + Entrecomillar(QString()) + QStringLiteral("   AND Tipo <> ")
              + Entrecomillar(QStringLiteral("Desperdicio"));
    // Keeps a failed read apart from an article without components: the first returns false, the
    // second passes through the loop without doing anything and returns true.
    bool fallida = false;
    const QList<QStringList> componentes = recepcion::Filas(sentencia, &fallida);
    if (fallida) return false;

    // 4. Their movements; one that cannot be written is left out and the others go on.
    const TDateTime fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    const TDateTime hora = Table1->FieldByName(QStringLiteral("Hora"))->AsDateTime();
    const int registro = EnteroCampo(Table2, QStringLiteral("NumeroRegistro"));
    const int linea = EnteroCampo(Table2, QStringLiteral("Linea"));
    const double cantidadLinea = Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat();
    for (const QStringList &c : componentes) {
        const QString componente = c.value(0);
        // The component's quantity is multiplied by that of the line: 2.5 of a component on a line
        // of 4 moves 10.
        const double cantidad = recepcion::Numero(c.value(1)) * cantidadLinea;
        // The receipt and line numbers passed here tie the movement to its line, and the later
        // removal finds it by them. The movement number and error text that come back are not
        // used.
        const auto mover = [&](const char *tipo, const QString &almacen) {
            int numero = 0;
            QString error;
            recepcion::Almacen().InsertarMovimiento(componente, fecha, hora, QString::fromLatin1(tipo), proveedor, almacen, cantidad, 0, 0, registro,
                                         linea, QString(), 0, QString(), QString(), recepcion::Almacen().UbicacionSalidaAlmacen(almacen), numero,
                                         error);
        };
        // Stock leaves consignment before it enters production. For a plain article, 10 units then
        // enter production and leave it again, so its balance there does not change; for an
        // operation they stay in production. A new movement type here also has to join the list in
        // EliminarMovimientosConsignacion, or its movements would remain after the line is posted
        // again or deleted.
        mover("ST", consignacion);
        mover("ET", produccion);
        if (!operacion) mover("SOF", produccion);
    }
    return true;
}

bool TfCCOMRECE::EliminarMovimientosConsignacion()
{
    // The date the movements were written with: the header's before its edit began.
    const QString anterior = ModuloDatos ? ModuloDatos->ValorAnteriorCampo(QStringLiteral("Fecha"), DatosAnteriores) : QString();
    // When the header's date is edited from the 5th to the 7th, the movements still carry the 5th,
    // and searching by the 7th would miss them. A date of 0 stands for no usable earlier value,
    // whether blank or unreadable, and the header's current date is taken instead.
    TDateTime fecha = anterior.trimmed().isEmpty() ? 0 : StrToDateTimeDef(anterior.trimmed(), 0);
    if (fecha == 0) fecha = Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime();
    // Type and date narrow the search because the line's other stock movements are removed
    // separately, by EliminarMovimientoLinea. Only the three types written by
    // TraspasarComponentesConsignacion are looked for.
    const QString sentencia =
        QStringLiteral("SELECT Numero FROM MOVIMTO   WHERE NumeroDocumento = ") + QString::number(EnteroCampo(Table2, QStringLiteral("NumeroRegistro")))
        + QStringLiteral("    AND LineaDocumento = ") + QString::number(EnteroCampo(Table2, QStringLiteral("Linea")))
        + QStringLiteral("    AND TipoMovimiento IN (") + Entrecomillar(QStringLiteral("ST")) + u',' + Entrecomillar(QStringLiteral("ET"))
        + u',' + Entrecomillar(QStringLiteral("SOF")) + QStringLiteral(")") + QStringLiteral("    AND Fecha = ")
        + ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QString());
    bool fallida = false;
    const QList<QStringList> movimientos = recepcion::Filas(sentencia, &fallida);
    // A failed search must not pass for "no movements": on false, Table2BeforeDelete aborts the
    // deletion. Finding none is normal for a line without consignment and ends in true.
    if (fallida) return false;
    for (const QStringList &m : movimientos) {
        const int numero = int(recepcion::Numero(m.value(0)));
        if (!recepcion::Almacen().EliminarMovimiento(numero))
            MensajeSegunSilencio(QStringLiteral("¡No ha sido posible eliminar el movimiento ") + QString::number(numero) + u'!');
    }
    return true;
}
