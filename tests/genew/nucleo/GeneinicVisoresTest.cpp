// The kernel's record viewers: all the fields of a record, its user-defined fields (edited and
// saved back) and its access history.
#include "tests/genew/VisoresPrueba.h"

#include "genew/dialogos/Genemlis.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/rtl/FormatSettings.h"

namespace {

// Gives each test a PARTE table with one record and a form holding a table component on it. The
// viewers are modal, so the tests look at them and operate them from the alMostrarVisor callback.
class VisoresRegistro : public VisoresPrueba
{
protected:
    void SetUp() override
    {
        VisoresPrueba::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral(
            "CREATE TABLE PARTE (Codigo INT NOT NULL, HoraInicio DATETIME NULL, Precio FLOAT NULL, "
            "Notas TEXT NULL, Color VARCHAR(20) NULL, Peso FLOAT NULL, HoraFin DATETIME NULL, "
            "CONSTRAINT PARTE_Clave1 PRIMARY KEY (Codigo))"));
        // 1899-12-30 is day zero of the date type, so these values carry only a time of day. The
        // line break in Notas and the decimals in Peso serve the format checks.
        Ejecutar(QStringLiteral("INSERT INTO PARTE (Codigo, HoraInicio, Precio, Notas, Color, Peso, HoraFin) "
                                "VALUES (1, '1899-12-30 14:30:00', 2.5, 'uno\r\ndos', 'Rojo', 1234.5, '1899-12-30 08:15:00')"));
        formulario = new TForm(nullptr);
        formulario->setObjectName(QStringLiteral("fPRUEBA"));
        parte = Tabla(formulario, QStringLiteral("Table1"), QStringLiteral("PARTE"));
    }
    void TearDown() override
    {
        // Deleting a null pointer does nothing, so this also holds when SetUp returned before
        // creating the form.
        delete formulario;
        // These settings are global and would change what the viewers show in later tests.
        CamposNoVisiblesUsuario.clear();
        RegistroAccesosActivado.clear();
        PlantillasNumericas[0].clear();
        VisoresPrueba::TearDown();
    }
    // Defines three user fields for PARTE, one of each type, plus one for OTRA that must not turn
    // up in PARTE's viewer. The definitions go into the general database, while the records are in
    // the other one.
    void CamposUsuarioDePrueba()
    {
        nucleo->DatabaseGeneral->Execute(QStringLiteral(
            "CREATE TABLE CAMPOUSR (NombreTabla VARCHAR(30) NOT NULL, OrdenCampo INT NOT NULL, NombreCampo VARCHAR(30) NULL, "
            "TipoCampo VARCHAR(15) NULL, LongitudCampo INT NULL, NombreTablaConexion VARCHAR(30) NULL, "
            "CONSTRAINT CAMPOUSR_Clave1 PRIMARY KEY (NombreTabla, OrdenCampo))"));
        for (const char *fila : {"('PARTE', 1, 'Color', 'Alfanumerico', 20, '')", "('PARTE', 2, 'Peso', 'Numerico', 0, '')",
                                 "('PARTE', 3, 'HoraFin', 'Fecha', 0, '')", "('OTRA', 1, 'Nombre', 'Alfanumerico', 20, '')"})
            nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO CAMPOUSR VALUES ") + QString::fromLatin1(fila));
    }

    TForm *formulario = nullptr;
    TKRMTable *parte = nullptr;
};

TEST_F(VisoresRegistro, TodosLosCamposConElOcultoVacioYLaHoraComoHora)
{
    CamposNoVisiblesUsuario = QStringLiteral("Precio");
    QStringList filas;
    QString memos, titulo;
    // Starts as true, so that the later check for false can only pass if the callback really ran.
    bool panel = true;
    // Copies out what the test needs, since the viewer can't be relied on once the kernel call has
    // returned.
    alMostrarVisor = [&](TfGENEVLIS &v) {
        filas = Filas(v);
        memos = v.ListaCamposMemo;
        titulo = v.Caption();
        panel = v.PanelControl->isVisible();
    };
    nucleo->VisualizarCamposRegistro(parte);
    EXPECT_EQ(titulo, QStringLiteral("Visor de Campos"));
    EXPECT_FALSE(panel);
    // One row for each column of PARTE: a hidden field loses its name and value but keeps its row,
    // so the positions don't shift.
    ASSERT_EQ(filas.size(), 7);
    EXPECT_EQ(filas[0], QStringLiteral("Codigo=1"));
    EXPECT_EQ(filas[1], QStringLiteral("HoraInicio=14:30:00"));
    EXPECT_EQ(filas[2], QStringLiteral("=")); // hidden for the user: the row stays empty
    // The grid shows a memo on one line, with its CR LF turned into a single blank.
    EXPECT_EQ(filas[3], QStringLiteral("Notas=uno dos"));
    // The memo's text is also kept apart as name, "ÿ" and text, here with "·" where the line break
    // was.
    EXPECT_EQ(memos, QStringLiteral("Notasÿuno·dos\r\n"));
}

