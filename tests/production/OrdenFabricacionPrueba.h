#pragma once
// A company with the production, quality and warehouse data modules created as the main window
// creates them, and one manufacturing order with operations and work reports that the
// production tests share.
//
// Order 55 makes 12,5 tables (MESA, lot "L-55") with two legs each (PATA, a sub-assembly made
// in the same order):
//
//   sequence  component  operation  plans      reports (operator, date, grade, counted parts)
//   10        PATA       1          -          1, 10/01/2024, "2", SI: 20,5 finished, 1,5 defective,
//                                              0,25 recoverable, 0,5 + 2,25 h at 30,50, operator
//                                              2,5 h at 18,5, amount 4,75
//                                              2, 12/01/2024, "3", NO: 4,5 finished, 0,5 defective,
//                                              1,25 h run at 30,50
//   20        PATA       2          G1, O'2    0 (inspection 7), 15/01/2024, "1", SI: 12,5 finished,
//                                              amount 100,50
//   30        MESA       1          -          none
//   40        MESA       2          -          1, 20/01/2024, "2", SI: 6,25 finished
//
// Order 56 makes a CAJA without operations.
#include "../genew/EmpresaActivaPrueba.h"

#include "production/CALIMODU.h"
#include "production/Prodmodu.h"
#include "warehouse/Almamodu.h"

#include <QCoreApplication>
#include <QStringList>

