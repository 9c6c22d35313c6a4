// The texts master: the window that does not close while a text is being changed, the typed
// code checked, the refresh button usable while editing and leaving the form's other data where
// it is, and the texts it saves inserted by Ctrl+T in another form's memo (a text of empty type
// whole, a "Plantilla" one asked for).
#include "tests/genew/EmpresaActivaPrueba.h"
#include "tests/support/CapturaPrueba.h"

#include "genew/dialogos/Genemtex.h"
#include "genew/modulo/GenemoduHooks.h"
#include "genew/nucleo/Geneinic.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// Resets the TEXTO table to one row, EXISTE, before each test and watches the form under test,
// which can be gone before the test ends because closing it deletes it.
class MaestroTextos : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        // A failed assertion or a skip in the base SetUp only returns from that function, so its
        // outcome is checked here before nucleo is used.
        if (IsSkipped() || HasFatalFailure()) return;
        TKRMTable tabla;
        tabla.SetTableName(QStringLiteral("TEXTO"));
        ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla));
        // With the table emptied first, EXISTE is the only row: First() in Abrir lands on it, and
        // it is the one code that can be reported as taken.
        Ejecutar(QStringLiteral("DELETE FROM TEXTO"));
        Ejecutar(QStringLiteral("INSERT INTO TEXTO (Codigo, Descripcion, Tipo, Texto) VALUES ('EXISTE', 'Existe', '', 'x')"));
    }
    void TearDown() override
    {
        // The hook set by the Ctrl+T test captures a local of that test by reference, so it must
        // not outlive it, even when an assertion cuts the test short.
        HooksGenemodu().mantenimientoRegistro = nullptr;
        // The pointer is null when the form has already closed, and deleting null does nothing.
        // The form goes before the base TearDown, while the company it works on is still set up.
        delete forma.data();
        EmpresaActiva::TearDown();
    }
    TfGENEMTEX &Abrir()
    {
        forma = new TfGENEMTEX();
        forma->Table1->First();
        // Drops whatever was noted while opening, so a test compares only the dialogs its own
        // actions raise.
        dialogos.clear();
        return *forma;
    }
    // A new text typed and saved through the form.
    static void Nuevo(TfGENEMTEX &f, const QString &codigo, const QString &descripcion, const QString &tipo,
                      const QString &texto)
    {
        f.AgregarClick(f.pbAgregar);
        // The code goes into both the control and the field, so the two agree when the exit
        // handler checks it.
        f.EditCodigo->setText(codigo);
        f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(codigo);
        f.CampoClaveExit(f.EditCodigo);
        f.Table1->FieldByName(QStringLiteral("Descripcion"))->SetAsString(descripcion);
        f.Table1->FieldByName(QStringLiteral("Tipo"))->SetAsString(tipo);
        f.Table1->FieldByName(QStringLiteral("Texto"))->SetAsString(texto);
        f.pbConforme->OnClick(f.pbConforme);
        // Coming after the save, this can only drop an edit still open; the saved text stays, and
        // the next call starts from a settled form.
        f.pbCancelarClick(f.pbCancelar);
    }

    // Becomes null by itself when the form is destroyed, which is how the tests tell a closed form
    // from an open one.
    QPointer<TfGENEMTEX> forma;
};

TEST_F(MaestroTextos, NoSeCierraConUnTextoSinGrabar)
{
    TfGENEMTEX &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Textos"));
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Texto"))->SetAsString(QStringLiteral("cambiado"));
    EXPECT_TRUE(f.pbRefrescar->isEnabled());
    f.Cerrar1Click(&f);
    QApplication::processEvents();
    ASSERT_FALSE(forma.isNull());
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Debe grabar o cancelar la edición antes de cerrar la ventana !")});
    // The refused close neither saves nor discards: the row is still being edited, so the user can
    // choose.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    f.pbCancelarClick(f.pbCancelar);
    CapturarWidget(f, QStringLiteral("fGENEMTEX"));
    dialogos.clear();
    f.Cerrar1Click(&f);
    // No event loop is running here, so the deletion posted by the close happens only when asked
    // for. From this line on f may refer to a destroyed form, and only forma can be consulted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(forma.isNull());
}

