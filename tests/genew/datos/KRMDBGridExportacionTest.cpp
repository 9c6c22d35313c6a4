#include "tests/genew/datos/KRMDBGridPrueba.h"
#include "tests/platform/comlib/LectorXlsx.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/FormatSettings.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

namespace {

QByteArray Leer(const QString &archivo)
{
    QFile f(archivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class KRMDBGridExportacionTest : public KRMDBGridPrueba
{
protected:
    // 120 articles of company 1 and 10 of company 2; two of them with awkward names and one
    // with a date.
    TKRMTable &AbrirConDatos()
    {
        LlenarArticulos(120);
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET NOMBRE = 'Tornillo \"M8\"' WHERE EMPRESA = 1 AND CODIGO = 'C002'"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET NOMBRE = 'A;B' WHERE EMPRESA = 1 AND CODIGO = 'C003'"));
        Ejecutar(QStringLiteral("UPDATE ARTICULO SET FECHA = '12/31/2024' WHERE EMPRESA = 1 AND CODIGO = 'C001'"));
        return Abrir();
    }

    // Only these columns, in this order, with these widths.
    void Columnas(const QList<std::pair<QString, int>> &columnas)
    {
        for (const auto &[campo, ancho] : columnas) {
            TColumn *c = grid->Columns().Add();
            c->SetFieldName(campo);
            if (ancho > 0) c->SetWidth(ancho);
        }
        while (grid->Columns().Count() > int(columnas.size())) grid->Columns().Delete(0);
        grid->Columns().BindFields(tabla);
    }
};

TEST_F(KRMDBGridExportacionTest, CsvOfAWindowedTableHasEveryRowAndLeavesTheWindowAsItWas)
{
    TKRMTable &t = AbrirConDatos();
    ASSERT_EQ(t.NumRegistrosBloque(), QStringLiteral("50"));
    t.Next();
    t.Next();
    const QString antes = Clave(t);
    const QString archivo = Archivo(QStringLiteral("articulos.csv"));

    ASSERT_TRUE(grid->ExportarAExcel(archivo, QStringLiteral("SinDialogo")));
    EXPECT_TRUE(dialogos.isEmpty());

    const QByteArray bytes = Leer(archivo);
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QString texto = QString::fromUtf8(bytes.mid(3));
    QStringList lineas = texto.split(QStringLiteral("\r\n"));
    lineas.removeLast(); // after the last CRLF
    ASSERT_EQ(lineas.size(), 1 + 130) << "header and every row of the table, not only the window";
    EXPECT_FALSE(texto.contains(QRegularExpression(QStringLiteral("[^\r]\n")))) << "every line ends in CRLF";
    EXPECT_EQ(lineas[0], QStringLiteral("EMPRESA;CODIGO;NOMBRE;PRECIO;FECHA;UNIDADES"));
    EXPECT_TRUE(lineas[1].startsWith(QStringLiteral("1;C001;Articulo 001;1,5;31/12/2024;1"))) << lineas[1].toStdString();
    EXPECT_EQ(lineas[2], QStringLiteral("1;C002;\"Tornillo \"\"M8\"\"\";3;;2")) << "quotes doubled, zero date empty";
    EXPECT_EQ(lineas[3], QStringLiteral("1;C003;\"A;B\";4,5;;3"));
    EXPECT_EQ(lineas[130], QStringLiteral("2;C010;Otro 010;1;;1"));

    // The table is back in its window mode on the same record.
    EXPECT_FALSE(t.Mostrar100Percent);
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("50"));
    EXPECT_LE(t.RecordCount(), 50);
    EXPECT_EQ(Clave(t), antes);
    EXPECT_FALSE(t.ControlsDisabled());
}

