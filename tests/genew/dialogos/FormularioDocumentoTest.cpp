// The document-form base on a small form of requests (SOLICTD) and their lines (LSOLICTD):
// inserting a line at a position moves the later lines and what points at them in one unit of
// work, and deleting a document with its lines is one unit of work, whole or not at all.
#include "tests/genew/EmpresaActivaPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMTable.h"
#include "genew/dialogos/FormularioDocumento.h"
#include "genew/dialogos/Genemens.h"
#include "genew/modulo/GeneinicValores.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SpeedButton.h"

#include <QPointer>

namespace {

class DocumentoPrueba : public TFormularioDocumento
{
public:
    DocumentoPrueba() : TFormularioDocumento(nullptr, TFormStyle::fsNormal)
    {
        CrearTablasDocumento("SOLICTD", "LSOLICTD");
        PanelControl = new TPanel(this);
        for (TSpeedButton **b : {&pbConforme, &pbCancelar, &pbPrimero, &pbAnterior, &pbSiguiente, &pbUltimo, &pbRefrescar,
                                 &pbEliminar, &pbAgregar, &pbSalir})
            *b = new TSpeedButton(PanelControl);
        DBGrid1 = new TKRMDBGrid(this);
        DBGrid1->SetDataSource(DataSource2);
        CampoClave = new TDBEdit(this);
        CampoClave->SetDataSource(DataSource1);
        CampoClave->SetDataField(QStringLiteral("NumeroSolicitud"));
        LabelNumero = new TLabel(this);
        PrepararDocumento();
        Table2->OnNewRecord = [this](TDataSet *) { NumerarLineaNueva(); };
        // A line named "fija" cannot go.
        Table2->BeforeDelete = [this](TDataSet *) {
            if (Table2->FieldByName(QStringLiteral("Descripcion"))->AsString() == QLatin1String("fija"))
                DatabaseError(QStringLiteral("la línea no puede eliminarse"));
        };
        Table1->BeforeDelete = [this](TDataSet *) {
            bool propia = false;
            bool correcto = IniciarUnidadEliminacion(propia);
            if (correcto) {
                try {
                    EliminarFilas(Table2);
                } catch (const std::exception &) {
                    correcto = false;
                }
            }
            if (!correcto) {
                DeshacerUnidadEliminacion(propia);
                Abort();
            }
            CerrarUnidadConEliminacion(propia);
        };
    }

    void pbConformeClick(QObject *) override {}

    // What the insertion asked to move, and whether that succeeds.
    QList<std::pair<int, int>> movidas;
    bool moverOk = true;

protected:
    QString CampoNumero() const override { return QStringLiteral("NumeroSolicitud"); }
    QString TituloNumero() const override { return QStringLiteral("Nº Solicitud"); }
    void EliminarDocumento() override
    {
        try {
            Table1->Delete();
        } catch (const EAbort &) {
        }
    }
    bool MoverReferenciasLinea(int Numero, int Linea) override
    {
        movidas << std::pair{Numero, Linea};
        return moverOk;
    }
};

class FormularioDocumento : public EmpresaActiva
{
protected:
    void SetUp() override
    {
        EmpresaActiva::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char *t : {"SOLICTD", "LSOLICTD"}) {
            TKRMTable tabla;
            tabla.SetTableName(QString::fromLatin1(t));
            ASSERT_TRUE(nucleo->AperturaTablaOK(&tabla)) << t;
        }
        Ejecutar(QStringLiteral("INSERT INTO SOLICTD (NumeroSolicitud, Fecha) VALUES (5, '2025-02-01')"));
        for (const char *l : {"1, 'a'", "2, 'b'", "3, 'c'"})
            Ejecutar(QStringLiteral("INSERT INTO LSOLICTD (NumeroSolicitud, Linea, Descripcion) VALUES (5, %1)").arg(QLatin1String(l)));
        // Every question is answered yes.
        responder = [](TfGENEMENS &) { return int(TfGENEMENS::mrYes); };
        forma = new DocumentoPrueba();
        for (TKRMTable *t : {forma->Table1, forma->Table2}) ASSERT_TRUE(nucleo->AperturaTablaOK(t));
        forma->Table1->First();
        dialogos.clear();
    }
    void TearDown() override
    {
        delete forma.data();
        EmpresaActiva::TearDown();
    }

