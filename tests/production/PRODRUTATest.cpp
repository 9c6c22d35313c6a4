// The routes master: the header's keys and checks, the deletion of a route with its lines in
// one unit of work, the numbering, completion and checks of its lines, the conversion of
// typed times, pasting and duplicating routes, the PERT marks, the supplier specification and
// the route search.
#include "LanzamientoPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/TablaCamposCalculados.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SpeedButton.h"
#include "production/PRODEOPA.h"
#include "production/PRODRUTA.h"
#include "production/Prodldhr.h"
#include "genew/modulo/RegistroFormularios.h"

#include <QPointer>
#include <QTabWidget>

namespace {

// Fixture for the routes form. It replaces the message dialog with a scripted one: what the form
// says is collected in dialogos as "type|text", and what the user would answer is queued
// beforehand in respuestas. The helpers write rows straight to the company tables, drive the form
// through its own event handlers and read the tables back, so a test sees what was stored and not
// only what is on screen.
class MaestroRutas : public Lanzamiento
{
protected:
    void SetUp() override
    {
        Lanzamiento::SetUp();
        // A skip or a fatal failure inside the base SetUp only returns from that function, so it
        // has to be looked at here before the tables are touched. The same holds after
        // CrearTablasEmpresa.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasEmpresa({QStringLiteral("PROVEEDR"), QStringLiteral("CODIGOOP"), QStringLiteral("UTILLAJE"), QStringLiteral("RESPDOC"),
                            QStringLiteral("CTRLIMPR")});
        if (HasFatalFailure()) return;
        // Supplier 7 is the process of MESA's external operation 20. The apostrophe in the name is
        // there on purpose: the description and copying tests expect it back unchanged, so a
        // statement built without quoting would show up.
        Ejecutar(QStringLiteral("INSERT INTO PROVEEDR (Codigo, Nombre) VALUES (7, 'Barnices O''Neill')"));
        Ejecutar(QStringLiteral("INSERT INTO GCNTROL (Codigo, Modalidad) VALUES ('G1', 'Normal')"));
        // Three further ways of naming MESA, each with a distinct value, so that a typed code can
        // match by one of them only.
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET CodigoAlternativo = 'M-ALT', CodigoEAN = '8400000000017', NumeroPlano = 'PL-9' "
                                "WHERE Codigo = 'MESA'"));
        // Stands in for showing the dialog. Only questions (C) and prompts (P) take an answer from
        // the queue; notices are recorded and closed without using one up. With the queue empty a
        // C question counts as "NO" and a P prompt keeps the value the form proposed. An answer to
        // C other than "SI" is also a no.
        TfGENEMENS::Presentar() = [this](TfGENEMENS &) {
            dialogos << MensajeTipo + u'|' + MensajeTexto;
            const bool pregunta = MensajeTipo == QLatin1String("C") || MensajeTipo == QLatin1String("P");
            const QString r = !pregunta || respuestas.isEmpty() ? QString() : respuestas.takeFirst();
            if (MensajeTipo == QLatin1String("C")) return int(r == QLatin1String("SI") ? TfGENEMENS::mrYes : TfGENEMENS::mrNo);
            // An empty answer leaves MensajeRespuesta alone, so the form gets its own proposal
            // back, as when the user accepts the prompt without typing.
            if (MensajeTipo == QLatin1String("P") && !r.isEmpty()) MensajeRespuesta = r;
            return int(TfGENEMENS::mrOk);
        };
        // Messages raised while the tables were being prepared do not belong to the test.
        dialogos.clear();
    }
    void TearDown() override
    {
        // The form goes before the base class takes down what it works on. The pointer is null
        // when a test has already deleted the form or never opened one, and deleting null does
        // nothing.
        delete forma.data();
        // A test may have left a lambda here that captures its local variables by reference; those
        // are gone by now.
        nucleo->BuscarRegistro = nullptr;
        Lanzamiento::TearDown();
    }

    // Opens the form on one route and forgets the messages of opening it, so a test can compare
    // dialogos from an empty start. Parameters are set before this call in the tests that need
    // them. The fixture remembers one form only: a test that opens several deletes each before the
    // next.
    TfPRODRUTA &Abrir(const QString &articulo = QStringLiteral("MESA"), const QString &ruta = QStringLiteral("R1"))
    {
        forma = new TfPRODRUTA(QCoreApplication::instance());
        forma->Table1->FindKey({Variant(articulo), Variant(ruta)});
        dialogos.clear();
        return *forma;
    }
    // Changes one production parameter. The column name goes in as it is and the value as a quoted
    // literal; both are filled in by a single arg call, so a percent sign in the value is not
    // taken for another placeholder. The table is refreshed because the data module already holds
    // it open and would go on serving the old value.
    void Parametro(const char *campo, const QString &valor)
    {
        Ejecutar(QStringLiteral("UPDATE PARAPROD SET %1 = %2").arg(QString::fromLatin1(campo), Literal(valor)));
        TModuloDatos::RefrescarTabla(MDProduccion->Parametros);
    }
    // Leaves the warehouse parameters with exactly one row that has version control on. The
    // refresh is needed for the same reason as in Parametro, and the call likewise comes before
    // Abrir.
    void ControlVersiones()
    {
        Ejecutar(QStringLiteral("DELETE FROM PARAALMA"));
        Ejecutar(QStringLiteral("INSERT INTO PARAALMA (IdRegistro, ControlVersion) VALUES (1, 'SI')"));
        TModuloDatos::RefrescarTabla(MDAlmacen->Parametros);
    }
    QStringList Textos() const
    {
        QStringList t;
        // Cuts at the first bar only and keeps all that follows, so a text with bars of its own
        // stays whole: "C|¿Seguro?" gives "¿Seguro?".
        for (const QString &d : dialogos) t << d.section(u'|', 1);
        return t;
    }
    // Reads the lines of one route from the database, one string per row with the columns joined
    // by bars, as in "10|TACO|5". Without an explicit order the rows are sorted by the columns
    // asked for, which keeps the comparison independent of the order in which they were inserted.
    QStringList Lineas(const char *tabla, const char *columnas, const QString &articulo = QStringLiteral("MESA"),
                       const QString &ruta = QStringLiteral("R1"), const char *orden = nullptr)
    {
        return FilasEmpresa(QStringLiteral("SELECT %1 FROM %2 WHERE CodigoArticulo = %3 AND CodigoRuta = %4 ORDER BY %5")
                                .arg(QString::fromLatin1(columnas), QString::fromLatin1(tabla), Literal(articulo), Literal(ruta),
                                     QString::fromLatin1(orden ? orden : columnas)));
    }
    // A new header typed as the user does: the article, then the route code, each left.
    void NuevaCabecera(TfPRODRUTA &f, const QString &articulo, const QString &ruta)
    {
        f.AgregarClick(f.pbAgregar);
        // Field and edit box both receive the text because no real typing takes place, and the
        // exit handler is called by hand since no focus moves either.
        f.Table1->FieldByName(QStringLiteral("CodigoArticulo"))->SetAsString(articulo);
        f.EditCodigoArticulo->setText(articulo);
        f.CampoClaveP1Exit(f.EditCodigoArticulo);
        // Leaving the article can end the insertion, as an empty article does. Writing the route
        // into a record that is no longer being inserted would fail or touch another route, so the
        // helper stops and the test checks the state or the messages.
        if (f.Table1->State() != TDataSetState::dsInsert) return;
        f.Table1->FieldByName(QStringLiteral("CodigoRuta"))->SetAsString(ruta);
        f.EditCodigoRuta->setText(ruta);
        f.CampoClaveRutaExit(f.EditCodigoRuta);
    }
    // An operation line posted on the route on screen.
    void NuevaOperacion(TfPRODRUTA &f, const QString &proceso = QStringLiteral("MONT"))
    {
        // After a post the form opens the next line by itself, so from the second call on an
        // insertion is already waiting and is used. The helper leaves such a line behind in turn;
        // tests cancel it before they read the table.
        if (f.Table2->State() != TDataSetState::dsInsert) f.Table2->Append();
        f.Table2->FieldByName(QStringLiteral("CodigoProceso"))->SetAsString(proceso);
        f.Table2->Post();
    }
    // Selects the column bound to the given field, since DBGridColExit works on the selected
    // column. If no column has that field the selection stays where it was.
    void Seleccionar(TKRMDBGrid *grid, const char *campo)
    {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName() == QLatin1String(campo)) grid->SetSelectedIndex(i);
    }

    // Answers for the coming questions and prompts, taken from the front in the order in which the
    // dialogs appear.
    QStringList respuestas;
    // Turns null by itself when the form is destroyed, which is what lets a test delete the form
    // early and TearDown delete it again.
    QPointer<TfPRODRUTA> forma;
};

} // namespace

