// The list dialog on its own: totals, calculation rules, the range checks, restoring the
// original rows, double clicks, the button layout, the geometry it leaves behind and the
// programmable listing of its rows.
#include "tests/genew/ListaDialogoPrueba.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/dialogos/Genecpro.h"
#include "genew/dialogos/Genedeta.h"
#include "genew/dialogos/Genesele.h"
#include "platform/ui/Edit.h"
#include "platform/ui/ListBox.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "platform/db/DbError.h"

#include <QPushButton>

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {


// Tests build a dialog over a small temporary table with Crear, then call its event handlers
// directly or change the table, and read the rows back with Filas. In most of them the form is
// never shown.
class DialogoMantenimientoLista : public ListaDialogo
{
protected:
    void TearDown() override
    {
        if (form) {
            // The table is dropped while the dialog that owns the connection to it still exists.
            // Tests that have already dropped it make these calls fail, and that is ignored.
            try {
                form->Temporal->Close();
                form->Temporal->DeleteTable();
            } catch (const std::exception &) {
            }
        }
        form.reset();
        ListaDialogo::TearDown();
    }

    // A dialog over a list table with these columns (script lines) and rows ("|"-separated, in
    // column order after the line number).
    TfGENEMLIS &Crear(const QStringList &columnas, const QStringList &filas, const QString &tipoInterfaz = QString())
    {
        // The new dialog is built before the old one is destroyed. Tests that call Crear more than
        // once therefore close and delete the previous table first.
        form = std::make_unique<TfGENEMLIS>();
        // Set before the table is filled, because the handlers that run on each insert and post
        // belong to this form. "SeleccionDesdeHasta" selects the range mode; empty means a plain
        // list.
        form->TipoInterfaz = tipoInterfaz;
        form->Temporal->Mostrar100Percent = true;
        // Column 1 is the line number the dialog keeps for itself. The caller's columns follow
        // from number 2, so "Codigo/ftString/10" becomes "/C/2/Codigo/ftString/10/".
        QString script = QStringLiteral("Tabla Temporal") + kCRLF + QStringLiteral("/C/1/GENEMLISLinea/ftInteger/0/*/") + kCRLF;
        for (int i = 0; i < columnas.size(); ++i)
            script += QStringLiteral("/C/") + QString::number(i + 2) + u'/' + columnas[i] + u'/' + kCRLF;
        script += QStringLiteral("/I/1/<Primary>/GENEMLISLinea") + kCRLF;
        EXPECT_TRUE(nucleo->CreacionTablaOK(form->Temporal, script));
        TKRMTable *t = form->Temporal;
        for (const QString &fila : filas) {
            // The line number is not set here: the dialog fills it in on Append.
            t->Append();
            // The i + 1 steps over the line number. A row with fewer parts than columns gives
            // empty text for the rest, so "A|" leaves the second column empty.
            for (int i = 0; i < columnas.size(); ++i) t->Fields().at(i + 1)->SetAsString(fila.section(u'|', i, i));
            t->Post();
        }
        // Leaves the cursor on the first row, which is the one a test edits if it does not move.
        t->First();
        // The line number is hidden, and hidden columns stay out of the saved original rows.
        t->Fields().at(0)->SetVisible(false);
        return *form;
    }

    // Names are separated by ";" and each row comes back as values joined by "|". Reading moves
    // the cursor to the end, so a test with several rows must position it again before editing.
    QStringList Filas(const QString &campos)
    {
        QStringList filas;
        TKRMTable *t = form->Temporal;
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList valores;
            for (const QString &c : campos.split(u';')) valores << t->FieldByName(c)->AsString();
            filas << valores.join(u'|');
        }
        return filas;
    }

    // The calculation rules, the range copy, double click and the detail view act on the grid's
    // selected column, so a test selects it before it edits or clicks.
    void SeleccionarColumna(const QString &campo)
    {
        form->DBGrid1->SetSelectedIndex(form->DBGrid1->Columns().ColumnOfField(campo)->Index());
    }

    // Leaves the row in edit mode without posting. The caller decides between Post, which triggers
    // rules and checks, and Cancel.
    void Editar(const QString &campo, const QString &valor)
    {
        form->Temporal->Edit();
        form->Temporal->FieldByName(campo)->SetAsString(valor);
    }

    std::unique_ptr<TfGENEMLIS> form;
};

