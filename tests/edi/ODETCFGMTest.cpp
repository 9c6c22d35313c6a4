// The EDI configuration master: the defaults of a new configuration, the formats offered, the
// key check, the instructions' import and export, and the read-only form without the right
// "Modificar Impresos".
#include "DelinsPrueba.h"

#include "edi/ODETCFGM.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

namespace {

// Starts each test with one stored configuration, C'1, whose key and instructions both hold a
// quote, so SQL that pastes them in without doubling it would fail. The form is opened by the test
// through Abrir, after any change to the user's rights.
class ConfiguracionesEDI : public AlmacenMensajes
{
protected:
    void SetUp() override
    {
        AlmacenMensajes::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An empty list of unauthorised processes leaves the user every right; the read-only test
        // overwrites it.
        ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"), QString());
        Ejecutar(QStringLiteral("INSERT INTO CFGEDI (Codigo, Descripcion, TipoMensaje, FormatoMensaje, Instrucciones) "
                                "VALUES ('C''1', 'Pedidos', 'ORDERS', 'EDIFACT', 'UNH+1''')"));
    }
    void TearDown() override
    {
        TOpenDialog::AlEjecutar() = nullptr;
        TSaveDialog::AlEjecutar() = nullptr;
        if (forma) {
            // A test may end with a row still being inserted, as the first one does, so the
            // pending change is cancelled before the form is deleted. The QPointer is null when no
            // form was opened.
            if (forma->Table1->State() != TDataSetState::dsBrowse) forma->Table1->Cancel();
            delete forma.data();
        }
        AlmacenMensajes::TearDown();
    }

    TfODETCFGM &Abrir()
    {
        // Call once per test: a second call would lose the pointer to the first form, and TearDown
        // would not delete it.
        forma = new TfODETCFGM(QCoreApplication::instance());
        dialogos.clear();
        return *forma;
    }

    static void Elegir(const QString &archivo)
    {
        // Both dialogs answer with the same path until the next call or TearDown. The path is
        // captured by value, so it outlives this method.
        TOpenDialog::AlEjecutar() = [archivo](TOpenDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
        TSaveDialog::AlEjecutar() = [archivo](TSaveDialog &d) {
            d.SetFileName(archivo);
            return true;
        };
    }

    QPointer<TfODETCFGM> forma;
};

TEST_F(ConfiguracionesEDI, UnaConfiguracionNuevaYLaClaveExistente)
{
    TfODETCFGM &f = Abrir();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Maestro de Configuración de Mensajes EDI"));
    EXPECT_TRUE(f.EditFormatoMensaje->Items().contains(QStringLiteral("NexMart")));
    f.AgregarClick(nullptr);
    ASSERT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("TipoMensaje"))->AsString(), QStringLiteral("DESADV"));
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("FormatoMensaje"))->AsString(), QStringLiteral("EDIFACT"));

    // The edit box and the field are both set by hand, and the exit handler is called directly, in
    // place of a user typing the key and leaving the box.
    f.EditCodigo->setText(QStringLiteral("C'1"));
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("C'1"));
    f.CampoClaveExit(nullptr);
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡ Ya existe el registro !")});

    // A new code is saved and the next row is started at once.
    dialogos.clear();
    // The same insert goes on under a free key. "N%1" looks like a QString::arg marker, so a later
    // arg() on SQL already holding it would alter the key. TipoMensaje is left alone to show that
    // its default is what gets saved.
    f.Table1->FieldByName(QStringLiteral("Codigo"))->SetAsString(QStringLiteral("N%1"));
    f.Table1->FieldByName(QStringLiteral("FormatoMensaje"))->SetAsString(QStringLiteral("NexMart"));
    f.pbConformeClick(nullptr);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Valor(QStringLiteral("SELECT TipoMensaje + '|' + FormatoMensaje FROM CFGEDI WHERE Codigo = 'N%1'")),
              QStringLiteral("DESADV|NexMart"));
}

TEST_F(ConfiguracionesEDI, LasInstruccionesSeImportanSoloEnEdicionYSeExportan)
{
    const QString entrada = Fichero(QStringLiteral("entrada.txt"), "UNB+UNOA:3'\r\nUNH+1+DELFOR'\r\n");
    TfODETCFGM &f = Abrir();
    // Import and export work on the current record, so the table is placed on C'1 first.
    ASSERT_TRUE(f.Table1->FindKey({Variant(QStringLiteral("C'1"))}));
    Elegir(entrada);
    // Browsing: nothing changes.
    f.pbImportarClick(nullptr);
    EXPECT_EQ(f.Table1->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = 'C''1'")), QStringLiteral("UNH+1'"));

    f.Table1->Edit();
    f.pbImportarClick(nullptr);
    f.pbConformeClick(nullptr);
    // The first 11 characters are exactly the first segment, UNB+UNOA:3', so the check does not
    // depend on how the line break after it is stored.
    EXPECT_EQ(Valor(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = 'C''1'")).left(11), QStringLiteral("UNB+UNOA:3'"));

    const QString salida = dir.filePath(QStringLiteral("salida.txt"));
    Elegir(salida);
    f.pbExportarClick(nullptr);
    QFile s(salida);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    EXPECT_TRUE(s.readAll().startsWith("UNB+UNOA:3'\r\nUNH+1+DELFOR'"));

    // A file larger than any instructions is refused.
    QByteArray grande(int(TfODETCFGM::kTamanoMaximoInstrucciones) + 1, 'x');
    Elegir(Fichero(QStringLiteral("grande.txt"), grande));
    // Without edit mode the import would do nothing anyway, and the size limit, passed here by one
    // byte, would not be tested.
    f.Table1->Edit();
    dialogos.clear();
    f.pbImportarClick(nullptr);
    EXPECT_EQ(dialogos.size(), 1);
    // Read from the field rather than the database, because an unsaved overwrite would show only
    // here.
    EXPECT_EQ(f.Table1->FieldByName(QStringLiteral("Instrucciones"))->AsString().left(11), QStringLiteral("UNB+UNOA:3'"));
    f.pbCancelarClick(nullptr);
}

TEST_F(ConfiguracionesEDI, SinModificarImpresosNingunCampoCambia)
{
    // Withheld before the form is opened, so that it opens without the right.
    ModuloDatos->GrabarConfiguracionUsuario(CodigoUsuarioActual, QStringLiteral("ProcesosNoAutorizados"),
                                            QStringLiteral("Modificar Impresos"));
    TfODETCFGM &f = Abrir();
    for (TDBEdit *e : {f.EditCodigo, f.EditDescripcion}) EXPECT_TRUE(e->ReadOnly()) << e->objectName().toStdString();
    EXPECT_TRUE(f.EditInstrucciones->ReadOnly());
    EXPECT_TRUE(f.EditTipoMensaje->ReadOnly());
    // Locking the controls is not enough: the table itself must refuse to enter edit mode, which
    // also leaves the import below with nothing to change.
    EXPECT_ANY_THROW(f.Table1->Edit());
    Elegir(Fichero(QStringLiteral("entrada.txt"), "OTRAS'"));
    f.pbImportarClick(nullptr);
    EXPECT_EQ(Valor(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = 'C''1'")), QStringLiteral("UNH+1'"));
}

} // namespace
