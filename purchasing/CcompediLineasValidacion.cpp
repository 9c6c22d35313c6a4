// TfCCOMPEDI: the checks a line passes before it is accepted: the article (a supplier's own
// code becomes ours, production references must name an external operation or an existing
// unit, a new article may be created), the delivery date, the destination and its duplicates,
// the accounting destinations and the version. References come from what the user typed:
// their numbers reach SQL only as whole numbers and their texts only quoted.
#include "purchasing/Ccompedi.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiReferencias.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "purchasing/CCommodu.h"
#include "offers/ReglasLineas.h"
#include "warehouse/Almamodu.h"

namespace {

// Shared by the check of the article and that of the destination. In both it is only a notice: a
// closed order does not refuse the line.
const QString kOrdenCerrada = QStringLiteral("¡La Orden de Fabricación está cerrada!");

// Turns a missing warehouse module into an exception for the checks that cannot do without it.
// MostrarStocksLinea, which can, tests the pointer and shows nothing.
TMDAlmacen &AlmacenValidacion()
{
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen"));
    return *MDAlmacen;
}

// The rows of a statement, each split into its columns; empty for none or a failure.
QList<QStringList> FilasValidacion(const QString &sentencia, const QString &opciones = QStringLiteral("Silenciosa"))
{
    // The answer comes as one text: "1520|10" and "1520|20" on two lines become two rows of two
    // columns. A failed statement looks the same as no rows, so callers that look for a record
    // treat it as not found.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(sentencia, QStringLiteral("Database"), opciones);
    QList<QStringList> filas;
    if (r.startsWith(QLatin1String("Error"))) return filas;
    for (const QString &linea : r.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) filas << linea.split(u'|');
    return filas;
}

QStringList FilaValidacion(const QString &sentencia)
{
    // With no rows value(0) gives an empty list, and a further value(0) on it an empty text, so
    // callers can read a column without testing first.
    return FilasValidacion(sentencia).value(0);
}

// A part of a typed reference as a whole number; false when it is not one.
bool ParteEnteraValidacion(const QString &Parte, const QString &Referencia, qint64 &Numero)
{
    bool ok = false;
    const QString texto = ObtenerParteReferencia(Parte, Referencia).trimmed();
    // Sets Numero to 0 when the text is no number. Since "0" is itself valid, callers must go by
    // the returned bool.
    Numero = texto.toLongLong(&ok);
    return ok && !texto.isEmpty();
}

// The situation of a manufacturing order, empty when it cannot be read.
QString SituacionOrden(qint64 Orden)
{
    // An order that cannot be read gives an empty text, which never equals "Cerrada", so no notice
    // is shown for it.
    return FilaValidacion(QStringLiteral("SELECT Situacion FROM ORDEN WHERE Numero = ") + QString::number(Orden)).value(0).trimmed();
}

} // namespace

bool TfCCOMPEDI::DestinoContableValido(const QString &Valor, const char *Solicitar, const char *Tabla)
{
    const QString tabla = ParametroContabilidad(Tabla);
    // Accepts at once when there is nothing to check: no value, a parameter that does not ask for
    // this destination, no table named for it, or no data module to look it up.
    if (Valor.isEmpty() || ParametroContabilidad(Solicitar) != QLatin1String("SI") || tabla.isEmpty() || !ModuloDatos) return true;
    if (ModuloDatos->ExisteRegistroSinTabla(tabla, Valor, QString())) return true;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("El Destino no está definido en su tabla correspondiente (") + tabla + QStringLiteral("). ")
                                  + QStringLiteral("¿Desea continuar?"),
                              QStringLiteral("NO"), respuesta);
    // An unknown destination is not refused outright: the user may keep it with a SI.
    return respuesta == QLatin1String("SI");
}

