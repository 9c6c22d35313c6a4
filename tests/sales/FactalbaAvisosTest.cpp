// The import of resolved service notices into a delivery note: the description from the
// service template, the labour in one total line with its expenses, the materials priced by
// the customer's conditions and the contract's spare-part discount, the relation of each
// notice to the note and its net weight; lines added after the note's last; notices of two
// customers refused; a failure after the note was written undoes it; a notice billed on a note
// already comes in again only when confirmed, and one another workstation bills meanwhile not
// at all. On the embedded engine and on a PostgreSQL site (under scripts/pg_cluster; without a
// cluster those runs skip themselves).
#include "FactalbaPrueba.h"

#include "genew/datos/KRMTable.h"
#include "platform/ui/Edit.h"
#include "platform/ui/SpeedButton.h"
#include "sales/GSATIAVI.h"

#include <functional>

namespace {

class ImportacionAvisosAlbaran : public LineasAlbaranMotores
{
protected:
    QStringList TablasMas() const override
    {
        return {QStringLiteral("AVISO"), QStringLiteral("PARAGSAT"), QStringLiteral("CONTINS"), QStringLiteral("RELACION"),
                QStringLiteral("PARTEF"), QStringLiteral("PARTMATF"), QStringLiteral("UDADEXT"), QStringLiteral("LENTRADA"),
                QStringLiteral("PARAFABR"), QStringLiteral("OPERARIO"), QStringLiteral("CODIGOOP")};
    }
    void SetUp() override
    {
        LineasAlbaranMotores::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("INSERT INTO PARAGSAT (IdRegistro, LineaAlbaran, AsignaPTrabajoAgru, AsignaPTrabajo, AsignaPMaterial, "
                                "AsignaPExterior) VALUES (1, 'NumeroAviso+\" - \"+DescripcionAviso', 'SI', 'NO', 'SI', 'NO')"));
        Ejecutar(QStringLiteral("DELETE FROM PARAFABR"));
        Ejecutar(QStringLiteral("INSERT INTO PARAFABR (IdRegistro, TarifaPTrabajoEnAlbaran, PrecioHoraMO, IncluirGastosEnCostes) VALUES "
                                "(1, 'Por Defecto', 30.5, 'SI')"));
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion, PrecioKilometro, NumeroAlbaran) VALUES (44, 'Cerrada', 0.25, ''), "
                                "(45, 'Cerrada', 0.25, '')"));
        Ejecutar(QStringLiteral("INSERT INTO CONTINS (NumeroContrato, CodigoCliente, DtoReparacion, DtoRecambio) VALUES (9, 5, 10, 15)"));
        Ejecutar(QStringLiteral("INSERT INTO AVISO (NumeroAviso, Fecha, Descripcion, Situacion, CodigoCliente, CodigoClienteFactura, "
                                "NumeroOrden, NumeroContrato, ObservacionesAlbaran) VALUES "
                                "(101, '2026-11-02', 'Caldera', 'Resuelto', 5, 5, 44, 9, 'Revisión anual'), "
                                "(102, '2026-11-03', 'Bomba', 'Resuelto', 5, 5, 45, 0, ''), "
                                "(103, '2026-11-04', 'Grifo', 'Resuelto', 6, 6, 45, 0, '')"));
        Ejecutar(QStringLiteral("INSERT INTO PARTEF (NumeroOrden, Unidad, CodigoOperario, Fecha, Hora, Tiempo, Tarifa, ImporteGastos, "
                                "Kilometros) VALUES (44, 1, 1, '2026-11-02', '2026-11-02 09:00:00', 2.5, 20, 5.5, 10)"));
        Ejecutar(QStringLiteral("INSERT INTO PARTMATF (NumeroParte, NumeroOrden, CodigoArticulo, Descripcion, Cantidad) VALUES "
                                "(1, 44, 'A', 'Tornillo', 4)"));
        // The customer's agreement on A: a net price of 10 with its own discounts.
        Ejecutar(QStringLiteral("INSERT INTO CLIEARTI (CodigoCliente, CodigoArticulo, PrecioVenta, DtoLinea1, DtoLinea2, DtoLinea3, "
                                "EsPrecioNeto) VALUES (5, 'A', 10, 5, 2.5, 0, 'SI')"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET MasaNeta = 0.5 WHERE Codigo = 'A'"));
        responder = [this](TfGENEMENS &) {
            const QString r = respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            return int(TfGENEMENS::mrOk);
        };
    }
    void TearDown() override
    {
        TForm::AlMostrarModal() = nullptr;
        LineasAlbaranMotores::TearDown();
    }
    // The import from the note on screen, the notices marked in the dialog (a notice of another
    // customer reached by search is put in the list as the dialog's search would); the answer to
    // "¿Desea crear un nuevo albarán?", then the later ones.
    void Importar(const QString &respuesta, QList<int> avisos, QList<int> otros = {}, const QStringList &siguientes = {})
    {
        respuestas = QStringList{respuesta} + siguientes;
        TForm::AlMostrarModal() = [&](TForm &f) {
            auto *d = qobject_cast<TfGSATIAVI *>(&f);
            if (!d) return;
            d->EditCodigoCliente->setText(QStringLiteral("5"));
            d->EditCodigoClienteExit(d->EditCodigoCliente);
            for (int a : avisos) {
                d->Aviso->Locate(QStringLiteral("NumeroAviso"), Variant(a));
                d->DBGrid1DblClick(d->DBGrid1);
            }
            for (int a : otros) d->ListaAvisoSeleccionado << QString::number(a);
            d->pbConformeClick(d->pbConforme);
        };
        forma->pbImportar3_AvisosSAT->click();
        TForm::AlMostrarModal() = nullptr;
    }
    QStringList LineasNota(int nota)
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT Linea, CodigoArticulo, Descripcion, Cantidad, Precio, Dto1, Dto2, Dto3, Importe "
                                                      "FROM LALBARAN WHERE NumeroAlbaran = %1 ORDER BY Linea")
                                           .arg(nota));
    }
};