// Layout of the range mode: one row per field to filter, with its lower and upper limit. The
// limits are text whatever the field's type, so the type has to be checked by the dialog.
const QStringList kColumnasRango{QStringLiteral("Campo/ftString/100"), QStringLiteral("ValorDesde/ftString/100"),
                                 QStringLiteral("ValorHasta/ftString/100")};

} // namespace

TEST_F(DialogoMantenimientoLista, TotalesPorColumnaHastaElPrimerNombreVacio)
{
    struct Caso
    {
        const char *campos;
        int altura;
        QString nombres;
        QString importes;
    };
    // Names are read up to the first empty one, so in the third case Importe gets no total. The
    // panel height still counts every part of the list, 15 each: "Importe;" has two parts and
    // gives 30, and "CantidadPedida;;Importe" has three and gives 45.
    const Caso casos[] = {
        {"Importe;", 30, QStringLiteral("Total Importe: \n"), QStringLiteral("1.234,50       \n")},
        {"Importe;CantidadPedida", 30, QStringLiteral("Total Importe: \nTotal Cantidad Pedida: \n"),
         QStringLiteral("1.234,50       \n3,00       \n")},
        {"CantidadPedida;;Importe", 45, QStringLiteral("Total Cantidad Pedida: \n"), QStringLiteral("3,00       \n")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.campos);
        TfGENEMLIS &f = Crear({QStringLiteral("Importe/ftFloat/0"), QStringLiteral("CantidadPedida/ftInteger/0")},
                              {QStringLiteral("1000|1"), QStringLiteral("234,5|2")});
        f.CamposTotalizadores = QString::fromUtf8(c.campos);
        f.FormShow(&f);
        // The form itself is not shown, so isVisible would be false in any case. isVisibleTo tells
        // whether the panel would appear along with the form.
        EXPECT_TRUE(f.PanelTotales->isVisibleTo(&f));
        EXPECT_EQ(f.PanelTotales->maximumHeight(), c.altura);
        EXPECT_EQ(f.LBTextoTotales->text(), c.nombres);
        EXPECT_EQ(f.LBTotales->text(), c.importes);
        // A deleted row counts no more.
        f.Temporal->First();
        // The totals must follow the deletion without another FormShow.
        f.Temporal->Delete();
        EXPECT_NE(f.LBTotales->text(), c.importes);
        // The next pass creates the table again, so this one is removed here.
        form->Temporal->Close();
        form->Temporal->DeleteTable();
    }
}

TEST_F(DialogoMantenimientoLista, SinCamposTotalizadoresNiEnRangoNoHayPanelDeTotales)
{
    TfGENEMLIS &f = Crear({QStringLiteral("Importe/ftFloat/0")}, {QStringLiteral("1")});
    f.FormShow(&f);
    EXPECT_FALSE(f.PanelTotales->isVisibleTo(&f));
    EXPECT_EQ(f.DBGrid1->PopupMenu(), f.PopupMenu1);

    form->Temporal->Close();
    form->Temporal->DeleteTable();
    TfGENEMLIS &r = Crear(kColumnasRango, {QStringLiteral("Codigo|1|2")}, QStringLiteral("SeleccionDesdeHasta"));
    // Totals are requested on purpose: the range mode must ignore them, and it also takes the
    // popup menu off the grid.
    r.CamposTotalizadores = QStringLiteral("ValorDesde");
    r.FormShow(&r);
    EXPECT_FALSE(r.PanelTotales->isVisibleTo(&r));
    EXPECT_EQ(r.DBGrid1->PopupMenu(), nullptr);
}

