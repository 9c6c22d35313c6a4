// The classic search: keys, modes and maximum, the stored choice, and the key values given back
// through the search routines.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/dialogos/Genebusq.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genemens.h"
#include "platform/db/DateTimeFields.h"
#include "platform/db/Field.h"
#include "platform/db/NumericFields.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MenuItem.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Fixture that drives the search form without a user. SetUp fills a small ARTI table, switches the
// classic search on and installs a hook for modal forms; a test then hands its steps to contestar,
// and they run while BuscarRegistro has the form open. Checks inside those steps act on the live
// form, while checks after the call see what it returned or stored. An ASSERT_ that fails inside
// the steps leaves only that lambda, so the code after the call still runs.
class BusquedaClasicaTest : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be asked for here before any table is created.
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral("CREATE TABLE ARTI (Familia VARCHAR(5) NOT NULL, Codigo VARCHAR(10) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "Notas TEXT NULL, CONSTRAINT ARTI_Clave1 PRIMARY KEY (Familia, Codigo))"));
        Ejecutar(QStringLiteral("CREATE INDEX ARTI_Clave2 ON ARTI (Nombre)"));
        // In Nombre order the rows are A|002, C|005, B|001, B|010, A|001, which differs from key
        // order, so a result shows which key ordered it. The text "a = b" opens one name and ends
        // another, which tells a search at the start from one anywhere.
        Ejecutar(QStringLiteral("INSERT INTO ARTI VALUES ('A', '001', 'tubo', NULL), ('A', '002', 'a = b uno', NULL), "
                                "('B', '001', 'chapa a = b', 'nota'), ('B', '010', 'tornillo', NULL), ('C', '005', 'arandela', NULL)"));
        BusquedaClasicaActivada = QStringLiteral("SI");
        fGENEBUSQ = new TfGENEBUSQ();
        // Runs for each form shown modally: the search form gets the test's steps, and the listing
        // form is only measured, for the test to check afterwards.
        TForm::AlMostrarModal() = [this](TForm &forma) {
            if (auto *b = qobject_cast<TfGENEBUSQ *>(&forma); b && contestar) contestar(*b);
            if (auto *l = qobject_cast<TfGENECPRO *>(&forma)) {
                filasListado = l->DSAjustar->DataSet()->RecordCount();
                tituloListado = l->Titulo->text();
            }
            // A form whose steps chose no result is cancelled, so a test accepts only by calling
            // pbConformeClick itself.
            if (forma.ModalResult() == TModalResult::mrNone) forma.SetModalResult(TModalResult::mrCancel);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture and would outlive it, so it is removed before the forms
        // and the fixture go.
        TForm::AlMostrarModal() = nullptr;
        delete fGENEBUSQ;
        delete fGENECPRO;
        BusquedaClasicaActivada.clear();
        EmpresaActiva::TearDown();
    }
    // Types the value, calls the search handler directly and returns the rows as "Familia|Codigo",
    // in the order the query gives them. An empty list means either no rows or a query that is not
    // open. The loop leaves the query at its end, so a caller that needs a current row must call
    // First again. It reads ARTI's two key fields and does not suit other tables.
    static QStringList Buscar(TfGENEBUSQ &b, const QString &dato)
    {
        b.DatoABuscar->setText(dato);
        b.pbBuscarClick(b.DatoABuscar);
        QStringList filas;
        TKRMQuery *q = b.Query1;
        if (!q->Active()) return filas;
        for (q->First(); !q->Eof(); q->Next())
            filas << q->FieldByName(QStringLiteral("Familia"))->AsString() + u'|' + q->FieldByName(QStringLiteral("Codigo"))->AsString();
        return filas;
    }
    // Opens the search on ARTI with the given steps and returns what the caller of BuscarRegistro
    // would get: the key values of the accepted row, or null. The steps may capture locals by
    // reference because they run before this returns.
    Variant Abrir(std::function<void(TfGENEBUSQ &)> pasos)
    {
        contestar = std::move(pasos);
        return BuscarRegistro(QStringLiteral("ARTI"), 0, QString());
    }
    std::function<void(TfGENEBUSQ &)> contestar;
    // Stays at -1 if the listing never opens, which a listing with zero rows would not.
    int filasListado = -1;
    QString tituloListado;
};

QStringList LineasBusqueda(std::initializer_list<const char *> filas)
{
    QStringList l;
    for (const char *f : filas) l << QString::fromUtf8(f);
    return l;
}

} // namespace

