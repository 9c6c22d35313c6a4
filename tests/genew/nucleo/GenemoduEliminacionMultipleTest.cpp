// Multiple deletion: the confirmations, the records a delete handler refuses (skipped, their
// messages collected and offered at the end), the flag the areas' handlers read, the query
// form over a range of the main table, and the electronic documentation handed to the kernel.
#include "tests/genew/ManejadoresPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/db/DbError.h"

#include <QPointer>

namespace {

// Deletes articles through both forms of EliminacionMultipleRegistros, the table one and the query
// one, and checks which codes remain and what the user was asked. The answers in respuestas are
// used in order by the questions, while dialogos records each question or message and detalles
// records what the detail viewer would show. Refusals are simulated with BeforeDelete handlers,
// and the range dialog with a hook. The viewer and the hook are shared by all modules, so TearDown
// puts them back.
class EliminacionMultiple : public ManejadoresPrueba
{
protected:
    void SetUp() override
    {
        ManejadoresPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The expected results rely on four articles: these three and C001, which is already
        // there.
        for (const char *codigo : {"C002", "C003", "C004"})
            Ejecutar(QStringLiteral("INSERT INTO ARTICULO (EMPRESA, CODIGO, NOMBRE) VALUES (1, '%1', 'x')")
                         .arg(QString::fromLatin1(codigo)));
        visorAnterior = TModuloDatos::VisorDetalle();
        // Title and text are joined with a line break, so one entry holds the whole detail window.
        TModuloDatos::VisorDetalle() = [this](const QString &titulo, const QString &texto) {
            detalles << titulo + u'\n' + texto;
        };
        articulos = Tabla(&propietario, QStringLiteral("Table1"));
    }
    void TearDown() override
    {
        // Deleted here, before the base tear-down. The QPointer is null if the table was never
        // created, and a deleted child leaves its owner's list, so propietario will not delete it
        // again.
        delete articulos;
        // SetUp can return before the viewer is saved, so it is restored only when there is a
        // module.
        if (modulo) TModuloDatos::VisorDetalle() = visorAnterior;
        HooksGenemodu().seleccionDesdeHasta = nullptr;
        ManejadoresPrueba::TearDown();
    }
    QStringList Codigos() { return Columna(QStringLiteral("SELECT CODIGO FROM ARTICULO ORDER BY CODIGO")); }
    // A delete handler that refuses the record C003 with a message, as the areas' handlers do.
    void RechazarC003()
    {
        articulos->BeforeDelete = [this](TDataSet *ds) {
            // The areas' handlers rely on this flag, so it must be on for each record of the
            // deletion.
            EXPECT_TRUE(modulo->EsEliminacionMultiple);
            ++intentos;
            if (ds->FieldByName(QStringLiteral("CODIGO"))->AsString() == QLatin1String("C003")) {
                // EAbort carries no text for the user, so the reason has to be given before it is
                // thrown.
                MensajeSegunSilencio(QStringLiteral("El artículo C003 tiene movimientos"));
                throw EAbort();
            }
        };
    }

    QObject propietario;
    QPointer<TKRMTable> articulos = nullptr;
    std::function<void(const QString &, const QString &)> visorAnterior;
    QStringList detalles;
    int intentos = 0;
};

TEST_F(EliminacionMultiple, UnaRespuestaNegativaNoEliminaNadaYDevuelveTrue)
{
    const QStringList todos = Codigos();
    // One case is the list of answers, in order, and the extra question; an empty one is not
    // asked.
    struct Caso
    {
        QStringList respuestas;
        QString confirmacion;
    };
    // The "NO" falls on the first, the second and the third question in turn.
    const Caso casos[] = {
        {{QStringLiteral("NO")}, QString()},
        {{QStringLiteral("SI"), QStringLiteral("NO")}, QString()},
        {{QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("NO")}, QStringLiteral("¿Borrar también sus precios?")},
    };
    for (const Caso &c : casos) {
        respuestas = c.respuestas;
        dialogos.clear();
        // Declining answers true: false is kept for records that could not be deleted.
        EXPECT_TRUE(modulo->EliminacionMultipleRegistros(articulos, c.confirmacion));
        EXPECT_EQ(Codigos(), todos);
        // As many dialogs as answers means that nothing more was asked after the "NO".
        EXPECT_EQ(dialogos.size(), c.respuestas.size());
    }
    // The list is cleared for each case, so these two checks look at the third one.
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("C|¡Esta opción elimina todos los registros activos")));
    EXPECT_EQ(dialogos.last(), QStringLiteral("C|¿Borrar también sus precios?"));
    EXPECT_FALSE(modulo->EsEliminacionMultiple);
}

TEST_F(EliminacionMultiple, UnRegistroRechazadoNoDetieneLasDemasYSeOfrecenLasIncidencias)
{
    RechazarC003();
    // Two confirmations, and a third "SI" to see the detail of the incidents.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    // False because one record stayed, even though the other three were deleted.
    EXPECT_FALSE(modulo->EliminacionMultipleRegistros(articulos, QString()));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("C003")});
    EXPECT_EQ(intentos, 4); // each record tried once
    // The handler's warning was collected, not shown; the offer is a question.
    EXPECT_EQ(dialogos.size(), 3);
    EXPECT_EQ(dialogos.last(),
              QStringLiteral("C|Han ocurrido incidencias en el proceso de eliminación.¿Desea ver el detalle de las mismas?"));
    ASSERT_EQ(detalles.size(), 1);
    // The first line is the window's title; each collected message ends in CR LF.
    EXPECT_EQ(detalles.first(),
              QStringLiteral("Incidencias en proceso de eliminación múltiple\nEl artículo C003 tiene movimientos\r\n"));
    EXPECT_FALSE(modulo->EsEliminacionMultiple);
    // Collecting must be off again and the list empty, or later messages would be stored and not
    // shown.
    EXPECT_FALSE(ListaMensajesActiva);
    EXPECT_TRUE(ListaMensajes.isEmpty());

    // Declining the detail shows nothing; every message is shown again afterwards.
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("NO")};
    detalles.clear();
    EXPECT_FALSE(modulo->EliminacionMultipleRegistros(articulos, QString()));
    EXPECT_TRUE(detalles.isEmpty());
    dialogos.clear();
    // A message outside the deletion goes straight to the user again.
    MensajeSegunSilencio(QStringLiteral("otra cosa"));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|otra cosa")});
}