INSTANTIATE_TEST_SUITE_P(Motores, ImportacionAvisosAlbaran, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

} // namespace

TEST_P(ImportacionAvisosAlbaran, DosAvisosEnUnAlbaranNuevo)
{
    Abrir();
    Importar(QStringLiteral("SI"), {101, 102});
    EXPECT_EQ(LineasNota(8), (QStringList{"1|| 101  -  Caldera|0|0|0|0|0|0", "2||MANO DE OBRA|0|0|0|0|0|0",
                                          "3||Mano obra (Total)|2,5|30,5|10|0|0|45", "4||Gastos|1|0|0|0|0|8",
                                          "5||GASTOS MATERIAL|0|0|0|0|0|0", "6|A|Tornillo|4|10|15|0|0|34",
                                          "7|| 102  -  Bomba|0|0|0|0|0|0", "8||MANO DE OBRA|0|0|0|0|0|0",
                                          "9||Mano obra (Total)|0|30,5|0|0|0|0", "10||GASTOS MATERIAL|0|0|0|0|0|0"}))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT CodigoCliente, Observaciones, PesoNeto FROM ALBARAN WHERE NumeroAlbaran = 8")),
              QStringLiteral("5|Revisión anual|2"));
    EXPECT_EQ(Filas(nucleo->Database, QStringLiteral("SELECT NombreTablaA, ClaveTablaA, NombreTablaB, ClaveTablaB FROM RELACION ORDER BY ClaveTablaA")),
              (QStringList{"AVISO|101|ALBARAN|8", "AVISO|102|ALBARAN|8"}));
    EXPECT_EQ(forma->NumeroAlbaran(), 8);
    EXPECT_FALSE(TransaccionEnCurso);
}