// Tries the meanings of the code in order: a known article or supplier's code, an external
// operation, a commercial or external unit, and last a new article. The first that fits decides
// the result, so a reference is examined only when no article answers to that code.
bool TfCCOMPEDI::ValidarArticuloLinea()
{
    TField *articulo = Table2->FieldByName(QStringLiteral("CodigoArticulo"));
    const QString codigo = articulo->AsString();
    const int proveedor = Table1->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger();
    QString resuelto;
    if (AlmacenValidacion().ExisteCodigoProveedorArticulo(proveedor, codigo, resuelto)) {
        // Written only when the code really changes, so a line that already holds our code is not
        // touched. The queries that follow use resuelto, not what was typed.
        if (resuelto != codigo) articulo->SetAsString(resuelto);
        // One row: the whole answer is the notes, whatever line breaks they keep.
        QString aviso = TModuloDatos::EjecutarSentenciaSQL(
            QStringLiteral("SELECT TextoAviso FROM ARTICULO  WHERE Codigo= ") + Entrecomillar(resuelto), QStringLiteral("Database"),
            QStringLiteral("Silenciosa,DelimitadorCRLFMemo=·"));
        if (aviso.startsWith(QLatin1String("Error"))) aviso.clear();
        // A single space counts as no notes.
        if (!aviso.isEmpty() && aviso != QLatin1String(" ")) {
            // The statement asked for the line breaks of the notes as "·"; here they become breaks
            // again for display.
            aviso.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
            if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MostrarAviso"));
            ModuloDatos->MostrarAviso(QStringLiteral("Aviso de Pedido a Proveedor:"), aviso);
        }
        // The approval notice needs the parameter set, a code without prefix, an article marked as
        // subject to approval and no record for this supplier. It only informs: the article is
        // accepted either way.
        if (ParametroCompras("AlertaAvisosHomologacion") == QLatin1String("SI") && EsArticuloSinPrefijo(resuelto)) {
            const QString homologable =
                FilaValidacion(QStringLiteral("SELECT Homologable FROM ARTICULO WHERE Codigo = ") + Entrecomillar(resuelto)).value(0).trimmed();
            if (homologable == QLatin1String("SI")) {
                const QStringList cuenta = FilaValidacion(QStringLiteral("SELECT COUNT(*) FROM HOMOARTI WHERE CodigoProveedor = ")
                                                + QString::number(proveedor) + QStringLiteral(" AND ")
                                                + QStringLiteral("CodigoArticulo = ") + Entrecomillar(resuelto));
                // A count that could not be read is treated like 0, so the user gets the notice.
                if (cuenta.isEmpty() || cuenta.value(0).trimmed() == QLatin1String("0"))
                    MensajeSegunSilencio(QStringLiteral("¡Artículo No Homologado!"));
            }
        }
        return true;
    }
    if (EsReferenciaOF(codigo)) {
        qint64 orden = 0, secuencia = 0;
        // Both parts must be numbers. If either is not, no query is made, and the reference ends
        // in the same refusal as an operation that does not exist.
        const bool numeros = ParteEnteraValidacion(QStringLiteral("OF"), codigo, orden) && ParteEnteraValidacion(QStringLiteral("SEC"), codigo, secuencia);
        if (numeros && SituacionOrden(orden) == QLatin1String("Cerrada")) MensajeInformacionSegunSilencio(kOrdenCerrada);
        const QStringList operacion = numeros ? FilaValidacion(QStringLiteral("SELECT TipoOperacion, TextoAviso FROM OORDEN WHERE NumeroOrden = ")
                                                     + QString::number(orden) + QStringLiteral(" AND NumeroSecuencia = ")
                                                     + QString::number(secuencia))
                                              : QStringList();
        if (operacion.isEmpty()) {
            MensajeSegunSilencio(QStringLiteral("¡No existe el Artículo ni la Orden de Fabricación!"));
            return false;
        }
        // Only operations done outside can be ordered from a supplier; any other type refuses the
        // line.
        if (operacion.value(0).trimmed() != QLatin1String("Externa")) {
            MensajeSegunSilencio(QStringLiteral("¡La operación no es Externa!"));
            return false;
        }
        // Notes that hold a bar were split with the columns: "Externa|a|b" arrives as three
        // pieces, and joining from the second gives back "a|b".
        const QString aviso = operacion.mid(1).join(u'|');
        if (!aviso.trimmed().isEmpty()) {
            if (!ModuloDatos) throw ENoDisponible(QStringLiteral("TModuloDatos.MostrarAviso"));
            ModuloDatos->MostrarAviso(QStringLiteral("Aviso por Defecto:"), aviso);
        }
        return true;
    }
    QString mensaje;
    // The unit checks return the message to show, empty when the unit is right.
    if (EsReferenciaUC(codigo)) mensaje = ComprobarUnidadComercial(codigo);
    else if (EsReferenciaUE(codigo)) mensaje = ComprobarUnidadExterna(codigo);
    else {
        // The code is neither a known article nor a reference, so it goes to the creation of an
        // article; when that returns false the line is refused.
        if (!AlmacenValidacion().AltaArticulo(codigo)) return false;
        // Must follow the creation, since the description is read from the ARTICULO record of that
        // code.
        Table2->FieldByName(QStringLiteral("Descripcion"))
            ->SetAsString(FilaValidacion(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + Entrecomillar(codigo)).value(0));
        Table2->FieldByName(QStringLiteral("PorcentajeIVA"))
            ->SetAsFloat(AlmacenValidacion().PorcentajeIVACompra(Table2->FieldByName(QStringLiteral("CodigoProveedor"))->AsInteger(), codigo,
                                                       QString()));
        return true;
    }
    if (mensaje.isEmpty()) return true;
    MensajeSegunSilencio(mensaje);
    return false;
}