// Opening state on MESA, R1: two operations and two components, with the alternatives in Table4
// belonging to the current operation. Only the first operation has one, so its TieneOpAlt reads
// "SI" and that of the second is empty.
TEST_F(MaestroRutas, SeAbreSobreLaRutaConSusPaginasYLineas)
{
    TfPRODRUTA &f = Abrir();
    EXPECT_EQ(f.objectName(), QStringLiteral("fPRODRUTA"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Rutas"));
    EXPECT_EQ(f.findChild<TKRMTable *>(QStringLiteral("Table1")), f.Table1);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.PagOperaciones);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("DescripcionArticulo"))->AsString(), QStringLiteral("Mesa de roble"));
    EXPECT_EQ(f.Table2->RecordCount(), 2);
    EXPECT_EQ(f.Table3->RecordCount(), 2);
    f.Table2->First();
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("TieneOpAlt"))->AsString(), QStringLiteral("SI"));
    EXPECT_EQ(f.Table4->RecordCount(), 1);
    f.Table2->Next();
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("TieneOpAlt"))->AsString(), QString());
    // The second operation is external, so its process code is looked up among the suppliers and
    // the description is the supplier's name.
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("DescripcionProceso"))->AsString(), QStringLiteral("Barnices O'Neill"));
    // The key is locked while browsing and opens for typing during an insertion, as the next test
    // shows. The version box depends on version control, which is off unless ControlVersiones was
    // called.
    EXPECT_TRUE(f.EditCodigoArticulo->isReadOnly());
    EXPECT_FALSE(f.EditVersion->isEnabled());
    EXPECT_EQ(f.DBGrid2->Columns()[2]->Title().Caption(), QStringLiteral("Ruta"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// ---- Header ------------------------------------------------------------------------------------

TEST_F(MaestroRutas, ArticuloVacioCancelaLaNuevaRuta)
{
    TfPRODRUTA &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Situacion"))->AsString(), QStringLiteral("En Vigor"));
    EXPECT_FALSE(f.EditCodigoArticulo->isReadOnly());
    // Leaving the article box empty is the user's way out of a new route: the insertion is dropped
    // without a question or a message and the form browses again.
    f.EditCodigoArticulo->setText(QString());
    f.CampoClaveP1Exit(f.EditCodigoArticulo);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Whatever code the user types to name the article, the route must be stored under the article's
// own code, or its lines and later searches would not find it.
TEST_F(MaestroRutas, ArticuloPorCodigoAlternativoEANOPlanoSeGuardaPorSuCodigo)
{
    TfPRODRUTA &f = Abrir();
    const struct
    {
        // Each case has a route of its own because all three end up under MESA, and a repeated
        // article and route would be refused as a duplicate.
        const char *tecleado, *ruta;
    } casos[] = {{"M-ALT", "A1"}, {"8400000000017", "A2"}, {"PL-9", "A3"}};
    for (const auto &c : casos) {
        NuevaCabecera(f, QString::fromLatin1(c.tecleado), QString::fromLatin1(c.ruta));
        f.pbConformeClick(f.pbConforme);
        // Searched by route code alone, so the article really stored is what comes back: a route
        // saved as typed would give "M-ALT" here instead of "MESA".
        EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoArticulo FROM RUTA WHERE CodigoRuta = ") + Literal(QString::fromLatin1(c.ruta))),
                  QStringList{QStringLiteral("MESA")})
            << c.tecleado;
    }
    // A code that names no article, with quotes in it.
    NuevaCabecera(f, QStringLiteral("NO'EXISTE"), QStringLiteral("R'9"));
    EXPECT_TRUE(Textos().contains(QStringLiteral("¡El artículo no existe!"))) << dialogos.join(u'\n').toStdString();
    f.pbCancelarClick(f.pbCancelar);
    // The refused header left no row behind, not even under the route code with the apostrophe.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT COUNT(*) FROM RUTA WHERE CodigoRuta = 'R''9'")), QStringList{QStringLiteral("0")});
}

// With the standard-route parameter on, the route code is always stored empty, so the article
// alone makes the key and it can have one route. X1 is dropped for that reason on leaving the box.
TEST_F(MaestroRutas, SoloRutaEstandarGuardaLaRutaVaciaUnaPorArticulo)
{
    Parametro("UtilizarSoloRutaStd", QStringLiteral("SI"));
    TfPRODRUTA &f = Abrir();
    NuevaCabecera(f, QStringLiteral("TABLERO"), QStringLiteral("X1"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoRuta"))->AsString(), QString());
    f.pbConformeClick(f.pbConforme);
    // One row holding an empty string, which is not the same as an empty list: the route exists
    // and its code is empty.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoRuta FROM RUTA WHERE CodigoArticulo = 'TABLERO'")), QStringList{QString()});
    dialogos.clear();
    // X2 becomes the empty code too and meets the route stored above. The refusal comes while the
    // key is being left, before anything is confirmed.
    NuevaCabecera(f, QStringLiteral("TABLERO"), QStringLiteral("X2"));
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ Ya existe el registro !")});
    f.pbCancelarClick(f.pbCancelar);
}

// Under version control the typed route code is also the version, and it must be one the article
// knows: its current Version or a line of OtrasVersiones. V2 passes through the list, V9 is in
// neither.
TEST_F(MaestroRutas, ConControlDeVersionesLaRutaEsLaVersion)
{
    ControlVersiones();
    // The list holds one version per line, so the literal carries a real carriage return and line
    // feed.
    Ejecutar(QStringLiteral("UPDATE ARTICULO SET Version = 'V1', OtrasVersiones = 'V1\r\nV2' WHERE Codigo = 'TABLERO'"));
    TfPRODRUTA &f = Abrir();
    EXPECT_TRUE(f.EditVersion->isEnabled());
    EXPECT_EQ(f.DBGrid2->Columns()[2]->Title().Caption(), QStringLiteral("Ruta/Versión"));
    NuevaCabecera(f, QStringLiteral("TABLERO"), QStringLiteral("V2"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Version"))->AsString(), QStringLiteral("V2"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoRuta, Version FROM RUTA WHERE CodigoArticulo = 'TABLERO'")),
              QStringList{QStringLiteral("V2|V2")});
    dialogos.clear();
    NuevaCabecera(f, QStringLiteral("TABLERO"), QStringLiteral("V9"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(Textos().contains(QStringLiteral("¡La versión del artículo no existe!"))) << dialogos.join(u'\n').toStdString();
    // The refusal happens on confirming and leaves the insertion open for the user to correct,
    // which is why the test has to cancel it before counting.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    f.pbCancelarClick(f.pbCancelar);
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT COUNT(*) FROM RUTA WHERE CodigoArticulo = 'TABLERO'")), QStringList{QStringLiteral("1")});
}

// R2 does exist, but as a route of PATA. Looking the code up without the article would accept it
// wrongly.
TEST_F(MaestroRutas, SustituyeANombraUnaRutaDelMismoArticulo)
{
    TfPRODRUTA &f = Abrir();
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("SustituyeACodigoRuta"))->SetAsString(QStringLiteral("R2"));
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡No existe la ruta a la que sustituye!")});
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(MaestroRutas, DiscontinuadaSeMuestraEnRojo)
{
    Ejecutar(QStringLiteral("UPDATE RUTA SET Situacion = 'Discontinuada' WHERE CodigoArticulo = 'PATA'"));
    TfPRODRUTA &f = Abrir(QStringLiteral("PATA"), QStringLiteral("R2"));
    EXPECT_EQ(f.EditSituacion->palette().color(QPalette::Text), QColor(255, 0, 0));
    // Moving to a route in force must take the red away again: the colour follows the current
    // record and is not just set once.
    f.Table1->FindKey({Variant(QStringLiteral("MESA")), Variant(QStringLiteral("R1"))});
    EXPECT_NE(f.EditSituacion->palette().color(QPalette::Text), QColor(255, 0, 0));
}

// ---- Deletion ------------------------------------------------------------------------------------

TEST_F(MaestroRutas, EliminarRutaSeLlevaTodasSusLineas)
{
    TfPRODRUTA &f = Abrir();
    // Without this answer the question would count as "NO" and nothing would be deleted.
    respuestas << QStringLiteral("SI");
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_EQ(dialogos.first(), QStringLiteral("C|¿Está seguro de querer eliminar el registro y todas sus líneas?"));
    // The header and its three kinds of line are counted by article, so any line left under MESA
    // is noticed.
    for (const char *tabla : {"RUTA", "OPERCION", "OPERALT", "COMPONEN"})
        EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CodigoArticulo = 'MESA'").arg(QString::fromLatin1(tabla))),
                  QStringList{QStringLiteral("0")})
            << tabla;
    // The other routes keep theirs.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT COUNT(*) FROM COMPONEN WHERE CodigoArticulo = 'PATA'")), QStringList{QStringLiteral("2")});
}

TEST_F(MaestroRutas, CabeceraQueNoSeEliminaDejaSusLineas)
{
    TfPRODRUTA &f = Abrir();
    // The header's own deletion fails after its lines were deleted.
    f.Table1->BeforeDelete = [antes = f.Table1->BeforeDelete](TDataSet *d) {
        // The form's own handler is captured before it is replaced and runs first, so the lines
        // are already deleted when the exception stops the header. Throwing before it would prove
        // nothing about undoing them.
        antes(d);
        throw EDatabaseError(QStringLiteral("fallo inyectado"));
    };
    respuestas << QStringLiteral("SI");
    f.Eliminar1Click(f.pbEliminar);
    EXPECT_TRUE(Textos().contains(QStringLiteral("¡ La transacción no ha sido completada ! Inténtelo de nuevo.")))
        << dialogos.join(u'\n').toStdString();
    // Header, operations, alternative and components are all back, which they can only be if their
    // deletion shared one transaction with the header's.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT COUNT(*) FROM RUTA WHERE CodigoArticulo = 'MESA'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Lineas("OPERCION", "NumeroOperacion"), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_EQ(Lineas("OPERALT", "Linea"), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Lineas("COMPONEN", "NumeroSecuencia"), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    // The lines on screen must come back too, not only those in the database.
    EXPECT_EQ(f.Table2->RecordCount(), 2);
}

TEST_F(MaestroRutas, ImprimirAbreElListadoEnLaRuta)
{
    TfPRODRUTA &f = Abrir();
    // The listing is opened by class; the presets hold the route on screen.
    EXPECT_THROW(f.pbImprimirClick(f.pbImprimir), std::exception);
    // The presets are filled before the listing is opened, so they can be read even though the
    // opening throws.
    EXPECT_EQ(TfPRODLDHR::DesdeArticuloInicial, QStringLiteral("MESA"));
    EXPECT_EQ(TfPRODLDHR::HastaRutaInicial, QStringLiteral("R1"));
    // These are static and outlive the form; left filled they would preset the listing for
    // whatever test opens it next.
    TfPRODLDHR::DesdeArticuloInicial.clear();
    TfPRODLDHR::HastaArticuloInicial.clear();
    TfPRODLDHR::DesdeRutaInicial.clear();
    TfPRODLDHR::HastaRutaInicial.clear();
}

// ---- Lines ---------------------------------------------------------------------------------------

TEST_F(MaestroRutas, OperacionesSeNumeranSinHuecosRellenados)
{
    TfPRODRUTA &f = Abrir(QStringLiteral("CAJA"), QStringLiteral("R1"));
    // CAJA starts with no operations, so the three lines receive 1, 2 and 3 and the type "Interna"
    // without either being typed.
    for (int i = 0; i < 3; ++i) NuevaOperacion(f);
    // Continuous entry: a new line waits after each post.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsInsert);
    // Drops the line that is waiting; it was never posted, so it takes no number.
    f.Table2->Cancel();
    EXPECT_EQ(Lineas("OPERCION", "NumeroOperacion, TipoOperacion", QStringLiteral("CAJA"), QStringLiteral("R1"), "NumeroOperacion"),
              (QStringList{QStringLiteral("1|Interna"), QStringLiteral("2|Interna"), QStringLiteral("3|Interna")}));
    ASSERT_TRUE(f.Table2->Locate(QStringLiteral("NumeroOperacion"), Variant(2)));
    respuestas << QStringLiteral("SI");
    int tecla = Qt::Key_Delete;
    // Ctrl+Delete removes the current line after a question. The key is passed by reference, and
    // the handler sets it to 0 to mark it as used, so the grid does not act on it as well.
    f.DBGridKeyDown(f.DBGrid1, tecla, Qt::ControlModifier);
    EXPECT_EQ(tecla, 0);
    EXPECT_EQ(dialogos.last(), QStringLiteral("C|¿ Está seguro de querer eliminar la linea ?"));
    NuevaOperacion(f);
    f.Table2->Cancel();
    // The new line takes the highest number plus one. With 1 and 3 left, counting the lines would
    // give 3 again, a duplicate; 3 + 1 gives 4, and the freed 2 is not reused.
    EXPECT_EQ(Lineas("OPERCION", "NumeroOperacion", QStringLiteral("CAJA"), QStringLiteral("R1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("4")}));
}

// New components are numbered in tens, 10, 20 and 30, and are tied to the route's lowest
// operation, here 5 and not 8. Type, quantity and the variable mark are also filled in when left
// untyped.
TEST_F(MaestroRutas, ComponentesPorIntervaloYConLaPrimeraOperacion)
{
    // Written before the form opens, so that it finds both operations when it loads the route.
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion) VALUES "
                            "('CAJA', 'R1', 5, 'MONT', 'Interna'), ('CAJA', 'R1', 8, 'MONT', 'Interna')"));
    TfPRODRUTA &f = Abrir(QStringLiteral("CAJA"), QStringLiteral("R1"));
    for (const char *c : {"TACO", "TORNILLO", "TABLERO"}) {
        if (f.Table3->State() != TDataSetState::dsInsert) f.Table3->Append();
        f.Table3->FieldByName(QStringLiteral("CodigoComponente"))->SetAsString(QString::fromLatin1(c));
        f.Table3->Post();
    }
    f.Table3->Cancel();
    EXPECT_EQ(Lineas("COMPONEN", "NumeroSecuencia, CodigoComponente, NumeroOperacion, Tipo, Cantidad, ComponenteVariable",
                     QStringLiteral("CAJA"), QStringLiteral("R1"), "NumeroSecuencia"),
              (QStringList{QStringLiteral("10|TACO|5|Pieza|1|NO"), QStringLiteral("20|TORNILLO|5|Pieza|1|NO"),
                           QStringLiteral("30|TABLERO|5|Pieza|1|NO")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// Times are stored in hours whatever the unit typed. 90 minutes are 90 / 60 = 1.5. In sexagesimal
// the decimals are minutes: 2.45 is 2 h 45 min, 2 + 45 / 60 = 2.75, and 1.75 is 1 h 75 min, 1 + 75
// / 60 = 2.25, so more than 59 minutes are accepted and carried over. Decimal stays as typed.
TEST_F(MaestroRutas, TiemposTecleadosSeConviertenPorLaUnidad)
{
    const struct
    {
        const char *unidad;
        double tecleado, horas;
    } casos[] = {{"Minutos", 90, 1.5}, {"Sexagesimal", 2.45, 2.75}, {"Sexagesimal", 1.75, 2.25}, {"Decimal", 1.25, 1.25}};
    for (const auto &c : casos) {
        Parametro("UnidadMedidaTiempo", QString::fromLatin1(c.unidad));
        TfPRODRUTA &f = Abrir();
        f.Table2->First();
        // The conversion is done for the selected column when it is left, so the column has to be
        // chosen before the exit is simulated.
        Seleccionar(f.DBGrid1, "TiempoPreparacionPrev");
        f.Table2->Edit();
        f.Table2->FieldByName(QStringLiteral("TiempoPreparacionPrev"))->SetAsFloat(c.tecleado);
        f.DBGridColExit(f.DBGrid1);
        EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("TiempoPreparacionPrev"))->AsFloat(), c.horas) << c.unidad << c.tecleado;
        // Leaving the column again without typing keeps the hours.
        f.DBGridColExit(f.DBGrid1);
        // Converting twice would turn 1.5 hours into 1.5 / 60 = 0.025, so the form has to tell a
        // newly typed value from one already converted.
        EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("TiempoPreparacionPrev"))->AsFloat(), c.horas) << c.unidad;
        f.pbCancelarClick(f.pbCancelar);
        // The next round changes the unit and opens a form of its own, so this one must be gone
        // first.
        delete forma.data();
    }
}

// Two refusals that occur on confirming. A price belongs only to external operations, and a number
// that alternatives refer to is fixed, since they are linked to the operation by that number and
// would be left without one.
TEST_F(MaestroRutas, OperacionInternaSinPrecioYNumeroConAlternativasFijo)
{
    TfPRODRUTA &f = Abrir();
    f.Table2->First();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("Precio"))->SetAsFloat(12.5);
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ Solo llevan precio las operacion externas !")});
    // A refused post keeps the edit open with what was typed, so it has to be cancelled before the
    // next case.
    EXPECT_EQ(f.Table2->State(), TDataSetState::dsEdit);
    f.pbCancelarClick(f.pbCancelar);

    dialogos.clear();
    f.Table2->Edit();
    // Operation 10 is the one with an alternative.
    f.Table2->FieldByName(QStringLiteral("NumeroOperacion"))->SetAsInteger(15);
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("Hay Operaciones Alternativas asociadas. Debe eliminarlas antes de cambiar el Número de "
                                                   "Operación.")});
    f.pbCancelarClick(f.pbCancelar);
    // One without alternatives may be renumbered.
    dialogos.clear();
    // Operation 20 has none and goes to 25 without a message.
    f.Table2->Last();
    f.Table2->Edit();
    f.Table2->FieldByName(QStringLiteral("NumeroOperacion"))->SetAsInteger(25);
    f.pbConformeClick(f.pbConforme);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas("OPERCION", "NumeroOperacion"), (QStringList{QStringLiteral("10"), QStringLiteral("25")}));
}

