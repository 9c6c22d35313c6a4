// The quality module's inspection rules: pending inspections of a produced lot, the exemption
// of a supplier's delivery by its inspection level, and whether an operation counts inspected
// parts.
#include "OrdenFabricacionPrueba.h"

namespace {

class Inspecciones : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("NIVINSP"), QStringLiteral("LNIVINSP")});
    }

    void InformeOF(int numero, const QString &documento, const QString &estado, const QString &contables = QStringLiteral("NO"))
    {
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, NumeroDocumento, Estado, PiezasContables) VALUES (%1, %2, %3, %4)")
                     .arg(numero)
                     .arg(Literal(documento), Literal(estado), Literal(contables)));
    }

    void EntradaOF(int numero, const QString &articulo, const QString &lote, int orden, const char *tipo = "EOF")
    {
        Ejecutar(QStringLiteral("INSERT INTO MOVIMTO (Numero, CodigoArticulo, NumeroLote, TipoMovimiento, NumeroDocumento, "
                                "LineaDocumento, Cantidad) VALUES (%1, %2, %3, '%4', %5, 40, 12.5)")
                     .arg(numero)
                     .arg(Literal(articulo), Literal(lote), QLatin1String(tipo))
                     .arg(orden));
    }

    // A supplier's level of an article and plan, with one step.
    void Nivel(const QString &articulo, const QString &plan, const QString &iniciales, int minimo, const QString &frecuencia)
    {
        Ejecutar(QStringLiteral("INSERT INTO NIVINSP (CodigoProveedor, CodigoArticulo, CodigoGama, InspeccionesIniciales) "
                                "VALUES (7, %1, %2, %3)")
                     .arg(Literal(articulo), Literal(plan), iniciales));
        Ejecutar(QStringLiteral("INSERT INTO LNIVINSP (CodigoProveedor, CodigoArticulo, CodigoGama, Linea, NumInspeccionesMin, "
                                "FrecuenciaInspeccion) VALUES (7, %1, %2, 1, %3, %4)")
                     .arg(Literal(articulo), Literal(plan))
                     .arg(minimo)
                     .arg(frecuencia));
    }

    // A report of the supplier's delivery on a day of January 2024.
    void Entrega(int numero, int dia, const QString &articulo, const QString &plan, double defectuosas,
                 const QString &estado = QStringLiteral("Terminado"))
    {
        Ejecutar(QStringLiteral("INSERT INTO INSPECC (NumeroInforme, Fecha, NumeroDocumento, CodigoCuenta, CodigoArticulo, "
                                "CodigoGama, CantidadDefectuosas, Estado) VALUES (%1, '2024-01-%2', '900/1', 7, %3, %4, %5, %6)")
                     .arg(numero)
                     .arg(dia, 2, 10, QLatin1Char('0'))
                     .arg(Literal(articulo), Literal(plan))
                     .arg(defectuosas)
                     .arg(Literal(estado)));
    }

    bool Exenta(const QString &articulo = QStringLiteral("TORNILLO"), const QString &plan = QStringLiteral("G1"))
    {
        return MDCalidad->EsInspeccionExenta(7, articulo, plan);
    }
};

TEST_F(Inspecciones, LoteDeUnaOrdenConInspeccionPendiente)
{
    EntradaOF(1, QStringLiteral("MESA"), QStringLiteral("L-55"), kOrden);
    InformeOF(1, QStringLiteral("OF:55/20"), QStringLiteral("Pendiente"));
    InformeOF(2, QStringLiteral("OF:56/10"), QStringLiteral("Pendiente"));
    EXPECT_TRUE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("MESA"), QStringLiteral("L-55")));
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("MESA"), QStringLiteral("L-56")));
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("SILLA"), QStringLiteral("L-55")));
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("ME'SA"), QStringLiteral("L'55")));
    // Once finished it no longer holds the lot; nor does a report of order 550.
    Ejecutar(QStringLiteral("UPDATE INSPECC SET Estado = 'Terminado' WHERE NumeroInforme = 1"));
    InformeOF(3, QStringLiteral("OF:550/20"), QStringLiteral("Pendiente"));
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("MESA"), QStringLiteral("L-55")));
    // Only production entries carry the order.
    EntradaOF(2, QStringLiteral("SILLA"), QStringLiteral("L-56"), 56, "EC");
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("SILLA"), QStringLiteral("L-56")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Inspecciones, SinArticuloOLoteNoSeConsulta)
{
    // A statement would create the movements table the company lacks.
    Ejecutar(QStringLiteral("DROP TABLE MOVIMTO"));
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("MESA"), QString()));
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QString(), QStringLiteral("L-55")));
    EXPECT_FALSE(Existe(nucleo->Database, QStringLiteral("MOVIMTO")));
    EXPECT_FALSE(MDCalidad->TieneInspeccionesPendientes(QStringLiteral("MESA"), QStringLiteral("L-55")));
    EXPECT_TRUE(Existe(nucleo->Database, QStringLiteral("MOVIMTO")));
}