TEST_F(BusquedaClasicaTest, PorLosValoresDeLaClave)
{
    Abrir([&](TfGENEBUSQ &b) {
        // The primary key comes first as one entry, then the index on Nombre, then the remaining
        // columns; Nombre is not offered twice. The other tests pick by these positions: 1 is
        // Nombre and 3 is Codigo.
        EXPECT_EQ(b.Claves(), LineasBusqueda({"Familia;Codigo", "Nombre", "Familia", "Codigo", "Notas"}));
        // One value: the rows from it on, in key order; two: the first equal.
        EXPECT_EQ(Buscar(b, QStringLiteral("B")), LineasBusqueda({"B|001", "B|010", "C|005"}));
        // The first value must match exactly and the last is a lower bound: within B, '001' is
        // below '002' and drops out, '010' stays, and C|005 is not reached.
        EXPECT_EQ(Buscar(b, QStringLiteral("B;002")), LineasBusqueda({"B|010"}));
        EXPECT_EQ(Buscar(b, QStringLiteral("B,002")), LineasBusqueda({"B|010"}));
        // The comma was accepted as a separator and the box itself now shows the semicolon form.
        EXPECT_EQ(b.DatoABuscar->text(), QStringLiteral("B;002"));
        // At most one row.
        b.NumeroMaximoRegistros->SetItemIndex(0);
        EXPECT_EQ(Buscar(b, QStringLiteral("A")), LineasBusqueda({"A|001"}));
        // The last choice used here lifts the limit. The statement can be read without running it,
        // so the check needs no search.
        b.NumeroMaximoRegistros->SetItemIndex(4);
        EXPECT_FALSE(b.SentenciaBusqueda().contains(QLatin1String("TOP")));
    });
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(BusquedaClasicaTest, ParcialYFonetica)
{
    Abrir([&](TfGENEBUSQ &b) {
        b.ListaCamposBusqueda->SetItemIndex(1);
        b.BusquedaParcial->setChecked(true);
        // The value is one literal: " = " inside it is part of what is looked for.
        EXPECT_EQ(Buscar(b, QStringLiteral("a = b")), LineasBusqueda({"A|002"}));
        EXPECT_EQ(Buscar(b, QStringLiteral("t")), LineasBusqueda({"B|010", "A|001"}));
        // This mode finds the text anywhere in the field, so B|001 now appears too. Ticking it
        // also unticks the ordering; the statement then has no ORDER BY, and the rows must be
        // sorted here before they are compared.
        b.BusquedaFonetica->setChecked(true);
        EXPECT_FALSE(b.ResultadosOrdenados->isChecked());
        QStringList filas = Buscar(b, QStringLiteral("a = b"));
        filas.sort();
        EXPECT_EQ(filas, LineasBusqueda({"A|002", "B|001"}));
        EXPECT_FALSE(b.SentenciaBusqueda().contains(QLatin1String("ORDER BY")));
        EXPECT_EQ(Buscar(b, QStringLiteral("o'b")), QStringList());
        // These characters have a special meaning in a LIKE pattern; no name contains them as
        // text, so nothing may be found.
        EXPECT_EQ(Buscar(b, QStringLiteral("[%_")), QStringList());
    });
}

TEST_F(BusquedaClasicaTest, LaEleccionSeGuardaYSeLee)
{
    const Variant elegido = Abrir([&](TfGENEBUSQ &b) {
        b.ListaCamposBusqueda->SetItemIndex(1);
        b.BusquedaFonetica->setChecked(true);
        b.MostrarCamposMemo->setChecked(true);
        Buscar(b, QStringLiteral("chapa"));
        // The search went by Nombre, yet what comes back is the primary key of the current row,
        // Familia and then Codigo: two values, the first "B".
        b.pbConformeClick(b.pbConforme);
    });
    ASSERT_TRUE(elegido.isArray());
    EXPECT_EQ(elegido.count(), 2);
    EXPECT_EQ(elegido[0].toString(), QStringLiteral("B"));
    // The choice is kept per user as the table, a colon, the key, and one mark for each option
    // ticked: (F) for the phonetic search and (M) for the memo fields.
    EXPECT_EQ(ModuloDatos->LeerConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("DatosBusqueda")),
              QStringLiteral("ARTI:Nombre(F)(M)"));
    // A second opening must start from the stored text. The ordering has no mark in it, yet it
    // comes back unticked along with the phonetic search.
    Abrir([&](TfGENEBUSQ &b) {
        EXPECT_EQ(b.ListaCamposBusqueda->Text(), QStringLiteral("Nombre"));
        EXPECT_TRUE(b.BusquedaFonetica->isChecked());
        EXPECT_FALSE(b.ResultadosOrdenados->isChecked());
        EXPECT_TRUE(b.MostrarCamposMemo->isChecked());
    });
    // Accepting without rows is no choice.
    EXPECT_TRUE(Abrir([&](TfGENEBUSQ &b) {
                    Buscar(b, QStringLiteral("ZZZ"));
                    b.pbConformeClick(b.pbConforme);
                }).isNull());
}