// Added to the note on screen, ending at line 12, the lines start at 13; without template
// there is no description line, and a description over 40 characters is extended.
TEST_P(ImportacionAvisosAlbaran, LasLineasSiguenALaUltimaDelAlbaran)
{
    Ejecutar(QStringLiteral("INSERT INTO LALBARAN (NumeroAlbaran, Linea, Descripcion, CodigoCliente) VALUES (7, 1, 'Primera', 5), "
                            "(7, 12, 'Anterior', 5)"));
    Ejecutar(QStringLiteral("UPDATE PARAGSAT SET LineaAlbaran = '', AsignaPMaterial = 'NO'"));
    Abrir();
    Importar(QStringLiteral("NO"), {102});
    EXPECT_EQ(LineasNota(7), (QStringList{"1||Primera|0|0|0|0|0|0", "12||Anterior|0|0|0|0|0|0", "13||MANO DE OBRA|0|0|0|0|0|0", "14||Mano obra (Total)|0|30,5|0|0|0|0"}))
        << dialogos.join(u'\n').toStdString();
    Ejecutar(QStringLiteral("UPDATE PARAGSAT SET LineaAlbaran = '\"%1\"', AsignaPTrabajoAgru = 'NO'").arg(QString(40, u'x')));
    Importar(QStringLiteral("NO"), {101});
    EXPECT_EQ(Valor(QStringLiteral("SELECT Descripcion, DescripcionAmpliada FROM LALBARAN WHERE NumeroAlbaran = 7 AND Linea = 15")),
              QStringLiteral("|") + u' ' + QString(40, u'x'))
        << dialogos.join(u'\n').toStdString();
    // A notice related to the note already is not brought in twice: asked to, its relation to
    // the same note refuses it and nothing of it stays.
    Importar(QStringLiteral("NO"), {101}, {}, {QStringLiteral("SI")});
    EXPECT_TRUE(dialogos.contains(QStringLiteral("C|El aviso 101 ya está incorporado al albarán 7. ¿Desea incorporarlo de nuevo?")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN WHERE NumeroAlbaran = 7")), QStringLiteral("5"));
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")));
}

// Notices of two customers are not billed together: nothing is written.
TEST_P(ImportacionAvisosAlbaran, AvisosDeDosClientesNoSeImportan)
{
    Abrir();
    Importar(QStringLiteral("SI"), {101}, {103});
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡El Código de Cliente debe ser igual al del albarán existente!")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM RELACION")), QStringLiteral("0"));
}

// The relation cannot be written (a view stands for its table): the note written before is
// undone with its lines and movements.
TEST_P(ImportacionAvisosAlbaran, UnFalloTrasEscribirElAlbaranLoDeshace)
{
    Ejecutar(QStringLiteral("DROP TABLE RELACION"));
    Ejecutar(QStringLiteral("CREATE VIEW RELACION AS SELECT CAST('' AS VARCHAR(20)) AS NombreTablaA, CAST('' AS VARCHAR(50)) AS ClaveTablaA, "
                            "CAST('' AS VARCHAR(20)) AS NombreTablaB, CAST('' AS VARCHAR(50)) AS ClaveTablaB"));
    Abrir();
    Importar(QStringLiteral("SI"), {101});
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), QStringLiteral("1"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM LALBARAN")), QStringLiteral("0"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM MOVIMTO")), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

// Notice 31 of customer 5, billed on note 7, chosen again for note 8.
class AvisoYaIncorporado : public ImportacionAvisosAlbaran
{
protected:
    void SetUp() override
    {
        ImportacionAvisosAlbaran::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("UPDATE PARAGSAT SET AsignaPMaterial = 'NO'"));
        Ejecutar(QStringLiteral("INSERT INTO ORDENF (NumeroOrden, Situacion, PrecioKilometro, NumeroAlbaran) VALUES (46, 'Cerrada', 0, '')"));
        Ejecutar(QStringLiteral("INSERT INTO AVISO (NumeroAviso, Fecha, Descripcion, Situacion, CodigoCliente, CodigoClienteFactura, "
                                "NumeroOrden, NumeroContrato, ObservacionesAlbaran) VALUES (31, '2026-11-05', 'Radiador', 'Resuelto', 5, 5, 46, 0, '')"));
        Ejecutar(QStringLiteral("INSERT INTO PARTEF (NumeroOrden, Unidad, CodigoOperario, Fecha, Hora, Tiempo, Tarifa, ImporteGastos, "
                                "Kilometros) VALUES (46, 1, 1, '2026-11-05', '2026-11-05 10:00:00', 7.5, 30.5, 0, 0)"));
        Ejecutar(QStringLiteral("INSERT INTO ALBARAN (NumeroAlbaran, Fecha, CodigoCliente, CodigoMoneda, Cambio) VALUES (8, '2026-11-06', 5, 1, 1)"));
        Abrir();
        Importar(QStringLiteral("NO"), {31});
        ASSERT_EQ(Relaciones(), QStringList{QStringLiteral("31|7")}) << dialogos.join(u'\n').toStdString();
        ASSERT_TRUE(forma->Table1->FindKey({Variant(8)}));
        dialogos.clear();
    }
    QStringList Relaciones()
    {
        return Filas(nucleo->Database, QStringLiteral("SELECT ClaveTablaA, ClaveTablaB FROM RELACION WHERE NombreTablaA = 'AVISO' "
                                                      "AND NombreTablaB = 'ALBARAN' ORDER BY ClaveTablaA, ClaveTablaB"));
    }
    const QString pregunta = QStringLiteral("C|El aviso 31 ya está incorporado al albarán 7. ¿Desea incorporarlo de nuevo?");
    const QStringList lineas{QStringLiteral("1|| 31  -  Radiador|0|0|0|0|0|0"), QStringLiteral("2||MANO DE OBRA|0|0|0|0|0|0"),
                             QStringLiteral("3||Mano obra (Total)|7,5|30,5|0|0|0|228,75")};
};