TEST_F(Inspecciones, ExencionPorLaFrecuenciaDelNivel)
{
    Nivel(QStringLiteral("TORNILLO"), QStringLiteral("G1"), QStringLiteral("3"), 5, QStringLiteral("4"));
    // Older accepted reports lie behind the last defective one and do not count.
    Entrega(1, 1, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 0);
    Entrega(2, 2, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 2.5);
    for (int i = 0; i < 6; ++i) Entrega(10 + i, 10 + i, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 0);
    // Reports not finished, of another plan or of another article are passed over.
    Entrega(30, 28, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 12.5, QStringLiteral("Pendiente"));
    Entrega(31, 28, QStringLiteral("TORNILLO"), QStringLiteral("G2"), 12.5);
    Entrega(32, 28, QStringLiteral("TUERCA"), QStringLiteral("G1"), 12.5);
    // 3 - 3 + 6 = 6 accepted: 7 is no multiple of 4.
    EXPECT_TRUE(Exenta());
    // One more: 8 is.
    Entrega(16, 20, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 0);
    EXPECT_FALSE(Exenta());
    Entrega(17, 21, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 0);
    EXPECT_TRUE(Exenta());
    // A defective report newer than every accepted one leaves the count at 0: no step below.
    Entrega(18, 22, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 0.5);
    EXPECT_FALSE(Exenta());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Inspecciones, SinNivelNoHayExencion)
{
    for (int i = 0; i < 9; ++i) Entrega(10 + i, 10 + i, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 0);
    EXPECT_FALSE(Exenta());
    // A level whose steps all lie above the count.
    Nivel(QStringLiteral("TORNILLO"), QStringLiteral("G1"), QStringLiteral("0"), 20, QStringLiteral("4"));
    EXPECT_FALSE(Exenta());
}

TEST_F(Inspecciones, UnaFrecuenciaMenorQueUnoInspeccionaCadaEntrega)
{
    Nivel(QStringLiteral("TORNILLO"), QStringLiteral("G1"), QStringLiteral("10"), 5, QStringLiteral("0"));
    Nivel(QStringLiteral("TUERCA"), QStringLiteral("G1"), QStringLiteral("10"), 5, QStringLiteral("-3"));
    Nivel(QStringLiteral("ARANDELA"), QStringLiteral("G1"), QStringLiteral("10"), 5, QStringLiteral("NULL"));
    for (const char *articulo : {"TORNILLO", "TUERCA", "ARANDELA"}) {
        SCOPED_TRACE(articulo);
        EXPECT_FALSE(Exenta(QLatin1String(articulo)));
    }
}

TEST_F(Inspecciones, InspeccionesInicialesIlegiblesCuentanCero)
{
    // No initial inspections: the 6 accepted reports alone make the count.
    Nivel(QStringLiteral("TORNILLO"), QStringLiteral("G1"), QStringLiteral("NULL"), 5, QStringLiteral("4"));
    for (int i = 0; i < 6; ++i) Entrega(10 + i, 10 + i, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 0);
    EXPECT_TRUE(Exenta());
    Entrega(16, 20, QStringLiteral("TORNILLO"), QStringLiteral("G1"), 0);
    EXPECT_FALSE(Exenta());
}

TEST_F(Inspecciones, CodigosConComillas)
{
    Nivel(QStringLiteral("O'BRIEN"), QStringLiteral("G'1"), QStringLiteral("3"), 5, QStringLiteral("4"));
    for (int i = 0; i < 3; ++i) Entrega(10 + i, 10 + i, QStringLiteral("O'BRIEN"), QStringLiteral("G'1"), 0);
    EXPECT_TRUE(Exenta(QStringLiteral("O'BRIEN"), QStringLiteral("G'1")));
    EXPECT_FALSE(Exenta(QStringLiteral("O'BRIEN' OR '1'='1"), QStringLiteral("G'1")));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Inspecciones, PiezasContablesPorSusInformesOSusGamas)
{
    CrearTablasEmpresa({QStringLiteral("GCNTROL")});
    Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, PiezasContables) VALUES ('G1', 'NO'), ('O''2', 'SI'), ('G3', 'SI')"));
    // Sequence 20 has the plans G1 and O'2: the second counts parts.
    EXPECT_TRUE(MDCalidad->HayInspeccionConPiezasContables(kOrden, 20));
    Ejecutar(QStringLiteral("UPDATE GCNTROL SET PiezasContables = 'NO' WHERE Codigo = 'O''2'"));
    EXPECT_FALSE(MDCalidad->HayInspeccionConPiezasContables(kOrden, 20));
    // A report of the operation that counts parts is enough.
    InformeOF(1, QStringLiteral("OF:55/20"), QStringLiteral("Terminado"), QStringLiteral("SI"));
    EXPECT_TRUE(MDCalidad->HayInspeccionConPiezasContables(kOrden, 20));
    // Sequence 10 has no plans, nor reports.
    EXPECT_FALSE(MDCalidad->HayInspeccionConPiezasContables(kOrden, 10));
    EXPECT_FALSE(MDCalidad->HayInspeccionConPiezasContables(0, 20));
    EXPECT_FALSE(MDCalidad->HayInspeccionConPiezasContables(kOrden, 0));
    EXPECT_FALSE(MDCalidad->HayInspeccionConPiezasContables(kOrden, 99));
    // A plan code that would close the list early stays one literal.
    Operacion(kOrden, 50, QStringLiteral("MESA"), 3, QStringLiteral("X') OR ('1'='1\r\nG1"));
    EXPECT_FALSE(MDCalidad->HayInspeccionConPiezasContables(kOrden, 50));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

} // namespace
