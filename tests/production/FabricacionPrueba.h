/*
 * Each test starts from a freshly built works module over tables whose settings row is fixed, so
 * results don't depend on what an earlier test left in memory. SetUp builds the base company, then
 * the tables, the settings and last the module; TearDown undoes this in reverse. The row helpers
 * write straight to the tables with SQL, past the module, and tests then act through F() and read
 * the outcome with Valor or Consulta.
 */
#pragma once
// A company with the works data module created as the main window creates it, the work-order
// tables and the documents that name units, and helpers to write orders, units and reports.
#include "../genew/EmpresaActivaPrueba.h"

#include "production/FABRMODU.h"

#include <QCoreApplication>

class Fabricacion : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A skip or fatal failure inside the base SetUp only returns from that function, so it has
        // to be checked here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PARAFABR"), QStringLiteral("ORDENF"), QStringLiteral("UDADINT"), QStringLiteral("UDADEXT"),
                            QStringLiteral("UDADCOM"), QStringLiteral("PARTEF"), QStringLiteral("PARTMATF"), QStringLiteral("LPEDIDOC"),
                            QStringLiteral("LENTRADA"), QStringLiteral("ENTRADA"), QStringLiteral("ARTICULO"), QStringLiteral("MOVIMTO"),
                            QStringLiteral("LALBARAN"), QStringLiteral("ALBARAN"), QStringLiteral("SERIE"), QStringLiteral("ORDENFP"),
                            QStringLiteral("UDADINTP"), QStringLiteral("UDADEXTP"), QStringLiteral("UDADCOMP")});
        if (HasFatalFailure()) return;
        GuardarDatos();
        // Emptying the table first leaves exactly one settings row, with the values below.
        Ejecutar(QStringLiteral("DELETE FROM PARAFABR"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFABR (IdRegistro, PrecioHoraMO, PrecioKilometro, IncluirGastosEnCostes, "
                                "TarifaPTrabajoEnAlbaran, Series) VALUES (1, 30, 0.35, 'NO', 'Por Defecto', 'NO')"));
        // The module is replaced only once the tables and settings exist, so ModuloDatosCreate
        // runs against them.
        delete MDFabricacion;
        MDFabricacion = new TMDFabricacion(QCoreApplication::instance());
        MDFabricacion->ModuloDatosCreate(MDFabricacion);
        // Cleared last, so a test doesn't see entries gathered during the setup.
        dialogos.clear();
    }

    void TearDown() override
    {
        // The module goes before the base company is taken down, the reverse of the order in
        // SetUp.
        delete MDFabricacion;
        EmpresaActiva::TearDown();
    }

    TMDFabricacion &F() { return *MDFabricacion; }

    // Quotes a text for SQL by doubling its apostrophes: L'eix becomes 'L''eix'. It works on a
    // copy because replace changes the string in place.
    static QString Literal(const QString &texto) { return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\''; }

    // PrecioKilometro is 0.5 here against 0.35 in PARAFABR, so a result shows which of the two was
    // used.
    void Orden(int numero, int principal = 0, const QString &descripcion = QStringLiteral("Orden"))
    {
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Descripcion, OrdenPrincipal, Situacion, Cantidad, PrecioVenta, "
                                "PrecioKilometro) VALUES (%1, %2, %3, 'Abierta', 2.5, 0, 0.5)")
                     .arg(numero)
                     .arg(Literal(descripcion))
                     .arg(principal));
    }
    // A null tipo is stored as SQL NULL, while an empty one is stored as an empty text.
    void UnidadINT(int orden, const QString &unidad, const QString &tipo, double tiempo = 0, double tarifa = 0)
    {
        Ejecutar(QStringLiteral("INSERT INTO UDADINT (NumeroOrden, Unidad, Descripcion, TipoOperacion, Tiempo, Tarifa, Cantidad) "
                                "VALUES (%1, %2, 'Interna', %3, %4, %5, 1)")
                     .arg(orden)
                     .arg(Literal(unidad), tipo.isNull() ? QStringLiteral("NULL") : Literal(tipo))
                     .arg(tiempo)
                     .arg(tarifa));
    }
    // fecha fills both Fecha and FechaFinal, as %4 appears twice. The hours are fixed at 08:00 and
    // 10:30, a span of 2.5 hours that tiempo doesn't follow: it defaults to 1.
    void Parte(int orden, const QString &unidad, const QString &grado, const char *fecha = "2025-02-03", double tiempo = 1,
               double importe = 0, int operario = 1)
    {
        Ejecutar(QStringLiteral("INSERT INTO PARTEF (NumeroOrden, Unidad, CodigoOperario, Fecha, Hora, GradoAvance, Tiempo, Importe, "
                                "FechaFinal, HoraFinal) VALUES (%1, %2, %3, '%4', '1899-12-30 08:00:00', '%5', %6, %7, '%4', "
                                "'1899-12-30 10:30:00')")
                     .arg(orden)
                     .arg(Literal(unidad))
                     .arg(operario)
                     .arg(QLatin1String(fecha), grado)
                     .arg(tiempo)
                     .arg(importe));
    }
    // The SQL takes Estado before Destino, the opposite of the parameter order.
    void LineaPedido(int pedido, int linea, const QString &destino, const QString &estado, const char *fecha = "2025-02-03",
                     const char *entrega = "2025-02-20")
    {
        Ejecutar(QStringLiteral("INSERT INTO LPEDIDOC (NumeroPedido, Linea, Fecha, FechaEntrega, Estado, Destino, Cantidad) VALUES "
                                "(%1, %2, '%3', '%4', %5, %6, 1)")
                     .arg(pedido)
                     .arg(linea)
                     .arg(QLatin1String(fecha), QLatin1String(entrega), Literal(estado), Literal(destino)));
    }
    // The article is always TORN, and no ARTICULO row is written for it here.
    void Material(int parte, int orden, const QString &unidad, double cantidad, double importe = 0, const char *fecha = "2025-02-10")
    {
        Ejecutar(QStringLiteral("INSERT INTO PARTMATF (NumeroParte, NumeroOrden, Unidad, Fecha, Cantidad, Importe, CodigoArticulo, "
                                "Descripcion) VALUES (%1, %2, %3, '%4', %5, %6, 'TORN', 'Tornillo')")
                     .arg(parte)
                     .arg(orden)
                     .arg(Literal(unidad), QLatin1String(fecha))
                     .arg(cantidad)
                     .arg(importe));
    }
    QString Valor(const QString &sql) { return PrimeraFilaEmpresa(sql); }
    QStringList Consulta(const QString &sql) { return Filas(nucleo->Database, sql); }
};
