// The documentary responsibility of a record: the stamp made on every creation, the dialog for
// the fields that need the user, the allowed operators and the dates that go with them.
#include "tests/genew/VisoresPrueba.h"

#include "genew/dialogos/Generesp.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Panel.h"

#include <QLineEdit>

namespace {

// Checks who may answer for a record and which dates go with them: first the two list functions
// alone, then whole runs of VisualizarResponsabilidadDocumental against database tables.
// Configurar writes to CONFRESP the fields in use and, after a colon, the operators allowed; Filas
// reads the outcome from RESPDOC. When the dialog opens, alMostrar passes it to the test's own
// callback, which plays the user. The current user decides the operator: user 1 is operator 3,
// user 2 is operator 7, and user 9 is none.
TEST(ResponsabilidadOperarios, ListasDeOperariosAutorizados)
{
    struct Caso
    {
        const char *codigo, *lista;
        bool autorizado;
    };
    // An empty list refuses operator 3 and also the empty code, which must not count as equal to
    // it.
    const Caso casos[] = {
        {"3", "3,7", true}, {"7", "3,7", true}, {"5", "3,7", false},
        {"7", "3,,7", false}, // read up to the first empty item
        {"3", "", false},     {"", "", false},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TfGENERESP::OperarioAutorizado(QString::fromLatin1(c.codigo), QString::fromLatin1(c.lista)),
                  c.autorizado)
            << c.codigo << " in " << c.lista;
    // Each code gets its own parentheses, joined by OR. Reading stops at the first empty item here
    // too, so "4,,9" filters for 4 alone, in step with OperarioAutorizado.
    EXPECT_EQ(TfGENERESP::FiltroOperariosAutorizados(QStringLiteral("3,7")), QStringLiteral("(Codigo=3) OR (Codigo=7)"));
    EXPECT_EQ(TfGENERESP::FiltroOperariosAutorizados(QStringLiteral("3")), QStringLiteral("(Codigo=3)"));
    EXPECT_EQ(TfGENERESP::FiltroOperariosAutorizados(QStringLiteral("4,,9")), QStringLiteral("(Codigo=4)"));
    EXPECT_EQ(TfGENERESP::FiltroOperariosAutorizados(QString()), QString());
}

class Responsabilidad : public VisoresPrueba
{
protected:
    void SetUp() override
    {
        VisoresPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablasResponsabilidad();
        // The values are operator code, user code and name, so the operator's number differs from
        // the user's and a mix-up of the two would show.
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO VALUES (3, 1, 'Ana')"));
        Ejecutar(QStringLiteral("INSERT INTO OPERARIO VALUES (7, 2, 'Luis')"));
        CodigoUsuarioActual = 1;
        ResponsabilidadDocumentalActivada = QStringLiteral("SI");
        PosicionVentanaResponsabilidad = QPoint();
        formulario = new TForm(nullptr);
        articulo = Tabla(formulario, QStringLiteral("Table1"));
        // Called with any form being shown; the cast lets the others pass untouched.
        alMostrar = [this](TForm &f) {
            auto *r = qobject_cast<TfGENERESP *>(&f);
            if (!r) return;
            if (alMostrarResponsabilidad) alMostrarResponsabilidad(*r);
            // A dialog still open without a result would keep its modal loop waiting, so it is
            // cancelled. This also ends the run in which saving was refused.
            if (r->isVisible() && r->ModalResult() == TModalResult::mrNone) r->pbCancelarClick(r->pbCancelar);
        };
    }
    void TearDown() override
    {
        delete formulario;
        ResponsabilidadDocumentalActivada.clear();
        CodigoUsuarioActual = 0;
        // The kernel may be missing after a skipped SetUp. The search hook refers to a test's
        // local variables and must not survive it.
        if (nucleo) nucleo->BuscarRegistroConFiltro = nullptr;
        VisoresPrueba::TearDown();
    }
    void Configurar(const QString &campos)
    {
        // The old row goes first, so a test can configure again and leave one row for the table.
        Ejecutar(QStringLiteral("DELETE FROM CONFRESP"));
        Ejecutar(QStringLiteral("INSERT INTO CONFRESP VALUES ('ARTICULO', '") + campos + QStringLiteral("')"));
    }
    // The responsibility rows of ARTICULO: key, operators and whether each date is set.
    QStringList Filas()
    {
        TADOQuery q(nullptr, false);
        q.SetConnection(nucleo->Database);
        q.SetSQLText(QStringLiteral("SELECT ClaveTabla, RegistradoPor, RealizadoPor, AprobadoPor, FechaRegistro, "
                                    "FechaRealizacion, FechaAprobacion FROM RESPDOC WHERE NombreTabla = 'ARTICULO' "
                                    "ORDER BY ClaveTabla"));
        q.Open();
        QStringList filas;
        for (q.First(); !q.Eof(); q.Next()) {
            const auto &f = q.Fields();
            // A row reads as key, registered, done and approved by, then one mark per date:
            // 1|C001/3/0/0/R-- is registered by operator 3 with its date and nothing else. A date
            // counts as set when its number is above 1, so an empty one shows a hyphen.
            filas << f[0]->AsString() + u'/' + QString::number(f[1]->AsInteger()) + u'/'
                    + QString::number(f[2]->AsInteger()) + u'/' + QString::number(f[3]->AsInteger()) + u'/'
                    + (f[4]->AsFloat() > 1 ? u'R' : u'-') + (f[5]->AsFloat() > 1 ? u'E' : u'-')
                    + (f[6]->AsFloat() > 1 ? u'A' : u'-');
        }
        return filas;
    }