// Checks that the record named by a destination exists, by the kind of reference it is. Text that
// is no reference of a known kind passes unchecked.
bool TfCCOMPEDI::ValidarDestino(const QString &Destino)
{
    // Shows the message and gives false, so a refusal is a single return.
    const auto falla = [](const char *mensaje) {
        MensajeSegunSilencio(QString::fromUtf8(mensaje));
        return false;
    };
    if (EsReferenciaPP(Destino)) {
        qint64 pedido = 0, linea = 0;
        const QStringList fila = ParteEnteraValidacion(QStringLiteral("PP"), Destino, pedido) && ParteEnteraValidacion(QStringLiteral("LPP"), Destino, linea)
            ? FilaValidacion(QStringLiteral("SELECT Estado FROM LPEDIDOC WHERE NumeroPedido = ") + QString::number(pedido)
                   + QStringLiteral(" AND Linea = ") + QString::number(linea))
            : QStringList();
        if (fila.isEmpty()) return falla("¡No existe el Pedido Previsto!");
        // The line must still be planned; one in any other state cannot be a destination.
        if (fila.value(0).trimmed() != QLatin1String("Previsto")) return falla("¡El Pedido no es Previsto!");
    }
    if (EsReferenciaOF(Destino)) {
        qint64 orden = 0, secuencia = 0;
        const bool hayOrden = ParteEnteraValidacion(QStringLiteral("OF"), Destino, orden);
        const bool haySecuencia = ParteEnteraValidacion(QStringLiteral("SEC"), Destino, secuencia);
        // Either of two records is enough: the operation with that order and sequence, or the
        // order by itself. A reference without a valid sequence is therefore looked up by its
        // order alone.
        const bool existe = hayOrden
            && ((haySecuencia
                 && !FilaValidacion(QStringLiteral("SELECT NumeroOrden FROM OORDEN WHERE NumeroOrden = ") + QString::number(orden)
                          + QStringLiteral(" AND NumeroSecuencia = ") + QString::number(secuencia))
                         .isEmpty())
                || !FilaValidacion(QStringLiteral("SELECT Numero FROM ORDEN WHERE Numero = ") + QString::number(orden)).isEmpty());
        if (!existe) return falla("¡No existe la Orden de Fabricación ni la Secuencia!");
    } else if (EsReferenciaOT(Destino)) {
        // Work orders are looked up in ORDENF, not in the ORDEN table of manufacturing orders, and
        // by a single number.
        qint64 orden = 0;
        if (!ParteEnteraValidacion(QStringLiteral("OT"), Destino, orden)
            || FilaValidacion(QStringLiteral("SELECT NumeroOrden FROM ORDENF WHERE NumeroOrden = ") + QString::number(orden)).isEmpty())
            return falla("¡No existe la Orden de Trabajo!");
    } else if (EsReferenciaUC(Destino) || EsReferenciaUE(Destino)) {
        const QString mensaje = EsReferenciaUC(Destino) ? ComprobarUnidadComercial(Destino) : ComprobarUnidadExterna(Destino);
        if (!mensaje.isEmpty()) {
            MensajeSegunSilencio(mensaje);
            return false;
        }
    }
    return true;
}

