// Revaluation of an order's entries from the bottom up, and the value of work in progress.
#include "OrdenFabricacionPrueba.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"

namespace {

// Records the components whose entries are revalued; B's revaluation fails.
class ProduccionRegistrada : public TMDProduccion
{
public:
    // Stands in for the revaluation that RecalcularCosteOrden asks of each component, so the test
    // sees which components it chooses and in what order, without needing any entries. The false
    // returned for B drives the error path, while the other codes succeed.
    bool RecalculaEntradas(int NumeroOrden, const QString &CodigoComponente) override
    {
        // The call is noted before the result is decided, so the failing B still appears in the
        // list. Order 60 with component C is stored as "60:C".
        llamadas << QString::number(NumeroOrden) + u':' + CodigoComponente;
        return CodigoComponente != QLatin1String("B");
    }
    QStringList llamadas;
};

// Adds to the base fixture the tables these tests need, and helpers that build component
// structures, costed orders and progress reports.
class RecalculoCostes : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the tables would be created on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("CORDEN"), QStringLiteral("ARTICULO"), QStringLiteral("PARTMAT")});
    }
    void Componente(int orden, const char *padre, int secuencia, const char *componente)
    {
        // The codes go between quotes as they are, so a code containing a quote would break the
        // statement. Quantity, operation and type are the same for each row; only the parent and
        // component links differ.
        Ejecutar(QStringLiteral("INSERT INTO CORDEN (NumeroOrden, CodigoArticulo, NumeroSecuencia, CodigoComponente, NumeroOperacion, "
                                "Cantidad, Tipo) VALUES (%1, '%2', %3, '%4', 1, 1, 'Conjunto')")
                     .arg(orden)
                     .arg(QLatin1String(padre))
                     .arg(secuencia)
                     .arg(QLatin1String(componente)));
    }
    // Order 62 (open) and 63 (closed) make P in operations 10 and 20 at 12,5 an hour, 0,25 h each.
    void OrdenP(int orden, const char *situacion)
    {
        Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion) VALUES (%1, 'P', 100, '%2')")
                     .arg(orden)
                     .arg(QLatin1String(situacion)));
        // Both operations must exist before the UPDATE below, which sets rate, time and status on
        // the rows of the order and would otherwise change nothing.
        Operacion(orden, 10, QStringLiteral("P"), 1);
        Operacion(orden, 20, QStringLiteral("P"), 2);
        // QString::arg fills the lowest-numbered marker first, so the order goes to %1 and the
        // status to %2 although %2 comes first in the text.
        Ejecutar(QStringLiteral("UPDATE OORDEN SET Cantidad = 100, Tarifa = 12.5, TiempoEjecucionPrev = 0.25, UnidadTiempo = 'Horas', "
                                "TipoOperacion = 'Interna', SituacionOrden = '%2' WHERE NumeroOrden = %1")
                     .arg(orden)
                     .arg(QLatin1String(situacion)));
    }
    void Informado(int orden, int secuencia, const char *fecha, double terminada, double defectuosas, int parte)
    {
        Informe i;
        i.fecha = fecha;
        i.parte = parte;
        i.secuencia = secuencia;
        i.componente = "P";
        // OrdenP numbers its operations 1 and 2 for sequences 10 and 20, so the division gives the
        // matching one: 20 / 10 = 2. Other sequences would need their own operations.
        i.operacion = secuencia / 10;
        i.grado = "2";
        i.terminada = terminada;
        i.defectuosas = defectuosas;
        Parte(i, orden);
    }
};