TEST_F(MaestroRutas, OperacionEstandarSeCopiaYSeValida)
{
    // BARN names supplier 7, which exists, and MALA supplier 99, which does not. Apostrophe and
    // double quotes in the texts check that copying does not alter them.
    Ejecutar(QStringLiteral("INSERT INTO CODIGOOP (Codigo, Tipo, Descripcion, CodigoProceso, TiempoPreparacionPrev, UnidadTiempo, "
                            "Precio, TextoAviso) VALUES ('BARN', 'Externa', 'Barniz O''Neill', '7', 0.25, 'Horas', 3.5, 'Aviso \"uno\"'), "
                            "('MALA', 'Externa', 'Sin proveedor', '99', 0, 'Horas', 1, '')"));
    TfPRODRUTA &f = Abrir(QStringLiteral("CAJA"), QStringLiteral("R1"));
    Seleccionar(f.DBGrid1, "CodigoOperacion");
    f.Table2->Append();
    f.Table2->FieldByName(QStringLiteral("CodigoOperacion"))->SetAsString(QStringLiteral("BARN"));
    // Leaving the code column is what copies the standard operation into the line; until then only
    // the code is there.
    f.DBGridColExit(f.DBGrid1);
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("TipoOperacion"))->AsString(), QStringLiteral("Externa"));
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("Descripcion"))->AsString(), QStringLiteral("Barniz O'Neill"));
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("TextoAviso"))->AsString(), QStringLiteral("Aviso \"uno\""));
    EXPECT_DOUBLE_EQ(f.Table2->FieldByName(QStringLiteral("Precio"))->AsFloat(), 3.5);
    EXPECT_EQ(f.Table2->FieldByName(QStringLiteral("DescripcionProceso"))->AsString(), QStringLiteral("Barnices O'Neill"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    // The line is still being inserted, so a second code goes through the same copying and check.
    // EAbort is the silent exception: it keeps the user in the column, and the explanation comes
    // from the message shown before it.
    f.Table2->FieldByName(QStringLiteral("CodigoOperacion"))->SetAsString(QStringLiteral("MALA"));
    EXPECT_THROW(f.DBGridColExit(f.DBGrid1), EAbort);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ No existe el Proveedor !")});
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(MaestroRutas, ComponentesRefusadosYActualizacionGeneral)
{
    TfPRODRUTA &f = Abrir();
    f.Table3->First();
    f.Table3->Edit();
    Seleccionar(f.DBGrid2, "CodigoComponente");
    // An article that contained itself would make the structure endless, so the parent's own code
    // is refused on leaving the column.
    f.Table3->FieldByName(QStringLiteral("CodigoComponente"))->SetAsString(QStringLiteral("MESA"));
    EXPECT_THROW(f.DBGridColExit(f.DBGrid2), EAbort);
    EXPECT_EQ(Textos().first(), QStringLiteral("¡No puede introducir como componente el mismo artículo padre!"));
    f.pbCancelarClick(f.pbCancelar);

    // A sub-assembly whose route is discontinued below.
    Ejecutar(QStringLiteral("UPDATE RUTA SET Situacion = 'Discontinuada' WHERE CodigoArticulo = 'PATA'"));
    dialogos.clear();
    f.Table3->First();
    f.Table3->Edit();
    // Only the quantity changes, yet posting checks the route of the component again, because it
    // may have been discontinued since the line was written.
    f.Table3->FieldByName(QStringLiteral("Cantidad"))->SetAsFloat(2.5);
    f.pbConformeClick(f.pbConforme);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡La Ruta del Componente (o la de alguno de sus componentes) está en situación "
                                                   "\"Discontinuada\"!")});
    f.pbCancelarClick(f.pbCancelar);

    // A changed route of a component, carried to every route that uses it.
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, CodigoRutaComponente, "
                            "Cantidad, Tipo, NumeroOperacion) VALUES ('PATA', 'R2', 30, 'TABLERO', 'VT', 0.5, 'Pieza', 0)"));
    dialogos.clear();
    // The last component is TABLERO, which the line just inserted makes PATA use as well.
    f.Table3->Last();
    f.Table3->Edit();
    f.Table3->FieldByName(QStringLiteral("CodigoRutaComponente"))->SetAsString(QStringLiteral("V'X"));
    // Accepts the general update. The notice that follows is of type A and takes no answer, so one
    // entry is enough.
    respuestas << QStringLiteral("SI");
    f.pbConformeClick(f.pbConforme);
    // The count of 2 covers the edited line of MESA and the one of PATA; both read V'X afterwards.
    EXPECT_EQ(dialogos, (QStringList{QStringLiteral("C|Ha cambiado la ruta/versión, desea realizar una actualización general?"),
                                     QStringLiteral("A|2 Registros Actualizados ")}));
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoArticulo, CodigoRutaComponente FROM COMPONEN WHERE CodigoComponente = 'TABLERO' "
                                          "ORDER BY CodigoArticulo")),
              (QStringList{QStringLiteral("MESA|V'X"), QStringLiteral("PATA|V'X")}));
}