TEST_F(BusquedaClasicaTest, ElMenuDeLaRejillaFiltraLasFilasEncontradas)
{
    QStringList preguntas;
    QStringList respuestasPregunta;
    // Answers the question dialogs: it notes the text each one proposes, then types the next
    // prepared answer and accepts. With no answers left it cancels, so an unexpected question
    // cannot block the test.
    responder = [&](TfGENEMENS &f) {
        preguntas << f.EditRespuesta->text();
        if (respuestasPregunta.isEmpty()) return int(TfGENEMENS::mrCancel);
        f.EditRespuesta->setText(respuestasPregunta.takeFirst());
        f.pbAceptar->click();
        return f.result();
    };
    Abrir([&](TfGENEBUSQ &b) {
        ASSERT_EQ(b.DBGrid1->PopupMenu(), b.PopupMenu1);
        QStringList titulos;
        TMenuItem *raiz = b.PopupMenu1->Items();
        for (int i = 0; i < raiz->Count(); ++i) titulos << raiz->Items(i)->Caption();
        // The grid's own items come first, as on every grid; the kernel adds its own
        // "Contiene a" before the first filter.
        EXPECT_EQ(titulos, LineasBusqueda({"Exportar a Excel", "Preguntar a la IA", "-", "&Letra Pequeña", "-", "Filtrar Registros por Valor Contiene a...", "Filtrar Registros por Valor &Igual a...", "Filtrar Registros por Valor &Desde...",
                              "Filtrar Registros por Valor &Hasta...", "&Filtrar Registros por Valores Desde-Hasta...", "-",
                              "Cancelar Filtros", "-", "Listado &Programable..."}));
        // An empty value restricts nothing, so all five rows are there to be filtered.
        EXPECT_EQ(Buscar(b, QString()).size(), 5);
        // "Igual a" on the first column, proposing the selected cell's text.
        b.Query1->First();
        b.DBGrid1->SetSelectedIndex(0);
        respuestasPregunta = {QStringLiteral("B")};
        b.FiltrarRegistrosporValorIguala->Click();
        EXPECT_EQ(preguntas, LineasBusqueda({"A"}));
        QStringList filas;
        for (b.Query1->First(); !b.Query1->Eof(); b.Query1->Next())
            filas << b.Query1->FieldByName(QStringLiteral("Codigo"))->AsString();
        EXPECT_EQ(filas, LineasBusqueda({"001", "010"}));
        // "Desde-Hasta" on the second column adds both bounds; a quote stays inside its value.
        b.DBGrid1->SetSelectedIndex(1);
        respuestasPregunta = {QStringLiteral("002"), QStringLiteral("09'x")};
        b.FiltrarRegistrosporValoresDesdeHasta1->Click();
        filas.clear();
        for (b.Query1->First(); !b.Query1->Eof(); b.Query1->Next())
            filas << b.Query1->FieldByName(QStringLiteral("Codigo"))->AsString();
        EXPECT_EQ(filas, LineasBusqueda({"010"}));
        // Drops both filters at once and brings the five rows back without a new search. It must
        // come before the listing, which is expected to receive all five.
        b.CancelarFiltros1->Click();
        EXPECT_EQ(b.Query1->RecordCount(), 5);
        EXPECT_FALSE(b.Query1->Filtered());
        // The programmable listing lists the rows found.
        b.ListadoProgramable1->Click();
    });
    EXPECT_EQ(dialogos.size(), 3) << dialogos.join(u'\n').toStdString(); // the three questions
    EXPECT_EQ(filasListado, 5);
    EXPECT_EQ(tituloListado, QStringLiteral("Listado de la tabla ARTI"));
}