TEST_F(RecalculoCostes, CadaSubconjuntoUnaVezElMasProfundoPrimero)
{
    // A → C → D and A → B → C → D: C occurs twice.
    Ejecutar(QStringLiteral("INSERT INTO ORDEN (Numero, CodigoArticulo, Cantidad, Situacion) VALUES (60, 'A', 2.5, 'Abierta'), "
                            "(61, 'X', 2.5, 'Abierta')"));
    // C hangs from A in sequence 1, ahead of B, yet B also needs it. Revaluing in sequence order
    // would visit B too late or C twice; the expected order is C, B, A. D has no components of its
    // own and so is not expected in the list.
    Componente(60, "A", 1, "C");
    Componente(60, "A", 2, "B");
    Componente(60, "B", 3, "C");
    Componente(60, "C", 4, "D");
    Operacion(60, 40, QStringLiteral("A"), 1);
    Operacion(60, 10, QStringLiteral("B"), 1);
    Operacion(60, 20, QStringLiteral("B"), 2);
    Operacion(60, 5, QStringLiteral("C"), 1);
    Operacion(60, 3, QStringLiteral("D"), 1);
    Operacion(61, 10, QStringLiteral("X"), 1);
    ProduccionRegistrada produccion;
    produccion.RecalcularCosteOrden(60);
    // Comparing whole lists checks order and count together: a second visit to C would fail here
    // just as a wrong order would.
    EXPECT_EQ(produccion.llamadas, (QStringList{QStringLiteral("60:C"), QStringLiteral("60:B"), QStringLiteral("60:A")}));
    // B's failure is reported and the walk goes on.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡Error recalculando entradas de la OF 60!")});
    // An article without components revalues nothing.
    produccion.llamadas.clear();
    produccion.RecalcularCosteOrden(61);
    EXPECT_TRUE(produccion.llamadas.isEmpty());
}

TEST_F(RecalculoCostes, ProductoEnCurso)
{
    OrdenP(62, "Abierta");
    OrdenP(63, "Cerrada");
    // Order 62 has 50 finished in the first operation and 30 in the second, so 50 - 30 = 20 pieces
    // lie between them. Counting the 5 defective ones as having left too gives 50 - 30 - 5 = 15.
    // Order 63 has 10.5 pieces past its first operation and none past the second.
    Informado(62, 10, "2024-02-01", 50, 0, 60);
    Informado(62, 20, "2024-02-02", 30, 5, 61);
    Informado(63, 10, "2024-02-01", 10.5, 0, 62);
    const double coste62 = MDProduccion->CalculaPrecioCosteUnitarioTeorico(62, 10);
    const double coste63 = MDProduccion->CalculaPrecioCosteUnitarioTeorico(63, 10);
    // With a zero cost the products expected below would be zero, and the checks would say nothing
    // about the quantities.
    ASSERT_GT(coste62, 0);
    const TDateTime fecha = EncodeDate(2024, 2, 10);
    // Options travel as Name=value lines separated by a line break, and several values of one
    // option are separated by commas.
    const auto valor = [&](const char *opciones) {
        return MDProduccion->GetInventarioPCArticulo(QStringLiteral("P"), fecha, QString::fromUtf8(opciones));
    };
    EXPECT_NEAR(valor("Situacion=Abierta"), 20 * coste62, 1e-9);
    EXPECT_NEAR(valor("Situacion=Abierta\r\nIncluirDefectuosas=SI"), 15 * coste62, 1e-9);
    EXPECT_NEAR(valor("Situacion=Abierta,Cerrada"), 20 * coste62 + 10.5 * coste63, 1e-9);
    // Without a status option both orders count, the same total as naming both statuses.
    EXPECT_NEAR(valor(""), 20 * coste62 + 10.5 * coste63, 1e-9);
    EXPECT_NEAR(valor("Situacion=Cerrada"), 10.5 * coste63, 1e-9);
    EXPECT_NEAR(valor("NumerosOF=62"), 20 * coste62, 1e-9);
    // Only whole numbers reach the statement.
    EXPECT_EQ(valor("NumerosOF=62 OR 1=1"), 0);
    // The date lies before the first report, so there is no work in progress yet.
    EXPECT_EQ(MDProduccion->GetInventarioPCArticulo(QStringLiteral("P"), EncodeDate(2024, 1, 1), QString()), 0);
    EXPECT_EQ(MDProduccion->GetInventarioPCArticulo(QStringLiteral("P'Q"), fecha, QString()), 0);
}

} // namespace