TEST_F(DialogoMantenimientoLista, CopiarAlSalirDeLaColumnaQueDisparaLaRegla)
{
    TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10"), QStringLiteral("Copia/ftString/10"),
                           QStringLiteral("Otro/ftString/10")},
                          {QStringLiteral("a|b|c")});
    // A rule reads trigger column, ":", target and action. Both rules write to Copia, but only the
    // one for the selected column may run; if the second ran too, Copia would end as "c" instead
    // of "X".
    f.ListaReglasCalculo << QStringLiteral("Codigo:Copia->Copiar") << QStringLiteral("Otro:Copia->Copiar");
    SeleccionarColumna(QStringLiteral("Codigo"));
    Editar(QStringLiteral("Codigo"), QStringLiteral("X"));
    f.Temporal->Post();
    EXPECT_EQ(Filas(QStringLiteral("Codigo;Copia;Otro")), QStringList{QStringLiteral("X|X|c")});
    // Leaving the column (not the row) applies it too.
    Editar(QStringLiteral("Codigo"), QStringLiteral("Y"));
    // The row is still in edit mode here, so the copy cannot come from a post.
    f.DBGrid1ColExit(f.DBGrid1);
    EXPECT_EQ(f.Temporal->FieldByName(QStringLiteral("Copia"))->AsString(), QStringLiteral("Y"));
    f.Temporal->Cancel();
}

TEST_F(DialogoMantenimientoLista, ReglaAritmeticaConNombresQueContienenOtros)
{
    TfGENEMLIS &f = Crear({QStringLiteral("Precio/ftFloat/0"), QStringLiteral("PrecioNeto/ftFloat/0"),
                           QStringLiteral("Total/ftFloat/0")},
                          {QStringLiteral("2|10|0")});
    // With Precio = 4 and PrecioNeto = 10 the result is (10 - 4) * 1,5 = 9. Precio is also the
    // start of PrecioNeto, so replacing names by values must not touch the longer name, which
    // would turn into "10"'s place holding "4Neto". Decimals in the rule use a comma.
    f.ListaReglasCalculo << QStringLiteral("Precio:Total>(PrecioNeto-Precio)*1,5");
    SeleccionarColumna(QStringLiteral("Precio"));
    Editar(QStringLiteral("Precio"), QStringLiteral("4"));
    f.Temporal->Post();
    EXPECT_EQ(Filas(QStringLiteral("Total")), QStringList{QStringLiteral("9")});
}

TEST_F(DialogoMantenimientoLista, EnRangoDesdeSeCopiaEnHastaYLosValoresSeComprueban)
{
    struct Caso
    {
        const char *definicion;
        const char *columna;
        const char *valor;
        bool aceptado;
        QString fila; // Desde|Hasta after the post
    };
    // A new lower limit overwrites the upper one, so 5 replaces the old 9, while editing the upper
    // limit leaves the lower alone ("1|1,5"). An empty limit is accepted, and the type name is
    // matched in any letter case. A date in ValorDesde is completed to 05/03/2024, yet ValorHasta
    // receives the text as it was typed, 5/3/24.
    const Caso casos[] = {
        {"Cantidad,ftInteger", "ValorDesde", "5", true, QStringLiteral("5|5")},
        {"Cantidad,ftInteger", "ValorDesde", "abc", false, QString()},
        {"Cantidad,ftSMALLINT", "ValorHasta", "x", false, QString()},
        {"Cantidad,ftInteger", "ValorHasta", "", true, QStringLiteral("|")},
        {"Importe,ftFloat", "ValorHasta", "1,5", true, QStringLiteral("1|1,5")},
        {"FechaAlta,ftDateTime", "ValorDesde", "5/3/24", true, QStringLiteral("05/03/2024|5/3/24")},
        {"FechaAlta,ftDateTime", "ValorDesde", "32/13/24", false, QString()},
        {"Nombre,ftString", "ValorDesde", "cualquiera", true, QStringLiteral("cualquiera|cualquiera")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.definicion) + " " + c.columna + "=" + c.valor);
        dialogos.clear();
        TfGENEMLIS &f = Crear(kColumnasRango, {QStringLiteral("X|1|9")}, QStringLiteral("SeleccionDesdeHasta"));
        // Each entry gives a field's name and type; there is one because the table has one row. It
        // is added after Crear, so filling the table is not subject to the check.
        f.ListaCampos << QString::fromUtf8(c.definicion);
        SeleccionarColumna(QString::fromUtf8(c.columna));
        Editar(QString::fromUtf8(c.columna), QString::fromUtf8(c.valor));
        if (c.aceptado) {
            EXPECT_NO_THROW(f.Temporal->Post());
            EXPECT_EQ(Filas(QStringLiteral("ValorDesde;ValorHasta")), QStringList{c.fila});
            EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
        } else {
            // A refused value shows one message and then aborts the post. The row stays in edit
            // mode, so it is cancelled before the table is closed.
            EXPECT_THROW(f.Temporal->Post(), EAbort);
            EXPECT_EQ(dialogos.size(), 1);
            f.Temporal->Cancel();
        }
        form->Temporal->Close();
        form->Temporal->DeleteTable();
    }
}