INSTANTIATE_TEST_SUITE_P(Motores, AvisoYaIncorporado, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineName);

TEST_P(AvisoYaIncorporado, PreguntaAntesDeIncorporarloDeNuevo)
{
    EXPECT_EQ(LineasNota(7), lineas);
    Importar(QStringLiteral("NO"), {31}, {}, {QStringLiteral("NO")});
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|¿Desea crear un nuevo albarán?"), pregunta})) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(LineasNota(8).isEmpty());
    EXPECT_EQ(Relaciones(), QStringList{QStringLiteral("31|7")});
    EXPECT_FALSE(TransaccionEnCurso);

    dialogos.clear();
    Importar(QStringLiteral("NO"), {31}, {}, {QStringLiteral("SI")});
    EXPECT_TRUE(dialogos.contains(pregunta)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(LineasNota(8), lineas);
    EXPECT_EQ(LineasNota(7), lineas);
    EXPECT_EQ(Relaciones(), (QStringList{QStringLiteral("31|7"), QStringLiteral("31|8")}));
    EXPECT_FALSE(TransaccionEnCurso);
}

// Once note 7 is deleted, its relations go with it and the notice comes in without a question.
TEST_P(AvisoYaIncorporado, TrasEliminarSuAlbaranSeIncorporaSinPreguntar)
{
    ASSERT_TRUE(forma->Table1->FindKey({Variant(7)}));
    respuestas = {QStringLiteral("SI")};
    forma->Eliminar1Click(nullptr);
    ASSERT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN WHERE NumeroAlbaran = 7")), 0) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(Relaciones().isEmpty());
    ASSERT_TRUE(forma->Table1->FindKey({Variant(8)}));
    dialogos.clear();
    Importar(QStringLiteral("NO"), {31});
    EXPECT_FALSE(dialogos.contains(pregunta)) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(LineasNota(8), lineas);
    EXPECT_EQ(Relaciones(), QStringList{QStringLiteral("31|8")});
}

// Another workstation brings notice 31 into its note 9 while this one is asked: once the
// relations are read again inside the unit of work nothing is written, and the user is told.
TEST_P(AvisoYaIncorporado, IncorporadoPorOtroUsuarioEntretantoNoSeEscribe)
{
    const int notas = Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN"));
    const auto responderBase = responder;
    responder = [&](TfGENEMENS &m) {
        if (MensajeTexto.startsWith(QStringLiteral("El aviso 31 ya está incorporado")))
            OtroPuesto(QStringLiteral("INSERT INTO RELACION (NombreTablaA, ClaveTablaA, NombreTablaB, ClaveTablaB) VALUES ('AVISO', '31', 'ALBARAN', '9')"));
        return responderBase(m);
    };
    Importar(QStringLiteral("NO"), {31}, {}, {QStringLiteral("SI")});
    EXPECT_TRUE(dialogos.contains(pregunta)) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.contains(QStringLiteral("A|El aviso 31 ha sido incorporado al albarán 9 por otro usuario.")))
        << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(dialogos.contains(QStringLiteral("A|¡ La transacción no ha sido completada ! Inténtelo de nuevo.")));
    EXPECT_TRUE(LineasNota(8).isEmpty());
    EXPECT_EQ(Contar(QStringLiteral("SELECT COUNT(*) FROM ALBARAN")), notas);
    EXPECT_EQ(Relaciones(), (QStringList{QStringLiteral("31|7"), QStringLiteral("31|9")}));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}