TEST_F(VisoresRegistro, CamposDeUsuarioSeEditanYSeGraban)
{
    CamposUsuarioDePrueba();
    PlantillasNumericas[0] = QStringLiteral("#,##0.00");
    // Without the company's templates "Peso" takes the standard mask.
    const QStringList cantidades = ListasPlantillas[1];
    // The list is global, so a copy is kept above and put back at the end of the test.
    ListasPlantillas[1].clear();
    QStringList filas;
    QString titulo;
    alMostrarVisor = [&](TfGENEVLIS &v) {
        filas = Filas(v);
        titulo = v.Caption();
        // The row is looked up by field name, so the edit doesn't depend on the order of the
        // fields.
        v.StringGrid->SetCells(1, Fila(v, QStringLiteral("Color")), QStringLiteral("Azul"));
        // Typed with "." for thousands and "," for decimals, the way the mask shows it (1234.5
        // appears as "1.234,50"). Saving must undo that format and store 2345.25.
        v.StringGrid->SetCells(1, Fila(v, QStringLiteral("Peso")), QStringLiteral("2.345,25"));
        v.pbGrabarClick(v.pbGrabar);
    };
    nucleo->VisualizarCamposUsuarioRegistro(parte);
    EXPECT_EQ(titulo, QStringLiteral("Introducción de Campos de Usuario"));
    EXPECT_EQ(filas, (QStringList{QStringLiteral("Color=Rojo"), QStringLiteral("Peso=1.234,50"),
                                  QStringLiteral("HoraFin=08:15:00")}));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(Columna(QStringLiteral("SELECT Color FROM PARTE WHERE Codigo = 1")), QStringList{QStringLiteral("Azul")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT Peso FROM PARTE WHERE Codigo = 1")), QStringList{QStringLiteral("2345,25")});
    ListasPlantillas[1] = cantidades;
}

// Fields are saved one by one: "mucho" is no number, so Peso keeps 1234.5 and a warning names it,
// while Color is stored all the same.
TEST_F(VisoresRegistro, UnValorRechazadoAvisaYElRestoSeGraba)
{
    CamposUsuarioDePrueba();
    alMostrarVisor = [&](TfGENEVLIS &v) {
        v.StringGrid->SetCells(1, Fila(v, QStringLiteral("Color")), QStringLiteral("Verde"));
        v.StringGrid->SetCells(1, Fila(v, QStringLiteral("Peso")), QStringLiteral("mucho"));
        v.pbGrabarClick(v.pbGrabar);
    };
    nucleo->VisualizarCamposUsuarioRegistro(parte);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El valor Peso = mucho es incorrecto!")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT Color FROM PARTE WHERE Codigo = 1")), QStringList{QStringLiteral("Verde")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT Peso FROM PARTE WHERE Codigo = 1")), QStringList{QStringLiteral("1234,5")});
}

TEST_F(VisoresRegistro, SinCamposDeUsuarioNoSeMuestraNada)
{
    CamposUsuarioDePrueba();
    // FAMILIA has no row in CAMPOUSR, so there is nothing to edit and the viewer must not open.
    TKRMTable *familia = Tabla(formulario, QStringLiteral("Table2"), QStringLiteral("FAMILIA"));
    nucleo->VisualizarCamposUsuarioRegistro(familia);
    // A record that is not found shows nothing either.
    Ejecutar(QStringLiteral("DELETE FROM PARTE"));
    nucleo->VisualizarCamposUsuarioRegistro(parte);
    // Checked once at the end: the count covers the table without user fields as well as the
    // deleted record.
    EXPECT_EQ(modales, 0);
}

// Adds the access log to the PARTE fixture and reads the list dialog's contents while it is open.
class HistorialAccesos : public VisoresRegistro
{
protected:
    void SetUp() override
    {
        VisoresRegistro::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Ejecutar(QStringLiteral(
            "CREATE TABLE REGACCES (Fecha DATETIME NOT NULL, Hora DATETIME NOT NULL, CodigoUsuario INT NOT NULL, "
            "NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, Accion VARCHAR(20) NULL, Datos TEXT NULL, "
            "CONSTRAINT REGACCES_Clave1 PRIMARY KEY (Fecha, Hora, CodigoUsuario, NombreTabla, ClaveTabla))"));
        // The first two rows are the record's own, its key stored with and without the final "|".
        // "10|" would slip in if keys were compared by their beginning, and the last row has the
        // right key but another table.
        for (const char *fila : {"('2026-01-01', '1899-12-30', 5, 'PARTE', '1|', 'Alta', 'x|y\r\nz')",
                                 "('2026-01-02', '1899-12-30', 6, 'PARTE', '1', 'Modificacion', '')",
                                 "('2026-01-03', '1899-12-30', 7, 'PARTE', '10|', 'Alta', '')",
                                 "('2026-01-04', '1899-12-30', 8, 'OTRA', '1|', 'Alta', '')"})
            Ejecutar(QStringLiteral("INSERT INTO REGACCES VALUES ") + QString::fromLatin1(fila));
        alMostrar = [this](TForm &f) {
            auto *lista = qobject_cast<TfGENEMLIS *>(&f);
            // The callback receives whichever form is shown; anything but the list dialog is left
            // alone.
            if (!lista) return;
            tituloLista = lista->Caption();
            TKRMTable *t = lista->Temporal;
            for (t->First(); !t->Eof(); t->Next()) {
                QStringList columnas;
                // Starts at 1 to leave out the table's first field, so the columns are the user,
                // the date, the action and the data.
                for (int i = 1; i < t->FieldCount(); ++i) columnas << t->Fields()[i]->AsString();
                filasLista << columnas.join(u'|');
            }
            // Ends the modal dialog without a user; otherwise the kernel call would not return.
            lista->SetModalResult(TModalResult::mrCancel);
        };
    }

    QString tituloLista;
    QStringList filasLista;
};

TEST_F(HistorialAccesos, EncuentraLaClaveConYSinBarraFinal)
{
    const QStringList lineas = TfGENEINIC::DatosHistorialAccesos(QStringLiteral("PARTE"), QStringLiteral("1|"))
                                   .split(QStringLiteral("\r\n"));
    // An ASSERT, because the lines are read by index below.
    ASSERT_EQ(lineas.size(), 2) << lineas.join(u'\n').toStdString();
    // The latest first; the data's "|" becomes "·" and its line breaks blanks.
    EXPECT_TRUE(lineas[0].startsWith(QStringLiteral("6|02/01/2026"))) << lineas[0].toStdString();
    EXPECT_TRUE(lineas[0].endsWith(QStringLiteral("|Modificacion|")));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("5|01/01/2026"))) << lineas[1].toStdString();
    EXPECT_TRUE(lineas[1].endsWith(QStringLiteral("|Alta|x·y z"))) << lineas[1].toStdString();

    // The record's key opens the list dialog titled with the table and the key.
    RegistroAccesosActivado = QStringLiteral("SI");
    nucleo->VisualizarHistorialRegistroAccesos(parte);
    ASSERT_EQ(modales, 1);
    EXPECT_EQ(tituloLista, QStringLiteral("Historial de Accesos al Registro: PARTE - 1|"));
    ASSERT_EQ(filasLista.size(), 2) << filasLista.join(u'\n').toStdString();
    EXPECT_EQ(filasLista.first(), QStringLiteral("6|02/01/2026|Modificacion|"));
    // The stored "x|y", CR LF, "z" travels as "x·y z", which keeps the line to four "|" columns.
    // In the dialog the "·" becomes a line break, while the original break stays a blank.
    EXPECT_TRUE(filasLista.last().endsWith(QStringLiteral("|Alta|x\r\ny z"))) << filasLista.last().toStdString();
}

