// The affiliation file form: presets from the opener, the linked choices, the peculiarity
// picker, the file name rule, the file saved byte for byte and the question that follows.
#include "NominasPrueba.h"

#include "genew/dialogos/Genemens.h"
#include "genew/modulo/Genemodu.h"
#include "genew/modulo/RegistroFormularios.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "personnel/NOMIMAFI.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/ui/AperturaExterna.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Edit.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/Panel.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the affiliation form through its real opener and checks the state of its fields, the file
// it writes and the dialogs it raises. The fixture fills the opener's global presets and replaces
// the save dialog, the external opening and the answer to the question with handlers, so a run
// needs no user. A confirmation goes from pbConformeClick to the save handler, which logs the
// proposal in propuestas and cancels or redirects it into carpeta by elegido. The closing question
// is then answered from si, and an opened path lands in abiertos. These handlers are process-wide
// and point into the fixture, so TearDown has to undo them.
class FormularioAFI : public Nominas
{
protected:
    void SetUp() override
    {
        Nominas::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so without this
        // check the lines below would run on a half-built fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        RegistrarClaseFormulario<TfNOMIMAFI>(QStringLiteral("TfNOMIMAFI"));
        area = std::make_unique<QMdiArea>();
        TForm::SetMDIArea(area.get());
        // The opener takes the form's starting range from these globals, so they must be set
        // before Abrir.
        FechaDesdeAFI = D(2026, 3, 1);
        FechaHastaAFI = D(2026, 3, 31);
        OperarioDesdeAFI = OperarioHastaAFI = 17;
        // The proposal is recorded before the choice is made, so a cancelled dialog is counted in
        // propuestas as well. An empty elegido cancels; any other name is placed under carpeta.
        TSaveDialog::AlEjecutar() = [this](TSaveDialog &d) {
            propuestas << d.FileName() + u'|' + d.Filter();
            if (elegido.isEmpty()) return false;
            d.SetFileName(carpeta.filePath(elegido));
            return true;
        };
        AperturaExterna() = [this](const QUrl &u) {
            abiertos << u.toLocalFile();
            return true;
        };
        // The member si is read when the question appears, not here, so a test can set it at any
        // time before confirming.
        responder = [this](TfGENEMENS &) { return si ? int(TfGENEMENS::mrYes) : int(TfGENEMENS::mrNo); };
    }
    void TearDown() override
    {
        // This also runs after a skipped SetUp, when forma and area are still null, and both
        // deletions accept that. The QPointer turns null when a test has deleted the form itself,
        // which rules out a second deletion.
        delete forma.data();
        TForm::SetMDIArea(nullptr);
        area.reset();
        TSaveDialog::AlEjecutar() = nullptr;
        AperturaExterna() = nullptr;
        // The handler set by the peculiarity test refers to a local variable of that test, so it
        // must not outlive it.
        DialogosNucleo().seleccionOpciones = nullptr;
        // An empty factory under the same name takes the place of the one registered in SetUp.
        RegistrarClaseFormulario(QStringLiteral("TfNOMIMAFI"), TFabricaFormulario());
        OperarioDesdeAFI = OperarioHastaAFI = 0;
        Nominas::TearDown();
    }
    // Opens the form through the opener and then looks for it among the application's widgets. The
    // form is adopted only when exactly one exists, so a test that opens twice deletes the first
    // one before the second call.
    TfNOMIMAFI &Abrir()
    {
        AbrirFormularioAFI(QCoreApplication::instance());
        const QList<TfNOMIMAFI *> abiertas = Abiertas();
        if (abiertas.size() == 1) forma = abiertas.at(0);
        return *forma;
    }
    static QList<TfNOMIMAFI *> Abiertas()
    {
        QList<TfNOMIMAFI *> formas;
        // A form inside the MDI area is a child widget, so topLevelWidgets would not list it.
        for (QWidget *w : QApplication::allWidgets())
            if (auto *f = qobject_cast<TfNOMIMAFI *>(w)) formas << f;
        return formas;
    }
    // The form open for the "MA " movement of operator 17 (already inserted, then named
    // Nombre) under a contract from 2/3/2026, presented on 2/4/2026 at 09:05, into ENVIO.
    TfNOMIMAFI &AbrirAltaDel17(const QString &Nombre)
    {
        // The extra columns and values begin with a comma because they continue the lists of an
        // INSERT.
        Parametros(2026, 3, 0, QStringLiteral(", ClaveAutorizacion, NumeroAfiliacion"), QStringLiteral(", '1234', '28123456789'"));
        // Literal quotes the name for SQL; a name such as D'Ors would otherwise end the string at
        // its apostrophe.
        Ejecutar(QStringLiteral("UPDATE PERSONAL SET Nombre = %1 WHERE CodigoOperario = 17").arg(nominas::Literal(Nombre)));
        Contrato(17, 1, 401, D(2026, 3, 2), 0);
        TfNOMIMAFI &f = Abrir();
        // findText gives -1 for a text that is not in the list, which would leave the box with no
        // selection, so the whole caption has to match, spaces included.
        f.EditAccion->setCurrentIndex(f.EditAccion->findText(QStringLiteral("MA -Alta sucesiva")));
        f.EditTipoInactividad->SetText(QStringLiteral(" "));
        f.FechaPresentacion->setText(DateToStr(D(2026, 4, 2)));
        f.HoraPresentacion->setText(QStringLiteral("09:05:00"));
        elegido = QStringLiteral("ENVIO");
        return f;
    }
    // Opens without text mode so that CR LF pairs arrive untouched. An unreadable file gives an
    // empty array, which the line count in the test then rejects.
    QByteArray Leer(const QString &nombre)
    {
        QFile f(carpeta.filePath(nombre));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    std::unique_ptr<QMdiArea> area;
    QPointer<TfNOMIMAFI> forma;
    QTemporaryDir carpeta;
    // Name the save handler will choose; empty means the user cancels.
    QString elegido;
    QStringList propuestas, abiertos;
    bool si = false;
};

TEST_F(FormularioAFI, ElCalendarioLoAbrePorClaseConElOperarioYElMes)
{
    TfNOMIMAFI &f = Abrir();
    ASSERT_TRUE(forma);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Sistema RED Afiliación (AFI)"));
    EXPECT_EQ(f.DesdeFecha->text(), DateToStr(D(2026, 3, 1)));
    EXPECT_EQ(f.HastaFecha->text(), DateToStr(D(2026, 3, 31)));
    EXPECT_EQ(f.DesdeOperario->text(), QStringLiteral("17"));
    EXPECT_EQ(f.HastaOperario->text(), QStringLiteral("17"));
    EXPECT_EQ(f.IndicadorImpresion->Text(), QStringLiteral("S-Impresión resolución"));
    // isVisibleTo asks whether the panel would show if the form did, so the check does not depend
    // on the form being on screen.
    EXPECT_FALSE(f.PanelTotal->isVisibleTo(&f));
    // A second opening while it is open makes no second form.
    AbrirFormularioAFI(QCoreApplication::instance());
    EXPECT_EQ(Abiertas().size(), 1);
}

TEST_F(FormularioAFI, ModosDelCalendario)
{
    // The mode is a one-shot global: the opening consumes it and leaves it empty, so it does not
    // carry over to the next opening.
    ModoAFI = QStringLiteral("Comunicacion Reduccion");
    TfNOMIMAFI &f = Abrir();
    EXPECT_TRUE(ModoAFI.isEmpty());
    EXPECT_TRUE(f.rbReduccionCuotas->isChecked());
    EXPECT_EQ(f.EditSituacionAdicional->Text(), QStringLiteral("439-Reducción Cuotas Contribuciones Empresariales. Ley 12/22"));
    EXPECT_EQ(f.EditSituacion->Text(), QStringLiteral("01-Alta"));
    EXPECT_TRUE(f.EditEntidadGestora->isVisibleTo(&f));
    // With a form still open the opener would make no second one, and the new mode could not be
    // observed.
    delete forma.data();
    ModoAFI = QStringLiteral("Fin Huelga");
    TfNOMIMAFI &g = Abrir();
    EXPECT_TRUE(g.rbHuelga->isChecked());
    EXPECT_TRUE(g.rbFin->isChecked());
    EXPECT_EQ(g.EditAccion->Text(), QStringLiteral("MIN-Mecanización de Inactividad"));
    EXPECT_TRUE(g.EditSituacion->Text().isEmpty());
}

TEST_F(FormularioAFI, EleccionesEnlazadas)
{
    TfNOMIMAFI &f = Abrir();
    // The partial and total buttons give different inactivity types according to the cause chosen
    // first: 3 and 2 for a strike, F and E for an ERE. That is why the same two buttons are
    // clicked again after rbERE.
    f.rbHuelga->click();
    EXPECT_EQ(f.EditAccion->Text(), QStringLiteral("MIN-Mecanización de Inactividad"));
    f.rbParcial->click();
    EXPECT_EQ(f.EditTipoInactividad->Text(), QStringLiteral("3 -Huelga parcial"));
    EXPECT_TRUE(f.PanelPorcentaje->isVisibleTo(&f));
    f.rbTotal->click();
    EXPECT_EQ(f.EditTipoInactividad->Text(), QStringLiteral("2 -Huelga total"));

    f.rbERE->click();
    EXPECT_EQ(f.EditSituacion->Text(), QStringLiteral("69-Baja por suspensión temporal ERE"));
    f.rbParcial->click();
    EXPECT_EQ(f.EditTipoInactividad->Text(), QStringLiteral("F -Suspensión parcial ERE"));
    f.rbTotal->click();
    EXPECT_EQ(f.EditTipoInactividad->Text(), QStringLiteral("E -Suspensión total ERE"));

    // The action overrides the situation left by the ERE: MB replaces 69 with 54, and MC empties
    // it.
    f.EditAccion->setCurrentIndex(f.EditAccion->findText(QStringLiteral("MB -Baja")));
    EXPECT_EQ(f.EditSituacion->Text(), QStringLiteral("54-Baja no voluntaria"));
    f.EditAccion->setCurrentIndex(f.EditAccion->findText(QStringLiteral("MC -Cambio de contrato (tipo/coeficiente)")));
    EXPECT_TRUE(f.EditSituacion->Text().isEmpty());

    f.rbNinguna->click();
    EXPECT_TRUE(f.EditAccion->Text().isEmpty());
    EXPECT_FALSE(f.PanelTotal->isVisibleTo(&f));
}

TEST_F(FormularioAFI, PeculiaridadesElegidas)
{
    QStringList lineas;
    DialogosNucleo().seleccionOpciones = [&lineas](TfGENEINIC &, const QString &p, const QString &datos) {
        EXPECT_TRUE(p.contains(QStringLiteral("Titulo=Selección de indicador de Peculiaridad de Cotización")));
        lineas = datos.split(QStringLiteral("\r\n"));
        // Picks the seventh line offered; value() gives an empty string if there are fewer, so a
        // short list fails the expectations instead of stopping the run.
        return lineas.value(6);
    };
    TfNOMIMAFI &f = Abrir();
    f.EditPeculiaridades->setText(QStringLiteral("015"));
    f.EditPeculiaridadesClick();
    f.EditPeculiaridadesClick();
    // Each pick is appended after a comma to what the field already holds, and repeats are kept:
    // 015, then 015,083, then 015,083,083.
    EXPECT_EQ(f.EditPeculiaridades->text(), QStringLiteral("015,083,083"));
    EXPECT_EQ(lineas.size(), 10);
}

TEST(NombreFicheroAFI, ReglaDelNombre)
{
    EXPECT_EQ(TfNOMIMAFI::NombreFicheroAFI(QStringLiteral("/x/ENVIO.AFI.txt")), QStringLiteral("/x/ENVIO.txt.AFI"));
    EXPECT_EQ(TfNOMIMAFI::NombreFicheroAFI(QStringLiteral("/x/ENVIO")), QStringLiteral("/x/ENVIO.AFI"));
    EXPECT_EQ(TfNOMIMAFI::NombreFicheroAFI(QStringLiteral("ENVIO.afi")), QStringLiteral("ENVIO.afi.AFI"));
}

TEST_F(FormularioAFI, ElFicheroSeGuardaEnWindows1252ConCRLF)
{
    // The letter Ω does not exist in Windows-1252 and must come out as a question mark, while ñ
    // and é become one byte each.
    Operario(17, 1, QStringLiteral(", Domicilio"), QStringLiteral(", 'Plaza Mayor, 1 Ω'"));
    // The save dialog belongs to the shared module, so the run has to give back the filter it
    // found.
    const QString filtroAnterior = ModuloDatos->SaveDialog1->Filter();
    TfNOMIMAFI &f = AbrirAltaDel17(QStringLiteral("Muñoz D'Ors, José"));
    si = true;
    f.pbConformeClick(nullptr);
    ASSERT_EQ(propuestas.size(), 1);
    EXPECT_TRUE(propuestas.at(0).endsWith(
        QStringLiteral("PRUEBA.AFI|Archivos de Afiliacion (*.AFI)|*.AFI|Todos los Archivos (*.*)|*.*")));
    const QByteArray bytes = Leer(QStringLiteral("ENVIO.AFI"));
    const QList<QByteArray> lineas = bytes.split('\n');
    ASSERT_EQ(lineas.size(), 12) << bytes.toStdString(); // 11 records and the empty rest after the last CR LF
    for (int i = 0; i < 11; ++i) {
        // Splitting at LF leaves 70 characters and the CR, hence 71.
        EXPECT_EQ(lineas.at(i).size(), 71) << i;
        EXPECT_TRUE(lineas.at(i).endsWith('\r')) << i;
    }
    // The presentation date and time appear as 202604020905, followed by the chosen name padded to
    // eight characters.
    EXPECT_EQ(lineas.at(0).left(49), QByteArray("ETIAFI96WS55000001234197     202604020905ENVIO   "));
    // The name is split into two surnames and a given name in fields of 20, 20 and 15. With the 3
    // letters of AYN and 12 blanks they make up the 70 characters.
    EXPECT_EQ(lineas.at(4), QByteArray("AYN") + QByteArray("Mu\xF1oz").leftJustified(20) +
                                QByteArray("D'Ors").leftJustified(20) + QByteArray("Jos\xE9").leftJustified(15) +
                                QByteArray(12, ' ') + '\r');
    EXPECT_EQ(lineas.at(5).mid(6, 36), QByteArray("Plaza Mayor, 1 ?").leftJustified(36));
    // The last record carries the number of records, itself included: 11.
    EXPECT_EQ(lineas.at(10).mid(59, 8), QByteArray("00000011"));
    EXPECT_EQ(abiertos, QStringList({carpeta.filePath(QStringLiteral("ENVIO.AFI"))}));
    EXPECT_TRUE(dialogos.last().contains(QStringLiteral("¿Desea abrir el Fichero de afiliación AFI")));
    EXPECT_EQ(ModuloDatos->SaveDialog1->Filter(), filtroAnterior);
}

TEST_F(FormularioAFI, SinFicheroElegidoOConErroresNoSeGuardaNada)
{
    TfNOMIMAFI &f = Abrir();
    f.EditAccion->setCurrentIndex(f.EditAccion->findText(QStringLiteral("CP -Consulta de movimientos previos de un afiliado")));
    // With elegido empty the save is cancelled, yet the question still follows; si is false, so
    // nothing is opened.
    f.pbConformeClick(nullptr);
    ASSERT_EQ(propuestas.size(), 1);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("¿Desea abrir el Fichero de afiliación AFI")));
    EXPECT_TRUE(abiertos.isEmpty());

    // An invalid presentation time: the warning, no file, and the question still.
    dialogos.clear();
    elegido = QStringLiteral("MAL.AFI");
    // The handler would now accept a name, so the missing file is due to the time and not to a
    // cancelled dialog.
    f.HoraPresentacion->setText(QStringLiteral("25:99"));
    f.pbConformeClick(nullptr);
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("¡No existen datos para guardar!")));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("MAL.AFI"))));

    // A date that does not read: the validation's warning and no dialog.
    dialogos.clear();
    propuestas.clear();
    f.DesdeFecha->setText(QStringLiteral("31/02/20x6"));
    f.pbConformeClick(nullptr);
    // Validation comes before the save dialog, so here neither a proposal nor the closing question
    // appears.
    EXPECT_TRUE(propuestas.isEmpty());
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("Desde Fecha")));
}

// A name of three surnames is not written as another person: the warning names the operator
// and the name, and no file is saved.
TEST_F(FormularioAFI, TresApellidosNoGuardanElFichero)
{
    Operario(17, 1);
    TfNOMIMAFI &f = AbrirAltaDel17(QStringLiteral("Pérez Martín Ruiz, Luis"));
    f.pbConformeClick(nullptr);
    ASSERT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("operario 17"))) << dialogos.at(0).toStdString();
    EXPECT_TRUE(dialogos.at(0).contains(QStringLiteral("Pérez Martín Ruiz, Luis"))) << dialogos.at(0).toStdString();
    // The chosen name has no extension, so both the bare name and the one completed with .AFI are
    // checked.
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("ENVIO.AFI"))));
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("ENVIO"))));
}

} // namespace
