// The precedence check of an operation and the structure checks of a route.
#include "OrdenFabricacionPrueba.h"

namespace {

// Extends the order fixture with component and route tables. Pert and OrdenEje serve the
// precedence tests, which read the operations of an order; Componente and Ruta serve the structure
// tests, which read the articles' own routes.
class ValidacionRutas : public OrdenFabricacion
{
protected:
    void SetUp() override
    {
        OrdenFabricacion::SetUp();
        // Stops when the base fixture was skipped or failed, since the tables below need what it
        // sets up.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("COMPONEN"), QStringLiteral("RUTA")});
    }
    // Sets the precedence text of one existing operation; if the order and sequence match no row,
    // nothing changes. The text must not contain a marker such as %2, because the later arg calls
    // would fill it in.
    void Pert(int orden, int secuencia, const QString &texto)
    {
        Ejecutar(QStringLiteral("UPDATE OORDEN SET OperacionPERT = %1 WHERE NumeroOrden = %2 AND NumeroSecuencia = %3")
                     .arg(Literal(texto))
                     .arg(orden)
                     .arg(secuencia));
    }
    void Componente(const QString &articulo, const QString &ruta, const QString &componente, const QString &rutaComponente,
                    const QString &tipo = QStringLiteral("Conjunto"))
    {
        // One arg call with five strings replaces all the markers in a single pass, so a percent
        // sign inside a code is not taken for another marker. Literal does the quoting, which lets
        // codes such as O'PATA through.
        Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, CodigoComponente, CodigoRutaComponente, Tipo) "
                                "VALUES (%1, %2, %3, %4, %5)")
                     .arg(Literal(articulo), Literal(ruta), Literal(componente), Literal(rutaComponente), Literal(tipo)));
    }
    void Ruta(const QString &articulo, const QString &ruta, const QString &situacion)
    {
        Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta, Situacion) VALUES (%1, %2, %3)")
                     .arg(Literal(articulo), Literal(ruta), Literal(situacion)));
    }
    // Order 12 makes EJE in operations 20, 30 and 40 (sequences 10, 20 and 30).
    void OrdenEje()
    {
        // Sequence and operation numbers differ here: sequence 20 is operation 30.
        // ValidacionPERTOK is given a sequence, while the precedence text names operations, so
        // confusing the two would change the results.
        Operacion(12, 10, QStringLiteral("EJE"), 20);
        Operacion(12, 20, QStringLiteral("EJE"), 30);
        Operacion(12, 30, QStringLiteral("EJE"), 40);
    }
};

TEST_F(ValidacionRutas, SoloSiguientePasa)
{
    // A condition on the following operation does not hold this one back, and neither does an
    // empty text. Both must pass without a dialog.
    Pert(kOrden, 30, QStringLiteral("Sig:3"));
    EXPECT_TRUE(MDProduccion->ValidacionPERTOK(kOrden, 30, QString()));
    Pert(kOrden, 30, QString());
    EXPECT_TRUE(MDProduccion->ValidacionPERTOK(kOrden, 30, QString()));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ValidacionRutas, OperacionInexistente)
{
    // The InformarOFSecuencia option puts order and sequence before the message, here "55/99: ".
    // Without it the text stands alone.
    EXPECT_FALSE(MDProduccion->ValidacionPERTOK(kOrden, 99, QStringLiteral("InformarOFSecuencia")));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|55/99: ¡No existe la OF/Secuencia!")});
}