TEST_F(DialogoMantenimientoLista, FilasNuevasNumeradasPorElContadorDeLineasDelModulo)
{
    TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10")}, {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(Filas(QStringLiteral("GENEMLISLinea")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // The next line follows the highest one, whatever was deleted before it.
    f.Temporal->First();
    f.Temporal->Delete();
    f.Temporal->Append();
    EXPECT_EQ(Valor(f, QStringLiteral("GENEMLISLinea")), QStringLiteral("3"));
    f.Temporal->Cancel();
    // Without the core data module there is no counter to number the row.
    modulo.reset();
    // The exception comes out of Append itself, so no row without a number can be posted.
    EXPECT_THROW(f.Temporal->Append(), ENoDisponible);
}

TEST_F(DialogoMantenimientoLista, RestablecerEnListaVuelveALasFilasInicialesYNoAdmiteMas)
{
    TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10"), QStringLiteral("Importe/ftFloat/0")},
                          {QStringLiteral("A|1"), QStringLiteral("B|2,5")});
    // FormShow takes the copy of the rows that the restore button brings back, so it has to run
    // before the changes below.
    f.FormShow(&f);
    // Each value is followed by "|", the last one included, and the hidden line number is left
    // out.
    EXPECT_EQ(f.DatosOriginales, (QStringList{QStringLiteral("A|1|"), QStringLiteral("B|2,5|")}));
    f.Temporal->First();
    // After the deletion the cursor is on row B, so the edit below turns B into Z. Together with
    // the appended C, the restore has to undo a delete, an edit and an insert.
    f.Temporal->Delete();
    Editar(QStringLiteral("Codigo"), QStringLiteral("Z"));
    f.Temporal->Post();
    f.Temporal->Append();
    f.Temporal->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("C"));
    f.Temporal->Post();
    EXPECT_EQ(Filas(QStringLiteral("Codigo")), (QStringList{QStringLiteral("Z"), QStringLiteral("C")}));

    f.pbRestablecer->click();
    EXPECT_EQ(Filas(QStringLiteral("Codigo;Importe")), (QStringList{QStringLiteral("A|1"), QStringLiteral("B|2,5")}));
    // Restoring also closes the list to new rows, and Append then aborts.
    EXPECT_FALSE(f.PermitirInsercion);
    EXPECT_THROW(f.Temporal->Append(), EAbort);
}