// A column with a fixed list of values refuses anything outside it on leaving the column. The
// value is quoted in the message exactly as typed, with its apostrophe.
TEST_F(MaestroRutas, ValorFueraDeLaListaSeRechaza)
{
    TfPRODRUTA &f = Abrir();
    f.Table3->First();
    Seleccionar(f.DBGrid2, "Tipo");
    f.Table3->Edit();
    f.Table3->FieldByName(QStringLiteral("Tipo"))->SetAsString(QStringLiteral("Piez'a"));
    EXPECT_THROW(f.DBGridColExit(f.DBGrid2), EAbort);
    EXPECT_EQ(Textos(), QStringList{QStringLiteral("¡ El valor \"Piez'a\" de la columna \"Tipo\" no es correcto !")});
    f.pbCancelarClick(f.pbCancelar);
}

// ---- Copying and duplicating -------------------------------------------------------------------

TEST_F(MaestroRutas, PegarOperacionesDetrasDeLasDelDestino)
{
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('SILLA', 'S1')"));
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('SILLA', 'Silla')"));
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion, Descripcion) "
                            "VALUES ('SILLA', 'S1', 1, 'MONT', 'Interna', 'Uno'), ('SILLA', 'S1', 2, 'MONT', 'Interna', 'Dos'), "
                            "('SILLA', 'S1', 3, 'MONT', 'Interna', 'Tres')"));
    // Brings MESA's operations from 10 and 20 down to 1 and 2, so that they clash with the numbers
    // SILLA already has. The alternative and the components name operations by number and are
    // changed to match in the next two statements.
    Ejecutar(QStringLiteral("UPDATE OPERCION SET NumeroOperacion = NumeroOperacion / 10 WHERE CodigoArticulo = 'MESA'"));
    Ejecutar(QStringLiteral("UPDATE OPERALT SET NumeroOperacion = 1 WHERE CodigoArticulo = 'MESA'"));
    Ejecutar(QStringLiteral("UPDATE COMPONEN SET NumeroOperacion = CASE WHEN NumeroOperacion = 10 THEN 1 ELSE 2 END WHERE CodigoArticulo = 'MESA'"));
    TfPRODRUTA &f = Abrir();
    // Pasting is offered only once something has been copied.
    EXPECT_FALSE(f.PegarOperaciones1->Enabled());
    f.CopiarOperacionesyComponentes1Click(f.CopiarOperacionesyComponentes1);
    EXPECT_TRUE(f.PegarOperaciones1->Enabled());
    EXPECT_TRUE(f.PegarOperacionesyComponentes1->Enabled());
    // Operations 1 and 2 of MESA into a route with 1 to 3: 4 and 5, the alternative follows.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("SILLA")), Variant(QStringLiteral("S1"))}));
    f.PegarOperacionesyComponentes1Click(f.PegarOperacionesyComponentes1);
    // The copied numbers are raised by the highest in the target: 1 + 3 = 4 and 2 + 3 = 5. The
    // lines that were there keep theirs.
    EXPECT_EQ(Lineas("OPERCION", "NumeroOperacion, Descripcion", QStringLiteral("SILLA"), QStringLiteral("S1"), "NumeroOperacion"),
              (QStringList{QStringLiteral("1|Uno"), QStringLiteral("2|Dos"), QStringLiteral("3|Tres"), QStringLiteral("4|Montaje"),
                           QStringLiteral("5|Barnizado")}));
    // The alternative moved with its operation: 1 + 3 = 4. Left at 1 it would hang from SILLA's
    // own first operation.
    EXPECT_EQ(Lineas("OPERALT", "NumeroOperacion, Linea, Descripcion", QStringLiteral("SILLA"), QStringLiteral("S1"), "NumeroOperacion"),
              QStringList{QStringLiteral("4|1|Montaje en torno")});
    // The components pasted with them name the new numbers; one that named none keeps none.
    Ejecutar(QStringLiteral("DELETE FROM COMPONEN WHERE CodigoArticulo = 'SILLA'"));
    EXPECT_EQ(Lineas("COMPONEN", "NumeroSecuencia", QStringLiteral("SILLA"), QStringLiteral("S1")), QStringList{});
    // The form shows the pasted lines without being reopened: 3 + 2.
    EXPECT_EQ(f.Table2->RecordCount(), 5);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(MaestroRutas, PegarComponentesConYSinOperaciones)
{
    Ejecutar(QStringLiteral("INSERT INTO ARTICULO (Codigo, Descripcion) VALUES ('SILLA', 'Silla')"));
    Ejecutar(QStringLiteral("INSERT INTO RUTA (CodigoArticulo, CodigoRuta) VALUES ('SILLA', 'S1'), ('SILLA', 'S2')"));
    Ejecutar(QStringLiteral("INSERT INTO OPERCION (CodigoArticulo, CodigoRuta, NumeroOperacion, CodigoProceso, TipoOperacion) VALUES "
                            "('SILLA', 'S1', 1, 'MONT', 'Interna'), ('SILLA', 'S1', 2, 'MONT', 'Interna'), ('SILLA', 'S1', 3, 'MONT', 'Interna')"));
    // Both target routes already have a component at 30, so the pasted sequences 10 and 20 must
    // become 40 and 50.
    Ejecutar(QStringLiteral("INSERT INTO COMPONEN (CodigoArticulo, CodigoRuta, NumeroSecuencia, CodigoComponente, Cantidad, Tipo, "
                            "NumeroOperacion) VALUES ('SILLA', 'S1', 30, 'TACO', 1, 'Pieza', 1), ('SILLA', 'S2', 30, 'TACO', 1, 'Pieza', 1)"));
    Ejecutar(QStringLiteral("UPDATE OPERCION SET NumeroOperacion = NumeroOperacion / 10 WHERE CodigoArticulo = 'MESA'"));
    Ejecutar(QStringLiteral("UPDATE OPERALT SET NumeroOperacion = 1 WHERE CodigoArticulo = 'MESA'"));
    // One component of MESA now names operation 2 and the other none, written as 0. The two are
    // needed to see that 0 is not shifted like a number.
    Ejecutar(QStringLiteral("UPDATE COMPONEN SET NumeroOperacion = CASE WHEN NumeroOperacion = 10 THEN 2 ELSE 0 END WHERE CodigoArticulo = 'MESA'"));
    TfPRODRUTA &f = Abrir();
    f.CopiarOperacionesyComponentes1Click(f.CopiarOperacionesyComponentes1);
    // Pasted with the operations (shifted by 3): operation 2 becomes 5, none stays none.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("SILLA")), Variant(QStringLiteral("S1"))}));
    // Here the operation numbers and the references to them move together: PATA goes from 2 to 2 +
    // 3 = 5 and TABLERO stays at 0. The TACO already in the route keeps operation 1.
    f.PegarOperacionesyComponentes1Click(f.PegarOperacionesyComponentes1);
    EXPECT_EQ(Lineas("COMPONEN", "NumeroSecuencia, CodigoComponente, NumeroOperacion", QStringLiteral("SILLA"), QStringLiteral("S1"),
                     "NumeroSecuencia"),
              (QStringList{QStringLiteral("30|TACO|1"), QStringLiteral("40|PATA|5"), QStringLiteral("50|TABLERO|0")}));
    // Pasted alone: the sequences shift by 30, the operations stay as in the source.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("SILLA")), Variant(QStringLiteral("S2"))}));
    // Without the operations there is no shift to follow, so PATA keeps 2 although S2 has no
    // operations. The copy made at the start is still there: one copy serves several pastes.
    f.PegarComponentes1Click(f.PegarComponentes1);
    EXPECT_EQ(Lineas("COMPONEN", "NumeroSecuencia, CodigoComponente, NumeroOperacion", QStringLiteral("SILLA"), QStringLiteral("S2"),
                     "NumeroSecuencia"),
              (QStringList{QStringLiteral("30|TACO|1"), QStringLiteral("40|PATA|2"), QStringLiteral("50|TABLERO|0")}));
    // Into an empty route the source numbers stay.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("CAJA")), Variant(QStringLiteral("R1"))}));
    f.PegarOperaciones1Click(f.PegarOperaciones1);
    // The highest number in an empty route counts as 0, so nothing is added. The alternative comes
    // along even when only the operations are pasted.
    EXPECT_EQ(Lineas("OPERCION", "NumeroOperacion", QStringLiteral("CAJA"), QStringLiteral("R1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(Lineas("OPERALT", "NumeroOperacion", QStringLiteral("CAJA"), QStringLiteral("R1")), QStringList{QStringLiteral("1")});
}

// Source and target are the same route, so the pasted lines must not be picked up again as source.
// Operations 10 and 20 are raised by 20 to 30 and 40, and the component that named 10 names 30 in
// its copy.
TEST_F(MaestroRutas, PegarUnaRutaEnSiMismaDuplicaSusLineas)
{
    TfPRODRUTA &f = Abrir();
    f.CopiarOperacionesyComponentes1Click(f.CopiarOperacionesyComponentes1);
    f.PegarOperacionesyComponentes1Click(f.PegarOperacionesyComponentes1);
    EXPECT_EQ(Lineas("OPERCION", "NumeroOperacion"),
              (QStringList{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")}));
    EXPECT_EQ(Lineas("OPERALT", "NumeroOperacion"), (QStringList{QStringLiteral("10"), QStringLiteral("30")}));
    EXPECT_EQ(Lineas("COMPONEN", "NumeroSecuencia, NumeroOperacion", QStringLiteral("MESA"), QStringLiteral("R1"), "NumeroSecuencia"),
              (QStringList{QStringLiteral("10|10"), QStringLiteral("20|0"), QStringLiteral("30|30"), QStringLiteral("40|0")}));
}

// With only the standard route allowed, a copy under the same article could not exist, so the form
// asks straight away for another article and not for a route code.
TEST_F(MaestroRutas, DuplicarConSoloRutaEstandarVaAOtroArticulo)
{
    Parametro("UtilizarSoloRutaStd", QStringLiteral("SI"));
    // Line breaks and both kinds of quotes, in a long text and in a list of codes, to check that
    // the copy reproduces them character by character.
    Ejecutar(QStringLiteral("UPDATE OPERALT SET DescripcionAmpliada = 'Línea 1' + CHAR(13) + CHAR(10) + 'Línea \"2\" de O''Neill', "
                            "CodigoGama = 'G1' + CHAR(13) + CHAR(10) + 'G2' WHERE CodigoArticulo = 'MESA'"));
    TfPRODRUTA &f = Abrir();
    // The same article: its empty route does not exist yet, so the copy is made once.
    respuestas << QStringLiteral("TABLERO");
    f.pbDuplicarClick(f.pbDuplicar);
    EXPECT_EQ(dialogos.first(), QStringLiteral("P|Introduzca el nuevo Código de Artículo"));
    // The middle column is the empty route code, hence the two bars together.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoArticulo, CodigoRuta, Version FROM RUTA WHERE CodigoArticulo = 'TABLERO'")),
              QStringList{QStringLiteral("TABLERO||V1")});
    EXPECT_EQ(Lineas("OPERCION", "NumeroOperacion", QStringLiteral("TABLERO"), QString()), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_EQ(Lineas("COMPONEN", "NumeroSecuencia", QStringLiteral("TABLERO"), QString()), (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT NumeroOperacion, Linea, DescripcionAmpliada, CodigoGama FROM OPERALT WHERE CodigoArticulo = 'TABLERO' "
                                          "AND CodigoRuta = ''")),
              QStringList{QStringLiteral("10|1|Línea 1\r\nLínea \"2\" de O'Neill|G1\r\nG2")});
    // The mark must be taken down when the copy ends, or later edits on this form would still be
    // treated as part of a duplication.
    EXPECT_FALSE(f.EstaDuplicando);
    // Again to the same article: the route exists.
    dialogos.clear();
    respuestas << QStringLiteral("TABLERO");
    f.pbDuplicarClick(f.pbDuplicar);
    // The target is checked after the prompt and before anything is written, so the route already
    // there is not touched.
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("Introduzca el nuevo Código de Artículo"), QStringLiteral("Ya existe la ruta")}));
}

TEST_F(MaestroRutas, DuplicarProponeLaMayorRutaDelArticulo)
{
    TfPRODRUTA &f = Abrir();
    // The highest route of the same article is proposed: it exists.
    respuestas << QStringLiteral("NO");
    // One answer for two dialogs: "NO" keeps the article, and the prompt for the route finds the
    // queue empty and returns what the form proposed, R1, which is taken.
    f.pbDuplicarClick(f.pbDuplicar);
    EXPECT_EQ(Textos(), (QStringList{QStringLiteral("¿ Desea crear la Ruta con un nuevo Artículo ?"),
                                     QStringLiteral("Introduzca el nuevo Código de Ruta"), QStringLiteral("Ya existe la ruta")}));
    dialogos.clear();
    // This time the prompt gets a free code. The apostrophe goes through the whole copy, header
    // and lines.
    respuestas << QStringLiteral("NO") << QStringLiteral("R'2");
    f.pbDuplicarClick(f.pbDuplicar);
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT CodigoRuta FROM RUTA WHERE CodigoArticulo = 'MESA' ORDER BY CodigoRuta")),
              (QStringList{QStringLiteral("R'2"), QStringLiteral("R1")})) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Lineas("OPERALT", "NumeroOperacion, Descripcion", QStringLiteral("MESA"), QStringLiteral("R'2")),
              QStringList{QStringLiteral("10|Montaje en torno")});
}

