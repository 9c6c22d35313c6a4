// Copying records to other companies and picking companies for a consolidation, on company
// databases of one data folder with a header table CABPRU (text key of 40) and its lines
// LCABPRU; the dialog is answered as it is shown.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genecopi.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Panel.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Both keys fill the 40 characters of the column and differ only in the last ten. Code that cut a
// key at 30 would take them for the same record.
const QString kClaveA = QString(30, u'X') + QStringLiteral("AAAAAAAAAA");
const QString kClaveB = QString(30, u'X') + QStringLiteral("BBBBBBBBBB");

// Agregar adds the missing records and leaves the existing ones, Sustituir changes the existing
// ones and adds none, and AgregarYSustituir does both.
enum class Metodo { AgregarYSustituir, Agregar, Sustituir };

// Sets up companies 1, 2 and 3 with the same pair of tables, and leaves 1 active as the source of
// the copies. A test inserts its rows, opens the tables, stores its answer with Elegir or in
// contestar, and calls the copy, which runs that answer while the dialog is shown. The results are
// read from each company's database by qualified name, so the active company need not change.
class CopiaEmpresas : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // CrearTablas works on the active company, so each one is activated in turn. Company 1
        // comes last and stays active for the tests.
        for (int codigo : {2, 3}) {
            ActivarEmpresa(codigo);
            CrearTablas();
        }
        ActivarEmpresa(1);
        CrearTablas();
        // Must be set before EmpresasUsuario, which updates the row of this user.
        CodigoUsuarioActual = 1;
        {
            TKRMTable usuarios;
            usuarios.SetTableName(QStringLiteral("USUARIO"));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&usuarios));
        }
        // The user may already be in the general database, so it is inserted just when missing;
        // the UPDATE of its company list needs the row to exist.
        if (Filas(nucleo->DatabaseGeneral, QStringLiteral("SELECT Codigo FROM USUARIO WHERE Codigo = 1")).isEmpty())
            nucleo->DatabaseGeneral->Execute(QStringLiteral("INSERT INTO USUARIO (Codigo, Nombre) VALUES (1, 'Usuario 1')"));
        EmpresasUsuario(QStringLiteral("1\r\n2\r\n3"));
        // Runs for each modal dialog. An ASSERT that fails inside contestar returns without
        // closing the dialog, and so does a test that set no answer. Both end here as a failure
        // and a cancel instead of a wait without end.
        TForm::AlMostrarModal() = [this](TForm &forma) {
            ++mostrados;
            if (contestar) contestar(forma);
            if (forma.ModalResult() == TModalResult::mrNone) {
                ADD_FAILURE() << "a dialog was left unanswered";
                forma.SetModalResult(TModalResult::mrCancel);
            }
        };
        // Confirmations are accepted unless a test replaces this responder.
        responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
        copia = new TfGENECOPI();
        // A document's header and its lines, as a form has them.
        cabecera = new TKRMTable(copia);
        cabecera->SetTableName(QStringLiteral("CABPRU"));
        // Called by hand because these components are built in code and not loaded with a form.
        cabecera->Loaded();
        auto *fuente = new TKRMDataSource(copia);
        fuente->SetDataSet(cabecera);
        fuente->Loaded();
        lineas = new TKRMTable(copia);
        lineas->SetTableName(QStringLiteral("LCABPRU"));
        // Ties the lines to the current header through Codigo, so the table shows the lines of one
        // header at a time. A copy of several headers has to move the header to reach the lines of
        // each.
        lineas->SetMasterFields(QStringLiteral("Codigo"));
        lineas->SetMasterSource(fuente);
        lineas->Loaded();
    }
    void TearDown() override
    {
        // The tables and the data source were created with the dialog as their owner, so they are
        // not deleted separately.
        delete copia;
        TForm::AlMostrarModal() = nullptr;
        EmpresaActiva::TearDown();
    }

    // Creates both tables in the active company. No foreign key joins them, so the database would
    // accept a header without its lines or lines without a header; the tests have to look at both.
    void CrearTablas(const QString &texto = QStringLiteral("Texto VARCHAR(20) NULL"))
    {
        Ejecutar(QStringLiteral("CREATE TABLE CABPRU (Codigo VARCHAR(40) NOT NULL, Nombre VARCHAR(40) NULL, "
                                "CONSTRAINT CABPRU_Clave1 PRIMARY KEY (Codigo))"));
        Ejecutar(QStringLiteral("CREATE TABLE LCABPRU (Codigo VARCHAR(40) NOT NULL, Linea INT NOT NULL, ") + texto
                 + QStringLiteral(", CONSTRAINT LCABPRU_Clave1 PRIMARY KEY (Codigo, Linea))"));
    }

    // Replaces the user's whole list, one company code per line. This list decides which companies
    // the dialog offers.
    void EmpresasUsuario(const QString &lista)
    {
        nucleo->DatabaseGeneral->Execute(QStringLiteral("UPDATE USUARIO SET Empresas = '") + lista
                                         + QStringLiteral("' WHERE Codigo = ") + QString::number(CodigoUsuarioActual));
    }

    // A statement on a company's database, through the company connection.
    void EnEmpresa(int codigo, const QString &sql)
    {
        // The marker stands before the table name: with company 2, %1CABPRU becomes
        // EMP2.dbo.CABPRU. A statement can thus reach another company while company 1 stays
        // active.
        Ejecutar(sql.arg(QStringLiteral("EMP%1.dbo.").arg(codigo)));
    }
    QStringList FilasEn(int codigo, const QString &sql)
    {
        return Filas(nucleo->Database, sql.arg(QStringLiteral("EMP%1.dbo.").arg(codigo)));
    }
    QStringList Cabeceras(int codigo)
    {
        // The order is fixed because the tests compare whole lists. Each row is one text, such as
        // "A|a".
        return FilasEn(codigo, QStringLiteral("SELECT Codigo, Nombre FROM %1CABPRU ORDER BY Codigo"));
    }
    QStringList Lineas(int codigo)
    {
        return FilasEn(codigo, QStringLiteral("SELECT Codigo, Linea, Texto FROM %1LCABPRU ORDER BY Codigo, Linea"));
    }

    void AbrirTablas()
    {
        // The header opens first because the lines follow it. The tests call this after inserting
        // their rows, so the tables open with the data already there.
        ASSERT_TRUE(nucleo->AperturaTablaOK(cabecera));
        ASSERT_TRUE(nucleo->AperturaTablaOK(lineas));
    }

    // Answers the copy dialog: the list items to select, the method and the consistency box.
    void Elegir(QList<int> filas, Metodo metodo, bool consistencia)
    {
        // Nothing happens until the dialog is shown. The arguments are captured by value because
        // they are gone by then, and the answer stays in place for later dialogs until it is
        // replaced. Row 0 is "Todas" and the active company is left out, so row 1 is company 2 and
        // row 2 is company 3.
        contestar = [=, this](TForm &forma) {
            auto *d = qobject_cast<TfGENECOPI *>(&forma);
            ASSERT_NE(d, nullptr);
            ListaMostrada = Items(*d->ListaEmpresas);
            for (int f : filas) d->ListaEmpresas->item(f)->setSelected(true);
            (metodo == Metodo::Agregar ? d->Agregar : metodo == Metodo::Sustituir ? d->Sustituir : d->AgregarYSustituir)
                ->setChecked(true);
            d->MantenerConsistencia->SetChecked(consistencia);
            d->pbConforme->click();
        };
    }

    static QStringList Items(const TListBox &lista)
    {
        QStringList items;
        for (int i = 0; i < lista.count(); ++i) items << lista.item(i)->text();
        return items;
    }

    void CopiarCabLin() { copia->CopiarRegistrosAOtrasEmpresasCabLin(cabecera, lineas); }

    QStringList Avisos() const
    {
        QStringList avisos;
        // Warnings start with "A|" and confirmations with "C|", so the questions accepted on the
        // way do not count as errors.
        for (const QString &d : dialogos)
            if (d.startsWith(QLatin1String("A|"))) avisos << d;
        return avisos;
    }

    TfGENECOPI *copia = nullptr;
    TKRMTable *cabecera = nullptr;
    TKRMTable *lineas = nullptr;
    std::function<void(TForm &)> contestar;
    int mostrados = 0;
    QStringList ListaMostrada;
};