TEST_F(MaestroTextos, ElRefrescoSirveAlEditarYNoReabreLosDemasDatos)
{
    TfGENEMTEX &f = Abrir();
    // Other data of the form, kept in memory: a refresh leaves it where it is, where closing
    // and opening it again would lose its rows.
    auto *lista = new TClientDataSet(&f);
    lista->FieldDefs().Add(QStringLiteral("Numero"), TFieldType::ftInteger);
    lista->CreateDataSet();
    for (int i = 1; i <= 3; ++i) {
        lista->Append();
        lista->FieldByName(QStringLiteral("Numero"))->SetAsInteger(i);
        lista->Post();
    }
    lista->First();
    // Leaves the cursor on the second of three rows, a position that a reopened dataset would not
    // have by chance.
    lista->Next();
    // A text changed by another user meanwhile is shown.
    Ejecutar(QStringLiteral("UPDATE TEXTO SET Descripcion = 'Cambiada fuera' WHERE Codigo = 'EXISTE'"));
    f.pbRefrescar->Click();
    // The update went straight to the database, so the form held 'Existe' until the refresh read
    // the row again.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Descripcion"))->AsString(), "Cambiada fuera");
    ASSERT_TRUE(lista->Active());
    EXPECT_EQ(lista->RecordCount(), 3);
    EXPECT_EQ(lista->FieldByName(QStringLiteral("Numero"))->AsInteger(), 2);

    // While a text is being changed the refresh stays usable and keeps the change pending.
    f.Table1->Edit();
    f.Table1->FieldByName(QStringLiteral("Texto"))->SetAsString(QStringLiteral("cambiado"));
    ASSERT_TRUE(f.pbRefrescar->isEnabled());
    f.pbRefrescar->Click();
    // The refresh must neither post nor cancel: the state and the typed value are both checked,
    // since either could be lost alone.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsEdit);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Texto"))->AsString(), "cambiado");
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(MaestroTextos, UnCodigoExistenteSeAvisa)
{
    TfGENEMTEX &f = Abrir();
    f.AgregarClick(f.pbAgregar);
    f.EditCodigo->setText(QStringLiteral("EXISTE"));
    f.CampoClaveExit(f.EditCodigo);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});
    // The duplicate is only announced. The insertion stays open so that the code can be corrected.
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    f.pbCancelarClick(f.pbCancelar);
}

TEST_F(MaestroTextos, CtrlTInsertaLosTextosGrabados)
{
    TfGENEMTEX &f = Abrir();
    Nuevo(f, QStringLiteral("CABECERA-DE-UN-CODIGO-LARGO-DE-36-CAR"), QStringLiteral("Cabecera"), QString(),
          QStringLiteral("Estimado cliente:\r\nLe adjuntamos el pedido."));
    Nuevo(f, QStringLiteral("ENVIO"), QStringLiteral("Datos del envío"), QStringLiteral("Plantilla"),
          QStringLiteral("Bultos:\r\nPeso:"));
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();

    TForm otra(nullptr, TFormStyle::fsNormal);
    otra.SetKeyPreview(true);
    auto *memo = new QPlainTextEdit(&otra);
    otra.show();
    QApplication::processEvents();
    const auto ctrlT = [&] {
        // The handler receives the form and not the memo, so the focus is set before each key.
        memo->setFocus();
        int tecla = Qt::Key_T;
        nucleo->FormKeyDownStandard(&otra, tecla, Qt::ControlModifier);
    };
    memo->setPlainText(QStringLiteral("CABECERA-DE-UN-CODIGO-LARGO-DE-36-CAR"));
    ctrlT();
    // The code stays on its own line and the text follows below it. The stored CRLF pairs read
    // back as single line feeds, as the memo's plain text uses them.
    EXPECT_EQ(memo->toPlainText(),
              QStringLiteral("CABECERA-DE-UN-CODIGO-LARGO-DE-36-CAR\nEstimado cliente:\nLe adjuntamos el pedido."));

    QString parametros;
    // Takes the place of the dialog that asks for the values: it keeps the parameters it was given
    // and answers with one name=value line per field.
    HooksGenemodu().mantenimientoRegistro = [&parametros](const QString &p, const QString &) {
        parametros = p;
        return QStringLiteral("Bultos=2\r\nPeso=10 kg");
    };
    memo->setPlainText(QStringLiteral("ENVIO"));
    ctrlT();
    EXPECT_TRUE(parametros.contains(QStringLiteral("Titulo=Datos del envío"))) << parametros.toStdString();
    // Each label of the template becomes a text field of 100 characters, so "Bultos:" is asked for
    // as "Bultos,ftString,100;".
    EXPECT_TRUE(parametros.contains(QStringLiteral("Bultos,ftString,100;Peso,ftString,100;"))) << parametros.toStdString();
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("ENVIO\nBultos: 2\nPeso: 10 kg"));
}

} // namespace