TEST_F(DialogoMantenimientoLista, RestablecerEnRangoALosLimitesSoloConSI)
{
    for (const bool si : {true, false}) {
        SCOPED_TRACE(si);
        dialogos.clear();
        // Sets in advance the answer to the confirmation that the restore button shows.
        ResponderConfirmacion(si);
        TfGENEMLIS &f = Crear(kColumnasRango, {QStringLiteral("C.Cliente|3|4"), QStringLiteral("Nombre|b|c")},
                              QStringLiteral("SeleccionDesdeHasta"));
        // One entry per row, lower and upper limit separated by "|". A lone "|" means both limits
        // are empty, which gives "Nombre||" below.
        f.ListaValoresLimite << QStringLiteral("1|99") << QStringLiteral("|");
        f.FormShow(&f);
        f.Temporal->First();
        // This edit must disappear with either answer: yes puts the limit values 1 and 99, no puts
        // back 3 and 4 as they were at FormShow.
        Editar(QStringLiteral("ValorDesde"), QStringLiteral("7"));
        f.ListaCampos << QStringLiteral("CodigoCliente,ftString") << QStringLiteral("Nombre,ftString");
        f.Temporal->Post();
        f.pbRestablecerClick(f.pbRestablecer);
        // The first letter is the kind of message, C for a confirmation. It must be asked once,
        // whatever the answer.
        EXPECT_EQ(dialogos, QStringList{QStringLiteral("C|¿Desea restablecer los datos a sus valores límite?")});
        const QStringList esperado = si ? QStringList{QStringLiteral("C.Cliente|1|99"), QStringLiteral("Nombre||")}
                                        : QStringList{QStringLiteral("C.Cliente|3|4"), QStringLiteral("Nombre|b|c")};
        EXPECT_EQ(Filas(QStringLiteral("Campo;ValorDesde;ValorHasta")), esperado);
        form->Temporal->Close();
        form->Temporal->DeleteTable();
    }
}

TEST_F(DialogoMantenimientoLista, DobleClic)
{
    // A read-only grid chooses the row.
    TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10"), QStringLiteral("Cliente/ftString/10")},
                          {QStringLiteral("A|")});
    f.DBGrid1->SetReadOnly(true);
    f.DBGrid1DblClick(f.DBGrid1);
    EXPECT_EQ(f.ModalResult(), TModalResult::mrOk);

    // A column linked with "?" takes the first key of the record the search gives.
    f.DBGrid1->SetReadOnly(false);
    // Undoes the OK of the first part, so that the later check can prove that double click on a
    // linked column does not close the dialog.
    f.SetModalResult(TModalResult::mrNone);
    QStringList buscadas;
    // Takes the place of the record search and notes the table asked for. It returns two values,
    // and only the first, K7, may reach the column.
    nucleo->BuscarRegistro = [&](const QString &tabla, int, const QString &) {
        buscadas << tabla;
        return Variant::fromArray({Variant(QStringLiteral("K7")), Variant(QStringLiteral("otro"))});
    };
    f.ListaTablasConexion << QStringLiteral("CLIENTE>Cliente>?");
    SeleccionarColumna(QStringLiteral("Codigo"));
    f.DBGrid1DblClick(f.DBGrid1);
    // Codigo is not linked to a table, so double click on it searches nothing.
    EXPECT_TRUE(buscadas.isEmpty());
    SeleccionarColumna(QStringLiteral("Cliente"));
    f.DBGrid1DblClick(f.DBGrid1);
    EXPECT_EQ(buscadas, QStringList{QStringLiteral("CLIENTE")});
    // The value is placed but not posted, so the user can still cancel it.
    EXPECT_EQ(f.Temporal->State(), TDataSetState::dsEdit);
    EXPECT_EQ(f.Temporal->FieldByName(QStringLiteral("Cliente"))->AsString(), QStringLiteral("K7"));
    EXPECT_EQ(f.ModalResult(), TModalResult::mrNone);
    f.Temporal->Cancel();
    // The lambda refers to a local of this test, so it is removed once it has served.
    nucleo->BuscarRegistro = nullptr;

    // A column linked without "?" offers the values stored in the table's column.
    nucleo->Database->Execute(QStringLiteral("CREATE TABLE CLIENTE (Codigo VARCHAR(10) NOT NULL PRIMARY KEY, Cliente VARCHAR(20) NULL)"));
    // Luis is stored twice and out of alphabetical order, while the list offered below has each
    // value once and sorted: Ana, Luis.
    nucleo->Database->Execute(QStringLiteral("INSERT INTO CLIENTE VALUES ('1', 'Luis'), ('2', 'Ana'), ('3', 'Luis')"));
    f.ListaTablasConexion = QStringList{QStringLiteral("CLIENTE>Cliente")};
    QStringList ofrecidas;
    alMostrarOtro = [&](TForm &otro) {
        auto *opciones = qobject_cast<TfGENESELE *>(&otro);
        ASSERT_NE(opciones, nullptr);
        EXPECT_EQ(otro.Caption(), QStringLiteral("Selección de Cliente"));
        for (int i = 0; i < opciones->ListBox1->count(); ++i) ofrecidas << opciones->ListBox1->item(i)->text();
        // Item 1 is Luis, the second one offered. Choosing it shows that the selection counts and
        // not simply the first entry.
        opciones->ListBox1->item(1)->setSelected(true);
        otro.SetModalResult(TModalResult::mrOk);
    };
    // Cliente is still the selected column from the previous part.
    f.DBGrid1DblClick(f.DBGrid1);
    EXPECT_EQ(ofrecidas, (QStringList{QStringLiteral("Ana"), QStringLiteral("Luis")}));
    EXPECT_EQ(f.Temporal->FieldByName(QStringLiteral("Cliente"))->AsString(), QStringLiteral("Luis"));
    f.Temporal->Cancel();
}