    // Stays null if SetUp stops early, so the delete in TearDown does no harm.
    TForm *formulario = nullptr;
    TKRMTable *articulo = nullptr;
    std::function<void(TfGENERESP &)> alMostrarResponsabilidad;
};

TEST_F(Responsabilidad, RegistradoPorSoloSellaSinMostrarNada)
{
    // Neither field needs the user, so the row is stamped without a dialog and modales stays at 0.
    Configurar(QStringLiteral("RegistradoPor\r\nFechaRegistro"));
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    EXPECT_EQ(modales, 0);
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("1|C001/3/0/0/R--")});

    // A user who is no operator stamps 0; the row is the same one.
    CodigoUsuarioActual = 9;
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("1|C001/0/0/0/R--")});
    EXPECT_EQ(modales, 0);
}

TEST_F(Responsabilidad, SinConfiguracionOApagadaNoHaceNada)
{
    // No configuration row exists yet, so this first call has nothing to ask for. The second has
    // one, but the switch is off.
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    Configurar(QStringLiteral("RegistradoPor"));
    ResponsabilidadDocumentalActivada = QStringLiteral("NO");
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    EXPECT_TRUE(Filas().isEmpty());
    EXPECT_EQ(modales, 0);
}

TEST_F(Responsabilidad, UnaFilaGuardadaConBarraFinalEsLaDelRegistro)
{
    Configurar(QStringLiteral("RegistradoPor"));
    // The stored key ends in a bar while the record's key is 1|C001. Unless both are taken as the
    // same, a second row would appear.
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor, RegistradoPor) "
                            "VALUES ('ARTICULO', '1|C001|', 7, 7)"));
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    const QStringList filas = Filas();
    ASSERT_EQ(filas.size(), 1);
    // RegistradoPor goes from 7 to 3, the current operator, and RealizadoPor keeps its 7. The key
    // is left out of the check, so either form of it passes.
    EXPECT_TRUE(filas.first().contains(QStringLiteral("/3/7/0/"))) << filas.first().toStdString();
}

TEST_F(Responsabilidad, RealizadoPorDejadoVacioPierdeSuFecha)
{
    // RealizadoPor needs the user and brings up the dialog. AprobadoPor is not listed, so its
    // panel must be disabled; FechaRegistro is not listed either, so its mark stays a hyphen.
    Configurar(QStringLiteral("RegistradoPor\r\nRealizadoPor\r\nFechaRealizacion"));
    QString titulo, nombre;
    alMostrarResponsabilidad = [&](TfGENERESP &r) {
        titulo = r.Caption();
        nombre = r.RealizadoPor->text();
        EXPECT_FALSE(r.PanelAprobadoPor->isEnabled());
        EXPECT_TRUE(r.PanelRealizadoPor->isEnabled());
        // Operator 0 means nobody. On saving, the date proposed with the operator has to go as
        // well, or the row would hold a date with no one behind it.
        r.Table1->FieldByName(QStringLiteral("RealizadoPor"))->SetAsInteger(0);
        r.pbGrabarClick(r.pbGrabar);
    };
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    EXPECT_EQ(modales, 1);
    EXPECT_EQ(titulo, QStringLiteral("Responsabilidad Documental (ARTICULO: 1|C001)"));
    EXPECT_EQ(nombre, QStringLiteral("Ana")); // the user's operator by default
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("1|C001/3/0/0/---")});

    // Saved as proposed, the operator and the date stay.
    Ejecutar(QStringLiteral("DELETE FROM RESPDOC"));
    alMostrarResponsabilidad = [](TfGENERESP &r) { r.pbGrabarClick(r.pbGrabar); };
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("1|C001/3/3/0/-E-")});
}