TEST_F(CopiaEmpresas, TheActiveCompanyIsOfferedForConsolidationButNeverForACopy)
{
    struct Caso
    {
        const char *nombre;
        QList<int> filas;
        bool conforme;
        QStringList codigos; // empty: Null
    } casos[] = {
        {"cancelled", {0}, false, {}},
        {"nothing selected", {}, true, {}},
        {"all", {0}, true, {"1", "2", "3"}},
        {"all with another item", {0, 2}, true, {"1", "2", "3"}},
        {"two items", {3, 1}, true, {"1", "3"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        QStringList mostrada;
        contestar = [&](TForm &forma) {
            auto *d = qobject_cast<TfGENECOPI *>(&forma);
            ASSERT_NE(d, nullptr);
            mostrada = Items(*d->ListaEmpresas);
            EXPECT_TRUE(d->PanelMetodo->isHidden());
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Seleccionar las Empresas a Consolidar"));
            for (int f : c.filas) d->ListaEmpresas->item(f)->setSelected(true);
            (c.conforme ? d->pbConforme : d->pbCancelar)->click();
        };
        const Variant r = SeleccionarEmpresasAConsolidar();
        EXPECT_EQ(mostrada, (QStringList{"Todas", "Empresa de Demostración", "Empresa 2", "Empresa 3"}));
        // Cancelling and accepting with nothing selected both give Null, so a caller cannot tell
        // one from the other.
        if (c.codigos.isEmpty()) {
            EXPECT_TRUE(r.isNull());
        } else {
            QStringList codigos;
            for (const Variant &v : r.items()) codigos << v.toString();
            EXPECT_EQ(codigos, c.codigos);
        }
    }
    // The core data module's consolidation list goes through the dialog.
    contestar = [](TForm &forma) {
        auto &d = static_cast<TfGENECOPI &>(forma);
        d.ListaEmpresas->item(2)->setSelected(true);
        d.pbConforme->click();
    };
    // Fills the global EmpresasAConsolidar. Row 2 was selected, which is company 2 because row 1
    // is the active company.
    ModuloDatos->CrearListaEmpresasAConsolidar();
    ASSERT_EQ(EmpresasAConsolidar.Count(), 1);
    EXPECT_EQ(EmpresasAConsolidar[0], QStringLiteral("2"));

    // The copy leaves the active company out.
    AbrirTablas();
    // No row is selected: the answer serves to read the list that the copy dialog offers.
    Elegir({}, Metodo::AgregarYSustituir, false);
    copia->CopiarRegistrosAOtrasEmpresas(cabecera, QStringLiteral("SinPreguntar"));
    EXPECT_EQ(ListaMostrada, (QStringList{"Todas", "Empresa 2", "Empresa 3"}));
}

TEST_F(CopiaEmpresas, WithoutLineTablesTheDialogIsThirtyPixelsShorterAndHasNoConsistencyBox)
{
    AbrirTablas();
    int altoConLineas = 0, altoSinLineas = 0;
    // Each flag starts at the opposite of the value expected, so a dialog that was never shown
    // cannot pass as a good result.
    bool cajaConLineas = false, cajaSinLineas = true;
    const auto medir = [](int &alto, bool &caja) {
        return [&alto, &caja](TForm &forma) {
            auto &d = static_cast<TfGENECOPI &>(forma);
            alto = d.height();
            // Checks that the box lies within the panel's area: in the shorter dialog it falls
            // outside.
            caja = d.PanelMetodo->rect().contains(d.MantenerConsistencia->geometry());
            EXPECT_FALSE(d.MantenerConsistencia->Checked()) << "cleared at every copy";
            // Ticked on purpose before cancelling, so the second dialog would show it ticked if
            // the copy did not clear it.
            d.MantenerConsistencia->SetChecked(true);
            d.pbCancelar->click();
        };
    };
    contestar = medir(altoConLineas, cajaConLineas);
    CopiarCabLin();
    contestar = medir(altoSinLineas, cajaSinLineas);
    copia->CopiarRegistrosAOtrasEmpresas(cabecera, QStringLiteral("SinPreguntar"));
    EXPECT_EQ(altoConLineas - altoSinLineas, 30);
    EXPECT_TRUE(cajaConLineas);
    EXPECT_FALSE(cajaSinLineas);
    EXPECT_EQ(mostrados, 2);
}

TEST_F(CopiaEmpresas, DecliningAConfirmationShowsNoDialogAndCopiesNothing)
{
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('A', 'a')"));
    AbrirTablas();
    responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrNo); };
    CopiarCabLin();
    // The question comes before the dialog, so a refusal means the company list never appears.
    EXPECT_EQ(mostrados, 0);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("C|¡Esta opción copiará todos los registros activos de la tabla!")));
    EXPECT_TRUE(Cabeceras(2).isEmpty());
}

