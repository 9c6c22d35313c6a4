/*
 * Gives tests a purchase-order form over rows written straight into the database. SetUp stores the
 * supplier, the currency and the order; a test adds articles and lines with SQL helpers, and Abrir
 * then builds the form on them. From there Teclear changes the current line and the reading
 * helpers look at the form's own line table. Those helpers work through `forma`, so Abrir has to
 * come first. The parameter helpers write to the database and then refresh the table that the
 * modules keep.
 */
#pragma once
// The purchase-order entry on an order with lines: order 5 of supplier 7 dated Monday
// 12/01/2026 in a two-decimal currency, with the article, production and related tables a
// line reaches created, and the production, quality and supplier-offer modules the lines call.
#include "FormulariosComprasPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/db/Field.h"
#include "production/CALIMODU.h"
#include "production/Prodmodu.h"
#include "purchasing/Ccompedi.h"
#include "offers/Opromodu.h"

#include <QPointer>

class LineasPedido : public FormulariosCompras
{
protected:
    void SetUp() override
    {
        FormulariosCompras::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablas({QStringLiteral("ARTICULO"), QStringLiteral("PROVARTI"), QStringLiteral("PROVARTR"), QStringLiteral("ORDEN"),
                     QStringLiteral("OORDEN"), QStringLiteral("ORDENF"), QStringLiteral("UDADCOM"), QStringLiteral("UDADEXT"),
                     QStringLiteral("PARTE"), QStringLiteral("LPEDIDO"), QStringLiteral("LOFERTA"), QStringLiteral("SOLIMAT"),
                     QStringLiteral("LSOLIMAT"), QStringLiteral("OFERTAP"), QStringLiteral("LOFERTAP"), QStringLiteral("ENTRADA"),
                     QStringLiteral("LENTRADA"), QStringLiteral("INSPECC"), QStringLiteral("LINSPECC"), QStringLiteral("PARACALI")});
        Ejecutar(QStringLiteral("UPDATE PARACCOM SET SituacionPedido = 'Pendiente'"));
        // The UPDATE goes past the parameter table the module holds, so it is read again to pick
        // up the new state.
        TModuloDatos::RefrescarTabla(MDCompras->Parametros);
        // Currency 1 is left as the only one, with two decimals and rate 1, so amounts are the
        // same in the order's currency and at its rate.
        Ejecutar(QStringLiteral("DELETE FROM MONEDA"));
        Ejecutar(QStringLiteral("INSERT INTO MONEDA (Codigo, Descripcion, Abreviatura, Decimales, Cambio) VALUES (1, 'Euro', 'EUR', 2, 1)"));
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre, CodigoMoneda) VALUES (7, 'Proveedor', 1)"));
        // Number 5, supplier 7 and the date are repeated as literals in Linea and must change
        // together with it.
        Ejecutar(QStringLiteral("INSERT INTO PEDIDOC (NumeroPedido, Fecha, CodigoProveedor, CodigoMoneda, Cambio, Estado, TipoPedido) "
                                "VALUES (5, '2026-01-12', 7, 1, 1, 'Pendiente', 'Normal')"));
        // The modules are built after the tables and rows above, and each has its create handler
        // called by hand.
        delete MDProduccion;
        MDProduccion = new TMDProduccion(QCoreApplication::instance());
        MDProduccion->ModuloDatosCreate(MDProduccion);
        delete MDCalidad;
        MDCalidad = new TMDCalidad(QCoreApplication::instance());
        MDCalidad->ModuloDatosCreate(MDCalidad);
        delete MDOfProveedor;
        MDOfProveedor = new TMDOfProveedor(QCoreApplication::instance());
        MDOfProveedor->ModuloDatosCreate(MDOfProveedor);
        dialogos.clear();
    }
    void TearDown() override
    {
        // The form goes first, while the modules its lines call still exist. These follow in the
        // reverse order of their creation, and the base fixture comes last.
        delete forma.data();
        delete MDOfProveedor;
        delete MDCalidad;
        delete MDProduccion;
        FormulariosCompras::TearDown();
    }

    // Opens the form on the first order and drops the messages of opening it, so a test sees only
    // those it causes. Call it once per test: `forma` follows the latest form, and TearDown
    // deletes that one.
    TfCCOMPEDI &Abrir()
    {
        forma = new TfCCOMPEDI(QCoreApplication::instance());
        forma->Table1->First();
        dialogos.clear();
        return *forma;
    }
    // Stores a line without the form's calculations, so the amount is worked out here from the
    // fixed price of 10: a quantity of 3 gives 30. With no destination the column gets an empty
    // text.
    void Linea(int linea, const QString &articulo, double cantidad, const char *estado = "Pendiente",
               const QString &destino = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, CodigoProveedor, CodigoArticulo, Cantidad, Precio, "
                                "Importe, Estado, Destino) VALUES (5, %1, '2026-01-12', 7, '%2', %3, 10, %4, '%5', '%6')")
                     .arg(linea)
                     .arg(articulo)
                     .arg(cantidad)
                     .arg(cantidad * 10)
                     .arg(QLatin1String(estado), destino));
    }
    void Articulo(const char *codigo, double loteMinimo = 0, double loteOptimo = 0)
    {
        // The code fills both places marked %1, so 'TORN' is described as 'Artículo TORN'.
        Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion, UnidadMedida, LoteMinimo, LoteOptimo, Version, OtrasVersiones) "
                                "VALUES ('%1', 'Artículo %1', 'UD', %2, %3, 'V1', 'V2')")
                     .arg(QLatin1String(codigo))
                     .arg(loteMinimo)
                     .arg(loteOptimo));
    }
    void ParametroGeneral(const char *campo, const QString &valor)
    {
        // An UPDATE on an empty table changes nothing and reports no error, so the row is created
        // first.
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAGENE")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro) VALUES (1)"));
        Ejecutar(QStringLiteral("UPDATE PARAGENE SET %1 = '%2'").arg(QString::fromLatin1(campo), valor));
        ModuloDatos->ParamGenerales->Refresh();
    }
    void ParametroAlmacen(const char *campo, const QString &valor)
    {
        if (Filas(nucleo->Database, QStringLiteral("SELECT IdRegistro FROM PARAALMA")).isEmpty())
            Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro) VALUES (1)"));
        // The column name goes in as it is and the value between quotes, numbers included.
        Ejecutar(QStringLiteral("UPDATE PARAALMA SET %1 = '%2'").arg(QString::fromLatin1(campo), valor));
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    }
    // Writes a field of the current line as typed and recomputes what it drives.
    void Teclear(const char *campo, const Variant &valor)
    {
        // The value goes in first, because RecalcularLinea is given only the column's name.
        forma->Table2->FieldByName(QString::fromLatin1(campo))->SetValue(valor);
        forma->RecalcularLinea(QString::fromLatin1(campo));
    }
    // Reads the field from the form's table, so a typed value shows before the line is posted.
    QString CampoLinea(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsString(); }
    double NumeroLinea(const char *campo) { return forma->Table2->FieldByName(QString::fromLatin1(campo))->AsFloat(); }

    // Becomes null when the form is destroyed, so TearDown's delete does nothing if a test never
    // opened the form or already deleted it.
    QPointer<TfCCOMPEDI> forma;
};