TEST_F(HistorialAccesos, DesactivadoNoHaceNada)
{
    // Only the exact text "SI" turns the history on; lower case "si" counts as off, just like an
    // empty value.
    for (const char *valor : {"NO", "", "si"}) {
        RegistroAccesosActivado = QString::fromLatin1(valor);
        nucleo->VisualizarHistorialRegistroAccesos(parte);
    }
    EXPECT_EQ(modales, 0);
}

// Both functions are static and work on text alone, so no fixture or database is needed.
TEST(HistorialAccesosTexto, LineaYParametrosDelDialogo)
{
    // A CR LF pair gives one blank, not two, and a lone LF gives one as well.
    EXPECT_EQ(TfGENEINIC::LineaHistorialAccesos(QStringLiteral("5"), QStringLiteral("01/01/2026"), QStringLiteral("Alta"),
                                                QStringLiteral("a|b\r\nc\nd")),
              QStringLiteral("5|01/01/2026|Alta|a·b c d"));
    const QString p = TfGENEINIC::ParametrosHistorialAccesos(QStringLiteral("PARTE"), QStringLiteral("1|A|"));
    // The key keeps its "|" in the title. NumeroCampos must agree with the four fields listed in
    // DefinicionCampos, in the order in which LineaHistorialAccesos and the record lines supply
    // them.
    EXPECT_EQ(p, QStringLiteral("Titulo=Historial de Accesos al Registro: PARTE - 1|A|\r\n"
                                "Formato=0,0,430,0;\r\n"
                                "NumeroCampos=4\r\n"
                                "Modo=Consulta,Sin Seleccion\r\n"
                                "DefinicionCampos=CodigoUsuario,ftString,20;Fecha,ftString,20;Accion,ftString,20;"
                                "Datos,ftMemo,10\r\n"
                                "Modo=Consulta"));
}

} // namespace
