#include "tests/genew/DialogosPrueba.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/dialogos/Genevmem.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/nucleo/GeneinicDialogos.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/DBMemo.h"

#include <QTextCursor>

#include <memory>

namespace {

class VisorCamposTexto : public DialogosPrueba
{
protected:
    void SetUp() override
    {
        DialogosPrueba::SetUp();
        if (IsSkipped()) return;
        fGENEVMEM = new TfGENEVMEM();
        ds.setObjectName(QStringLiteral("Utillajes"));
        ds.FieldDefs().Add(QStringLiteral("Codigo"), TFieldType::ftInteger);
        ds.FieldDefs().Add(QStringLiteral("CodigoUtillaje"), TFieldType::ftMemo);
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName(QStringLiteral("Codigo"))->SetAsInteger(1);
        ds.FieldByName(QStringLiteral("CodigoUtillaje"))->SetAsString(QStringLiteral("Primera\r\nSegunda"));
        ds.Post();
    }
    void TearDown() override
    {
        delete fGENEVMEM;
        fGENEVMEM = nullptr;
        DialogosPrueba::TearDown();
    }
    TField *Memo() { return ds.FieldByName(QStringLiteral("CodigoUtillaje")); }

    TClientDataSet ds;
};

TEST_F(VisorCamposTexto, TheCaretStandsAtTheEndOnlyWhenAsked)
{
    const struct { QString opciones; int posicion; } casos[] = {
        {QStringLiteral("CursorAlFinal"), 15},
        {QString(), 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.opciones.toStdString());
        int posicion = -1;
        QString caption;
        Contestar<TfGENEVMEM>([&](TfGENEVMEM &v) {
            posicion = v.DBMemo->textCursor().position();
            caption = v.Caption();
            v.SetModalResult(TModalResult::mrOk);
        });
        ds.Edit();
        EXPECT_EQ(VisualizarAsignarCampoTexto(&ds, QStringLiteral("Utillajes"), QStringLiteral("CodigoUtillaje"), caso.opciones),
                  QStringLiteral("Primera\r\nSegunda"));
        ds.Cancel();
        EXPECT_EQ(posicion, caso.posicion);
        EXPECT_EQ(caption, QStringLiteral("Utillajes"));
    }
}

TEST_F(VisorCamposTexto, TrailingEmptyLinesGoWhenTheWindowCloses)
{
    Contestar<TfGENEVMEM>([](TfGENEVMEM &v) {
        v.DBMemo->moveCursor(QTextCursor::End);
        v.DBMemo->insertPlainText(QStringLiteral("\nTercera\n\n\n"));
        v.Close();
    });
    ds.Edit();
    EXPECT_EQ(VisualizarAsignarCampoTexto(&ds, QStringLiteral("Utillajes"), QStringLiteral("CodigoUtillaje")),
              QStringLiteral("Primera\r\nSegunda\r\nTercera"));
    // The memo gave its text to the field before letting it go.
    EXPECT_EQ(Memo()->AsString().replace(QStringLiteral("\r\n"), QStringLiteral("\n")), QStringLiteral("Primera\nSegunda\nTercera"));
    ds.Post();
    // Unbound afterwards: nothing of this use is left for the next.
    EXPECT_EQ(fGENEVMEM->DBMemo->Field(), nullptr);
    EXPECT_TRUE(fGENEVMEM->DBMemo->toPlainText().isEmpty());
}

TEST_F(VisorCamposTexto, SearchesAppendOneKeyPerLineAndNotInTheReadOnlyView)
{
    QStringList buscados;
    QStringList claves{QStringLiteral("U-7"), QStringLiteral("U-9")};
    DialogosNucleo().buscarRegistro = [&](const QString &tabla, int indice, const QString &) {
        buscados << tabla + u'/' + QString::number(indice);
        return claves.isEmpty() ? Variant() : Variant::fromArray({Variant(claves.takeFirst())});
    };
    ds.Edit();
    Memo()->SetAsString(QString());
    Contestar<TfGENEVMEM>([](TfGENEVMEM &v) {
        v.BuscarDatosDBEdit(v.DBMemo);
        v.BuscarDatosDBEdit(v.DBMemo);
        // A cancelled search changes nothing.
        v.BuscarDatosDBEdit(v.DBMemo);
        v.SetModalResult(TModalResult::mrOk);
    });
    fGENEVMEM->DatosBusquedas = QStringLiteral("UTILLAJE;0");
    EXPECT_EQ(VisualizarAsignarCampoTexto(&ds, QStringLiteral("Utillajes"), QStringLiteral("CodigoUtillaje")),
              QStringLiteral("U-7\r\nU-9"));
    EXPECT_EQ(buscados, QStringList({"UTILLAJE/0", "UTILLAJE/0", "UTILLAJE/0"}));
    EXPECT_TRUE(fGENEVMEM->DatosBusquedas.isEmpty());
    ds.Post();

    // Read-only: a double click adds nothing, even with a search defined.
    claves = QStringList{QStringLiteral("U-1")};
    buscados.clear();
    QString visto;
    Contestar<TfGENEVMEM>([&](TfGENEVMEM &v) {
        v.DatosBusquedas = QStringLiteral("UTILLAJE;x");
        v.BuscarDatosDBEdit(v.DBMemo);
        visto = v.Texto();
        EXPECT_TRUE(v.DBMemo->isReadOnly());
        v.SetModalResult(TModalResult::mrOk);
    });
    VisualizarCampoTexto(&ds, QStringLiteral("Utillajes"), QStringLiteral("CodigoUtillaje"));
    EXPECT_TRUE(buscados.isEmpty());
    EXPECT_EQ(visto, QStringLiteral("U-7\r\nU-9"));
    EXPECT_FALSE(fGENEVMEM->DBMemo->ReadOnly()) << "editable again for the next use";
}

TEST_F(VisorCamposTexto, ANonNumericIndexSearchesByIndexZero)
{
    int visto = -1;
    DialogosNucleo().buscarRegistro = [&](const QString &, int indice, const QString &) {
        visto = indice;
        return Variant();
    };
    ds.Edit();
    Contestar<TfGENEVMEM>([](TfGENEVMEM &v) {
        v.DatosBusquedas = QStringLiteral("GCNTROL;dos");
        v.BuscarDatosDBEdit(v.DBMemo);
        v.SetModalResult(TModalResult::mrOk);
    });
    EXPECT_EQ(VisualizarAsignarCampoTexto(&ds, QString(), QStringLiteral("CodigoUtillaje")), QStringLiteral("Primera\r\nSegunda"));
    ds.Cancel();
    EXPECT_EQ(visto, 0);
}

TEST_F(VisorCamposTexto, ATranslatedInterfaceNamesTheKindOfViewAndTheField)
{
    IdiomaInterfaz = QStringLiteral("ENG");
    QString caption;
    Contestar<TfGENEVMEM>([&](TfGENEVMEM &v) {
        caption = v.Caption();
        v.SetModalResult(TModalResult::mrOk);
    });
    VisualizarCampoTexto(&ds, QStringLiteral("Utillajes"), QStringLiteral("CodigoUtillaje"));
    IdiomaInterfaz.clear();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Visor de Campo de Texto ("))) << caption.toStdString();
    EXPECT_TRUE(caption.endsWith(u')'));
}

TEST(RutinasVisorCamposTexto, ItemsOfSeparatedTextsAndLists)
{
    const struct { int item; const char *texto; const char *separador; const char *esperado; } casos[] = {
        {1, "a|b|c", "", "b"},
        {5, "a|b|c", "|", ""},
        {1, "a;;c", ";", ""},
        {2, "a;;c", ";", "c"},
        {1, "uno--dos", "--", "dos"},
        {-1, "a|b", "|", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ObtenerElementoDividido(c.item, QString::fromUtf8(c.texto), QString::fromUtf8(c.separador)),
                  QString::fromUtf8(c.esperado))
            << c.texto << " " << c.item;

    TStringList lista(QStringList{QStringLiteral("Margen=5"), QString(), QStringLiteral("Titulo=Hoja|2"), QString()});
    EXPECT_EQ(ObtenerElementoLinea(lista, 2, 1, QString()), QStringLiteral("2"));
    EXPECT_EQ(ObtenerElementoLinea(lista, 9, 0, QString()), QString());
    EXPECT_EQ(GetListaNombresParametros(lista), QStringLiteral("Margen,,Titulo,"));
    EliminarLineasVacias(lista);
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(GetListaNombresParametros(lista), QStringLiteral("Margen,Titulo"));
}

TEST_F(VisorCamposTexto, FieldsOfAGridsColumns)
{
    TDataSource fuente;
    fuente.SetDataSet(&ds);
    TKRMDBGrid rejilla;
    rejilla.SetDataSource(&fuente);
    rejilla.Columns().Clear();
    rejilla.Columns().Add()->SetFieldName(QStringLiteral("Codigo"));
    rejilla.Columns().Add()->SetFieldName(QStringLiteral("CodigoUtillaje"));
    rejilla.Columns().BindFields(&ds);
    EXPECT_EQ(GetListaCamposDBGrid(&rejilla), QStringLiteral("Codigo,CodigoUtillaje"));
    EXPECT_EQ(GetCampoDBGrid(&rejilla, QStringLiteral("codigoutillaje")), Memo());
    EXPECT_EQ(GetCampoDBGrid(&rejilla, QStringLiteral("Otro")), nullptr);
    // A last column bound to no field leaves the list ending with ",".
    rejilla.Columns().Add()->SetFieldName(QStringLiteral("NoExiste"));
    rejilla.Columns().BindFields(&ds);
    EXPECT_EQ(GetListaCamposDBGrid(&rejilla), QStringLiteral("Codigo,CodigoUtillaje,"));
    EXPECT_EQ(GetListaCamposDBGrid(nullptr), QString());
}

} // namespace