TEST_F(DialogoMantenimientoLista, BotonesCentradosEnSuPanel)
{
    TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10")}, {});
    f.PanelBotones->resize(500, f.PanelBotones->height());
    const int ancho = f.pbAceptar->width();
    // The handler is called directly because the form is not shown.
    f.FormResize(&f);
    // Three buttons with two gaps of 2 take 3 * ancho + 4, and half of what remains goes on the
    // left. With a width of 75 that is (500 - 229) / 2 = 135.
    const int x = (500 - 3 * ancho - 4) / 2;
    EXPECT_EQ(f.pbAceptar->x(), x);
    EXPECT_EQ(f.pbRestablecer->x(), x + ancho + 2);
    EXPECT_EQ(f.pbCancelar->x(), x + 2 * ancho + 4);

    f.pbRestablecer->setVisible(false);
    f.FormResize(&f);
    // A hidden button takes neither width nor gap: for a width of 75 the first one starts at (500
    // - 152) / 2 = 174, and Cancelar moves up next to Aceptar.
    EXPECT_EQ(f.pbAceptar->x(), (500 - 2 * ancho - 2) / 2);
    EXPECT_EQ(f.pbCancelar->x(), (500 - 2 * ancho - 2) / 2 + ancho + 2);
}

TEST_F(DialogoMantenimientoLista, LaGeometriaPasadaSeRespetaYSeGuardaAlCerrar)
{
    // The order is left, top, height, width, so 300 is the height and 450 the width. It is
    // assigned before Crear because the form takes its geometry from this global when it is built.
    FormatoVentanaLista = TFormatoVentanaLista{40, 30, 300, 450};
    TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10")}, {});
    EXPECT_EQ(f.Left(), 40);
    EXPECT_EQ(f.Top(), 30);
    EXPECT_EQ(f.Width(), 450);
    EXPECT_EQ(f.Height(), 300);
    EXPECT_EQ(f.PrevFormWidth, 450);
    EXPECT_TRUE(f.PermitirInsercion);

    // Unchanged values keep the ones given; the width the user changed is kept as it is now.
    f.SetWidth(520);
    f.FormClose(&f);
    EXPECT_EQ(FormatoVentanaLista.Left, 40);
    EXPECT_EQ(FormatoVentanaLista.Top, 30);
    EXPECT_EQ(FormatoVentanaLista.Height, 300);
    // The changed width is converted back from screen scale before it is stored, while the
    // unchanged values are stored exactly as they were given.
    EXPECT_EQ(FormatoVentanaLista.Width, nucleo->UnscaleValue(520));
}

