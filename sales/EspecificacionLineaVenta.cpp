// The customer-article agreement written from a sale document line, and the agreements master
// opened on it.
#include "sales/EspecificacionLineaVenta.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Form.h"
#include "warehouse/AlmamoduSQL.h"

#include <QWidget>

// Copies the values of a sale line into the agreement of its customer and article, then shows that
// agreement in its master. Two questions guard the write, and CLIEARTI is searched between them to
// choose between UPDATE and INSERT. The master is reached after a statement that did not fail, so
// refusing either question ends the work early. The return value speaks of the master being
// edited, while Fallida speaks of the statement.
bool GenerarEspecificacionDesdeLinea(TDataSet *Linea, bool *Fallida)
{
    // Cleared first, so that every early return leaves the caller with a defined value.
    if (Fallida) *Fallida = false;
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿Desea generar una especificación para esta línea?"), QStringLiteral("NO"), respuesta);
    // Anything but the exact text SI counts as a refusal, and a refusal is a normal end: true.
    if (respuesta != QLatin1String("SI")) return true;
    // Read as an integer, so it can stand unquoted in the statements below.
    const QString cliente = QString::number(EnteroCampo(Linea, QStringLiteral("CodigoCliente")));
    const QString articulo = TextoCampo(Linea, QStringLiteral("CodigoArticulo"));
    const auto texto = [Linea](const char *c) { return almacen::Literal(TextoCampo(Linea, QString::fromLatin1(c))); };
    const auto numero = [Linea](const char *c) { return almacen::LiteralNumero(Linea->FieldByName(QString::fromLatin1(c))->AsFloat()); };
    // PrimerValor gives an empty text when no row matches, which is what tells a new agreement
    // from an existing one.
    const bool existe = !almacen::PrimerValor(QStringLiteral("SELECT TOP 1 CodigoCliente FROM CLIEARTI  WHERE CodigoCliente = ") + cliente
                                              + QStringLiteral("   AND CodigoArticulo = ") + almacen::Literal(articulo))
                             .isEmpty();
    almacen::Respuesta r;
    if (existe) {
        ConfirmacionSegunSilencio(QStringLiteral("La especificación ya existe ¿Desea actualizarla con los nuevos valores?"),
                                  QStringLiteral("NO"), respuesta);
        // Keeping the old agreement also skips opening the master.
        if (respuesta != QLatin1String("SI")) return true;
        // Customer and article together pick the row; dropping either condition would overwrite
        // the agreements of other articles or customers.
        r = almacen::Ejecutar(QStringLiteral("UPDATE CLIEARTI SET        Descripcion = ") + texto("Descripcion")
                              + QStringLiteral(", DescripcionAmpliada = ") + texto("DescripcionAmpliada")
                              + QStringLiteral(", PrecioVenta = ") + numero("Precio") + QStringLiteral(", DtoLinea1 = ") + numero("Dto1")
                              + QStringLiteral(", DtoLinea2 = ") + numero("Dto2") + QStringLiteral(", DtoLinea3 = ") + numero("Dto3")
                              + QStringLiteral(", Version = ") + texto("Version") + QStringLiteral("  WHERE CodigoCliente = ") + cliente
                              + QStringLiteral("    AND CodigoArticulo = ") + almacen::Literal(articulo));
    } else {
        r = almacen::Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, Descripcion, DescripcionAmpliada, "
                                             "PrecioVenta, DtoLinea1, DtoLinea2, DtoLinea3, Version) VALUES (")
                                  + cliente + QStringLiteral(", ") + almacen::Literal(articulo) + QStringLiteral(", ") + texto("Descripcion")
                                  + QStringLiteral(", ") + texto("DescripcionAmpliada") + QStringLiteral(", ") + numero("Precio")
                                  + QStringLiteral(", ") + numero("Dto1") + QStringLiteral(", ") + numero("Dto2") + QStringLiteral(", ")
                                  + numero("Dto3") + QStringLiteral(", ") + texto("Version") + u')',
                              QStringLiteral("Silenciosa"));
    }
    if (almacen::EsFallo(r)) {
        MensajeSegunSilencio(QStringLiteral("Ha sido imposible generar/actualizar la especificación."));
        // The failure travels through Fallida because false is reserved for the master being
        // edited.
        if (Fallida) *Fallida = true;
        return true;
    }
    // A user without the right still keeps the agreement just written; the master is simply not
    // opened.
    if (!ModuloDatos
        || !ModuloDatos->AccesoProgramaAutorizado(CodigoUsuarioActual, QStringLiteral("Maestro de Especificaciones Cliente-Artículo")))
        return true;
    // The master opens by its class; while it is not part of the program, LlamarPrograma says so.
    QWidget *maestro = ModuloDatos->LlamarPrograma(QStringLiteral("TfFACTECLA"), QStringLiteral("fFACTECLA"));
    // The cast gives null for no window or one that is not a form, and the search for Table1 is
    // then skipped.
    auto *forma = qobject_cast<TForm *>(maestro);
    TKRMTable *tabla = forma ? forma->findChild<TKRMTable *>(QStringLiteral("Table1")) : nullptr;
    if (!tabla) return true;
    // Locate would move the table off the row being edited, so the search is not tried.
    if (EnEdicion(tabla)) {
        MensajeSegunSilencio(QStringLiteral("¡Está editando registros en el Maestro de Especificaciones Cliente-Artículo!"));
        return false;
    }
    // The values follow the order of the field names: the customer as a number, then the article
    // as text.
    if (!tabla->Locate(QStringLiteral("CodigoCliente;CodigoArticulo"), Variant::fromArray({Variant(cliente.toInt()), Variant(articulo)})))
        MensajeSegunSilencio(QStringLiteral("¡Ha sido imposible encontrar la especificación!"));
    return true;
}