TEST_F(CopiaEmpresas, AllWithOtherItemsCopiesToEachCompanyOnceWithTheLinesOfEveryHeader)
{
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('A', 'a')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('B', 'O''Brien')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('A', 1, 'a1')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('B', 1, 'b1')"));
    AbrirTablas();
    // "Todas" and company 2 together name company 2 twice. The expected rows and the absence of
    // warnings show that this is not treated as a second copy.
    Elegir({0, 1}, Metodo::Agregar, false);
    CopiarCabLin();
    for (int codigo : {2, 3}) {
        SCOPED_TRACE(codigo);
        // Both headers bring their own line, so the copy moved the master table through its
        // records and did not stay on the current one.
        EXPECT_EQ(Cabeceras(codigo), (QStringList{"A|a", "B|O'Brien"}));
        EXPECT_EQ(Lineas(codigo), (QStringList{"A|1|a1", "B|1|b1"}));
    }
    EXPECT_EQ(Cabeceras(1).size(), 2);
    EXPECT_TRUE(Avisos().isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(CopiaEmpresas, WithSustituirTheConsistencyBoxHasNoEffect)
{
    // A exists in company 2 and B does not, which separates replacing from adding. Company 3 has
    // neither and is not selected, so it must stay empty.
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('A', 'nuevo')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('B', 'b')"));
    EnEmpresa(2, QStringLiteral("INSERT INTO %1CABPRU VALUES ('A', 'viejo')"));
    AbrirTablas();
    Elegir({1}, Metodo::Sustituir, true);
    CopiarCabLin();
    // Replacing only changes what is there: the consistent copy would have added B.
    EXPECT_EQ(Cabeceras(2), (QStringList{"A|nuevo"}));
    EXPECT_TRUE(Cabeceras(3).isEmpty());
}

TEST_F(CopiaEmpresas, ConsistentAddKeepsAnExistingHeaderWithItsLinesAndReplaceRenewsBoth)
{
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('A', 'nuevo')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('B', 'b')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('A', 1, 'n1')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('A', 2, 'n2')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('B', 1, 'b1')"));
    EnEmpresa(2, QStringLiteral("INSERT INTO %1CABPRU VALUES ('A', 'viejo')"));
    EnEmpresa(2, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('A', 1, 'vieja')"));
    AbrirTablas();

    Elegir({1}, Metodo::Agregar, true);
    CopiarCabLin();
    EXPECT_EQ(Cabeceras(2), (QStringList{"A|viejo", "B|b"}));
    EXPECT_EQ(Lineas(2), (QStringList{"A|1|vieja", "B|1|b1"}));

    Elegir({1}, Metodo::AgregarYSustituir, true);
    CopiarCabLin();
    EXPECT_EQ(Cabeceras(2), (QStringList{"A|nuevo", "B|b"}));
    // Header A is now replaced, so its old line gives way to n1 and n2. B was already there and
    // ends with the same single line.
    EXPECT_EQ(Lineas(2), (QStringList{"A|1|n1", "A|2|n2", "B|1|b1"}));
    EXPECT_TRUE(Avisos().isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(CopiaEmpresas, AHeaderWhoseLinesFailIsNotLeftBehindAlone)
{
    // Company 3 wants a text on every line; header B's line has none.
    ActivarEmpresa(3);
    Ejecutar(QStringLiteral("DROP TABLE LCABPRU"));
    Ejecutar(QStringLiteral("CREATE TABLE LCABPRU (Codigo VARCHAR(40) NOT NULL, Linea INT NOT NULL, Texto VARCHAR(20) NOT NULL, "
                            "CONSTRAINT LCABPRU_Clave1 PRIMARY KEY (Codigo, Linea))"));
    ActivarEmpresa(1);
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('A', 'a')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('B', 'b')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('A', 1, 'a1')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('B', 1, NULL)"));
    AbrirTablas();
    Elegir({2}, Metodo::AgregarYSustituir, true);
    CopiarCabLin();
    // A was copied with its line and stays; the header of B is undone together with the line that
    // was refused. What is undone is one header with its lines, not the whole company.
    EXPECT_EQ(Cabeceras(3), (QStringList{"A|a"}));
    EXPECT_EQ(Lineas(3), (QStringList{"A|1|a1"}));
    // The text after "Motivo: " is left out of the comparison, so the test does not depend on the
    // wording of the reason.
    EXPECT_FALSE(Avisos().filter(QStringLiteral("No se han podido copiar los registros a la empresa 3. Motivo: ")).isEmpty())
        << dialogos.join(u'\n').toStdString();
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_FALSE(ErrorEnTransaccion);
}

TEST_F(CopiaEmpresas, KeysSharingTheirFirstThirtyCharactersOrHoldingQuotesAreCopiedApart)
{
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('") + kClaveA + QStringLiteral("', 'nuevo')"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1LCABPRU VALUES ('") + kClaveA + QStringLiteral("', 1, 'a1')"));
    // A key with quotes that would change the condition if it were pasted into SQL as it is. It
    // must arrive in company 2 as plain text.
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('O''Neil 1'' OR ''1''=''1', 'comillas')"));
    EnEmpresa(2, QStringLiteral("INSERT INTO %1CABPRU VALUES ('") + kClaveB + QStringLiteral("', 'viejo')"));
    AbrirTablas();
    Elegir({1}, Metodo::AgregarYSustituir, true);
    CopiarCabLin();
    // The long key of company 2 keeps its name "viejo": compared by their first 30 characters, the
    // two keys would be one record and the copy would have replaced it.
    EXPECT_EQ(Cabeceras(2), (QStringList{QStringLiteral("O'Neil 1' OR '1'='1|comillas"), kClaveA + QStringLiteral("|nuevo"),
                                         kClaveB + QStringLiteral("|viejo")}));
    EXPECT_EQ(Lineas(2), (QStringList{kClaveA + QStringLiteral("|1|a1")}));
    EXPECT_TRUE(Avisos().isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(CopiaEmpresas, AnErrorIsReportedOnceAndTheLaterCompaniesStayUntouched)
{
    // Company 4 comes after the failing company 3 in the list, so it shows whether the copy goes
    // on after an error.
    ActivarEmpresa(4);
    CrearTablas();
    ActivarEmpresa(3);
    // With no header table in company 3, the copy fails there after company 2 has been completed.
    Ejecutar(QStringLiteral("DROP TABLE CABPRU"));
    ActivarEmpresa(1);
    EmpresasUsuario(QStringLiteral("1\r\n2\r\n3\r\n4"));
    EnEmpresa(1, QStringLiteral("INSERT INTO %1CABPRU VALUES ('A', 'a')"));
    AbrirTablas();
    Elegir({0}, Metodo::AgregarYSustituir, false);
    copia->CopiarRegistrosAOtrasEmpresas(cabecera, QStringLiteral("SinPreguntar"));
    EXPECT_EQ(ListaMostrada, (QStringList{"Todas", "Empresa 2", "Empresa 3", "Empresa 4"}));
    // What was copied before the error stays: company 2 keeps its row, and company 4 is never
    // reached.
    EXPECT_EQ(Cabeceras(2), (QStringList{"A|a"}));
    EXPECT_TRUE(Cabeceras(4).isEmpty());
    const QStringList avisos = Avisos().filter(QStringLiteral("No se han podido copiar"));
    ASSERT_EQ(avisos.size(), 1) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(avisos.first(), QStringLiteral("A|No se han podido copiar los registros a la empresa 3. Motivo: "));
}

TEST_F(CopiaEmpresas, TheDialogShowsTheCompaniesAndTheMethods)
{
    AbrirTablas();
    QImage captura;
    contestar = [&](TForm &forma) {
        auto &d = static_cast<TfGENECOPI &>(forma);
        EXPECT_EQ(d.EditEmpresaOrigen->text(), NombreEmpresaActual);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Copiar datos desde la empresa ") + NombreEmpresaActual);
        d.ListaEmpresas->item(1)->setSelected(true);
        // The picture has to be taken while the dialog is open, so it happens inside the answer
        // and before the cancel.
        captura = d.grab().toImage();
        d.pbCancelar->click();
    };
    CopiarCabLin();
    // Also shows that the answer ran: if the dialog had not been shown, the image would still be
    // null.
    ASSERT_FALSE(captura.isNull());
    // The size of the taller form of the dialog, since this copy includes a line table.
    EXPECT_EQ(captura.size(), QSize(358, 237));
    // The picture is written to disk just when this variable names a folder; the checks above do
    // not depend on it.
    const QString carpeta = qEnvironmentVariable("KRM_CARPETA_CAPTURAS");
    if (!carpeta.isEmpty()) captura.save(QDir(carpeta).filePath(QStringLiteral("genecopi.png")));
}

} // namespace