TEST_F(BusquedaClasicaTest, LetraPequenaYFuenteDeLaRejilla)
{
    // Plain colours, without the looks' palette.
    const QString capacidades = CapacidadesAplicacion;
    CapacidadesAplicacion.remove(QLatin1String("Coat"));
    Abrir([&](TfGENEBUSQ &b) {
        Buscar(b, QString());
        TField *nombre = b.Query1->FieldByName(QStringLiteral("Nombre"));
        const int ancho = nombre->DisplayWidth();
        b.LetraPequena->Click();
        EXPECT_TRUE(b.LetraPequena->Checked());
        // Small print halves the column widths, rounding halves up: 15 would become 8. The second
        // click must give back the exact original width, which doubling the halved one could not
        // do for an odd number.
        EXPECT_EQ(nombre->DisplayWidth(), qRound(ancho / 2.0));
        // pointSize() is -1 for a font sized in pixels, hence the fallback to the application's
        // font. Small print is two points less, then scaled: from 10 points, ScaleValue gets 8.
        const int puntos = (FuenteAplicacion.pointSize() > 0 ? FuenteAplicacion.pointSize() : QApplication::font().pointSize()) - 2;
        EXPECT_EQ(b.DBGrid1->font().pointSize(), nucleo->ScaleValue(puntos));
        EXPECT_EQ(b.DBGrid1->horizontalHeader()->font().pointSize(), b.DBGrid1->font().pointSize());
        EXPECT_EQ(b.DBGrid1->horizontalHeader()->font().family(), b.DBGrid1->font().family());
        b.LetraPequena->Click();
        EXPECT_FALSE(b.LetraPequena->Checked());
        EXPECT_EQ(nombre->DisplayWidth(), ancho);

        // Ctrl+L: the font chosen for the grid and its titles; refused, nothing changes.
        QFont elegida = b.DBGrid1->font();
        elegida.setPointSize(17);
        // Stands in for the font dialog: true means accepted with the font set on it, false means
        // refused.
        TFontDialog::AlEjecutar() = [&](TFontDialog &d) {
            d.SetFont(elegida);
            return true;
        };
        int tecla = Qt::Key_L;
        b.FormKeyDown(&b, tecla, Qt::ControlModifier);
        // The handler takes the key by reference and sets it to 0 once it has used it, so tecla
        // has to be loaded again before each later call.
        EXPECT_EQ(tecla, 0);
        EXPECT_EQ(b.DBGrid1->font().pointSize(), 17);
        EXPECT_EQ(b.DBGrid1->horizontalHeader()->font().pointSize(), 17);
        EXPECT_EQ(b.DBGrid1->horizontalHeader()->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
        // The refused dialog still carries a changed font of 5 points, so the check for 17 proves
        // that the grid takes the font only on acceptance.
        TFontDialog::AlEjecutar() = [](TFontDialog &d) {
            QFont otra = d.Font();
            otra.setPointSize(5);
            d.SetFont(otra);
            return false;
        };
        tecla = Qt::Key_L;
        b.FormKeyDown(&b, tecla, Qt::ControlModifier);
        // The hook is shared by the whole program and would otherwise answer font dialogs in later
        // tests.
        TFontDialog::AlEjecutar() = nullptr;
        EXPECT_EQ(b.DBGrid1->font().pointSize(), 17);

        // Tab in the grid moves to "Conforme".
        b.SetActiveControl(b.DBGrid1);
        tecla = Qt::Key_Tab;
        b.FormKeyDown(&b, tecla, Qt::NoModifier);
        EXPECT_EQ(tecla, 0);
        EXPECT_EQ(b.ActiveControl(), b.pbConforme);
    });
    CapacidadesAplicacion = capacidades;
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(BusquedaClasicaTest, LosCamposSeMuestranConSuFormato)
{
    Ejecutar(QStringLiteral("CREATE TABLE PARTE (Codigo INT NOT NULL, Precio FLOAT NULL, Fecha DATETIME NULL, "
                            "HoraInicio DATETIME NULL, Notas TEXT NULL, CONSTRAINT PARTE_Clave1 PRIMARY KEY (Codigo))"));
    // 1899-12-30 is day zero of the date type: with a time it stands for a time of day alone, as
    // in HoraInicio, and without one for an empty date, as in the second row.
    Ejecutar(QStringLiteral("INSERT INTO PARTE VALUES (1, 2.5, '2024-12-31 00:00:00', '1899-12-30 08:30:00', 'línea 1\r\nlínea 2'), "
                            "(2, 1, '1899-12-30 00:00:00', NULL, NULL)"));
    // Set directly rather than through Abrir, which opens ARTI; Buscar is avoided as well, since
    // PARTE has no Familia.
    contestar = [&](TfGENEBUSQ &b) {
        b.MostrarCamposMemo->setChecked(true);
        // A single value lists the rows from it on, so the second row is also there for the Next()
        // below.
        b.DatoABuscar->setText(QStringLiteral("1"));
        b.pbBuscarClick(b.DatoABuscar);
        ASSERT_TRUE(b.Query1->Active());
        auto *precio = qobject_cast<TNumericField *>(b.Query1->FieldByName(QStringLiteral("Precio")));
        ASSERT_NE(precio, nullptr);
        EXPECT_EQ(precio->DisplayFormat(), nucleo->ReasignaPlantilla(QStringLiteral("Precio")));
        TField *fecha = b.Query1->FieldByName(QStringLiteral("Fecha"));
        TField *hora = b.Query1->FieldByName(QStringLiteral("HoraInicio"));
        // Ten characters are just what "31/12/2024" takes.
        EXPECT_EQ(fecha->DisplayWidth(), 10);
        EXPECT_EQ(hora->DisplayWidth(), 10);
        EXPECT_EQ(qobject_cast<TDateTimeField *>(hora)->DisplayFormat(), QStringLiteral("HH:MM:SS"));
        EXPECT_EQ(hora->DisplayText(), QStringLiteral("08:30:00"));
        EXPECT_EQ(fecha->DisplayText(), QStringLiteral("31/12/2024"));
        // A memo cell shows its text on one line; other cells are the grid's.
        TColumn *notas = b.DBGrid1->Columns().ColumnOfField(QStringLiteral("Notas"));
        ASSERT_NE(notas, nullptr);
        // The line break, a carriage return and a line feed, becomes a single space.
        EXPECT_EQ(b.TextoCeldaMemo(notas), QStringLiteral("línea 1 línea 2"));
        // A null text, as distinct from an empty one, tells that the cell is not a memo with
        // something to show. The second row's NULL Notas gives the same answer.
        EXPECT_TRUE(b.TextoCeldaMemo(b.DBGrid1->Columns().ColumnOfField(QStringLiteral("Codigo"))).isNull());
        b.resize(600, 400);
        // Grabbing the grid makes it paint, so the drawing of the memo cells runs as well.
        EXPECT_FALSE(b.DBGrid1->grab().isNull());
        b.Query1->Next();
        EXPECT_EQ(fecha->DisplayText(), QString()); // day zero shows nothing
        EXPECT_TRUE(b.TextoCeldaMemo(notas).isNull());
    };
    BuscarRegistro(QStringLiteral("PARTE"), 0, QString());
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

// The key typed in "Búsqueda por" names fields of the table, or nothing is searched: its text
// never becomes part of the statement, so it can neither lift the caller's restriction nor
// add statements of its own.
TEST_F(BusquedaClasicaTest, LaClaveEscritaSoloNombraCamposDeLaTabla)
{
    const auto filasTabla = [this] {
        return Filas(nucleo->Database, QStringLiteral("SELECT Familia, Codigo FROM ARTI ORDER BY Familia, Codigo"));
    };
    // Read straight from the table, apart from the search form, and compared again at the end to
    // prove that no search changed a row.
    const QStringList antes = filasTabla();
    ASSERT_EQ(antes.size(), 5);
    const QString largo(5000, u'x');
    // Each entry fails as a list of field names split at semicolons: conditions or statements
    // after a real name, an empty last part, a stray quote, brackets, an unknown name and very
    // long text.
    const QString claves[] = {
        QStringLiteral("Codigo >= '' OR 1=1) --"),
        QStringLiteral("Codigo >= '') DELETE FROM ARTI WHERE Familia <> '' --"),
        QStringLiteral("Codigo;Nombre) OR (1=1"),
        QStringLiteral("Codigo;"),
        QStringLiteral("Familia;Codigo'"),
        QStringLiteral("[Codigo]"),
        QStringLiteral("NoExiste"),
        largo,
        largo + QStringLiteral(";'\"{};"),
    };
    QStringList rechazos;
    contestar = [&](TfGENEBUSQ &b) {
        // The caller's restriction is applied at once.
        ASSERT_TRUE(b.Query1->Active());
        ASSERT_EQ(b.Query1->RecordCount(), 2);
        for (const QString &clave : claves) {
            SCOPED_TRACE(clave.left(60).toStdString());
            // Cleared for each key so that the count below covers only this key's message.
            dialogos.clear();
            b.ListaCamposBusqueda->SetText(clave);
            ASSERT_EQ(b.ListaCamposBusqueda->Text(), clave);
            // A key with a part that is no field yields no statement at all, rather than one with
            // that part left out.
            EXPECT_TRUE(b.SentenciaBusqueda().isEmpty()) << b.SentenciaBusqueda().toStdString();
            b.DatoABuscar->setText(QStringLiteral("B"));
            b.pbBuscarClick(b.DatoABuscar);
            EXPECT_EQ(dialogos.size(), 1) << dialogos.join(u'\n').toStdString();
            // value(0) gives an empty text when no message came, which keeps rechazos in step with
            // claves for the checks by position at the end.
            rechazos << dialogos.value(0);
            // The rows shown are still the caller's: no statement ran.
            ASSERT_TRUE(b.Query1->Active());
            for (b.Query1->First(); !b.Query1->Eof(); b.Query1->Next())
                EXPECT_EQ(b.Query1->FieldByName(QStringLiteral("Familia"))->AsString(), QStringLiteral("A"));
            EXPECT_EQ(b.Query1->RecordCount(), 2);
        }
        // A key chosen among those offered still searches and orders, within the restriction;
        // a field typed with other letter case or blanks around it is the table's field.
        b.ListaCamposBusqueda->SetItemIndex(3); // Codigo
        // B|010 and C|005 also have codes from '002' on, but the caller's restriction to family A
        // keeps them out.
        EXPECT_EQ(Buscar(b, QStringLiteral("002")), LineasBusqueda({"A|002"}));
        b.ListaCamposBusqueda->SetText(QStringLiteral(" codigo "));
        EXPECT_EQ(Buscar(b, QString()), LineasBusqueda({"A|001", "A|002"}));
        // The statement carries the table's own spelling of the field, not the text typed.
        EXPECT_TRUE(b.SentenciaBusqueda().contains(QLatin1String(" ORDER BY Codigo"))) << b.SentenciaBusqueda().toStdString();
        b.ListaCamposBusqueda->SetText(QStringLiteral("Familia;Codigo"));
        EXPECT_EQ(Buscar(b, QStringLiteral("A;002")), LineasBusqueda({"A|002"}));
        // Values with quotes, semicolons and great length stay values.
        b.ListaCamposBusqueda->SetText(QStringLiteral("Nombre"));
        // Taken as a plain value, it sorts after both names in family A, 'a = b uno' and 'tubo',
        // so no row follows it.
        EXPECT_EQ(Buscar(b, QStringLiteral("x') DELETE FROM ARTI --")), QStringList());
        dialogos.clear();
        // How many rows this value brings is left open; what matters is that any row found still
        // belongs to family A and that no message appears.
        for (const QString &fila : Buscar(b, QStringLiteral("'; DELETE FROM ARTI; --"))) EXPECT_TRUE(fila.startsWith(u'A'));
        EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        EXPECT_EQ(Buscar(b, largo + u'\''), QStringList());
    };
    BuscarRegistroConFiltro(QStringLiteral("ARTI"), 0, QStringLiteral("Familia = 'A'"), QString());
    EXPECT_EQ(filasTabla(), antes);
    // Must hold before the entries are read by position; it also fails if an ASSERT_ cut the loop
    // short.
    ASSERT_EQ(rechazos.size(), int(std::size(claves)));
    // The message quotes the whole key typed and then the part that failed. Here they are equal,
    // as there is no semicolon; in "Familia;Codigo'" the first part passes and only "Codigo'" is
    // named.
    EXPECT_EQ(rechazos[0], QStringLiteral("A|¡La búsqueda por \"Codigo >= '' OR 1=1) --\" no es válida: "
                                          "\"Codigo >= '' OR 1=1) --\" no es un campo de la tabla ARTI!"));
    EXPECT_EQ(rechazos[3], QStringLiteral("A|¡La búsqueda por \"Codigo;\" no es válida: \"\" no es un campo de la tabla ARTI!"));
    EXPECT_EQ(rechazos[4], QStringLiteral("A|¡La búsqueda por \"Familia;Codigo'\" no es válida: \"Codigo'\" no es un campo de la tabla ARTI!"));
}