    // The document's lines as "line:description", in order.
    QString Lineas()
    {
        return Filas(nucleo->Database,
                     QStringLiteral("SELECT CAST(Linea AS VARCHAR(10)) + ':' + Descripcion FROM LSOLICTD ORDER BY Linea"))
            .join(u' ');
    }
    QString Cabeceras() { return Filas(nucleo->Database, QStringLiteral("SELECT COUNT(*) FROM SOLICTD")).value(0); }
    void Tecla(int tecla, Qt::KeyboardModifiers modificadores)
    {
        forma->DBGrid1KeyDown(forma->DBGrid1, tecla, modificadores);
    }

    QPointer<DocumentoPrueba> forma;
};

TEST_F(FormularioDocumento, InsertarLineaEnUnaPosicion)
{
    struct Caso
    {
        bool moverOk;
        const char *lineas, *aviso;
        bool nueva;
    };
    const Caso casos[] = {
        // The current line and the later ones move one up; the new line takes the freed number.
        {true, "1:a 3:b 4:c", nullptr, true},
        // What points at the lines cannot move: the lines stay where they were.
        {false, "1:a 2:b 3:c", "¡ Se ha producido un error insertando la línea !", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.lineas);
        forma->Table2->Cancel();
        TModuloDatos::RefrescarTabla(forma->Table2);
        forma->Table2->First();
        forma->Table2->Next();
        ASSERT_EQ(forma->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
        forma->moverOk = c.moverOk;
        forma->movidas.clear();
        dialogos.clear();
        Tecla(Qt::Key_Insert, Qt::NoModifier);
        EXPECT_EQ(Lineas(), QLatin1String(c.lineas));
        EXPECT_EQ(forma->movidas, (QList<std::pair<int, int>>{{5, 2}}));
        EXPECT_EQ(dialogos, c.aviso ? QStringList{QStringLiteral("A|") + QString::fromUtf8(c.aviso)} : QStringList());
        EXPECT_EQ(forma->Table2->State() == TDataSetState::dsInsert, c.nueva);
        if (c.nueva) {
            EXPECT_EQ(forma->Table2->FieldByName(QStringLiteral("Linea"))->AsInteger(), 2);
            forma->Table2->FieldByName(QStringLiteral("Descripcion"))->SetAsString(QStringLiteral("n"));
            forma->Table2->Post();
            EXPECT_EQ(Lineas(), QStringLiteral("1:a 2:n 3:b 4:c"));
            Ejecutar(QStringLiteral("DELETE FROM LSOLICTD WHERE Descripcion = 'n'"));
            Ejecutar(QStringLiteral("UPDATE LSOLICTD SET Linea = Linea - 1 WHERE Linea > 2"));
        }
    }
}

TEST_F(FormularioDocumento, EliminarDocumentoEnUnaUnidadDeTrabajo)
{
    // A line that cannot go keeps the whole document: the lines already deleted come back.
    Ejecutar(QStringLiteral("UPDATE LSOLICTD SET Descripcion = 'fija' WHERE Linea = 3"));
    TModuloDatos::RefrescarTabla(forma->Table2);
    forma->Eliminar1Click(forma->pbEliminar);
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_TRUE(dialogos.first().startsWith(QStringLiteral("C|")));
    EXPECT_EQ(Lineas(), QStringLiteral("1:a 2:b 3:fija"));
    EXPECT_EQ(Cabeceras(), QStringLiteral("1"));
    EXPECT_FALSE(TransaccionEnCurso);
    EXPECT_EQ(forma->Table2->RecordCount(), 3);

    // Without it the header and every line go, and the unit of work is closed.
    Ejecutar(QStringLiteral("UPDATE LSOLICTD SET Descripcion = 'c' WHERE Linea = 3"));
    TModuloDatos::RefrescarTabla(forma->Table2);
    forma->Eliminar1Click(forma->pbEliminar);
    EXPECT_EQ(Lineas(), QString());
    EXPECT_EQ(Cabeceras(), QStringLiteral("0"));
    EXPECT_FALSE(TransaccionEnCurso);
}

} // namespace