TEST_F(ValidacionRutas, AnteriorEnLaPrimeraYEnUnaPosterior)
{
    // MESA: 30 is its first operation, without progress; 40 follows it.
    Pert(kOrden, 30, QStringLiteral("Ant:2"));
    // Sequence 30 has no predecessor in its component, so a condition on the previous operation
    // has nothing to wait for and passes.
    EXPECT_TRUE(MDProduccion->ValidacionPERTOK(kOrden, 30, QString()));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    Informe i;
    i.parte = 9;
    i.secuencia = 30;
    i.componente = "MESA";
    i.grado = "1";
    i.terminada = 2.5;
    Parte(i);
    // Sequence 30 has only reached grade 1 with the report above, so asking for grade 2 fails. The
    // same operation passes below once the text asks for grade 1.
    Pert(kOrden, 40, QStringLiteral("Ant:2"));
    EXPECT_FALSE(MDProduccion->ValidacionPERTOK(kOrden, 40, QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La operación Anterior debe estar previamente adelantada!")});
    // Grade "1" asked of the predecessor is reached.
    dialogos.clear();
    Pert(kOrden, 40, QStringLiteral("Ant:1"));
    EXPECT_TRUE(MDProduccion->ValidacionPERTOK(kOrden, 40, QString()));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(ValidacionRutas, CadaElementoQueFallaSeInforma)
{
    OrdenEje();
    // Each item is an operation and the grade it must have reached. Neither 20 nor 30 has a report
    // yet, so both fail, and the two dialogs come in the order of the list: a grade not reached
    // does not end the check.
    Pert(12, 30, QStringLiteral("20:3,30:1"));
    EXPECT_FALSE(MDProduccion->ValidacionPERTOK(12, 30, QStringLiteral("InformarOFSecuencia")));
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("A|12/30: ¡La operación 20 debe estar previamente terminada!"),
                                     QStringLiteral("A|12/30: ¡La operación 30 debe estar previamente iniciada!")}));
    // Once operation 20 is finished only operation 30 fails; once 30 is started both pass.
    dialogos.clear();
    // The report takes operation 20 to grade 3, which meets "20:3". Sequence and operation must
    // both be given, as they differ in this order.
    Informe i;
    i.parte = 20;
    i.secuencia = 10;
    i.componente = "EJE";
    i.operacion = 20;
    i.grado = "3";
    Parte(i, 12);
    EXPECT_FALSE(MDProduccion->ValidacionPERTOK(12, 30, QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La operación 30 debe estar previamente iniciada!")});
    dialogos.clear();
    // The same report is reused with a new number; the component stays EJE. Grade 1 is enough for
    // "30:1".
    i.parte = 21;
    i.secuencia = 20;
    i.operacion = 30;
    i.grado = "1";
    Parte(i, 12);
    EXPECT_TRUE(MDProduccion->ValidacionPERTOK(12, 30, QString()));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(ValidacionRutas, OperacionPertMalDefinida)
{
    OrdenEje();
    // An operation number the component lacks ends the check at once: 20:3 is not reported.
    Pert(12, 30, QStringLiteral("99:1,20:3"));
    // Operation 20 has no report, so "20:3" would fail as well. The single dialog expected proves
    // that the walk stopped at 99.
    EXPECT_FALSE(MDProduccion->ValidacionPERTOK(12, 30, QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La operación PERT no está correctamente definida")});
    // A key that is not a number never reaches the statement.
    dialogos.clear();
    // The key is everything before the colon, here "20 OR 1=1". It gets the same message as an
    // unknown operation, not that of an unreached grade.
    Pert(12, 30, QStringLiteral("20 OR 1=1:1"));
    EXPECT_FALSE(MDProduccion->ValidacionPERTOK(12, 30, QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La operación PERT no está correctamente definida")});
    // A grade other than 1, 2 or 3 not reached; the list ends at its first empty item.
    dialogos.clear();
    // Operation 20 has no progress, so grade 4 is not reached, and the message names the operation
    // because it does exist. "30:1" is not met either, but it comes after the empty item and so
    // raises no second dialog.
    Pert(12, 30, QStringLiteral("20:4,,30:1"));
    EXPECT_FALSE(MDProduccion->ValidacionPERTOK(12, 30, QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡La operación PERT 20 no está correctamente definida")});
}

TEST_F(ValidacionRutas, ImplosionYExplosion)
{
    // This single row answers both questions. Explosion looks for the article as parent under its
    // route. Implosion looks for it as component under the parent's route, so O'PATA is found with
    // R1 and not with its own RP.
    Componente(QStringLiteral("MESA"), QStringLiteral("R1"), QStringLiteral("O'PATA"), QStringLiteral("RP"));
    const struct
    {
        const char *articulo, *ruta;
        bool implosion, explosion;
    } casos[] = {
        {"MESA", "R1", false, true},
        {"O'PATA", "R1", true, false},
        {"O'PATA", "RP", false, false},
        {"MESA", "R2", false, false},
        {"", "", false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.articulo) + "/" + c.ruta);
        // Both questions are asked of each pair, so a case also proves that the opposite direction
        // stays false.
        EXPECT_EQ(MDProduccion->TieneImplosion(QString::fromUtf8(c.articulo), QString::fromUtf8(c.ruta)), c.implosion);
        EXPECT_EQ(MDProduccion->TieneExplosion(QString::fromUtf8(c.articulo), QString::fromUtf8(c.ruta)), c.explosion);
    }
}

TEST_F(ValidacionRutas, Discontinuidades)
{
    // A → B → C → D, D's route discontinued three levels down; a piece is never followed.
    Ruta(QStringLiteral("A"), QStringLiteral("R1"), QStringLiteral("En Vigor"));
    // The component's route in one row is the parent's route in the next, and the walk needs both
    // codes to go down: A/R1 leads to B/RB, then C/RC, then D/RD.
    Componente(QStringLiteral("A"), QStringLiteral("R1"), QStringLiteral("B"), QStringLiteral("RB"));
    Ruta(QStringLiteral("B"), QStringLiteral("RB"), QStringLiteral("En Vigor"));
    Componente(QStringLiteral("B"), QStringLiteral("RB"), QStringLiteral("C"), QStringLiteral("RC"));
    Ruta(QStringLiteral("C"), QStringLiteral("RC"), QStringLiteral("En Vigor"));
    Componente(QStringLiteral("C"), QStringLiteral("RC"), QStringLiteral("D"), QStringLiteral("RD"));
    Ruta(QStringLiteral("D"), QStringLiteral("RD"), QStringLiteral("Discontinuada"));
    // Points to the same discontinued D/RD, but as a piece, so the expected answer for O'A is
    // false.
    Componente(QStringLiteral("O'A"), QStringLiteral("R1"), QStringLiteral("D"), QStringLiteral("RD"), QStringLiteral("Pieza"));
    // X → Y without route → Z discontinued: Y is not followed.
    Componente(QStringLiteral("X"), QStringLiteral("R1"), QStringLiteral("Y"), QStringLiteral("RY"));
    Componente(QStringLiteral("Y"), QStringLiteral("RY"), QStringLiteral("Z"), QStringLiteral("RZ"));
    // Z would make X discontinuous if the walk reached it. The false expected for X shows that it
    // stops at Y, which has components but no row in RUTA.
    Ruta(QStringLiteral("Z"), QStringLiteral("RZ"), QStringLiteral("Discontinuada"));
    // S → T → S: a structure that contains itself.
    Ruta(QStringLiteral("S"), QStringLiteral("R1"), QStringLiteral("En Vigor"));
    Componente(QStringLiteral("S"), QStringLiteral("R1"), QStringLiteral("T"), QStringLiteral("RT"));
    Ruta(QStringLiteral("T"), QStringLiteral("RT"), QStringLiteral("En Vigor"));
    // Closes the loop by returning to S with the same route R1. No route in it is discontinued, so
    // the answer must be false, and a walk that followed the links without limit would never
    // return.
    Componente(QStringLiteral("T"), QStringLiteral("RT"), QStringLiteral("S"), QStringLiteral("R1"));

    // A finds the discontinued route three levels down, C one level down and D in its own route.
    // NADA has neither route nor components and gives false.
    const struct
    {
        const char *articulo, *ruta;
        bool discontinua;
    } casos[] = {
        {"A", "R1", true}, {"C", "RC", true}, {"D", "RD", true}, {"O'A", "R1", false},
        {"X", "R1", false}, {"S", "R1", false}, {"NADA", "", false},
    };
    for (const auto &c : casos) {
        // The trace adds article and route to a failure, which would otherwise not tell which case
        // of the table broke.
        SCOPED_TRACE(std::string(c.articulo) + "/" + c.ruta);
        EXPECT_EQ(MDProduccion->ExistenDiscontinuidadesEnRuta(QString::fromUtf8(c.articulo), QString::fromUtf8(c.ruta)),
                  c.discontinua);
    }
}

} // namespace