class OrdenFabricacion : public EmpresaActiva
{
protected:
    static constexpr int kOrden = 55;
    static constexpr int kOrdenSinOperaciones = 56;

    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // A copy of the suite's data has the tables already: opening each again finds them made.
        if (!DatosCopiados())
            CrearTablasEmpresa(QStringList{QStringLiteral("PARAPROD"), QStringLiteral("PARACALI"), QStringLiteral("PARAALMA"),
                                       QStringLiteral("ORDEN"), QStringLiteral("OORDEN"), QStringLiteral("PARTE"),
                                       QStringLiteral("INSPECC"), QStringLiteral("LINSPECC"), QStringLiteral("GCNTROL"),
                                       QStringLiteral("MOVIMTO"), QStringLiteral("LPEDIDOC"), QStringLiteral("LENTRADA"),
                                       QStringLiteral("ENTRADA")}
                               + TablasAdicionales());
        if (HasFatalFailure()) return;
        Crear(MDCalidad);
        Crear(MDAlmacen);
        Crear(MDProduccion);
        // The tables are kept for the suite's later cases; the order is each case's own.
        GuardarDatos();
        CrearOrden();
        dialogos.clear();
    }

    // The further tables a derived fixture's cases use: made here, before the data are kept,
    // so that the later cases of its suite find them in the copy instead of making them again.
    virtual QStringList TablasAdicionales() const { return {}; }

    void TearDown() override
    {
        delete MDProduccion;
        delete MDAlmacen;
        delete MDCalidad;
        EmpresaActiva::TearDown();
    }

    template <class Modulo>
    static void Crear(Modulo *&global)
    {
        delete global;
        global = new Modulo(QCoreApplication::instance());
        global->ModuloDatosCreate(global);
    }

    // A text as a literal, its quotes doubled.
    static QString Literal(const QString &texto) { return u'\'' + QString(texto).replace(u'\'', QStringLiteral("''")) + u'\''; }

    void Operacion(int orden, int secuencia, const QString &componente, int operacion, const QString &planes = QString())
    {
        Ejecutar(QStringLiteral("INSERT INTO OORDEN (NumeroOrden, NumeroSecuencia, CodigoComponente, NumeroOperacion, Cantidad, "
                                "CodigoGama, SituacionOrden) VALUES (%1, %2, %3, %4, 12.5, %5, 'Abierta')")
                     .arg(orden)
                     .arg(secuencia)
                     .arg(Literal(componente))
                     .arg(operacion)
                     .arg(Literal(planes)));
    }

    // A work report of an operation; the times and rates given as SQL numbers.
    struct Informe
    {
        int operario = 1;
        const char *fecha = "2024-01-10";
        int parte = 1;
        int secuencia = 10;
        const char *componente = "PATA";
        int operacion = 1;
        const char *grado = "1";
        const char *contables = "SI";
        double terminada = 0, defectuosas = 0, recuperable = 0;
        double preparacion = 0, ejecucion = 0, tarifa = 0, tiempoOperario = 0, tarifaOperario = 0, importe = 0;
        int inspeccion = 0;
    };

    void Parte(const Informe &i, int orden = kOrden)
    {
        Ejecutar(QStringLiteral("INSERT INTO PARTE (CodigoOperario, Fecha, Hora, NumeroParte, NumeroOrden, NumeroSecuencia, "
                                "CodigoComponente, NumeroOperacion, GradoAvance, PiezasContables, CantidadTerminada, "
                                "CantidadDefectuosas, CantidadRecuperable, TiempoPreparacion, TiempoEjecucion, Tarifa, "
                                "TiempoOperario, TarifaOperario, Importe, NumeroInformeInspeccion) VALUES (%1, '%2', "
                                "'1899-12-30 08:00:00', %3, %4, %5, '%6', %7, '%8', '%9', %10, %11, %12, %13, %14, %15, %16, "
                                "%17, %18, %19)")
                     .arg(i.operario)
                     .arg(QLatin1String(i.fecha))
                     .arg(i.parte)
                     .arg(orden)
                     .arg(i.secuencia)
                     .arg(QLatin1String(i.componente))
                     .arg(i.operacion)
                     .arg(QLatin1String(i.grado), QLatin1String(i.contables))
                     .arg(i.terminada)
                     .arg(i.defectuosas)
                     .arg(i.recuperable)
                     .arg(i.preparacion)
                     .arg(i.ejecucion)
                     .arg(i.tarifa)
                     .arg(i.tiempoOperario)
                     .arg(i.tarifaOperario)
                     .arg(i.importe)
                     .arg(i.inspeccion));
    }

    void CrearOrden()
    {
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion, NumeroLote, Fecha) "
                                "VALUES (55, 'MESA', 12.5, 'Abierta', 'L-55', '2024-01-08'), "
                                "(56, 'CAJA', 2.5, 'Abierta', '', '2024-01-08')"));
        Operacion(kOrden, 10, QStringLiteral("PATA"), 1);
        Operacion(kOrden, 20, QStringLiteral("PATA"), 2, QStringLiteral("G1\r\nO'2"));
        Operacion(kOrden, 30, QStringLiteral("MESA"), 1);
        Operacion(kOrden, 40, QStringLiteral("MESA"), 2);
        Informe a;
        a.grado = "2";
        a.terminada = 20.5;
        a.defectuosas = 1.5;
        a.recuperable = 0.25;
        a.preparacion = 0.5;
        a.ejecucion = 2.25;
        a.tarifa = 30.5;
        a.tiempoOperario = 2.5;
        a.tarifaOperario = 18.5;
        a.importe = 4.75;
        Parte(a);
        Informe b;
        b.operario = 2;
        b.fecha = "2024-01-12";
        b.parte = 2;
        b.grado = "3";
        b.contables = "NO";
        b.terminada = 4.5;
        b.defectuosas = 0.5;
        b.ejecucion = 1.25;
        b.tarifa = 30.5;
        Parte(b);
        Informe c;
        c.operario = 0;
        c.fecha = "2024-01-15";
        c.parte = 3;
        c.secuencia = 20;
        c.operacion = 2;
        c.grado = "1";
        c.terminada = 12.5;
        c.ejecucion = 3;
        c.tarifa = 30.5;
        c.importe = 100.5;
        c.inspeccion = 7;
        Parte(c);
        Informe d;
        d.fecha = "2024-01-20";
        d.parte = 4;
        d.secuencia = 40;
        d.componente = "MESA";
        d.operacion = 2;
        d.grado = "2";
        d.terminada = 6.25;
        Parte(d);
    }

    // The elements of an array answer as texts, an empty element as "<vacío>".
    static QStringList Elementos(const Variant &v)
    {
        QStringList out;
        if (!v.isArray()) return {QStringLiteral("<no es una lista>")};
        for (int i = 0; i < v.count(); ++i)
            out << (v[i].isEmpty() ? QStringLiteral("<vacío>") : v[i].toString());
        return out;
    }
};