TEST_F(KRMDBGridExportacionTest, SpreadsheetOfAWindowedTableOpensWithEveryRowAndClampedWidths)
{
    TKRMTable &t = AbrirConDatos();
    Columnas({{QStringLiteral("CODIGO"), 40}, {QStringLiteral("NOMBRE"), 2000}, {QStringLiteral("PRECIO"), 140},
              {QStringLiteral("FECHA"), 0}, {QStringLiteral("UNIDADES"), 0}});
    grid->Columns().Items(1)->Title().SetCaption(QStringLiteral("Descripción"));
    const QString archivo = Archivo(QStringLiteral("articulos.xlsx"));
    ASSERT_TRUE(grid->ExportarAExcel(archivo, QStringLiteral("SinDialogo")));

    const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo);
    ASSERT_TRUE(h.Valida);
    EXPECT_EQ(h.Filas(), 131);
    EXPECT_EQ(int(std::floor(h.Anchos.value(1))), 8) << "40 px";
    EXPECT_EQ(int(std::floor(h.Anchos.value(2))), 255) << "2000 px";
    EXPECT_EQ(int(std::floor(h.Anchos.value(3))), 20) << "140 px";
    EXPECT_EQ(h.Texto(1, 1), QStringLiteral("CODIGO"));
    EXPECT_EQ(h.Texto(1, 2), QStringLiteral("Descripción"));
    EXPECT_EQ(h.Texto(2, 2), QStringLiteral("Articulo 001"));
    EXPECT_EQ(h.Texto(3, 2), QStringLiteral("Tornillo \"M8\""));
    EXPECT_DOUBLE_EQ(h.Texto(2, 3).toDouble(), 1.5) << "decimal as a number";
    EXPECT_EQ(h.Texto(2, 4), QStringLiteral("45657")) << "31/12/2024 as a date";
    EXPECT_FALSE(h.Celdas[3].contains(4)) << "a zero date is an empty cell";
    EXPECT_EQ(h.Texto(2, 5), QStringLiteral("1"));
    EXPECT_EQ(h.Texto(131, 1), QStringLiteral("C010"));
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("50"));
}