// Checks one column when Campo is given and the whole line when it is null. Its steps depend on
// their order: the article may be replaced or completed first, and the later steps read the fields
// again. A false result means the line or the column is not accepted.
bool TfCCOMPEDI::ValidarDatosLinea(QObject *Sender, TField *Campo)
{
    // A line that is not being edited has nothing pending and passes.
    if (!EnEdicion(Table2)) return true;
    const QString nombre = Campo ? Campo->FieldName() : QString();
    // With no column named it is true for every name; with "Destino" given, only the steps for
    // that column answer. This one test serves both the column check and the full check.
    const auto es = [&](const char *n) { return nombre.isEmpty() || nombre == QLatin1String(n); };
    const auto texto = [this](const char *n) { return Table2->FieldByName(QString::fromLatin1(n))->AsString(); };

    // The calculated fields are worked out once the line is settled.
    const bool calculados = Table2->AutoCalcFields();
    // The previous setting is put back on both ways out, the normal one and the exception.
    Table2->SetAutoCalcFields(false);
    bool resultado = true;
    try {
        // 1. The article.
        if (es("CodigoArticulo") && !texto("CodigoArticulo").isEmpty()) resultado = ValidarArticuloLinea();
        // 2. The delivery date.
        const TField *seleccionado = DBGrid1->SelectedField();
        const TField *entrega = Table2->FieldByName(QStringLiteral("FechaEntrega"));
        if (resultado && es("CodigoArticulo")
            && (!Sender || (seleccionado && seleccionado->FieldName() == QLatin1String("FechaEntrega")))
            && !entrega->IsNull() && entrega->AsFloat() != 0) {
            // Delivery on the very date of the order is allowed; only an earlier one is refused.
            if (Table1->FieldByName(QStringLiteral("Fecha"))->AsDateTime() > entrega->AsDateTime()) {
                MensajeSegunSilencio(QStringLiteral("¡La Fecha de Entrega no puede ser menor que la Fecha del Pedido!"));
                resultado = false;
            } else {
                if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.DiaSemana"));
                // Days 6 and 7 are the weekend. This only informs and leaves the result as it is.
                if (fGENEINIC->DiaSemana(entrega->AsDateTime()) >= 6)
                    MensajeInformacionSegunSilencio(QStringLiteral("La Fecha de Entrega es Sábado o Domingo"));
            }
        }
        // 3. The stocks of the article checked.
        if (resultado && es("CodigoArticulo")) MostrarStocksLinea();
        // 4. The destination, and another order line for the same article and destination.
        const QString destino = texto("Destino");
        // An empty destination is allowed and skips the whole step, the search for duplicates
        // included.
        if (es("Destino") && !destino.isEmpty()) {
            if (!ValidarDestino(destino)) resultado = false;
            const QString articulo = texto("CodigoArticulo");
            // Duplicates are searched only for a valid destination, and for a manufacturing order
            // only when the article has no prefix. A destination that is a planned order is not
            // compared.
            if (resultado
                && ((EsReferenciaOF(destino) && EsArticuloSinPrefijo(articulo)) || EsReferenciaOT(destino) || EsReferenciaUC(destino)
                    || EsReferenciaUE(destino))) {
                qint64 orden = 0;
                if (EsReferenciaOF(destino) && ParteEnteraValidacion(QStringLiteral("OF"), destino, orden)
                    && SituacionOrden(orden) == QLatin1String("Cerrada"))
                    MensajeSegunSilencio(kOrdenCerrada);
                // Of several matches the one with the lowest order number and line is named in the
                // question.
                const QStringList otra =
                    FilaValidacion(QStringLiteral("SELECT TOP 1 NumeroPedido, Linea FROM LPEDIDOC WHERE CodigoArticulo = ") + Entrecomillar(articulo)
                         + QStringLiteral(" AND Destino = ") + Entrecomillar(destino) + QStringLiteral(" ORDER BY NumeroPedido, Linea"));
                // Only a line being inserted is compared: one already stored would find itself in
                // the table.
                if (Table2->State() == TDataSetState::dsInsert && !otra.isEmpty()) {
                    QString respuesta;
                    ConfirmacionSegunSilencio(QStringLiteral("¡Ya existe un pedido para este destino (") + otra.value(0) + u'/'
                                                  + otra.value(1) + QStringLiteral(")!. ") + QStringLiteral("¿Desea continuar en cualquier caso?"),
                                              QStringLiteral("NO"), respuesta);
                    // The duplicate is a question, not a ban: a SI leaves the result as it was.
                    if (respuesta != QLatin1String("SI")) resultado = false;
                }
            }
        }
        // 5. The accounting destinations.
        if (es("DestinoContable") && !DestinoContableValido(texto("DestinoContable"), "SolicitarDestinoApunte", "NombreTablaDestino"))
            resultado = false;
        if (es("DestinoContable2")
            && !DestinoContableValido(texto("DestinoContable2"), "SolicitarDestino2Apunte", "NombreTablaDestino2"))
            resultado = false;
        // 6. A line without article nor quantity is finished.
        if (!Sender && nombre.isEmpty() && texto("CodigoArticulo").isEmpty()
            && Table2->FieldByName(QStringLiteral("Cantidad"))->AsFloat() == 0)
            Table2->FieldByName(QStringLiteral("Estado"))->SetAsString(QStringLiteral("Terminado"));
        // 7. What the line fills in by itself.
        if (resultado && !ImportandoPedidosCliente) RecalcularLinea();
        // 8. The version, from the article's list.
        if (resultado && es("Version") && !EsReferenciaOF(texto("CodigoArticulo"))
            && !TModuloDatos::ValidacionPickList(DBGrid1, Table2->FieldByName(QStringLiteral("Version"))))
            resultado = false;
    } catch (...) {
        // Put back before the exception goes on, so an Abort or a missing module does not leave
        // the calculated fields switched off.
        Table2->SetAutoCalcFields(calculados);
        throw;
    }
    // 9. On failure the grid keeps the focus.
    Table2->SetAutoCalcFields(calculados);
    // Applies to the check of the whole line on behalf of the grid, the arguments DBGrid1Exit
    // passes. After the check of a single column the focus is not touched, as DBGrid1ColExit
    // aborts by itself.
    if (!resultado && Sender == DBGrid1 && nombre.isEmpty()) DBGrid1->setFocus();
    return resultado;
}