TEST_F(DialogoMantenimientoLista, EstiloLineaPintaElFondoDeSuFila)
{
    // Red (254, a colour without a name, which no look adjusts) behind the first row only; the
    // look column itself is not shown.
    const auto pixelesRojos = [](const QImage &imagen) {
        int n = 0;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (imagen.pixelColor(x, y) == QColor(254, 0, 0)) ++n;
        return n;
    };
    for (const bool conEstilo : {true, false}) {
        SCOPED_TRACE(conEstilo);
        // The cell is split at "|" only, so ",fsBold,254" reaches EstiloLinea whole: an empty
        // first part, the font style and the colour. In a colour number red is the lowest byte, so
        // 254 is (254, 0, 0).
        TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10"), QStringLiteral("EstiloLinea/ftString/30")},
                              {conEstilo ? QStringLiteral("A|,fsBold,254") : QStringLiteral("A|"), QStringLiteral("B|")});
        f.Temporal->FieldByName(QStringLiteral("EstiloLinea"))->SetVisible(false);
        f.resize(400, 300);
        f.Show();
        // Lets the pending layout and paint events run before the grid is captured.
        QApplication::processEvents();
        const int rojos = pixelesRojos(f.DBGrid1->grab().toImage());
        // A threshold instead of an exact count, since the painted area depends on the row's size
        // and on the text over it. Without a style not a single such pixel may appear.
        if (conEstilo) EXPECT_GT(rojos, 100);
        else EXPECT_EQ(rojos, 0);
        f.hide();
        form->Temporal->Close();
        form->Temporal->DeleteTable();
    }
}

namespace {

TEST_F(DialogoMantenimientoLista, VerDetalleMuestraElTextoDeUnaColumnaMemo)
{
    // The column name is written without a space, but the viewer's caption shows it split at the
    // capital letter, as "Notas Internas".
    TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10"), QStringLiteral("NotasInternas/ftMemo/0")},
                          {QStringLiteral("A|Primera línea")});
    QStringList vistos;
    alMostrarOtro = [&](TForm &forma) {
        auto *visor = qobject_cast<TfGENEDETA *>(&forma);
        ASSERT_NE(visor, nullptr);
        vistos << visor->Caption() + u'|' + visor->TextoMemo();
    };
    SeleccionarColumna(QStringLiteral("NotasInternas"));
    f.VerDetalle1Click(&f);
    // Another column shows nothing.
    SeleccionarColumna(QStringLiteral("Codigo"));
    // The hook would add a second entry if a viewer opened for this column, so the single entry
    // below proves that none did.
    f.VerDetalle1Click(&f);
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Detalle del campo Notas Internas|Primera línea")});
}

} // namespace

TEST_F(DialogoMantenimientoLista, ListadoProgramableListaSusFilas)
{
    TfGENEMLIS &f = Crear({QStringLiteral("Codigo/ftString/10"), QStringLiteral("Importe/ftFloat/0")},
                          {QStringLiteral("A|1,5"), QStringLiteral("B|2")});
    f.setWindowTitle(QStringLiteral("Lista de importes"));
    QStringList disponibles, codigos;
    QString titulo;
    // Runs when the listing dialog is about to be shown and copies out what it offers: the
    // available columns, the title and the rows of its dataset.
    alMostrarOtro = [&](TForm &otro) {
        auto *listado = qobject_cast<TfGENECPRO *>(&otro);
        ASSERT_NE(listado, nullptr) << otro.objectName().toStdString();
        disponibles = listado->LBDisponible->Items();
        titulo = listado->Titulo->text();
        TDataSet *datos = listado->DSAjustar->DataSet();
        for (datos->First(); !datos->Eof(); datos->Next()) codigos << datos->FieldByName(QStringLiteral("Codigo"))->AsString();
    };
    f.ListadoProgramable1Click(nullptr);
    // The list's line number is not offered; the rows are the list's.
    EXPECT_EQ(disponibles, (QStringList{"Codigo", "Importe"}));
    EXPECT_EQ(codigos, (QStringList{"A", "B"}));
    // The listing takes its title from the caption of the list dialog.
    EXPECT_EQ(titulo, QStringLiteral("Lista de importes"));
    // The click leaves the listing dialog alive in this global, so the test releases it.
    delete fGENECPRO;
}