// ---- Popup tools ----------------------------------------------------------------------------------

TEST_F(MaestroRutas, MarcasPERTSeAnadenAlTexto)
{
    TfPRODRUTA &f = Abrir();
    f.Table2->First();
    // The popup decides what to offer from the active grid, so it is set by hand before the menu
    // is prepared.
    f.GridActivo = f.DBGrid1;
    f.PopupMenu1Popup();
    EXPECT_TRUE(f.OperacionAnteriorIniciada->Enabled());
    // Each mark is added behind a comma to what the operation already has. Repeating one adds it
    // again: the third step ends with "Ant:1" twice.
    const std::pair<TMenuItem *, const char *> pasos[] = {{f.OperacionAnteriorIniciada, "Ant:1"},
                                                          {f.ForzarFinalizacionOpSiguiente, "Ant:1,Sig:3"},
                                                          {f.OperacionAnteriorIniciada, "Ant:1,Sig:3,Ant:1"}};
    for (const auto &[item, esperado] : pasos) {
        f.AsignarOperacionPERTClick(item);
        // Read from the table, so the click must also have saved the operation and not just
        // changed it on screen.
        EXPECT_EQ(Lineas("OPERCION", "OperacionPERT", QStringLiteral("MESA"), QStringLiteral("R1"), "NumeroOperacion").first(),
                  QString::fromLatin1(esperado));
    }
    // On the components grid the PERT items are not offered and do nothing.
    f.GridActivo = f.DBGrid2;
    f.PopupMenu1Popup();
    EXPECT_FALSE(f.OperacionAnteriorFinalizada->Enabled());
    // Called although the item is disabled, to show that the handler checks the grid itself and
    // does not rely on the menu.
    f.AsignarOperacionPERTClick(f.OperacionAnteriorFinalizada);
    EXPECT_EQ(Lineas("OPERCION", "OperacionPERT", QStringLiteral("MESA"), QStringLiteral("R1"), "NumeroOperacion").first(),
              QStringLiteral("Ant:1,Sig:3,Ant:1"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// A specification is made out to a supplier, so it is offered only on the operations grid and on
// an external operation. What is enabled is worked out when the menu opens, hence a new
// PopupMenu1Popup after each move.
TEST_F(MaestroRutas, EspecificacionSoloParaOperacionesExternas)
{
    TfPRODRUTA &f = Abrir();
    f.GridActivo = f.DBGrid1;
    f.Table2->First();
    f.PopupMenu1Popup();
    EXPECT_FALSE(f.GenerarEspecificacionProveedorOperacion->Enabled());
    f.Table2->Last();
    f.PopupMenu1Popup();
    EXPECT_TRUE(f.GenerarEspecificacionProveedorOperacion->Enabled());
    // The current operation is still the external one; the grid alone takes the item away here,
    // while copying and searching remain on offer.
    for (TKRMDBGrid *g : {f.DBGrid2, f.DBGrid3}) {
        f.GridActivo = g;
        f.PopupMenu1Popup();
        EXPECT_FALSE(f.GenerarEspecificacionProveedorOperacion->Enabled());
        EXPECT_TRUE(f.CopiarOperacionesyComponentes1->Enabled());
        EXPECT_TRUE(f.BuscarRutaEnComponentes->Enabled());
    }
}

TEST_F(MaestroRutas, EspecificacionGuardaElPrecioPorElFactor)
{
    // The form opens the supplier-operation form by its class name, so the class has to be
    // registered for this test. An empty factory replaces it at the end, since the registry
    // outlives the test.
    RegistrarClaseFormulario<TfPRODEOPA>(QStringLiteral("TfPRODEOPA"));
    // The price is stored per purchase unit by dividing by the factor: 100 / 4 = 25.
    Ejecutar(QStringLiteral("UPDATE OPERCION SET Precio = 100, FactorConversionCompra = 4, Descripcion = 'Barniz O''Neill' "
                            "WHERE CodigoArticulo = 'MESA' AND NumeroOperacion = 20"));
    TfPRODRUTA &f = Abrir();
    f.Table2->Last();
    // Silently the question takes "NO": nothing is made.
    f.GenerarEspecificacionProveedorOperacionClick(f.GenerarEspecificacionProveedorOperacion);
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT COUNT(*) FROM PROVOPE")), QStringList{QStringLiteral("0")});
    respuestas << QStringLiteral("SI");
    f.GenerarEspecificacionProveedorOperacionClick(f.GenerarEspecificacionProveedorOperacion);
    // Without a condition on purpose: a second specification for the same operation would appear
    // as an extra row.
    const QString consulta = QStringLiteral("SELECT CodigoProveedor, CodigoArticulo, CodigoRuta, NumeroOperacion, Descripcion, Precio FROM PROVOPE");
    EXPECT_EQ(FilasEmpresa(consulta), QStringList{QStringLiteral("7|MESA|R1|20|Barniz O'Neill|25")}) << dialogos.join(u'\n').toStdString();
    // Saving the supplier-operation record carried it back into the operation: 25 × 4.
    EXPECT_EQ(FilasEmpresa(QStringLiteral("SELECT Precio FROM OPERCION WHERE CodigoArticulo = 'MESA' AND NumeroOperacion = 20")),
              QStringList{QStringLiteral("100")});
    // Replaced: the same 25.
    Ejecutar(QStringLiteral("UPDATE PROVOPE SET Precio = 7.5"));
    // The rows were changed behind the form's back, so its operations are read again before the
    // next specification is made from them.
    TModuloDatos::RefrescarTabla(f.Table2);
    f.Table2->Last();
    dialogos.clear();
    // One answer for making the specification and one for replacing the existing one.
    respuestas << QStringLiteral("SI") << QStringLiteral("SI");
    f.GenerarEspecificacionProveedorOperacionClick(f.GenerarEspecificacionProveedorOperacion);
    EXPECT_TRUE(Textos().contains(QStringLiteral("La especificación para esta operación ya existe. ¿Desea sustituirla por una nueva?")))
        << dialogos.join(u'\n').toStdString();
    // 25 instead of 7.5 shows that the old price was replaced, and the single row that no second
    // record was added.
    EXPECT_EQ(FilasEmpresa(consulta), QStringList{QStringLiteral("7|MESA|R1|20|Barniz O'Neill|25")});
    RegistrarClaseFormulario(QStringLiteral("TfPRODEOPA"), TFabricaFormulario());
}

// The search returns article, route and the number of the line found. The form moves to the route
// and then to that line: component 20 of PATA is TORNILLO.
TEST_F(MaestroRutas, BuscarRutaPorComponenteLaMuestraEnEsaLinea)
{
    TfPRODRUTA &f = Abrir(QStringLiteral("CAJA"), QStringLiteral("R1"));
    QString tablaBuscada;
    // Takes the place of the search window and notes which table was asked for, which depends on
    // the menu item clicked.
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        tablaBuscada = tabla;
        return Variant::fromArray({Variant(QStringLiteral("PATA")), Variant(QStringLiteral("R2")), Variant(QStringLiteral("20"))});
    };
    f.BuscarRutaEnClick(f.BuscarRutaEnComponentes);
    EXPECT_EQ(tablaBuscada, QStringLiteral("COMPONEN"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("PATA"));
    EXPECT_EQ(f.Table3->FieldByName(QStringLiteral("CodigoComponente"))->AsString(), QStringLiteral("TORNILLO"));
    // A cancelled search changes nothing.
    nucleo->BuscarRegistro = [](const QString &, int, const QString &) { return Variant::null(); };
    f.BuscarRutaEnClick(f.BuscarRutaEnOperaciones);
    // A null result means the user chose nothing, so the form stays on PATA.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("CodigoArticulo"))->AsString(), QStringLiteral("PATA"));
}

// The numeric fields refuse the text at the moment it is assigned, before any check of the form.
// The edit stays open after that and is cancelled, and the stored values are unchanged.
TEST_F(MaestroRutas, LetrasEnTiemposYCantidadesNoSeAceptan)
{
    TfPRODRUTA &f = Abrir();
    f.Table3->First();
    f.Table3->Edit();
    EXPECT_ANY_THROW(f.Table3->FieldByName(QStringLiteral("Cantidad"))->SetAsString(QStringLiteral("4x")));
    f.Table2->First();
    f.pbCancelarClick(f.pbCancelar);
    f.Table2->Edit();
    EXPECT_ANY_THROW(f.Table2->FieldByName(QStringLiteral("TiempoEjecucionPrev"))->SetAsString(QStringLiteral("'1'")));
    f.pbCancelarClick(f.pbCancelar);
    // The quantities are read back as text with a decimal comma, so 1.5 appears as "1,5".
    EXPECT_EQ(Lineas("COMPONEN", "Cantidad", QStringLiteral("MESA"), QStringLiteral("R1"), "NumeroSecuencia"),
              (QStringList{QStringLiteral("4"), QStringLiteral("1,5")}));
    EXPECT_EQ(Lineas("OPERCION", "TiempoEjecucionPrev", QStringLiteral("MESA"), QStringLiteral("R1"), "NumeroOperacion"),
              (QStringList{QStringLiteral("0,25"), QStringLiteral("0")}));
}
