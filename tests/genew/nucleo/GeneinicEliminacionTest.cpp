// The standard deletion of a company record: its satellites go with it, in one unit of work,
// and a printed document refused by the print control keeps everything.
#include "tests/genew/ManejadoresPrueba.h"
#include "tests/genew/ParamGeneralesPrueba.h"

#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/ui/Form.h"

namespace {

// A form whose delete command deletes the current record of its table.
class FormaEliminacion : public TForm
{
    Q_OBJECT
public:
    // Null until SetUp assigns it; the delete command uses it without a check.
    TKRMTable *Lineas = nullptr;
    // Q_INVOKABLE lets the command be called by name through the meta-object. No test calls it
    // directly: F6 reaches it through the kernel, so renaming it would break the deletion without
    // a compile error.
    Q_INVOKABLE void Eliminar1Click() { Lineas->Delete(); }
};

// Sets up two lines with one satellite each and leaves the form on the first. A deletion runs from
// F6 through the kernel's key handler to the form's command, then to Delete and the BeforeDelete
// handler, which deals with print control and satellites.
class Eliminacion : public ManejadoresPrueba
{
protected:
    void SetUp() override
    {
        ManejadoresPrueba::SetUp();
        // A fatal assertion in the base SetUp returns from that function only; without this check
        // the statements below would run on an incomplete fixture.
        if (IsSkipped() || HasFatalFailure()) return;
        CrearTablaParamGenerales(*nucleo->Database);
        Ejecutar(QStringLiteral("INSERT INTO PARAGENE (IdRegistro, ControlImpresionGeneral) VALUES (1, '')"));
        // Closed before connection and table name change, then opened on the row just inserted,
        // whose empty ControlImpresionGeneral lets deletions through.
        modulo->ParamGenerales->Close();
        modulo->ParamGenerales->SetConnection(nucleo->Database);
        modulo->ParamGenerales->SetTableName(QStringLiteral("PARAGENE"));
        modulo->ParamGenerales->Open();
        // Stays empty except in the refused-document test, where a row here marks the line as
        // printed.
        Ejecutar(QStringLiteral("CREATE TABLE CTRLIMPR (Id INT NOT NULL, CodigoImpreso VARCHAR(30) NULL, "
                                "NombreTabla VARCHAR(40) NULL, ClaveRegistro VARCHAR(255) NULL, Fecha DATETIME NULL, "
                                "Hora DATETIME NULL, CONSTRAINT CTRLIMPR_Clave1 PRIMARY KEY (Id))"));
        Ejecutar(QStringLiteral("CREATE TABLE LINEAPRU (Numero INT NOT NULL, Linea INT NOT NULL, Texto VARCHAR(10) NULL, "
                                "CONSTRAINT LINEAPRU_Clave1 PRIMARY KEY (Numero, Linea))"));
        Ejecutar(QStringLiteral("INSERT INTO LINEAPRU VALUES (5, 3, 'a'), (5, 4, 'b')"));
        Ejecutar(QStringLiteral("CREATE TABLE BLOBTAB (NombreTabla VARCHAR(30) NOT NULL, ClaveTabla VARCHAR(136) NOT NULL, "
                                "IdObjeto VARCHAR(60) NOT NULL, CONSTRAINT BLOBTAB_Clave1 PRIMARY KEY (NombreTabla, ClaveTabla, IdObjeto))"));
        // ClaveTabla holds the key fields joined with a bar, so '5|3' belongs to Numero 5, Linea
        // 3. The second line and its satellite are there to show that a deletion does not reach
        // its neighbour.
        Ejecutar(QStringLiteral("INSERT INTO BLOBTAB VALUES ('LINEAPRU', '5|3', 'x'), ('LINEAPRU', '5|4', 'y')"));
        forma.setObjectName(QStringLiteral("fLINEAPRU"));
        // Opened with the dbo. prefix, while the satellites name the table without it; the kernel
        // has to match the two.
        forma.Lineas = Tabla(&forma, QStringLiteral("Table1"), QStringLiteral("dbo.LINEAPRU"));
        // Without this handler Delete would remove the row alone and leave its satellites behind.
        forma.Lineas->BeforeDelete = [this](TDataSet *d) { nucleo->DataSetBeforeDeleteStandard(d); };
        ASSERT_TRUE(forma.Lineas->FindKey({Variant(5), Variant(3)}));
    }
    // Goes through the standard key handling rather than calling the command, so the link between
    // key and command is tested too.
    void F6()
    {
        int tecla = Qt::Key_F6;
        nucleo->FormKeyDownStandard(&forma, tecla, Qt::NoModifier);
    }

    FormaEliminacion forma;
};

TEST_F(Eliminacion, F6DeletesTheRecordWithItsSatellites)
{
    F6();
    EXPECT_EQ(Columna(QStringLiteral("SELECT Linea FROM LINEAPRU")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT IdObjeto FROM BLOBTAB")), QStringList{QStringLiteral("y")});
    // The unit of work the deletion opened is over.
    EXPECT_FALSE(nucleo->Database->InTransaction());
    // A flag separate from the connection's own state; both have to be back to idle.
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_TRUE(dialogos.isEmpty()) << dialogos.join(u'\n').toStdString();
}

TEST_F(Eliminacion, APrintedDocumentRefusedKeepsItsSatellites)
{
    Ejecutar(QStringLiteral("UPDATE PARAGENE SET ControlImpresionGeneral = 'Bloqueo'"));
    // Reopened so that the open dataset picks up the value just updated in the table.
    modulo->ParamGenerales->Close();
    modulo->ParamGenerales->Open();
    Ejecutar(QStringLiteral("INSERT INTO CTRLIMPR (Id, NombreTabla, ClaveRegistro) VALUES (1, 'LINEAPRU', '5|3')"));
    F6();
    // The whole list is compared, so a second message after the refusal would fail as well.
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|¡El documento actual no puede ser eliminado porque ha sido impreso previamente!")});
    EXPECT_EQ(Columna(QStringLiteral("SELECT Linea FROM LINEAPRU ORDER BY 1")), (QStringList{QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(Columna(QStringLiteral("SELECT IdObjeto FROM BLOBTAB ORDER BY 1")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_FALSE(nucleo->Database->InTransaction());
}

TEST_F(Eliminacion, ARecordTheServerRefusesKeepsItsSatellites)
{
    // Another workstation deleted the row meanwhile: the satellites deleted for it come back.
    Ejecutar(QStringLiteral("DELETE FROM LINEAPRU WHERE Linea = 3"));
    F6(); // the kernel reports the server's refusal
    // Satellite x is back because its removal belonged to the same unit of work as the failed
    // deletion and was undone with it.
    EXPECT_EQ(Columna(QStringLiteral("SELECT IdObjeto FROM BLOBTAB ORDER BY 1")), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    EXPECT_FALSE(nucleo->Database->InTransaction());
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace

#include "GeneinicEliminacionTest.moc"