TEST_F(Responsabilidad, UnOperarioNoAutorizadoImpideGrabar)
{
    Configurar(QStringLiteral("AprobadoPor:7\r\nFechaAprobacion"));
    TModalResult resultado = TModalResult::mrNone;
    alMostrarResponsabilidad = [&](TfGENERESP &r) {
        // Operator 3 (the user) is not allowed: no default operator was proposed.
        EXPECT_EQ(r.Table1->FieldByName(QStringLiteral("AprobadoPor"))->AsInteger(), 0);
        r.Table1->FieldByName(QStringLiteral("AprobadoPor"))->SetAsInteger(3);
        r.pbGrabarClick(r.pbGrabar);
        // Copied while the callback still runs, because the fixture cancels the dialog right
        // afterwards. No result at this point means that the refused save left it open.
        resultado = r.ModalResult();
    };
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    EXPECT_EQ(resultado, TModalResult::mrNone);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El Operario de Aprobado Por no está autorizado!")});
    // Neither the refused save nor the cancel that follows may leave a row behind.
    EXPECT_TRUE(Filas().isEmpty());
}

TEST_F(Responsabilidad, AsignarConListaBuscaEntreLosAutorizados)
{
    Configurar(QStringLiteral("AprobadoPor:7,8\r\nFechaAprobacion"));
    CodigoUsuarioActual = 9; // no operator: may choose
    QStringList busquedas;
    // Stands in for the search window: it notes the table, index and filter, and returns the key
    // of the chosen row, operator 7. The filter shows that 7 and 8 alone were on offer.
    nucleo->BuscarRegistroConFiltro = [&](const QString &tabla, int indice, const QString &filtro, const QString &) {
        busquedas << tabla + u'/' + QString::number(indice) + u'/' + filtro;
        return Variant::fromArray({Variant(QStringLiteral("7"))});
    };
    QString nombre;
    alMostrarResponsabilidad = [&](TfGENERESP &r) {
        r.pbAsignar_AprobadoPorClick(r.pbAsignar_AprobadoPor);
        nombre = r.AprobadoPor->text();
        r.pbGrabarClick(r.pbGrabar);
    };
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    EXPECT_EQ(busquedas, QStringList{QStringLiteral("OPERARIO/0/(Codigo=7) OR (Codigo=8)")});
    EXPECT_EQ(nombre, QStringLiteral("Luis"));
    // The user is no operator, yet the chosen one is saved along with the approval date.
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("1|C001/0/0/7/--A")});
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Responsabilidad, DesasignarSoloElPropioOperario)
{
    Configurar(QStringLiteral("RealizadoPor\r\nFechaRealizacion"));
    // The row starts with operator 7 and a date, so both runs work on an assignment already made.
    Ejecutar(QStringLiteral("INSERT INTO RESPDOC (NombreTabla, ClaveTabla, RealizadoPor, FechaRealizacion) "
                            "VALUES ('ARTICULO', '1|C001', 7, '2026-01-01')"));
    alMostrarResponsabilidad = [](TfGENERESP &r) {
        r.pbCancelar_RealizadoPorClick(r.pbCancelar_RealizadoPor); // user 1 is operator 3, not 7
        r.pbGrabarClick(r.pbGrabar);
    };
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    // The button did nothing for operator 3: after saving, 7 and the date are still there.
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("1|C001/0/7/0/-E-")});

    CodigoUsuarioActual = 2; // operator 7 clears their own
    // The same callback runs again, now as the assigned operator. The operator goes to 0 and takes
    // the date along, but the row itself remains.
    nucleo->VisualizarResponsabilidadDocumental(articulo);
    EXPECT_EQ(Filas(), QStringList{QStringLiteral("1|C001/0/0/0/---")});
}

} // namespace