TEST_F(EliminacionMultiple, UnErrorDelServidorQuedaEntreLasIncidencias)
{
    // Here the handler gives no message of its own, so the text of the exception is what has to be
    // collected.
    articulos->BeforeDelete = [](TDataSet *ds) {
        if (ds->FieldByName(QStringLiteral("CODIGO"))->AsString() == QLatin1String("C001"))
            throw EDatabaseError(QStringLiteral("Registro bloqueado"));
    };
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI"), QStringLiteral("SI")};
    EXPECT_FALSE(modulo->EliminacionMultipleRegistros(articulos, QString()));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("C001")});
    ASSERT_EQ(detalles.size(), 1);
    EXPECT_TRUE(detalles.first().contains(QStringLiteral("Registro bloqueado")));
}

TEST_F(EliminacionMultiple, TodasEliminadasDevuelveTrueSinOfrecerNada)
{
    respuestas = {QStringLiteral("SI"), QStringLiteral("SI")};
    EXPECT_TRUE(modulo->EliminacionMultipleRegistros(articulos, QString()));
    EXPECT_TRUE(Codigos().isEmpty());
    // Only the two confirmations: without incidents there is no offer of a detail.
    EXPECT_EQ(dialogos.size(), 2);
}

TEST_F(EliminacionMultiple, ConsultaEliminaLosDelRangoYDiceSiTodasSeEliminaron)
{
    // The query lives on the stack and is destroyed before its owner, so the owner does not delete
    // it.
    TKRMQuery consulta(&propietario);
    consulta.SetSQLText(QStringLiteral("SELECT * FROM ARTICULO ORDER BY CODIGO"));
    ASSERT_TRUE(TModuloDatos::EjecutarQuery(&consulta, QStringLiteral("Open")));
    QString parametrosRango;
    HooksGenemodu().seleccionDesdeHasta = [&](const QString &parametros, const QString &) {
        parametrosRango = parametros;
        // One line per key field, each as from|to: company 1 to 1 and codes C002 to C003.
        return QStringLiteral("1|1\r\nC002|C003");
    };

    // "NO" does nothing; the range dialog is not even shown.
    respuestas = {QStringLiteral("NO")};
    // Unlike the table form, this one answers false when the user declines, and it asks a single
    // question.
    EXPECT_FALSE(modulo->EliminacionMultipleRegistros(&consulta));
    EXPECT_TRUE(parametrosRango.isEmpty());

    respuestas = {QStringLiteral("SI")};
    EXPECT_TRUE(modulo->EliminacionMultipleRegistros(&consulta));
    // The title names ARTICULO, the main table of the query's SELECT.
    EXPECT_TRUE(parametrosRango.contains(QStringLiteral("Preselección de Datos (ARTICULO)")));
    EXPECT_EQ(Codigos(), (QStringList{QStringLiteral("C001"), QStringLiteral("C004")}));

    // A refused record makes the answer false; the others in range still go.
    HooksGenemodu().seleccionDesdeHasta = [](const QString &, const QString &) { return QStringLiteral("1|1\r\n|"); };
    consulta.BeforeDelete = [](TDataSet *ds) {
        if (ds->FieldByName(QStringLiteral("CODIGO"))->AsString() == QLatin1String("C001")) throw EAbort();
    };
    respuestas = {QStringLiteral("SI")};
    EXPECT_FALSE(modulo->EliminacionMultipleRegistros(&consulta));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("C001")});

    // A cancelled range deletes nothing.
    HooksGenemodu().seleccionDesdeHasta = [](const QString &, const QString &) { return QStringLiteral("Cancelar"); };
    respuestas = {QStringLiteral("SI")};
    // A cancelled range also answers false, like a declined confirmation.
    EXPECT_FALSE(modulo->EliminacionMultipleRegistros(&consulta));
    EXPECT_EQ(Codigos(), QStringList{QStringLiteral("C001")});
}

TEST_F(EliminacionMultiple, LaDocumentacionElectronicaVaAlNucleo)
{
    QStringList llamadas;
    HooksGenemodu().tratamientoDocumentacionElectronica = [&](const QString &t, const QString &c) { llamadas << t + u'/' + c; };
    modulo->DocumentacionElectronica(QStringLiteral("dbo.ARTICULO"), QStringLiteral("1|C'001"));
    // Table and key arrive exactly as given, with the schema prefix and the quote.
    EXPECT_EQ(llamadas, QStringList{QStringLiteral("dbo.ARTICULO/1|C'001")});
    HooksGenemodu().tratamientoDocumentacionElectronica = nullptr;
    // Without the kernel's service the call raises and does not pass over the request in silence.
    EXPECT_THROW(modulo->DocumentacionElectronica(QStringLiteral("ARTICULO"), QStringLiteral("1")), ENoDisponible);
}

} // namespace