TEST_F(KRMDBGridExportacionTest, DialogChoosesFormatAndNameAndAsksBeforeReplacing)
{
    AbrirConDatos();
    // cancelled dialog
    EXPECT_FALSE(grid->ExportarAExcel(QString(), QString()));
    ASSERT_EQ(dialogos.size(), 1);
    EXPECT_EQ(dialogos[0], QStringLiteral("G|Introducir el Nombre del Fichero de exportación|DBGrid1.xlsx|1"));
    dialogos.clear();
    EXPECT_FALSE(grid->ExportarAExcel(QStringLiteral("lista.txt"), QStringLiteral("FormatoCSV")));
    EXPECT_EQ(dialogos.value(0), QStringLiteral("G|Introducir el Nombre del Fichero de exportación|lista.csv|2"));

    // a name without extension chosen with the CSV filter becomes .csv
    dialogos.clear();
    nombreElegido = Archivo(QStringLiteral("sinextension"));
    filtroElegido = 2;
    respuesta = false; // do not open it
    ASSERT_TRUE(grid->ExportarAExcel(QString(), QString())) << dialogos.join(u'\n').toStdString();
    EXPECT_TRUE(Leer(Archivo(QStringLiteral("sinextension.csv"))).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(dialogos.last(), QStringLiteral("C|El resultado ha sido guardado en ") + Archivo(QStringLiteral("sinextension.csv"))
                                   + QStringLiteral(". Desea abrir el archivo y visualizar su contenido?"));
    EXPECT_TRUE(abiertos.isEmpty());

    // a .txt name chosen with the spreadsheet filter keeps its name and is a spreadsheet
    nombreElegido = Archivo(QStringLiteral("hoja.txt"));
    filtroElegido = 1;
    respuesta = true;
    ASSERT_TRUE(grid->ExportarAExcel(QString(), QString()));
    EXPECT_TRUE(lectorxlsx::LeerHoja(Archivo(QStringLiteral("hoja.txt"))).Valida);
    EXPECT_EQ(abiertos, QStringList{Archivo(QStringLiteral("hoja.txt"))});

    // an existing file: No keeps it
    dialogos.clear();
    respuesta = false;
    const QByteArray previo = Leer(Archivo(QStringLiteral("hoja.txt")));
    EXPECT_FALSE(grid->ExportarAExcel(QString(), QString()));
    EXPECT_EQ(dialogos.last(), QStringLiteral("C|El archivo ya existe. Desea reemplazarlo?"));
    EXPECT_EQ(Leer(Archivo(QStringLiteral("hoja.txt"))), previo);

    // a folder name is no file
    nombreElegido = dir.path() + u'/';
    EXPECT_FALSE(grid->ExportarAExcel(QString(), QString()));
}

TEST_F(KRMDBGridExportacionTest, SilentExportOverwritesAndNeverTalks)
{
    AbrirConDatos();
    const QString archivo = Archivo(QStringLiteral("existe.csv"));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("viejo");
    f.close();
    ASSERT_TRUE(grid->ExportarAExcel(archivo, QStringLiteral("xxsinDIALOGOyy")));
    EXPECT_TRUE(Leer(archivo).startsWith("\xEF\xBB\xBF"));
    // a failure is silent too
    EXPECT_FALSE(grid->ExportarAExcel(Archivo(QStringLiteral("no/existe/x.xlsx")), QStringLiteral("SINDIALOGO")));
    EXPECT_TRUE(dialogos.isEmpty());
    // and said when not silent
    nombreElegido = Archivo(QStringLiteral("no/existe/x.xlsx"));
    EXPECT_FALSE(grid->ExportarAExcel(QString(), QString()));
    ASSERT_FALSE(dialogos.isEmpty());
    EXPECT_TRUE(dialogos.last().startsWith(QStringLiteral("A|No ha sido posible crear el archivo. ")))
        << dialogos.join(u'\n').toStdString();
}

TEST_F(KRMDBGridExportacionTest, NothingToExportIsSaid)
{
    TKRMTable &t = Abrir();
    t.Close();
    EXPECT_FALSE(grid->ExportarAExcel(Archivo(QStringLiteral("x.csv")), QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|La tabla o consulta debe estar activada previamente.")});
    t.Open();
    dialogos.clear();
    for (int i = 0; i < grid->Columns().Count(); ++i) grid->Columns().Items(i)->SetVisible(false);
    EXPECT_FALSE(grid->ExportarAExcel(Archivo(QStringLiteral("x.csv")), QString()));
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|No hay columnas visibles para exportar.")});
    dialogos.clear();
    EXPECT_FALSE(grid->ExportarAExcel(Archivo(QStringLiteral("x.csv")), QStringLiteral("SinDialogo")));
    EXPECT_TRUE(dialogos.isEmpty());
    // a grid without data source exports nothing and says nothing
    grid->SetDataSource(nullptr);
    EXPECT_FALSE(grid->ExportarAExcel(Archivo(QStringLiteral("x.csv")), QString()));
    EXPECT_TRUE(dialogos.isEmpty());
}

TEST_F(KRMDBGridExportacionTest, AiQuestionSendsOnlyTheRowsTheGridHoldsAndDeletesTheFile)
{
    TKRMTable &t = AbrirConDatos();
    // without an assistant the user is told
    grid->PreguntarIAGrid();
    EXPECT_EQ(dialogos, QStringList{QStringLiteral("A|El asistente de IA no está configurado.")});

    QString recibido, origen;
    int filas = 0;
    QStringList codigos;
    ProcPreguntarIA = [&](const QString &archivo, const QString &o, QString &) {
        recibido = archivo;
        origen = o;
        const lectorxlsx::Hoja h = lectorxlsx::LeerHoja(archivo);
        filas = h.Filas();
        codigos.clear();
        for (int r = 2; r <= h.Filas(); ++r) codigos << h.Texto(r, 2);
    };
    const int enVentana = t.RecordCount();
    ASSERT_LT(enVentana, 130);
    grid->PreguntarIAGrid();
    EXPECT_EQ(origen, QStringLiteral("Origen:TKRMDBGrid"));
    EXPECT_EQ(QFileInfo(recibido).fileName(), QStringLiteral("DBGrid1_IA.xlsx"));
    EXPECT_EQ(filas, 1 + enVentana) << "the loaded rows only, never the rest of the table";
    EXPECT_FALSE(QFileInfo::exists(recibido));
    EXPECT_EQ(t.NumRegistrosBloque(), QStringLiteral("50"));

    // with rows selected, only those
    grid->SetOptions(grid->Options() | TDBGridOption::dgMultiSelect);
    t.First();
    grid->SelectedRows().SetCurrentRowSelected(true);
    t.Next();
    t.Next();
    grid->SelectedRows().SetCurrentRowSelected(true);
    grid->PreguntarIAGrid();
    EXPECT_EQ(codigos, (QStringList{"C001", "C003"}));

    // the file goes also when the assistant fails
    ProcPreguntarIA = [&](const QString &archivo, const QString &, QString &) {
        recibido = archivo;
        throw std::runtime_error("sin conexión");
    };
    EXPECT_THROW(grid->PreguntarIAGrid(), std::runtime_error);
    EXPECT_FALSE(QFileInfo::exists(recibido));
}

} // namespace
